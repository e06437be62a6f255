#pragma once
// WI-FI FACTORY: the Wi-Fi module's debug switches, its warm start, and the scan of the
// networks in range, which talks to the module's radio chip in unframed text lines.
#include "ui/page.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

class WiFiFactoryPage : public Page {
    Q_OBJECT
public:
    explicit WiFiFactoryPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnSetWiFiDebugClick();
    void btnWarmStart2Click();
    void btnWiFiScanClick();

private:
    void clearNetworks();

    QGroupBox *gbWiFiDebug = nullptr;
    QCheckBox *chkWiFiDirect = nullptr;
    QCheckBox *chkWiFiDebug = nullptr;
    QCheckBox *chkWiFiReconnect = nullptr;
    QPushButton *btnSetWiFiDebug = nullptr;
    QPushButton *btnWarmStart2 = nullptr;

    QGroupBox *gbWiFiScan = nullptr;
    QPushButton *btnWiFiScan = nullptr;
    // Row 0 is the header ("SSID", "MODE", "RSSI"); rows 1 to 19 the networks found.
    QTableWidget *sgWiFiSSID = nullptr;
};
