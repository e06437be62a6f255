/*
 * Runs the single-exchange controller commands: identify, a raw send, clock get and set, and the
 * card monitor. Each sends through the CtlSession and decodes s.response() before the next send
 * replaces it. Each then prints either plain text or one compact JSON object per line, with notes
 * for failures. Exit codes come from the kExit constants, or from ReportFailure when an exchange
 * did not return Ok. RunMonitor alone loops: it polls until Ctrl-C and reopens a lost link.
 */
#include "ctl_commands.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "identify/model_table.h"
#include "pages/common/common_records.h"
#include "pages/controller/log_records.h"
#include "pages/reader/reader_records.h"
#include "ui/pc_clock.h"

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

QString HexData(const uint8_t *p, size_t n) { return Q(HexString(p, n, " ")); }

// Zero-padded to the yyyy-MM-dd HH:mm:ss form that RunClockSet also accepts.
QString ClockText(const ClockAnswer &a)
{
    const ClockSample &t = a.time;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                             t.second);
}

// Decodes the answer of the last send, so it is called right after a clock exchange that returned
// Ok.
int PrintClock(CtlSession &s, const char *what)
{
    const ResponseBuffer &r = s.response();
    const auto a = DecodeClockAnswer(r.data, r.dataLength);
    if (!a) {
        s.io().note(QStringLiteral("%1: the answer is not a clock record (%2 bytes)").arg(QLatin1String(what)).arg(r.dataLength));
        return kExitFailed;
    }
    if (s.options().json)
        PrintJson(s.io(), {{QStringLiteral("clock"), ClockText(*a)}, {QStringLiteral("extra"), int(a->extra)}});
    else
        s.io().out << ClockText(*a) << Qt::endl;
    return kExitOk;
}

}  // namespace

void PrintJson(CtlIo &io, const QJsonObject &object)
{
    // Compact JSON keeps each object on one line and endl flushes it, so output can be read line
    // by line while a run goes on.
    io.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << Qt::endl;
}

// Two exchanges in order, device then version; each answer is decoded before the next send
// overwrites s.response(). On failure exit is written through and nullopt returned, so exit must
// not be null.
std::optional<CtlIdentity> ReadIdentity(CtlSession &s, int *exit)
{
    ExchangeResult r = s.send(kGetDevice);
    if (r != ExchangeResult::Ok) {
        *exit = ReportFailure(s, QStringLiteral("identify"), r);
        return std::nullopt;
    }
    const auto id = DecodeIdentity(s.response().data, s.response().dataLength);
    if (!id) {
        s.io().note(QStringLiteral("identify: the answer has %1 bytes, 8 expected").arg(s.response().dataLength));
        *exit = kExitFailed;
        return std::nullopt;
    }
    r = s.send(kGetVersion);
    if (r != ExchangeResult::Ok) {
        *exit = ReportFailure(s, QStringLiteral("firmware version"), r);
        return std::nullopt;
    }
    const auto version = DecodeVersion(s.response().data, s.response().dataLength);
    if (!version) {
        s.io().note(QStringLiteral("firmware version: the answer has %1 bytes, 16 expected").arg(s.response().dataLength));
        *exit = kExitFailed;
        return std::nullopt;
    }
    // A model missing from the table, or a row with no name, leaves the name empty, which
    // RunIdentify prints as not in the model table.
    const ModelRow *row = FindModel(id->model);
    return CtlIdentity{id->model,
                       row && row->name ? QString::fromLatin1(row->name) : QString(),
                       id->serialNumber,
                       id->deviceId,
                       QString::fromLatin1(version->name.data(), qsizetype(version->name.size())),
                       Q(version->versionText())};
}

int RunIdentify(CtlSession &s)
{
    int exit = kExitOk;
    const auto id = ReadIdentity(s, &exit);
    if (!id)
        return exit;
    // The model is shown as four hex digits and the serial as eight.
    const QString model = QString::asprintf("0x%04X", id->model);
    const QString &name = id->name;
    const QString serial = Q(HexText(id->serial, 8));
    if (s.options().json) {
        PrintJson(s.io(), {{QStringLiteral("model"), model},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("serial"), serial},
                           {QStringLiteral("id"), int(id->deviceId)},
                           {QStringLiteral("firmware"), id->firmware},
                           {QStringLiteral("version"), id->version}});
    } else {
        QTextStream &o = s.io().out;
        o << "model     " << model << (name.isEmpty() ? QStringLiteral(" (not in the model table)") : QLatin1Char(' ') + name) << '\n';
        o << "serial    " << serial << '\n';
        o << "id        " << id->deviceId << '\n';
        o << "firmware  " << id->firmware << ' ' << id->version << Qt::endl;
    }
    return kExitOk;
}

int RunSend(CtlSession &s, const QStringList &args)
{
    // An optional 0x prefix is removed before the 1 to 4 digit check, so 0x0102 and 102 both give
    // command 0x0102.
    QString codeText = args.value(0);
    if (codeText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        codeText = codeText.mid(2);
    static const QRegularExpression hex4(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    if (!hex4.match(codeText).hasMatch()) {
        s.io().note(QStringLiteral("bad command code '%1': 1 to 4 hexadecimal digits").arg(args.value(0)));
        return kExitUsage;
    }
    const auto command = uint16_t(codeText.toUInt(nullptr, 16));
    // The data: hexadecimal pairs, in one argument or many, blanks allowed between pairs.
    QByteArray data;
    // Words are split only on spaces and each must be whole byte pairs: "0A 0B" and "0A0B" both
    // give two bytes, while "A" is refused.
    static const QRegularExpression pairs(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    for (const QString &arg : args.mid(1)) {
        for (const QString &word : arg.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!pairs.match(word).hasMatch()) {
                s.io().note(QStringLiteral("bad data '%1': hexadecimal pairs expected").arg(word));
                return kExitUsage;
            }
            data += QByteArray::fromHex(word.toLatin1());
        }
    }
    // Oversized data is a usage error, found before anything is sent.
    if (size_t(data.size()) > kFrameMax) {
        s.io().note(QStringLiteral("%1 data bytes do not fit a frame").arg(data.size()));
        return kExitUsage;
    }
    const ExchangeResult r = s.send(command, reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
    const ResponseBuffer &a = s.response();
    const QString code = QString::asprintf("0x%04X", command);
    // With --json the object is printed for every outcome and a failure is still reported
    // afterwards; plain output prints data only on success.
    if (s.options().json) {
        QJsonObject o{{QStringLiteral("command"), code}, {QStringLiteral("ok"), r == ExchangeResult::Ok},
                      {QStringLiteral("result"), s.failure()}};
        // lastStatus is read only when the device answered with a status.
        if (r == ExchangeResult::Status)
            o.insert(QStringLiteral("status"), QString::asprintf("0x%04X", unsigned(s.exchange().lastStatus())));
        if (r == ExchangeResult::Ok)
            o.insert(QStringLiteral("data"), HexData(a.data, a.dataLength));
        PrintJson(s.io(), o);
    } else if (r == ExchangeResult::Ok) {
        s.io().out << HexData(a.data, a.dataLength) << Qt::endl;
    }
    if (r != ExchangeResult::Ok)
        return ReportFailure(s, QStringLiteral("command %1").arg(code), r);
    return kExitOk;
}

int RunClockGet(CtlSession &s)
{
    // The same command carries no data here and a clock record in RunClockSet.
    const ExchangeResult r = s.send(kClockRecordCommand);
    if (r != ExchangeResult::Ok)
        return ReportFailure(s, QStringLiteral("clock get"), r);
    return PrintClock(s, "clock get");
}

int RunClockSet(CtlSession &s, const QString &when)
{
    ClockSample t;
    // An empty argument or now takes the PC clock; anything else must match "YYYY-MM-DD HH:MM:SS"
    // exactly, or it is a usage error.
    if (when.isEmpty() || when == QLatin1String("now")) {
        t = PcClockSample();
    } else {
        const QDateTime d = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!d.isValid()) {
            s.io().note(QStringLiteral("bad time '%1': \"YYYY-MM-DD HH:MM:SS\" or now").arg(when));
            return kExitUsage;
        }
        t = ClockSample{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                        d.time().second()};
    }
    uint8_t rec[kClockRecordSize];
    PutClockRecord(rec, t);
    const ExchangeResult r = s.send(kClockRecordCommand, rec, sizeof rec);
    if (r != ExchangeResult::Ok)
        return ReportFailure(s, QStringLiteral("clock set"), r);
    // The answer to the set is decoded and printed as a clock record, as for clock get.
    return PrintClock(s, "clock set");
}

int RunMonitor(CtlSession &s)
{
    const int interval = s.options().intervalMs;
    // Holds the previous poll's result, so a repeated failure is noted only when it changes.
    ExchangeResult lastFailure = ExchangeResult::Ok;
    while (!CtlInterrupt::requested()) {
        const ExchangeResult r = s.send(kCardRead);
        // After a successful reconnect the poll is repeated at once, without the pause; only a
        // failed reconnect ends the monitor.
        if (r == ExchangeResult::LinkLost || r == ExchangeResult::NotOpen || s.lost()) {
            if (s.reconnect())
                continue;
            return ReportFailure(s, QStringLiteral("monitor"), r);
        }
        if (r != ExchangeResult::Ok) {
            // A reader that stops answering is said once, not at every poll.
            if (r != lastFailure)
                s.io().note(QStringLiteral("poll: %1").arg(s.failure()));
            lastFailure = r;
        } else {
            lastFailure = ExchangeResult::Ok;
            const ResponseBuffer &a = s.response();
            const auto rec = DecodeCardRead(a.data, a.dataLength);
            const auto view = ViewCardRead(a.data, a.dataLength);
            // An answer that does not decode, or that has no type text, prints nothing, but the
            // acknowledge below may still be sent.
            if (rec && view && view->typeText) {
                // Events are checked first, then key and PIN entries; anything else counts as a
                // card.
                const QString kind = rec->isEvent()                ? QStringLiteral("event")
                                     : rec->type == kRecordKey     ? QStringLiteral("key")
                                     : rec->type == kRecordPin     ? QStringLiteral("pin")
                                                                   : QStringLiteral("card");
                // Keys and PINs show the entered characters; cards show the ID text, which is
                // empty when the view has none.
                QString text = kind == QLatin1String("key") || kind == QLatin1String("pin")
                                   ? Q(EnteredChars(a.data, a.dataLength))
                                   : Q(view->idText.value_or(std::string()));
                // PC local time with milliseconds, to tell apart reads within the same second.
                const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                if (s.options().json) {
                    QJsonObject o{{QStringLiteral("time"), now},
                                  {QStringLiteral("kind"), kind},
                                  {QStringLiteral("type"), Q(*view->typeText)},
                                  {QStringLiteral("text"), text},
                                  {QStringLiteral("di"), Q(view->diText)}};
                    if (view->timeText)
                        o.insert(QStringLiteral("event_time"), Q(*view->timeText));
                    PrintJson(s.io(), o);
                } else {
                    QString line = now + QLatin1Char(' ') + kind + QLatin1Char(' ') + Q(*view->typeText);
                    if (view->timeText)
                        line += QLatin1Char(' ') + Q(*view->timeText);
                    if (!text.isEmpty())
                        line += QLatin1Char(' ') + text;
                    s.io().out << line << Qt::endl;
                }
            }
            if (view && view->acknowledge) {
                // The reader signals the read once it has its answer.
                uint8_t ack[kReaderMessageSize];
                BuildAcknowledgeRecord(0, ack);
                const ExchangeResult k = s.send(kReaderMessage, ack, sizeof ack);
                if ((k == ExchangeResult::LinkLost || k == ExchangeResult::NotOpen || s.lost()) && !s.reconnect())
                    return ReportFailure(s, QStringLiteral("acknowledge"), k);
                // A failed acknowledge is only noted; the monitor ends here only when the link is
                // lost and cannot be reopened.
                if (k != ExchangeResult::Ok)
                    s.io().note(QStringLiteral("acknowledge: %1").arg(s.failure()));
            }
        }
        // The interval is slept in steps of at most 50 ms so Ctrl-C is noticed quickly; an
        // interval of 120 waits 50, 50, then 20.
        for (int left = interval; left > 0 && !CtlInterrupt::requested(); left -= 50)
            Exchange::Pause(std::min(left, 50));
    }
    // Ctrl-C is the only way a monitor ends: an interrupted run, as for every command.
    s.io().note(QStringLiteral("monitor: interrupted"));
    return kExitFailed;
}
