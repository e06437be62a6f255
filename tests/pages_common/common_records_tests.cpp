// Records of the commands every device answers.
#include <gtest/gtest.h>
#include <optional>

#include <array>
#include <cstring>

#include "pages/common/common_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

// The SN text is read as hex into bytes 0-3, high byte first, and the action goes into byte 7.
// "ab" becomes serial 0x000000AB, and text that is not hex, or is empty, gives serial 0.
// RestartAnswerOk accepts 0 and refuses 1.
TEST(RestartRecord, SerialFromSnBoxAndAction)
{
    struct Case {
        const char *sn;
        RestartAction action;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {"10010001", RestartAction::WarmStart, {0x10, 0x01, 0x00, 0x01, 0, 0, 0, 1}},
        {"FFFFFFFF", RestartAction::Initial, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}},
        {"00000000", RestartAction::NetInitial, {0, 0, 0, 0, 0, 0, 0, 3}},
        {"ab", RestartAction::NetClear, {0, 0, 0, 0xAB, 0, 0, 0, 4}},
        // Not a number: serial number 0.
        {"1234567G", RestartAction::NetSave, {0, 0, 0, 0, 0, 0, 0, 5}},
        {"", RestartAction::WarmStart, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sn);
        Bytes8 b{};
        BuildRestartRecord(c.sn, c.action, b.data());
        EXPECT_EQ(b, c.bytes);
    }
    EXPECT_TRUE(RestartAnswerOk(0));
    EXPECT_FALSE(RestartAnswerOk(1));
}

// Only 0x8001 and 0x8002 get 15000 ms. 0x8011 and 0 show that other models, even nearby codes, get
// 3000.
TEST(RestartRecord, InitialWaitsLongerOnTheCardStoreControllers)
{
    EXPECT_EQ(InitialTimeoutMs(0x8001), 15000);
    EXPECT_EQ(InitialTimeoutMs(0x8002), 15000);
    EXPECT_EQ(InitialTimeoutMs(0x8011), 3000);
    EXPECT_EQ(InitialTimeoutMs(0), 3000);
}

// The ID takes decimal or 0x-prefixed hex. A number past 65535 makes BuildSetIdRecord return
// false. Text that is no number in either box gives serial 0 and ID 1 together.
TEST(SetIdRecord, TextsAndFallback)
{
    struct Case {
        const char *sn;
        const char *id;
        std::optional<Bytes8> bytes;  // nullopt: refused, nothing to send
    };
    const Case cases[] = {
        {"10010001", "2", Bytes8{0x10, 0x01, 0x00, 0x01, 0x00, 0x02, 0, 0}},
        {"10010001", "0x1234", Bytes8{0x10, 0x01, 0x00, 0x01, 0x12, 0x34, 0, 0}},
        {"10010001", "65535", Bytes8{0x10, 0x01, 0x00, 0x01, 0xFF, 0xFF, 0, 0}},
        // A number that does not fit the 16-bit ID is refused, never cut.
        {"10010001", "70000", std::nullopt},
        {"10010001", "-1", std::nullopt},
        // Either text unusable: serial 0 and ID 1 together.
        {"1001000X", "2", Bytes8{0, 0, 0, 0, 0x00, 0x01, 0, 0}},
        {"10010001", "two", Bytes8{0, 0, 0, 0, 0x00, 0x01, 0, 0}},
        {"10010001", "", Bytes8{0, 0, 0, 0, 0x00, 0x01, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sn) + "/" + c.id);
        Bytes8 b{};
        const bool built = BuildSetIdRecord(c.sn, c.id, b.data());
        EXPECT_EQ(built, c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ(b, *c.bytes);
        }
    }
}

// d holds nine bytes so that the call with 9 reads real memory. Only a length of exactly 8
// decodes.
TEST(DeviceIdAnswer, DecodesAndFormatsOnlyEightBytes)
{
    const uint8_t d[9] = {0x10, 0x01, 0x00, 0x01, 0x00, 0x0A, 0xBE, 0xEF, 0};
    const auto a = DecodeDeviceId(d, 8);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->serialText(), "10010001");
    EXPECT_EQ(a->idText(), "10");
    EXPECT_EQ(a->specialText(), "BEEF");
    EXPECT_FALSE(DecodeDeviceId(d, 9));
    EXPECT_FALSE(DecodeDeviceId(d, 0));
}

// The 16-byte answer holds 12 name bytes, then the version high byte first, then two bytes that
// must affect neither.
TEST(VersionAnswer, NameOfTwelveOrFewerCharacters)
{
    struct Case {
        const char *raw;  // 12 name bytes
        const char *name;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},    // all 12, no terminator in the field
        {"RDR-01\0XYZ\0\0", "RDR-01"},      // ends at the first zero
        {"\0BCDEFGHIJKL", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t d[16];
        // Only 12 bytes are copied, so the terminator a string literal adds is never part of the
        // field.
        std::memcpy(d, c.raw, 12);
        d[12] = 0x01;
        d[13] = 0x2A;
        d[14] = 'Z';
        d[15] = 'Z';
        const auto v = DecodeVersion(d, 16);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->name, c.name);
        EXPECT_EQ(v->versionText(), "012A");
    }
    const uint8_t d[16] = {};
    // One byte fewer or more than 16 is refused.
    EXPECT_FALSE(DecodeVersion(d, 15));
    EXPECT_FALSE(DecodeVersion(d, 17));
}

TEST(MemoryAnswer, TwoSizes)
{
    // Two 32-bit sizes, high byte first: 00008000 for FRAM, then 00200000 for FLASH.
    const uint8_t d[8] = {0x00, 0x00, 0x80, 0x00, 0x00, 0x20, 0x00, 0x00};
    const auto m = DecodeMemory(d, 8);
    ASSERT_TRUE(m);
    EXPECT_EQ(HexText(m->fram, 8), "00008000");
    EXPECT_EQ(HexText(m->flash, 8), "00200000");
    EXPECT_FALSE(DecodeMemory(d, 7));
}

}  // namespace
