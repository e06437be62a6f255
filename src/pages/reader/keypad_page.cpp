/*
 * Builds the KEYPAD page: two group boxes side by side, one for the keypad record and one for the
 * wrong-PIN alarm, each with a Get and a Set button. Each Set reads its box's texts into a form
 * and has the records code turn the form into an 8-byte record. If a field fails to convert, the
 * page shows the conversion error; otherwise it sends the record. Each Get sends an empty record.
 * Both paths end in one exchange method per box, which asks the host for the command and, when a
 * decoded answer comes back, writes every value of the device's record back into the box.
 */
#include "keypad_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Caps an edit at 50 pixels wide and returns the same pointer, so it can wrap a MakeEdit call in
// place.
QLineEdit *Short(QLineEdit *e)
{
    e->setMaximumWidth(50);
    return e;
}

}  // namespace

KeypadPage::KeypadPage(PageHost &host, QWidget *parent) : Page(host, "tsKeypad", parent)
{
    // The two boxes sit in one row with a stretch after them, so they keep their natural width at
    // the left edge; the outer stretch keeps them at the top.
    auto *row = new QHBoxLayout;
    row->addWidget(buildKeypad());
    row->addWidget(buildPinError());
    row->addStretch(1);
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(row);
    outer->addStretch(1);

    // The buttons are wired only after both build methods have run, because those methods create
    // them; until then the pointers are still null.
    BindGet(this, btnGetKeypad, [this] { btnGetKeypadClick(); });
    BindSet(this, btnSetKeypad, [this] { btnSetKeypadClick(); });
    BindGet(this, btnGetPinError, [this] { btnGetPinErrorClick(); });
    BindSet(this, btnSetPinError, [this] { btnSetPinErrorClick(); });
}

QWidget *KeypadPage::buildKeypad()
{
    gbKeypad = MakeGroup(this, "gbKeypad", QStringLiteral("Keypad"));
    lblKeyNumber = MakeLabel(gbKeypad, "lblKeyNumber", QStringLiteral("Key Number:"));
    // These initial texts match the ones loadDefaults writes, except that loadDefaults may put 3
    // into the touch level.
    edKeyNumber = Short(MakeEdit(gbKeypad, "edKeyNumber", QStringLiteral("4"), 2));
    lblKeyMode = MakeLabel(gbKeypad, "lblKeyMode", QStringLiteral("Key Mode:"));
    // The index is the key-mode byte.
    cmbKeyMode = MakeCombo(gbKeypad, "cmbKeyMode",
                           {QStringLiteral("No Parity 4 Bits"), QStringLiteral("With Parity"),
                            QStringLiteral("UID mode"), QStringLiteral("Disable")});
    lblStatusNumber = MakeLabel(gbKeypad, "lblStatusNumber", QStringLiteral("Status Number:"));
    edStatusNumber = Short(MakeEdit(gbKeypad, "edStatusNumber", QStringLiteral("0"), 1));
    lblStatusDelay = MakeLabel(gbKeypad, "lblStatusDelay", QStringLiteral("Status Delay:"));
    edStatusDelay = Short(MakeEdit(gbKeypad, "edStatusDelay", QStringLiteral("5"), 2));
    lblStatusDelaySec = MakeLabel(gbKeypad, "lblStatusDelaySec", QStringLiteral("Sec"));
    lblTouchLevel = MakeLabel(gbKeypad, "lblTouchLevel", QStringLiteral("Touch Level:"));
    edTouchLevel = Short(MakeEdit(gbKeypad, "edTouchLevel", QStringLiteral("2"), 2));
    lblBackDelay = MakeLabel(gbKeypad, "lblBackDelay", QStringLiteral("Backlight Time:"));
    edBackDelay = Short(MakeEdit(gbKeypad, "edBackDelay", QStringLiteral("30"), 3));
    lblDisplayDelayms = MakeLabel(gbKeypad, "lblDisplayDelayms", QStringLiteral("Sec"));
    btnGetKeypad = MakeButton(gbKeypad, "btnGetKeypad", QStringLiteral("Get"));
    btnSetKeypad = MakeButton(gbKeypad, "btnSetKeypad", QStringLiteral("Set Keypad"));

    // Column 0 holds the captions, column 1 the values and column 2 the units; the key-mode list
    // and the Set button span columns 1 and 2.
    auto *g = new QGridLayout(gbKeypad);
    g->addWidget(lblKeyNumber, 0, 0);
    g->addWidget(edKeyNumber, 0, 1);
    g->addWidget(lblKeyMode, 1, 0);
    g->addWidget(cmbKeyMode, 1, 1, 1, 2);
    g->addWidget(lblStatusNumber, 2, 0);
    g->addWidget(edStatusNumber, 2, 1);
    g->addWidget(lblStatusDelay, 3, 0);
    g->addWidget(edStatusDelay, 3, 1);
    g->addWidget(lblStatusDelaySec, 3, 2);
    g->addWidget(lblTouchLevel, 4, 0);
    g->addWidget(edTouchLevel, 4, 1);
    g->addWidget(lblBackDelay, 5, 0);
    g->addWidget(edBackDelay, 5, 1);
    g->addWidget(lblDisplayDelayms, 5, 2);
    g->addWidget(btnGetKeypad, 6, 0);
    g->addWidget(btnSetKeypad, 6, 1, 1, 2);
    return gbKeypad;
}

QWidget *KeypadPage::buildPinError()
{
    gbPINErr = MakeGroup(this, "gbPINErr", QStringLiteral("PIN Error"));
    lblPinErrorTime = MakeLabel(gbPINErr, "lblPinErrorTime", QStringLiteral("Number:"));
    edPinErrorTime = Short(MakeEdit(gbPINErr, "edPinErrorTime", QStringLiteral("5"), 2));
    lblPinErrorDelay = MakeLabel(gbPINErr, "lblPinErrorDelay", QStringLiteral("Delay:"));
    edPinErrorDelay = Short(MakeEdit(gbPINErr, "edPinErrorDelay", QStringLiteral("30"), 2));
    lblPinErrorSec = MakeLabel(gbPINErr, "lblPinErrorSec", QStringLiteral("Sec"));
    chkPinErrorAlarm = MakeCheck(gbPINErr, "chkPinErrorAlarm", QStringLiteral("PIN Error Alarm"));
    btnGetPinError = MakeButton(gbPINErr, "btnGetPinError", QStringLiteral("Get"));
    btnSetPinError = MakeButton(gbPINErr, "btnSetPinError", QStringLiteral("Set PIN Error"));

    auto *g = new QGridLayout(gbPINErr);
    g->addWidget(lblPinErrorTime, 0, 0);
    g->addWidget(edPinErrorTime, 0, 1);
    g->addWidget(lblPinErrorDelay, 1, 0);
    g->addWidget(edPinErrorDelay, 1, 1);
    g->addWidget(lblPinErrorSec, 1, 2);
    g->addWidget(chkPinErrorAlarm, 2, 0, 1, 3);
    g->addWidget(btnGetPinError, 3, 0);
    g->addWidget(btnSetPinError, 3, 1, 1, 2);
    // The empty row 4 takes the spare height, so the PIN box's rows stay packed at its top when
    // the keypad box beside it is taller.
    g->setRowStretch(4, 1);
    return gbPINErr;
}

void KeypadPage::loadDefaults()
{
    // The touch-level default depends on the identified model: the four codes listed get 3 and
    // every other code gets 2.
    const uint16_t model = host_.IdentifiedModel();
    const bool touchThree = model == 0x0121 || model == 0x0122 || model == 0x8011 || model == 0x8012;
    edKeyNumber->setText(QStringLiteral("4"));
    edStatusNumber->setText(QStringLiteral("0"));
    cmbKeyMode->setCurrentIndex(0);
    edStatusDelay->setText(QStringLiteral("5"));
    edTouchLevel->setText(touchThree ? QStringLiteral("3") : QStringLiteral("2"));
    edBackDelay->setText(QStringLiteral("30"));
    edPinErrorTime->setText(QStringLiteral("5"));
    edPinErrorDelay->setText(QStringLiteral("30"));
    chkPinErrorAlarm->setChecked(false);
}

// ---- Keypad ------------------------------------------------------------------------

KeypadForm KeypadPage::keypadForm() const
{
    // The key mode goes in as the list index; with nothing selected it is -1, which BuildKeypad
    // refuses.
    return KeypadForm{S(edKeyNumber),   cmbKeyMode->currentIndex(), S(edStatusNumber),
                      S(edStatusDelay), S(edTouchLevel),            S(edBackDelay)};
}

void KeypadPage::keypadExchange(std::span<const uint8_t> record)
{
    // The fields change only when ask yields a decoded answer. DecodeKeypad yields nothing for an
    // answer that is not exactly 8 bytes, and in that case the typed values stay.
    if (const auto a = host_.ask(kKeypad, record, DecodeKeypad)) {
        ShowWhole(edKeyNumber, Q(a->keyNumber));
        // A key-mode byte outside the four items decodes to -1, the no-selection value.
        host_.ShowListChoice(cmbKeyMode, a->keyMode);
        ShowWhole(edStatusNumber, Q(a->statusNumber));
        ShowWhole(edStatusDelay, Q(a->statusDelay));
        ShowWhole(edTouchLevel, Q(a->touchLevel));
        ShowWhole(edBackDelay, Q(a->backDelay));
    }
}

void KeypadPage::btnGetKeypadClick()
{
    // An empty record asks for the device's current record without sending new values.
    keypadExchange({});
}

void KeypadPage::btnSetKeypadClick()
{
    // rec is left unset here. BuildKeypad fills all 8 bytes only when every field converts, and on
    // any error the method returns before rec is used.
    uint8_t rec[kKeypadRecordSize];
    if (const auto bad = BuildKeypad(keypadForm(), rec))
        return host_.ShowConversionError(*bad);
    keypadExchange(rec);
}

// ---- Wrong-PIN alarm ---------------------------------------------------------------

PinErrorForm KeypadPage::pinErrorForm() const
{
    // The alarm box's state goes in as a bool; BuildPinError turns it into byte 5 of the record.
    return PinErrorForm{S(edPinErrorTime), S(edPinErrorDelay), chkPinErrorAlarm->isChecked()};
}

void KeypadPage::pinErrorExchange(std::span<const uint8_t> record)
{
    if (const auto a = host_.ask(kPinErrorAlarm, record, DecodePinError)) {
        ShowWhole(edPinErrorTime, Q(a->errorTime));
        ShowWhole(edPinErrorDelay, Q(a->errorDelay));
        // Any non-zero byte 5 in the answer ticks the box.
        ShowDevice(chkPinErrorAlarm, a->alarm);
    }
}

void KeypadPage::btnGetPinErrorClick()
{
    pinErrorExchange({});
}

void KeypadPage::btnSetPinErrorClick()
{
    // This follows the same pattern as the keypad Set. The record is sent only when both numbers
    // convert and fit 16 bits; otherwise the host shows the conversion error and nothing is sent.
    uint8_t rec[kPinErrorRecordSize];
    if (const auto bad = BuildPinError(pinErrorForm(), rec))
        return host_.ShowConversionError(*bad);
    pinErrorExchange(rec);
}
