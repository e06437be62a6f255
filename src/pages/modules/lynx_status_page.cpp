/*
 * Builds a read-only view of the transceiver's Zigbee status: a column of state radio buttons that
 * can be seen but not clicked, beside seven labelled boxes and a Get Device Info button. Pressing
 * the button asks the host for the info record and decodes it with DecodeZigbeeInfo. It then marks
 * the one state the record names and writes each decoded text into its box. Nothing is asked until
 * the button is pressed, and an answer that fails to decode leaves every widget as it was.
 */
#include "lynx_status_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_host.h"

namespace {
// Index i is state number i. The click handler compares each index with the decoded state, so this
// order must follow the numbering that DecodeZigbeeInfo returns.
const char *const kStates[kZigbeeStates] = {"HOLD",       "INIT",        "NWK_DISC",  "NWK_JOINING",
                                            "NWK_REJOIN", "END_DEVICE_UNAUTH", "END_DEVICE", "ROUTER",
                                            "COORD_STARTING", "ZB_COORD", "NWK_ORPHAN"};
// Captions of edtDeviceinfo01 ... 07.
const char *const kInfoCaptions[7] = {"ZigBee Parent IEEE Address", "ZigBee Parent Short Address",
                                      "ZigBee IEEE Address",        "ZigBee Short Address",
                                      "ZigBee PAN_ID",              "ZigBee Channel",
                                      "ZigBee RSSI"};
// The order the boxes are shown in: state first, then channel, PAN ID, addresses.
constexpr int kShownOrder[7] = {5, 4, 3, 1, 2, 0, 6};
}  // namespace

LynxStatusPage::LynxStatusPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxStatus"));
    auto *gbState = MakeGroup(this, "gbLynxDeviceState", QStringLiteral("Device State"));
    auto *stateGrid = new QGridLayout(gbState);
    stateGrid->setVerticalSpacing(2);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < kZigbeeStates; ++i) {
        // Names run rbtnDeviceState00, 01 and onwards, with two zero-padded digits.
        const QByteArray name = QStringLiteral("rbtnDeviceState%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        auto *rb = MakeRadio(gbState, name.constData(), QLatin1String(kStates[i]), i == 0);
        rb->setAttribute(Qt::WA_TransparentForMouseEvents);  // shown, not chosen
        rb->setFocusPolicy(Qt::NoFocus);
        group->addButton(rb);
        rbtnDeviceState[size_t(i)] = rb;
        // Six per column, so state 7, ROUTER, lands in row 1 of the second column.
        stateGrid->addWidget(rb, i % 6, i / 6);
    }

    auto *grid = new QGridLayout;
    for (int k = 0; k < 7; ++k) {
        // Row k shows box kShownOrder[k], but the box keeps its own index in its name and in the
        // arrays: row 0 holds edtDeviceinfo06, the channel.
        const int i = kShownOrder[k];
        const QByteArray ed = QStringLiteral("edtDeviceinfo%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray lbl = QStringLiteral("lblDeviceinfo%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        lblDeviceinfo[size_t(i)] = MakeLabel(this, lbl.constData(), QLatin1String(kInfoCaptions[i]));
        edtDeviceinfo[size_t(i)] = MakeReadOnlyEdit(this, ed.constData());
        edtDeviceinfo[size_t(i)]->setMinimumWidth(150);
        grid->addWidget(lblDeviceinfo[size_t(i)], k, 0);
        grid->addWidget(edtDeviceinfo[size_t(i)], k, 1);
    }
    btnLynxGetDeviceInfo = MakeButton(this, "btnLynxGetDeviceInfo", QStringLiteral("Get Device Info"));
    grid->addWidget(btnLynxGetDeviceInfo, 7, 1);
    grid->setRowStretch(8, 1);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(gbState, 0, Qt::AlignTop);
    outer->addLayout(grid);
    outer->addStretch(1);
    BindGet(this, btnLynxGetDeviceInfo, [this] { btnLynxGetDeviceInfoClick(); });
}

void LynxStatusPage::btnLynxGetDeviceInfoClick()
{
    // No request bytes are sent. An answer that does not decode returns here with the page
    // unchanged.
    const auto v = host_.ask(kLynxInfo, DecodeZigbeeInfo);
    if (!v)
        return;
    // Every state button shows the answer, the ones not named cleared.
    if (v->state >= 0)
        for (int i = 0; i < kZigbeeStates; ++i)
            ShowDevice(rbtnDeviceState[size_t(i)], i == v->state);
    // These follow the kInfoCaptions order, so texts[i] goes to edtDeviceinfo[i] whatever row that
    // box is shown in.
    const std::string *texts[7] = {&v->parentIeeeAddress, &v->parentShortAddress, &v->ieeeAddress,
                                   &v->shortAddress,      &v->panId,              &v->channel,
                                   &v->rssi};
    for (size_t i = 0; i < 7; ++i)
        ShowDevice(edtDeviceinfo[i], Q(*texts[i]));
}
