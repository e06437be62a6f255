// Records of the KEYPAD page: the keypad record and the wrong-PIN alarm, with each
// field's own fallback and the numbers that do not fit their field.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "pages/reader/keypad_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;
// The fill pattern every builder test starts from. A refused record must leave the buffer equal to
// it.
constexpr Bytes8 kUntouched{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};

// change edits a default form, and bytes is the record expected from it. For refusals, what holds
// the field name the error must carry.
struct KeypadCase {
    const char *what;
    std::function<void(KeypadForm &)> change;
    Bytes8 bytes;
};

TEST(Keypad, RecordWithEachFieldsOwnFallback)
{
    // Byte order is key number, key mode, status number, status delay, touch level, back delay,
    // then two zeros. The defaults give 4, 0, 0, 5, 2, 30. "$0A" is read as hexadecimal 10.
    const KeypadCase cases[] = {
        {"defaults", [](KeypadForm &) {}, {4, 0, 0, 5, 2, 30, 0, 0}},
        {"Disable is key mode 3", [](KeypadForm &f) { f.keyMode = 3; }, {4, 3, 0, 5, 2, 30, 0, 0}},
        {"typed values", [](KeypadForm &f) {
             f.keyNumber = "12";
             f.keyMode = 2;
             f.statusNumber = "1";
             f.statusDelay = "$0A";
             f.touchLevel = "7";
             f.backDelay = "255";
         }, {12, 2, 1, 10, 7, 255, 0, 0}},
        // Text that is no number falls back for that field alone.
        {"key number", [](KeypadForm &f) { f.keyNumber = "x"; f.backDelay = "60"; },
         {4, 0, 0, 5, 2, 60, 0, 0}},
        {"touch level falls back to 1", [](KeypadForm &f) { f.touchLevel = ""; f.keyMode = 1; },
         {4, 1, 0, 5, 1, 30, 0, 0}},
        {"every field", [](KeypadForm &f) {
             f.keyNumber = f.statusNumber = f.statusDelay = f.touchLevel = f.backDelay = "?";
             f.keyMode = 2;
         }, {4, 2, 0, 5, 1, 30, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeypadForm f;
        c.change(f);
        Bytes8 b;
        b.fill(0xEE);
        ASSERT_FALSE(BuildKeypad(f, b.data()));
        EXPECT_EQ(b, c.bytes);
    }
}

TEST(Keypad, NumberThatDoesNotFitRefusesTheRecord)
{
    // Refused: a back delay of 300 or a status number of -1, both outside 0 to 255. Also a key
    // number of "0x100" (256), which is reported before the equally bad touch level, and key modes
    // outside 0 to 3.
    const KeypadCase cases[] = {
        {"edBackDelay", [](KeypadForm &f) { f.backDelay = "300"; }, {}},
        {"edStatusNumber", [](KeypadForm &f) { f.statusNumber = "-1"; }, {}},
        {"edKeyNumber", [](KeypadForm &f) { f.keyNumber = "0x100"; f.touchLevel = "999"; }, {}},
        {"cmbKeyMode", [](KeypadForm &f) { f.keyMode = -1; }, {}},
        {"cmbKeyMode", [](KeypadForm &f) { f.keyMode = 4; }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeypadForm f;
        c.change(f);
        Bytes8 b;
        b.fill(0xEE);
        const auto e = BuildKeypad(f, b.data());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->field, c.what);
        EXPECT_EQ(b, kUntouched) << "nothing written";
    }
    KeypadForm f;
    f.backDelay = "300";
    Bytes8 b{};
    // The message quotes the text and the range 0 to 255.
    EXPECT_EQ(BuildKeypad(f, b.data())->message, "'300' is not a number from 0 to 255");
}

TEST(Keypad, AnswerShownBack)
{
    const Bytes8 answer{8, 1, 3, 10, 4, 120, 0, 0};
    const auto v = DecodeKeypad(answer.data(), answer.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->keyNumber, "8");
    EXPECT_EQ(v->keyMode, 1);
    EXPECT_EQ(v->statusNumber, "3");
    EXPECT_EQ(v->statusDelay, "10");
    EXPECT_EQ(v->touchLevel, "4");
    EXPECT_EQ(v->backDelay, "120");

    const Bytes8 badMode{4, 4, 0, 5, 2, 30, 0, 0};
    // A key mode byte of 4 is outside the combo's 0 to 3 and comes back as -1 rather than refusing
    // the answer.
    EXPECT_EQ(DecodeKeypad(badMode.data(), 8)->keyMode, -1);
    // Only an 8-byte answer decodes. Seven bytes or none give no value.
    EXPECT_FALSE(DecodeKeypad(answer.data(), 7));
    EXPECT_FALSE(DecodeKeypad(answer.data(), 0));
}

TEST(PinError, RecordAndFallbacks)
{
    struct Case {
        const char *number, *delay;
        bool alarm;
        Bytes8 bytes;
    };
    // The count and delay go out as big-endian words in bytes 0-1 and 2-3, and the alarm as byte
    // 5. 300 is 0x012C and 65535 is FFFF. A count that is no number falls back to 5, and an empty
    // delay to 30.
    const Case cases[] = {
        {"5", "30", false, {0, 5, 0, 30, 0, 0, 0, 0}},
        {"300", "65535", true, {0x01, 0x2C, 0xFF, 0xFF, 0, 1, 0, 0}},
        {"abc", "60", true, {0, 5, 0, 60, 0, 1, 0, 0}},
        {"7", "", false, {0, 7, 0, 30, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.number) + "/" + c.delay);
        Bytes8 b;
        b.fill(0xEE);
        ASSERT_FALSE(BuildPinError({c.number, c.delay, c.alarm}, b.data()));
        EXPECT_EQ(b, c.bytes);
    }
    Bytes8 b{};
    // 70000 does not fit 16 bits, so the delay box is named and no record is built.
    const auto e = BuildPinError({"5", "70000", false}, b.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "edPinErrorDelay");
}

TEST(PinError, AlarmFollowsByteFiveNotByteFour)
{
    // Only byte 5 sets the alarm, and any nonzero value such as 2 counts. A 1 in byte 4 leaves it
    // off. A 16-byte answer is refused.
    const Bytes8 byte4{0, 3, 0, 20, 1, 0, 0, 0};
    const Bytes8 byte5{0, 3, 0, 20, 0, 2, 0, 0};
    const auto four = DecodePinError(byte4.data(), 8);
    const auto five = DecodePinError(byte5.data(), 8);
    ASSERT_TRUE(four && five);
    EXPECT_FALSE(four->alarm);
    EXPECT_TRUE(five->alarm);
    EXPECT_EQ(five->errorTime, "3");
    EXPECT_EQ(five->errorDelay, "20");
    EXPECT_FALSE(DecodePinError(byte5.data(), 16));
}

}  // namespace
