#pragma once
// WI-FI: the Wi-Fi (GPRS, 3G) module's radio mode with its network name and pass
// phrase, its addresses and link kind, and its data packing. "Set" and "Get" of the
// first two groups run three and four exchanges with the module's pause between them
// and report once.
#include "ui/page.h"
#include "wifi_records.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WiFiPage : public Page {
    Q_OBJECT
public:
    explicit WiFiPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnSetWiFiModeClick();
    void btnGetWiFiModeClick();
    void btnSetWiFiTCPIPClick();
    void btnGetWiFiTCPIPClick();
    void btnSetWiFiDataPackingClick();
    void btnGetWiFiDataPackingClick();

private:
    QWidget *buildMode();
    QWidget *buildTcpIp();
    QWidget *buildPacking();
    WiFiModeForm modeForm() const;
    WiFiTcpIpForm tcpIpForm() const;
    WiFiPackingForm packingForm() const;
    // One exchange of a multi-exchange button; false when it failed or its answer did
    // not fit, which leaves that exchange's controls as they are.
    bool modeExchange(const uint8_t *data, int length);
    bool textExchange(const uint8_t *data, int length, QLineEdit *into);
    bool addressExchange(const uint8_t *data, int length);
    bool linkExchange(WiFiLinkKind kind, const uint8_t *data, int length);
    void showPacking(const WiFiPackingForm &v);

    QGroupBox *gbWiFiMode = nullptr;
    QLabel *lblWiFiNetwork = nullptr;
    QComboBox *cmbWiFiNetwork = nullptr;
    QLabel *lblWiFiAuthMode = nullptr;
    QComboBox *cmbWiFiAuthMode = nullptr;
    QLabel *lblWiFiReboot = nullptr;
    QLineEdit *edWiFiReboot = nullptr;
    QLabel *lblWiFiRebootSec = nullptr;
    QLabel *lblWiFiJoinSSID = nullptr;
    QLineEdit *edWiFiJoinSSID = nullptr;
    QLabel *lblWiFiPSKKey = nullptr;
    QLineEdit *edWiFiPSKKey = nullptr;
    QPushButton *btnSetWiFiMode = nullptr;
    QPushButton *btnGetWiFiMode = nullptr;

    QGroupBox *gbWiFiTCPIP = nullptr;
    QLabel *lblWiFiIP = nullptr;
    QLineEdit *edWiFiIP = nullptr;
    QLabel *lblWiFiNetMask = nullptr;
    QLineEdit *edWiFiNetMask = nullptr;
    QLabel *lblWiFiGateway = nullptr;
    QLineEdit *edWiFiGateway = nullptr;
    QRadioButton *rbWiFiTCPServer = nullptr;
    QRadioButton *rbWiFiTCPClient = nullptr;
    QRadioButton *rbWiFiUDP = nullptr;
    QLabel *lblWiFiLocalPort = nullptr;
    QLineEdit *edWiFiLocalPort = nullptr;
    QLabel *lblWiFiRemotePort = nullptr;
    QLineEdit *edWiFiRemotePort = nullptr;
    QLabel *lblWiFiRemoteIP = nullptr;
    QLineEdit *edWiFiRemoteIP = nullptr;
    QPushButton *btnSetWiFiTCPIP = nullptr;
    QPushButton *btnGetWiFiTCPIP = nullptr;

    QGroupBox *gbWiFiDataPacking = nullptr;
    QLabel *lblWiFiForceDelay = nullptr;
    QLineEdit *edWiFiForceDelay = nullptr;
    QLabel *lblWiFiForceDelayMs = nullptr;
    QCheckBox *chkWiFiChar1 = nullptr;
    QLineEdit *edWiFiChar1 = nullptr;
    QCheckBox *chkWiFiChar2 = nullptr;
    QLineEdit *edWiFiChar2 = nullptr;
    QPushButton *btnSetWiFiDataPacking = nullptr;
    QPushButton *btnGetWiFiDataPacking = nullptr;
};
