/*
 * Reads and writes CSV text. ForEachCsvRow makes two passes over the bytes. The first splits on
 * line feeds and checks each line with IsUtf8, recording bad lines by number. The second parses
 * characters into fields and rows, drops any row that touches a bad line and any blank row, and
 * hands the rest to the callback. ReadCsv collects those rows, and CsvField and CsvLine write them
 * back with quoting.
 */
#include "csv_text.h"

#include <cstdint>

bool IsUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = uint8_t(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and lead bytes above
        // 0xF4 go past U+10FFFF, so both reach the else and fail.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end fails here: a lone 0xC3 at i=0 in one byte gives 0+1 >= 1.
        if (i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = uint8_t(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (b & 0x3F);
        }
        // Overlong forms decode below their range; E0 80 80 gives 0, under 0x800. Surrogates D800
        // to DFFF and values above 0x10FFFF are refused as well.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

CsvFile ReadCsv(std::string_view bytes)
{
    CsvFile file;
    file.problems = ForEachCsvRow(bytes, [&file](CsvRow &&row) { file.rows.push_back(std::move(row)); });
    return file;
}

std::vector<CsvProblem> ForEachCsvRow(std::string_view bytes, const std::function<void(CsvRow &&)> &take)
{
    struct {
        std::vector<CsvProblem> problems;
    } file;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);

    // Lines that are not UTF-8 are found first, so a stray byte is named by its line.
    std::vector<bool> badLine{false};
    // start <= size also checks the empty line after a final line feed, so n line feeds give n+1
    // entries.
    for (size_t start = 0, line = 1; start <= bytes.size(); ++line) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const bool bad = !IsUtf8(bytes.substr(start, end - start));
        badLine.push_back(bad);
        if (bad)
            file.problems.push_back({line, "not UTF-8 text"});
        start = end + 1;
    }

    CsvRow row;
    std::string field;
    bool quoted = false, fieldStarted = false, rowBad = false;
    // line follows line feeds inside quoted fields too, while row.line keeps where the current row
    // began.
    size_t line = 1;
    row.line = 1;
    const auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        // A line with nothing on it, or only an empty quoted field, is skipped.
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank && !rowBad)
            take(std::move(row));
        row = CsvRow{};
        row.line = line + 1;
        rowBad = false;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Each line feed checks the line it ends, so a row spanning several lines in quotes is
        // dropped if any of them is bad.
        if (c == '\n' && line < badLine.size() && badLine[line])
            rowBad = true;
        if (quoted) {
            if (c == '"') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; one in the middle is kept as a
        // literal character.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            // A carriage return before the line feed is dropped, so CRLF files parse as LF; inside
            // quotes it is kept.
            if (!field.empty() && field.back() == '\r')
                field.pop_back();
            endRow();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last line has no line feed to trigger the check in the loop.
    if (line < badLine.size() && badLine[line])
        rowBad = true;
    // An open quote drops the pending row and reports the line where it started.
    if (quoted) {
        file.problems.push_back({row.line, "a quote that never closes"});
    } else if (!bytes.empty() && bytes.back() != '\n') {
        if (!field.empty() && field.back() == '\r')
            field.pop_back();
        endRow();
    }
    return std::move(file.problems);
}

std::string CsvField(std::string_view text)
{
    // A leading or trailing space is quoted so readers that trim keep it; a"b becomes "a""b".
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string s = "\"";
    for (char c : text) {
        if (c == '"')
            s += '"';
        s += c;
    }
    s += '"';
    return s;
}

std::string CsvLine(const std::vector<std::string> &fields)
{
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            s += ',';
        s += CsvField(fields[i]);
    }
    s += '\n';
    return s;
}
