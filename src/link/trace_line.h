#pragma once
// One line of a trace file: what went over the link, one frame per line, in a form
// that reads well and splits on tabs.
//
//   2024-05-01 13:45:12.345<TAB>TX<TAB>05 00 04 80 00 00 03
//   2024-05-01 13:45:12.361<TAB>RX<TAB>06 00 0C 80 ...<TAB>ok
//
// Fields: local time to the millisecond, direction (TX to the device, RX from it), the
// frame's bytes in upper-case hexadecimal separated by blanks (empty when no answer
// came), and the verdict on the answer (ok, time-out, CRC error, check-block error,
// status 0x1000, ...). A line without a verdict ends after the bytes. No line ending.
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>

enum class TraceDirection { Request, Answer };

QString TraceFileLine(const QDateTime &when, TraceDirection dir, const uint8_t *bytes, size_t n,
                      const QString &verdict);
