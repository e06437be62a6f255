#pragma once
// LYNX, sub-page Status: the transceiver's Zigbee network state and its addresses, from
// the 8-byte answer (state, channel, PAN ID, short addresses) or the 32-byte one (also
// the IEEE addresses and the RSSI).
#include <QWidget>
#include <array>

#include "lynx_records.h"

class PageHost;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class LynxStatusPage : public QWidget {
    Q_OBJECT
public:
    LynxStatusPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnLynxGetDeviceInfoClick();

private:
    PageHost &host_;
    std::array<QRadioButton *, kZigbeeStates> rbtnDeviceState{};
    std::array<QLabel *, 7> lblDeviceinfo{};
    std::array<QLineEdit *, 7> edtDeviceinfo{};  // edtDeviceinfo01 ... 07
    QPushButton *btnLynxGetDeviceInfo = nullptr;
};
