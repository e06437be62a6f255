/*
 * Builds the Nova controller page. A Door Data group holds three tabs of lists, check boxes and
 * edits for one door record, and a Timezone group holds day checks and three start/end timers. Set
 * Door Data reads every control into a NovaDoorForm, builds the record with BuildNovaDoor and
 * sends it. Both set and get decode the answer and write its form back into the controls, so the
 * page shows what the controller reports. The Timezone buttons send no door record. Set reports
 * that the controller has no such command, and Get hands over to the anti-passback reset-time
 * read.
 */
#include "nova_controller_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/page_services.h"

namespace {

// The item order of every list is the value the controller receives.
QStringList Numbered(const QString &none, const char *prefix, int count)
{
    // Returns count items: the none item at index 0, then prefix1 up to prefix(count - 1).
    // Example: a count of 4 gives None, DO1, DO2, DO3, so DO2 sits at index 2.
    QStringList items{none};
    for (int i = 1; i < count; ++i)
        items << QLatin1String(prefix) + QString::number(i);
    return items;
}
const QStringList &DoItems()
{
    // Built once on the first call and shared by every DO list.
    static const QStringList items = Numbered(QStringLiteral("None"), "DO", kNovaDoItems);
    return items;
}
const QStringList &DiItems()
{
    static const QStringList items = Numbered(QStringLiteral("None"), "DI", kNovaDiItems);
    return items;
}
const QStringList &MsgItems()
{
    static const QStringList items{QStringLiteral("None"), QStringLiteral("Beep"), QStringLiteral("Alarm")};
    return items;
}

// The answer decoded into every control; a list byte that names no item makes it an
// error on the result line.
struct NovaVerdict {
    NovaDoorForm form;
    bool accepted = false;
};
// nullopt only when DecodeNovaDoor refuses the answer. Otherwise the form is kept even when bytes
// are unlisted, with accepted false.
std::optional<NovaVerdict> DecodeNovaVerdict(const uint8_t *d, size_t length)
{
    const auto a = DecodeNovaDoor(d, length);
    if (!a)
        return std::nullopt;
    return NovaVerdict{a->form, a->unlisted.empty()};
}

// Indexed in the same order as kNovaTimezoneDays in buildTimezoneGroup; of the eight captions, the
// last is for the holiday check.
constexpr const char *kDayCaptions[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Holiday"};

}  // namespace

NovaControllerPage::NovaControllerPage(PageHost &host, QWidget *parent)
    : Page(host, "tsControllerNova", parent)
{
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    // AlignTop keeps each group at its own height, and the stretch keeps both groups at the left.
    outer->addWidget(buildDoorDataGroup(), 0, Qt::AlignTop);
    outer->addWidget(buildTimezoneGroup(), 0, Qt::AlignTop);
    outer->addStretch(1);

    BindSet(this, btnNovaDoorDataSet, [this] { btnNovaDoorDataSetClick(); });
    BindGet(this, btnNovaDoorDataGet, [this] { btnNovaDoorDataGetClick(); });
    connect(btnNovaTimezonSet, &QPushButton::clicked, this, &NovaControllerPage::btnNovaTimezonSetClick);
    connect(btnNovaTimezonGet, &QPushButton::clicked, this, &NovaControllerPage::btnNovaTimezonGetClick);
}

QComboBox *NovaControllerPage::addList(QWidget *page, const char *name, const char *label,
                                       const QString &caption, const QStringList &items, int index)
{
    // Needs a QGridLayout already set on page, because the static_cast is not checked.
    // buildDoorDataGroup therefore creates the grids before calling the build functions. Each call
    // appends a row at rowCount, with the label in column 0 and the list in column 1.
    auto *grid = static_cast<QGridLayout *>(page->layout());
    const int row = grid->rowCount();
    grid->addWidget(MakeLabel(page, label, caption), row, 0);
    QComboBox *list = MakeCombo(page, name, items, index);
    grid->addWidget(list, row, 1);
    return list;
}

QGroupBox *NovaControllerPage::buildDoorDataGroup()
{
    gbNovaDoorData = MakeGroup(this, "gbNovaDoorData", QStringLiteral("Door Data"));
    pcNovaDoorData = MakeTabs(gbNovaDoorData, "pcNovaDoorData");
    // Room for all three tab captions, so none hides behind scroll arrows.
    pcNovaDoorData->setUsesScrollButtons(false);
    tsNovaLockSensorButton = AddSubPage(pcNovaDoorData, "tsNovaLockSensorButton", QStringLiteral("Lock/Sensor/Button"));
    tsNovaForceTimeout = AddSubPage(pcNovaDoorData, "tsNovaForceTimeout", QStringLiteral("Force/Timeout"));
    tsNovaDuressBlack = AddSubPage(pcNovaDoorData, "tsNovaDuressBlack", QStringLiteral("Duress/Black"));
    for (QWidget *page : {tsNovaLockSensorButton, tsNovaForceTimeout, tsNovaDuressBlack}) {
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setVerticalSpacing(4);
        // Column 3 stays empty and takes the spare width, keeping columns 0 to 2 at their natural
        // size.
        grid->setColumnStretch(3, 1);
    }
    buildLockSensorButton(tsNovaLockSensorButton);
    buildForceTimeout(tsNovaForceTimeout);
    buildDuressBlack(tsNovaDuressBlack);
    for (QWidget *page : {tsNovaLockSensorButton, tsNovaForceTimeout, tsNovaDuressBlack}) {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        // A stretching row below the last one keeps the tab's rows packed at the top.
        grid->setRowStretch(grid->rowCount(), 1);
    }

    btnNovaDoorDataSet = MakeButton(gbNovaDoorData, "btnNovaDoorDataSet", QStringLiteral("Set Door Data"));
    btnNovaDoorDataGet = MakeButton(gbNovaDoorData, "btnNovaDoorDataGet", QStringLiteral("Get Door Data"));
    auto *grid = new QGridLayout(gbNovaDoorData);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(pcNovaDoorData, 0, 0, 1, 2);
    grid->addWidget(btnNovaDoorDataSet, 1, 0);
    grid->addWidget(btnNovaDoorDataGet, 1, 1);
    return gbNovaDoorData;
}

void NovaControllerPage::buildLockSensorButton(QWidget *page)
{
    auto *grid = static_cast<QGridLayout *>(page->layout());
    // Lock DO and Button DI start on their first numbered item; the other lists start on None.
    cmbNovaLockDO = addList(page, "cmbNovaLockDO", "lblNovaLockDO", QStringLiteral("Lock DO:"), DoItems(), 1);
    cmbNovaSensorDI = addList(page, "cmbNovaSensorDI", "lblNovaSensorDI", QStringLiteral("Sensor DI:"), DiItems(), 0);
    chkNovaSensorLOG = MakeCheck(page, "chkNovaSensorLOG", QStringLiteral("Sensor LOG"));
    // rowCount() - 1 is the row addList just made, so the check box sits beside the Sensor DI list
    // in column 2.
    grid->addWidget(chkNovaSensorLOG, grid->rowCount() - 1, 2);
    cmbNovaButtonDI = addList(page, "cmbNovaButtonDI", "lblNovaButtonDI", QStringLiteral("Botton DI:"), DiItems(), 1);
    chkNovaButtonLog = MakeCheck(page, "chkNovaButtonLog", QStringLiteral("Button LOG"));
    grid->addWidget(chkNovaButtonLog, grid->rowCount() - 1, 2);
    chkNovaButtonTimezone = MakeCheck(page, "chkNovaButtonTimezone", QStringLiteral("TimeZone"));
    // Here rowCount() opens a new row, so TimeZone sits under Button LOG rather than beside it.
    grid->addWidget(chkNovaButtonTimezone, grid->rowCount(), 2);
}

void NovaControllerPage::buildForceTimeout(QWidget *page)
{
    auto *grid = static_cast<QGridLayout *>(page->layout());
    chkNovaForceEnable = MakeCheck(page, "chkNovaForceEnable", QStringLiteral("Force Enable"));
    // Spans the label and list columns of row 0; the lists added next append below it.
    grid->addWidget(chkNovaForceEnable, 0, 0, 1, 2);
    cmbNovaForceDO = addList(page, "cmbNovaForceDO", "lblNovaForceDO", QStringLiteral("Force DO:"), DoItems(), 0);
    cmbNovaForceMSG = addList(page, "cmbNovaForceMSG", "lblNovaForceMSG", QStringLiteral("Force MSG:"), MsgItems(), 0);
    // The row is taken before the label and edit are added, so both land on it.
    const int row = grid->rowCount();
    lblNovaTimeoutTime = MakeLabel(page, "lblNovaTimeoutTime", QStringLiteral("Timeout Time:"));
    edNovaTimeoutTime = MakeEdit(page, "edNovaTimeoutTime", QStringLiteral("0"), 3);
    edNovaTimeoutTime->setMaximumWidth(60);
    grid->addWidget(lblNovaTimeoutTime, row, 0);
    grid->addWidget(edNovaTimeoutTime, row, 1);
    cmbNovaTimeoutDO = addList(page, "cmbNovaTimeoutDO", "lblNovaTimeoutDO", QStringLiteral("Timeout DO:"), DoItems(), 0);
    cmbNovaTimeoutMSG = addList(page, "cmbNovaTimeoutMSG", "lblNovaTimeoutMSG", QStringLiteral("Timeout MSG:"), MsgItems(), 0);
}

void NovaControllerPage::buildDuressBlack(QWidget *page)
{
    auto *grid = static_cast<QGridLayout *>(page->layout());
    cmbNovaDuressDO = addList(page, "cmbNovaDuressDO", "lblNovaDuressDO", QStringLiteral("Duress DO:"), DoItems(), 0);
    const int row = grid->rowCount();
    lblNovaDuressPIN = MakeLabel(page, "lblNovaDuressPIN", QStringLiteral("Duress PIN:"));
    edNovaDuressPIN = MakeEdit(page, "edNovaDuressPIN", QString(), int(2 * kPinSize));
    grid->addWidget(lblNovaDuressPIN, row, 0);
    grid->addWidget(edNovaDuressPIN, row, 1);
    cmbNovaBlackDO = addList(page, "cmbNovaBlackDO", "lblNovaBlackDO", QStringLiteral("Black DO:"), DoItems(), 0);
    cmbNovaBlackMSG = addList(page, "cmbNovaBlackMSG", "lblNovaBlackMSG", QStringLiteral("Black MSG:"), MsgItems(), 0);
}

QGroupBox *NovaControllerPage::buildTimezoneGroup()
{
    gbNovaTimezone = MakeGroup(this, "gbNovaTimezone", QStringLiteral("Timezone"));
    auto *g = gbNovaTimezone;
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    for (size_t i = 0; i < kNovaTimezoneDays.size(); ++i) {
        chkNovaTimezoneDay[i] = MakeCheck(g, kNovaTimezoneDays[i].control, QLatin1String(kDayCaptions[i]), true);
        // Four checks per row. Example: index 5 goes to row 1, column 1. The eight days fill rows
        // 0 and 1, leaving rows 2 to 4 for the timers.
        grid->addWidget(chkNovaTimezoneDay[i], int(i / 4), int(i % 4));
    }
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        const QByteArray n = QByteArray::number(i + 1);
        // The object names end in 1 to 3, for example edNovaTimezoneStart2 for the second timer.
        lblNovaTimezoneTimer[k] = MakeLabel(g, ("lblNovaTimezoneTimer" + n).constData(), QStringLiteral("Timer#%1:").arg(i + 1));
        edNovaTimezoneStart[k] = MakeEdit(g, ("edNovaTimezoneStart" + n).constData(), QStringLiteral("00:00"), 5);
        edNovaTimezoneEnd[k] = MakeEdit(g, ("edNovaTimezoneEnd" + n).constData(), QStringLiteral("23:59"), 5);
        edNovaTimezoneStart[k]->setMaximumWidth(56);
        edNovaTimezoneEnd[k]->setMaximumWidth(56);
        grid->addWidget(lblNovaTimezoneTimer[k], 2 + i, 0);
        grid->addWidget(edNovaTimezoneStart[k], 2 + i, 1);
        grid->addWidget(edNovaTimezoneEnd[k], 2 + i, 2);
    }
    btnNovaTimezonSet = MakeButton(g, "btnNovaTimezonSet", QStringLiteral("Set"));
    btnNovaTimezonGet = MakeButton(g, "btnNovaTimezonGet", QStringLiteral("Get"));
    // Row 5 lies just below the third timer.
    grid->addWidget(btnNovaTimezonSet, 5, 1, 1, 2);
    grid->addWidget(btnNovaTimezonGet, 5, 3);
    return g;
}

NovaDoorForm NovaControllerPage::readForm() const
{
    NovaDoorForm f;
    // Each list's current index goes out as is and each check box as a flag. The PIN and timeout
    // go out as raw text for BuildNovaDoor to convert.
    f.lockDo = cmbNovaLockDO->currentIndex();
    f.buttonDi = cmbNovaButtonDI->currentIndex();
    f.blackDo = cmbNovaBlackDO->currentIndex();
    f.blackMsg = cmbNovaBlackMSG->currentIndex();
    f.duressDo = cmbNovaDuressDO->currentIndex();
    f.sensorDi = cmbNovaSensorDI->currentIndex();
    f.forceDo = cmbNovaForceDO->currentIndex();
    f.forceMsg = cmbNovaForceMSG->currentIndex();
    f.timeoutDo = cmbNovaTimeoutDO->currentIndex();
    f.timeoutMsg = cmbNovaTimeoutMSG->currentIndex();
    f.buttonTimezone = chkNovaButtonTimezone->isChecked();
    f.buttonLog = chkNovaButtonLog->isChecked();
    f.sensorLog = chkNovaSensorLOG->isChecked();
    f.forceEnable = chkNovaForceEnable->isChecked();
    f.duressPin = S(edNovaDuressPIN);
    f.timeout = S(edNovaTimeoutTime);
    return f;
}

void NovaControllerPage::showForm(const NovaDoorForm &f)
{
    // The inverse of readForm, control by control, with every value written through ShowDevice.
    ShowDevice(cmbNovaLockDO, f.lockDo);
    ShowDevice(cmbNovaButtonDI, f.buttonDi);
    ShowDevice(cmbNovaBlackDO, f.blackDo);
    ShowDevice(cmbNovaBlackMSG, f.blackMsg);
    ShowDevice(cmbNovaDuressDO, f.duressDo);
    ShowDevice(cmbNovaSensorDI, f.sensorDi);
    ShowDevice(cmbNovaForceDO, f.forceDo);
    ShowDevice(cmbNovaForceMSG, f.forceMsg);
    ShowDevice(cmbNovaTimeoutDO, f.timeoutDo);
    ShowDevice(cmbNovaTimeoutMSG, f.timeoutMsg);
    ShowDevice(chkNovaButtonTimezone, f.buttonTimezone);
    ShowDevice(chkNovaButtonLog, f.buttonLog);
    ShowDevice(chkNovaSensorLOG, f.sensorLog);
    ShowDevice(chkNovaForceEnable, f.forceEnable);
    ShowDevice(edNovaDuressPIN, Q(f.duressPin));
    ShowDevice(edNovaTimeoutTime, Q(f.timeout));
}

void NovaControllerPage::btnNovaDoorDataSetClick()
{
    uint8_t rec[kNovaDoorRecordSize];
    // A conversion error is shown and nothing is sent.
    if (const auto bad = BuildNovaDoor(readForm(), rec))
        return host_.ShowConversionError(*bad);
    // The controller's answer, not the typed form, refills the controls.
    if (const auto v = host_.ask(kNovaDoorData, rec, DecodeNovaVerdict))
        showForm(v->form);
}

void NovaControllerPage::btnNovaDoorDataGetClick()
{
    // Same decode as the set; a failed read leaves the controls unchanged.
    if (const auto v = host_.ask(kNovaDoorData, DecodeNovaVerdict))
        showForm(v->form);
}

void NovaControllerPage::btnNovaTimezonSetClick()
{
    // The controller has no command for this record: say so, and send nothing.
    host_.ShowMessageLine(false, host_.Text(TextId::NoDeviceCommand));
}

void NovaControllerPage::btnNovaTimezonGetClick()
{
    // The anti-passback reset-time read; it fills the CONTROLLER page.
    if (ApbResetTimeRead *read = host_.apbResetTimeRead())
        read->getApbResetTime();
    else
        host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
}
