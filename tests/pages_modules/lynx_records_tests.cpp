// The radio transceiver's records: one-byte settings and their answers, the PAN ID and
// key texts, the receive flags, the device information in both lengths, the outputs
// set one at a time, the LED board packets and the raw radio data.
#include <gtest/gtest.h>

#include <string>

#include "pages/modules/lynx_records.h"
#include "records_test_bytes.h"

namespace {

using Record = std::array<uint8_t, kLynxRecordSize>;

// Channel list indexes go out as raw channel numbers in the first byte, with the other seven bytes
// zero. Index 15 becomes 0x1A, which is channel 26 at 2480MHz, and index 0 is channel 11 at
// 2405MHz. Role and transmission-mode indexes are sent unchanged.
TEST(LynxSettings, ListIndexesOnTheWire)
{
    Record r;
    ASSERT_FALSE(BuildLynxChannel(15, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("1A 00000000000000"));
    EXPECT_EQ(LynxChannelItem(15), "26- 2480MHz");
    EXPECT_EQ(LynxChannelItem(0), "11- 2405MHz");
    ASSERT_FALSE(BuildLynxRole("cmbLynxMode", 1, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("01 00000000000000"));
    ASSERT_FALSE(BuildLynxTransMode(2, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("02 00000000000000"));

    // Index 16 is past the sixteen channels, and role -1 and transmission mode 3 are past their
    // lists. Each refusal names a field: the role builder uses the one passed in, and the other
    // two use their own.
    EXPECT_EQ(BuildLynxChannel(16, r.data())->field, "cmbLynxChannel");
    EXPECT_EQ(BuildLynxRole("cmbZigbeeDeviceMode", -1, r.data())->field, "cmbZigbeeDeviceMode");
    EXPECT_EQ(BuildLynxTransMode(3, r.data())->field, "cmbLynxTran");
}

TEST(LynxSettings, AnswersToListIndexes)
{
    // Each answer's first byte maps back to a list index, or to -1 when no entry matches. 0x0B is
    // channel index 0, and 0x1B, one past channel 26, gives -1 for all three lists.
    const struct {
        const char *answer;
        int channel, role, trans;
    } cases[] = {
        {"0B 00000000000000", 0, -1, -1},
        {"1A 00000000000000", 15, -1, -1},
        {"01 00000000000000", -1, 1, 1},
        {"1B 00000000000000", -1, -1, -1},
        {"00 00000000000000", -1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const Bytes a = Hex(c.answer);
        EXPECT_EQ(DecodeLynxChannel(a.data(), a.size()), c.channel);
        EXPECT_EQ(DecodeLynxRole(a.data(), a.size()), c.role);
        EXPECT_EQ(DecodeLynxTransMode(a.data(), a.size()), c.trans);
    }
    // A seven-byte answer is shorter than a record, so nothing is decoded at all, which is not the
    // same as the -1 for an unmatched byte.
    const Bytes a = Hex("0B 000000000000");
    EXPECT_FALSE(DecodeLynxChannel(a.data(), a.size()));
}

TEST(LynxSettings, PanIdIsHexadecimalAndNeverReplaced)
{
    // Up to four hexadecimal digits are accepted. A non-hexadecimal digit, empty text or a fifth
    // digit is refused, never replaced by a default.
    const struct {
        const char *text;
        const char *sent;  // nullptr: refused
    } cases[] = {
        {"0001", "0001 000000000000"},
        {"1234", "1234 000000000000"},
        {"ffff", "FFFF 000000000000"},
        {"12G4", nullptr},
        {"", nullptr},
        {"10000", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        // Filling with 0xEE shows that a refusal leaves byte 0 untouched. Accepted text is written
        // big-endian and upper-case into the first two bytes.
        r.fill(0xEE);
        const auto err = BuildLynxPanId(c.text, r.data());
        if (c.sent) {
            ASSERT_FALSE(err);
            EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->field, "edLynxPanId");
            EXPECT_EQ(r[0], 0xEE);
        }
    }
    const Bytes a = Hex("00AB 000000000000");
    EXPECT_EQ(DecodeLynxPanId(a.data(), a.size()), "00AB");
}

// 180 goes out as 0x00B4. Unparseable text such as "x" falls back to 1, but numbers outside 0 to
// 65535 are refused under the caller's field name. Decoding prints the two bytes as decimal.
TEST(LynxSettings, IdleTimesFallBackAlone)
{
    Record r;
    ASSERT_FALSE(BuildLynxIdleTime("edLynxIdleTime", "180", r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("00B4 000000000000"));
    ASSERT_FALSE(BuildLynxIdleTime("edLynxComIdleTime", "x", r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("0001 000000000000"));
    EXPECT_EQ(BuildLynxIdleTime("edLynxComIdleTime", "65536", r.data())->field, "edLynxComIdleTime");
    EXPECT_EQ(BuildLynxIdleTime("edLynxIdleTime", "-1", r.data())->field, "edLynxIdleTime");
    const Bytes a = Hex("FFFF 000000000000");
    EXPECT_EQ(DecodeLynxIdleTime(a.data(), a.size()), "65535");
}

TEST(LynxKey, ExactlyThirtyTwoDigits)
{
    // The 32 hexadecimal digits fill 16 bytes. Decoding needs the whole key length, so eight bytes
    // decode to nothing.
    std::array<uint8_t, kLynxKeySize> key;
    ASSERT_FALSE(BuildLynxKey("edLynxKey", kLynxDefaultKey, key.data()));
    EXPECT_EQ(Of(key.data(), key.size()), Hex("5A3C96E1027BD48F6E19C2A7305B8D14"));
    EXPECT_EQ(DecodeLynxKey(key.data(), key.size()), kLynxDefaultKey);
    EXPECT_FALSE(DecodeLynxKey(key.data(), 8));

    const std::string full = kLynxDefaultKey;
    // Refused: empty text, 31 digits, 33 digits, a non-hexadecimal digit and an embedded space.
    // Each refusal leaves the key bytes unchanged and reports the caller's field name.
    const char *refused[] = {"", "5A3C96E1027BD48F6E19C2A7305B8D1", "5A3C96E1027BD48F6E19C2A7305B8D140",
                             "5A3C96E1027BD48F6E19C2A7305B8DZ4", "5A3C96E1027BD48F6E19C2A7305B8 14"};
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        key.fill(0xEE);
        const auto err = BuildLynxKey("edZigbeeAesKey", text, key.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, "edZigbeeAesKey");
        EXPECT_EQ(key[0], 0xEE);
    }
    // The message quotes the failing pair, taken two characters at a time from the start of the
    // text.
    EXPECT_EQ(BuildLynxKey("edLynxKey", full.substr(0, 30) + "Z4", key.data())->message,
              "'Z4' is not a pair of hexadecimal digits");
}

TEST(LynxIdMode, ReceiveFlags)
{
    const struct {
        const char *what;
        LynxIdModeForm form;
        const char *sent;
    } cases[] = {
        {"defaults", {}, "00 00 0401 00000000"},
        {"BCC wins over CRC", {0, 0, 0, false, false, false, true, true}, "00 00 0002 00000000"},
        {"ID, S/N, CRC, AES-128", {1, 1, 2, true, true, false, false, true}, "01 01 0C21 00000000"},
        {"PIN and SES", {0, 1, 1, false, false, true, false, false}, "00 01 0210 00000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        ASSERT_FALSE(BuildLynxIdMode(c.form, r.data()));
        EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
    }
    Record r;
    // Encryption index 3 and ID mode 2 are past their lists and are refused with the matching
    // field name.
    EXPECT_EQ(BuildLynxIdMode({0, 0, 3}, r.data())->field, "cmbLynxRxEncrypt");
    EXPECT_EQ(BuildLynxIdMode({2, 0, 0}, r.data())->field, "cmbLynxIdMode");
}

TEST(LynxIdMode, AnswerTicksEachBox)
{
    // Every box whose bit is set in 0x0E23 is ticked, and the first two bytes and the encryption
    // bits map back to list indexes.
    const Bytes a = Hex("01 00 0E23 00000000");
    const auto f = DecodeLynxIdMode(a.data(), a.size());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->idMode, 1);
    EXPECT_EQ(f->connect, 0);
    EXPECT_EQ(f->encrypt, 2);
    EXPECT_TRUE(f->id && f->sn && f->pin && f->bcc && f->crc);

    // Mode bytes of 2 have no list entry and decode to -1, and the flag word 0x0030 ticks no box.
    const Bytes odd = Hex("02 02 0030 00000000");
    const auto g = DecodeLynxIdMode(odd.data(), odd.size());
    EXPECT_EQ(g->idMode, -1);
    EXPECT_EQ(g->connect, -1);
    EXPECT_EQ(g->encrypt, -1);
    EXPECT_FALSE(g->id || g->sn || g->pin || g->bcc || g->crc);
}

TEST(LynxInfo, EightOrThirtyTwoBytes)
{
    // The channel and PAN ID print as decimal (0x1A is 26, 0x1234 is 4660). Addresses print as
    // hexadecimal, and the RSSI byte 0xC4 is read as signed, giving -60.
    const Bytes full = Hex("09 1A 1234 0000 FFFE 0011223344556677 8899AABBCCDDEEFF C4 00000000000000");
    const auto info = DecodeZigbeeInfo(full.data(), full.size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->state, 9);
    EXPECT_EQ(info->channel, "26");
    EXPECT_EQ(info->panId, "4660");
    EXPECT_EQ(info->shortAddress, "0000");
    EXPECT_EQ(info->parentShortAddress, "FFFE");
    EXPECT_EQ(info->parentIeeeAddress, "0011223344556677");
    EXPECT_EQ(info->ieeeAddress, "8899AABBCCDDEEFF");
    EXPECT_EQ(info->rssi, "-60");

    // A short answer ends at the parent short address, so the IEEE address and RSSI stay empty.
    const auto shortInfo = DecodeZigbeeInfo(full.data(), kLynxInfoShortSize);
    ASSERT_TRUE(shortInfo);
    EXPECT_EQ(shortInfo->panId, "4660");
    EXPECT_EQ(shortInfo->parentShortAddress, "FFFE");
    EXPECT_EQ(shortInfo->ieeeAddress, "");
    EXPECT_EQ(shortInfo->rssi, "");

    // Only the two lengths are decoded, so 20 or 0 bytes give nothing. An unknown state byte 0x0B
    // decodes to -1 rather than failing.
    EXPECT_FALSE(DecodeZigbeeInfo(full.data(), 20));
    EXPECT_FALSE(DecodeZigbeeInfo(full.data(), 0));
    const Bytes bad = Hex("0B 0B 0001 0000 0000");
    EXPECT_EQ(DecodeZigbeeInfo(bad.data(), bad.size())->state, -1);
}

TEST(LynxOutputs, SetOneAtATimeAsCharacters)
{
    LynxDoRequests r;
    // Each output gets its own request: the output's character ('0' for DO1, '1' for DO2) followed
    // by '1' for on or '0' for off.
    BuildLynxDoSet(true, false, r);
    EXPECT_EQ(Of(r.do1, sizeof r.do1), Hex("30 31 000000000000"));
    EXPECT_EQ(Of(r.do2, sizeof r.do2), Hex("31 30 000000000000"));

    // An output answer holds one character per output, with '1' meaning on.
    const Bytes a = Hex("31 30 000000000000");
    const auto out = DecodeLynxOutputs(a.data(), a.size());
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->do1);
    EXPECT_FALSE(out->do2);
    // Only the character '1' counts as set, so byte 0x01 reads as false. A four-byte answer is
    // refused.
    const Bytes di = Hex("31 30 01 31 00000000");
    const auto in = DecodeLynxInputs(di.data(), di.size());
    ASSERT_TRUE(in);
    EXPECT_EQ(*in, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_FALSE(DecodeLynxInputs(di.data(), 4));
}

TEST(LynxLed, VelaMessageWithItsLengthByte)
{
    VelaMessage m;
    ASSERT_FALSE(BuildVelaMessage("ABC", m));
    // The length byte counts itself, the ten header bytes, the text and two trailer bytes:
    // 1+10+3+2 gives 0x10. rawData starts after the length byte.
    const Bytes ascii = Hex("10 02E825FC0C232E222F23 414243 0306");
    EXPECT_EQ(Of(m.commandData(), m.length), ascii);
    // commandSize rounds the length up to a multiple of eight, so 16 needs no padding.
    EXPECT_EQ(m.commandSize(), 16u);
    EXPECT_EQ(Of(m.commandData(), m.commandSize()), Cat(ascii, Bytes(0)));
    EXPECT_EQ(Of(m.rawData(), m.rawSize()), Bytes(ascii.begin() + 1, ascii.end()));

    // Two double-byte characters count four bytes.
    const std::string gb(reinterpret_cast<const char *>(kVelaTestGb.data()), 4);
    ASSERT_FALSE(BuildVelaMessage(gb, m));
    // Four text bytes make the length 0x11, and 17 is padded with seven zeros to 24.
    EXPECT_EQ(Of(m.commandData(), m.commandSize()),
              Hex("11 02E825FC0C232E222F23 BBB6D3AD 0306 00000000000000"));

    // The whole test sentence in Big5 fits the same way.
    const std::string big5(reinterpret_cast<const char *>(kVelaTestBig5.data()), kVelaTestBig5.size());
    ASSERT_FALSE(BuildVelaMessage(big5, m));
    // 45 rounds up to 48.
    EXPECT_EQ(m.length, 45u);
    EXPECT_EQ(m.commandSize(), 48u);
}

TEST(LynxLed, VelaLengthByteNeverWraps)
{
    VelaMessage m;
    // At kVelaTextMax characters the length byte reaches 0xFF, and the block is padded to 256 with
    // one zero. One more character is refused under edLEDDP1.
    ASSERT_FALSE(BuildVelaMessage(std::string(kVelaTextMax, 'A'), m));
    EXPECT_EQ(m.bytes[0], 0xFF);
    EXPECT_EQ(m.commandSize(), 256u);
    EXPECT_EQ(m.bytes[255], 0x00);
    const auto err = BuildVelaMessage(std::string(kVelaTextMax + 1, 'A'), m);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edLEDDP1");
    EXPECT_EQ(m.length, 255u);  // the earlier message is left as it was
}

TEST(LynxLed, EightDigitBoard)
{
    uint8_t one[kNumberSize];
    ASSERT_FALSE(BuildNumberOne("123", one));
    // Single-board text is padded with spaces to eight characters.
    EXPECT_EQ(Of(one, sizeof one), Text("123     "));
    uint8_t all[kNumberAllSize];
    ASSERT_FALSE(BuildNumberAll("12345678", all));
    // The all-board packet wraps "S2" and the eight digits between 0x02 and 0x03. Nine digits are
    // refused.
    EXPECT_EQ(Of(all, sizeof all), Cat(Cat(Hex("02"), Text("S212345678")), Hex("03")));
    EXPECT_EQ(BuildNumberOne("123456789", one)->field, "edLED2Number");
    // Each of the two flag values selects its own command word.
    EXPECT_EQ(LynxNumberCommand(true), 0x606B);
    EXPECT_EQ(LynxNumberCommand(false), 0x606A);
}

TEST(LynxRadio, HexDataAsTyped)
{
    const struct {
        const char *text;
        const char *sent;     // nullptr: refused
        const char *message;  // for a refusal
    } cases[] = {
        {"02E824FC0306", "02E824FC0306", nullptr},
        {"  0602e824fc030600 ", "0602E824FC030600", nullptr},
        {"", "", nullptr},
        {"02E824FC030", nullptr, "'02E824FC030' has an odd number of hexadecimal digits"},
        {"02E8 4FC0306", nullptr, "' 4' is not a pair of hexadecimal digits"},
        {"02XY", nullptr, "'XY' is not a pair of hexadecimal digits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        LynxRadioData d;
        // Presetting size to 99 shows that a refusal leaves it unchanged.
        d.size = 99;
        const auto err = BuildLynxRadioData("edLynxTxData", c.text, d);
        if (c.sent) {
            ASSERT_FALSE(err);
            EXPECT_EQ(Of(d.bytes.data(), d.size), Hex(c.sent));
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->field, "edLynxTxData");
            EXPECT_EQ(err->message, c.message);
            EXPECT_EQ(d.size, 99u);
        }
    }
    LynxRadioData d;
    // Exactly kLynxRadioDataMax bytes fit, and one more byte is refused.
    ASSERT_FALSE(BuildLynxRadioData("edLynxTxDataOne", std::string(2 * kLynxRadioDataMax, 'A'), d));
    EXPECT_EQ(d.size, kLynxRadioDataMax);
    EXPECT_TRUE(BuildLynxRadioData("edLynxTxDataOne", std::string(2 * kLynxRadioDataMax + 2, 'A'), d));
}

}  // namespace
