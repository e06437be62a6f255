#pragma once
// The controller's event log as CSV: one row per record, the header row first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// index, date_time, type, card, door, channel, status, raw.
const std::vector<std::string> &LogCsvHeader();

struct LogCsvRecord {
    uint32_t index = 0;
    std::vector<std::string> row;  // in the header's order
};

// A log answer of at least one record (48 bytes or more); nothing for the 24-byte
// answer of an empty log or past its end, or an answer of any other length.
std::optional<LogCsvRecord> LogCsvRecordOf(const uint8_t *data, size_t length);
