// Records of the APDU page: the pass-through request from typed pairs, the card's
// answer shown from its own count, activation and DESFire select answers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/reader/apdu_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the APDU page's record helpers with table-driven cases. BuildPassThrough turns typed
// hexadecimal pairs into a request whose first byte is the pair count, or refuses the text with a
// message that names its field. DecodePassThrough shows an answer from the count in its first byte
// and flags a count that the data cannot fill. BuildActivate and the UID and DESFire select
// decoders work on exactly eight bytes. Sent and Pairs are helpers: Sent cuts a request record
// down to the bytes it sends, and Pairs makes pair text of any length for the limit checks.
Bytes Sent(const RequestRecord<kPassRequestMax> &r)
{
    // Only the first size bytes form the request, so the copy stops there instead of taking the
    // whole fixed-size area.
    return Bytes(r.bytes.begin(), r.bytes.begin() + r.size);
}

// n pairs "00 01 02 ..." separated by blanks.
std::string Pairs(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        char buf[4];
        // i & 0xFF keeps each pair within one byte, so after 256 pairs the values start again at
        // 00; buf holds two digits and the terminator.
        std::snprintf(buf, sizeof buf, "%02X", unsigned(i & 0xFF));
        // One blank goes between pairs and none at the end, so n pairs take 3n-1 characters.
        if (i > 0)
            s += ' ';
        s += buf;
    }
    return s;
}

TEST(PassThrough, CountByteThenTypedPairs)
{
    struct Case {
        const char *text;
        Bytes bytes;
    };
    // Each expected array starts with the pair count: "E0 00" gives 0x02 and then E0 00, and empty
    // text still sends the count byte 0x00.
    const Case cases[] = {
        {"E0 00", {0x02, 0xE0, 0x00}},
        {"E0 00 ", {0x02, 0xE0, 0x00}},  // counted from the trimmed text
        {"e0-0a", {0x02, 0xE0, 0x0A}},
        {"90 5A 00 00 03 01 00 00 00", {0x09, 0x90, 0x5A, 0, 0, 0x03, 0x01, 0, 0, 0}},
        {"AB", {0x01, 0xAB}},
        {"", {0x00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = BuildPassThrough(c.text);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(Sent(r), c.bytes);
    }
}

TEST(PassThrough, TextThatDoesNotConvertSendsNothing)
{
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        // A leading blank shifts every pair by one character.
        {" E0 00", "' E' is not a pair of hexadecimal digits"},
        {"E0 0Z", "'0Z' is not a pair of hexadecimal digits"},
        // A pair taken from the bytes of "ä" quotes the character, never half of it.
        {"E0 0\u00e4", "'0\u00e4' is not a pair of hexadecimal digits"},
        {"\u00e40 00", "'\u00e4' is not a pair of hexadecimal digits"},
        // No separator: reading "E0" and skipping a digit would send the wrong command.
        {"E000", "'E00' runs on into the next pair: a blank goes between pairs"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = BuildPassThrough(c.text, "edCommand1");
        EXPECT_EQ(r.error, RequestError::Conversion);
        EXPECT_EQ(r.size, 0u);
        EXPECT_EQ(r.conversionMessage(), c.message);
        EXPECT_EQ(r.refusal.value_or(FieldError{}).field, "edCommand1");
    }
}

TEST(PassThrough, RequestAreaHoldsSixtySixCommandBytes)
{
    // With 66 pairs, the count byte 66 and 66 command bytes make 67; the last pair, index 65, is
    // 0x41 = 65 and sits at position 66.
    const auto full = BuildPassThrough(Pairs(66));
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full.size, 67u);
    EXPECT_EQ(full.bytes[0], 66);
    EXPECT_EQ(full.bytes[66], 65);

    // One more is refused with its reason, the box named.
    const auto over = BuildPassThrough(Pairs(67), "edCommand1");
    EXPECT_EQ(over.error, RequestError::Conversion);
    EXPECT_EQ(over.size, 0u);
    ASSERT_TRUE(over.refusal);
    EXPECT_EQ(over.refusal->rule, FieldRule::TooManyBytes);
    EXPECT_EQ(over.refusal->high, 66);
    EXPECT_NE(over.conversionMessage().find("holds more than 66 bytes"), std::string::npos);
}

TEST(PassThrough, AnswerShownFromItsOwnCount)
{
    struct Case {
        const char *what;
        Bytes data;
        std::string text;
        bool complete;
    };
    const Case cases[] = {
        {"three bytes", {0x03, 0x90, 0x00, 0xAF}, "90 00 AF ", true},
        {"count 0", {0x00}, "", true},
        {"more after the count", {0x01, 0x6A, 0x82}, "6A ", true},
        {"count beyond the data", {0x05, 0x90, 0x00}, "90 00 ", false},
        {"count alone", {0x02}, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The count comes from the first byte even when less data follows it, as in the count-5
        // case, where complete is false.
        const auto a = DecodePassThrough(c.data.data(), c.data.size());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text, c.text);
        EXPECT_EQ(a->complete, c.complete);
        EXPECT_EQ(a->count, c.data[0]);
    }
    const uint8_t none = 0;
    // An answer with no count byte gives no result.
    EXPECT_FALSE(DecodePassThrough(&none, 0));
}

TEST(Activation, UidAndDesfireSelectNeedEightBytes)
{
    std::array<uint8_t, 8> act{};
    BuildActivate(act.data());
    EXPECT_EQ(act, (std::array<uint8_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));

    const std::array<uint8_t, 9> d = {0x04, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0x88, 0x99};
    EXPECT_EQ(DecodeIso14443Uid(d.data(), 8), "04 1A 2B 3C 4D 5E 6F 88 ");
    EXPECT_EQ(DecodeDesfireSelect(d.data(), 8), "04 1A 2B 3C 4D 5E 6F ");
    // Both decoders take exactly eight bytes and refuse nine too, although the array holds nine.
    for (size_t n : {0u, 7u, 9u}) {
        EXPECT_FALSE(DecodeIso14443Uid(d.data(), n)) << n;
        EXPECT_FALSE(DecodeDesfireSelect(d.data(), n)) << n;
    }
}

TEST(PassThrough, EveryDesignedCommandTextConverts)
{
    for (const auto &b : kPassThroughButtons) {
        SCOPED_TRACE(b.button);
        const auto r = BuildPassThrough(b.defaultText);
        ASSERT_TRUE(r.ok());
        // Default texts keep one blank between pairs and none at the end, so a text of length L
        // holds (L+1)/3 pairs: "E0 00" is 5 long, holds 2 pairs, and gives size 3 with the count
        // byte.
        EXPECT_EQ(r.size, 1 + (std::string(b.defaultText).size() + 1) / 3);
    }
}

}  // namespace
