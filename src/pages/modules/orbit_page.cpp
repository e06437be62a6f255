/*
 * Builds the ORBIT page: four groups, each with its value controls on one row and Set and Get
 * buttons below. The groups cover tag send mode, RSSI filter, tag-version filter and gain level. A
 * Set click turns its controls into a request through a builder and passes it to set, which either
 * shows the builder's refusal or sends the request as an Orbit set. A Get click asks for one value
 * through get and, when an answer decodes, shows that value in its own controls. Every set and get
 * goes through the host.
 */
#include "orbit_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "radio_page_view.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {
// The set counts when the answer holds the 16-byte state.
std::optional<Accepted> OrbitSetAnswer(const uint8_t *, size_t length)
{
    // The answer's bytes are not examined: any length OrbitAnswerOk accepts makes the set count.
    if (!OrbitAnswerOk(length))
        return std::nullopt;
    return Accepted{};
}

// One group: the value's controls on the first row, Set and Get below.
void LayOut(QGroupBox *g, std::initializer_list<QWidget *> value, QPushButton *set, QPushButton *get)
{
    auto *v = new QVBoxLayout(g);
    auto *values = new QHBoxLayout;
    for (QWidget *w : value)
        values->addWidget(w);
    // The stretch after the controls keeps them at the group's left edge rather than spread across
    // its width.
    values->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(get);
    buttons->addStretch(1);
    v->addLayout(values);
    v->addLayout(buttons);
}
}  // namespace

OrbitPage::OrbitPage(PageHost &host, QWidget *parent) : Page(host, "tsOrbit", parent)
{
    gbGuestPin = MakeGroup(this, "gbGuestPin", QStringLiteral("Tag Send Mode"));
    cmbGuestSendmode = MakeCombo(gbGuestPin, "cmbGuestSendmode",
                                 {QStringLiteral("STOP SEND"), QStringLiteral("AUTO SEND")}, 1);
    btnGuestMode_SET = MakeButton(gbGuestPin, "btnGuestMode_SET", QStringLiteral("Set"));
    btnGuestMode_GET = MakeButton(gbGuestPin, "btnGuestMode_GET", QStringLiteral("Get"));
    LayOut(gbGuestPin, {cmbGuestSendmode}, btnGuestMode_SET, btnGuestMode_GET);

    gbGuestRssi = MakeGroup(this, "gbGuestRssi", QStringLiteral("RSSI Filter"));
    pnGuestRssi = MakePanel(gbGuestRssi, "pnGuestRssi", QStringLiteral("0"));
    // Ranges 0-255 and starts at 0, matching the "0" the panel beside it shows.
    sbGuestRssi = MakeMirroredScroll(gbGuestRssi, "sbGuestRssi", 0, 255, 0, pnGuestRssi, 220);
    btnGuestRssi_SET = MakeButton(gbGuestRssi, "btnGuestRssi_SET", QStringLiteral("Set"));
    btnGuestRssi_GET = MakeButton(gbGuestRssi, "btnGuestRssi_GET", QStringLiteral("Get"));
    LayOut(gbGuestRssi, {sbGuestRssi, pnGuestRssi}, btnGuestRssi_SET, btnGuestRssi_GET);

    gbGuestVersion = MakeGroup(this, "gbGuestVersion", QStringLiteral("Version Filter"));
    cbGuestVer1 = MakeCheck(gbGuestVersion, "cbGuestVer1", QStringLiteral("TAG VER 1"), true);
    cbGuestVer2 = MakeCheck(gbGuestVersion, "cbGuestVer2", QStringLiteral("TAG VER 2"), true);
    cbGuestVer3 = MakeCheck(gbGuestVersion, "cbGuestVer3", QStringLiteral("TAG VER 3"), true);
    btnGuestVer_SET = MakeButton(gbGuestVersion, "btnGuestVer_SET", QStringLiteral("Set"));
    btnGuestVer_GET = MakeButton(gbGuestVersion, "btnGuestVer_GET", QStringLiteral("Get"));
    LayOut(gbGuestVersion, {cbGuestVer1, cbGuestVer2, cbGuestVer3}, btnGuestVer_SET, btnGuestVer_GET);

    gbGuestLevel = MakeGroup(this, "gbGuestLevel", QStringLiteral("Gain Level"));
    pnGainLevel = MakePanel(gbGuestLevel, "pnGainLevel", QString::number(kOrbitGainLevels));
    // Ranges 1 to kOrbitGainLevels and starts at the top, matching the panel's initial text.
    sbGainLevel =
        MakeMirroredScroll(gbGuestLevel, "sbGainLevel", 1, kOrbitGainLevels, kOrbitGainLevels, pnGainLevel, 220);
    butGainLevel_SET = MakeButton(gbGuestLevel, "butGainLevel_SET", QStringLiteral("Set"));
    btnGainLevel_GET = MakeButton(gbGuestLevel, "btnGainLevel_GET", QStringLiteral("Get"));
    LayOut(gbGuestLevel, {sbGainLevel, pnGainLevel}, butGainLevel_SET, btnGainLevel_GET);

    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    for (QGroupBox *g : {gbGuestPin, gbGuestRssi, gbGuestVersion, gbGuestLevel})
        v->addWidget(g);
    // The closing stretch keeps the stacked groups at the top of the scroll area.
    v->addStretch(1);
    // The groups keep to the left, as wide as their controls need.
    for (QGroupBox *g : {gbGuestPin, gbGuestRssi, gbGuestVersion, gbGuestLevel})
        g->setMaximumWidth(460);

    BindSet(this, btnGuestMode_SET, [this] { btnGuestMode_SETClick(); });
    BindGet(this, btnGuestMode_GET, [this] { btnGuestMode_GETClick(); });
    BindSet(this, btnGuestRssi_SET, [this] { btnGuestRssi_SETClick(); });
    BindGet(this, btnGuestRssi_GET, [this] { btnGuestRssi_GETClick(); });
    BindSet(this, btnGuestVer_SET, [this] { btnGuestVer_SETClick(); });
    BindGet(this, btnGuestVer_GET, [this] { btnGuestVer_GETClick(); });
    BindSet(this, butGainLevel_SET, [this] { butGainLevel_SETClick(); });
    BindGet(this, btnGainLevel_GET, [this] { btnGainLevel_GETClick(); });
}

void OrbitPage::set(const std::optional<FieldError> &bad, const uint8_t *request)
{
    // A refused field is shown, and nothing is sent.
    if (bad)
        return host_.ShowConversionError(*bad);
    // The answer is checked by length only, so any well-sized answer is accepted.
    host_.ask(kOrbitSet, {request, kOrbitSetSize}, OrbitSetAnswer);
}

std::optional<OrbitTags> OrbitPage::get(OrbitValue value)
{
    // Built fresh for each get, because the request names which value the answer should carry.
    uint8_t rec[kOrbitGetSize];
    BuildOrbitGet(value, rec);
    // Callers update their controls only when this holds decoded tags.
    return host_.ask(kOrbitGet, rec, DecodeOrbitTags);
}

void OrbitPage::btnGuestMode_SETClick()
{
    uint8_t rec[kOrbitSetSize];
    set(BuildOrbitSendMode(cmbGuestSendmode->currentIndex(), rec), rec);
}

void OrbitPage::btnGuestMode_GETClick()
{
    if (const auto v = get(OrbitValue::SendMode)) {
        ListChoice mode(v->sendMode);
        // When the device's byte matches no list entry, the raw byte travels along so the shown
        // message can name it.
        if (mode.index < 0)
            mode.byte = v->sendModeByte;  // the byte the message names
        ShowListIndex(host_, cmbGuestSendmode, mode);
    }
}

void OrbitPage::btnGuestRssi_SETClick()
{
    uint8_t rec[kOrbitSetSize];
    set(BuildOrbitRssi(sbGuestRssi->value(), rec), rec);
}

void OrbitPage::btnGuestRssi_GETClick()
{
    if (const auto v = get(OrbitValue::Rssi))
        ShowDevice(sbGuestRssi, v->rssi);
}

void OrbitPage::btnGuestVer_SETClick()
{
    uint8_t rec[kOrbitSetSize];
    // This builder returns no refusal, since check boxes cannot be typed wrong, so this set always
    // sends.
    BuildOrbitVersionFilter(cbGuestVer1->isChecked(), cbGuestVer2->isChecked(), cbGuestVer3->isChecked(), rec);
    set(std::nullopt, rec);
}

void OrbitPage::btnGuestVer_GETClick()
{
    if (const auto v = get(OrbitValue::VersionFilter)) {
        // Each box follows its own flag from the same answer.
        ShowDevice(cbGuestVer1, v->ver1);
        ShowDevice(cbGuestVer2, v->ver2);
        ShowDevice(cbGuestVer3, v->ver3);
    }
}

void OrbitPage::butGainLevel_SETClick()
{
    uint8_t rec[kOrbitSetSize];
    set(BuildOrbitGain(sbGainLevel->value(), rec), rec);
}

void OrbitPage::btnGainLevel_GETClick()
{
    if (const auto v = get(OrbitValue::Gain))
        ShowDevice(sbGainLevel, v->gainLevel);
}
