/*
 * Puts seven sub-pages into one tab widget, each built with the same host, and places the tabs in
 * the page's scroll body. Apart from layout, the page does one thing: getApbResetTime forwards to
 * the APB sub-page's Get handler.
 */
#include "controller_page.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "antipassback_subpage.h"
#include "controller_command_subpage.h"
#include "controller_data_subpage.h"
#include "controller_parameter_subpage.h"
#include "door_data_subpage.h"
#include "door_settings_subpage.h"
#include "remote_subpage.h"
#include "ui/controls.h"
#include "ui/page_layout.h"

ControllerPage::ControllerPage(PageHost &host, QWidget *parent) : Page(host, "tsController", parent)
{
    pcController = MakeTabs(this, "pcController");
    tsControllerDoor1 = new DoorDataSubpage(host, pcController);
    tsControllerDoor2 = new DoorSettingsSubpage(host, pcController);
    tsAbApb = new ApbSubpage(host, pcController);
    tsControllerRemote = new RemoteSubpage(host, pcController);
    tsControllerData = new ControllerDataSubpage(host, pcController);
    tsControllerParameter = new ControllerParameterSubpage(host, pcController);
    tsControllerCommand = new ControllerCommandSubpage(host, pcController);
    // Tabs appear in this order. tsControllerDoor1 holds the door data sub-page and
    // tsControllerDoor2 the door settings sub-page.
    pcController->addTab(tsControllerDoor1, QStringLiteral("Door#1"));
    pcController->addTab(tsControllerDoor2, QStringLiteral("Door #2"));
    pcController->addTab(tsAbApb, QStringLiteral("APB"));
    pcController->addTab(tsControllerRemote, QStringLiteral("Remote"));
    pcController->addTab(tsControllerData, QStringLiteral("Data"));
    pcController->addTab(tsControllerParameter, QStringLiteral("Parameter"));
    pcController->addTab(tsControllerCommand, QStringLiteral("Command"));

    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(pcController);
}

void ControllerPage::getApbResetTime()
{
    // This runs the same handler as the APB sub-page's Get button, so whatever it reads is shown
    // in that sub-page even when another tab is open.
    tsAbApb->btnGetApbResetClick();
}
