// The factory writes as literal bytes before and after SES encoding, the serial-number
// arithmetic and the poll answer as the production line reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/factory/factory_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

// plain is taken by value, and SesEncodeRecord works in place on it, so the caller's vector stays
// in its plain form.
Bytes Encoded(Bytes plain)
{
    SesEncodeRecord(plain.data(), plain.size());
    return plain;
}

TEST(FactoryWrites, RecordsBeforeAndAfterSes)
{
    struct Case {
        const char *what;
        Bytes built;
        Bytes plain;
        Bytes wire;
    };
    Bytes serial(kSerialRecordSize), serialJunk(kSerialRecordSize), name(kNameRecordSize),
        subModel(kNameRecordSize), pin(kPinRecordSize);
    // The serial builder returns nothing to check. Its text is read as hex digits, so "10010009"
    // becomes bytes 0x10 0x01 0x00 0x09.
    BuildSerialRecord("10010009", serial.data());
    // Not hexadecimal: the device receives serial number 0.
    BuildSerialRecord("1001000G", serialJunk.data());
    // With no sub-model, the two bytes after 0x33 0x55 are 0x99 0xAA. The name is padded with
    // spaces to 12 bytes: nine characters and three spaces.
    BuildNameRecord("GEN2-R101", std::nullopt, name.data());
    // Longer than 12 characters: cut, and the sub-model index replaces 0x99 0xAA.
    BuildNameRecord("CTRL-8701A-XYZ", 2, subModel.data());
    // The PIN record repeats the serial in its first four bytes, then the PIN as hex (0x12 0x34),
    // then zeros up to 16 bytes.
    ASSERT_TRUE(BuildPinRecord("10010009", "1234", pin.data()));

    const Case cases[] = {
        {"serial", serial,
         {0x10, 0x01, 0x00, 0x09, 0x22, 0x07, 0x99, 0x99},
         {0x92, 0x81, 0xE9, 0xF6, 0x25, 0x4D, 0xB1, 0x6F}},
        {"serial not a number", serialJunk,
         {0x00, 0x00, 0x00, 0x00, 0x22, 0x07, 0x99, 0x99},
         {0x92, 0x81, 0xE9, 0xF7, 0x2D, 0x4D, 0xB1, 0x65}},
        {"model name", name,
         {0x33, 0x55, 0x99, 0xAA, 'G', 'E', 'N', '2', '-', 'R', '1', '0', '1', ' ', ' ', ' '},
         {0x5E, 0xF3, 0x70, 0xB0, 0xA1, 0x1F, 0x58, 0xB2, 0x52, 0x83, 0x04, 0x29, 0xEC, 0x6C, 0x83, 0x90}},
        {"model name with sub-model", subModel,
         {0x33, 0x55, 0x00, 0x02, 'C', 'T', 'R', 'L', '-', '8', '7', '0', '1', 'A', '-', 'X'},
         {0x52, 0x73, 0xF8, 0x54, 0x6D, 0xCF, 0xD8, 0x96, 0x52, 0x21, 0xA6, 0xA9, 0x2E, 0x28, 0x85, 0xF0}},
        {"PIN", pin,
         {0x10, 0x01, 0x00, 0x09, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0x52, 0x81, 0xD9, 0x06, 0xE5, 0x4D, 0x91, 0x8F, 0x52, 0x81, 0xF9, 0x37, 0xED, 0x6D, 0x81, 0x85}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.built, c.plain);
        // Both checks run for each case, so a wrong plain record and a wrong encoding are reported
        // apart.
        EXPECT_EQ(Encoded(c.built), c.wire);
    }
}

TEST(FactoryWrites, PinThatIsNotANumberIsNeverSent)
{
    // "10000" has five hex digits, 0x10000, one past what 16 bits hold. The empty and negative
    // texts are refused as well.
    for (const char *text : {"12G4", "", "-1", "10000"}) {
        SCOPED_TRACE(text);
        Bytes rec(kPinRecordSize, 0xEE);
        EXPECT_FALSE(BuildPinRecord("10010009", text, rec.data()));
        // A refused PIN leaves the 0xEE fill untouched, so no partial record exists to send.
        EXPECT_EQ(rec, Bytes(kPinRecordSize, 0xEE));
    }
}

TEST(FactoryWrites, ReaderMessagesAndDoPattern)
{
    Bytes nova(kReaderMessageSize);
    BuildNovaRtc512Record(nova.data());
    EXPECT_EQ(nova, (Bytes{0x00, 0xF2, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x00}));

    // The pattern walks 0, 1, 2, 4, 8 and starts again.
    uint16_t p = 0;
    std::vector<uint16_t> walk;
    for (int i = 0; i < 6; ++i)
        walk.push_back(p = NextDoPattern(p));
    EXPECT_EQ(walk, (std::vector<uint16_t>{1, 2, 4, 8, 0, 1}));
    Bytes rec(kReaderMessageSize);
    BuildDoPatternRecord(0x0108, rec.data());
    // The pattern word goes big-endian into bytes 2 and 3, and the other six bytes are zero.
    EXPECT_EQ(rec, (Bytes{0, 0, 0x01, 0x08, 0, 0, 0, 0}));
}

TEST(SerialNumbers, StepIsDecimalAndKeepsEightDigits)
{
    struct Case {
        const char *text;
        int step;
        std::optional<std::string> next;
    };
    const Case cases[] = {
        // Written to the device as 0x10010009, but the line counts in decimal.
        {"10010009", 1, "10010010"},
        {"10010001", 10, "10010011"},
        {"00000001", 4, "00000005"},
        {"99999999", 1, "100000000"},
        {"1001000A", 1, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StepSerialText(c.text, c.step), c.next);
    }
}

TEST(SerialNumbers, FirstOfTheMonth)
{
    // The serial starts with the year's last two digits (2100 gives "00") and ends in "0001".
    EXPECT_EQ(FirstSerialOfMonth(2026, 1), "26010001");
    EXPECT_EQ(FirstSerialOfMonth(2026, 2), "26050001");
    EXPECT_EQ(FirstSerialOfMonth(2026, 12), "26450001");
    EXPECT_EQ(FirstSerialOfMonth(2100, 1), "00010001");
}

TEST(FactoryPollAnswer, WhatTheLineReads)
{
    // type, mask, 0, DI word, then the type's fields.
    auto answer = [](uint16_t type, uint16_t di, size_t size) {
        // The vector is made at least six bytes long so the header writes fit. It is then cut to
        // size, so a 4-byte answer loses its DI word.
        Bytes d(std::max<size_t>(size, 6), 0);
        d[0] = uint8_t(type >> 8);
        d[1] = uint8_t(type);
        d[2] = 1;
        d[4] = uint8_t(di >> 8);
        d[5] = uint8_t(di);
        d.resize(size);
        return d;
    };
    // DI 0x0001 is shown as "1000": inputs are listed lowest bit first, four of them. 0x0003 gives
    // "1100" and 0x000F gives "1111".
    Bytes card = answer(0x0101, 0x0001, 16);
    const uint8_t cardBytes[] = {0x4D, 0x3C, 0x2B, 0x1A, 0xFF, 0xFF, 0xFF, 0xFF};  // least significant first
    std::copy(std::begin(cardBytes), std::end(cardBytes), card.begin() + 8);
    Bytes key = answer(0x1001, 0, 24);
    // Sixteen ASCII digits at bytes 8 to 23 are shown after "KEY : ".
    for (int i = 0; i < 16; ++i)
        key[size_t(8 + i)] = uint8_t('0' + i % 10);
    Bytes event = answer(0x7000, 0x000F, 23);
    // The year is a big-endian word, 0x07EA = 2026, followed by month, day, hour, minute and
    // second.
    const uint8_t when[] = {0x07, 0xEA, 3, 4, 5, 6, 7};
    std::copy(std::begin(when), std::end(when), event.begin() + 16);
    Bytes number = answer(0x7001, 0, 56);
    std::copy(std::begin(when), std::end(when), number.begin() + 16);
    // Bytes 50 to 53 read big-endian make 0x01000002 = 16777218. Byte 55 holds 16 here and 26 in
    // the UID case below, and those two values give the two readings.
    number[50] = 0x01;
    number[53] = 0x02;
    number[55] = 16;
    Bytes uid = number;
    uid[55] = 26;
    // With 26 at byte 55, bytes 40 to 43 are read least significant first: A0 A1 A2 A3 gives
    // "A3A2A1A0".
    for (int i = 0; i < 8; ++i)
        uid[size_t(40 + i)] = uint8_t(0xA0 + i);
    // Cut at 30 bytes, the time at 16 to 22 still decodes, but the card bytes lie past the end, so
    // no card text is given.
    const Bytes shortEvent(number.begin(), number.begin() + 30);

    struct Case {
        const char *what;
        Bytes data;
        FactoryPoll::Kind kind;
        std::optional<std::string> inputs, time, card;
    };
    const Case cases[] = {
        {"too short for the inputs", answer(0, 0x000F, 4), FactoryPoll::Kind::InputsOnly, {}, {}, {}},
        {"idle, inputs 0 and 1 on", answer(0, 0x0003, 8), FactoryPoll::Kind::InputsOnly, "1100", {}, {}},
        {"card", card, FactoryPoll::Kind::Card, "1000", {}, "1A2B3C4D"},
        {"keys", key, FactoryPoll::Kind::Key, "0000", {}, "KEY : 0123456789012345"},
        {"event", event, FactoryPoll::Kind::Event, "1111", "2026/03/04 05:06:07", {}},
        {"event with a card number", number, FactoryPoll::Kind::EventCard, "0000", "2026/03/04 05:06:07",
         "16777218"},
        {"event with a card UID", uid, FactoryPoll::Kind::EventCard, "0000", "2026/03/04 05:06:07", "A3A2A1A0"},
        {"event cut before its card", shortEvent, FactoryPoll::Kind::EventCard, "0000", "2026/03/04 05:06:07", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A poll answer is never refused. A short one still yields a kind, with the fields it
        // cannot reach left empty.
        const FactoryPoll p = DecodeFactoryPoll(c.data.data(), c.data.size());
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.inputText, c.inputs);
        EXPECT_EQ(p.eventTime, c.time);
        EXPECT_EQ(p.cardText, c.card);
    }
}

}  // namespace
