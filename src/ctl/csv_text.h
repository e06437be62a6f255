#pragma once
// Comma-separated values as spreadsheets write them: a field with a comma, a quote, a
// line end or a blank at either end is quoted, a quote inside doubled. Reading keeps
// the line each row starts on, for messages about it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    size_t line = 0;  // 1-based line of the file the row starts on
    std::vector<std::string> fields;
};

struct CsvProblem {
    size_t line = 0;
    std::string reason;
};

struct CsvFile {
    std::vector<CsvRow> rows;             // the header row first; empty lines are skipped
    std::vector<CsvProblem> problems;     // lines that are not UTF-8, an open quote
};

// Reads a whole file's bytes (a UTF-8 byte order mark at the start is skipped). A line
// that is not UTF-8 is reported and its row left out; so is a row whose quote never
// closes.
CsvFile ReadCsv(std::string_view bytes);

// The same one row at a time, so a large file is never held as rows; the problems are
// returned at the end.
std::vector<CsvProblem> ForEachCsvRow(std::string_view bytes, const std::function<void(CsvRow &&)> &take);

// One field as written into a row.
std::string CsvField(std::string_view text);
// The fields joined with commas, with "\n" at the end.
std::string CsvLine(const std::vector<std::string> &fields);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);
