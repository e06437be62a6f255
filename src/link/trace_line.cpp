/*
 * Builds one trace line straight from the frame bytes, converting the time to local time first.
 */
#include "trace_line.h"

QString TraceFileLine(const QDateTime &when, TraceDirection dir, const uint8_t *bytes, size_t n,
                      const QString &verdict)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString line = when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line.reserve(line.size() + 4 + qsizetype(n) * 3 + verdict.size() + 1);
    line += dir == TraceDirection::Request ? QLatin1String("\tTX\t") : QLatin1String("\tRX\t");
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QLatin1Char(kHex[bytes[i] >> 4]);
        line += QLatin1Char(kHex[bytes[i] & 0x0F]);
    }
    // An empty verdict drops the tab as well, so a request or an answer without a verdict ends
    // after the bytes.
    if (!verdict.isEmpty()) {
        line += QLatin1Char('\t');
        line += verdict;
    }
    return line;
}
