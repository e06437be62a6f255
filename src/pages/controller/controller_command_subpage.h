#pragma once
// Command (tsControllerCommand): the controller's mode switches. Adding cards at the
// controller, module plug-and-play, and the controller's own engineer mode (its mode
// switch command, not the reader's engineer command).
#include "controller_records.h"
#include "controller_subpage.h"

class QPushButton;

class ControllerCommandSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit ControllerCommandSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnControllerAddCardClick();
    void btnControllerStopAddCardClick();
    void btnControllerModulePnPClick();
    void btnControllerEngineerClick();

private:
    void modeSwitch(ModeSwitch function, bool start);

    QPushButton *btnControllerAddCard = nullptr;
    QPushButton *btnControllerStopAddCard = nullptr;
    QPushButton *btnControllerModulePnP = nullptr;
    QPushButton *btnControllerEngineer = nullptr;
};
