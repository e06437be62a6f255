/*
 * Converts the card table to and from CSV rows. Export turns one card view into a row: the seven
 * leading text fields, the six times, three flags as 0 or 1, and the name converted to UTF-8.
 * Import streams the file through ForEachCsvRow. The first row passed on must match the header
 * after trimming and lower-casing, and each later row goes to CheckRow. CheckRow fills a CardForm,
 * has BuildCardAddChecked produce the add record, and refuses slots and UIDs already seen, tracked
 * in two maps shared across rows. Row and file problems are merged and sorted by line.
 */
#include "card_csv.h"

#include <QString>
#include <algorithm>
#include <map>

namespace {

// Fields per data row; it equals the length of CardCsvHeader, 17 names.
constexpr size_t kColumns = 17;

std::string Utf8(const std::u16string &s)
{
    return QString::fromStdU16String(s).toStdString();
}

// An empty field counts as 0, so a blank flag column reads as false; any text other than empty, 0
// or 1 gives nullopt, which CheckRow reports.
std::optional<bool> Flag(const std::string &text)
{
    if (text.empty() || text == "0")
        return false;
    if (text == "1")
        return true;
    return std::nullopt;
}

std::string Lower(std::string s)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// One data row: checked field by field into the add record, or its problem.
void CheckRow(const CsvRow &row, CardAddMode mode, std::map<uint32_t, size_t> &slotLines,
              std::map<uint64_t, size_t> &uidLines, CardCsvImport &result)
{
    const auto problem = [&result](size_t line, std::string reason) {
        result.problems.push_back({line, std::move(reason)});
    };
    // A row of the wrong width is reported and skipped before any indexing, so the fixed indices 0
    // to 16 below are in range.
    if (row.fields.size() != kColumns) {
        problem(row.line, std::to_string(row.fields.size()) + " columns, " + std::to_string(kColumns) +
                              " expected");
        return;
    }
    const auto &v = row.fields;
    CardForm form;
    form.no = v[0];
    form.uid = v[1];
    form.pin = v[2];
    form.start = v[3];
    form.end = v[4];
    form.access = v[5];
    form.weekH = v[6];
    // Columns 7 to 12 are the six times ts1, te1, ts2, te2, ts3, te3, in header order.
    std::copy(v.begin() + 7, v.begin() + 13, form.times.begin());
    const char *flagNames[3] = {"admin", "disabled", "black"};
    bool *flags[3] = {&form.admin, &form.disable, &form.black};
    bool flagsOk = true;
    // Columns 13, 14 and 15 go to admin, disable and black; the loop stops at the first bad flag,
    // so a row gets at most one flag problem.
    for (size_t k = 0; k < 3 && flagsOk; ++k) {
        const auto b = Flag(v[13 + k]);
        if (!b) {
            problem(row.line, std::string(flagNames[k]) + ": '" + v[13 + k] + "' is not 0 or 1");
            flagsOk = false;
        } else {
            *flags[k] = *b;
        }
    }
    if (!flagsOk)
        return;
    form.name = QString::fromStdString(v[16]).toStdU16String();

    CardCsvRecord card;
    card.line = row.line;
    card.uid = form.uid;
    if (const auto error = BuildCardAddChecked(form, mode, card.record)) {
        problem(row.line, error->field + ": " + error->message);
        return;
    }
    // The slot is read back from the built record at offset 8, so ByNo duplicates compare what
    // would be sent rather than the text as written.
    card.no = GetU32(card.record + 8);
    // The same slot or card twice would overwrite or be refused half-way through.
    uint64_t uidValue = 0;
    // The UID bytes from offset 12 are folded from the last to the first, so record[12] ends up as
    // the lowest byte of the map key.
    for (size_t b = kUidSize; b-- > 0;)
        uidValue = uidValue << 8 | card.record[12 + b];
    // Slots are checked for duplicates only when adding by number.
    if (mode == CardAddMode::ByNo) {
        if (const auto it = slotLines.find(card.no); it != slotLines.end()) {
            problem(row.line, "slot " + std::to_string(card.no) + " already on line " + std::to_string(it->second));
            return;
        }
        slotLines[card.no] = row.line;
    }
    if (const auto it = uidLines.find(uidValue); it != uidLines.end()) {
        // The 64-bit key is printed as two 8-digit hex halves, high then low.
        problem(row.line, "uid " + HexText(uint32_t(uidValue >> 32), 8) + HexText(uint32_t(uidValue), 8) +
                              " already on line " + std::to_string(it->second));
        return;
    }
    uidLines[uidValue] = row.line;
    result.cards.push_back(card);
}

}  // namespace

const std::vector<std::string> &CardCsvHeader()
{
    static const std::vector<std::string> header = {
        "no",  "uid", "pin", "start", "end",   "access",   "week",  "ts1", "te1",
        "ts2", "te2", "ts3", "te3",   "admin", "disabled", "black", "name"};
    return header;
}

std::vector<std::string> CardCsvRow(const CardView &c)
{
    std::vector<std::string> row = {c.no, c.uid, c.pin, c.start, c.end, c.access, c.weekH};
    row.insert(row.end(), c.times.begin(), c.times.end());
    for (bool b : {c.admin, c.disable, c.black})
        row.push_back(b ? "1" : "0");
    row.push_back(Utf8(c.name));
    return row;
}

CardCsvImport ReadCardCsv(std::string_view bytes, CardAddMode mode)
{
    CardCsvImport result;
    const auto problem = [&result](size_t line, std::string reason) {
        result.problems.push_back({line, std::move(reason)});
    };
    bool headerSeen = false, headerOk = false;
    std::map<uint32_t, size_t> slotLines;
    std::map<uint64_t, size_t> uidLines;
    // Blank and non-UTF-8 lines are never passed on, so the first row seen is the header; a bad
    // header drops every later row and leaves a single problem.
    const std::vector<CsvProblem> fileProblems = ForEachCsvRow(bytes, [&](CsvRow &&row) {
        if (!headerSeen) {
            headerSeen = true;
            std::vector<std::string> names;
            for (const std::string &f : row.fields)
                names.push_back(Lower(std::string(TrimBlanks(f))));
            headerOk = names == CardCsvHeader();
            if (!headerOk) {
                std::string expected;
                for (const std::string &h : CardCsvHeader())
                    expected += (expected.empty() ? "" : ",") + h;
                problem(row.line, "the header is not " + expected);
            }
            return;
        }
        if (!headerOk)
            return;
        CheckRow(row, mode, slotLines, uidLines, result);
    });
    result.problems.insert(result.problems.end(), fileProblems.begin(), fileProblems.end());
    if (!headerSeen && result.problems.empty())
        problem(1, "no header row");
    // std::sort is not stable, so two problems on the same line may come out in either order.
    std::sort(result.problems.begin(), result.problems.end(),
              [](const CsvProblem &a, const CsvProblem &b) { return a.line < b.line; });
    return result;
}
