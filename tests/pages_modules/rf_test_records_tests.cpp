// The certification test records of both radio groups and what counts as an answer.
#include <gtest/gtest.h>

#include "pages/modules/rf_test_records.h"
#include "records_test_bytes.h"

namespace {

using Record = std::array<uint8_t, kRfTestSize>;

TEST(RfTest, Cc2510Records)
{
    // Each row gives a label for SCOPED_TRACE, a form (two flags, a channel and a power level, as
    // the labels read them) and the eight bytes expected in hex. The default form `{}` still
    // encodes a full record. Channel 100 has no code, so its byte comes out as 00 while power 7 is
    // still written as 07.
    const struct {
        const char *what;
        Cc2510Form form;
        const char *sent;
    } cases[] = {
        {"TX modulated high 255", {true, true, kCc2510ChannelHigh, 255}, "03 01 30 FF 00 00 00 01"},
        {"RX unmodulated low 0", {false, false, kCc2510ChannelLow, 0}, "02 02 10 00 00 00 00 01"},
        {"before any channel button", {}, "03 01 20 FF 00 00 00 01"},
        {"a position without a code", {true, true, 100, 7}, "03 01 00 07 00 00 00 01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        // A null result means the form was accepted. The record is then compared whole, so every
        // byte is pinned, including the trailing 01.
        ASSERT_FALSE(BuildCc2510Mode(c.form, r.data()));
        EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
    }
    Record r;
    // Power has to fit in one byte: both 256 and -1 are refused, and the error names the power
    // box.
    EXPECT_EQ(BuildCc2510Mode({true, true, 220, 256}, r.data())->field, "sbCC2510PA");
    EXPECT_EQ(BuildCc2510Mode({true, true, 220, -1}, r.data())->field, "sbCC2510PA");
}

// Unlike the CC2510 builder, this one refuses an out-of-range channel (17) with the channel box
// named, and power 16 with the power box named. The default form writes 0F into both of its middle
// bytes.
TEST(RfTest, Cc2530Records)
{
    Record r;
    ASSERT_FALSE(BuildCc2530Mode({}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("01 01 0F 0F 00 00 00 01"));
    ASSERT_FALSE(BuildCc2530Mode({false, false, kCc2530ChannelHigh, 0}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("00 00 0E 00 00 00 00 01"));
    EXPECT_EQ(BuildCc2530Mode({true, true, 17, 0}, r.data())->field, "sbCC2530Ch");
    EXPECT_EQ(BuildCc2530Mode({true, true, 0, 16}, r.data())->field, "sbCC2530PA");
}

// An empty answer counts for CC2510 only, eight bytes count for both groups, and four or sixteen
// bytes count for neither.
TEST(RfTest, AnswerLengths)
{
    const struct {
        size_t length;
        bool cc2510, cc2530;
    } cases[] = {{0, true, false}, {8, true, true}, {4, false, false}, {16, false, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(Cc2510AnswerOk(c.length), c.cc2510) << c.length;
        EXPECT_EQ(Cc2530AnswerOk(c.length), c.cc2530) << c.length;
    }
}

}  // namespace
