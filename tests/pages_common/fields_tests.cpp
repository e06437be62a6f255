// The shared field conversions: UID, PIN, time of day, clock record, hex pairs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/fields.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

struct UidCase {
    const char *text;
    Bytes8 bytes;      // least significant first, as sent
    const char *back;  // shown back
};

const UidCase kUidCases[] = {
    {"1A", {0x1A, 0, 0, 0, 0, 0, 0, 0}, "000000000000001A"},
    {"0000000099B7B334", {0x34, 0xB3, 0xB7, 0x99, 0, 0, 0, 0}, "0000000099B7B334"},
    {"0102030405060708", {8, 7, 6, 5, 4, 3, 2, 1}, "0102030405060708"},
    {"abc", {0xBC, 0x0A, 0, 0, 0, 0, 0, 0}, "0000000000000ABC"},
    {"", {0, 0, 0, 0, 0, 0, 0, 0}, "0000000000000000"},
    // Only the rightmost 16 digits count.
    {"FF0102030405060708", {8, 7, 6, 5, 4, 3, 2, 1}, "0102030405060708"},
};

TEST(Uid, TextToBytesAndBack)
{
    for (const auto &c : kUidCases) {
        SCOPED_TRACE(c.text);
        Bytes8 b{};
        ASSERT_TRUE(UidFromText(c.text, b.data()));
        EXPECT_EQ(b, c.bytes);
        EXPECT_EQ(UidToText(b.data()), c.back);
    }
}

TEST(Uid, PairThatIsNotHexFails)
{
    for (const char *t : {"12G4", "00 1", "-1"}) {
        SCOPED_TRACE(t);
        Bytes8 b{};
        EXPECT_FALSE(UidFromText(t, b.data()));
    }
}

struct PinCase {
    const char *text;
    Bytes8 bytes;
    const char *back;
};

const PinCase kPinCases[] = {
    {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
    {"1234", {0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "1234"},
    {"123", {0x12, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "123"},
    {"5101", {0x51, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "5101"},
    {"0123456789012345", {0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45}, "0123456789012345"},
};

TEST(Pin, TextToBytesAndBack)
{
    for (const auto &c : kPinCases) {
        SCOPED_TRACE(c.text);
        Bytes8 b{};
        ASSERT_TRUE(PinFromText(c.text, b.data()));
        EXPECT_EQ(b, c.bytes);
        EXPECT_EQ(PinToText(b.data()), c.back);
    }
}

TEST(Pin, ShownBackSkipsFFBytesAndTrailingFNibble)
{
    const Bytes8 b{0xFF, 0x12, 0xFF, 0x3F, 0xF1, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(PinToText(b.data()), "123F1");
    Bytes8 out{};
    EXPECT_FALSE(PinFromText("12x4", out.data()));
}

TEST(TimeOfDay, TextBothWays)
{
    struct Case {
        const char *text;
        bool ok;
        int hour, minute;
    };
    const Case cases[] = {
        {"07:30", true, 7, 30},
        {"23:59", true, 23, 59},
        {"00:00", true, 0, 0},
        {"7:30", false, 0, 0},   // characters 1-2 are "7:"
        {"", false, 0, 0},
        {"12", false, 0, 0},     // no minute
        {"-1:30", false, 0, 0},  // would wrap to 0xFF
        {"ab:cd", false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = TimeOfDayFromText(c.text);
        ASSERT_EQ(t.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(t->hour, c.hour);
            EXPECT_EQ(t->minute, c.minute);
            EXPECT_EQ(TimeOfDayText(t->hour, t->minute), c.text);
        }
    }
}

TEST(ClockRecord, BothWays)
{
    const ClockSample t{2026, 3, 14, 15, 9, 26};
    uint8_t rec[kClockRecordSize] = {};
    PutClockRecord(rec, t);
    const Bytes8 expected{0x07, 0xEA, 3, 14, 15, 9, 26, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rec));

    rec[7] = 5;
    uint8_t extra = 0;
    const ClockSample back = GetClockRecord(rec, &extra);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 14);
    EXPECT_EQ(back.hour, 15);
    EXPECT_EQ(back.minute, 9);
    EXPECT_EQ(back.second, 26);
    EXPECT_EQ(extra, 5);
}

TEST(HexPairs, ParseAndFormat)
{
    uint8_t b[4] = {};
    EXPECT_TRUE(ParseHexBytes("0A1bFF00", 4, b));
    EXPECT_EQ(HexString(b, 4), "0A1BFF00");
    EXPECT_EQ(HexString(b, 2, " "), "0A 1B");
    EXPECT_TRUE(ParseHexBytes("01 02 03", 3, b, 3));
    EXPECT_EQ(HexString(b, 3), "010203");

    std::string bad;
    EXPECT_FALSE(ParseHexBytes("01 0Z", 2, b, 3, &bad));
    EXPECT_EQ(bad, "0Z");
    // Missing pairs do not convert.
    EXPECT_FALSE(ParseHexBytes("01", 2, b, 2, &bad));
    EXPECT_EQ(bad, "");
    EXPECT_EQ(HexText(0xA, 4), "000A");
    EXPECT_EQ(HexText(0x1234ABCD, 8), "1234ABCD");
}

}  // namespace
