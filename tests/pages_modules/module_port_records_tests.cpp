// The module port's serial format (its own sixteen speeds) and timing with the
// time-out's fallback of 100, the direct-mode and debug record, and the radio transmit.
#include <gtest/gtest.h>

#include "pages/modules/module_port_records.h"
#include "records_test_bytes.h"

namespace {

using Record = std::array<uint8_t, kModuleRecordSize>;

// Build writes baud, parity, data and stop indexes into bytes 0 to 3 and zeros the rest; a falsy
// result means success, and a refusal carries the field to blame.
TEST(ModulePortFormat, IndexesBothWays)
{
    Record r;
    ASSERT_FALSE(BuildModulePortFormat({15, 0, 1, 1}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("0F 00 01 01 00000000"));

    const Bytes a = Hex("0F 02 01 00 00000000");
    const auto v = DecodeModulePortFormat(a.data(), a.size());
    ASSERT_TRUE(v);
    // Baud index 15 is the last of the sixteen speeds, 230400.
    EXPECT_STREQ(kModuleBaudItems[size_t(v->baud)], "230400");
    EXPECT_EQ(v->parity, 2);
    EXPECT_EQ(v->data, 1);
    EXPECT_EQ(v->stop, 0);
    // A claimed length of 16 is refused.
    EXPECT_FALSE(DecodeModulePortFormat(a.data(), 16));

    // A byte past its list selects nothing rather than a wrong item.
    const Bytes odd = Hex("10 03 02 02 00000000");
    // 0x10 is one past the sixteen speeds; parity 3, data 2 and stop 2 are likewise past lists of
    // three, two and two, and each decodes to -1.
    const auto o = DecodeModulePortFormat(odd.data(), odd.size());
    EXPECT_EQ(o->baud, -1);
    EXPECT_EQ(o->parity, -1);
    EXPECT_EQ(o->data, -1);
    EXPECT_EQ(o->stop, -1);
    // Build refuses an index outside its list and names the combo box.
    EXPECT_EQ(BuildModulePortFormat({16, 0, 1, 0}, r.data())->field, "cmbBaud2");
    EXPECT_EQ(BuildModulePortFormat({10, 2, 1, -1}, r.data())->field, "cmbStop2");
}

// The form holds time-out, transmit delay and receive delay, in that order.
struct TimingCase {
    const char *what;
    ModulePortTimingForm form;
    const char *sent;     // nullptr: refused
    const char *refused;
};

// Text that is not a number falls back, time-out to 100, transmit delay to 20, receive delay to
// 10, while a number past 16 bits or negative is refused.
const TimingCase kTimingCases[] = {
    {"typed", {"10", "2", "2"}, "000A 0002 0002 0000", nullptr},
    // The module port's time-out falls back to 100, not the 10 of the other pages.
    {"time-out not a number", {"abc", "20", "10"}, "0064 0014 000A 0000", nullptr},
    {"transmit delay not a number", {"50", "", "7"}, "0032 0014 0007 0000", nullptr},
    {"receive delay not a number", {"50", "3", "1.5"}, "0032 0003 000A 0000", nullptr},
    {"time-out past 16 bits", {"65536", "20", "10"}, nullptr, "edCommTimeout2"},
    {"receive delay negative", {"10", "20", "-1"}, nullptr, "edCommRxDelay2"},
};

TEST(ModulePortTiming, FallbacksAndRefusals)
{
    for (const auto &c : kTimingCases) {
        SCOPED_TRACE(c.what);
        Record r;
        // The 0xEE fill shows a refusal writes nothing at byte 0.
        r.fill(0xEE);
        const auto err = BuildModulePortTiming(c.form, r.data());
        if (c.sent) {
            ASSERT_FALSE(err);
            EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->field, c.refused);
            EXPECT_EQ(r[0], 0xEE);
        }
    }
}

TEST(ModulePortTiming, AnswerShownBack)
{
    const Bytes a = Hex("FFFF 0014 000A 0000");
    const auto v = DecodeModulePortTiming(a.data(), a.size());
    ASSERT_TRUE(v);
    // Each 16-bit big-endian field is shown in decimal, FFFF as 65535; length 0 is refused.
    EXPECT_EQ(v->timeout, "65535");
    EXPECT_EQ(v->txDelay, "20");
    EXPECT_EQ(v->rxDelay, "10");
    EXPECT_FALSE(DecodeModulePortTiming(a.data(), 0));
}

TEST(ModuleDirect, SwitchesAndAnswers)
{
    Record r;
    // The three flags go to bytes 0 to 2 as 1 or 0.
    BuildDirectMode({true, false, false}, r.data());
    EXPECT_EQ(Of(r.data(), r.size()), Hex("01 00 00 0000000000"));
    BuildDirectMode({false, true, true}, r.data());
    EXPECT_EQ(Of(r.data(), r.size()), Hex("00 01 01 0000000000"));
    // Direct-mode answers are accepted with 8 bytes and refused with none; radio transmit answers
    // the other way round.
    EXPECT_TRUE(DirectModeAnswerOk(8));
    EXPECT_FALSE(DirectModeAnswerOk(0));

    BuildRadioTransmit(r.data());
    EXPECT_EQ(Of(r.data(), r.size()), Hex("03 00000000000000"));
    EXPECT_TRUE(RadioTransmitAnswerOk(0));
    EXPECT_FALSE(RadioTransmitAnswerOk(8));
}

}  // namespace
