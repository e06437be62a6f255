#pragma once
// The controller's clock and event log: clock answers, the log reads (first/next, by
// index), delete-all and the capacity counters. Request builders and answer decoders
// with the typed-text fallbacks, Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kControllerLog = 0x8061;
constexpr uint16_t kControllerCapacity = 0x8062;

constexpr size_t kLogRequestSize = 8;
constexpr size_t kLogHeaderSize = 24;  // an answer of only the header: the log is empty
constexpr size_t kLogRecordSize = 48;
constexpr size_t kLogDeleteAnswerSize = 24;
constexpr size_t kCapacityAnswerSize = 56;
// Erasing the whole log takes the controller a while, but a missing answer should not
// hold the window longer than a second.
constexpr int kDeleteAllLogTimeoutMs = 1000;

// Sub-command byte 0 of the log command; every read answers with a log record.
enum class LogRead : uint8_t {
    GetAndNext = 1,
    Get = 2,
    ByIndex = 3,
    Next = 4,
};
constexpr uint8_t kLogDeleteAll = 5;

// ---- Typed text ----------------------------------------------------------------------

// edLogNumber: one byte; 1 when it is not a number, refused through r when it does not
// fit (-1 would go out as FF).
uint8_t LogCountFromText(std::string_view text, FieldReader &r);
// edLogGetIndex: 32-bit unsigned; 0 when it is not a number, refused through r when it
// does not fit (-1 would go out as FFFFFFFF).
uint32_t LogIndexFromText(std::string_view text, FieldReader &r);

// ---- Requests --------------------------------------------------------------------------

// sub, N, then the index (4 bytes) for ByIndex, zeros otherwise.
void BuildLogRead(LogRead sub, uint8_t count, uint32_t index, uint8_t out[kLogRequestSize]);
// Always carries the fixed guard bytes, so a stray byte can never erase the log.
void BuildDeleteAllLog(uint8_t out[kLogRequestSize]);
void BuildCapacityRequest(uint8_t out[kLogRequestSize]);

// ---- Clock answers -----------------------------------------------------------------------

struct ClockAnswer {
    ClockSample time;
    uint8_t extra = 0;
};

// The 8-byte clock record; anything else is not a clock answer.
std::optional<ClockAnswer> DecodeClockAnswer(const uint8_t *data, size_t length);
// Date and time with dateSeparator between year, month and day, then byte 7 in
// parentheses: "2026-03-04 05:06:07 (1)" on the LOG page, "2026/03/04 ..." on CLOCK.
std::string ClockAnswerText(const ClockAnswer &a, char dateSeparator);

// ---- Log record --------------------------------------------------------------------------

// What the log panels show, already formatted. An empty log answer carries only the
// header part; the record part then stays empty and `empty` is set.
struct LogRecordView {
    // Bytes 0-23.
    std::string type, ret, index, total, door, di, dout;
    // Bytes 24-43.
    std::string format, dateTime, uid, id, channel, status;
    bool empty = false;
};

// nullopt for an answer of any length other than 24 or at least 48.
std::optional<LogRecordView> DecodeLogRecord(const uint8_t *data, size_t length);

// ---- Capacity counters -------------------------------------------------------------------

struct CapacityInfo {
    int32_t logMax = 0, logIndex = 0, logTotal = 0;
    int32_t cardMax = 0, cardUse = 0, cardGroup = 0;
    int32_t doorMax = 0, doorType = 0, floors = 0;
};

// Exactly 56 bytes, or nullopt.
std::optional<CapacityInfo> DecodeCapacity(const uint8_t *data, size_t length);
