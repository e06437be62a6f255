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
constexpr const char *kDefaultAesKey = "E5937B1A40C2D86F19A7C3E5B2D4F608";

bool FitsU16(int64_t v)
{
    return v >= 0 && v <= 0xFFFF;
}
}  // namespace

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

    connect(btnController, &QPushButton::clicked, this, &OptionsPanel::btnControllerClick);
    for (QRadioButton *rb : {rbMd4A, rbMd4R, rbMdNone})
        connect(rb, &QRadioButton::clicked, this, &OptionsPanel::routingChosen);
    connect(edPIN, &QLineEdit::textChanged, this, &OptionsPanel::edPINChange);
}

void OptionsPanel::btnControllerClick()
{
    gbController->show();
}

void OptionsPanel::routingChosen()
{
    gbController->hide();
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

std::optional<RequestOptions> OptionsPanel::snapshot(std::string *badText) const
{
    RequestOptions opts;
    FrameOptions &f = opts.frame;
    f.response = chkResponse->isChecked();
    f.useId = chkID->isChecked();
    // An ID that is not a number is sent as 1; one that does not fit its 16 bits is refused.
    const int64_t id = StrToIntStrict(edID->text().toStdString()).value_or(1);
    if (f.useId && !FitsU16(id)) {
        if (badText)
            *badText = edID->text().toStdString();
        return std::nullopt;
    }
    f.id = uint16_t(id);
    f.useSn = chkSN->isChecked();
    f.sn = uint32_t(HexToInt(edSN->text().toStdString()).value_or(1));
    f.usePin = chkPIN->isChecked();
    f.pin = uint16_t(HexToInt(edPIN->text().toStdString()).value_or(0));
    f.crc = chkCRC->isChecked();
    f.aes = chkAES->isChecked();
    if (f.aes) {
        // The key is read afresh for every request, so an edit takes effect at once.
        QString key = aesKeySource_ ? aesKeySource_() : QString();
        if (key.isNull())
            key = QString::fromLatin1(kDefaultAesKey);
        if (!ParseAesKeyText(key.toStdString(), f.aesKey, badText))
            return std::nullopt;
    }
    RoutingOptions &r = opts.routing;
    r.type = rbMd4A->isChecked() ? 1 : rbMd4R->isChecked() ? 2 : 0;
    r.mdIdChecked = chkMdID->isChecked();
    r.mdId = 0;
    if (r.type != 0 && r.mdIdChecked) {
        const auto mdId = StrToIntStrict(edMdID->text().toStdString());
        if (!mdId || !FitsU16(*mdId)) {
            if (badText)
                *badText = edMdID->text().toStdString();
            return std::nullopt;
        }
        r.mdId = uint16_t(*mdId);
    }
    return opts;
}
