// The controller clock and event log records: requests, typed-text fallbacks, the
// log record with its empty and short answers, the capacity counters.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pages/controller/log_records.h"

namespace {

using Request = std::array<uint8_t, kLogRequestSize>;

// One log read: the sub-command, the typed N and index, and the exact eight request bytes
// expected.
struct ReadCase {
    LogRead sub;
    const char *count;
    const char *index;
    Request bytes;
};

// Byte 0 is the sub-command (GetAndNext 1, Get 2, ByIndex 3, Next 4), byte 1 is N, and bytes 2-5
// hold the index, high byte first.
const ReadCase kReadCases[] = {
    {LogRead::GetAndNext, "1", "1", {1, 1, 0, 0, 0, 0, 0, 0}},
    {LogRead::Get, "5", "1", {2, 5, 0, 0, 0, 0, 0, 0}},
    // Only the read by index carries the index.
    {LogRead::Next, "2", "70000", {4, 2, 0, 0, 0, 0, 0, 0}},
    {LogRead::ByIndex, "1", "70000", {3, 1, 0x00, 0x01, 0x11, 0x70, 0, 0}},
    {LogRead::ByIndex, "$10", "0xFFFFFFFF", {3, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
    {LogRead::ByIndex, "255", "4294967295", {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
    // Typed wrong: N = 1, index 0; the read still goes out.
    {LogRead::ByIndex, "x", "12ab", {3, 1, 0, 0, 0, 0, 0, 0}},
    {LogRead::ByIndex, "", "", {3, 1, 0, 0, 0, 0, 0, 0}},
};

TEST(LogRequest, ReadsWithTheirFallbacks)
{
    for (const auto &c : kReadCases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.index);
        Request r{};
        r.fill(0xEE);
        FieldReader typed;
        BuildLogRead(c.sub, LogCountFromText(c.count, typed), LogIndexFromText(c.index, typed), r.data());
        // Fallbacks for text that is not a number record no error, so the reader stays ok in every
        // case.
        EXPECT_TRUE(typed.ok());
        EXPECT_EQ(r, c.bytes);
    }
}

TEST(LogRequest, NumbersThatDoNotFitAreRefused)
{
    // N of one byte and the 32-bit index: -1 went out as FF and FFFFFFFF, 300 as 44.
    const struct {
        const char *count;
        const char *index;
        const char *field;
    } cases[] = {
        {"-1", "1", "edLogNumber"},
        {"300", "1", "edLogNumber"},
        {"1", "-1", "edLogGetIndex"},
        {"1", "4294967296", "edLogGetIndex"},
        {"1", "99999999999", "edLogGetIndex"},
    };
    for (const auto &c : cases) {
        FieldReader typed;
        LogCountFromText(c.count, typed);
        LogIndexFromText(c.index, typed);
        ASSERT_TRUE(typed.error()) << c.count << " / " << c.index;
        EXPECT_EQ(typed.error()->field, c.field);
    }
}

TEST(LogRequest, DeleteAllAndCapacityCarryTheirFixedBytes)
{
    Request r{};
    r.fill(0xEE);
    BuildDeleteAllLog(r.data());
    // Delete-all is sub-command 5 with N = 1 and four fixed bytes; the capacity request sets only
    // byte 1.
    EXPECT_EQ(r, (Request{0x05, 0x01, 0x55, 0xAA, 0x33, 0x99, 0, 0}));
    r.fill(0xEE);
    BuildCapacityRequest(r.data());
    EXPECT_EQ(r, (Request{0x00, 0x01, 0, 0, 0, 0, 0, 0}));
}

TEST(ClockAnswer, OnlyEightBytesAndBothFormats)
{
    // Year 0x07EA = 2026 comes high byte first, then month, day, hour, minute and second, and byte
    // 7 is the extra value shown in parentheses; the ninth byte exists only to test length 9.
    const uint8_t rec[9] = {0x07, 0xEA, 3, 4, 5, 6, 7, 1, 0};
    EXPECT_FALSE(DecodeClockAnswer(rec, 7));
    EXPECT_FALSE(DecodeClockAnswer(rec, 9));
    const auto a = DecodeClockAnswer(rec, 8);
    ASSERT_TRUE(a);
    // The separator argument sets the date separator, so one decoded answer serves both pages.
    EXPECT_EQ(ClockAnswerText(*a, '-'), "2026-03-04 05:06:07 (1)");
    EXPECT_EQ(ClockAnswerText(*a, '/'), "2026/03/04 05:06:07 (1)");
}

std::array<uint8_t, 64> SampleRecord()
{
    // The buffer is 64 bytes so that both accepted lengths, 48 and 64, can be decoded from it;
    // everything past byte 43 is zero.
    std::array<uint8_t, 64> d{};
    d[0] = 7;                                   // type
    d[1] = 1;                                   // num
    d[2] = 0x00, d[3] = 0x01, d[4] = 0x11, d[5] = 0x70;  // index 70000
    d[6] = 0xFF, d[7] = 0xFE;                   // total 65534
    d[16] = 0x00, d[17] = 0x0F;                 // door
    d[18] = 0xA5, d[19] = 0x5A;                 // DI
    d[20] = 0x12, d[21] = 0x34;                 // DO
    d[24] = 2;                                  // format
    d[25] = 0x07, d[26] = 0xEA, d[27] = 12, d[28] = 31, d[29] = 23, d[30] = 59, d[31] = 58;
    for (int i = 0; i < 8; ++i)
        d[32 + i] = uint8_t(i + 1);             // UID, least significant first
    d[40] = 3;                                  // reader ID
    d[41] = 2;                                  // channel
    d[42] = 0xBE, d[43] = 0xEF;                 // status
    return d;
}

TEST(LogRecord, FullRecordShowsEveryField)
{
    const auto d = SampleRecord();
    for (size_t len : {size_t(48), size_t(64)}) {
        SCOPED_TRACE(len);
        const auto v = DecodeLogRecord(d.data(), len);
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->empty);
        EXPECT_EQ(v->type, "7");
        EXPECT_EQ(v->ret, "1");
        EXPECT_EQ(v->index, "70000");
        EXPECT_EQ(v->total, "65534");
        EXPECT_EQ(v->door, "000F");
        EXPECT_EQ(v->di, "A55A");
        EXPECT_EQ(v->dout, "1234");
        EXPECT_EQ(v->format, "2");
        EXPECT_EQ(v->dateTime, "2026/12/31 23:59:58");
        // The UID bytes 01 to 08, least significant first, are shown most significant first.
        EXPECT_EQ(v->uid, "0807060504030201");
        EXPECT_EQ(v->id, "3");
        EXPECT_EQ(v->channel, "2");
        EXPECT_EQ(v->status, "BEEF");
    }
}

TEST(LogRecord, IndexIsUnsigned)
{
    auto d = SampleRecord();
    d[2] = d[3] = d[4] = d[5] = 0xFF;
    const auto v = DecodeLogRecord(d.data(), 48);
    ASSERT_TRUE(v);
    // Bytes 2-5 are read unsigned, so all 0xFF gives 4294967295, not -1.
    EXPECT_EQ(v->index, "4294967295");
}

TEST(LogRecord, HeaderOnlyMeansEmptyLog)
{
    const auto d = SampleRecord();
    // Twenty-four bytes is the header alone: it is marked empty, header fields such as index and
    // door are still decoded, and the record fields stay empty.
    const auto v = DecodeLogRecord(d.data(), 24);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->empty);
    EXPECT_EQ(v->index, "70000");
    EXPECT_EQ(v->door, "000F");
    EXPECT_TRUE(v->dateTime.empty());
    EXPECT_TRUE(v->uid.empty());
}

TEST(LogRecord, OtherLengthsFail)
{
    const auto d = SampleRecord();
    // Lengths other than 24, 48 and 64, including those next to them, give no record.
    for (size_t len : {0, 8, 23, 25, 30, 47}) {
        SCOPED_TRACE(len);
        EXPECT_FALSE(DecodeLogRecord(d.data(), len));
    }
}

TEST(Capacity, CountersAndLength)
{
    std::array<uint8_t, 56> d{};
    // The log maximum is 0x000186A0 = 100000 in bytes 8-11, high byte first.
    d[8] = 0x00, d[9] = 0x01, d[10] = 0x86, d[11] = 0xA0;    // 100000
    d[12] = 0xFF, d[13] = 0xFF, d[14] = 0xFF, d[15] = 0xFF;  // shown signed
    d[16] = 0xFF, d[17] = 0xFF;
    // The card maximum 0x2710 = 10000 sits in bytes 24-27, while byte 31 gives cardUse and byte 35
    // gives cardGroup.
    d[24] = 0, d[25] = 0, d[26] = 0x27, d[27] = 0x10;
    d[31] = 5;
    d[35] = 2;
    d[36] = 4, d[37] = 1, d[38] = 200;
    // Only 56 bytes decode; 55 and 48 are refused.
    EXPECT_FALSE(DecodeCapacity(d.data(), 55));
    EXPECT_FALSE(DecodeCapacity(d.data(), 48));
    const auto c = DecodeCapacity(d.data(), 56);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->logMax, 100000);
    // The log index is read signed, so all 0xFF shows as -1, while the 16-bit total in bytes 16-17
    // stays unsigned at 65535.
    EXPECT_EQ(c->logIndex, -1);
    EXPECT_EQ(c->logTotal, 65535);
    EXPECT_EQ(c->cardMax, 10000);
    EXPECT_EQ(c->cardUse, 5);
    EXPECT_EQ(c->cardGroup, 2);
    EXPECT_EQ(c->doorMax, 4);
    EXPECT_EQ(c->doorType, 1);
    EXPECT_EQ(c->floors, 200);
}

}  // namespace
