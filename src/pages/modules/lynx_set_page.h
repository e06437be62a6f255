#pragma once
// LYNX, sub-page Set: the transceiver's network role, PAN ID, channel, AES key,
// transmission mode, ID mode with its receive framing, and the RF and COM idle times.
// Every row has its own Set and Get; a Set's answer is the setting as the radio now
// keeps it and is shown exactly like the Get's.
#include <QWidget>

#include "lynx_records.h"

class PageHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LynxSetPage : public QWidget {
    Q_OBJECT
public:
    LynxSetPage(PageHost &host, QWidget *parent = nullptr);
    // The Default button: a coordinator on channel 11 with PAN ID 1 and the default
    // network key, mixed transmission, S/N and CRC framing.
    void loadDefaults();

public slots:
    void btnLynxSetModeClick();
    void btnLynxGetModeClick();
    void btnLynxSetPanIdClick();
    void btnLynxGetPanIdClick();
    void btnLynxSetChannelClick();
    void btnLynxGetChannelClick();
    void btnLynxSetKeyClick();
    void btnLynxGetKeyClick();
    void btnLynxSetTranClick();
    void btnLynxGetTranClick();
    void btnLynxSetIdModeClick();
    void btnLynxGetIdModeClick();
    void btnLynxSetIdleTimeClick();
    void btnLynxGetIdleTimeClick();
    void btnLynxSetcomIdleTimeClick();
    void btnLynxGetComIdleTimeClick();

private:
    LynxIdModeForm idModeForm() const;
    void showIdMode(const LynxIdModeForm &f);
    void role(const uint8_t *request, size_t size);
    void panId(const uint8_t *request, size_t size);
    void channel(const uint8_t *request, size_t size);
    void key(const uint8_t *request, size_t size);
    void transMode(const uint8_t *request, size_t size);
    void idMode(const uint8_t *request, size_t size);
    void idleTime(uint16_t command, QLineEdit *box, const uint8_t *request, size_t size);
    void idleTimeSet(uint16_t command, QLineEdit *box);

    PageHost &host_;
    QLabel *lblLynxMode = nullptr;
    QComboBox *cmbLynxMode = nullptr;
    QPushButton *btnLynxSetMode = nullptr;
    QPushButton *btnLynxGetMode = nullptr;
    QLabel *lblLynxPanId = nullptr;
    QLineEdit *edLynxPanId = nullptr;
    QLabel *lblLynxPanIdHex = nullptr;
    QPushButton *btnLynxSetPanId = nullptr;
    QPushButton *btnLynxGetPanId = nullptr;
    QLabel *lblLynxChannel = nullptr;
    QComboBox *cmbLynxChannel = nullptr;
    QPushButton *btnLynxSetChannel = nullptr;
    QPushButton *btnLynxGetChannel = nullptr;
    QLabel *lblLynxKey = nullptr;
    QLineEdit *edLynxKey = nullptr;
    QPushButton *btnLynxSetKey = nullptr;
    QPushButton *btnLynxGetKey = nullptr;
    QLabel *lblLynxTran = nullptr;
    QComboBox *cmbLynxTran = nullptr;
    QPushButton *btnLynxSetTran = nullptr;
    QPushButton *btnLynxGetTran = nullptr;
    QLabel *lblLynxIdMode = nullptr;
    QComboBox *cmbLynxIdMode = nullptr;
    QLabel *lblLynxConnectDev = nullptr;
    QComboBox *cmbLynxConnectDev = nullptr;
    QLabel *lblLynxRxEncrypt = nullptr;
    QComboBox *cmbLynxRxEncrypt = nullptr;
    QLabel *lblLynxRxFlags = nullptr;
    QCheckBox *chkLynxRxCRC = nullptr;
    QCheckBox *chkLynxRxBCC = nullptr;
    QCheckBox *chkLynxRxPIN = nullptr;
    QCheckBox *chkLynxRxSN = nullptr;
    QCheckBox *chkLynxRxID = nullptr;
    QPushButton *btnLynxSetIdMode = nullptr;
    QPushButton *btnLynxGetIdMode = nullptr;
    QLabel *lblLynxIdleTime = nullptr;
    QLineEdit *edLynxIdleTime = nullptr;
    QPushButton *btnLynxSetIdleTime = nullptr;
    QPushButton *btnLynxGetIdleTime = nullptr;
    QLabel *lblLynxComIdleTime = nullptr;
    QLineEdit *edLynxComIdleTime = nullptr;
    QPushButton *btnLynxSetcomIdleTime = nullptr;
    QPushButton *btnLynxGetComIdleTime = nullptr;
};
