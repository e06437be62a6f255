#pragma once
// LYNX: the 2.4 GHz radio transceiver that carries the device protocol to remote
// devices. Its sub-pages set and read its network settings, its outputs and inputs and
// its state, send text and digits to the LED boards behind it and raw bytes over the
// radio.
#include "ui/page.h"

class QTabWidget;
class LynxSetPage;
class LynxDiDoPage;
class LynxStatusPage;
class LynxVelaPage;
class LynxNumberPage;
class LynxCommPage;

class LynxPage : public Page {
    Q_OBJECT
public:
    explicit LynxPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

private:
    QTabWidget *pcLynx = nullptr;
    LynxSetPage *tsLynxSet = nullptr;
    LynxDiDoPage *tsLynxDIDO = nullptr;
    LynxStatusPage *tsLynxStatus = nullptr;
    LynxVelaPage *tsLynxLED1 = nullptr;
    LynxNumberPage *tsLynxLED2 = nullptr;
    LynxCommPage *tsLynxComm = nullptr;
};
