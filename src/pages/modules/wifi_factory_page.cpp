/*
 * Builds a WiFi factory page with a debug group and a scan group. The debug group sends the
 * module's direct-mode record and a warm-start restart. It checks only the answer length passed to
 * host_.ask and does not use the answer further. The scan drives the chip through the fixed
 * kWiFiScanSteps lines as raw sends, with the pages held busy, then parses the collected answer
 * into the table. Row 0 of the table holds bold headers, so network rows start at 1.
 */
#include "wifi_factory_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "module_port_records.h"
#include "pages/common/common_records.h"
#include "ui/code_page_text.h"
#include "ui/controls.h"
#include "ui/page_layout.h"
#include "wifi_records.h"

namespace {

constexpr int kGridRows = 21;
constexpr int kGridColumns = 3;
// The table's fixed width is these widths' sum, 377, plus two frame widths and 20 for the scroll
// bar.
constexpr int kColumnWidths[kGridColumns] = {238, 75, 64};

// The bytes are read as Latin-1, one character per byte, so no byte of the security or RSSI text
// is dropped.
QString Cell(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
    // Cells are created the first time they are written, enabled and selectable but without the
    // editable flag.
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

}  // namespace

WiFiFactoryPage::WiFiFactoryPage(PageHost &host, QWidget *parent) : Page(host, "tsWiFiFactory", parent)
{
    gbWiFiDebug = MakeGroup(this, "gbWiFiDebug", QStringLiteral("WI-FI Debug"));
    chkWiFiDirect = MakeCheck(gbWiFiDebug, "chkWiFiDirect", QStringLiteral("Direct"), true);
    chkWiFiDebug = MakeCheck(gbWiFiDebug, "chkWiFiDebug", QStringLiteral("Debug"));
    chkWiFiReconnect = MakeCheck(gbWiFiDebug, "chkWiFiReconnect", QStringLiteral("Reconnect"));
    btnSetWiFiDebug = MakeButton(gbWiFiDebug, "btnSetWiFiDebug", QStringLiteral("Set WI-FI Debug Mode"));
    btnWarmStart2 = MakeButton(gbWiFiDebug, "btnWarmStart2", QStringLiteral("Warm Start"));
    auto *debug = new QGridLayout(gbWiFiDebug);
    debug->addWidget(chkWiFiDirect, 0, 0);
    debug->addWidget(chkWiFiDebug, 1, 0);
    debug->addWidget(chkWiFiReconnect, 2, 0);
    debug->addWidget(btnSetWiFiDebug, 3, 0);
    debug->addWidget(btnWarmStart2, 4, 0);
    debug->setRowStretch(5, 1);

    gbWiFiScan = MakeGroup(this, "gbWiFiScan", QStringLiteral("Scan SSID RSSI"));
    btnWiFiScan = MakeButton(gbWiFiScan, "btnWiFiScan", QStringLiteral("Scan SSID RSSI"));
    // kGridRows fixes the table's height; clearNetworks blanks rows 1 to kWiFiScanRowsMax and
    // leaves the header row alone.
    sgWiFiSSID = new QTableWidget(kGridRows, kGridColumns, gbWiFiScan);
    sgWiFiSSID->setObjectName(QStringLiteral("sgWiFiSSID"));
    sgWiFiSSID->horizontalHeader()->hide();
    sgWiFiSSID->verticalHeader()->hide();
    sgWiFiSSID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int width = 2 * sgWiFiSSID->frameWidth() + 20;  // room for the scroll bar
    for (int c = 0; c < kGridColumns; ++c) {
        sgWiFiSSID->setColumnWidth(c, kColumnWidths[c]);
        width += kColumnWidths[c];
    }
    sgWiFiSSID->setFixedWidth(width);
    const char *const header[kGridColumns] = {"SSID", "MODE", "RSSI"};
    for (int c = 0; c < kGridColumns; ++c) {
        SetCell(sgWiFiSSID, 0, c, QString::fromLatin1(header[c]));
        QFont bold = sgWiFiSSID->font();
        bold.setBold(true);
        sgWiFiSSID->item(0, c)->setFont(bold);
    }
    auto *scan = new QVBoxLayout(gbWiFiScan);
    scan->addWidget(btnWiFiScan, 0, Qt::AlignLeft);
    scan->addWidget(sgWiFiSSID, 1);

    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbWiFiDebug, 0, Qt::AlignTop);
    outer->addWidget(gbWiFiScan, 0);
    outer->addStretch(1);

    connect(btnSetWiFiDebug, &QPushButton::clicked, this, &WiFiFactoryPage::btnSetWiFiDebugClick);
    connect(btnWarmStart2, &QPushButton::clicked, this, &WiFiFactoryPage::btnWarmStart2Click);
    connect(btnWiFiScan, &QPushButton::clicked, this, &WiFiFactoryPage::btnWiFiScanClick);
}

void WiFiFactoryPage::btnSetWiFiDebugClick()
{
    uint8_t rec[kModuleRecordSize];
    BuildDirectMode(DirectModeForm{chkWiFiDirect->isChecked(), chkWiFiDebug->isChecked(),
                                   chkWiFiReconnect->isChecked()},
                    rec);
    // The answer must be kModuleRecordSize bytes long, and nothing of it is shown.
    host_.ask(kModuleDirect, rec, AnswerOfLength{kModuleRecordSize});
}

void WiFiFactoryPage::btnWarmStart2Click()
{
    uint8_t rec[kRestartRecordSize];
    // The restart record is built from the serial number text the host currently shows.
    BuildRestartRecord(host_.SerialNumberText().toStdString(), RestartAction::WarmStart, rec);
    host_.ask(kRestart, rec, AnswerOfLength{kRestartAnswerSize});
}

void WiFiFactoryPage::clearNetworks()
{
    for (int row = 1; row <= int(kWiFiScanRowsMax); ++row)
        for (int c = 0; c < kGridColumns; ++c)
            SetCell(sgWiFiSSID, row, c, QString());
}

void WiFiFactoryPage::btnWiFiScanClick()
{
    // Clearing first means an aborted or failed scan leaves an empty table rather than the
    // previous list.
    clearNetworks();
    // The chip is reset, set to its band and initialised before it scans; each line
    // gets its answer before the next goes out. The raw lines do not disable the
    // pages themselves, so the whole scan holds them.
    const PageBusy busy = host_.keepBusy();
    // If kWiFiScanSteps had no entries, last would stay NotOpen and the scan would report failure.
    ExchangeResult last = ExchangeResult::NotOpen;
    for (const WiFiScanStep &step : kWiFiScanSteps) {
        // The end check runs before each line, so a stop request takes effect between lines and
        // reports failure.
        if (host_.LoopMustEnd())
            return host_.ShowResult(false);
        // Each send replaces last, so only the final line's result decides below whether the
        // answer is used.
        last = host_.sendRaw(WiFiScanLine(step), step.timeoutMs, step.settleMs, WiFiScanAnswerComplete);
    }
    // The chip ends its list with CR LF, which cuts the wait short; a list without it
    // is taken as it stands when the scan's time-out ends.
    const AnswerBytes answer = host_.rawAnswer();
    // The answer is used when the final line ended Ok, or when it timed out with some bytes
    // received. A time-out with length 0 fails.
    if (last != ExchangeResult::Ok && !(last == ExchangeResult::Timeout && answer.length > 0))
        return host_.ShowResult(false);
    // A failed parse also reports failure, and the table stays cleared.
    const auto networks = ParseWiFiScan(answer.data, answer.length);
    if (!networks)
        return host_.ShowResult(false);
    int row = 1;
    for (const WiFiNetwork &n : *networks) {
        // The SSID is decoded with the code page of the current language, unlike the security and
        // RSSI columns, which are read as Latin-1.
        SetCell(sgWiFiSSID, row, 0, DecodeDeviceText(n.ssid, host_.LanguageIndex()));
        // A network without a security value leaves its MODE cell blank, as clearNetworks left it.
        if (n.security)
            SetCell(sgWiFiSSID, row, 1, Cell(*n.security));
        SetCell(sgWiFiSSID, row, 2, Cell(n.rssi));
        ++row;
    }
    // Success is reported even when the parse yields no networks.
    host_.ShowResult(true);
}
