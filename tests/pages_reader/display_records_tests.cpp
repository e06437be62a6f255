// Records of the DISPLAY page: parameters, UTF-16 titles and messages, the real-time
// title and the access events with their two UID byte orders.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/reader/display_records.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Bytes8 = std::array<uint8_t, 8>;

// Copies the first size bytes, so a refused record compares as empty.
template <size_t N>
Bytes Sent(const RequestRecord<N> &r)
{
    return Bytes(r.bytes.begin(), r.bytes.begin() + r.size);
}

// UTF-16 code units, high byte first, zero-filled to units.
Bytes Field(std::u16string_view text, size_t units)
{
    // Units past the text stay zero, and text beyond units is cut.
    Bytes b(2 * units, 0);
    for (size_t i = 0; i < text.size() && i < units; ++i) {
        b[2 * i] = uint8_t(text[i] >> 8);
        b[2 * i + 1] = uint8_t(text[i]);
    }
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(DisplayParameter, GetAndSetRecords)
{
    Bytes8 b{};
    // A get record is 0, the parameter, then zeros; a set record starts with 1 and puts the value
    // in byte 3.
    BuildDisplayGet(kParamHour, b.data());
    EXPECT_EQ(b, (Bytes8{0, 3, 0, 0, 0, 0, 0, 0}));
    BuildDisplaySet(kParamTitleMode, 2, b.data());
    EXPECT_EQ(b, (Bytes8{1, 17, 0, 2, 0, 0, 0, 0}));
    // StatusShowValue puts status in bit 0 and orbit in bit 1, so (false, true) gives 2; decoding
    // 0x01 turns on status only.
    BuildDisplaySet(kParamStatusShow, StatusShowValue(false, true), b.data());
    EXPECT_EQ(b, (Bytes8{1, 19, 0, 2, 0, 0, 0, 0}));
    const StatusShow s = StatusShowFromValue(0x01);
    EXPECT_TRUE(s.status);
    EXPECT_FALSE(s.orbit);
}

TEST(DisplayParameter, ShowDelayFallsBackOrRefusesWhatDoesNotFit)
{
    struct Case {
        const char *text;
        bool ok;
        uint8_t value;
    };
    // 0 to 255 are accepted, '$' marks hex, text that is no number falls back to 30, and numbers
    // outside a byte are refused with a message quoting the text.
    const Case cases[] = {
        {"30", true, 30}, {"255", true, 255}, {"$1F", true, 0x1F},
        {"abc", true, 30}, {"", true, 30},  // not a number: 30
        {"256", false, 0}, {"300", false, 0}, {"-1", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = BuildShowDelaySet(c.text);
        ASSERT_EQ(r.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(Sent(r), (Bytes{1, 21, 0, c.value, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(r.size, 0u);
            EXPECT_EQ(r.conversionMessage(), "'" + std::string(c.text) + "' is not a number from 0 to 255");
            EXPECT_EQ(r.refusal.value_or(FieldError{}).field, "edShowDelay");
        }
    }
}

TEST(DisplayParameter, AnswerValueOutsideItsListSelectsNothing)
{
    struct Case {
        uint8_t param, value;
        bool ok;  // names an item (or is a number)
    };
    // A list parameter returns its value only when the byte names an item; status show and show
    // delay take any byte as a number.
    const Case cases[] = {
        {kParamHour, 1, true},       {kParamHour, 2, false},      {kParamLanguage, 2, true},
        {kParamLanguage, 3, false},  {kParamSound, 9, true},      {kParamAlarm, 10, false},
        {kParamTitleMode, 3, true},  {kParamShowUid, 4, false},   {kParamDateType, 3, false},
        {kParamStatusShow, 0xFF, true}, {kParamShowDelay, 200, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.param));
        const Bytes8 d{0, c.param, 0, c.value, 0, 0, 0, 0};
        const auto v = DecodeDisplayParameter(d.data(), 8, c.param);
        ASSERT_TRUE(v);
        if (c.ok) {
            EXPECT_EQ(int(*v), c.value);
        } else {
            EXPECT_EQ(v->index, -1);  // no selection, and the byte kept for the message
            EXPECT_EQ(v->byte, c.value);
        }
    }
    const std::array<uint8_t, 9> d{};
    // The answer must be 8 bytes: 7 and 9 are refused.
    EXPECT_FALSE(DecodeDisplayParameter(d.data(), 7, kParamHour));
    EXPECT_FALSE(DecodeDisplayParameter(d.data(), 9, kParamHour));
}

TEST(DisplayText, TitlesCarrySixteenWholeCharacters)
{
    const std::u16string seventeen = u"ABCDEFGHIJKLMNOPQ";
    const std::u16string smile = u"\U0001F600";
    struct Case {
        const char *what;
        std::u16string text;
        std::u16string sent;
    };
    // A title holds 16 UTF-16 units; a surrogate pair that would straddle the 16th unit is left
    // out whole rather than split, leaving a zero in the last unit.
    const Case cases[] = {
        {"ASCII", u"WELCOME", u"WELCOME"},
        {"CJK", u"欢迎光临", u"欢迎光临"},
        {"17 cut to 16", seventeen, seventeen.substr(0, 16)},
        {"pair that fits", u"ABCDEFGHIJKLMN" + smile, u"ABCDEFGHIJKLMN" + smile},
        {"pair cut by the end is left out", u"ABCDEFGHIJKLMNO" + smile, u"ABCDEFGHIJKLMNO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both title slots take the same field.
        for (uint8_t slot : {kSlotTitle1, kSlotTitle2}) {
            const auto r = BuildDisplayTextSet(slot, c.text);
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(Sent(r), Concat({{0, slot, 0, 0, 0, 0, 0, 0}, Field(c.sent, 16)}));
        }
    }
    const auto cjk = BuildDisplayTextSet(kSlotTitle1, u"欢迎");
    // Bytes 8 to 11 are the two characters' UTF-16 units, high byte first.
    EXPECT_EQ(Bytes(cjk.bytes.begin() + 8, cjk.bytes.begin() + 12), (Bytes{0x6B, 0x22, 0x8F, 0xCE}));
}

TEST(DisplayText, MessagesCarrySixtyFour)
{
    const std::u16string long70(70, u'x');
    // 70 units are cut to 64, so the record is 8 + 128 = 136 bytes.
    EXPECT_EQ(Sent(BuildDisplayTextSet(kSlotTitleMessage, long70)),
              Concat({{0, 2, 0, 0, 0, 0, 0, 0}, Field(long70, 64)}));
    // Clear Title Message: the slot with an empty text, 136 bytes.
    EXPECT_EQ(Sent(BuildDisplayTextSet(kSlotTitleMessage, u"")), Concat({{0, 2, 0, 0, 0, 0, 0, 0}, Bytes(128, 0)}));

    const uint8_t flags = DisplayMessageFlags(true, false, true);
    // Flags (true, false, true) give 0x05 in byte 3, and bytes 4 and 5 hold 0x01 0x2C ahead of the
    // 64-unit text.
    EXPECT_EQ(Sent(BuildShowMessage(flags, u"Good morning.")),
              Concat({{0, 3, 0, 0x05, 0x01, 0x2C, 0, 0}, Field(u"Good morning.", 64)}));
    Bytes8 off{};
    // Off carries the show-message header with no flags and no text.
    BuildOffMessage(off.data());
    EXPECT_EQ(off, (Bytes8{0, 3, 0, 0, 0, 0, 0, 0}));
    Bytes8 get{};
    BuildDisplayTextGet(kSlotTitleMessage, get.data());
    EXPECT_EQ(get, (Bytes8{0, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(DisplayText, ReadBackEndsAtZeroFieldOrAnswer)
{
    const std::u16string sixteen = u"ABCDEFGHIJKLMNOP";
    struct Case {
        const char *what;
        Bytes answer;
        uint8_t slot;
        std::u16string text;
    };
    const Case cases[] = {
        {"16 characters", Concat({Bytes(8, 0), Field(sixteen, 16)}), kSlotTitle1, sixteen},
        {"zero after 5", Concat({Bytes(8, 0), Field(u"HELLO", 16)}), kSlotTitle2, u"HELLO"},
        {"title field ends at 16", Concat({Bytes(8, 0), Field(u"ABCDEFGHIJKLMNOPQRS", 19)}), kSlotTitle1,
         sixteen},
        {"message keeps more", Concat({Bytes(8, 0), Field(u"ABCDEFGHIJKLMNOPQRS", 19)}),
         kSlotTitleMessage, u"ABCDEFGHIJKLMNOPQRS"},
        // A short answer: nothing beyond what arrived, and a half unit is dropped.
        {"short answer", Concat({Bytes(8, 0), Field(u"OFF", 3), {0x00}}), kSlotTitleMessage, u"OFF"},
        {"CJK", Concat({Bytes(8, 0), Field(u"会议", 16)}), kSlotTitle1, u"会议"},
        {"lone high surrogate at the end", Concat({Bytes(8, 0), Field(u"AB\xD83D", 3)}), kSlotTitle1,
         u"AB"},
        {"header only and one byte", Concat({Bytes(8, 0), {0x41}}), kSlotTitle1, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Decoding reads units after the 8-byte header and stops at the first zero unit, at 16
        // units for a title slot, or at the end of the answer; a trailing odd byte and a lone high
        // surrogate at the end are dropped.
        const auto t = DecodeDisplayText(c.answer.data(), c.answer.size(), c.slot);
        ASSERT_TRUE(t);
        EXPECT_EQ(*t, c.text);
    }
    const Bytes header(8, 0);
    // A header with no text byte is refused, while one extra byte gives an empty text.
    EXPECT_FALSE(DecodeDisplayText(header.data(), 8, kSlotTitle1));
}

TEST(DisplayText, AutoTitleModeSwitchesBeforeTheTitle)
{
    // In auto title mode, sending title 1 or 2 first switches to mode 1 or 2; the message slot and
    // other modes need no switch.
    EXPECT_EQ(TitleModeBeforeTitle(kTitleModeAuto, kSlotTitle1), 1);
    EXPECT_EQ(TitleModeBeforeTitle(kTitleModeAuto, kSlotTitle2), 2);
    EXPECT_FALSE(TitleModeBeforeTitle(kTitleModeAuto, kSlotTitleMessage));
    EXPECT_FALSE(TitleModeBeforeTitle(2, kSlotTitle1));
}

TEST(RealTitle, FlagsAndText)
{
    std::array<uint8_t, kRealTitleSize> b{};
    // Flags (false, true) give 0x02 in byte 3, then the 16-unit text.
    BuildRealTitle(false, true, u"HELLO", b.data());
    EXPECT_EQ(Bytes(b.begin(), b.end()), Concat({{0, 1, 0, 0x02, 0, 0, 0, 0}, Field(u"HELLO", 16)}));
    // An 8-byte answer is accepted, a 40-byte one is not.
    EXPECT_TRUE(RealTitleAnswerOk(8));
    EXPECT_FALSE(RealTitleAnswerOk(40));
}

TEST(AccessEvent, UidOrderDiffersBetweenUidAndNameActions)
{
    AccessEventForm f;
    f.actionIndex = 3;  // "Invalid Card"
    f.holderText = "1A2B";
    f.uidText = "1234";
    f.name = u"张三";
    // Action index 3 sets byte 3 to 5, and holder '1A2B' fills bytes 4 to 7 as a 32-bit number,
    // high byte first.
    const Bytes header = {0, 18, 0, 5, 0x00, 0x00, 0x1A, 0x2B};
    // The holder record ends in 8 zero bytes.
    EXPECT_EQ(Sent(BuildDisplayHolder(f)), Concat({header, Bytes(8, 0)}));
    // The UID record reverses the UID bytes and aligns them to the end: '1234' ends in 0x34 0x12.
    EXPECT_EQ(Sent(BuildDisplayUid(f)), Concat({header, {0, 0, 0, 0, 0, 0, 0x34, 0x12}}));
    // The name record keeps the UID in typed order from byte 8, then a 32-unit name.
    EXPECT_EQ(Sent(BuildDisplayName(f)),
              Concat({header, {0x12, 0x34, 0, 0, 0, 0, 0, 0}, Field(u"张三", 32)}));

    f.uidText = "0102030405060708";
    // A full 8-byte UID comes out fully reversed.
    EXPECT_EQ(Sent(BuildDisplayUid(f)), Concat({header, {8, 7, 6, 5, 4, 3, 2, 1}}));
}

TEST(AccessEvent, HolderAndUidFallbacks)
{
    struct Case {
        const char *holder, *uid;
        Bytes holderBytes, uidForward;
    };
    // Holder text that is no number, or is empty, becomes 1; the UID stops at its first bad pair,
    // and a lone digit is read as the high half of a byte, so '1' gives 0x10.
    const Case cases[] = {
        {"xyz", "ABCD", {0, 0, 0, 1}, {0xAB, 0xCD, 0, 0, 0, 0, 0, 0}},
        {"", "12G456", {0, 0, 0, 1}, {0x12, 0, 0, 0, 0, 0, 0, 0}},  // conversion ends at G4
        {"FFFFFFFF", "00000000ABCD1234", {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0, 0xAB, 0xCD, 0x12, 0x34}},
        {"7", "1", {0, 0, 0, 7}, {0x10, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " / " + c.uid);
        AccessEventForm f;
        f.holderText = c.holder;
        f.uidText = c.uid;
        const Bytes sent = Sent(BuildDisplayName(f));
        // Every name record has the same size whatever the texts.
        ASSERT_EQ(sent.size(), kAccessNameSize);
        EXPECT_EQ(Bytes(sent.begin() + 4, sent.begin() + 8), c.holderBytes);
        EXPECT_EQ(Bytes(sent.begin() + 8, sent.begin() + 16), c.uidForward);
    }
}

TEST(AccessEvent, RefusedWhenHolderDoesNotFitOrActionIsNoItem)
{
    AccessEventForm f;
    f.holderText = "123456789";
    // Nine hex digits exceed FFFFFFFF, and all three records refuse with the same message.
    for (const auto &r : {BuildDisplayHolder(f), BuildDisplayUid(f), BuildDisplayName(f)}) {
        EXPECT_EQ(r.error, RequestError::Conversion);
        EXPECT_EQ(r.size, 0u);
        // The holder as typed, never with the "0x" the conversion puts before it.
        EXPECT_EQ(r.conversionMessage(), "'123456789' is not a hexadecimal number from 0 to FFFFFFFF");
    }
    f.holderText = "1";
    // Action indexes below 0 or at kDisplayActions name no item; the last valid index gives 23 in
    // byte 1.
    for (int index : {-1, kDisplayActions}) {
        f.actionIndex = index;
        EXPECT_EQ(BuildDisplayHolder(f).error, RequestError::NoItem);
    }
    f.actionIndex = kDisplayActions - 1;
    EXPECT_EQ(Sent(BuildDisplayHolder(f))[1], 23);

    Bytes8 apb{};
    // The APB reset record is 0, 0x31, then zeros.
    BuildDisplayApbReset(apb.data());
    EXPECT_EQ(apb, (Bytes8{0, 0x31, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
