#pragma once
// CONTROLLER (tsController): a door controller's doors, anti-passback and direct
// operation, one sub-page each. The page only composes the sub-pages; each one's
// controls and handlers live in its own file pair.
#include "ui/page.h"
#include "ui/page_services.h"

class ApbSubpage;
class ControllerCommandSubpage;
class ControllerDataSubpage;
class ControllerParameterSubpage;
class DoorDataSubpage;
class DoorSettingsSubpage;
class QTabWidget;
class RemoteSubpage;

class ControllerPage : public Page, public ApbResetTimeRead {
    Q_OBJECT
public:
    explicit ControllerPage(PageHost &host, QWidget *parent = nullptr);

    // ApbResetTimeRead: the Nova Controller page's time-zone Get reads the APB reset
    // times into this page.
    void getApbResetTime() override;

private:
    QTabWidget *pcController = nullptr;
    DoorDataSubpage *tsControllerDoor1 = nullptr;
    DoorSettingsSubpage *tsControllerDoor2 = nullptr;
    ApbSubpage *tsAbApb = nullptr;
    RemoteSubpage *tsControllerRemote = nullptr;
    ControllerDataSubpage *tsControllerData = nullptr;
    ControllerParameterSubpage *tsControllerParameter = nullptr;
    ControllerCommandSubpage *tsControllerCommand = nullptr;
};
