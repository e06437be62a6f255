#pragma once
// The controller's card table as CSV: one column per field of the CARD page's record,
// the header row first. Export writes what the controller answers; import reads every
// row into the 96-byte add record, each field checked, before anything is sent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_text.h"
#include "pages/controller/card_records.h"

// no, uid, pin, start, end, access, week, ts1, te1, ts2, te2, ts3, te3, admin,
// disabled, black, name.
const std::vector<std::string> &CardCsvHeader();

// The row of a card as the controller answered it (the name as UTF-8).
std::vector<std::string> CardCsvRow(const CardView &card);

struct CardCsvRecord {
    size_t line = 0;
    uint32_t no = 0;     // 0 when added by UID
    std::string uid;     // as written, for messages
    uint8_t record[kCardRecordSize] = {};
};

struct CardCsvImport {
    std::vector<CardCsvRecord> cards;
    std::vector<CsvProblem> problems;  // every bad row, by line; nothing may be sent then
};

// Reads a whole file. Every row is checked: UTF-8, the header, the number of columns,
// each field against what it is sent in, flags 0 or 1, and no slot or UID twice.
CardCsvImport ReadCardCsv(std::string_view bytes, CardAddMode mode);
