// Records of the READER page: card mode, interface, message mode, reader messages and
// the card read record every live card test decodes.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "pages/reader/reader_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;

// Builds a form on the given sub-page with every M1 and MIC box ticked and EM index 3, so each
// case shows which boxes the record ignores for that sub-page; the flags and the delay text keep
// the form's defaults.
CardModeForm AllChecked(CardSubPage page)
{
    CardModeForm f;
    f.subPage = page;
    f.emIndex = 3;
    f.m1Uid = f.m1Block = f.m1Type7Byte = true;
    f.typeA = f.typeABlock = f.type7Byte = f.type15693 = f.typeB = f.typeBG = true;
    return f;
}

// Sets only the sub-page and EM index; every box keeps its default, which the answer-word test
// lists as M1 {1,0,0} and MIC {1,0,0,0,0,1}.
CardModeForm OnPage(CardSubPage page, int emIndex = 0)
{
    CardModeForm f;
    f.subPage = page;
    f.emIndex = emIndex;
    return f;
}

// Each record is eight bytes: the card type word big-endian in bytes 0-1, the same-card delay
// big-endian in bytes 2-3, and the flags in byte 5 with green mode as bit 0 and reset mode as bit
// 1, so the default flags read 0x03 and the untouched delay 0x000A, that is 10.
TEST(CardModeRecord, CardTypeWordFollowsTheSubPageInFront)
{
    struct Case {
        const char *what;
        CardModeForm form;
        Bytes8 bytes;
    };
    // On EM the word is the index plus one: index 2 goes out as 3 and index 0 as 1.
    CardModeForm security = OnPage(CardSubPage::EM, 2);
    CardModeForm greenOnly = OnPage(CardSubPage::EM, 0);
    greenOnly.resetMode = false;
    // A leading '$' marks hexadecimal, so "$FF" is 255 and goes out as 00 FF; with reset off, byte
    // 5 keeps only the green bit, 0x01.
    greenOnly.sameCardText = "$FF";
    CardModeForm widest = OnPage(CardSubPage::M1);
    // 65535 is the largest delay that fits the two bytes and goes out as FF FF.
    widest.sameCardText = "65535";
    CardModeForm none = OnPage(CardSubPage::EM);
    none.greenMode = none.resetMode = false;
    // On M1 the bits are UID 0, Block 1 and 7 Byte 2, so all three make 0x07; on MIC they are A 0,
    // A Block 1, 7 Byte 2, 15693 4, B 5 and GUID(B) 6, so the defaults make 0x41 and all six make
    // 0x77 with bit 3 clear; Orbit sends 0x01 whatever is ticked on the other pages.
    const Case cases[] = {
        {"EM SECURITY", security, {0x00, 0x03, 0x00, 0x0A, 0, 0x03, 0, 0}},
        {"EM, hex delay, green only", greenOnly, {0x00, 0x01, 0x00, 0xFF, 0, 0x01, 0, 0}},
        {"EM, no flags", none, {0x00, 0x01, 0x00, 0x0A, 0, 0x00, 0, 0}},
        {"M1 default UID, widest delay", widest, {0x00, 0x01, 0xFF, 0xFF, 0, 0x03, 0, 0}},
        {"M1 all", AllChecked(CardSubPage::M1), {0x00, 0x07, 0x00, 0x0A, 0, 0x03, 0, 0}},
        {"MIC default A and GUID(B)", OnPage(CardSubPage::MIC), {0x00, 0x41, 0x00, 0x0A, 0, 0x03, 0, 0}},
        {"MIC all, bit 3 never set", AllChecked(CardSubPage::MIC), {0x00, 0x77, 0x00, 0x0A, 0, 0x03, 0, 0}},
        {"Orbit ignores the other pages", AllChecked(CardSubPage::Orbit), {0x00, 0x01, 0x00, 0x0A, 0, 0x03, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes8 b{};
        // An empty result means the form was accepted; a refusal comes back as an error naming the
        // box.
        EXPECT_FALSE(BuildCardModeRecord(c.form, b.data()));
        EXPECT_EQ(b, c.bytes);
    }
}

// The delay's fallback is the delay's own: the card type and the flags go out as shown,
// so a mistyped delay never switches the reader's card reading off.
TEST(CardModeRecord, DelayThatIsNotANumberFallsBackAlone)
{
    // MIC with every box gives word 0x0077 and both flags give 0x03; only bytes 2-3 drop to the
    // fallback of 10.
    const Bytes8 withFallback = {0x00, 0x77, 0x00, 0x0A, 0x00, 0x03, 0x00, 0x00};
    // An empty text, letters, a fraction and a hexadecimal prefix with no digits all count as not
    // a number.
    for (const char *text : {"", "abc", "1.5", "0x"}) {
        SCOPED_TRACE(text);
        CardModeForm f = AllChecked(CardSubPage::MIC);
        f.resetMode = true;
        f.sameCardText = text;
        Bytes8 b{};
        EXPECT_FALSE(BuildCardModeRecord(f, b.data()));
        EXPECT_EQ(b, withFallback);
    }
}

// Unlike text that is no number, a number outside 0 to 65535 stops the send: the builder returns
// the box name and a message quoting the text as typed.
TEST(ReaderRecords, DelaysThatDoNotFitAreRefused)
{
    for (const char *text : {"-1", "65536", "70000"}) {
        SCOPED_TRACE(text);
        CardModeForm card = OnPage(CardSubPage::EM);
        card.sameCardText = text;
        Bytes8 b{};
        const auto cardError = BuildCardModeRecord(card, b.data());
        ASSERT_TRUE(cardError);
        EXPECT_EQ(cardError->field, "edSameCard");
        EXPECT_EQ(cardError->message, "'" + std::string(text) + "' is not a number from 0 to 65535");

        // The message-mode form's third and fourth members are the LED and beep delays; each
        // out-of-range delay is refused under its own box name while the other holds a valid 30.
        const auto ledError = BuildMessageModeRecord({3, true, text, "30"}, b.data());
        ASSERT_TRUE(ledError);
        EXPECT_EQ(ledError->field, "edMessageLedDelay");
        const auto beepError = BuildMessageModeRecord({3, true, "30", text}, b.data());
        ASSERT_TRUE(beepError);
        EXPECT_EQ(beepError->field, "edMessageBeepDelay");
    }
}

// ApplyCardTypeWord runs the record the other way, writing a word read from the reader into the
// boxes of the sub-page in front only.
TEST(CardModeRecord, AnswerWordGoesBackIntoTheSubPageInFront)
{
    struct Case {
        CardSubPage page;
        uint16_t word;
        int emIndex;
        std::array<bool, 3> m1;   // UID, Block, 7 Byte
        std::array<bool, 6> mic;  // A, A Block, 7 Byte, 15693, B, GUID(B)
    };
    // Untouched sub-pages keep the defaults: M1 {1,0,0}, MIC {1,0,0,0,0,1}, EM 0.
    const Case cases[] = {
        {CardSubPage::EM, 3, 2, {true, false, false}, {true, false, false, false, false, true}},
        {CardSubPage::EM, 4, 3, {true, false, false}, {true, false, false, false, false, true}},
        {CardSubPage::EM, 0, -1, {true, false, false}, {true, false, false, false, false, true}},
        {CardSubPage::EM, 5, -1, {true, false, false}, {true, false, false, false, false, true}},
        {CardSubPage::M1, 0x0006, 0, {false, true, true}, {true, false, false, false, false, true}},
        {CardSubPage::MIC, 0x0077, 0, {true, false, false}, {true, true, true, true, true, true}},
        {CardSubPage::MIC, 0x0008, 0, {true, false, false}, {false, false, false, false, false, false}},
        {CardSubPage::MIC, 0x0030, 0, {true, false, false}, {false, false, false, true, true, false}},
        {CardSubPage::Orbit, 0x00FF, 0, {true, false, false}, {true, false, false, false, false, true}},
    };
    // On EM, words 3 and 4 become indexes 2 and 3 while 0 and 5 give -1; M1 0x0006 sets Block and
    // 7 Byte and clears UID; MIC 0x0008 holds only bit 3 and so clears all six boxes, and 0x0030
    // ticks 15693 and B; Orbit leaves every box as it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.page) << " word " << c.word);
        CardModeForm f = OnPage(c.page);
        ApplyCardTypeWord(f, c.word);
        EXPECT_EQ(f.emIndex, c.emIndex);
        EXPECT_EQ((std::array<bool, 3>{f.m1Uid, f.m1Block, f.m1Type7Byte}), c.m1);
        EXPECT_EQ((std::array<bool, 6>{f.typeA, f.typeABlock, f.type7Byte, f.type15693, f.typeB, f.typeBG}),
                  c.mic);
    }
}

// Each settings decoder accepts exactly eight bytes, so lengths 0, 7 and 9 return nothing even
// though the first eight bytes would decode.
TEST(SettingsAnswers, OnlyExactlyEightBytesDecode)
{
    const uint8_t d[9] = {0x00, 0x03, 0x01, 0x2C, 0xEE, 0x02, 0xEE, 0xEE, 0xEE};
    for (size_t len : {size_t(0), size_t(7), size_t(9)}) {
        SCOPED_TRACE(len);
        EXPECT_FALSE(DecodeCardMode(d, len));
        EXPECT_FALSE(DecodeInterface(d, len));
        EXPECT_FALSE(DecodeMessageMode(d, len));
    }
    // Bytes 0-1 give card type 3 and bytes 2-3, 0x012C, a delay of 300; byte 5 is 0x02, reset on
    // and green off, and the 0xEE fillers in bytes 4, 6 and 7 are ignored.
    const auto a = DecodeCardMode(d, 8);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->cardType, 3);
    EXPECT_EQ(a->sameCardDelay, 300);
    EXPECT_FALSE(a->greenMode());
    EXPECT_TRUE(a->resetMode());
}

// The interface record holds interfaceIndex, wieBitsIndex and rs485BitsIndex in bytes 0-2 and
// R-UID as 0 or 1 in byte 3, with the rest left zero.
TEST(InterfaceRecord, IndexesAndRUid)
{
    Bytes8 b{};
    BuildInterfaceRecord({1, 4, 0, true}, b.data());
    EXPECT_EQ(b, (Bytes8{1, 4, 0, 1, 0, 0, 0, 0}));
    BuildInterfaceRecord({2, 0, 3, false}, b.data());
    EXPECT_EQ(b, (Bytes8{2, 0, 3, 0, 0, 0, 0, 0}));

    // Only the value 1 ticks R-UID.
    for (uint8_t r : {0, 1, 2, 0xFF}) {
        // Bytes 4-7 are set to 9 to show the decoder reads only bytes 0-3.
        const uint8_t d[8] = {0, 3, 4, r, 9, 9, 9, 9};
        const auto a = DecodeInterface(d, 8);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->interfaceIndex, 0);
        EXPECT_EQ(a->wieBitsIndex, 3);
        EXPECT_EQ(a->rs485BitsIndex, 4);
        EXPECT_EQ(a->rUid, r == 1) << int(r);
    }
}

// Byte 1 is the LED index with 0x80 added when active, bytes 2-3 the LED delay and bytes 4-5 the
// beep delay, both big-endian: {4, true} gives 0x84 and "$1FF" gives 01 FF, that is 511.
TEST(MessageModeRecord, WordDelaysAndFallback)
{
    struct Case {
        MessageModeForm form;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {{4, true, "30", "30"}, {0x00, 0x84, 0x00, 0x1E, 0x00, 0x1E, 0, 0}},
        {{6, false, "0", "$1FF"}, {0x00, 0x06, 0x00, 0x00, 0x01, 0xFF, 0, 0}},
        {{0, true, "65535", "5"}, {0x00, 0x80, 0xFF, 0xFF, 0x00, 0x05, 0, 0}},
        // A delay that is not a number is sent as 30; the word and the other delay stay.
        {{3, true, "x", "10"}, {0x00, 0x83, 0x00, 0x1E, 0x00, 0x0A, 0, 0}},
        {{3, true, "10", ""}, {0x00, 0x83, 0x00, 0x0A, 0x00, 0x1E, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form.ledDelayText + "/" + c.form.beepDelayText);
        Bytes8 b{};
        EXPECT_FALSE(BuildMessageModeRecord(c.form, b.data()));
        EXPECT_EQ(b, c.bytes);
    }

    // Decoding 0x85 gives LED index 5 with the active bit, 0x000A a LED delay of 10 and 0x0100 a
    // beep delay of 256.
    const uint8_t d[8] = {0x00, 0x85, 0x00, 0x0A, 0x01, 0x00, 0, 0};
    const auto a = DecodeMessageMode(d, 8);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ledIndex, 5);
    EXPECT_TRUE(a->active);
    EXPECT_EQ(a->ledDelay, 10);
    EXPECT_EQ(a->beepDelay, 256);
}

// Items 0 to 6 send their own number in byte 1; items 7 and 8 both send 0x10 and differ only in
// byte 3, 1 for item 7 and 0 for item 8. The acknowledge carries the item number too, except that
// items 0, 7 and 8 all acknowledge with 1.
TEST(ReaderMessage, TestMessageAndAcknowledgeByItem)
{
    struct Case {
        int index;
        Bytes8 test;
        uint8_t ack;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}, 1},   {1, {0, 1, 0, 0, 0, 0, 0, 0}, 1},
        {2, {0, 2, 0, 0, 0, 0, 0, 0}, 2},   {6, {0, 6, 0, 0, 0, 0, 0, 0}, 6},
        // Reader Sleep and Reader Run are message 0x10, not their item number, and
        // never acknowledge a read.
        {7, {0, 0x10, 0, 1, 0, 0, 0, 0}, 1}, {8, {0, 0x10, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        Bytes8 b{};
        BuildTestMessageRecord(c.index, b.data());
        EXPECT_EQ(b, c.test);
        BuildAcknowledgeRecord(c.index, b.data());
        EXPECT_EQ(b, (Bytes8{0, c.ack, 0, 0, 0, 0, 0, 0}));
    }
}

// ReadDelayMs takes decimal or '$' hexadecimal milliseconds; an empty or non-numeric text gives
// 100 and a negative one is held at 0.
TEST(ReaderMessage, PollInterval)
{
    const std::pair<const char *, int> cases[] = {
        {"100", 100}, {"0", 0}, {"$20", 32}, {"999", 999}, {"", 100}, {"ab", 100}, {"-5", 0},
    };
    for (const auto &[text, ms] : cases)
        EXPECT_EQ(ReadDelayMs(text), ms) << text;
}

// An answer of `size` bytes: type, channel mask 0x01, DI word, then the given bytes at
// their offsets.
std::vector<uint8_t> Answer(size_t size, uint16_t type, uint16_t di,
                            std::initializer_list<std::pair<size_t, std::vector<uint8_t>>> parts = {})
{
    // The vector starts zero-filled, so every byte no part covers reads as 0; each part must lie
    // inside size because the copy does not grow the vector.
    std::vector<uint8_t> d(size);
    d[0] = uint8_t(type >> 8);
    d[1] = uint8_t(type);
    d[2] = 0x01;
    d[4] = uint8_t(di >> 8);
    d[5] = uint8_t(di);
    for (const auto &[at, bytes] : parts)
        for (size_t i = 0; i < bytes.size(); ++i)
            d[at + i] = bytes[i];
    return d;
}

// Copies the characters without the terminating zero, so a key shorter than its field ends at the
// zero bytes Answer already holds.
std::vector<uint8_t> Chars(const char *s) { return std::vector<uint8_t>(s, s + std::char_traits<char>::length(s)); }

// The DI word shows as four digits with bit 0 first, so 0x0005 reads "1010" and 0x0008 "0001";
// type and card number appear only from 16 bytes on. Card bytes print in reverse order, bytes 8-15
// as one number and, for type 0x0201, bytes 16-23 before them joined by " - ".
TEST(CardReadRecord, WhatTheCardTestShows)
{
    const std::vector<uint8_t> card8 = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    const std::vector<uint8_t> card16hi = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    const std::vector<uint8_t> time = {0x07, 0xE9, 12, 31, 23, 59, 58};  // 2025/12/31 23:59:58
    // Holds answer bytes 40-55, so index 10 is byte 50; the big-endian 0x0001E240 is 123456.
    std::vector<uint8_t> eventCard(56 - 40);
    std::copy(card8.begin(), card8.end(), eventCard.begin());  // bytes 40-47
    eventCard[10] = 0x00; eventCard[11] = 0x01; eventCard[12] = 0xE2; eventCard[13] = 0x40;  // 50-53: 123456

    struct Case {
        const char *what;
        std::vector<uint8_t> d;
        const char *di, *type, *id, *time;  // nullptr: not shown
        bool highlight, ack;
    };
    // Byte 55 chooses the event card's form: 16 shows bytes 50-53 as a decimal number, 17 shows
    // bytes 40-47 as eight reversed bytes.
    auto withBitCount = [&](uint8_t bits) {
        auto d = Answer(56, 0x7001, 0, {{16, time}, {40, eventCard}});
        d[55] = bits;
        return d;
    };
    // KEY and PIN answers (0x1001, 0x1002) show their characters from byte 8 until 16 characters,
    // a zero byte or the answer's end; the 0x70xx answers show a time from bytes 16-22 as a
    // big-endian year, month, day, hour, minute and second, highlight only when they hold a card,
    // and do not acknowledge, while card, KEY and PIN reads both highlight and acknowledge.
    const Case cases[] = {
        {"DI only below 16 bytes", Answer(15, 0x0101, 0x0005), "1010", nullptr, nullptr, nullptr, false, false},
        {"DI bit 3", Answer(6, 0x0101, 0x0008), "0001", nullptr, nullptr, nullptr, false, false},
        {"8-byte card", Answer(16, 0x0101, 0, {{8, card8}}), "0000", "0101", "1122334455667788", nullptr, true,
         true},
        {"16-byte card", Answer(24, 0x0201, 0x000F, {{8, card8}, {16, card16hi}}), "1111", "0201",
         "0102030405060708 - 1122334455667788", nullptr, true, true},
        {"KEY filling all 16 bytes", Answer(24, 0x1001, 0, {{8, Chars("0123456789*#ABCD")}}), "0000", "1001",
         "KEY : 0123456789*#ABCD", nullptr, true, true},
        {"KEY ends at zero", Answer(24, 0x1001, 0, {{8, Chars("12#")}}), "0000", "1001", "KEY : 12#", nullptr,
         true, true},
        {"KEY ends with the answer", Answer(16, 0x1001, 0, {{8, Chars("12345678")}}), "0000", "1001",
         "KEY : 12345678", nullptr, true, true},
        {"PIN", Answer(24, 0x1002, 0, {{8, Chars("5101")}}), "0000", "1002", "PIN : 5101", nullptr, true, true},
        {"event with time, no card", Answer(24, 0x7000, 0, {{16, time}}), "0000", "7000", nullptr,
         "2025/12/31 23:59:58", false, false},
        {"event cut before its time", Answer(16, 0x7002, 0), "0000", "7002", nullptr, nullptr, false, false},
        {"event card as number", withBitCount(16), "0000", "7001", "123456", "2025/12/31 23:59:58", true, false},
        {"event card as 8 bytes", withBitCount(17), "0000", "7001", "1122334455667788", "2025/12/31 23:59:58",
         true, false},
        {"event card cut short", Answer(40, 0x7001, 0, {{16, time}}), "0000", "7001", nullptr,
         "2025/12/31 23:59:58", true, false},
    };
    // A null expectation means the field must be absent; otherwise it must be present and equal.
    const auto same = [](const std::optional<std::string> &got, const char *want) {
        return want ? got && *got == want : !got;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = ViewCardRead(c.d.data(), c.d.size());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->diText, c.di);
        EXPECT_TRUE(same(v->typeText, c.type)) << v->typeText.value_or("(none)");
        EXPECT_TRUE(same(v->idText, c.id)) << v->idText.value_or("(none)");
        EXPECT_TRUE(same(v->timeText, c.time)) << v->timeText.value_or("(none)");
        EXPECT_EQ(v->highlight, c.highlight);
        EXPECT_EQ(v->acknowledge, c.ack);
    }
    // Too short for the DI word: nothing to show.
    const auto tiny = Answer(6, 0x0101, 1);
    EXPECT_FALSE(ViewCardRead(tiny.data(), 5));
}

// DecodeCardRead gives the raw fields the other card tests use: type from bytes 0-1, channel mask
// from byte 2 and DI from bytes 4-5; a 16-byte answer of type 0x0101 counts as full and not as an
// event.
TEST(CardReadRecord, FieldsForTheOtherCardTests)
{
    const auto d = Answer(16, 0x0101, 0x0102);
    const auto r = DecodeCardRead(d.data(), d.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, 0x0101);
    EXPECT_EQ(r->channelMask, 0x01);
    EXPECT_EQ(r->di, 0x0102);
    EXPECT_TRUE(r->full());
    EXPECT_FALSE(r->isEvent());
    // DiText takes the digit count as its width, here all sixteen bits of 0x8001.
    EXPECT_EQ(DiText(0x8001, 16), "1000000000000001");
}

}  // namespace
