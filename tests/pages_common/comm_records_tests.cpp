// Records of the communication settings and the free command.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "pages/common/comm_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

TEST(DeviceSerial, RecordFromComboIndexes)
{
    struct Case {
        DeviceSerialSettings s;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {{10, 2, 1, 0}, {0x0A, 0x02, 0x08, 0x01, 0, 0, 0, 0}},  // 19200, E, 8, 1
        {kPreset115200, {0x0E, 0x00, 0x08, 0x01, 0, 0, 0, 0}},
        {{0, 1, 0, 1}, {0x00, 0x01, 0x07, 0x02, 0, 0, 0, 0}},   // 300, O, 7, 2
    };
    for (const auto &c : cases) {
        Bytes8 b{};
        BuildSerialSettings(c.s, b.data());
        EXPECT_EQ(b, c.bytes);
        const auto back = DecodeSerialSettings(b.data(), 8, false);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->speed, c.s.speed);
        EXPECT_EQ(back->parity, c.s.parity);
        EXPECT_EQ(back->data, c.s.data);
        EXPECT_EQ(back->stop, c.s.stop);
    }
}

TEST(DeviceSerial, AnswerLengthAndRange)
{
    uint8_t d[16] = {0x0A, 0x02, 0x08, 0x01};
    EXPECT_TRUE(DecodeSerialSettings(d, 16, true));
    EXPECT_FALSE(DecodeSerialSettings(d, 16, false));  // Set wants exactly 8
    EXPECT_FALSE(DecodeSerialSettings(d, 12, true));
    // A value the combo box cannot show selects nothing and keeps its byte; the others
    // are still read.
    const struct {
        Bytes8 bytes;
        int field;  // 0 speed, 1 parity, 2 data bits, 3 stop bits
    } bad[] = {
        {{15, 0, 8, 1, 0, 0, 0, 0}, 0},
        {{0, 3, 8, 1, 0, 0, 0, 0}, 1},
        {{0, 0, 9, 1, 0, 0, 0, 0}, 2},
        {{0, 0, 6, 1, 0, 0, 0, 0}, 2},
        {{0, 0, 8, 0, 0, 0, 0, 0}, 3},
    };
    for (const auto &b : bad) {
        const auto s = DecodeSerialSettings(b.bytes.data(), 8, false);
        ASSERT_TRUE(s);
        const ListChoice fields[] = {s->speed, s->parity, s->data, s->stop};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fields[i].notInList(), i == b.field) << i;
        EXPECT_EQ(fields[b.field].byte, b.bytes[size_t(b.field)]);
    }
}

TEST(Delay, TextsFallbackAndAnswer)
{
    struct Case {
        DelayTexts texts;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {{"10", "20", "10", "00", "00"}, {0, 10, 0, 20, 0, 10, 0x00, 0x00}},
        {{"300", "1", "65535", "0D", "a"}, {0x01, 0x2C, 0, 1, 0xFF, 0xFF, 0x0D, 0x0A}},
        // Any text that is not a number: 10, 20, 10, 0, 0.
        {{"x", "5", "5", "01", "02"}, {0, 10, 0, 20, 0, 10, 0, 0}},
        {{"5", "5", "5", "0G", "02"}, {0, 10, 0, 20, 0, 10, 0, 0}},
        {{"5", "5", "", "01", "02"}, {0, 10, 0, 20, 0, 10, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texts.timeout + "," + c.texts.eof1);
        Bytes8 b{};
        FieldReader r;
        BuildDelayRecord(DelayFromTexts(c.texts, r), b.data());
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(b, c.bytes);
    }
    // A number that does not fit its field is refused, never sent wrapped (-1 as FFFF,
    // 65537 as 1), even beside a text that would take the fallback.
    struct Refused {
        DelayTexts texts;
        const char *field;
    };
    const Refused refused[] = {
        {{"-1", "20", "10", "00", "00"}, "edCommTimeout"},
        {{"10", "65536", "10", "00", "00"}, "edCommTxDelay"},
        {{"x", "20", "65537", "00", "00"}, "edCommRxDelay"},
        {{"10", "20", "10", "100", "00"}, "edCommEof1"},
    };
    for (const auto &c : refused) {
        FieldReader r;
        DelayFromTexts(c.texts, r);
        ASSERT_TRUE(r.error()) << c.field;
        EXPECT_EQ(r.error()->field, c.field);
    }
    const uint8_t answer[8] = {0x01, 0x2C, 0, 2, 0, 3, 0x0D, 0x0A};
    const auto d = DecodeDelay(answer, 8, false);
    ASSERT_TRUE(d);
    const DelayTexts t = DelayToTexts(*d);
    EXPECT_EQ(t.timeout, "300");
    EXPECT_EQ(t.txDelay, "2");
    EXPECT_EQ(t.rxDelay, "3");
    EXPECT_EQ(t.eof1, "0D");
    EXPECT_EQ(t.eof2, "0A");
    EXPECT_FALSE(DecodeDelay(answer, 16, false));
}

TEST(AutoMode, WordFromControlsAndRecord)
{
    uint16_t checked = 0;
    for (const auto &bit : kAutoModeBits) {
        const std::string name = bit.control;
        if (name == "chkAutoEN" || name == "chkAutoID" || name == "chkAutoCRC")
            checked |= bit.mask;
    }
    EXPECT_EQ(AutoModeWord(checked, 2), 0x8821);
    EXPECT_EQ(AutoModeWord(kAutoGen1.checkedMask, kAutoGen1.encryptIndex), 0x8821);
    EXPECT_EQ(AutoModeWord(kAutoGen0.checkedMask, kAutoGen0.encryptIndex), 0x8902);

    Bytes8 b{};
    FieldReader r;
    BuildAutoModeRecord(AutoModeFromTexts(0x8821, "10", "50", r), b.data());
    EXPECT_EQ(b, (Bytes8{0x88, 0x21, 0, 10, 0, 50, 0, 0}));
    // Delay or heartbeat not a number: word 0, delay 10, heartbeat 0.
    for (const auto &[delay, heartbeat] : {std::pair{"x", "50"}, std::pair{"10", ""}}) {
        BuildAutoModeRecord(AutoModeFromTexts(0x8821, delay, heartbeat, r), b.data());
        EXPECT_EQ(b, (Bytes8{0, 0, 0, 10, 0, 0, 0, 0}));
    }
    EXPECT_TRUE(r.ok());
    // -1 would go out as FFFF.
    for (const auto &[delay, heartbeat, field] :
         {std::tuple{"-1", "50", "edAutoModeDelay"}, std::tuple{"10", "65536", "edAutoHeartbeat"}}) {
        FieldReader refused;
        AutoModeFromTexts(0x8821, delay, heartbeat, refused);
        ASSERT_TRUE(refused.error());
        EXPECT_EQ(refused.error()->field, field);
    }
}

TEST(AutoMode, AnswerDecoding)
{
    const uint8_t d[8] = {0x88, 0x21, 0x00, 0x0A, 0x00, 0x32, 0, 0};
    const auto a = DecodeAutoMode(d, 8);
    ASSERT_TRUE(a);
    std::string checked;
    for (const auto &bit : kAutoModeBits)
        if (a->checkedMask() & bit.mask)
            checked += std::string(bit.control) + " ";
    EXPECT_EQ(checked, "chkAutoEN chkAutoID chkAutoCRC ");
    EXPECT_EQ(a->encryptIndex(), 2);  // "AES-128"
    EXPECT_EQ(a->delay, 10);
    EXPECT_EQ(a->heartbeat, 50);
    EXPECT_FALSE(DecodeAutoMode(d, 16));
    const uint8_t unknownCipher[8] = {0x80, 0x30, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(DecodeAutoMode(unknownCipher, 8));
}

TEST(EngineerAndScan, RecordsAndFallbacks)
{
    Bytes8 b{};
    FieldReader r;
    BuildEngineerRecord(EngineerFromTexts(4, "120", r), b.data());
    EXPECT_EQ(b, (Bytes8{0, 5, 0, 120, 0, 0, 0, 0}));
    BuildEngineerRecord(EngineerFromTexts(4, "2m", r), b.data());
    EXPECT_EQ(b, (Bytes8{0, 1, 0, 60, 0, 0, 0, 0}));

    BuildScanRecord(ScanMaskFromText("1001FFFF", r), 1, b.data());
    EXPECT_EQ(b, (Bytes8{0x10, 0x01, 0xFF, 0xFF, 0, 2, 0, 0}));
    BuildScanRecord(ScanMaskFromText("mask", r), 0, b.data());
    EXPECT_EQ(b, (Bytes8{0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0}));
    EXPECT_TRUE(r.ok());
    // Numbers that do not fit: the duration -1 (FFFF seconds), a mask of nine digits
    // (which fell back to FFFFFFFF, every device).
    FieldReader seconds;
    EngineerFromTexts(4, "-1", seconds);
    EXPECT_EQ(seconds.error().value_or(FieldError{}).field, "edEngineerModeDelay");
    FieldReader mask;
    ScanMaskFromText("1001FFFF0", mask);
    EXPECT_EQ(mask.error().value_or(FieldError{}).field, "edScanMask");

    const uint8_t answer[8] = {0x01, 0x01, 0x10, 0x01, 0x00, 0x01, 0x00, 0x0A};
    EXPECT_EQ(DecodeScanAnswer(answer, 8), "0101 10010001 000A");
    EXPECT_FALSE(DecodeScanAnswer(answer, 7));
}

TEST(FreeCommand, CodeFromText)
{
    EXPECT_EQ(FreeCommandCode("0003"), 0x0003);
    EXPECT_EQ(FreeCommandCode("8061"), 0x8061);
    // Not hexadecimal: nothing is sent (it used to become command 0x0001).
    EXPECT_EQ(FreeCommandCode("zz9q"), std::nullopt);
    EXPECT_EQ(FreeCommandCode("zz"), std::nullopt);
    EXPECT_EQ(FreeCommandCode(""), std::nullopt);
    EXPECT_EQ(FreeCommandCode("10000"), std::nullopt);  // wider than the 16-bit code
}

TEST(FreeCommand, DataPairs)
{
    struct Case {
        const char *text;
        std::string bytes;  // as "%02X" run together
        const char *error;  // the pair as typed that the message quotes, "" when none
        FieldRule rule = FieldRule::Pairs;
    };
    const Case cases[] = {
        {"01 02 03", "010203", ""},
        {"01 02 0", "0102", ""},  // 7 characters: 2 pairs
        {"01 02 03  ", "010203", ""},
        {"", "", ""},
        {"ab-CD", "ABCD", ""},
        {"00 00 00 00 00 00 00 00", "0000000000000000", ""},
        {"01 0Z 03", "", "0Z"},
        {" 01 02", "", " 0"},  // pairs come from the untrimmed text
        // A digit where the separator belongs: refused instead of sending 01 20.
        {"01 0203", "", "020", FieldRule::PairsRunOn},
        // Nothing but digits: consecutive bytes, an odd count refused.
        {"010203", "010203", ""},
        {"0000000000000000", "0000000000000000", ""},
        {"  0a0B  ", "0A0B", ""},
        // The digit without a partner is named.
        {"01020", "", "0"},
        {"7", "", "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const FreeCommandData d = ParseFreeCommandData(c.text);
        EXPECT_EQ(d.error, c.error);
        if (*c.error) {
            EXPECT_EQ(d.rule, c.rule);
        }
        EXPECT_EQ(HexString(d.bytes, d.count), c.bytes);
    }
}

TEST(FreeCommand, AtMostTwentyOnePairs)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "11 ";
    const FreeCommandData d = ParseFreeCommandData(text);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.count, kFreeDataMax);
}

}  // namespace
