// CSV both ways: fields that need quoting come back as written, card rows become the
// exact add record or are refused with their line and the column at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl/card_csv.h"
#include "ctl/csv_text.h"

namespace {

// Seventeen columns in this order. A row with one column fewer or one more is refused by its
// count, as the last cases of BadRowsAreNamedByLineAndColumn check.
const std::string kHeader = "no,uid,pin,start,end,access,week,ts1,te1,ts2,te2,ts3,te3,admin,disabled,black,name\n";
// The start date uses '-' and the end date '/', and both are accepted. Access is 00F, week is 7F,
// and there is one window from 08:00 to 17:30; admin and black are ticked, disabled is not.
const std::string kGood = "5,1A2B,1234,2026-03-04 05:06,2027/12/31 23:59,00F,7F,08:00,17:30,00:00,00:00,00:00,00:00,1,0,1,Anna\n";

TEST(CsvText, FieldsComeBackAsWritten)
{
    // Quoting cases: a comma, inner quotes, a leading blank, a line end, a lone quote, a lone
    // comma and Chinese text. The second row of two empty fields must come back as two fields, not
    // be read as an empty line.
    const std::vector<std::vector<std::string>> rows = {
        {"plain", "", "with, comma", "say \"hi\"", "张伟", " leading blank", "two\nlines", "\"", ","},
        {"", ""},
        {"last"},
    };
    std::string file;
    for (const auto &r : rows)
        file += CsvLine(r);
    const CsvFile back = ReadCsv(file);
    ASSERT_TRUE(back.problems.empty());
    ASSERT_EQ(back.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(back.rows[i].fields, rows[i]) << "row " << i;
    // A row is numbered by the line it starts on, even after a field with a line end.
    EXPECT_EQ(back.rows[1].line, 3u);
    EXPECT_EQ(back.rows[2].line, 4u);
}

TEST(CsvText, SpreadsheetHabits)
{
    // A byte order mark, CRLF line ends, an empty line and no line end at the end.
    const CsvFile f = ReadCsv("\xEF\xBB\xBF" "a,b\r\n\r\n1,\"x\"\"y\"\r\n2,z");
    ASSERT_TRUE(f.problems.empty());
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(f.rows[0].fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.rows[1].fields, (std::vector<std::string>{"1", "x\"y"}));
    EXPECT_EQ(f.rows[1].line, 3u);
    EXPECT_EQ(f.rows[2].fields, (std::vector<std::string>{"2", "z"}));
}

TEST(CsvText, Utf8Check)
{
    struct Case {
        const char *bytes;
        bool utf8;
    } cases[] = {
        {"abc", true},          {"\xE5\xBC\xA0", true},  {"\xF0\x9F\x98\x80", true},
        {"\xE5\xBC", false},    {"\xC0\xAF", false},     {"\xED\xA0\x80", false},  // overlong, surrogate
        {"caf\xE9", false},     {"\xFF", false},
    };
    // Rejected inputs are a cut-off three-byte sequence, an overlong encoding, a UTF-16 surrogate,
    // a Latin-1 é and a lone 0xFF byte.
    for (const Case &c : cases)
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(CardCsv, GoodRowBuildsTheExactRecord)
{
    const CardCsvImport in = ReadCardCsv(kHeader + kGood, CardAddMode::ByNo);
    // The streamed reason is evaluated only when the assertion fails, that is, only when problems
    // has an entry.
    ASSERT_TRUE(in.problems.empty()) << in.problems[0].reason;
    ASSERT_EQ(in.cards.size(), 1u);
    const uint8_t *r = in.cards[0].record;
    EXPECT_EQ(in.cards[0].line, 2u);
    EXPECT_EQ(in.cards[0].no, 5u);
    const std::vector<uint8_t> head(r, r + 64);
    // Traced from kGood: slot 5 sits big-endian in bytes 8 to 11, and UID 1A2B is stored as 2B 1A.
    // PIN 1234 becomes 12 34 padded with FF. 2026 is 0x07EA and 2027 is 0x07EB, each followed by
    // month, day, hour and minute. Access 00F fills bytes 41 and 42, week 7F is byte 49, and the
    // first window, 8:00 to 17:30, fills bytes 50 to 53.
    const std::vector<uint8_t> expected = {
        0x01, 0, 0, 0, 0, 0, 0, 0,                 // add
        0, 0, 0, 5,                                // slot
        0x2B, 0x1A, 0, 0, 0, 0, 0, 0,              // UID, least significant first
        0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // PIN
        0x07, 0xEA, 3, 4, 5, 6,                    // start
        0x07, 0xEB, 12, 31, 23, 59,                // end
        0, 0x00, 0x0F,                             // byte 40, access mask
        0, 0, 0, 0, 0,                             // 43-47
        0x10 | 0x02 | 0x40,                        // admin, black (by slot)
        0x7F,                                      // week mask
        8, 0, 17, 30, 0, 0, 0, 0, 0, 0, 0, 0,      // windows
        0, 0};
    EXPECT_EQ(head, expected);
    // From byte 64 the name is stored as UTF-16 units, high byte first, so 'A' is 0x00 0x41.
    EXPECT_EQ(std::vector<uint8_t>(r + 64, r + 72), (std::vector<uint8_t>{0, 'A', 0, 'n', 0, 'n', 0, 'a'}));
}

TEST(CardCsv, NameAndEmptyFields)
{
    // A name with a comma, quotes and Chinese characters; an empty PIN, empty dates,
    // masks and windows take the open card's values.
    const std::string row = "7,99,,,,,,,,,,,,0,0,0,\"Li, \"\"Wei\"\" 李伟\"\n";
    const CardCsvImport in = ReadCardCsv(kHeader + row, CardAddMode::ByNo);
    ASSERT_TRUE(in.problems.empty()) << in.problems[0].reason;
    const uint8_t *r = in.cards[0].record;
    // The open card's values are a PIN of all FF and dates from 0x07D0 (2000) Jan 1 00:00 to
    // 0x0814 (2068) Jan 1 00:00. They also include access 0x0FFF, week 0xFF and 59 in byte 53, the
    // first window's end minute.
    EXPECT_EQ(std::vector<uint8_t>(r + 20, r + 28), std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(std::vector<uint8_t>(r + 28, r + 40),
              (std::vector<uint8_t>{0x07, 0xD0, 1, 1, 0, 0, 0x08, 0x14, 1, 1, 0, 0}));
    EXPECT_EQ(r[41] << 8 | r[42], 0x0FFF);
    EXPECT_EQ(r[49], 0xFF);
    EXPECT_EQ(r[53], 59);
    const std::u16string name = u"Li, \"Wei\" 李伟";
    for (size_t i = 0; i < name.size(); ++i)
        EXPECT_EQ(char16_t(r[64 + 2 * i] << 8 | r[65 + 2 * i]), name[i]) << i;
    // A zero UTF-16 unit follows the name's last character.
    EXPECT_EQ(r[64 + 2 * name.size()] | r[65 + 2 * name.size()], 0);
    // Written back, the name is the one field that needs quotes.
    CardView v;
    v.no = "7";
    v.name = name;
    // Only the name is quoted, with its inner quotes doubled. The comma before it and the line end
    // after it show that it is the last field.
    EXPECT_NE(CsvLine(CardCsvRow(v)).find(",\"Li, \"\"Wei\"\" 李伟\"\n"), std::string::npos);
}

// The reasons give the ranges the reader keeps: slot 1 to 4294967295 and a nonzero UID of 1 to 16
// hex digits. A PIN may have up to 16 hex digits, access goes up to FFFF and week up to FF. Times
// are hh:mm with two-digit hours below 24, flags are 0 or 1, and a name has at most 16 characters.
TEST(CardCsv, BadRowsAreNamedByLineAndColumn)
{
    struct Case {
        const char *what;
        std::string row;
        const char *reason;  // start of the reason
    } cases[] = {
        {"slot not a number", "x1,1A,,,,,,,,,,,,0,0,0,A\n", "no: 'x1' is not a valid integer value"},
        {"slot 0", "0,1A,,,,,,,,,,,,0,0,0,A\n", "no: '0' is not a number from 1 to 4294967295"},
        {"slot past 32 bits", "4294967296,1A,,,,,,,,,,,,0,0,0,A\n", "no: '4294967296' is not a number from 1 to"},
        {"no UID", "1,,,,,,,,,,,,,0,0,0,A\n", "uid: '' is not a UID"},
        {"UID of zeros", "1,0000,,,,,,,,,,,,0,0,0,A\n", "uid: '0000' is not a UID"},
        {"UID of 17 digits", "1,1234567890ABCDEF1,,,,,,,,,,,,0,0,0,A\n", "uid: '1234567890ABCDEF1' is not a UID"},
        {"UID not hexadecimal", "1,12G4,,,,,,,,,,,,0,0,0,A\n", "uid: '12G4' is not a UID of 1 to 16 hexadecimal digits"},
        {"PIN not hexadecimal", "1,1A,12 4,,,,,,,,,,,0,0,0,A\n", "pin: '12 4' is not a PIN of up to 16 hexadecimal digits"},
        {"no such day", "1,1A,,2026/02/30,,,,,,,,,,0,0,0,A\n", "start: '2026/02/30' is not a date"},
        {"end not a date", "1,1A,,,soon,,,,,,,,,0,0,0,A\n", "end: 'soon' is not a date yyyy/mm/dd hh:mm"},
        {"access past 16 bits", "1,1A,,,,10000,,,,,,,,0,0,0,A\n", "access: '10000' is not a hexadecimal number from 0 to FFFF"},
        {"week past a byte", "1,1A,,,,,100,,,,,,,0,0,0,A\n", "week: '100' is not a hexadecimal number from 0 to FF"},
        {"hour 24", "1,1A,,,,,,24:00,,,,,,0,0,0,A\n", "ts1: '24:00' is not a time hh:mm"},
        {"window time without its zero", "1,1A,,,,,,,,7:30,,,,0,0,0,A\n", "ts2: '7:30' is not a time hh:mm"},
        {"flag 2", "1,1A,,,,,,,,,,,,2,0,0,A\n", "admin:"},
        {"flag yes", "1,1A,,,,,,,,,,,,0,0,yes,A\n", "black:"},
        {"name of 17 characters", "1,1A,,,,,,,,,,,,0,0,0,ABCDEFGHIJKLMNOPQ\n", "name: 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters"},
        {"16 columns", "1,1A,,,,,,,,,,,0,0,0,A\n", "16 columns"},
        {"18 columns", "1,1A,,,,,,,,,,,,0,0,0,A,B\n", "18 columns"},
        {"not UTF-8", "1,1A,,,,,,,,,,,,0,0,0,caf\xE9\n", "not UTF-8"},
        {"open quote", "1,1A,,,,,,,,,,,,0,0,0,\"A\n", "a quote"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A good row before and after: only the bad one is named, on line 3.
        const CardCsvImport in =
            ReadCardCsv(kHeader + "2,2B,,,,,,,,,,,,0,0,0,B\n" + c.row + (c.row.back() == '\n' ? "" : "\n") +
                            "3,3C,,,,,,,,,,,,0,0,0,C\n",
                        CardAddMode::ByNo);
        ASSERT_FALSE(in.problems.empty());
        EXPECT_EQ(in.problems[0].line, 3u);
        // rfind at position 0 returns 0 only when the reason starts with the expected text.
        EXPECT_EQ(in.problems[0].reason.rfind(c.reason, 0), 0u) << in.problems[0].reason;
        EXPECT_EQ(in.problems.size(), 1u);
    }
}

TEST(CardCsv, FileLevelProblems)
{
    struct Case {
        const char *what;
        std::string file;
        CardAddMode mode;
        size_t line;
        const char *reason;
    } cases[] = {
        {"wrong header", "no,uid,pin\n1,1A,\n", CardAddMode::ByNo, 1, "the header is not"},
        {"empty file", "", CardAddMode::ByNo, 1, "no header row"},
        {"slot twice", kHeader + "4,1A,,,,,,,,,,,,0,0,0,A\n4,2B,,,,,,,,,,,,0,0,0,B\n", CardAddMode::ByNo, 3,
         "slot 4 already on line 2"},
        {"UID twice, written differently", kHeader + "4,1A,,,,,,,,,,,,0,0,0,A\n5,001a,,,,,,,,,,,,0,0,0,B\n",
         CardAddMode::ByNo, 3, "uid 000000000000001A already on line 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CardCsvImport in = ReadCardCsv(c.file, c.mode);
        ASSERT_EQ(in.problems.size(), 1u);
        EXPECT_EQ(in.problems[0].line, c.line);
        EXPECT_EQ(in.problems[0].reason.rfind(c.reason, 0), 0u) << in.problems[0].reason;
    }
}

// In ByUid mode the slot column may be empty and no stays 0. Byte 48 then differs from the ByNo
// record for the same black flag.
TEST(CardCsv, ByUidLeavesTheSlotToTheController)
{
    const CardCsvImport in = ReadCardCsv(kHeader + ",1A,,,,,,,,,,,,0,0,1,A\n", CardAddMode::ByUid);
    ASSERT_TRUE(in.problems.empty()) << in.problems[0].reason;
    EXPECT_EQ(in.cards[0].no, 0u);
    EXPECT_EQ(in.cards[0].record[48], 0x10 | 0x01 | 0x04);  // blacklisted the by-UID way
}

}  // namespace
