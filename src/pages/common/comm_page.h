/*
 * Declares CommPage, the Page for the COMM. tab. The constructor calls the four private builders
 * that create the widgets named in the members. The public slots are the buttons' handlers. The
 * private helpers move values between the controls and the settings structs of comm_records.h,
 * whose constants (record size, kAutoModeBits) also size members here.
 */
#pragma once
// COMM.: the device's own serial settings, delays and end bytes, and on pnCommDevice
// its spontaneous reporting (Auto Mode), Engineer Mode and the device scan. Changing
// the device's speed does not touch the tool's port: the user reopens the link.
#include <array>

#include "ui/page.h"

#include "comm_records.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class CommPage : public Page {
    Q_OBJECT
public:
    // host is used for every device exchange and for refusals.
    explicit CommPage(PageHost &host, QWidget *parent = nullptr);
    // Resets the serial, delay and auto-mode controls.
    void loadDefaults() override;

public slots:
    // The Set slots send what the controls hold, and the Get slots send no data and show the
    // answer.
    void btnSetBaudrateClick();
    void btnGetBaudrateClick();
    void btnComm19200Click();
    void btnComm115200Click();
    void btnSetCommDelayClick();
    void btnGetCommDelayClick();
    void btnAutoModeClick();
    void btnGetAutoModeClick();
    void btnAutoGen1Click();
    void btnAutoGen0Click();
    void btnEngineerModeClick();
    void btnEngineerModeStopClick();
    void btnScanDeviceClick();

private:
    // These are called once each, from the constructor, in this order.
    void buildSerialGroup();
    void buildAutoMode();
    void buildEngineerMode();
    void buildScan();

    // The auto-mode check boxes in the order of kAutoModeBits.
    std::array<QCheckBox *, kAutoModeBits.size()> autoChecks_{};

    // The four combo indexes as they stand.
    DeviceSerialSettings serialForm() const;
    // Selects combo items directly, without marking them as device values.
    void showSerial(const DeviceSerialSettings &s);
    // Get and Set answer the same record.
    void exchangeSerial(std::span<const uint8_t> record, bool acceptLong);
    void showDelay(const DelaySettings &s);
    // An empty record asks, and an 8-byte record sets; acceptLong allows a 16-byte answer.
    void exchangeDelay(std::span<const uint8_t> record, bool acceptLong);
    // The OR of the masks of the checked boxes, in the order of autoChecks_.
    uint16_t checkedAutoMask() const;
    void showAutoMode(uint16_t checkedMask, int encryptIndex);
    // Fills the auto-mode controls from one of the two presets.
    void applyPreset(const AutoModePreset &p);
    // The fixed-size span lets both the built record and the all-zero stop record be passed
    // without a length check.
    void sendEngineer(std::span<const uint8_t, kCommRecordSize> record);

    // The serial settings, delays and end bytes, always shown.
    QGroupBox *gbComm = nullptr;
    QLabel *lblSetSpeed = nullptr;
    QComboBox *cmbSetBaud = nullptr;
    QComboBox *cmbSetParity = nullptr;
    QComboBox *cmbSetData = nullptr;
    QComboBox *cmbSetStop = nullptr;
    QPushButton *btnComm19200 = nullptr;
    QPushButton *btnComm115200 = nullptr;
    QPushButton *btnSetBaudrate = nullptr;
    QPushButton *btnGetBaudrate = nullptr;
    QLabel *lblCommTimeout = nullptr;
    QLineEdit *edCommTimeout = nullptr;
    QLabel *lblCommTxDelay = nullptr;
    QLineEdit *edCommTxDelay = nullptr;
    QLabel *lblCommRxDelay = nullptr;
    QLineEdit *edCommRxDelay = nullptr;
    QLabel *lblCommEof = nullptr;
    QLineEdit *edCommEof1 = nullptr;
    QLineEdit *edCommEof2 = nullptr;
    QPushButton *btnSetCommDelay = nullptr;
    QPushButton *btnGetCommDelay = nullptr;

    // Holds the Auto Mode, Engineer Mode and Scan Device sub-pages; it starts hidden.
    QTabWidget *pnCommDevice = nullptr;

    QWidget *tsAutoMode = nullptr;
    QLabel *lblAutoMode = nullptr;
    QCheckBox *chkAutoEN = nullptr;
    QCheckBox *chkAutoTIME = nullptr;
    QCheckBox *chkAutoDI = nullptr;
    QCheckBox *chkAutoID = nullptr;
    QCheckBox *chkAutoSN = nullptr;
    QCheckBox *chkAutoPIN = nullptr;
    QCheckBox *chkAutoASC = nullptr;
    QCheckBox *chkAutoEXIT = nullptr;
    QCheckBox *chkAutoCLR = nullptr;
    QCheckBox *chkAutoBCC = nullptr;
    QCheckBox *chkAutoCRC = nullptr;
    QLabel *lblAutoEncrypt = nullptr;
    QComboBox *cmbAutoEncrypt = nullptr;
    QLabel *lblAutoModeDelay = nullptr;
    QLineEdit *edAutoModeDelay = nullptr;
    QLabel *lblAutoHeartbeat = nullptr;
    QLineEdit *edAutoHeartbeat = nullptr;
    QPushButton *btnAutoMode = nullptr;
    QPushButton *btnGetAutoMode = nullptr;
    QPushButton *btnAutoGen1 = nullptr;
    QPushButton *btnAutoGen0 = nullptr;

    QWidget *tsEngineerMode = nullptr;
    QLabel *lblEngineerMode = nullptr;
    QComboBox *cmbEngineerMode = nullptr;
    QLabel *lblEnginerrModeDelay = nullptr;
    QLineEdit *edEngineerModeDelay = nullptr;
    QLabel *lblEnginerrModeSec = nullptr;
    QPushButton *btnEngineerMode = nullptr;
    QPushButton *btnEngineerModeStop = nullptr;

    QWidget *tsScanDevice = nullptr;
    QLabel *lblScanMode = nullptr;
    QComboBox *cmbScan = nullptr;
    QLabel *lblScanMark = nullptr;
    QLineEdit *edScanMask = nullptr;
    QPushButton *btnScanDevice = nullptr;
    QLabel *lblScanDevice = nullptr;
    // Read-only; cleared before each scan and filled with the decoded answer.
    QLineEdit *edScanDevice = nullptr;
};
