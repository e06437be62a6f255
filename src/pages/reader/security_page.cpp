/*
 * Builds the Security page: a PIN group, an encryption-type group and a tab widget of key entries.
 * Each button is wired to a handler that builds a record from the typed text and sends it through
 * the host. When a record builder returns a FieldError, the handler stops before sending anything
 * and the host shows the error. Get PIN and Set PIN both show the device's answer in edGetPIN and
 * pass it on to the host. The SES-Corvid radio button and tab are built but hidden, so the user
 * can choose only None or AES-128; the Default buttons restore the built-in key text and then send
 * it.
 */
#include "security_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Every hex field on the page carries the same "(Hex)" label beside it.
QLabel *HexUnit(QWidget *parent, const char *name) { return MakeLabel(parent, name, QStringLiteral("(Hex)")); }

}  // namespace

SecurityPage::SecurityPage(PageHost &host, QWidget *parent) : Page(host, "tsSecurity", parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(buildPin());
    row->addWidget(buildEncryptType());
    row->addStretch(1);
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(row);
    outer->addWidget(buildKeys());
    outer->addStretch(1);

    BindGet(this, btnGetPIN, [this] { btnGetPINClick(); });
    connect(btnSetPIN, &QPushButton::clicked, this, &SecurityPage::btnSetPINClick);
    connect(btnEncType, &QPushButton::clicked, this, &SecurityPage::btnEncTypeClick);
    connect(btnSetAES, &QPushButton::clicked, this, &SecurityPage::btnSetAESClick);
    connect(btnClearAES, &QPushButton::clicked, this, &SecurityPage::btnClearAESClick);
    connect(btnSetSES, &QPushButton::clicked, this, &SecurityPage::btnSetSESClick);
    connect(btnClearSES, &QPushButton::clicked, this, &SecurityPage::btnClearSESClick);
}

QWidget *SecurityPage::buildPin()
{
    gbPIN = MakeGroup(this, "gbPIN", QStringLiteral("PIN"));
    lblSetPIN = MakeLabel(gbPIN, "lblSetPIN", QStringLiteral("PIN:"));
    edSetPIN = MakeEdit(gbPIN, "edSetPIN", QStringLiteral("00"), 2);
    edSetPIN->setMaximumWidth(60);
    lblSetPINHex = HexUnit(gbPIN, "lblSetPINHex");
    btnSetPIN = MakeButton(gbPIN, "btnSetPIN", QStringLiteral("Set PIN"));
    lblGetPIN = MakeLabel(gbPIN, "lblGetPIN", QStringLiteral("PIN:"));
    edGetPIN = MakeEdit(gbPIN, "edGetPIN", QStringLiteral("0000"), 4);
    edGetPIN->setMaximumWidth(60);
    lblGetPINHex = HexUnit(gbPIN, "lblGetPINHex");
    btnGetPIN = MakeButton(gbPIN, "btnGetPIN", QStringLiteral("Get PIN"));

    auto *g = new QGridLayout(gbPIN);
    g->addWidget(lblSetPIN, 0, 0);
    g->addWidget(edSetPIN, 0, 1);
    g->addWidget(lblSetPINHex, 0, 2);
    g->addWidget(btnSetPIN, 0, 3);
    g->addWidget(lblGetPIN, 1, 0);
    g->addWidget(edGetPIN, 1, 1);
    g->addWidget(lblGetPINHex, 1, 2);
    g->addWidget(btnGetPIN, 1, 3);
    return gbPIN;
}

QWidget *SecurityPage::buildEncryptType()
{
    gbEncriptSel = MakeGroup(this, "gbEncriptSel", QStringLiteral("Encrypt"));
    rbEncNone = MakeRadio(gbEncriptSel, "rbEncNone", QStringLiteral("None"), true);
    rbEncAES = MakeRadio(gbEncriptSel, "rbEncAES", QStringLiteral("AES-128"));
    // The device knows SES-Corvid as type 1; this tool does not offer it.
    rbEncSES = MakeRadio(gbEncriptSel, "rbEncSES", QStringLiteral("SES-Corvid"));
    // The button is hidden but still built, so btnEncTypeClick can read rbEncSES->isChecked()
    // without a null check.
    rbEncSES->hide();
    btnEncType = MakeButton(gbEncriptSel, "btnEncType", QStringLiteral("Set Encrypt Type"));

    auto *g = new QGridLayout(gbEncriptSel);
    g->addWidget(rbEncNone, 0, 0);
    g->addWidget(rbEncAES, 0, 1);
    g->addWidget(rbEncSES, 0, 2);
    // The Set button spans all three radio columns, under the buttons it reads.
    g->addWidget(btnEncType, 1, 0, 1, 3);
    return gbEncriptSel;
}

QWidget *SecurityPage::buildKeys()
{
    pcEncrypt = MakeTabs(this, "pcEncrypt");
    tsAES = AddSubPage(pcEncrypt, "tsAES", QStringLiteral("AES-128"));
    tsSES = AddSubPage(pcEncrypt, "tsSES", QStringLiteral("SES-Corvid"));
    // The SES tab is hidden in the same way as rbEncSES, and AES is put in front, so the page
    // opens on the only key tab the user can see.
    pcEncrypt->setTabVisible(pcEncrypt->indexOf(tsSES), false);
    pcEncrypt->setCurrentWidget(tsAES);

    lblAESKey = MakeLabel(tsAES, "lblAESKey", QStringLiteral("Key:"));
    edAESKey = MakeEdit(tsAES, "edAESKey", QLatin1String(kDefaultAesKeyText), 32);
    edAESKey->setMinimumWidth(300);
    lblAESKeyHex = HexUnit(tsAES, "lblAESKeyHex");
    btnSetAES = MakeButton(tsAES, "btnSetAES", QStringLiteral("Set AES-128"));
    btnClearAES = MakeButton(tsAES, "btnClearAES", QStringLiteral("Default AES-128"));
    auto *aes = new QGridLayout(tsAES);
    aes->addWidget(lblAESKey, 0, 0);
    aes->addWidget(edAESKey, 0, 1);
    aes->addWidget(lblAESKeyHex, 0, 2);
    aes->addWidget(btnSetAES, 0, 3);
    aes->addWidget(btnClearAES, 1, 3);
    aes->setColumnStretch(4, 1);

    lblSESKey = MakeLabel(tsSES, "lblSESKey", QStringLiteral("Key:"));
    edSESKey = MakeEdit(tsSES, "edSESKey", QLatin1String(kDefaultSesKeyText), 16);
    lblSESKeyHex = HexUnit(tsSES, "lblSESKeyHex");
    lblSESPub = MakeLabel(tsSES, "lblSESPub", QStringLiteral("Public Key:"));
    edSESPub = MakeEdit(tsSES, "edSESPub", QLatin1String(kDefaultSesPubText), 16);
    lblSESPubHex = HexUnit(tsSES, "lblSESPubHex");
    btnSetSES = MakeButton(tsSES, "btnSetSES", QStringLiteral("Set SES"));
    btnClearSES = MakeButton(tsSES, "btnClearSES", QStringLiteral("Default SES"));
    auto *ses = new QGridLayout(tsSES);
    ses->addWidget(lblSESKey, 0, 0);
    ses->addWidget(edSESKey, 0, 1);
    ses->addWidget(lblSESKeyHex, 0, 2);
    ses->addWidget(btnSetSES, 0, 3);
    ses->addWidget(lblSESPub, 1, 0);
    ses->addWidget(edSESPub, 1, 1);
    ses->addWidget(lblSESPubHex, 1, 2);
    ses->addWidget(btnClearSES, 1, 3);
    ses->setColumnStretch(4, 1);
    return pcEncrypt;
}

// Resets the typed values only. edGetPIN and the encryption radio buttons keep what they show.
void SecurityPage::loadDefaults()
{
    edSetPIN->setText(QStringLiteral("00"));
    edAESKey->setText(QLatin1String(kDefaultAesKeyText));
    edSESKey->setText(QLatin1String(kDefaultSesKeyText));
    edSESPub->setText(QLatin1String(kDefaultSesPubText));
}

// Hands other code the AES key text as it stands in the field, with no conversion.
QString SecurityPage::aesKeyText() const
{
    return edAESKey->text();
}

// ---- Link PIN ----------------------------------------------------------------------

void SecurityPage::showPin(const PinAnswer &a)
{
    // The answer's text is shown and also passed to the host with SetPinText, so the host holds
    // the PIN the device reported rather than the one typed in edSetPIN.
    const QString text = Q(a.text());
    ShowDevice(edGetPIN, text);
    host_.SetPinText(text);
}

void SecurityPage::btnGetPINClick()
{
    // When ask gives no answer, nothing is shown and edGetPIN keeps its previous text.
    if (const auto a = host_.ask(kLinkPin, DecodePin))
        showPin(*a);
}

void SecurityPage::btnSetPINClick()
{
    uint8_t rec[kLinkPinRecordSize];
    // The record combines the host's serial number text with the typed PIN. On a conversion error
    // the error is shown and nothing is sent.
    if (const auto bad = BuildSetPin(SetPinForm{host_.SerialNumberText().toStdString(), S(edSetPIN)}, rec))
        return host_.ShowConversionError(*bad);
    if (const auto a = host_.ask(kLinkPin, rec, DecodePin))
        showPin(*a);
}

// ---- Encryption type and keys ------------------------------------------------------

void SecurityPage::btnEncTypeClick()
{
    uint8_t rec[kEncryptionTypeSize];
    // With rbEncSES hidden, the user can check only None or AES-128 here.
    BuildEncryptionType(EncryptionTypeFromButtons(rbEncAES->isChecked(), rbEncSES->isChecked()), rec);
    // The decoded answer is not used by this page.
    host_.ask(kEncryptionType, rec, DecodeEncryptionTypeAnswer);
}

void SecurityPage::btnSetAESClick()
{
    uint8_t rec[kKeyLoadSize];
    if (const auto bad = BuildAesKeyLoad(S(edAESKey), rec))
        return host_.ShowConversionError(*bad);
    host_.ask(kEncryptionKey, rec, DecodeKeyLoadAnswer);
}

void SecurityPage::btnClearAESClick()
{
    edAESKey->setText(QLatin1String(kDefaultAesKeyText));
    // The user sees the key that goes out before it does; painted now, without taking
    // any other input meanwhile.
    edAESKey->repaint();
    // Reuses the Set path, so the default key goes through the same conversion and send as a typed
    // key.
    btnSetAESClick();
}

void SecurityPage::btnSetSESClick()
{
    uint8_t rec[kKeyLoadSize];
    if (const auto bad = BuildSesKeyLoad(S(edSESKey), S(edSESPub), rec))
        return host_.ShowConversionError(*bad);
    host_.ask(kEncryptionKey, rec, DecodeKeyLoadAnswer);
}

void SecurityPage::btnClearSESClick()
{
    edSESKey->setText(QLatin1String(kDefaultSesKeyText));
    edSESPub->setText(QLatin1String(kDefaultSesPubText));
    // Both fields are repainted before sending, for the same reason as in btnClearAESClick.
    edSESKey->repaint();
    edSESPub->repaint();
    btnSetSESClick();
}
