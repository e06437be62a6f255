// Records of the WIEGAND page: the four channel IDs, the mode record and what the card
// test shows of a poll answer.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pages/reader/wiegand_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

TEST(WiegandIds, RecordWithEachBoxsOwnFallback)
{
    struct Case {
        std::array<std::string, 4> ids;
        Bytes8 bytes;
    };
    // Each ID goes out as a big-endian pair: 9999 = 27 0F, 65535 = FF FF, and "$10" is read as 16
    // = 00 10.
    const Case cases[] = {
        {{"0001", "0002", "0003", "0004"}, {0, 1, 0, 2, 0, 3, 0, 4}},
        {{"9999", "65535", "0", "$10"}, {0x27, 0x0F, 0xFF, 0xFF, 0, 0, 0, 0x10}},
        // A box whose text is not a number sends its channel number, the others their own.
        {{"12", "abc", "", "40"}, {0, 12, 0, 2, 0, 3, 0, 40}},
        // What identification used to write ("%04X" of ID 10) is not a decimal number.
        {{"000A", "0002", "0003", "0004"}, {0, 1, 0, 2, 0, 3, 0, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ids[0] + "," + c.ids[1]);
        Bytes8 b;
        // The 0xEE fill shows that each of the eight bytes is written.
        b.fill(0xEE);
        ASSERT_FALSE(BuildWiegandIds({c.ids}, b.data()));
        EXPECT_EQ(b, c.bytes);
    }
    // Values outside 0 to 65535 are refused, naming the box and the text.
    for (const char *bad : {"70000", "-1"}) {
        Bytes8 b{};
        const auto e = BuildWiegandIds({{"1", "2", bad, "4"}}, b.data());
        ASSERT_TRUE(e) << bad;
        EXPECT_EQ(e->field, "edWieId3");
        EXPECT_EQ(e->message, "'" + std::string(bad) + "' is not a number from 0 to 65535");
    }
}

TEST(WiegandIds, AnswerShownInDecimal)
{
    const Bytes8 answer{0x00, 0x07, 0x27, 0x0F, 0x00, 0x0A, 0xFF, 0xFF};
    const auto v = DecodeWiegandIds(answer.data(), answer.size());
    ASSERT_TRUE(v);
    // Shown as at least four decimal digits; 65535 keeps all five.
    EXPECT_EQ(v->ids, (std::array<std::string, 4>{"0007", "9999", "0010", "65535"}));
    // Shown back and set again, the module gets the IDs it has.
    Bytes8 again{};
    ASSERT_FALSE(BuildWiegandIds(*v, again.data()));
    EXPECT_EQ(again, answer);
    // A 16-byte answer is not decoded.
    EXPECT_FALSE(DecodeWiegandIds(answer.data(), 16));
}

TEST(WiegandMode, RecordAndAnswer)
{
    Bytes8 b;
    b.fill(0xEE);
    // Byte order: ID mode, RS485 mode, RS485 bits, W34, R-UID as 1, then three zeros; the default
    // form gives 0, 1, 1, 0, 0.
    ASSERT_FALSE(BuildWiegandMode({1, 0, 3, 1, true}, b.data()));
    EXPECT_EQ(b, (Bytes8{1, 0, 3, 1, 1, 0, 0, 0}));
    ASSERT_FALSE(BuildWiegandMode(WiegandModeForm{}, b.data()));
    EXPECT_EQ(b, (Bytes8{0, 1, 1, 0, 0, 0, 0, 0}));

    // Bits index 4 is outside its list and is refused.
    const auto e = BuildWiegandMode({0, 1, 4, 0, false}, b.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "cmbWieRS485Bits");

    const Bytes8 answer{1, 1, 2, 1, 1, 0, 0, 0};
    const auto v = DecodeWiegandMode(answer.data(), 8);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->idMode, 1);
    EXPECT_EQ(v->rs485Mode, 1);
    EXPECT_EQ(v->rs485Bits, 2);
    EXPECT_EQ(v->w34, 1);
    EXPECT_TRUE(v->rUid);
    // Bytes outside their lists select nothing; R-UID only for the value 1.
    const Bytes8 odd{2, 0, 4, 0, 2, 0, 0, 0};
    const auto w = DecodeWiegandMode(odd.data(), 8);
    EXPECT_EQ(w->idMode, -1);
    EXPECT_EQ(w->rs485Bits, -1);
    EXPECT_FALSE(w->rUid);
    // A 7-byte answer is too short to decode.
    EXPECT_FALSE(DecodeWiegandMode(answer.data(), 7));
}

// Builds a poll answer of size bytes: the type big-endian in bytes 0 and 1, the channel mask in
// byte 2, the read data from byte 8 on, cut off at size.
std::vector<uint8_t> Poll(size_t size, uint16_t type, uint8_t mask, std::vector<uint8_t> from8 = {})
{
    std::vector<uint8_t> d(size);
    d[0] = uint8_t(type >> 8);
    d[1] = uint8_t(type);
    d[2] = mask;
    for (size_t i = 0; i < from8.size() && 8 + i < size; ++i)
        d[8 + i] = from8[i];
    return d;
}

TEST(WiegandCardTest, ChannelOfTheMaskShowsTheRead)
{
    // Card bytes are shown in reverse order: 08 07 ... 01 becomes "0102030405060708".
    const std::vector<uint8_t> number{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    struct Case {
        const char *what;
        std::vector<uint8_t> answer;
        std::optional<int> channel;
        std::string text;
    };
    // Mask bit n selects channel index n (1, 2, 4 and 8 give 0 to 3); type 0x1001 shows the keys
    // after "KEY : " up to the first zero byte, and a mask of 0 or of two bits picks no channel
    // but still gives the text.
    const Case cases[] = {
        {"channel 1", Poll(16, 0x0101, 1, number), 0, "0102030405060708"},
        {"channel 2", Poll(16, 0x0101, 2, number), 1, "0102030405060708"},
        {"channel 3", Poll(16, 0x0101, 4, number), 2, "0102030405060708"},
        {"channel 4 keys", Poll(16, 0x1001, 8, {'1', '2', '#', 0, '9'}), 3, "KEY : 12#"},
        {"keys fill the record", Poll(16, 0x1001, 1, {'1', '2', '3', '4', '5', '6', '7', '8'}), 0,
         "KEY : 12345678"},
        {"two channels light none", Poll(16, 0x0101, 3, number), std::nullopt, "0102030405060708"},
        {"no channel", Poll(16, 0x0101, 0, number), std::nullopt, "0102030405060708"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = ViewWiegandCard(c.answer.data(), c.answer.size());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->channel, c.channel);
        EXPECT_EQ(v->text, c.text);
    }
    // Only answers of exactly 16 bytes are shown.
    for (size_t size : {8u, 15u, 24u}) {
        const auto a = Poll(size, 0x0101, 1, number);
        EXPECT_FALSE(ViewWiegandCard(a.data(), a.size())) << size;
    }
}

}  // namespace
