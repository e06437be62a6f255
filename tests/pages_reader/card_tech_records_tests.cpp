// Records of the MIFARE, ISO15693 and MIFARE BLOCK pages: ID sector, EEPROM keys,
// block access with and without the EEPROM key, vicinity-card blocks and the cycle of
// the block test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/reader/card_tech_records.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Bytes8 = std::array<uint8_t, 8>;

// Copies only the first size bytes of the fixed-capacity record, so a refused record (size 0)
// compares as empty.
template <size_t N>
Bytes Sent(const RequestRecord<N> &r)
{
    return Bytes(r.bytes.begin(), r.bytes.begin() + r.size);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The six key bytes a default form is expected to send, both in the EEPROM key record and in a
// keyed block read.
const Bytes kDefaultKey = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};

TEST(M1IdSector, RecordAndAnswer)
{
    Bytes8 b{};
    // Default form: byte count 4 and key-error index 1, every other byte zero.
    BuildM1IdSector(M1IdSectorForm{}, b.data());
    EXPECT_EQ(b, (Bytes8{0, 0, 0, 0, 4, 0, 1, 0}));

    // Fields land one per byte in form order, flags as 1, and byte 7 stays 0; sector 39, block 3,
    // start 15, count 8 and index 3 are the largest values the next test accepts.
    M1IdSectorForm f{true, 39, 3, 15, 8, true, 3};
    BuildM1IdSector(f, b.data());
    EXPECT_EQ(b, (Bytes8{1, 39, 3, 15, 8, 1, 3, 0}));

    const auto a = DecodeM1IdSector(b.data(), 8);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->keyB);
    EXPECT_EQ(a->sector, 39);
    EXPECT_EQ(a->block, 3);
    EXPECT_EQ(a->start, 15);
    EXPECT_EQ(a->byteCount, 8);
    EXPECT_TRUE(a->reverse);
    EXPECT_EQ(a->keyErrIndex, 3);

    // Only 1 selects Key B and only 1 ticks Reverse.
    const Bytes8 twos{2, 1, 0, 0, 4, 2, 0, 0};
    // Bytes 0 and 5 hold 2, and the answer is still accepted.
    const auto other = DecodeM1IdSector(twos.data(), 8);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->keyB);
    EXPECT_FALSE(other->reverse);
}

TEST(M1IdSector, AnswerRefusedForWrongLengthOrValuesBeyondTheControls)
{
    const Bytes8 good{0, 1, 2, 3, 4, 0, 1, 0};
    EXPECT_FALSE(DecodeM1IdSector(good.data(), 7));
    EXPECT_FALSE(DecodeM1IdSector(good.data(), 0));
    const std::array<uint8_t, 9> longer{0, 1, 2, 3, 4, 0, 1, 0, 0};
    EXPECT_FALSE(DecodeM1IdSector(longer.data(), 9));
    // Each row puts one field one past its largest accepted value (40, 4, 16 and 9 after 39, 3, 15
    // and 8), and that alone refuses the whole answer.
    const Bytes8 beyond[] = {
        {0, 40, 0, 0, 4, 0, 1, 0},  // sector
        {0, 0, 4, 0, 4, 0, 1, 0},   // block
        {0, 0, 0, 16, 4, 0, 1, 0},  // start
        {0, 0, 0, 0, 9, 0, 1, 0},   // byte count
    };
    for (const auto &b : beyond)
        EXPECT_FALSE(DecodeM1IdSector(b.data(), 8));
    // A key-error signal outside its list: the other fields are shown, the list selects
    // nothing and keeps the byte for the message.
    const Bytes8 keyErr{0, 0, 0, 0, 4, 0, 4, 0};
    // Key-error index 4, one past the 3 accepted above, does not refuse the answer.
    const auto shown = DecodeM1IdSector(keyErr.data(), 8);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->byteCount, 4);
    EXPECT_EQ(shown->keyErrIndex.index, -1);
    EXPECT_EQ(shown->keyErrIndex.byte, 4);
}

TEST(M1EepromKey, KeyTypeSectorAndKey)
{
    // Key A is 0x60 and Key B 0x61, then the sector, then the twelve hex digits as six bytes.
    EXPECT_EQ(Sent(BuildM1EepromKey({})), Concat({{0x60, 0x01}, kDefaultKey}));
    EXPECT_EQ(Sent(BuildM1EepromKey({true, 39, "ffffffffffff"})),
              (Bytes{0x61, 39, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(M1EepromKey, KeyThatIsNotTwelveHexDigitsSendsNothing)
{
    struct Case {
        const char *key;
        const char *message;
    };
    // The first two fail on one pair and the message quotes only that pair; the last two fail on
    // length and quote the whole text.
    const Case cases[] = {
        {"A0B1C2D3E4FZ", "'FZ' is not a pair of hexadecimal digits"},
        {"A0 1C2D3E4F5", "' 1' is not a pair of hexadecimal digits"},
        // One digit short would otherwise send 0x0F as the last key byte.
        {"A0B1C2D3E4F", "'A0B1C2D3E4F' is not 12 hexadecimal digits"},
        {"", "'' is not 12 hexadecimal digits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const auto r = BuildM1EepromKey({false, 1, c.key});
        EXPECT_EQ(r.error, RequestError::Conversion);
        EXPECT_EQ(r.size, 0u);
        EXPECT_EQ(r.conversionMessage(), c.message);
        // value_or turns a missing refusal into an empty field name, so the check fails instead of
        // reading an empty optional.
        EXPECT_EQ(r.refusal.value_or(FieldError{}).field, "edM1Key");
    }
}

TEST(M1Block, RequestLengthFollowsEepromAndWrite)
{
    M1BlockForm keyed;
    keyed.writeText = "00112233445566778899AABBCCDDEEFF";
    M1BlockForm eeprom = keyed;
    eeprom.eeprom = true;
    eeprom.keyB = true;
    eeprom.sector = 39;
    eeprom.block = 2;
    eeprom.keyText = "not a key";  // never read with the EEPROM key
    const Bytes data = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                        0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    const Bytes zeros13(13, 0);

    // Keyed record: key type, sector, block, 13 zeros, the six key bytes, then 2 zeros; the EEPROM
    // record stops after the 13 zeros.
    const Bytes keyedRead = Concat({{0x60, 1, 0}, zeros13, kDefaultKey, {0, 0}});
    const Bytes eepromRead = Concat({{0x61, 39, 2}, zeros13});
    struct Case {
        const char *what;
        RequestRecord<kM1BlockRequestMax> r;
        Bytes bytes;
    };
    const Case cases[] = {
        {"read, EEPROM", BuildM1ReadBlock(eeprom), eepromRead},
        {"read, key", BuildM1ReadBlock(keyed), keyedRead},
        {"write, EEPROM", BuildM1WriteBlock(eeprom), Concat({eepromRead, data})},
        {"write, key", BuildM1WriteBlock(keyed), Concat({keyedRead, data})},
    };
    // In case order: 3 + 13 = 16, 16 + 6 + 2 = 24, and a write adds its 16 data bytes, giving 32
    // and 40.
    const size_t sizes[] = {16, 24, 32, 40};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(cases[i].r.ok());
        EXPECT_EQ(cases[i].r.size, sizes[i]);
        EXPECT_EQ(Sent(cases[i].r), cases[i].bytes);
    }
}

TEST(M1Block, BadKeyOrDataSendsNothing)
{
    M1BlockForm badKey;
    badKey.keyText = "A0B1C2D3E4G5";
    EXPECT_FALSE(BuildM1ReadBlock(badKey).ok());
    EXPECT_FALSE(BuildM1WriteBlock(badKey).ok());

    // An all-F text of the wrong length and one holding the pair 'XF'; the data is converted in
    // both key modes, so both refuse.
    for (const char *data : {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFXF"}) {
        SCOPED_TRACE(data);
        for (bool eeprom : {false, true}) {
            M1BlockForm f;
            f.eeprom = eeprom;
            f.writeText = data;
            const auto r = BuildM1WriteBlock(f);
            EXPECT_EQ(r.error, RequestError::Conversion);
            EXPECT_EQ(r.size, 0u);
        }
    }
}

TEST(M1Block, AnswerShowsBytes16To31OfExactly32)
{
    std::array<uint8_t, 33> d{};
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = uint8_t(i);
    // Only a 32-byte answer is accepted, and only bytes 16 to 31 are shown, as uppercase hex: '10'
    // through '1F'.
    const auto a = DecodeM1Block(d.data(), 32);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "101112131415161718191A1B1C1D1E1F");
    for (size_t n : {0u, 16u, 31u, 33u})
        EXPECT_FALSE(DecodeM1Block(d.data(), n)) << n;
    EXPECT_TRUE(M1BlockWritable(0));
    EXPECT_TRUE(M1BlockWritable(2));
    EXPECT_FALSE(M1BlockWritable(3));
}

TEST(Iso15693, WriteLengthFollowsTheBlockCount)
{
    const std::string digits(64, '7');
    struct Case {
        int countIndex;
        size_t size;
    };
    // Count index n writes n + 1 blocks of 4 bytes after the 8-byte header: 8 + 4 = 12, 8 + 8 =
    // 16, 8 + 32 = 40.
    for (const Case c : {Case{0, 12}, Case{1, 16}, Case{7, 40}}) {
        SCOPED_TRACE(c.countIndex);
        const auto r = Build15693Write({5, c.countIndex, digits});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.size, c.size);
        // Header: start block, count index, six zeros; the data is the '77' pairs as 0x77 bytes.
        const Bytes expected = Concat({{5, uint8_t(c.countIndex), 0, 0, 0, 0, 0, 0},
                                       Bytes(c.size - 8, 0x77)});
        EXPECT_EQ(Sent(r), expected);
    }
    Bytes8 read{};
    Build15693Read({39, 7, ""}, read.data());
    EXPECT_EQ(read, (Bytes8{39, 7, 0, 0, 0, 0, 0, 0}));
}

TEST(Iso15693, TooFewDigitsOrABadPairSendsNothing)
{
    // Seven digits where one block needs eight, eight where two blocks need sixteen, a pair
    // holding a space, and nothing for eight blocks.
    for (const Iso15693Form &f : {Iso15693Form{0, 0, "1234567"}, Iso15693Form{0, 1, "00000000"},
                                  Iso15693Form{0, 0, "1234 678"}, Iso15693Form{0, 7, ""}}) {
        SCOPED_TRACE(f.writeText);
        const auto r = Build15693Write(f);
        EXPECT_EQ(r.error, RequestError::Conversion);
        EXPECT_EQ(r.size, 0u);
    }
}

TEST(Iso15693, AnswerOfHeaderUidAndAtLeastOneBlock)
{
    std::array<uint8_t, 40> d{};
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = uint8_t(0xE0 + i);
    // Bytes 8 to 15 are the UID; data runs from byte 16 to the given length, here 'F0' to 'F7'.
    const auto a = Decode15693(d.data(), 24);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->uidText, "E8E9EAEBECEDEEEF");
    EXPECT_EQ(a->dataText, "F0F1F2F3F4F5F6F7");
    const auto longer = Decode15693(d.data(), 28);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->dataText, "F0F1F2F3F4F5F6F7F8F9FAFB");
    // One block, as a one-block read is answered.
    const auto one = Decode15693(d.data(), 20);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->dataText, "F0F1F2F3");
    // 19 bytes leave only 3 after byte 16, less than one 4-byte block.
    EXPECT_FALSE(Decode15693(d.data(), 19));
}

TEST(BlockRun, TimingFallsBackPerField)
{
    struct Case {
        const char *timeout, *delay;
        int timeoutMs, delayMs;
    };
    // Each text falls back alone: timeout to 100, delay to 50; '$' marks hex, so '$10' is 16; a
    // negative delay becomes 0 rather than 50.
    const Case cases[] = {
        {"100", "50", 100, 50},
        {"250", "$10", 250, 16},
        {"abc", "20", 100, 20},
        {"300", "", 300, 50},
        {"-5", "-1", 100, 0},  // a negative pause never waits
        {"0", "0", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.timeout) + " / " + c.delay);
        const BlockRunTiming t = BlockRunTimingFromTexts(c.timeout, c.delay);
        EXPECT_EQ(t.timeoutMs, c.timeoutMs);
        EXPECT_EQ(t.delayMs, c.delayMs);
    }
}

TEST(BlockRun, OnlyAMifareRecordOfSixteenBytesNamesACard)
{
    // Bytes 8 to 15 are the UID, and they come out reversed.
    std::array<uint8_t, 16> d = {0x02, 0x01, 0x01, 0, 0, 0, 0, 0,
                                 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    EXPECT_EQ(BlockRunCardUid(d.data(), 16), "0807060504030201");
    EXPECT_FALSE(BlockRunCardUid(d.data(), 15));
    d[0] = 0x01;  // a 125 kHz card: no block to read
    EXPECT_FALSE(BlockRunCardUid(d.data(), 16));
}

TEST(BlockRun, OneCycleInFourSendsTheTime)
{
    int counter = 0;
    std::string seen;
    for (int i = 0; i < 9; ++i)
        seen += BlockRunTimeCycle(counter, true) ? 'T' : '.';
    EXPECT_EQ(seen, "...T...T.");
    // Unticking starts the count again.
    EXPECT_FALSE(BlockRunTimeCycle(counter, false));
    seen.clear();
    for (int i = 0; i < 4; ++i)
        seen += BlockRunTimeCycle(counter, true) ? 'T' : '.';
    EXPECT_EQ(seen, "...T");
}

TEST(BlockRun, DisplayMessages)
{
    const uint8_t flags = DisplayMessageFlags(true, true, false);
    EXPECT_EQ(flags, 0x03);
    // Blanks and the tab around the text are trimmed, leaving 9 bytes after the header, whose byte
    // 3 carries the flags.
    const auto greet = BuildBlockRunGreeting(flags, "  Door Open \t");
    ASSERT_TRUE(greet.ok());
    EXPECT_EQ(Sent(greet), Concat({{0, 3, 0, 3, 0, 10, 0, 0}, {'D', 'o', 'o', 'r', ' ', 'O', 'p', 'e', 'n'}}));
    // The bytes go as the page encoded them: a double-byte character whole.
    EXPECT_EQ(Sent(BuildBlockRunGreeting(0x04, "\xC3\xC5\xBD\xFB ")),
              (Bytes{0, 3, 0, 4, 0, 10, 0, 0, 0xC3, 0xC5, 0xBD, 0xFB}));
    EXPECT_EQ(Sent(BuildBlockRunGreeting(0, "   ")).size(), 8u);
    // 128 text bytes fit (8 + 128 = 136); 129 refuse the greeting.
    EXPECT_EQ(Sent(BuildBlockRunGreeting(0, std::string(128, 'A'))).size(), 136u);
    EXPECT_FALSE(BuildBlockRunGreeting(0, std::string(129, 'A')).ok());

    Bytes8 off{};
    // The off record keeps the greeting header with flags at byte 3, but byte 5 is 0 and no text
    // follows.
    BuildBlockRunGreetingOff(0x05, off.data());
    EXPECT_EQ(off, (Bytes8{0, 3, 0, 5, 0, 0, 0, 0}));

    const std::string now = "Now:07:05:09 42";
    // Eight zero bytes, then 'Now:' with hour, minute and second padded to two digits and the last
    // value as given.
    EXPECT_EQ(Sent(BuildBlockRunTime(7, 5, 9, 42)), Concat({Bytes(8, 0), Bytes(now.begin(), now.end())}));

    // Each date and time part after the year is padded to two digits.
    EXPECT_EQ(BlockRunTimeoutLine({2026, 3, 4, 5, 6, 7}), "Timeout:2026/03/04 05:06:07");
    EXPECT_EQ(BlockRunUidLine("0807060504030201"), "UID:0807060504030201");
    EXPECT_EQ(BlockRunDataLine("00FF"), "DATA:00FF");
}

}  // namespace
