// The bulk runs: the event log and the card table to CSV, a card file to the
// controller. Each says at its end how far it got, so a run that stopped can be
// resumed from there.
#include <QFile>
#include <QJsonValue>
#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>

#include "card_csv.h"
#include "ctl_commands.h"
#include "log_csv.h"
#include "pages/controller/log_records.h"

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

// Tries of one exchange that failed on the way (a lost or damaged answer) before the
// run stops. The device's refusal and a lost link are never tried again.
constexpr int kAttempts = 3;

bool Retryable(ExchangeResult r)
{
    switch (r) {
    case ExchangeResult::Timeout:
    case ExchangeResult::CrcError:
    case ExchangeResult::CheckBlockError:
    case ExchangeResult::Malformed:
    case ExchangeResult::WrongEcho:
    case ExchangeResult::WeakProtection: return true;
    default: return false;
    }
}

ExchangeResult SendRetrying(CtlSession &s, uint16_t command, const uint8_t *data, size_t length)
{
    ExchangeResult r = s.send(command, data, length);
    for (int attempt = 1; attempt < kAttempts && Retryable(r); ++attempt)
        r = s.send(command, data, length);
    return r;
}

bool LinkGone(CtlSession &s, ExchangeResult r)
{
    return r == ExchangeResult::LinkLost || r == ExchangeResult::NotOpen || s.lost();
}

// As SendRetrying; with --reconnect a lost link is opened again and the same request
// sent once more (a card written twice to its slot stays one card).
ExchangeResult SendResuming(CtlSession &s, uint16_t command, const uint8_t *data, size_t length)
{
    ExchangeResult r = SendRetrying(s, command, data, length);
    while (LinkGone(s, r) && s.reconnect())
        r = SendRetrying(s, command, data, length);
    return r;
}

// Where the rows go: the --csv file, or standard output. With --json and no file the
// rows go out as JSON objects, one per line. Rows are written whole, so a run that
// stops leaves a file that ends after its last complete row.
class RowSink {
public:
    // numbers: the columns that hold a decimal number; as JSON they are numbers, every
    // other column a string.
    RowSink(CtlSession &s, const std::vector<std::string> &header, std::vector<std::string> numbers)
        : s_(s), header_(header), numbers_(std::move(numbers))
    {
    }

    bool open()
    {
        const QString path = s_.options().csv;
        if (path.isEmpty())
            return true;
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            s_.io().note(QStringLiteral("cannot write %1: %2").arg(path, file_.errorString()));
            return false;
        }
        toFile_ = true;
        return true;
    }
    bool toFile() const { return toFile_; }
    bool jsonRows() const { return !toFile() && s_.options().json; }

    void header()
    {
        if (!jsonRows())
            put(CsvLine(header_));
    }
    void row(const std::vector<std::string> &fields)
    {
        if (jsonRows()) {
            QJsonObject o;
            for (size_t i = 0; i < header_.size() && i < fields.size(); ++i)
                o.insert(Q(header_[i]), value(header_[i], fields[i]));
            PrintJson(s_.io(), o);
            return;
        }
        put(CsvLine(fields));
    }
    void close()
    {
        if (toFile())
            file_.close();  // what the run wrote so far, whole rows only
        else
            s_.io().out.flush();
    }
    QString where() const { return toFile() ? file_.fileName() : QStringLiteral("standard output"); }

private:
    QJsonValue value(const std::string &column, const std::string &field) const
    {
        if (std::find(numbers_.begin(), numbers_.end(), column) != numbers_.end()) {
            bool ok = false;
            const qint64 n = Q(field).toLongLong(&ok, 10);
            if (ok)
                return n;
        }
        return Q(field);
    }

    void put(const std::string &line)
    {
        if (file_.isOpen())
            file_.write(line.data(), qint64(line.size()));
        else
            s_.io().out << QString::fromStdString(line);
    }

    CtlSession &s_;
    const std::vector<std::string> &header_;
    std::vector<std::string> numbers_;
    QFile file_;
    bool toFile_ = false;
};

// The end of a run that did not get through: why, how far, and how to go on. A lost
// link earns kExitLink, Ctrl-C and an exchange that kept failing kExitFailed.
int Stopped(CtlSession &s, const QString &why, ExchangeResult r, const QString &done, const QString &resume)
{
    s.io().note(QStringLiteral("stopped (%1): %2; resume with %3").arg(why, done, resume));
    return r == ExchangeResult::Ok ? kExitFailed : s.exitFor(r);
}

std::optional<CapacityInfo> ReadCapacity(CtlSession &s, ExchangeResult &r)
{
    uint8_t req[kLogRequestSize];
    BuildCapacityRequest(req);
    r = SendRetrying(s, kControllerCapacity, req, sizeof req);
    if (r != ExchangeResult::Ok)
        return std::nullopt;
    return DecodeCapacity(s.response().data, s.response().dataLength);
}

}  // namespace

// ---- Event log ---------------------------------------------------------------------------

int RunLogDump(CtlSession &s)
{
    const CtlOptions &o = s.options();
    RowSink sink(s, LogCsvHeader(), {"index", "type", "door", "channel"});
    if (!sink.open())
        return kExitUsage;

    // Without --from the dump starts at the oldest record the controller holds.
    uint32_t first = o.from.value_or(0);
    qint64 total = -1;
    if (!o.from) {
        ExchangeResult r;
        const auto cap = ReadCapacity(s, r);
        if (!cap) {
            sink.close();
            return r == ExchangeResult::Ok ? (s.io().note(QStringLiteral("log dump: the capacity answer is not 56 bytes")), kExitFailed)
                                           : ReportFailure(s, QStringLiteral("log dump: capacity"), r);
        }
        total = cap->logTotal;
        first = uint32_t(cap->logIndex) - uint32_t(cap->logTotal) + 1;
        if (total == 0) {
            sink.header();
            sink.close();
            s.io().note(QStringLiteral("the log is empty"));
            return kExitOk;
        }
    }
    if (o.count)
        total = total < 0 ? qint64(*o.count) : std::min<qint64>(total, *o.count);
    sink.header();

    CtlProgress progress(s.io(), "records", total);
    qint64 done = 0;
    uint32_t last = 0;
    const auto read = [&s](LogRead sub, uint32_t index) {
        uint8_t req[kLogRequestSize];
        BuildLogRead(sub, 1, index, req);
        return SendRetrying(s, kControllerLog, req, sizeof req);
    };
    const auto doneText = [&] {
        return done == 0 ? QStringLiteral("no records written to %1").arg(sink.where())
                         : QStringLiteral("%1 records written to %2 (index %3 to %4)")
                               .arg(done).arg(sink.where()).arg(first).arg(last);
    };
    const auto resume = [&] { return QStringLiteral("--from %1").arg(done == 0 ? first : last + 1); };

    // The first record by its index; every further one with Next, which moves the
    // controller's read cursor on. A Next whose answer was lost is not repeated blindly
    // (it would skip a record): the cursor is set back on the last record first.
    ExchangeResult r = read(LogRead::ByIndex, first);
    while (true) {
        // A link opened again resumes as --from would: on the first record, or on the
        // last one written and Next from there.
        while (LinkGone(s, r) && s.reconnect()) {
            r = read(LogRead::ByIndex, done == 0 ? first : last);
            if (r == ExchangeResult::Ok && done > 0) {
                uint8_t next[kLogRequestSize];
                BuildLogRead(LogRead::Next, 1, 0, next);
                r = s.send(kControllerLog, next, sizeof next);
            }
        }
        if (r != ExchangeResult::Ok) {
            progress.finish();
            sink.close();
            return Stopped(s, s.failure(), r, doneText(), resume());
        }
        const ResponseBuffer &a = s.response();
        if (!DecodeLogRecord(a.data, a.dataLength)) {
            progress.finish();
            sink.close();
            s.io().note(QStringLiteral("log dump: an answer of %1 bytes is not a log record").arg(a.dataLength));
            return Stopped(s, QStringLiteral("bad answer"), ExchangeResult::Ok, doneText(), resume());
        }
        const auto rec = LogCsvRecordOf(a.data, a.dataLength);
        if (!rec || (done > 0 && rec->index == last)) {
            // Past the last record: the log ends here. Nothing from the index asked for
            // is no success: the script asked for records that are not there.
            if (done == 0 && o.from) {
                progress.finish();
                sink.close();
                s.io().note(QStringLiteral("no log record with index %1").arg(first));
                return kExitFailed;
            }
            break;
        }
        sink.row(rec->row);
        last = rec->index;
        ++done;
        progress.step(done);
        if (o.count && done >= qint64(*o.count))
            break;
        if (CtlInterrupt::requested()) {
            progress.finish();
            sink.close();
            return Stopped(s, QStringLiteral("interrupted"), ExchangeResult::Ok, doneText(), resume());
        }
        uint8_t req[kLogRequestSize];
        BuildLogRead(LogRead::Next, 1, 0, req);
        r = s.send(kControllerLog, req, sizeof req);
        for (int attempt = 1; attempt < kAttempts && Retryable(r); ++attempt) {
            r = read(LogRead::ByIndex, last);
            if (r == ExchangeResult::Ok)
                r = s.send(kControllerLog, req, sizeof req);
        }
    }
    progress.finish();
    sink.close();
    if (o.json && sink.toFile())
        PrintJson(s.io(), {{QStringLiteral("records"), done},
                           {QStringLiteral("first"), qint64(done ? first : 0)},
                           {QStringLiteral("last"), qint64(last)},
                           {QStringLiteral("csv"), sink.where()}});
    if (!o.json || sink.toFile())
        s.io().note(doneText());
    return kExitOk;
}

// ---- Card table ------------------------------------------------------------------------

int RunCardsExport(CtlSession &s)
{
    const CtlOptions &o = s.options();
    RowSink sink(s, CardCsvHeader(), {"no", "admin", "disabled", "black"});
    if (!sink.open())
        return kExitUsage;
    const uint32_t from = o.from.value_or(1);
    uint32_t to = o.to.value_or(0);
    // Without --to: up to the table's size, and from slot 1 no further than the last
    // card the controller counts.
    std::optional<int32_t> inUse;
    if (!o.to) {
        ExchangeResult r;
        const auto cap = ReadCapacity(s, r);
        if (!cap) {
            sink.close();
            return r == ExchangeResult::Ok ? (s.io().note(QStringLiteral("cards export: the capacity answer is not 56 bytes")), kExitFailed)
                                           : ReportFailure(s, QStringLiteral("cards export: capacity"), r);
        }
        to = uint32_t(std::max(cap->cardMax, 0));
        if (from == 1)
            inUse = cap->cardUse;
        if (from > to) {
            sink.close();
            s.io().note(QStringLiteral("no slot %1: the card table has %2 slots").arg(from).arg(to));
            return kExitFailed;
        }
    }
    sink.header();
    CtlProgress progress(s.io(), "cards", inUse ? *inUse : qint64(to) - qint64(from) + 1);
    qint64 found = 0;
    uint32_t no = from;
    const auto doneText = [&] {
        return QStringLiteral("%1 cards written to %2 (slots %3 to %4)").arg(found).arg(sink.where()).arg(from).arg(no - 1);
    };
    for (; no >= from && no <= to && !(inUse && found >= *inUse); ++no) {
        if (CtlInterrupt::requested()) {
            progress.finish();
            sink.close();
            return Stopped(s, QStringLiteral("interrupted"), ExchangeResult::Ok, doneText(), QStringLiteral("--from %1").arg(no));
        }
        uint8_t req[kCardRequestSize];
        BuildCardGet(no, req);
        const ExchangeResult r = SendResuming(s, kCardGet, req, sizeof req);
        const ResponseBuffer &a = s.response();
        const auto card = r == ExchangeResult::Ok ? DecodeCardGetAnswer(a.data, a.dataLength) : std::nullopt;
        if (!card) {
            progress.finish();
            sink.close();
            const QString why = r == ExchangeResult::Ok ? QStringLiteral("slot %1: an answer of %2 bytes").arg(no).arg(a.dataLength)
                                                        : QStringLiteral("slot %1: %2").arg(no).arg(s.failure());
            return Stopped(s, why, r, doneText(), QStringLiteral("--from %1").arg(no));
        }
        if (card->card) {
            sink.row(CardCsvRow(*card->card));
            ++found;
        }
        progress.step(inUse ? found : qint64(no - from + 1));
        if (no == 0xFFFFFFFF)
            break;
    }
    progress.finish();
    sink.close();
    if (o.json && sink.toFile())
        PrintJson(s.io(), {{QStringLiteral("cards"), found}, {QStringLiteral("csv"), sink.where()}});
    if (!o.json || sink.toFile())
        s.io().note(doneText());
    return kExitOk;
}

int RunCardsImport(CtlSession &s)
{
    const CtlOptions &o = s.options();
    QFile file(o.csv);
    if (!file.open(QIODevice::ReadOnly)) {
        s.io().note(QStringLiteral("cannot read %1: %2").arg(o.csv, file.errorString()));
        return kExitUsage;
    }
    // Mapped, not read: a large file costs no copy of its own.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes = mapped || size == 0 ? QByteArray() : file.readAll();
    const std::string_view text = mapped ? std::string_view(reinterpret_cast<const char *>(mapped), size_t(size))
                                         : std::string_view(bytes.constData(), size_t(bytes.size()));
    const CardCsvImport in = ReadCardCsv(text, o.byUid ? CardAddMode::ByUid : CardAddMode::ByNo);
    if (mapped)
        file.unmap(const_cast<uchar *>(mapped));
    if (!in.problems.empty()) {
        QJsonArray problems;
        for (const CsvProblem &p : in.problems) {
            s.io().note(QStringLiteral("%1:%2: %3").arg(o.csv).arg(p.line).arg(Q(p.reason)));
            problems.append(QJsonObject{{QStringLiteral("line"), qint64(p.line)}, {QStringLiteral("reason"), Q(p.reason)}});
        }
        s.io().note(QStringLiteral("%1 bad rows: nothing was sent").arg(in.problems.size()));
        if (o.json)
            PrintJson(s.io(), {{QStringLiteral("sent"), 0}, {QStringLiteral("problems"), problems}});
        return kExitUsage;
    }

    qint64 todo = 0;
    for (const CardCsvRecord &c : in.cards)
        todo += !o.fromLine || qint64(c.line) >= *o.fromLine;
    CtlProgress progress(s.io(), "cards", todo);
    qint64 added = 0, tried = 0;
    QJsonArray refused;
    const auto doneText = [&] {
        return QStringLiteral("%1 of %2 cards added, %3 refused").arg(added).arg(todo).arg(refused.size());
    };
    for (const CardCsvRecord &c : in.cards) {
        if (o.fromLine && qint64(c.line) < *o.fromLine)
            continue;
        if (CtlInterrupt::requested()) {
            progress.finish();
            return Stopped(s, QStringLiteral("interrupted"), ExchangeResult::Ok, doneText(),
                           QStringLiteral("--from-line %1").arg(c.line));
        }
        const ExchangeResult r = SendResuming(s, kCardAdd, c.record, kCardRecordSize);
        QString reason;
        if (r == ExchangeResult::Status) {
            reason = s.failure();
        } else if (r != ExchangeResult::Ok) {
            progress.finish();
            return Stopped(s, QStringLiteral("line %1: %2").arg(c.line).arg(s.failure()), r, doneText(),
                           QStringLiteral("--from-line %1").arg(c.line));
        } else if (const auto v = DecodeCardVerdict(s.response().data, s.response().dataLength); !v) {
            reason = QStringLiteral("an answer of %1 bytes").arg(s.response().dataLength);
        } else if (!v->accepted) {
            reason = QStringLiteral("refused by the device");
        }
        ++tried;
        if (reason.isEmpty()) {
            ++added;
        } else {
            const QString card = c.no ? QStringLiteral("card %1 (uid %2)").arg(c.no).arg(Q(c.uid))
                                      : QStringLiteral("card uid %1").arg(Q(c.uid));
            progress.finish();
            s.io().note(QStringLiteral("%1:%2: %3 %4").arg(o.csv).arg(c.line).arg(card, reason));
            refused.append(QJsonObject{{QStringLiteral("line"), qint64(c.line)}, {QStringLiteral("reason"), reason}});
        }
        progress.step(tried);
    }
    progress.finish();
    if (o.json)
        PrintJson(s.io(), {{QStringLiteral("rows"), todo}, {QStringLiteral("added"), added}, {QStringLiteral("refused"), refused}});
    s.io().note(doneText());
    return refused.isEmpty() ? kExitOk : kExitFailed;
}
