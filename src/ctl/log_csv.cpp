/*
 * Turns one log answer into a CSV row through DecodeLogRecord. The 32-bit record index is kept as
 * a number beside the text row, so callers can order or count records by it.
 */
#include "log_csv.h"

#include "pages/controller/log_records.h"

const std::vector<std::string> &LogCsvHeader()
{
    // The column order here must match the row built below.
    static const std::vector<std::string> header = {"index", "date_time", "type", "card",
                                                    "door",  "channel",   "status", "raw"};
    return header;
}

std::optional<LogCsvRecord> LogCsvRecordOf(const uint8_t *data, size_t length)
{
    const auto view = DecodeLogRecord(data, length);
    // An answer that does not decode, or one that decodes as empty, gives no row.
    if (!view || view->empty)
        return std::nullopt;
    LogCsvRecord r;
    // The number is read from answer bytes 2 to 5; the row keeps the decoded index as text.
    r.index = GetU32(data + 2);
    r.row = {view->index, view->dateTime, view->type, view->uid, view->id, view->channel, view->status,
             HexString(data, length)};
    return r;
}
