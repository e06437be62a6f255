// The LynxD node's decimal PAN ID and channel and its device type; the Orbit tag
// blocks with each value at its byte, the gain table both ways and the tag answer.
#include <gtest/gtest.h>

#include "pages/modules/lynxd_orbit_records.h"
#include "records_test_bytes.h"

namespace {

using Record = std::array<uint8_t, kLynxRecordSize>;
using SetBlock = std::array<uint8_t, kOrbitSetSize>;

// Decimal 4660 goes out big-endian as 0x1234, and "0x10" is read as 16. A refusal leaves byte 0 at
// its 0xEE fill.
TEST(LynxD, PanIdDecimalOverTheWholeRange)
{
    const struct {
        const char *text;
        const char *sent;  // nullptr: refused
    } cases[] = {
        {"4660", "1234 000000000000"},
        {"65535", "FFFF 000000000000"},
        {"0x10", "0010 000000000000"},
        {"65536", nullptr},
        {"12a", nullptr},
        {"", nullptr},
        {"-1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        r.fill(0xEE);
        const auto err = BuildLynxDPanId(c.text, r.data());
        if (c.sent) {
            ASSERT_FALSE(err);
            EXPECT_EQ(Of(r.data(), r.size()), Hex(c.sent));
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->field, "edZigbeePanID");
            // The expected message depends on whether StrToIntStrict parses the text. "65536" and
            // "-1" parse, so they get the range message. "12a" and empty text get the integer
            // message.
            const bool number = StrToIntStrict(c.text).has_value();
            EXPECT_EQ(err->message, "'" + std::string(c.text) +
                                        (number ? "' is not a number from 0 to 65535" : "' is not a valid integer value"));
            EXPECT_EQ(r[0], 0xEE);
        }
    }
    const Bytes a = Hex("1234 000000000000");
    EXPECT_EQ(DecodeLynxDPanId(a.data(), a.size()), "4660");
}

// "26" becomes 0x1A. Unparseable text falls back to 11, but 256 does not fit a byte and is
// refused. Decoding prints the byte as decimal, so 0xC8 shows as 200 with no range check.
TEST(LynxD, ChannelFallsBackToEleven)
{
    Record r;
    ASSERT_FALSE(BuildLynxDChannel("26", r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("1A 00000000000000"));
    ASSERT_FALSE(BuildLynxDChannel("x", r.data()));
    EXPECT_EQ(r[0], 11);
    EXPECT_EQ(BuildLynxDChannel("256", r.data())->field, "edZigbeeChannel");
    const Bytes a = Hex("C8 00000000000000");
    EXPECT_EQ(DecodeLynxDChannel(a.data(), a.size()), "200");
}

// List index 2 sends code 5, index 0 sends code 6, and index 3 is refused.
TEST(LynxD, DeviceTypeCodes)
{
    Record r;
    ASSERT_FALSE(BuildLynxDDeviceType(2, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("05 00000000000000"));
    ASSERT_FALSE(BuildLynxDDeviceType(0, r.data()));
    EXPECT_EQ(r[0], 6);
    EXPECT_TRUE(BuildLynxDDeviceType(3, r.data()));
    const struct {
        uint8_t code;
        int index;
    } answers[] = {{3, 1}, {5, 2}, {6, 0}, {4, 0}, {0, 0}};
    // Code 3 maps back to index 1. The unknown codes 4 and 0 fall to index 0, the same index as
    // code 6.
    for (const auto &a : answers) {
        Record d{};
        d[0] = a.code;
        EXPECT_EQ(DecodeLynxDDeviceType(d.data(), d.size()), a.index) << int(a.code);
    }
}

TEST(Orbit, BlocksWithTheValueAtItsByte)
{
    SetBlock s;
    // Each set block starts with FFFF 01, a command byte, 01 and eight zero bytes. The value sits
    // at its own offset: send mode at byte 13, RSSI at byte 14 and the version filter at byte 15.
    ASSERT_FALSE(BuildOrbitSendMode(0, s.data()));
    EXPECT_EQ(Of(s.data(), s.size()),
              Cat(Hex("FFFF 01 00 01 0000000000000000 34"), Bytes(18)));
    ASSERT_FALSE(BuildOrbitRssi(200, s.data()));
    EXPECT_EQ(Of(s.data(), s.size()),
              Cat(Hex("FFFF 01 11 01 0000000000000000 00 C8"), Bytes(17)));
    // Ticking only the second version box gives 0x02.
    BuildOrbitVersionFilter(false, true, false, s.data());
    EXPECT_EQ(Of(s.data(), s.size()),
              Cat(Hex("FFFF 01 22 01 0000000000000000 0000 02"), Bytes(16)));
    // Gain uses its own header, and level 7's table byte 0xBF sits after eleven zeros.
    ASSERT_FALSE(BuildOrbitGain(7, s.data()));
    const Bytes gainHeader = Hex("FFFD 03 BB 01 08 08 86 04 22 07 99 99");
    EXPECT_EQ(Of(s.data(), s.size()), Cat(Cat(gainHeader, Bytes(11)), Cat(Hex("BF"), Bytes(7))));

    std::array<uint8_t, kOrbitGetSize> g;
    // Get blocks reuse the set headers, zero-padded to kOrbitGetSize.
    BuildOrbitGet(OrbitValue::Gain, g.data());
    EXPECT_EQ(Of(g.data(), g.size()), Cat(gainHeader, Bytes(3)));
    BuildOrbitGet(OrbitValue::SendMode, g.data());
    EXPECT_EQ(Of(g.data(), g.size()), Hex("FFFF0100010000000000000000 000000"));

    // Send mode 2, RSSI 256, and gain 0 or 14 are past their ranges.
    EXPECT_EQ(BuildOrbitSendMode(2, s.data())->field, "cmbGuestSendmode");
    EXPECT_EQ(BuildOrbitRssi(256, s.data())->field, "sbGuestRssi");
    EXPECT_EQ(BuildOrbitGain(0, s.data())->field, "sbGainLevel");
    EXPECT_EQ(BuildOrbitGain(14, s.data())->field, "sbGainLevel");
}

TEST(Orbit, GainTableBothWays)
{
    const uint8_t bytes[] = {0x38, 0x3B, 0x1B, 0x58, 0x1F, 0x7B, 0xBF,
                             0x5F, 0x47, 0xD8, 0xDF, 0x87, 0xC7};
    // Each of the 13 levels maps to its byte and back again. Bytes outside the table read as level
    // 13.
    for (int level = 1; level <= kOrbitGainLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(OrbitGainByte(level), bytes[level - 1]);
        EXPECT_EQ(OrbitGainLevel(bytes[level - 1]), level);
    }
    EXPECT_EQ(OrbitGainLevel(0x00), 13);
    EXPECT_EQ(OrbitGainLevel(0xFF), 13);
}

TEST(Orbit, TagAnswer)
{
    // Byte 1 is the RSSI (0x78 is 120), and byte 2 holds the version bits, where 0x05 ticks the
    // first and third. Gain byte 0x5F is level 8.
    const Bytes a = Hex("33 78 05 0000000000000000 5F 00000000");
    const auto t = DecodeOrbitTags(a.data(), a.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sendMode, 1);
    EXPECT_EQ(t->rssi, 120);
    EXPECT_TRUE(t->ver1);
    EXPECT_FALSE(t->ver2);
    EXPECT_TRUE(t->ver3);
    EXPECT_EQ(t->gainLevel, 8);
    // Answers of 16 or 32 bytes decode, and 15 bytes is refused.
    EXPECT_TRUE(DecodeOrbitTags(Cat(a, Bytes(16)).data(), 32));
    EXPECT_FALSE(DecodeOrbitTags(a.data(), 15));
    EXPECT_TRUE(OrbitAnswerOk(16));
    EXPECT_FALSE(OrbitAnswerOk(0));

    // The third send mode "1" is not shown as one of the two the list offers.
    const Bytes third = Hex("31 00 07 0000000000000000 00 00000000");
    // An unmatched send-mode byte gives -1 but is kept in sendModeByte. Gain byte 0 reads as level
    // 13.
    const auto u = DecodeOrbitTags(third.data(), third.size());
    EXPECT_EQ(u->sendMode, -1);
    EXPECT_EQ(u->sendModeByte, 0x31);
    EXPECT_EQ(u->gainLevel, 13);
}

}  // namespace
