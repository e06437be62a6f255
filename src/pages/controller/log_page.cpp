/*
 * Builds the LOG page and runs its controller exchanges through host_: reading and setting the
 * controller clock, reading log records, erasing the log and reading the capacity counters. The
 * slots build requests with the log_records helpers, send them with host_.ask and a decoder, and
 * write what decodes into read-only edits or panels. The four log-read buttons share readLog. It
 * parses the number and index boxes, clears the read group and sends one request, then blanks and
 * refills the record panels. A decoder that returns nullopt leaves the cleared controls as they
 * are.
 */
#include "log_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

namespace {

// The panels are blanked this long before a new record is shown, so reading the same
// record twice is still visibly a new answer.
constexpr int kBlankMs = 100;

}  // namespace

LogPage::LogPage(PageHost &host, QWidget *parent) : Page(host, "tsLog", parent)
{
    buildTimeGroup();
    buildReadGroup();
    buildActiveGroup();

    // The time and capacity groups stack on the left, and addStretch keeps them at the top. The
    // read group takes all spare width through its stretch of 1.
    auto *left = new QVBoxLayout;
    left->addWidget(gbLogTime);
    left->addWidget(gbLogActive);
    left->addStretch(1);
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(left);
    outer->addWidget(gbLogRead, 1);

    connect(btnControllerGetTime, &QPushButton::clicked, this, &LogPage::btnControllerGetTimeClick);
    connect(btnControllerSetTime, &QPushButton::clicked, this, &LogPage::btnControllerSetTimeClick);
    connect(btnControllerGetLog, &QPushButton::clicked, this, &LogPage::btnControllerGetLogClick);
    connect(Button1, &QPushButton::clicked, this, &LogPage::Button1Click);
    // Only the by-index read goes through BindGet; the other three reads and the remaining buttons
    // connect straight to their slots.
    BindGet(this, btnControllerGetLogIndex, [this] { btnControllerGetLogIndexClick(); });
    connect(Button2, &QPushButton::clicked, this, &LogPage::Button2Click);
    connect(btnControllerDelAllLog, &QPushButton::clicked, this, &LogPage::btnControllerDelAllLogClick);
    connect(btnControllerActiveLog, &QPushButton::clicked, this, &LogPage::btnControllerActiveLogClick);
}

void LogPage::buildTimeGroup()
{
    gbLogTime = MakeGroup(this, "gbLogTime", QString());
    lblControllerTime = MakeLabel(gbLogTime, "lblControllerTime", QStringLiteral("Date/Time:"));
    edControllerDateTime = MakeReadOnlyEdit(gbLogTime, "edControllerDateTime");
    edControllerDateTime->setMinimumWidth(170);
    btnControllerGetTime = MakeButton(gbLogTime, "btnControllerGetTime", QStringLiteral("Get Date Time"));
    btnControllerSetTime = MakeButton(gbLogTime, "btnControllerSetTime", QStringLiteral("Set Date Time"));

    auto *grid = new QGridLayout(gbLogTime);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(lblControllerTime, 0, 0);
    grid->addWidget(edControllerDateTime, 0, 1);
    grid->addWidget(btnControllerGetTime, 1, 0);
    grid->addWidget(btnControllerSetTime, 1, 1);
}

void LogPage::buildReadGroup()
{
    gbLogRead = MakeGroup(this, "gbLogRead", QString());
    lblLogNumber = MakeLabel(gbLogRead, "lblLogNumber", QStringLiteral("Number"));
    edLogNumber = MakeEdit(gbLogRead, "edLogNumber", QStringLiteral("1"), 2);
    lblLogGetIndex = MakeLabel(gbLogRead, "lblLogGetIndex", QStringLiteral("Index"));
    edLogGetIndex = MakeEdit(gbLogRead, "edLogGetIndex", QStringLiteral("1"), 8);
    edLogNumber->setMaximumWidth(50);
    edLogGetIndex->setMaximumWidth(90);
    // In a Qt button caption && shows as one ampersand; a single & would mark a shortcut key
    // instead.
    btnControllerGetLog = MakeButton(gbLogRead, "btnControllerGetLog", QStringLiteral("Get LOG && Next"));
    // Button1 sends LogRead::Get and Button2 sends LogRead::Next; the one-line slots at the end of
    // this file make that mapping.
    Button1 = MakeButton(gbLogRead, "Button1", QStringLiteral("Get LOG"));
    btnControllerGetLogIndex = MakeButton(gbLogRead, "btnControllerGetLogIndex", QStringLiteral("Get LOG By Index"));
    Button2 = MakeButton(gbLogRead, "Button2", QStringLiteral("Next"));
    btnControllerDelAllLog = MakeButton(gbLogRead, "btnControllerDelAllLog", QStringLiteral("Delete All LOG"));

    auto *inputs = new QHBoxLayout;
    inputs->addWidget(lblLogNumber);
    inputs->addWidget(edLogNumber);
    inputs->addWidget(lblLogGetIndex);
    inputs->addWidget(edLogGetIndex);
    inputs->addStretch(1);
    auto *buttons = new QGridLayout;
    buttons->addWidget(btnControllerGetLog, 0, 0);
    buttons->addWidget(Button1, 0, 1);
    buttons->addWidget(Button2, 0, 2);
    buttons->addWidget(btnControllerGetLogIndex, 1, 0);
    buttons->addWidget(btnControllerDelAllLog, 1, 2);

    // Two columns of labelled panels: the header part left, the event right.
    auto *panels = new QGridLayout;
    panels->setVerticalSpacing(2);
    // Puts a caption label in column c and the panel in column c + 1, storing the panel in the
    // member passed as p. Example: panel(1, 2, pnLogDateTime, ...) puts "Date/Time:" in row 1,
    // column 2 and its panel in column 3.
    const auto panel = [&](int r, int c, QLabel *&p, const char *name, const char *labelName,
                           const char *caption) {
        p = MakePanel(gbLogRead, name);
        panels->addWidget(MakeLabel(gbLogRead, labelName, QString::fromLatin1(caption)), r, c);
        panels->addWidget(p, r, c + 1);
    };
    // The left column's seven rows show the answer's header bytes, Door, DI and DO included; the
    // right column's six rows show the record part, which an empty-log answer does not carry.
    panel(0, 0, pnLogType, "pnLogType", "lblLogType", "Type:");
    panel(1, 0, pnLogRet, "pnLogRet", "lblLogRet", "Num:");
    panel(2, 0, pnLogIndex, "pnLogIndex", "lblLogIndex", "Index:");
    panel(3, 0, pnLogTotal, "pnLogTotal", "lblLogTotal", "Total:");
    panel(4, 0, pnLogDoor, "pnLogDoor", "lblLogDoor", "Door:");
    panel(5, 0, pnLogDI, "pnLogDI", "lblLogDI", "DI:");
    panel(6, 0, pnLogDO, "pnLogDO", "lblLogDO", "DO:");
    panel(0, 2, pnLogFormat, "pnLogFormat", "lblLogFormat", "Format:");
    panel(1, 2, pnLogDateTime, "pnLogDateTime", "lblLogDateTime", "Date/Time:");
    panel(2, 2, pnLogUID, "pnLogUID", "lblLogUID", "UID:");
    panel(3, 2, pnLogID, "pnLogID", "lblLogID", "ID:");
    panel(4, 2, pnLogCH, "pnLogCH", "lblLogCH", "CH:");
    panel(5, 2, pnLogStatus, "pnLogStatus", "lblLogStatus", "Status:");
    pnLogDateTime->setMinimumWidth(150);
    pnLogUID->setMinimumWidth(150);
    // Column 3 holds the right-hand panels, so they take the spare width for the long date/time
    // and UID texts.
    panels->setColumnStretch(3, 1);

    auto *v = new QVBoxLayout(gbLogRead);
    v->setContentsMargins(6, 4, 6, 4);
    v->addLayout(inputs);
    v->addLayout(buttons);
    v->addLayout(panels);
    v->addStretch(1);
}

void LogPage::buildActiveGroup()
{
    gbLogActive = MakeGroup(this, "gbLogActive", QString());
    btnControllerActiveLog = MakeButton(gbLogActive, "btnControllerActiveLog", QStringLiteral("Active LOG Enabled"));
    auto *grid = new QGridLayout(gbLogActive);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // The button spans all four columns of row 0; the counters fill rows 1 to 5 below it.
    grid->addWidget(btnControllerActiveLog, 0, 0, 1, 4);
    // Same pattern as panel in buildReadGroup: the caption goes in column c and a read-only edit,
    // capped at 80 pixels, in column c + 1.
    const auto counter = [&](int r, int c, QLineEdit *&e, const char *name, const char *labelName,
                             const char *caption) {
        e = MakeReadOnlyEdit(gbLogActive, name);
        e->setMaximumWidth(80);
        grid->addWidget(MakeLabel(gbLogActive, labelName, QString::fromLatin1(caption)), r, c);
        grid->addWidget(e, r, c + 1);
    };
    counter(1, 0, edActiveLOGMAX, "edActiveLOGMAX", "lblActiveLOGMAX", "LOG max:");
    counter(2, 0, edActiveLOGINDEX, "edActiveLOGINDEX", "lblActiveLOGINDEX", "LOG index:");
    counter(3, 0, edActiveLOGTOTAL, "edActiveLOGTOTAL", "lblActiveLOGTOTAL", "LOG total:");
    counter(4, 0, edActiveFLOOR, "edActiveFLOOR", "lblActiveFLOOR", "Floor:");
    counter(1, 2, edActiveCARDMAX, "edActiveCARDMAX", "lblActiveCARDMAX", "Card max:");
    counter(2, 2, edActiveCARDUSE, "edActiveCARDUSE", "lblActiveCARDUSE", "Card use:");
    counter(3, 2, edActiveCARDGROUP, "edActiveCARDGROUP", "lblActiveCARDGROUP", "Card group:");
    counter(4, 2, edActiveDOORMAX, "edActiveDOORMAX", "lblActiveDOORMAX", "Doors:");
    counter(5, 2, edActiveDOORTYPE, "edActiveDOORTYPE", "lblActiveDOORTYPE", "Door type:");
}

void LogPage::showClock(const std::optional<ClockAnswer> &a)
{
    // Writes only a decoded answer, with dashes between year, month and day; a nullopt leaves the
    // field as it was.
    if (a)
        ShowDevice(edControllerDateTime, Q(ClockAnswerText(*a, '-')));
}

void LogPage::btnControllerGetTimeClick()
{
    // Blanks the field first, so a failed read shows an empty field rather than the time read
    // before.
    ClearForRead({edControllerDateTime});
    showClock(host_.ask(kClockRecordCommand, DecodeClockAnswer));
}

void LogPage::btnControllerSetTimeClick()
{
    // The PC's current time goes out in the clock record. The answer is decoded as for a read, so
    // the field shows the time the controller reports back.
    uint8_t rec[kClockRecordSize];
    PutClockRecord(rec, PcClockSample());
    showClock(host_.ask(kClockRecordCommand, rec, DecodeClockAnswer));
}

void LogPage::clearLogPanels()
{
    // Door, DI and DO are not in the list because showLog writes them for every answer, an empty
    // log included.
    for (QLabel *p : {pnLogFormat, pnLogDateTime, pnLogUID, pnLogID, pnLogCH, pnLogStatus,
                      pnLogType, pnLogRet, pnLogIndex, pnLogTotal})
        ShowDevice(p, QString());  // the answer is in: the record's panels blink blank
}

void LogPage::showLog(const LogRecordView &v)
{
    ShowDevice(pnLogDoor, Q(v.door));
    ShowDevice(pnLogDI, Q(v.di));
    ShowDevice(pnLogDO, Q(v.dout));
    ShowDevice(pnLogType, Q(v.type));
    ShowDevice(pnLogRet, Q(v.ret));
    ShowDevice(pnLogIndex, Q(v.index));
    ShowDevice(pnLogTotal, Q(v.total));
    // An answer of only the header: the date/time panel carries the no-log text, and the other
    // record panels keep the blank that clearLogPanels left.
    if (v.empty) {
        ShowDevice(pnLogDateTime, host_.Text(TextId::NoLog));
        return;
    }
    ShowDevice(pnLogFormat, Q(v.format));
    ShowDevice(pnLogDateTime, Q(v.dateTime));
    ShowDevice(pnLogUID, Q(v.uid));
    ShowDevice(pnLogID, Q(v.id));
    ShowDevice(pnLogCH, Q(v.channel));
    ShowDevice(pnLogStatus, Q(v.status));
}

void LogPage::readLog(LogRead sub)
{
    // Both boxes are read through one FieldReader before its error is checked, so a refused count
    // or index stops the read before anything is sent. Example: a count of 300 does not fit a byte
    // and is refused, while a count of abc becomes 1.
    FieldReader r;
    const uint8_t count = LogCountFromText(S(edLogNumber), r);
    // The index box matters only for ByIndex; the other reads send zeros in its place, so a bad
    // index is never looked at for them.
    const uint32_t index = sub == LogRead::ByIndex ? LogIndexFromText(S(edLogGetIndex), r) : 0;
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    uint8_t req[kLogRequestSize];
    BuildLogRead(sub, count, index, req);
    // The read and the blank pause after it are one action.
    const PageBusy busy = host_.keepBusy();
    // A read that fails leaves no earlier record under the new request. Four buttons
    // share this read and only the read by index has a catalogue row, so it clears here.
    ClearForRead({gbLogRead});
    const auto view = host_.ask(kControllerLog, req, DecodeLogRecord);
    // Stops only when the exchange itself failed. An exchange that succeeded but whose answer did
    // not decode still blanks the panels, so the user sees that an answer came back.
    if (!view && host_.exchange().lastResult() != ExchangeResult::Ok)
        return;
    clearLogPanels();
    // Example: two clicks on Get LOG for the same record show a 100 ms blank between the two
    // identical answers.
    host_.Wait(kBlankMs);
    if (view)
        showLog(*view);
}

void LogPage::btnControllerGetLogClick() { readLog(LogRead::GetAndNext); }
void LogPage::Button1Click() { readLog(LogRead::Get); }
void LogPage::btnControllerGetLogIndexClick() { readLog(LogRead::ByIndex); }
void LogPage::Button2Click() { readLog(LogRead::Next); }

void LogPage::btnControllerDelAllLogClick()
{
    uint8_t req[kLogRequestSize];
    BuildDeleteAllLog(req);
    // The longer timeout covers the erase. The answer is accepted only at 24 bytes, and the page
    // shows nothing of it.
    host_.ask({kControllerLog, kDeleteAllLogTimeoutMs}, req, AnswerOfLength{kLogDeleteAnswerSize});
}

void LogPage::btnControllerActiveLogClick()
{
    uint8_t req[kLogRequestSize];
    // The request has the log request's size but goes out with the capacity command.
    BuildCapacityRequest(req);
    ClearForRead({gbLogActive});
    // On a failed or undecoded answer the nine edits stay blank from ClearForRead.
    if (const auto c = host_.ask(kControllerCapacity, req, DecodeCapacity)) {
        const auto put = [](QLineEdit *e, int32_t v) { e->setText(QString::number(v)); };
        put(edActiveLOGMAX, c->logMax);
        put(edActiveLOGINDEX, c->logIndex);
        put(edActiveLOGTOTAL, c->logTotal);
        put(edActiveCARDMAX, c->cardMax);
        put(edActiveCARDUSE, c->cardUse);
        put(edActiveCARDGROUP, c->cardGroup);
        put(edActiveDOORMAX, c->doorMax);
        put(edActiveDOORTYPE, c->doorType);
        put(edActiveFLOOR, c->floors);
    }
}
