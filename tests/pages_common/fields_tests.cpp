// The shared field conversions: UID, PIN, time of day, clock record, hex pairs, typed
// numbers that must fit their field.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <string>

#include "ui/fields.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

struct UidCase {
    const char *text;
    // The text "abc" is 0x0ABC and is stored as BC 0A.
    Bytes8 bytes;      // least significant first, as sent
    const char *back;  // shown back
};

// The 18-digit case keeps only its rightmost 16 digits, and the leading FF is dropped.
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

// A blank or a minus sign inside the text makes a pair that is not hex.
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

// Two digits per byte, high nibble first. Unused bytes are FF, and an odd count pads the last low
// nibble with F, so "123" becomes 12 3F.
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

// FF bytes are skipped, and F is dropped only as a low nibble. So 12 gives "12", 3F gives "3" and
// F1 gives "F1", making "123F1".
TEST(Pin, ShownBackSkipsFFBytesAndTrailingFNibble)
{
    const Bytes8 b{0xFF, 0x12, 0xFF, 0x3F, 0xF1, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(PinToText(b.data()), "123F1");
    Bytes8 out{};
    EXPECT_FALSE(PinFromText("12x4", out.data()));
}

// The third argument receives the offending pair as it was typed.
TEST(Pin, PairThatIsNotHexIsNamed)
{
    Bytes8 b{};
    std::string bad;
    EXPECT_FALSE(PinFromText("12G4", b.data(), &bad));
    EXPECT_EQ(bad, "G4");
}

// Only exactly two digits, a colon and two digits convert. Accepted texts round-trip through
// TimeOfDayText.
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
    // The year 2026 is 0x07EA, stored as 07 EA; each other field takes one byte, and
    // PutClockRecord leaves byte 7 zero.
    const ClockSample t{2026, 3, 14, 15, 9, 26};
    uint8_t rec[kClockRecordSize] = {};
    PutClockRecord(rec, t);
    const Bytes8 expected{0x07, 0xEA, 3, 14, 15, 9, 26, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rec));

    // GetClockRecord hands byte 7 back through extra, here 5.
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
    // With 3 as the fourth argument, pairs three characters apart are read across the blanks of
    // "01 02 03".
    EXPECT_TRUE(ParseHexBytes("01 02 03", 3, b, 3));
    EXPECT_EQ(HexString(b, 3), "010203");

    std::string bad;
    EXPECT_FALSE(ParseHexBytes("01 0Z", 2, b, 3, &bad));
    EXPECT_EQ(bad, "0Z");
    // Missing pairs do not convert.
    EXPECT_FALSE(ParseHexBytes("01", 2, b, 2, &bad));
    EXPECT_EQ(bad, "");
    EXPECT_EQ(TrimBlanks(" \t0A 1B\r\n"), "0A 1B");
    EXPECT_EQ(TrimBlanks("  "), "");
    EXPECT_EQ(HexText(0xA, 4), "000A");
    EXPECT_EQ(HexText(0x1234ABCD, 8), "1234ABCD");
}

struct RangeCase {
    const char *text;
    uint32_t max;
    bool hex;
    std::optional<uint32_t> value;
};

// Decimal mode also takes "$FF" and "0x100" as hex numbers, and 0x100 is past 0xFF. Hex mode wants
// digits only, so "-1" is refused there.
const RangeCase kRangeCases[] = {
    {"255", 0xFF, false, 255},
    {"300", 0xFF, false, std::nullopt},  // never cut to 0x2C
    {"-1", 0xFF, false, std::nullopt},   // never wrapped to 0xFF
    {"65535", 0xFFFF, false, 65535},
    {"70000", 0xFFFF, false, std::nullopt},
    {"$FF", 0xFF, false, 255},
    {"0x100", 0xFF, false, std::nullopt},
    {"", 0xFF, false, std::nullopt},
    {"FFFF", 0xFFFF, true, 0xFFFF},
    {"10000", 0xFFFF, true, std::nullopt},
    {"7f", 0xFF, true, 0x7F},
    {"-1", 0xFF, true, std::nullopt},
    {"", 0xFF, true, std::nullopt},
};

TEST(TypedNumber, AcceptedOnlyWithinItsField)
{
    for (const auto &c : kRangeCases) {
        SCOPED_TRACE(std::string(c.text) + (c.hex ? " hex" : " dec"));
        EXPECT_EQ(c.hex ? HexFromText(c.text, c.max) : UnsignedFromText(c.text, c.max), c.value);
    }
}

// Only the first refusal is kept: edB's "300" returns 0 and is recorded, and the later hex and
// time failures leave it in place.
TEST(TypedNumber, ReaderKeepsTheFirstRefusal)
{
    FieldReader r;
    EXPECT_EQ(r.number("edA", "12", 0xFF), 12u);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.number("edB", "300", 0xFF), 0u);
    r.hex("edC", "zz", 0xFF);
    r.time("edD", "7:30");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edB");
    EXPECT_EQ(r.error()->message, "'300' is not a number from 0 to 255");
}

// A time field carries hour and minute as a byte each: only a time within the day goes.
TEST(TypedNumber, TimeWithinTheDay)
{
    const struct {
        const char *text;
        bool ok;
    } cases[] = {{"00:00", true}, {"23:59", true}, {"07:30", true}, {"24:00", false},
                 {"12:60", false}, {"99999", false}, {"7:30", false}, {"-1:00", false}};
    for (const auto &c : cases) {
        FieldReader r;
        // 24:00 and 12:60 are two-digit texts but fall outside the day, so they are refused too.
        const TimeOfDay t = r.time("edT", c.text);
        EXPECT_EQ(r.ok(), c.ok) << c.text;
        if (!c.ok)
            EXPECT_EQ(r.error()->field, "edT") << c.text;
        else
            EXPECT_EQ(TimeOfDayText(t.hour, t.minute), c.text);
    }
}

// The fallback 1 covers only text that is no number; 256 is a number too large and is refused.
TEST(TypedNumber, OwnFallbackOnlyForTextThatIsNoNumber)
{
    FieldReader r;
    EXPECT_EQ(r.numberOr("edDoor", "abc", 0xFF, 1), 1u);
    EXPECT_EQ(r.numberOr("edDoor", "", 0xFF, 1), 1u);
    EXPECT_TRUE(r.ok());
    r.numberOr("edDoor", "256", 0xFF, 1);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edDoor");
}

// "-1" is not hex digits, so it takes the fallback 7. "100" is hex but past 0xFF, so edSetPIN is
// refused.
TEST(TypedNumber, HexFallbackOnlyForTextThatIsNoHexNumber)
{
    FieldReader r;
    EXPECT_EQ(r.hexOr("edSN", "1001000A", 0xFFFFFFFF, 0), 0x1001000Au);
    EXPECT_EQ(r.hexOr("edSN", "10G1", 0xFFFFFFFF, 0), 0u);
    EXPECT_EQ(r.hexOr("edSN", "", 0xFFFFFFFF, 7), 7u);
    EXPECT_EQ(r.hexOr("edSN", "-1", 0xFFFFFFFF, 7), 7u);
    EXPECT_TRUE(r.ok());
    r.hexOr("edSetPIN", "100", 0xFF, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edSetPIN");
}

TEST(TypedNumber, LoopDelayNeverNegative)
{
    // Negative values become 0, and text that is no number, such as "1O0" with the letter O, takes
    // the default 100.
    const std::pair<const char *, int> cases[] = {
        {"250", 250}, {"0", 0}, {"$10", 16}, {"-5", 0}, {"", 100}, {"1O0", 100},
    };
    for (const auto &[text, ms] : cases)
        EXPECT_EQ(LoopDelayMs(text, 100), ms) << text;
}

TEST(TypedNumber, ListWithoutSelectionIsRefused)
{
    // Index 4 of a four-item list is refused like -1. cmbB is named because it fails first.
    FieldReader r;
    EXPECT_EQ(r.index("cmbA", 3, 4), 3);
    EXPECT_TRUE(r.ok());
    r.index("cmbB", 4, 4);
    r.index("cmbC", -1, 4);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "cmbB");
    EXPECT_EQ(ListIndexFromByte(3, 4), 3);
    EXPECT_EQ(ListIndexFromByte(4, 4), -1);
    EXPECT_EQ(ListIndexFromByte(-1, 4), -1);
}

TEST(TypedNumber, HexFallbackOnlyForTextThatIsNoHex)
{
    FieldReader r;
    EXPECT_EQ(r.hexOr("edChar", "0D", 0xFF, 0x20), 0x0Du);
    EXPECT_EQ(r.hexOr("edChar", "G1", 0xFF, 0x20), 0x20u);
    EXPECT_EQ(r.hexOr("edChar", "", 0xFF, 0x20), 0x20u);
    // hexOr takes bare digits only, so "0x0D" takes the fallback. The nine digits below are hex
    // too long and are refused rather than falling back.
    EXPECT_EQ(r.hexOr("edChar", "0x0D", 0xFF, 0x20), 0x20u);  // typed as digits only
    EXPECT_TRUE(r.ok());
    r.hexOr("edChar", "1FF", 0xFF, 0x20);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edChar");
    FieldReader longer;
    longer.hexOr("edChar", "123456789", 0xFF, 0x20);  // more than 32 bits is still hex
    EXPECT_FALSE(longer.ok());
}

TEST(TypedText, RefusedPastItsFieldNeverCut)
{
    // A text one character past 32 returns empty, and the message states the limit.
    FieldReader r;
    const std::string full(32, 'S');
    EXPECT_EQ(r.text("edSSID", full, 32), full);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text("edSSID", full + "T", 32), "");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edSSID");
    EXPECT_NE(r.error()->message.find("32"), std::string::npos);
}

struct Ipv4Case {
    const char *text;
    std::optional<Ipv4Bytes> bytes;
};

// Exactly four dotted decimal parts from 0 to 255 with no blanks. A part may have up to three
// digits, so "010" is 10, while "0001" is refused.
const Ipv4Case kIpv4Cases[] = {
    {"192.168.1.11", Ipv4Bytes{192, 168, 1, 11}},
    {"0.0.0.0", Ipv4Bytes{0, 0, 0, 0}},
    {"255.255.255.255", Ipv4Bytes{255, 255, 255, 255}},
    {"010.1.1.1", Ipv4Bytes{10, 1, 1, 1}},  // decimal, never octal
    {"192.168.1.256", std::nullopt},
    {"192.168.1", std::nullopt},
    {"192.168.1.1.1", std::nullopt},
    {"192.168..1", std::nullopt},
    {"192.168.1.1 ", std::nullopt},
    {" 192.168.1.1", std::nullopt},
    {"192.168.1.-1", std::nullopt},
    {"192.168.1.0001", std::nullopt},
    {"192.168.1.x", std::nullopt},
    {"", std::nullopt},
};

TEST(Ipv4, DottedDecimalOnly)
{
    for (const auto &c : kIpv4Cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ipv4FromText(c.text), c.bytes);
    }
    const uint8_t a[4] = {192, 168, 1, 254};
    EXPECT_EQ(Ipv4Text(a), "192.168.1.254");
}

// The gateway is named because it fails before the net mask, and the message quotes the typed
// text.
TEST(Ipv4, ReaderNamesTheField)
{
    FieldReader r;
    EXPECT_EQ(r.ipv4("edWiFiIP", "10.0.0.1"), (Ipv4Bytes{10, 0, 0, 1}));
    r.ipv4("edWiFiGateway", "10.0.0");
    r.ipv4("edWiFiNetMask", "x");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error()->field, "edWiFiGateway");
    EXPECT_EQ(r.error()->message, "'10.0.0' is not a valid IP address");
}

// At least one character, every one a hex digit; no prefix, blank, comma or CR.
TEST(HexDigits, OnlyDigitsAndAtLeastOne)
{
    EXPECT_TRUE(IsHexDigits("FFFFffff0123456789ABCDEF01234567"));
    EXPECT_FALSE(IsHexDigits(""));
    EXPECT_FALSE(IsHexDigits("12,34"));
    EXPECT_FALSE(IsHexDigits("12\r"));
    EXPECT_FALSE(IsHexDigits("0x12"));
    EXPECT_FALSE(IsHexDigits("12 "));
}

TEST(BitText, BitZeroLeftmost)
{
    // 0x0005 has bits 0 and 2 set, written from bit 0 leftwards as "101", and then nine zeros to
    // fill 12 places.
    EXPECT_EQ(BitsText(0x0005, 12), "101000000000");
    EXPECT_EQ(BitsText(0x8001, 16), "1000000000000001");
    EXPECT_EQ(BitsText(0xFFFF, 4), "1111");
}

TEST(FieldNumber, FitsItsFieldOrIsTold)
{
    using K = FieldNumber::Kind;
    struct Case {
        const char *text;
        bool hex;
        uint32_t max;
        K kind;
        uint32_t value;
    };
    // value is 0 whenever kind is not Value. A sign or digits beyond the range count as
    // OutOfRange, while a stray character counts as NotANumber.
    const Case cases[] = {
        {"255", false, 0xFF, K::Value, 255},
        {"$FF", false, 0xFF, K::Value, 255},
        {"300", false, 0xFF, K::OutOfRange, 0},
        {"-1", false, 0xFF, K::OutOfRange, 0},
        {"65535", false, 0xFFFF, K::Value, 65535},
        {"70000", false, 0xFFFF, K::OutOfRange, 0},
        {"12a", false, 0xFF, K::NotANumber, 0},
        {"", false, 0xFF, K::NotANumber, 0},
        {"FFFFFFFF", true, 0xFFFFFFFF, K::Value, 0xFFFFFFFF},
        {"1ff", true, 0xFF, K::OutOfRange, 0},
        // Nine digits are a number too long for 32 bits, not a text that is no number.
        {"123456789", true, 0xFFFFFFFF, K::OutOfRange, 0},
        {"12 3", true, 0xFFFFFFFF, K::NotANumber, 0},
        {"-1", true, 0xFF, K::NotANumber, 0},
        // Decimal digits past the strict conversion are a number too large, never "no
        // number" (which would take a field's fallback); an unsigned 32-bit field takes
        // what fits it.
        {"99999999999", false, 0xFFFF, K::OutOfRange, 0},
        {"-99999999999", false, 0xFFFFFFFF, K::OutOfRange, 0},
        {"4294967295", false, 0xFFFFFFFF, K::Value, 0xFFFFFFFF},
        {"4294967296", false, 0xFFFFFFFF, K::OutOfRange, 0},
        {"2147483648", false, 0xFFFF, K::OutOfRange, 0},
        {"9999999999a", false, 0xFFFFFFFF, K::NotANumber, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const FieldNumber n = c.hex ? HexField(c.text, c.max) : DecimalField(c.text, c.max);
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.value, c.value);
    }
}

// What a refusal tells: the rule's reason quoting what was typed, never a conversion's
// "0x", never half a character, at most 40 characters of a long text.
TEST(Refusal, ReasonQuotesWhatWasTyped)
{
    struct Case {
        FieldRule rule;
        std::string typed;
        int64_t low, high;
        const char *message;
    };
    // The TooLong row builds 123 'x' and replaces all of them with 41 'x'. The typed text is
    // therefore 41 characters, and the quote keeps 40 followed by "...".
    const Case cases[] = {
        {FieldRule::Number, "ZZ", 0, 0, "'ZZ' is not a valid integer value"},
        {FieldRule::Range, "-1", 0, 65535, "'-1' is not a number from 0 to 65535"},
        {FieldRule::HexRange, "1FFFF", 0, 0xFFFF, "'1FFFF' is not a hexadecimal number from 0 to FFFF"},
        {FieldRule::TooManyBytes, std::string(45, 'A'), 0, 66,
         "'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...' holds more than 66 bytes"},
        // A mark in the typed text is text, not a place for a number.
        {FieldRule::Time, "%2%3", 0, 0, "'%2%3' is not a time hh:mm"},
        {FieldRule::Item, "-1", 0, 0, "No item of the list is selected"},
        // Forty characters of Chinese are cut at a character's end.
        {FieldRule::TooLong, std::string(41 * 3, 'x').replace(0, 123, 41, 'x'), 0, 16,
         "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is longer than 16 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const FieldError e = Refusal("edX", c.rule, c.typed, c.low, c.high);
        EXPECT_EQ(e.field, "edX");
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.typed, c.typed);
    }
    // U+4E2D takes three UTF-8 bytes, so the 40 characters kept are 120 bytes.
    std::string chinese;
    for (int i = 0; i < 41; ++i)
        chinese += "\u4E2D";
    const std::string quoted = QuotedTyped(chinese);
    EXPECT_EQ(quoted, chinese.substr(0, 40 * 3) + "...");
}

TEST(Refusal, PairsQuoteWholeCharacters)
{
    // "ä" is two bytes: a pair that starts or ends inside it is widened to the whole
    // character, so the message never holds half of one.
    const std::string text = "0\u00e4 1";
    EXPECT_EQ(WholeCharacters(text, 0, 2), "0\u00e4");
    EXPECT_EQ(WholeCharacters(text, 2, 2), "\u00e4 ");
    EXPECT_EQ(WholeCharacters(text, 9, 2), "");
    uint8_t out[4];
    std::string bad;
    EXPECT_FALSE(ParseHexBytes("AA\u00e4", 2, out, 2, &bad));
    EXPECT_EQ(bad, "\u00e4");
    bool runsOn = false;
    // "0203" puts a digit where a blank belongs, so the three characters "020" are quoted and
    // runsOn is set.
    EXPECT_FALSE(ParseByteList("01 0203", 2, out, &bad, &runsOn));
    EXPECT_EQ(bad, "020");
    EXPECT_TRUE(runsOn);
}

TEST(Refusal, HalfCharacterInUtf16IsRefused)
{
    // at is the index of the first unpaired surrogate. When the reader refuses, it keeps nothing
    // and quotes the text before that index as UTF-8: "Ab" for the first bad case.
    const struct {
        std::u16string text;
        size_t at;  // npos: whole
    } cases[] = {
        {u"Hello", std::u16string::npos},
        {u"A\U0001F600B", std::u16string::npos},  // a pair is one character
        {std::u16string(u"Ab") + char16_t(0xD83D), 2},
        {std::u16string(u"Ab") + char16_t(0xDE00) + u"c", 2},
        {std::u16string(1, char16_t(0xD83D)) + u"x", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LoneSurrogateAt(c.text), c.at);
        FieldReader r;
        const std::u16string_view kept = r.utf16("edTitle", c.text);
        EXPECT_EQ(r.ok(), c.at == std::u16string::npos);
        if (!r.ok()) {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(r.error()->rule, FieldRule::HalfCharacter);
            EXPECT_EQ(r.error()->typed, Utf8Text(std::u16string_view(c.text).substr(0, c.at)));
        }
    }
}

TEST(ListChoice, AnswerByteOutsideTheListKeepsTheByte)
{
    // The third argument is the value of item 0. With 7 and two items, 8 is item 1 and 9 lies
    // outside the list, with its byte kept.
    const ListChoice in = ListIndexFromByte(2, 3);
    EXPECT_EQ(int(in), 2);
    EXPECT_FALSE(in.notInList());
    const ListChoice out = ListIndexFromByte(7, 3);
    EXPECT_EQ(int(out), -1);
    EXPECT_EQ(out.byte, 7);
    // A list that starts at 7 (data bits): 8 is item 1, 9 no item.
    EXPECT_EQ(int(ListIndexFromByte(8, 2, 7)), 1);
    EXPECT_EQ(ListIndexFromByte(9, 2, 7).byte, 9);
}

}  // namespace
