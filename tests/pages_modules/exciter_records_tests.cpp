// The exciters' records: the single-loop mode record with its presets and sync pulse,
// the message mode with the READER page's delays, the area ID, and the eight-channel
// exciter's mode and 72-byte channel record.
#include <gtest/gtest.h>

#include <string>

#include "pages/modules/exciter_records.h"
#include "records_test_bytes.h"

namespace {

using Record = std::array<uint8_t, kExciterRecordSize>;

// Each preset is paired with the expected record at the same index, so the table must follow the
// order of kExciterPresets. The typed power "7" lands as 07 in the seventh byte, after mode, delay
// and loop, while the preset fixes those three words: 0x001E is 30 and 0x003C is 60.
TEST(ExciterMode, PresetsCarryTheTypedPower)
{
    const char *sent[] = {
        "0001 0000 001E 07 00", "0000 000F 001E 07 00", "0001 0000 003C 07 00",
        "0000 000F 003C 07 00", "0000 001E 003C 07 00", "0000 002D 003C 07 00",
    };
    for (size_t i = 0; i < kExciterPresets.size(); ++i) {
        SCOPED_TRACE(kExciterPresets[i].button);
        Record r;
        ASSERT_FALSE(BuildExciterPreset(ExciterPreset(i), "7", r.data()));
        EXPECT_EQ(Of(r.data(), r.size()), Hex(sent[i]));
    }
}

TEST(ExciterMode, SyncSendsPowerZeroWhateverThePowerBox)
{
    // The form reads mode, delay, loop, power: 1, "15" as 000F and "60" as 003C. Set would refuse
    // the power box "abc", yet Sync still builds the record and writes 00 there.
    ExciterModeForm f{1, "15", "60", "abc"};
    Record r;
    ASSERT_FALSE(BuildExciterSync(f, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("0001 000F 003C 00 00"));
    // A valid power is ignored too: the power byte stays 0.
    f.power = "9";
    ASSERT_FALSE(BuildExciterSync(f, r.data()));
    EXPECT_EQ(r[6], 0);
}

// A row either expects the exact record in sent or a refusal that names the control in refused.
struct ModeCase {
    const char *what;
    ExciterModeForm form;
    const char *sent;     // nullptr: refused
    const char *refused;  // the control named
};

// Delay and loop fall back on their own when typed wrong: delay "x" becomes 0000 and an empty loop
// becomes 001E (30), while mode and power keep what was typed. Power past 255, delay past 65535,
// or no mode selected (-1) refuse the whole record instead.
const ModeCase kModeCases[] = {
    {"typed", {1, "0", "30", "2"}, "0001 0000 001E 02 00", nullptr},
    // The master stays a master: only the box typed wrong takes its stand-in.
    {"delay not a number", {1, "x", "60", "3"}, "0001 0000 003C 03 00", nullptr},
    {"loop empty", {0, "15", "", "3"}, "0000 000F 001E 03 00", nullptr},
    {"power not a number", {1, "0", "30", "p"}, nullptr, "edExciterPower"},
    {"power past a byte", {1, "0", "30", "256"}, nullptr, "edExciterPower"},
    {"delay past 16 bits", {1, "65536", "30", "2"}, nullptr, "edExciterDelay"},
    {"no mode", {-1, "0", "30", "2"}, nullptr, "cmbExciterMode"},
};

TEST(ExciterMode, SetRefusesPowerAndKeepsTheOtherFields)
{
    for (const auto &c : kModeCases) {
        SCOPED_TRACE(c.what);
        Record r;
        // The record is pre-filled with 0xEE so a refusal can be seen to leave it unwritten; only
        // the first byte is checked.
        r.fill(0xEE);
        const auto err = BuildExciterMode(c.form, r.data());
        if (c.sent) {
            ASSERT_FALSE(err);
            EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->field, c.refused);
            EXPECT_EQ(r[0], 0xEE);
        }
    }
    Record r;
    // Presets refuse a power typed wrong rather than falling back.
    EXPECT_EQ(BuildExciterPreset(ExciterPreset::Of4No3, "x", r.data())->field, "edExciterPower");
}

TEST(ExciterMode, AnswerShownBack)
{
    const Bytes a = Hex("0001 000F 003C 05 00");
    const auto v = DecodeExciterMode(a.data(), a.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->mode, 1);
    EXPECT_EQ(v->delay, "15");
    EXPECT_EQ(v->loop, "60");
    EXPECT_EQ(v->power, "5");
    // A mode word of 0x0100 names no item and decodes as -1, no selection. Seven bytes, one short
    // of the record, give no value.
    const Bytes odd = Hex("0100 0000 0000 00 00");
    EXPECT_EQ(DecodeExciterMode(odd.data(), odd.size())->mode, -1);
    EXPECT_FALSE(DecodeExciterMode(a.data(), 7));
}

TEST(ExciterMessage, CarriesTheReaderPagesDelays)
{
    Record r;
    // The first word is the LED choice with 0x80 added when the flag is set, so 4 becomes 0x0084
    // while 2 with the flag off stays 0x0002. The two delays follow as 16-bit words: 30 is 0x001E
    // and 50 is 0x0032.
    ASSERT_FALSE(BuildExciterMessageMode({4, true, "30", "50"}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("0084 001E 0032 0000"));
    // A delay that is no number falls back alone; the LED word is kept.
    ASSERT_FALSE(BuildExciterMessageMode({2, false, "x", "70"}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("0002 001E 0046 0000"));
    // 70000 does not fit 16 bits and LED choice 7 is past the list, so both are refused and each
    // names its control.
    EXPECT_EQ(BuildExciterMessageMode({2, false, "70000", "70"}, r.data())->field,
              "edMessageLedDelay");
    EXPECT_EQ(BuildExciterMessageMode({7, false, "30", "30"}, r.data())->field, "cmbMessageLed2");
}

TEST(ExciterArea, HexWithItsOwnFallback)
{
    Record r;
    // The ID is four hex digits stored high byte first in the first two bytes, followed by six
    // zero bytes. "zz" falls back to 0x0001, and 0x10000 is one more than two bytes hold, so it is
    // refused.
    ASSERT_FALSE(BuildExciterAreaId("00FF", r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("00FF 000000000000"));
    EXPECT_EQ(DecodeExciterAreaId(r.data(), r.size()), "00FF");
    ASSERT_FALSE(BuildExciterAreaId("zz", r.data()));
    EXPECT_EQ(Of(r.data(), 2), Hex("0001"));
    EXPECT_EQ(BuildExciterAreaId("10000", r.data())->field, "edExID");
    EXPECT_FALSE(DecodeExciterAreaId(r.data(), 9));
}

TEST(ExciterM8, ModeRecord)
{
    Record r;
    // Byte 0 carries the mode and the rest stays zero. A stored 2 decodes as -1, and building with
    // 2 returns an error.
    ASSERT_FALSE(BuildExciterM8Mode(1, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("01 00000000000000"));
    EXPECT_EQ(DecodeExciterM8Mode(r.data(), r.size()), 1);
    r[0] = 2;
    EXPECT_EQ(DecodeExciterM8Mode(r.data(), r.size()), -1);
    EXPECT_TRUE(BuildExciterM8Mode(2, r.data()));
}

TEST(ExciterM8, ChannelRecordLayout)
{
    // The record is an eight-byte header (00 08 and zeros) followed by eight channels of eight
    // bytes each: enabled flag, 16-bit ID, power, 16-bit delay, two zero bytes. The defaults give
    // channel n ID n, power 5 and delay 15. Channel 8 here is off, with ID 300 (0x012C) and power
    // 9.
    ExciterChannelForms f = DefaultExciterChannels();
    f[7] = ExciterChannelForm{false, "300", "15", "9"};
    std::array<uint8_t, kExciterChannelsSize> r;
    ASSERT_FALSE(BuildExciterChannels(f, r.data()));
    EXPECT_EQ(Of(r.data(), 8), Hex("00 08 000000000000"));
    EXPECT_EQ(Of(r.data() + 8, 8), Hex("01 0001 05 000F 0000"));
    EXPECT_EQ(Of(r.data() + 56, 8), Hex("01 0007 05 000F 0000"));
    EXPECT_EQ(Of(r.data() + 64, 8), Hex("00 012C 09 000F 0000"));

    const auto back = DecodeExciterChannels(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_FALSE((*back)[7].enabled);
    EXPECT_EQ((*back)[7].id, "300");
    EXPECT_EQ((*back)[7].power, "9");
    EXPECT_EQ((*back)[7].delay, "15");
    EXPECT_TRUE((*back)[0].enabled);
    // 71 bytes, one short of the 72-byte record, give no value.
    EXPECT_FALSE(DecodeExciterChannels(r.data(), 71));

    uint8_t read[kExciterRecordSize];
    // The read request is the header alone.
    BuildExciterChannelsRead(read);
    EXPECT_EQ(Of(read, sizeof read), Hex("00 08 000000000000"));
}

TEST(ExciterM8, OneFieldTypedWrongResetsNoChannel)
{
    const struct {
        size_t channel;
        ExciterChannelForm form;
        const char *field;
    } cases[] = {
        {2, {true, "3", "15", "x"}, "edM8Power3"},
        {4, {true, "70000", "15", "5"}, "edM8ID5"},
        {7, {true, "8", "-1", "5"}, "edM8Delay8"},
    };
    // The field names count channels from 1, so index 2 is edM8Power3. One bad field refuses the
    // whole record: byte 0 keeps its 0xEE fill and no channel is written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        ExciterChannelForms f = DefaultExciterChannels();
        f[c.channel] = c.form;
        std::array<uint8_t, kExciterChannelsSize> r;
        r.fill(0xEE);
        const auto err = BuildExciterChannels(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r[0], 0xEE);
    }
}

}  // namespace
