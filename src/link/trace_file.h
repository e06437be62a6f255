#pragma once
// The trace file: one line per frame, for a run to be read afterwards or compared with
// another. Each line holds the local time to the millisecond, the direction, the bytes
// in hexadecimal and, for an answer, how the exchange judged it, separated by tabs:
//
//   2026-03-04 05:06:07.123<TAB>TX<TAB>05 00 0C 80 00 00 03 ...
//   2026-03-04 05:06:07.140<TAB>RX<TAB>06 00 1C 80 00 00 03 ...<TAB>ok
//   2026-03-04 05:06:08.341<TAB>RX<TAB><TAB>time-out
//
// An answer that never came has no bytes; a refused one shows the bytes it was
// refused for. The command-line client and the window write the same lines.
#include <QDateTime>
#include <QFile>
#include <QString>

#include "exchange.h"

enum class TraceDirection { Request, Answer };

// The verdict column: "ok", "time-out", "CRC error", "check-block error",
// "status 0x4000 Data Error", "link lost", ...
QString TraceVerdict(ExchangeResult result, StatusCode status);
// One line without its line end. hex is the bytes as the trace shows them ("05 00 "),
// written without the blank at its end; verdict only for an answer.
QString TraceFileLine(const QDateTime &time, TraceDirection direction, const QString &hex,
                      const QString &verdict = QString());
// The same from the frame's bytes (upper-case hexadecimal separated by blanks).
QString TraceFileLine(const QDateTime &time, TraceDirection direction, const uint8_t *bytes, size_t n,
                      const QString &verdict = QString());

// Writes the lines of one run: the request when it goes out (as the engine traces it),
// the answer when the exchange has ended, from what the engine kept of it.
class TraceFileWriter {
public:
    // Truncates or creates the file; false (with errorText()) when it cannot be opened.
    bool open(const QString &path);
    bool isOpen() const { return file_.isOpen(); }
    QString errorText() const { return file_.errorString(); }
    void request(const QString &hex);
    void answer(const Exchange &exchange);
    void close() { file_.close(); }

private:
    void write(const QString &line);
    QFile file_;
};
