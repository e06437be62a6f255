/*
 * Lays out four buttons in a two-by-two grid. Each button builds one mode-switch request through
 * BuildModeSwitch and sends it under kModeSwitches with askForLength. The buttons differ only in
 * the ModeSwitch function and the start flag. Add Card and Stop Add Card start and stop the same
 * AddingCards function. Module plug-and-play goes out with start false, and engineer mode with
 * start true.
 */
#include "controller_command_subpage.h"

#include <QGridLayout>
#include <QPushButton>

#include "ui/controls.h"

ControllerCommandSubpage::ControllerCommandSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerCommand", parent)
{
    btnControllerAddCard = MakeButton(this, "btnControllerAddCard", QStringLiteral("Add Card"));
    btnControllerStopAddCard = MakeButton(this, "btnControllerStopAddCard", QStringLiteral("Stop Add Card"));
    btnControllerModulePnP = MakeButton(this, "btnControllerModulePnP", QStringLiteral("Module Plug Play"));
    btnControllerEngineer = MakeButton(this, "btnControllerEngineer", QStringLiteral("Set Engineer Mode"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(btnControllerAddCard, 0, 0);
    grid->addWidget(btnControllerStopAddCard, 0, 1);
    grid->addWidget(btnControllerModulePnP, 1, 0);
    grid->addWidget(btnControllerEngineer, 1, 1);
    // Stretching column 2 and row 2 keeps the four buttons at their natural size in the top-left
    // corner.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    connect(btnControllerAddCard, &QPushButton::clicked, this,
            &ControllerCommandSubpage::btnControllerAddCardClick);
    connect(btnControllerStopAddCard, &QPushButton::clicked, this,
            &ControllerCommandSubpage::btnControllerStopAddCardClick);
    connect(btnControllerModulePnP, &QPushButton::clicked, this,
            &ControllerCommandSubpage::btnControllerModulePnPClick);
    connect(btnControllerEngineer, &QPushButton::clicked, this,
            &ControllerCommandSubpage::btnControllerEngineerClick);
}

// One helper for all four buttons: it fills a request of kControllerRequestSize and hands the
// request and its size to askForLength.
void ControllerCommandSubpage::modeSwitch(ModeSwitch function, bool start)
{
    uint8_t req[kControllerRequestSize];
    BuildModeSwitch(function, start, req);
    askForLength(kModeSwitches, req, kControllerRequestSize);
}

void ControllerCommandSubpage::btnControllerAddCardClick() { modeSwitch(ModeSwitch::AddingCards, true); }
void ControllerCommandSubpage::btnControllerStopAddCardClick() { modeSwitch(ModeSwitch::AddingCards, false); }
// Plug-and-play carries start false, the same flag as Stop Add Card, so only the function value
// tells the two requests apart.
void ControllerCommandSubpage::btnControllerModulePnPClick() { modeSwitch(ModeSwitch::ModulePlugPlay, false); }
void ControllerCommandSubpage::btnControllerEngineerClick() { modeSwitch(ModeSwitch::EngineerMode, true); }
