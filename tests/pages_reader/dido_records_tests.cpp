// Records of the DIDO page: the rows of sixteen boxes, the NO/NC record, Set DO, and
// the live test's answers and output bookkeeping.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/reader/dido_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

// Box numbers start at 1, so box n sets row[n - 1].
CheckRow Boxes(std::initializer_list<int> numbers)
{
    CheckRow row{};
    for (int n : numbers)
        row[n - 1] = true;
    return row;
}

TEST(DidoRows, BoxNIsBitNMinusOne)
{
    struct Case {
        CheckRow row;
        uint16_t mask;
    };
    const Case cases[] = {
        {Boxes({16}), 0x8000}, {Boxes({1}), 0x0001}, {Boxes({1, 9}), 0x0101}, {Boxes({}), 0},
        {Boxes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 0xFFFF},
    };
    for (const auto &c : cases) {
        // Box n is bit n - 1, and RowFromMask turns each mask back into the same row.
        EXPECT_EQ(RowMask(c.row), c.mask);
        EXPECT_EQ(RowFromMask(c.mask), c.row);
    }
    // Set DO with DO16 alone.
    Bytes8 b;
    // Filling with 0xEE shows every byte is written: the mask goes to bytes 2 and 3, high byte
    // first, and the rest are zero.
    b.fill(0xEE);
    BuildOutputs(RowMask(Boxes({16})), b.data());
    EXPECT_EQ(b, (Bytes8{0, 0, 0x80, 0x00, 0, 0, 0, 0}));
}

TEST(DidoRows, ToggleFollowsTheFirstBox)
{
    // If box 1 is ticked the whole row is cleared; otherwise the whole row is ticked.
    EXPECT_EQ(RowMask(ToggledRow(Boxes({2, 7}))), 0xFFFF);
    EXPECT_EQ(RowMask(ToggledRow(Boxes({}))), 0xFFFF);
    EXPECT_EQ(RowMask(ToggledRow(Boxes({1}))), 0x0000);
    EXPECT_EQ(RowMask(ToggledRow(Boxes({1, 2, 3}))), 0x0000);
}

TEST(DidoNoNc, RecordAndAnswer)
{
    DidoNoNcForm f;
    f.diMode = 0;
    f.doMode = 1;
    f.diNoNc = Boxes({1, 16});
    f.doNoNc = Boxes({2});
    f.link = Boxes({9, 10});
    Bytes8 b;
    b.fill(0xEE);
    // An empty result means no field error; the record is DI mode, DO mode, then the DI NO/NC, DO
    // NO/NC and link masks, each high byte first.
    ASSERT_FALSE(BuildDidoNoNc(f, b.data()));
    EXPECT_EQ(b, (Bytes8{0, 1, 0x80, 0x01, 0x00, 0x02, 0x03, 0x00}));

    const auto v = DecodeDidoNoNc(b.data(), b.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->diMode, 0);
    EXPECT_EQ(v->doMode, 1);
    EXPECT_EQ(v->diNoNc, f.diNoNc);
    EXPECT_EQ(v->doNoNc, f.doNoNc);
    EXPECT_EQ(v->link, f.link);

    // Mode bytes outside their lists decode as -1 instead of refusing the answer, but 7 bytes do
    // refuse it.
    const Bytes8 odd{2, 5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DecodeDidoNoNc(odd.data(), 8)->diMode, -1);
    EXPECT_EQ(DecodeDidoNoNc(odd.data(), 8)->doMode, -1);
    EXPECT_FALSE(DecodeDidoNoNc(odd.data(), 7));

    f.doMode = -1;
    // A mode of -1 is refused, and the refusal names the DO mode control.
    const auto e = BuildDidoNoNc(f, b.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "cmbDOMode");
}

TEST(DidoStates, SetDoAnswer)
{
    const Bytes8 answer{0x00, 0x05, 0x80, 0x01, 0, 0, 0, 0};
    // Inputs are bytes 0 and 1 and outputs bytes 2 and 3, both high byte first; a length of 40 is
    // refused.
    const auto s = DecodeDidoStates(answer.data(), answer.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->inputs, 0x0005);
    EXPECT_EQ(s->outputs, 0x8001);
    EXPECT_FALSE(DecodeDidoStates(answer.data(), 40));
}

TEST(DidoTest, CommandAndDelay)
{
    EXPECT_EQ(DidoTestCommand(0x0303), kAnalogTest);
    EXPECT_EQ(DidoTestCommand(0x0304), kAnalogTest);
    EXPECT_EQ(DidoTestCommand(0x0302), kDoOutputs);
    EXPECT_EQ(DidoTestCommand(0x0305), kDoOutputs);
    // A negative delay becomes 0, and a text that is no number falls back to 100.
    EXPECT_EQ(DidoTestDelayMs("250"), 250);
    EXPECT_EQ(DidoTestDelayMs("-20"), 0);
    EXPECT_EQ(DidoTestDelayMs("ms"), 100);
}

// Builds a 40-byte analogue answer: inputs in bytes 0 and 1, then six readings from byte 8, each
// high byte first.
std::vector<uint8_t> Analog(uint16_t inputs, std::array<uint16_t, 6> raw)
{
    std::vector<uint8_t> d(40);
    d[0] = uint8_t(inputs >> 8);
    d[1] = uint8_t(inputs);
    for (int i = 0; i < 6; ++i) {
        d[8 + 2 * i] = uint8_t(raw[i] >> 8);
        d[9 + 2 * i] = uint8_t(raw[i]);
    }
    return d;
}

TEST(DidoTest, AnalogueReadingsAndTheirScale)
{
    const auto a = Analog(0x0003, {1150, 0, 57, 65535, 124, 1240});
    const auto v = DecodeDidoTest(a.data(), a.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->inputs, 0x0003);
    EXPECT_TRUE(v->analog);
    // Raw readings show as plain integers; scaled ones round to one decimal, e.g. 57 / 115 = 0.496
    // gives 0.5 and 65535 / 115 = 569.87 gives 569.9.
    EXPECT_EQ(v->raw, (std::array<std::string, 6>{"1150", "0", "57", "65535", "124", "1240"}));
    // Volts by 115 for AI1-AI4, milliamperes by 124 for AI5-AI6.
    EXPECT_EQ(v->scaled, (std::array<std::string, 6>{"10.0", "0.0", "0.5", "569.9", "1.0", "10.0"}));

    const Bytes8 digital{0x80, 0x00, 0, 0, 0, 0, 0, 0};
    // An 8-byte answer carries inputs only and is not analogue; 16 and 0 bytes are refused.
    const auto d = DecodeDidoTest(digital.data(), 8);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->inputs, 0x8000);
    EXPECT_FALSE(d->analog);
    EXPECT_FALSE(DecodeDidoTest(a.data(), 16));
    EXPECT_FALSE(DecodeDidoTest(a.data(), 0));
}

// The outputs go out only when they changed, and a change counts as delivered only
// when the exchange that carried it succeeded.
TEST(DidoTest, OutputsSentWhenChangedUntilTheDeviceTookThem)
{
    struct Cycle {
        uint16_t mask;
        bool ok;
        size_t sent;
    };
    const Cycle cycles[] = {
        {0x0000, true, 8},   // the first cycle always sends
        {0x0000, true, 0},   // unchanged: a read without data
        {0x0001, false, 8},  // changed, but the exchange failed ...
        {0x0001, true, 8},   // ... so it goes out again
        {0x0001, true, 0},
        {0x0000, true, 8},
    };
    DidoTestOutputs outputs;
    int step = 0;
    for (const auto &c : cycles) {
        SCOPED_TRACE(step++);
        Bytes8 b{};
        // request returns 8 when it writes the mask and 0 when there is nothing new to send;
        // exchanged then records the outcome either way.
        const size_t n = outputs.request(c.mask, b.data());
        ASSERT_EQ(n, c.sent);
        if (n) {
            EXPECT_EQ(b, (Bytes8{0, 0, uint8_t(c.mask >> 8), uint8_t(c.mask), 0, 0, 0, 0}));
        }
        outputs.exchanged(c.mask, n, c.ok);
    }
    // Every successful exchange counts, reads without data included: five of the six cycles
    // succeeded.
    EXPECT_EQ(outputs.succeeded(), 5);
    EXPECT_EQ(outputs.failed(), 1);
    // A run with a failed exchange does not report success.
    EXPECT_FALSE(outputs.ok());

    DidoTestOutputs clean;
    EXPECT_FALSE(clean.ok()) << "a run without any exchange";
    Bytes8 b{};
    // One successful exchange with no failure is enough for ok().
    clean.exchanged(0, clean.request(0, b.data()), true);
    EXPECT_TRUE(clean.ok());
}

}  // namespace
