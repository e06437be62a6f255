/*
 * Builds the LynxD page, a group box with Set and Status tabs, and wires each Set and Get button
 * to its handler. Every settings row has one private helper that sends a request to the host under
 * that row's command. When the answer decodes, the helper shows the result in the row's own
 * control. A Get passes no bytes and a Set passes the record its builder made, so both refresh the
 * control from the radio's reply. The Status tab marks the reported network state and fills four
 * read-only address boxes from the info record.
 */
#include "lynxd_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lynxd_orbit_records.h"
#include "radio_page_view.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {
// Position i is state number i. btnLynxDInfoClick checks RadioButton[state], so this order must
// match the numbers DecodeZigbeeInfo gives.
const char *const kStates[kZigbeeStates] = {"HOLD",       "INIT",        "NWK_DISC",  "NWK_JOINING",
                                            "NWK_REJOIN", "END_DEVICE_UNAUTH", "END_DEVICE", "ROUTER",
                                            "COORD_STARTING", "ZB_COORD", "NWK_ORPHAN"};
}  // namespace

LynxDPage::LynxDPage(PageHost &host, QWidget *parent) : Page(host, "tsLynxD", parent)
{
    gbLynxD = MakeGroup(this, "gbLynxD", QStringLiteral("LynxD"));
    pcLynxD = MakeTabs(gbLynxD, "pcLynxD");
    tsLynxDSet = AddSubPage(pcLynxD, "tsLynxDSet", QStringLiteral("Set"));
    tsLynxDStatus = AddSubPage(pcLynxD, "tsLynxDStatus", QStringLiteral("Status"));
    // Both builders must run before the bindings below, which take the button pointers these
    // builders create.
    buildSet();
    buildStatus();
    auto *gv = new QVBoxLayout(gbLynxD);
    gv->addWidget(pcLynxD);
    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(gbLynxD);

    BindSet(this, btnSetDeviceMode, [this] { btnSetDeviceModeClick(); });
    BindGet(this, btnGetDeviceMode, [this] { btnGetDeviceModeClick(); });
    BindSet(this, btnSetChannel, [this] { btnSetChannelClick(); });
    BindGet(this, btnGetChannel, [this] { btnGetChannelClick(); });
    BindSet(this, btnSetPanId, [this] { btnSetPanIdClick(); });
    BindGet(this, btnGetPanId, [this] { btnGetPanIdClick(); });
    BindSet(this, btnSetAesKey, [this] { btnSetAesKeyClick(); });
    BindGet(this, btnGetAesKey, [this] { btnGetAesKeyClick(); });
    BindSet(this, btnSetDeviceType, [this] { btnSetDeviceTypeClick(); });
    BindGet(this, btnGetDeviceType, [this] { btnGetDeviceTypeClick(); });
    // The info button uses a plain connect to its slot rather than BindGet.
    connect(btnLynxDInfo, &QPushButton::clicked, this, &LynxDPage::btnLynxDInfoClick);
}

void LynxDPage::loadDefaults()
{
    // A router, the role the page starts with: the list has two roles, so no index
    // past "Router" can be meant.
    cmbZigbeeDeviceMode->setCurrentIndex(1);
    // Channel 11 and PAN ID 1 match the texts the boxes are created with in buildSet. Only the
    // boxes change: nothing here calls host_, and the device type list is left as it is.
    edZigbeeChannel->setText(QStringLiteral("11"));
    edZigbeePanID->setText(QStringLiteral("1"));
    edZigbeeAesKey->setText(QString::fromLatin1(kLynxDefaultKey));
}

void LynxDPage::buildSet()
{
    QWidget *p = tsLynxDSet;
    lblLynxDMode = MakeLabel(p, "lblLynxDMode", QStringLiteral("Mode:"));
    cmbZigbeeDeviceMode = MakeCombo(p, "cmbZigbeeDeviceMode",
                                    {QStringLiteral("Coordinator"), QStringLiteral("Router")}, 1);
    btnSetDeviceMode = MakeButton(p, "btnSetDeviceMode", QStringLiteral("Set"));
    btnGetDeviceMode = MakeButton(p, "btnGetDeviceMode", QStringLiteral("Get"));
    lblLynxDChannel = MakeLabel(p, "lblLynxDChannel", QStringLiteral("Channel:"));
    edZigbeeChannel = MakeEdit(p, "edZigbeeChannel", QStringLiteral("11"), 2);
    btnSetChannel = MakeButton(p, "btnSetChannel", QStringLiteral("Set"));
    btnGetChannel = MakeButton(p, "btnGetChannel", QStringLiteral("Get"));
    lblLynxDPanID = MakeLabel(p, "lblLynxDPanID", QStringLiteral("PanID:"));
    // Five digits: every 16-bit PAN ID can be typed in decimal.
    edZigbeePanID = MakeEdit(p, "edZigbeePanID", QStringLiteral("1"), 5);
    lblLynxDPanIDDec = MakeLabel(p, "lblLynxDPanIDDec", QStringLiteral("(Dec)"));
    btnSetPanId = MakeButton(p, "btnSetPanId", QStringLiteral("Set"));
    btnGetPanId = MakeButton(p, "btnGetPanId", QStringLiteral("Get"));
    lblLynxDKey = MakeLabel(p, "lblLynxDKey", QStringLiteral("AES Key:"));
    // The box starts with the default key; BuildLynxKey checks the text when Set is pressed.
    edZigbeeAesKey = MakeEdit(p, "edZigbeeAesKey", QString::fromLatin1(kLynxDefaultKey), 32);
    edZigbeeAesKey->setMinimumWidth(250);
    btnSetAesKey = MakeButton(p, "btnSetAesKey", QStringLiteral("Set"));
    btnGetAesKey = MakeButton(p, "btnGetAesKey", QStringLiteral("Get"));
    lblLynxDType = MakeLabel(p, "lblLynxDType", QStringLiteral("Type:"));
    cmbZigbeeDeviceType = MakeCombo(p, "cmbZigbeeDeviceType",
                                    {QStringLiteral("LynxD"), QStringLiteral("Orbit Reader"),
                                     QStringLiteral("Zigbee Dongle")});
    btnSetDeviceType = MakeButton(p, "btnSetDeviceType", QStringLiteral("Set"));
    btnGetDeviceType = MakeButton(p, "btnGetDeviceType", QStringLiteral("Get"));
    edZigbeeChannel->setMaximumWidth(70);
    edZigbeePanID->setMaximumWidth(70);

    auto *grid = new QGridLayout(p);
    int r = 0;
    // Each call lays out one row at r and moves r down. When extra is given it sits right of the
    // input in the same cell, as the (Dec) label does for the PAN ID.
    const auto row = [&](QLabel *l, QWidget *w, QPushButton *set, QPushButton *get, QWidget *extra = nullptr) {
        grid->addWidget(l, r, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(w);
        if (extra)
            h->addWidget(extra);
        h->addStretch(1);
        grid->addLayout(h, r, 1);
        grid->addWidget(set, r, 2);
        grid->addWidget(get, r, 3);
        ++r;
    };
    // Rows are placed in this order, whatever order the widgets were created in: device type
    // first, key last.
    row(lblLynxDType, cmbZigbeeDeviceType, btnSetDeviceType, btnGetDeviceType);
    row(lblLynxDMode, cmbZigbeeDeviceMode, btnSetDeviceMode, btnGetDeviceMode);
    row(lblLynxDChannel, edZigbeeChannel, btnSetChannel, btnGetChannel);
    row(lblLynxDPanID, edZigbeePanID, btnSetPanId, btnGetPanId, lblLynxDPanIDDec);
    row(lblLynxDKey, edZigbeeAesKey, btnSetAesKey, btnGetAesKey);
    // The stretch row below the last row and the stretch column 4 keep the rows packed at the top
    // left.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(4, 1);
}

void LynxDPage::buildStatus()
{
    QWidget *p = tsLynxDStatus;
    gbLynxDState = MakeGroup(p, "gbLynxDState", QStringLiteral("Device State"));
    auto *stateGrid = new QGridLayout(gbLynxDState);
    stateGrid->setVerticalSpacing(2);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < kZigbeeStates; ++i) {
        // Names run from RadioButton1 to RadioButton11, each one above the state's index.
        const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
        auto *rb = MakeRadio(gbLynxDState, name.constData(), QLatin1String(kStates[i]), i == 0);
        rb->setAttribute(Qt::WA_TransparentForMouseEvents);  // shown, not chosen
        rb->setFocusPolicy(Qt::NoFocus);
        group->addButton(rb);
        RadioButton[size_t(i)] = rb;
        // Six per column, so states 6 to 10 fill the second column.
        stateGrid->addWidget(rb, i % 6, i / 6);
    }
    const char *captions[4] = {"PAN_ID", "Channel", "Parent Short Address", "Short Address"};
    const char *defaults[4] = {"----", "--", "----", "----"};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const QByteArray ed = "Edit" + QByteArray::number(i + 1);
        const QByteArray lbl = "lblEdit" + QByteArray::number(i + 1);
        lblEdit[size_t(i)] = MakeLabel(p, lbl.constData(), QLatin1String(captions[i]));
        // Each box shows its dash placeholder until the first info answer arrives.
        Edit[size_t(i)] = MakeReadOnlyEdit(p, ed.constData(), QLatin1String(defaults[i]));
        grid->addWidget(lblEdit[size_t(i)], i, 0);
        grid->addWidget(Edit[size_t(i)], i, 1);
    }
    btnLynxDInfo = MakeButton(p, "btnLynxDInfo", QStringLiteral("Get Device Info"));
    grid->addWidget(btnLynxDInfo, 4, 1);
    grid->setRowStretch(5, 1);
    auto *h = new QHBoxLayout(p);
    h->addWidget(gbLynxDState, 0, Qt::AlignTop);
    h->addLayout(grid);
    h->addStretch(1);
}

// ---- One exchange per row: the Get sends nothing, the Set its record ------------------

void LynxDPage::role(const uint8_t *request, size_t size)
{
    // The braces make a span of the request, which is nullptr and 0 for a Get. A reply that does
    // not decode leaves the combo as it was.
    if (const auto v = host_.ask(kLynxRole, {request, size}, DecodeLynxRole))
        ShowListIndex(host_, cmbZigbeeDeviceMode, *v);
}

void LynxDPage::channel(const uint8_t *request, size_t size)
{
    // The reply is byte 0 in decimal, so the box shows what the radio keeps, not what was typed.
    if (const auto v = host_.ask(kLynxChannel, {request, size}, DecodeLynxDChannel))
        ShowDevice(edZigbeeChannel, Q(*v));
}

void LynxDPage::panId(const uint8_t *request, size_t size)
{
    // The reply is shown in decimal, the same form BuildLynxDPanId reads back on the next Set.
    if (const auto v = host_.ask(kLynxPanId, {request, size}, DecodeLynxDPanId))
        ShowDevice(edZigbeePanID, Q(*v));
}

void LynxDPage::key(const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(kLynxKey, {request, size}, DecodeLynxKey))
        ShowDevice(edZigbeeAesKey, Q(*v));
}

void LynxDPage::deviceType(const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(kLynxDeviceType, {request, size}, DecodeLynxDDeviceType))
        ShowListIndex(host_, cmbZigbeeDeviceType, *v);
}

void LynxDPage::btnGetDeviceModeClick()
{
    // A Get is the shared helper called with an empty request.
    role(nullptr, 0);
}
void LynxDPage::btnGetChannelClick()
{
    channel(nullptr, 0);
}
void LynxDPage::btnGetPanIdClick()
{
    panId(nullptr, 0);
}
void LynxDPage::btnGetAesKeyClick()
{
    key(nullptr, 0);
}
void LynxDPage::btnGetDeviceTypeClick()
{
    deviceType(nullptr, 0);
}

void LynxDPage::btnSetDeviceModeClick()
{
    // The record reaches role only when the build succeeds. A refused index shows the error and
    // sends nothing.
    uint8_t rec[kLynxRecordSize];
    if (const auto bad = BuildLynxRole("cmbZigbeeDeviceMode", cmbZigbeeDeviceMode->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    role(rec, sizeof rec);
}

void LynxDPage::btnSetChannelClick()
{
    uint8_t rec[kLynxRecordSize];
    // Example: "26" builds 26 and seven zeros, while "300" is refused and nothing is sent.
    if (const auto bad = BuildLynxDChannel(S(edZigbeeChannel), rec))
        return host_.ShowConversionError(*bad);
    channel(rec, sizeof rec);
}

void LynxDPage::btnSetPanIdClick()
{
    uint8_t rec[kLynxRecordSize];
    // Example: "4660" builds 0x12 0x34 and six zeros, while "70000" is refused before any
    // exchange.
    if (const auto bad = BuildLynxDPanId(S(edZigbeePanID), rec))
        return host_.ShowConversionError(*bad);
    panId(rec, sizeof rec);
}

void LynxDPage::btnSetAesKeyClick()
{
    // The key record has its own size, kLynxKeySize, not the 8 bytes of the other rows.
    uint8_t rec[kLynxKeySize];
    if (const auto bad = BuildLynxKey("edZigbeeAesKey", S(edZigbeeAesKey), rec))
        return host_.ShowConversionError(*bad);
    key(rec, sizeof rec);
}

void LynxDPage::btnSetDeviceTypeClick()
{
    uint8_t rec[kLynxRecordSize];
    // The combo index picks the wire code: item 1, Orbit Reader, sends 3.
    if (const auto bad = BuildLynxDDeviceType(cmbZigbeeDeviceType->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    deviceType(rec, sizeof rec);
}

void LynxDPage::btnLynxDInfoClick()
{
    // The info record needs no request bytes. A failed decode returns with the status tab
    // untouched.
    const auto v = host_.ask(kLynxInfo, DecodeZigbeeInfo);
    if (!v)
        return;
    // A negative state checks no button. Otherwise, checking one button unchecks the rest in the
    // exclusive button group.
    if (v->state >= 0)
        RadioButton[size_t(v->state)]->setChecked(true);
    // Only these four decoded fields are shown here, each as its decoded text.
    Edit[0]->setText(Q(v->panId));
    Edit[1]->setText(Q(v->channel));
    Edit[2]->setText(Q(v->parentShortAddress));
    Edit[3]->setText(Q(v->shortAddress));
}
