#pragma once
// SECURITY: the device's link PIN (read, and set from its serial number and a seed),
// the frame encryption it uses, and the keys loaded into it. The AES-128 key text of
// this page is also the key the link encrypts with, so a key loaded here is the key
// the next encrypted exchanges use.
#include "security_records.h"
#include "ui/page.h"
#include "ui/page_services.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class SecurityPage : public Page, public AesKeySource {
    Q_OBJECT
public:
    explicit SecurityPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;
    QString aesKeyText() const override;

public slots:
    void btnGetPINClick();
    void btnSetPINClick();
    void btnEncTypeClick();
    void btnSetAESClick();
    void btnClearAESClick();
    void btnSetSESClick();
    void btnClearSESClick();

private:
    QWidget *buildPin();
    QWidget *buildEncryptType();
    QWidget *buildKeys();
    // The PIN the device answered: both boxes, and the link's PIN (which ticks chkPIN).
    void showPin(const PinAnswer &a);

    QGroupBox *gbPIN = nullptr;
    QLabel *lblSetPIN = nullptr;
    QLineEdit *edSetPIN = nullptr;
    QLabel *lblSetPINHex = nullptr;
    QPushButton *btnSetPIN = nullptr;
    QLabel *lblGetPIN = nullptr;
    QLineEdit *edGetPIN = nullptr;
    QLabel *lblGetPINHex = nullptr;
    QPushButton *btnGetPIN = nullptr;

    QGroupBox *gbEncriptSel = nullptr;
    QRadioButton *rbEncNone = nullptr;
    QRadioButton *rbEncAES = nullptr;
    QRadioButton *rbEncSES = nullptr;
    QPushButton *btnEncType = nullptr;

    QTabWidget *pcEncrypt = nullptr;
    QWidget *tsAES = nullptr;
    QLabel *lblAESKey = nullptr;
    QLineEdit *edAESKey = nullptr;
    QLabel *lblAESKeyHex = nullptr;
    QPushButton *btnSetAES = nullptr;
    QPushButton *btnClearAES = nullptr;
    QWidget *tsSES = nullptr;
    QLabel *lblSESKey = nullptr;
    QLineEdit *edSESKey = nullptr;
    QLabel *lblSESKeyHex = nullptr;
    QLabel *lblSESPub = nullptr;
    QLineEdit *edSESPub = nullptr;
    QLabel *lblSESPubHex = nullptr;
    QPushButton *btnSetSES = nullptr;
    QPushButton *btnClearSES = nullptr;
};
