/*
 * Declares the KEYPAD page, a Page whose four slots are its Get and Set buttons. Each box has a
 * form method that gathers its texts and an exchange method that sends a record and fills the box
 * from the answer, so Get and Set share the display code.
 */
#pragma once
// KEYPAD: the keypad's behaviour (digits per entry, key encoding, status display,
// touch level, back-light time) and the alarm after wrong PINs.
#include <span>

#include "keypad_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class KeypadPage : public Page {
    Q_OBJECT
public:
    explicit KeypadPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnGetKeypadClick();
    void btnSetKeypadClick();
    void btnGetPinErrorClick();
    void btnSetPinErrorClick();

private:
    // Each creates its group box, fills the matching member pointers and returns the box for the
    // page layout.
    QWidget *buildKeypad();
    QWidget *buildPinError();
    KeypadForm keypadForm() const;
    // An empty record is a Get and an 8-byte one is a Set; either way the answer refills the
    // keypad box.
    void keypadExchange(std::span<const uint8_t> record);
    PinErrorForm pinErrorForm() const;
    void pinErrorExchange(std::span<const uint8_t> record);

    QGroupBox *gbKeypad = nullptr;
    QLabel *lblKeyNumber = nullptr;
    QLineEdit *edKeyNumber = nullptr;
    QLabel *lblKeyMode = nullptr;
    QComboBox *cmbKeyMode = nullptr;
    QLabel *lblStatusNumber = nullptr;
    QLineEdit *edStatusNumber = nullptr;
    QLabel *lblStatusDelay = nullptr;
    QLineEdit *edStatusDelay = nullptr;
    QLabel *lblStatusDelaySec = nullptr;
    QLabel *lblTouchLevel = nullptr;
    QLineEdit *edTouchLevel = nullptr;
    QLabel *lblBackDelay = nullptr;
    QLineEdit *edBackDelay = nullptr;
    QLabel *lblDisplayDelayms = nullptr;  // the back-light time's unit
    QPushButton *btnGetKeypad = nullptr;
    QPushButton *btnSetKeypad = nullptr;

    QGroupBox *gbPINErr = nullptr;
    QLabel *lblPinErrorTime = nullptr;
    QLineEdit *edPinErrorTime = nullptr;
    QLabel *lblPinErrorDelay = nullptr;
    QLineEdit *edPinErrorDelay = nullptr;
    QLabel *lblPinErrorSec = nullptr;
    QCheckBox *chkPinErrorAlarm = nullptr;
    QPushButton *btnGetPinError = nullptr;
    QPushButton *btnSetPinError = nullptr;
};
