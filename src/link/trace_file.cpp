/*
 * Turns exchange results into tab-separated trace lines and writes them out. TraceVerdict names a
 * result, and TraceFileLine assembles the time, direction, hex bytes and verdict. TraceFileWriter
 * stamps each line with the current time and appends it. request takes hex text already formatted,
 * while answer formats the exchange's received bytes itself. Nothing is written until open has
 * succeeded.
 */
#include "trace_file.h"

#include <algorithm>

namespace {

// The engine's own English texts.
struct EnglishTexts : ExchangeObserver {
    // Only readOptions is overridden; the link texts come from ExchangeObserver itself.
    bool readOptions(RequestOptions &) override { return true; }
};

}  // namespace

QString TraceVerdict(ExchangeResult result, StatusCode status)
{
    switch (result) {
    case ExchangeResult::Ok: return QStringLiteral("ok");
    case ExchangeResult::Timeout: return QStringLiteral("time-out");
    case ExchangeResult::CrcError: return QStringLiteral("CRC error");
    case ExchangeResult::CheckBlockError: return QStringLiteral("check-block error");
    case ExchangeResult::Status: {
        // The English text of the code, without the blank the trace puts before it.
        const std::optional<LinkText> id = StatusLinkText(status, true);
        // The code is printed as four upper-case hex digits, for example 0x4000, whether or not a
        // text exists for it.
        QString text = QString::asprintf("status 0x%04X", unsigned(status));
        if (id) {
            EnglishTexts plain;
            text += QLatin1Char(' ') + plain.linkText(*id).trimmed();
        }
        return text;
    }
    case ExchangeResult::LinkLost: return QStringLiteral("link lost");
    case ExchangeResult::NotOpen: return QStringLiteral("not open");
    case ExchangeResult::TooLong: return QStringLiteral("request too long");
    case ExchangeResult::Abandoned: return QStringLiteral("abandoned");
    case ExchangeResult::Busy: return QStringLiteral("busy");
    case ExchangeResult::Malformed: return QStringLiteral("frame length error");
    case ExchangeResult::WrongEcho: return QStringLiteral("wrong echo");
    case ExchangeResult::WeakProtection: return QStringLiteral("weak protection");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("?");
}

QString TraceFileLine(const QDateTime &time, TraceDirection direction, const QString &hex,
                      const QString &verdict)
{
    // The time is formatted as given, with no zone conversion; the writer passes the current local
    // time.
    QString line = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line += direction == TraceDirection::Request ? QStringLiteral("\tTX\t") : QStringLiteral("\tRX\t");
    line += hex.trimmed();
    // An answer always gets the verdict column, even when the verdict is empty; a request never
    // does.
    if (direction == TraceDirection::Answer)
        line += QLatin1Char('\t') + verdict;
    return line;
}

QString TraceFileLine(const QDateTime &time, TraceDirection direction, const uint8_t *bytes, size_t n,
                      const QString &verdict)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(qsizetype(n) * 3);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            hex += QLatin1Char(' ');
        hex += QLatin1Char(kHex[bytes[i] >> 4]);
        hex += QLatin1Char(kHex[bytes[i] & 0x0F]);
    }
    return TraceFileLine(time, direction, hex, verdict);
}

bool TraceFileWriter::open(const QString &path)
{
    // Closing first releases any earlier file, so open can be called again to start a new trace.
    file_.close();
    file_.setFileName(path);
    // Text mode writes each "\n" as the platform's line end.
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void TraceFileWriter::request(const QString &hex)
{
    write(TraceFileLine(QDateTime::currentDateTime(), TraceDirection::Request, hex));
}

void TraceFileWriter::answer(const Exchange &exchange)
{
    char text[kFrameMax * 3 + 1];
    // The count is capped at kFrameMax so the formatted text, three characters per byte plus one,
    // fits the buffer.
    const size_t n = FormatTrace(exchange.rxFrame(), std::min(exchange.rxCount(), kFrameMax), text);
    write(TraceFileLine(QDateTime::currentDateTime(), TraceDirection::Answer,
                        QString::fromLatin1(text, qsizetype(n)),
                        TraceVerdict(exchange.lastResult(), exchange.lastStatus())));
}

void TraceFileWriter::write(const QString &line)
{
    if (!file_.isOpen())
        return;
    file_.write(line.toUtf8());
    file_.write("\n");
    // Flushed per line: a run that ends on a lost link or Ctrl-C keeps its last frames.
    file_.flush();
}
