/*
 * Builds the page of commands every device answers: read-only panels for identity, version and
 * memory sizes, and buttons that each send one command through the host. Get ID, Set ID and Memory
 * write their own panels from the decoded answer. Get Version publishes through the host's
 * identity update, and identityChanged fills the panels according to the kind of change reported.
 * The restart buttons share one record builder that differs only by action byte. Initial also
 * keeps the page busy, may wait for the device and send the PC clock, and reports its outcome to
 * the follow-up hook when one exists.
 */
#include "common_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

namespace {
// The progress bar's scale while Initial waits and sets the clock.
constexpr int kInitialProgressMax = 120;
}  // namespace

CommonPage::CommonPage(PageHost &host, QWidget *parent) : Page(host, "tsCommon", parent)
{
    gbCommon = MakeGroup(this, "gbCommon", QString());
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->addWidget(gbCommon);
    outer->addStretch(1);

    // Two columns of read-only panels, then the buttons.
    auto *grid = new QGridLayout(gbCommon);
    // Puts the label at column c and its panel at c + 1, so the two panel columns take grid
    // columns 0-1 and 2-3, leaving 4 and 5 for the buttons.
    const auto row = [&](int r, int c, QLabel *&label, const char *labelName, const char *caption,
                         QLabel *&panel, const char *panelName) {
        label = MakeLabel(gbCommon, labelName, QString::fromLatin1(caption));
        panel = MakePanel(gbCommon, panelName);
        panel->setMinimumWidth(90);  // room for the eight digits of a serial number
        grid->addWidget(label, r, c);
        grid->addWidget(panel, r, c + 1);
    };
    row(0, 0, lblDeviceModel, "lblDeviceModel", "Model:", pnDeviceModel, "pnDeviceModel");
    pnModelName = MakePanel(gbCommon, "pnModelName");
    pnModelName->setMinimumWidth(140);
    // The model name spans columns 2-3 of row 0, which is why the right-hand panel column starts
    // at row 1.
    grid->addWidget(pnModelName, 0, 2, 1, 2);
    row(1, 0, lblDeviceSN, "lblDeviceSN", "S/N:", pnDeviceSN, "pnDeviceSN");
    row(2, 0, lblDeviceID, "lblDeviceID", "ID:", pnDeviceID, "pnDeviceID");
    row(3, 0, lblSpecial, "lblSpecial", "Special:", pnSpecial, "pnSpecial");
    row(1, 2, lblDeviceName, "lblDeviceName", "Device name:", pnDevicelName, "pnDevicelName");
    row(2, 2, lblDeviceVER, "lblDeviceVER", "F/W version:", pnDeviceVER, "pnDeviceVER");
    row(3, 2, lblFRAM, "lblFRAM", "FRAM:", pnFRAM, "pnFRAM");
    row(4, 2, lblFLASH, "lblFLASH", "FLASH:", pnFLASH, "pnFLASH");
    pnDevicelName->setMinimumWidth(120);

    btnGetSN = MakeButton(gbCommon, "btnGetSN", QStringLiteral("Get Device"));
    btnSetID = MakeButton(gbCommon, "btnSetID", QStringLiteral("Set ID"));
    lblSetID = MakeLabel(gbCommon, "lblSetID", QStringLiteral("ID:"));
    edSetID = MakeEdit(gbCommon, "edSetID", QStringLiteral("1"), 4);
    edSetID->setMaximumWidth(60);
    btnGetID = MakeButton(gbCommon, "btnGetID", QStringLiteral("Get ID"));
    btnGetVersion = MakeButton(gbCommon, "btnGetVersion", QStringLiteral("Get Version"));
    btnMemory = MakeButton(gbCommon, "btnMemory", QStringLiteral("Memory"));
    btnWarmStart = MakeButton(gbCommon, "btnWarmStart", QStringLiteral("Warm Start"));
    btnInitial = MakeButton(gbCommon, "btnInitial", QStringLiteral("Initial"));
    btnNetInitial = MakeButton(gbCommon, "btnNetInitial", QStringLiteral("NET Initiall"));
    btnNetSave2 = MakeButton(gbCommon, "btnNetSave2", QStringLiteral("NET Save"));
    btnNetFactory2 = MakeButton(gbCommon, "btnNetFactory2", QStringLiteral("NET Clear"));
    // Only network modules have them; identification shows them.
    btnNetInitial->hide();
    btnNetSave2->hide();
    btnNetFactory2->hide();

    auto *setId = new QHBoxLayout;
    setId->addWidget(btnSetID);
    setId->addWidget(lblSetID);
    setId->addWidget(edSetID);
    grid->addWidget(btnGetSN, 0, 4);
    grid->addLayout(setId, 0, 5);
    grid->addWidget(btnGetID, 1, 4);
    grid->addWidget(btnGetVersion, 1, 5);
    grid->addWidget(btnMemory, 2, 4);
    grid->addWidget(btnWarmStart, 2, 5);
    grid->addWidget(btnInitial, 3, 4);
    grid->addWidget(btnNetInitial, 3, 5);
    grid->addWidget(btnNetSave2, 4, 4);
    grid->addWidget(btnNetFactory2, 4, 5);
    grid->setColumnMinimumWidth(4, 110);
    // Spare height goes below the last row, not into the panels.
    grid->setRowStretch(5, 1);

    connect(btnGetSN, &QPushButton::clicked, this, &CommonPage::btnGetSNClick);
    connect(btnSetID, &QPushButton::clicked, this, &CommonPage::btnSetIDClick);
    BindGet(this, btnGetID, [this] { btnGetIDClick(); });
    connect(btnGetVersion, &QPushButton::clicked, this, &CommonPage::btnGetVersionClick);
    BindGet(this, btnMemory, [this] { btnMemoryClick(); });
    connect(btnWarmStart, &QPushButton::clicked, this, &CommonPage::btnWarmStartClick);
    connect(btnInitial, &QPushButton::clicked, this, &CommonPage::btnInitialClick);
    connect(btnNetInitial, &QPushButton::clicked, this, &CommonPage::btnNetInitialClick);
    connect(btnNetSave2, &QPushButton::clicked, this, &CommonPage::btnNetSave2Click);
    connect(btnNetFactory2, &QPushButton::clicked, this, &CommonPage::btnNetFactory2Click);
}

void CommonPage::loadDefaults()
{
    edSetID->setText(QStringLiteral("0001"));
}

void CommonPage::identityChanged(const DeviceIdentity &identity, IdentityChange change)
{
    // Cleared blanks seven panels; pnFRAM and pnFLASH are not among them, so memory sizes stay
    // until the next Memory read.
    switch (change) {
    case IdentityChange::Cleared:
        for (QLabel *p :
             {pnDeviceModel, pnModelName, pnDeviceSN, pnDeviceID, pnSpecial, pnDevicelName, pnDeviceVER})
            p->clear();
        break;
    case IdentityChange::Identified:
        pnDeviceModel->setText(identity.modelText());
        pnDeviceSN->setText(identity.serialText());
        pnDeviceID->setText(identity.idText());
        // The Set ID box follows the identified ID, so Set ID starts from the device's current
        // value.
        edSetID->setText(identity.idText());
        break;
    case IdentityChange::SerialWritten:
        // The factory's write shows the ID as its answer carries it.
        pnDeviceSN->setText(identity.serialText());
        // Here the ID is shown as four hex digits, unlike idText's decimal; for example ID 10
        // shows "000A" rather than "10".
        pnDeviceID->setText(Q(HexText(identity.id, 4)));
        break;
    case IdentityChange::Version:
    case IdentityChange::NameWritten:
        pnDevicelName->setText(identity.name);
        pnDeviceVER->setText(identity.version);
        break;
    // A PIN write changes nothing this page shows.
    case IdentityChange::PinWritten:
        break;
    }
}

void CommonPage::btnGetSNClick()
{
    // busy lives until the function returns, covering the wake, addressing, reset and
    // identification.
    const PageBusy busy = host_.keepBusy();
    // Marks of an earlier Initial are cleared so they never stand beside a new identification.
    if (InitialFollowUp *followUp = host_.initialFollowUp())
        followUp->clearInitialMarks();
    if (host_.Edition().netModule()) {
        // Wakes the module's command mode; its answers carry nothing we need.
        static const uint8_t wake[] = {'y', 'z', '\r'};
        // The wake bytes are sent twice before addressing by serial number "00000000".
        host_.exchange().SendRaw(wake, sizeof wake, 100, 0);
        host_.exchange().SendRaw(wake, sizeof wake, 100, 0);
        host_.AddressBySerialNumber(QStringLiteral("00000000"));
    }
    // Pages are reset before RunIdentify, so the reset cannot wipe what identification then fills
    // in.
    host_.ResetPages(false);
    host_.RunIdentify();
}

void CommonPage::showDeviceId(const DeviceIdAnswer &a)
{
    // Shared by Set ID and Get ID, since both answer with the same 8-byte record.
    ShowDevice(pnDeviceSN, Q(a.serialText()));
    ShowDevice(pnDeviceID, Q(a.idText()));
    // Direct addressing follows the device's ID; a routed device keeps edMdID.
    if (host_.IsDirect())
        host_.SetDeviceIdText(Q(a.idText()));
}

void CommonPage::btnSetIDClick()
{
    uint8_t rec[kSetIdRecordSize];
    // BuildSetIdRecord fails only when the ID is a number outside 0-0xFFFF, so "70000" is refused.
    // A text that is not a number still sends a record, one addressing serial 0 with ID 1.
    if (!BuildSetIdRecord(host_.SerialNumberText().toStdString(), S(edSetID), rec))
        return host_.ShowRefusal(Refusal("edSetID", FieldRule::Range, S(edSetID), 0, 0xFFFF));
    // The same kDeviceId command carries the record here; Get ID sends it without data.
    if (const auto a = host_.ask(kDeviceId, rec, DecodeDeviceId))
        showDeviceId(*a);
}

void CommonPage::btnGetIDClick()
{
    if (const auto a = host_.ask(kDeviceId, DecodeDeviceId)) {
        showDeviceId(*a);
        // Special comes only from Get ID; Set ID leaves that panel as it was.
        ShowDevice(pnSpecial, Q(a->specialText()));
    }
}

void CommonPage::btnGetVersionClick()
{
    // The identity panels of every page go blank first, so an old version never
    // stands beside a failed read.
    DeviceIdentity identity = host_.Identity();
    identity.name.clear();
    identity.version.clear();
    // Published blank before the ask, so a failed read leaves both fields empty.
    host_.UpdateIdentity(IdentityChange::Version, identity);
    if (const auto v = host_.ask(kGetVersion, DecodeVersion)) {
        identity.name = QString::fromLatin1(v->name.data(), qsizetype(v->name.size()));
        identity.version = Q(v->versionText());
        host_.UpdateIdentity(IdentityChange::Version, identity);
    }
}

void CommonPage::btnMemoryClick()
{
    if (const auto m = host_.ask(kMemory, DecodeMemory)) {
        // Both sizes are shown as eight hex digits, for example 8192 as "00002000".
        ShowDevice(pnFRAM, Q(HexText(m->fram, 8)));
        ShowDevice(pnFLASH, Q(HexText(m->flash, 8)));
    }
}

void CommonPage::restart(RestartAction action)
{
    uint8_t rec[kRestartRecordSize];
    BuildRestartRecord(host_.SerialNumberText().toStdString(), action, rec);
    // The answer must be empty (kRestartAnswerSize is 0); the result of ask is not used here.
    host_.ask(kRestart, rec, AnswerOfLength{kRestartAnswerSize});
}

void CommonPage::btnWarmStartClick() { restart(RestartAction::WarmStart); }
void CommonPage::btnNetInitialClick() { restart(RestartAction::NetInitial); }
void CommonPage::btnNetFactory2Click() { restart(RestartAction::NetClear); }
void CommonPage::btnNetSave2Click() { restart(RestartAction::NetSave); }

void CommonPage::waitForRestart()
{
    // At most 100 steps of 50 ms, about 5 s. Progress runs 0-99 of 120, leaving 115-120 for the
    // clock step. The loop ends early once LoopMustEnd is true.
    for (int step = 0; step < 100 && !host_.LoopMustEnd(); ++step) {
        host_.ShowProgress(step, kInitialProgressMax);
        host_.Wait(50, false);
    }
}

void CommonPage::btnInitialClick()
{
    // The restart, the wait and the clock are one action.
    const PageBusy busy = host_.keepBusy();
    InitialFollowUp *followUp = host_.initialFollowUp();
    if (followUp)
        followUp->showInitial(InitialMark::None);
    uint8_t rec[kRestartRecordSize];
    BuildRestartRecord(host_.SerialNumberText().toStdString(), RestartAction::Initial, rec);
    // The timeout depends on the identified model: 15000 ms for 0x8001 and 0x8002, 3000 ms for any
    // other.
    const bool ok = host_.ask({kRestart, InitialTimeoutMs(host_.IdentifiedModel())}, rec,
                              AnswerOfLength{kRestartAnswerSize})
                        .has_value();
    if (ok) {
        // The FACTORY page's follow-ups; a build without that page has none.
        const bool language = followUp && followUp->languageAfterInitial();
        const bool setClock = followUp && followUp->setClockAfterInitial();
        if (language || setClock)
            waitForRestart();
        // The clock is sent only when the extra 100 ms wait returns true.
        if (setClock && host_.Wait(100)) {
            host_.ShowProgress(115, kInitialProgressMax);
            uint8_t clock[kClockRecordSize];
            PutClockRecord(clock, PcClockSample());
            // The restart already succeeded; the clock's own outcome does not change that.
            host_.SendCommand(kClockRecordCommand, clock, 0, int(sizeof clock));
            host_.ShowProgress(kInitialProgressMax, kInitialProgressMax);
        }
        host_.HideProgress();
        // The result stands for the whole action: shown again once the waits are over.
        host_.ShowResult(true);
    }
    // Without a follow-up hook no mark is kept; otherwise it ends as Ok or Error from the
    // restart's answer alone.
    if (followUp)
        followUp->showInitial(ok ? InitialMark::Ok : InitialMark::Error);
}
