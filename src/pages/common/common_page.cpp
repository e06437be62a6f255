#include "common_page.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/pc_clock.h"
#include "ui/controls.h"
#include "ui/widget_lookup.h"

namespace {


}  // namespace

CommonPage::CommonPage(PageHost &host, QWidget *parent) : Page(host, "tsCommon", parent)
{
    gbCommon = MakeGroup(this, "gbCommon", QString());
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(gbCommon);
    outer->addStretch(1);

    // Two columns of read-only panels, then the buttons.
    auto *grid = new QGridLayout(gbCommon);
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
    connect(btnGetID, &QPushButton::clicked, this, &CommonPage::btnGetIDClick);
    connect(btnGetVersion, &QPushButton::clicked, this, &CommonPage::btnGetVersionClick);
    connect(btnMemory, &QPushButton::clicked, this, &CommonPage::btnMemoryClick);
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

template <class T>
T *CommonPage::other(const char *name) const
{
    return qobject_cast<T *>(FindControl(host_.Root(), QLatin1String(name)));
}

void CommonPage::btnGetSNClick()
{
    for (const char *name : {"pnInitial2", "pnInitial3"}) {
        if (auto *p = other<QLabel>(name)) {
            SetBackground(p, -1);
            p->clear();
        }
    }
    if (host_.Edition().netModule()) {
        // Wakes the module's command mode; its answers carry nothing we need.
        static const uint8_t wake[] = {'y', 'z', '\r'};
        host_.exchange().SendRaw(wake, sizeof wake, 100, 0);
        host_.exchange().SendRaw(wake, sizeof wake, 100, 0);
        if (auto *chkSN = other<QCheckBox>("chkSN"))
            chkSN->setChecked(true);
        host_.SetSerialNumberText(QStringLiteral("00000000"));
    }
    host_.ResetPages(false);
    host_.RunIdentify();
}

void CommonPage::showDeviceId(const DeviceIdAnswer &a)
{
    pnDeviceSN->setText(Q(a.serialText()));
    pnDeviceID->setText(Q(a.idText()));
    // Direct addressing follows the device's ID; a routed device keeps edMdID.
    if (host_.IsDirect())
        host_.SetDeviceIdText(Q(a.idText()));
}

void CommonPage::btnSetIDClick()
{
    uint8_t rec[kSetIdRecordSize];
    BuildSetIdRecord(host_.SerialNumberText().toStdString(), edSetID->text().toStdString(), rec);
    bool ok = host_.SendCommand(kDeviceId, rec, 0, int(sizeof rec)) == 1;
    const ResponseBuffer &r = host_.response();
    const auto a = ok ? DecodeDeviceId(r.data, r.dataLength) : std::nullopt;
    ok = a.has_value();
    if (ok)
        showDeviceId(*a);
    host_.ShowResult(ok);
}

void CommonPage::btnGetIDClick()
{
    bool ok = host_.SendCommand(kDeviceId, nullptr, 0, 0) == 1;
    const ResponseBuffer &r = host_.response();
    const auto a = ok ? DecodeDeviceId(r.data, r.dataLength) : std::nullopt;
    ok = a.has_value();
    if (ok) {
        showDeviceId(*a);
        pnSpecial->setText(Q(a->specialText()));
    }
    host_.ShowResult(ok);
}

void CommonPage::btnGetVersionClick()
{
    auto *pnDeviceVER2 = other<QLabel>("pnDeviceVER2");
    auto *pnModelName2 = other<QLabel>("pnModelName2");
    pnDevicelName->clear();
    pnDeviceVER->clear();
    if (pnDeviceVER2)
        pnDeviceVER2->clear();
    if (pnModelName2)
        pnModelName2->clear();

    bool ok = host_.SendCommand(kGetVersion, nullptr, 0, 0) == 1;
    const ResponseBuffer &r = host_.response();
    const auto v = ok ? DecodeVersion(r.data, r.dataLength) : std::nullopt;
    ok = v.has_value();
    if (ok) {
        const QString name = QString::fromLatin1(v->name.data(), qsizetype(v->name.size()));
        const QString version = Q(v->versionText());
        pnDevicelName->setText(name);
        pnDeviceVER->setText(version);
        if (pnDeviceVER2)
            pnDeviceVER2->setText(version);
        if (pnModelName2)
            pnModelName2->setText(name);
    }
    host_.ShowResult(ok);
}

void CommonPage::btnMemoryClick()
{
    pnFRAM->clear();
    pnFLASH->clear();
    bool ok = host_.SendCommand(kMemory, nullptr, 0, 0) == 1;
    const ResponseBuffer &r = host_.response();
    const auto m = ok ? DecodeMemory(r.data, r.dataLength) : std::nullopt;
    ok = m.has_value();
    if (ok) {
        pnFRAM->setText(Q(HexText(m->fram, 8)));
        pnFLASH->setText(Q(HexText(m->flash, 8)));
    }
    host_.ShowResult(ok);
}

void CommonPage::restart(RestartAction action)
{
    uint8_t rec[kRestartRecordSize];
    BuildRestartRecord(host_.SerialNumberText().toStdString(), action, rec);
    const bool ok = host_.SendCommand(kRestart, rec, 0, int(sizeof rec)) == 1 &&
                    RestartAnswerOk(host_.response().dataLength);
    host_.ShowResult(ok);
}

void CommonPage::btnWarmStartClick() { restart(RestartAction::WarmStart); }
void CommonPage::btnNetInitialClick() { restart(RestartAction::NetInitial); }
void CommonPage::btnNetFactory2Click() { restart(RestartAction::NetClear); }
void CommonPage::btnNetSave2Click() { restart(RestartAction::NetSave); }

void CommonPage::waitForRestart()
{
    auto *pbMain = other<QProgressBar>("pbMain");
    if (pbMain)
        pbMain->show();
    for (int step = 0; step < 100 && !host_.LoopMustEnd(); ++step) {
        if (pbMain)
            pbMain->setValue(step);
        PageHost::Pause(50);
    }
}

void CommonPage::btnInitialClick()
{
    auto *pnInitial2 = other<QLabel>("pnInitial2");
    if (pnInitial2) {
        SetBackground(pnInitial2, -1);
        pnInitial2->clear();
    }
    uint8_t rec[kRestartRecordSize];
    BuildRestartRecord(host_.SerialNumberText().toStdString(), RestartAction::Initial, rec);
    const int timeout = InitialTimeoutMs(host_.IdentifiedModel());
    const bool ok = host_.SendCommand(kRestart, rec, timeout, int(sizeof rec)) == 1 &&
                    RestartAnswerOk(host_.response().dataLength);
    if (ok) {
        // The FACTORY page's follow-ups; a build without that page has neither ticked.
        auto *chkLanguage = other<QCheckBox>("chkLanguage");
        auto *chkSetClock = other<QCheckBox>("chkSetClock");
        const bool language = chkLanguage && chkLanguage->isChecked();
        const bool setClock = chkSetClock && chkSetClock->isChecked();
        auto *pbMain = other<QProgressBar>("pbMain");
        if (pbMain) {
            pbMain->setRange(0, 120);
            pbMain->setValue(0);
        }
        if (language || setClock)
            waitForRestart();
        if (setClock) {
            PageHost::Pause(100);
            if (pbMain)
                pbMain->setValue(115);
            uint8_t clock[kClockRecordSize];
            PutClockRecord(clock, PcClockSample());
            // The restart already succeeded; the clock's own outcome does not change that.
            host_.SendCommand(kClockRecordCommand, clock, 0, int(sizeof clock));
            if (pbMain)
                pbMain->setValue(120);
        }
        if (pbMain)
            pbMain->hide();
    }
    if (pnInitial2) {
        SetBackground(pnInitial2, ok ? int(kGreen) : int(kYellow));
        pnInitial2->setText(ok ? QStringLiteral("OK.") : QStringLiteral("ERROR!"));
    }
    host_.ShowResult(ok);
}
