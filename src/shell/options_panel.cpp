/*
 * Builds the option row and its routing group, and turns their state into RequestOptions for each
 * request. The constructor lays out the ID, S/N, PIN, CRC, Response and AES controls beside
 * btnController, plus a hidden group of three routing radios and a routing ID. A radio click hides
 * the group and writes the choice into the button's caption. The setters fill fields and tick
 * their boxes for the window. snapshot reads each field through a FieldReader and returns nullopt
 * with the refusal instead of options when a checked value does not convert or fit.
 */
#include "options_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "link/aes128.h"
#include "link/text_convert.h"
#include "ui/controls.h"

namespace {
// Used when the key source is unset or returns a null string; only then does a key refusal name no
// field.
constexpr const char *kDefaultAesKey = "E574E42BA4833B69790EED596BF8102C";
}  // namespace

// directText_ is the caption's base until showRouting gives one in the window's language.
OptionsPanel::OptionsPanel(QWidget *parent) : QWidget(parent), directText_(QStringLiteral("Direct"))
{
    setObjectName(QStringLiteral("pnFlags"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 0, 2, 0);
    chkID = MakeCheck(this, "chkID", QStringLiteral("ID"));
    edID = MakeEdit(this, "edID", QStringLiteral("1"), 4);
    chkSN = MakeCheck(this, "chkSN", QStringLiteral("S/N"));
    edSN = MakeEdit(this, "edSN", QStringLiteral("00000000"), 8);
    chkPIN = MakeCheck(this, "chkPIN", QStringLiteral("PIN"));
    edPIN = MakeEdit(this, "edPIN", QStringLiteral("0000"), 4);
    chkCRC = MakeCheck(this, "chkCRC", QStringLiteral("CRC-16"));
    chkResponse = MakeCheck(this, "chkResponse", QStringLiteral("Response"), true);
    chkAES = MakeCheck(this, "chkAES", QStringLiteral("AES-128"));
    btnController = MakeButton(this, "btnController", QStringLiteral("Direct"));
    edID->setMaximumWidth(50);
    edSN->setMaximumWidth(90);
    edPIN->setMaximumWidth(50);
    for (QWidget *w : std::initializer_list<QWidget *>{chkID, edID, chkSN, edSN, chkPIN, edPIN, chkCRC, chkResponse,
                                                       chkAES, btnController})
        h->addWidget(w);

    // The routing group lives out of view until btnController brings it in.
    gbController = MakeGroup(this, "gbController", QStringLiteral("Direct"));
    auto *g = new QHBoxLayout(gbController);
    g->setContentsMargins(4, 0, 4, 0);
    rbMd4A = MakeRadio(gbController, "rbMd4A", QStringLiteral("4A"));
    rbMd4R = MakeRadio(gbController, "rbMd4R", QStringLiteral("4R"));
    rbMdNone = MakeRadio(gbController, "rbMdNone", QStringLiteral("None"), true);
    chkMdID = MakeCheck(gbController, "chkMdID", QStringLiteral("ID"), true);
    edMdID = MakeEdit(gbController, "edMdID", QStringLiteral("1"), 4);
    edMdID->setMaximumWidth(50);
    for (QWidget *w : std::initializer_list<QWidget *>{rbMd4A, rbMd4R, rbMdNone, chkMdID, edMdID})
        g->addWidget(w);
    h->addWidget(gbController);
    gbController->hide();
    h->addStretch(1);

    // Each radio click goes to routingChosen, which hides the group and relabels btnController.
    connect(btnController, &QPushButton::clicked, this, &OptionsPanel::btnControllerClick);
    for (QRadioButton *rb : {rbMd4A, rbMd4R, rbMdNone})
        connect(rb, &QRadioButton::clicked, this, &OptionsPanel::routingChosen);
    // textChanged also fires on setText, so setPinText ticks chkPIN as well as typing does.
    connect(edPIN, &QLineEdit::textChanged, this, &OptionsPanel::edPINChange);
}

void OptionsPanel::btnControllerClick()
{
    gbController->show();
}

void OptionsPanel::routingChosen()
{
    gbController->hide();
    // "Direct" with 4A chosen becomes "Direct(4A)"; with None it stays "Direct".
    QString caption = directText_;
    if (rbMd4A->isChecked())
        caption += QStringLiteral("(4A)");
    else if (rbMd4R->isChecked())
        caption += QStringLiteral("(4R)");
    btnController->setText(caption);
}

void OptionsPanel::showRouting(const QString &directText)
{
    directText_ = directText;
    // Reapplying the choice both closes the group and rewrites the caption in the new text.
    routingChosen();
}

void OptionsPanel::edPINChange()
{
    chkPIN->setChecked(true);
}

QString OptionsPanel::serialNumberText() const
{
    return edSN->text();
}

bool OptionsPanel::isDirect() const
{
    return rbMdNone->isChecked();
}

void OptionsPanel::setSerialNumberText(const QString &text)
{
    edSN->setText(text);
}

void OptionsPanel::setDeviceIdText(const QString &text)
{
    edID->setText(text);
}

void OptionsPanel::setPinText(const QString &text)
{
    edPIN->setText(text);
}

void OptionsPanel::addressBySerialNumber(const QString &text)
{
    chkSN->setChecked(true);
    edSN->setText(text);
}

void OptionsPanel::useSerialNumberAndCrc()
{
    chkSN->setChecked(true);
    chkCRC->setChecked(true);
}

std::optional<RequestOptions> OptionsPanel::snapshot(FieldError *refusal) const
{
    RequestOptions opts;
    FieldReader r;
    FrameOptions &f = opts.frame;
    f.response = chkResponse->isChecked();
    f.useId = chkID->isChecked();
    // An ID that is not a number is sent as 1; one that does not fit its 16 bits is refused.
    const std::string idText = edID->text().toStdString();
    // An unticked ID is never refused; text that is not a number is sent as 1.
    f.id = uint16_t(f.useId ? r.numberOr("edID", idText, 0xFFFF, 1) : StrToIntStrict(idText).value_or(1));
    f.useSn = chkSN->isChecked();
    // S/N and PIN not hexadecimal are sent as 1 and 0; a run of digits too wide for the
    // field is refused rather than cut.
    const std::string snText = edSN->text().toStdString();
    f.sn = f.useSn ? r.hexOr("edSN", snText, 0xFFFFFFFF, 1) : uint32_t(HexToInt(snText).value_or(1));
    f.usePin = chkPIN->isChecked();
    const std::string pinText = edPIN->text().toStdString();
    f.pin = uint16_t(f.usePin ? r.hexOr("edPIN", pinText, 0xFFFF, 0) : HexFromText(pinText, 0xFFFF).value_or(0));
    f.crc = chkCRC->isChecked();
    f.aes = chkAES->isChecked();
    // The key is checked only while every earlier field has passed, so a request is refused for
    // one field at a time.
    if (f.aes && r.ok()) {
        // The key is read afresh for every request, so an edit takes effect at once.
        QString key = aesKeySource_ ? aesKeySource_() : QString();
        // An empty field name in the refusal means the built-in key was used, not a typed one.
        const char *keyField = key.isNull() ? "" : "edAESKey";
        if (key.isNull())
            key = QString::fromLatin1(kDefaultAesKey);
        const std::string keyText = key.toStdString();
        if (!ParseAesKeyText(keyText, f.aesKey)) {
            std::string pair;
            uint8_t unused[16];
            // A key shorter than 32 characters is reported as too short; otherwise ParseHexBytes
            // finds the first pair that is not hexadecimal, and that pair is reported.
            if (keyText.size() < 32)
                r.refuse(Refusal(keyField, FieldRule::TooShort, keyText, 32));
            else if (!ParseHexBytes(keyText, 16, unused, 2, &pair))
                r.refuse(Refusal(keyField, FieldRule::Pairs, pair));
        }
    }
    RoutingOptions &rt = opts.routing;
    // 1 for 4A, 2 for 4R, 0 for None, which isDirect also reads.
    rt.type = rbMd4A->isChecked() ? 1 : rbMd4R->isChecked() ? 2 : 0;
    rt.mdIdChecked = chkMdID->isChecked();
    rt.mdId = 0;
    // The routing ID is read only when routed and ticked; otherwise it is 0 and never refused.
    if (rt.type != 0 && rt.mdIdChecked)
        rt.mdId = uint16_t(r.number("edMdID", edMdID->text().toStdString(), 0xFFFF));
    if (!r.ok()) {
        // The refusal pointer may be null; nullopt alone then reports the failure.
        if (refusal)
            *refusal = *r.error();
        return std::nullopt;
    }
    return opts;
}
