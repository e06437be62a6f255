// The card table records: the 96-byte add record with every fallback, the get answer
// read back, the delete, clear-all and auto-add requests.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "pages/controller/card_records.h"

namespace {

using Record = std::array<uint8_t, kCardRecordSize>;
using Bytes = std::vector<uint8_t>;

// The page's defaults with a few fields changed, so each fault is visible alone.
CardForm DefaultForm()
{
    // The CARD page's default form, which passes the form check and builds a record with no
    // fallback taken.
    CardForm f;
    f.no = "1";
    f.uid = "0000000099B7B334";
    f.start = "2000/1/1 00:00";
    f.end = "2068/1/1 00:00";
    f.access = "FFF";
    f.weekH = "FF";
    f.times = {"00:00", "23:59", "00:00", "00:00", "00:00", "00:00"};
    return f;
}

Record Build(const CardForm &f, CardAddMode mode)
{
    // 0xEE marks bytes the builder never wrote. The builder's return value is ignored so that
    // fallbacks are what show in the bytes.
    Record r;
    r.fill(0xEE);
    BuildCardAdd(f, mode, r.data());
    return r;
}

// Both ends are included, so Slice(r, 8, 11) returns four bytes.
Bytes Slice(const Record &r, size_t from, size_t to) { return Bytes(r.begin() + from, r.begin() + to + 1); }

// Bytes 49-61 as written by default: week FF, then the window 00:00-23:59 as 00 00 17 3B, then
// eight zero bytes for the second and third windows.
const Bytes kDefaultWindows = {0xFF, 0x00, 0x00, 0x17, 0x3B, 0, 0, 0, 0, 0, 0, 0, 0};  // bytes 49-61

TEST(CardAdd, FullLayout)
{
    CardForm f = DefaultForm();
    f.no = "70000";
    f.uid = "1A";
    f.pin = "123";
    f.start = "2026/3/4 05:06";
    f.end = "2030/12/31 23:59";
    f.access = "A5";
    f.weekH = "7F";
    f.times = {"07:30", "18:00", "08:01", "09:02", "10:03", "11:04"};
    f.name = u"Ab";
    const Record r = Build(f, CardAddMode::ByNo);
    EXPECT_EQ(Slice(r, 0, 7), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    // 70000 is 0x00011170, written most significant byte first.
    EXPECT_EQ(Slice(r, 8, 11), (Bytes{0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(Slice(r, 12, 19), (Bytes{0x1A, 0, 0, 0, 0, 0, 0, 0}));
    // PIN "123" is packed two digits to a byte, and the odd digit count is padded with F; the
    // unused bytes are FF.
    EXPECT_EQ(Slice(r, 20, 27), (Bytes{0x12, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Years are two bytes, high byte first: 2026 is 07EA and 2030 is 07EE.
    EXPECT_EQ(Slice(r, 28, 39), (Bytes{0x07, 0xEA, 3, 4, 5, 6, 0x07, 0xEE, 12, 31, 23, 59}));
    EXPECT_EQ(Slice(r, 40, 48), (Bytes{0, 0x00, 0xA5, 0, 0, 0, 0, 0, 0x11}));
    // Week 7F is followed by the six times as hour and minute bytes, then two zero bytes.
    EXPECT_EQ(Slice(r, 49, 63), (Bytes{0x7F, 7, 30, 18, 0, 8, 1, 9, 2, 10, 3, 11, 4, 0, 0}));
    // Name characters are UTF-16 with the high byte first, starting at byte 64.
    EXPECT_EQ(Slice(r, 64, 67), (Bytes{0x00, 'A', 0x00, 'b'}));
    EXPECT_EQ(Slice(r, 68, 95), Bytes(28, 0));
}

TEST(CardAdd, ByUidSendsSlotZero)
{
    CardForm f = DefaultForm();
    f.no = "42";
    // An add by UID always writes slot 0, whatever NO holds.
    EXPECT_EQ(Slice(Build(f, CardAddMode::ByUid), 8, 11), (Bytes{0, 0, 0, 0}));
}

struct FlagCase {
    bool admin, disable, black;
    CardAddMode mode;
    uint8_t flags;
};

// With the same boxes the two modes give different bytes: Black alone is 0x51 by NO but 0x15 by
// UID, and all three boxes are 0xD2 by NO but 0x96 by UID.
const FlagCase kFlagCases[] = {
    {false, false, false, CardAddMode::ByNo, 0x11},
    {true, false, false, CardAddMode::ByNo, 0x12},
    {false, true, false, CardAddMode::ByNo, 0x91},
    {false, false, true, CardAddMode::ByNo, 0x51},
    {false, false, true, CardAddMode::ByUid, 0x15},
    {true, true, true, CardAddMode::ByUid, 0x96},
    {true, true, true, CardAddMode::ByNo, 0xD2},
};

TEST(CardAdd, FlagsByMode)
{
    for (const auto &c : kFlagCases) {
        SCOPED_TRACE(int(c.flags));
        CardForm f = DefaultForm();
        f.admin = c.admin;
        f.disable = c.disable;
        f.black = c.black;
        EXPECT_EQ(Build(f, c.mode)[48], c.flags);
    }
}

// One field typed wrong; the bytes the fallback puts in its place.
struct FallbackCase {
    const char *what;
    CardAddMode mode;
    std::function<void(CardForm &)> mutate;
    // from and to are inclusive byte indexes into the 96-byte record.
    size_t from, to;
    Bytes bytes;
};

const FallbackCase kFallbackCases[] = {
    {"NO not a number", CardAddMode::ByNo, [](CardForm &f) { f.no = "x1"; }, 8, 11, {0, 0, 0, 1}},
    {"start abc", CardAddMode::ByNo, [](CardForm &f) { f.start = "abc"; }, 28, 33,
     {0x07, 0xD0, 1, 1, 0, 0}},
    {"start abc keeps the windows", CardAddMode::ByNo,
     [](CardForm &f) { f.start = "abc", f.times[2] = "01:02"; }, 54, 55, {1, 2}},
    {"end 31 Feb", CardAddMode::ByNo, [](CardForm &f) { f.end = "2030/2/31 00:00"; }, 34, 39,
     {0x08, 0x14, 1, 1, 0, 0}},
    {"one-digit hour", CardAddMode::ByNo,
     [](CardForm &f) { f.access = "A5", f.weekH = "7F", f.times[0] = "7:30"; }, 41, 61,
     Bytes{0x0F, 0xFF, 0, 0, 0, 0, 0, 0x11, 0xFF, 0x00, 0x00, 0x17, 0x3B, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"leading-zero hour", CardAddMode::ByNo, [](CardForm &f) { f.times[0] = "07:30"; }, 50, 51,
     {7, 30}},
    {"access not hex", CardAddMode::ByNo,
     [](CardForm &f) { f.access = "XYZ", f.times[2] = "01:02"; }, 41, 42, {0x0F, 0xFF}},
    {"week not hex", CardAddMode::ByUid,
     [](CardForm &f) { f.weekH = "G", f.times[2] = "01:02"; }, 49, 61, kDefaultWindows},
    // Adding by UID converts the dates with the masks and windows.
    {"UID add, start abc", CardAddMode::ByUid,
     [](CardForm &f) { f.start = "abc", f.access = "1", f.times[2] = "01:02"; }, 41, 42,
     {0x0F, 0xFF}},
    {"UID add, end abc", CardAddMode::ByUid,
     [](CardForm &f) { f.end = "abc", f.weekH = "1", f.times[2] = "01:02"; }, 34, 61,
     Bytes{0x08, 0x14, 1, 1, 0, 0, 0, 0x0F, 0xFF, 0, 0, 0, 0, 0, 0x11, 0xFF, 0x00, 0x00, 0x17,
           0x3B, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"UID with a bad pair", CardAddMode::ByNo, [](CardForm &f) { f.uid = "11G23344"; }, 12, 19,
     {0x44, 0x33, 0, 0, 0, 0, 0, 0}},
    {"PIN with a bad pair", CardAddMode::ByNo, [](CardForm &f) { f.pin = "12x456"; }, 20, 27,
     {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"empty PIN", CardAddMode::ByNo, [](CardForm &f) { f.pin = ""; }, 20, 27, Bytes(8, 0xFF)},
};

TEST(CardAdd, EachFieldTypedWrongTakesItsFallback)
{
    for (const auto &c : kFallbackCases) {
        SCOPED_TRACE(c.what);
        CardForm f = DefaultForm();
        c.mutate(f);
        const Record r = Build(f, c.mode);
        EXPECT_EQ(Slice(r, c.from, c.to), c.bytes);
        // Whatever the fallback, byte 0 is 1.
        EXPECT_EQ(r[0], 0x01);  // the record always goes out whole
    }
}

TEST(CardAdd, NameKeepsSixteenCharacters)
{
    CardForm f = DefaultForm();
    f.name = u"ABCDEFGHIJKLMNOPQRST";
    Record r = Build(f, CardAddMode::ByNo);
    // Only the first 16 characters are kept: O and P are the last to fit, ending at byte 95.
    EXPECT_EQ(Slice(r, 92, 95), (Bytes{0, 'O', 0, 'P'}));

    // An emoji straddling the limit is dropped whole rather than cut in half.
    f.name = u"ABCDEFGHIJKLMNO\U0001F600";
    r = Build(f, CardAddMode::ByNo);
    EXPECT_EQ(Slice(r, 92, 95), (Bytes{0, 'O', 0, 0}));
}

struct DateCase {
    const char *text;
    bool ok;
    CardDateTime t;
};

// Accepted forms include seconds (dropped), dashes, a date with no time, and a two-digit year read
// as 20xx. Refused are 29 February in a year that is not a leap year, month 13, hour 24, minute
// 60, mixed separators, trailing text and an empty string.
const DateCase kDateCases[] = {
    {"2000/1/1 00:00", true, {2000, 1, 1, 0, 0}},
    {"2068/01/01 23:59", true, {2068, 1, 1, 23, 59}},
    {"2024/2/29 7:05:59", true, {2024, 2, 29, 7, 5}},
    {"2026-03-04 05:06", true, {2026, 3, 4, 5, 6}},
    {"2026/3/4", true, {2026, 3, 4, 0, 0}},
    {"26/3/4 10:00", true, {2026, 3, 4, 10, 0}},
    {"2023/2/29 00:00", false, {}},
    {"2026/13/1 00:00", false, {}},
    {"2026/1/1 24:00", false, {}},
    {"2026/1/1 00:60", false, {}},
    {"2026/1-1 00:00", false, {}},
    {"2026/1/1 00:00x", false, {}},
    {"abc", false, {}},
    {"", false, {}},
};

TEST(CardDate, ReadAsYearMonthDayHourMinute)
{
    for (const auto &c : kDateCases) {
        SCOPED_TRACE(c.text);
        const auto t = CardDateTimeFromText(c.text);
        ASSERT_EQ(t.has_value(), c.ok);
        if (!c.ok)
            continue;
        // Comparison goes through the text form, so both sides are formatted the same way.
        EXPECT_EQ(CardDateTimeText(*t), CardDateTimeText(c.t));
    }
}

TEST(CardRequests, GetDeleteClearAutoAdd)
{
    std::array<uint8_t, 8> r{};
    // The reader is shared and never checked: here only the built bytes matter.
    FieldReader typed;
    BuildCardGet(CardNoFromText("70000", typed), r.data());
    EXPECT_EQ(r, (std::array<uint8_t, 8>{1, 0x00, 0x01, 0x11, 0x70, 0, 0, 0}));
    BuildCardDelete(CardNoFromText("no", typed), r.data());
    // "no" is not a number, so the delete falls back to slot 1.
    EXPECT_EQ(r, (std::array<uint8_t, 8>{1, 0, 0, 0, 1, 0, 0, 0}));
    BuildClearAllCards(r.data());
    EXPECT_EQ(r, (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 0x55, 0xAA, 0}));
    BuildAutoAddCard(r.data());
    EXPECT_EQ(r, (std::array<uint8_t, 8>{2, 0, 0, 0, 0, 0, 0, 0}));

    std::array<uint8_t, 16> u{};
    // Filling with 0xEE shows that all 16 bytes of the delete by UID are written.
    u.fill(0xEE);
    BuildCardDeleteUid("1A", u.data());
    EXPECT_EQ(u, (std::array<uint8_t, 16>{1, 0, 0, 0, 0, 0, 0, 0, 0x1A, 0, 0, 0, 0, 0, 0, 0}));
}

// A get answer is the add record from byte 8 on.
std::array<uint8_t, 136> GetAnswerOf(const Record &r)
{
    // Fields shift down by 8, so the flags move from byte 48 to 40 and the name from byte 64 to
    // 56. Bytes past 88 are zero.
    std::array<uint8_t, 136> d{};
    std::copy(r.begin() + 8, r.end(), d.begin());
    return d;
}

TEST(CardGet, ReadsBackWhatWasAdded)
{
    CardForm f = DefaultForm();
    f.no = "70000";
    f.uid = "1A";
    f.start = "2026/3/4 05:06";
    f.access = "A5";
    f.weekH = "7";
    f.times = {"07:30", "18:00", "08:01", "09:02", "10:03", "11:04"};
    f.name = u"张三丰";
    f.disable = true;
    const auto d = GetAnswerOf(Build(f, CardAddMode::ByNo));
    // Each accepted answer length must decode the same fields from the same bytes.
    for (size_t len : kCardGetSizes) {
        SCOPED_TRACE(len);
        CardView v;
        ASSERT_EQ(DecodeCardGet(d.data(), len, &v), CardGetResult::Record);
        EXPECT_EQ(v.no, "70000");
        EXPECT_EQ(v.uid, "000000000000001A");
        // A PIN of all FF reads back as empty.
        EXPECT_EQ(v.pin, "");
        EXPECT_EQ(v.start, "2026/03/04 05:06");
        EXPECT_EQ(v.end, "2068/01/01 00:00");
        EXPECT_EQ(v.access, "0A5");
        EXPECT_EQ(v.weekH, "07");
        EXPECT_EQ(v.times, (std::array<std::string, 6>{"07:30", "18:00", "08:01", "09:02", "10:03",
                                                       "11:04"}));
        EXPECT_TRUE(v.disable);
        // Disable by NO sends flags 0x91, which reads back with both Disable and User set.
        EXPECT_TRUE(v.user);
        EXPECT_FALSE(v.admin);
        EXPECT_FALSE(v.black);
        EXPECT_EQ(v.name, u"张三丰");
    }
}

struct GetFlagCase {
    uint8_t flags;
    bool disable, user, admin, black;
};

// 0x15 reads as Black alone, with User off, while 0x51 reads as User and Black.
const GetFlagCase kGetFlagCases[] = {
    {0x11, false, true, false, false},
    {0x12, false, false, true, false},
    {0x51, false, true, false, true},
    {0x15, false, false, false, true},
    {0x92, true, false, true, false},
};

TEST(CardGet, FlagsToCheckBoxes)
{
    for (const auto &c : kGetFlagCases) {
        SCOPED_TRACE(int(c.flags));
        std::array<uint8_t, 88> d{};
        d[40] = c.flags;
        CardView v;
        ASSERT_EQ(DecodeCardGet(d.data(), d.size(), &v), CardGetResult::Record);
        EXPECT_EQ(v.disable, c.disable);
        EXPECT_EQ(v.user, c.user);
        EXPECT_EQ(v.admin, c.admin);
        EXPECT_EQ(v.black, c.black);
    }
}

TEST(CardGet, NameEndsAtZeroAtTheAnswerEndOrAt32Characters)
{
    // Each name character is two bytes, high byte first, from byte 56, so the low byte of
    // character i sits at 57 + 2i.
    std::array<uint8_t, 136> d{};
    for (size_t i = 0; i < 40; ++i)
        d[57 + 2 * i] = uint8_t('a' + i % 26);
    CardView v;
    DecodeCardGet(d.data(), 88, &v);
    // An 88-byte answer has room for 16 characters (56 + 32 = 88). A 136-byte answer holds 40, but
    // the name stops at 32.
    EXPECT_EQ(v.name.size(), 16u);
    DecodeCardGet(d.data(), 136, &v);
    EXPECT_EQ(v.name.size(), 32u);
    // A zero character ends the name early, after "abc".
    d[57 + 2 * 3] = 0;
    DecodeCardGet(d.data(), 136, &v);
    EXPECT_EQ(v.name, u"abc");
}

TEST(CardGet, LengthDecidesTheOutcome)
{
    std::array<uint8_t, 140> d{};
    CardView v;
    // An 8-byte answer means the slot is empty. Any length other than 8 or an accepted get size is
    // a failure.
    EXPECT_EQ(DecodeCardGet(d.data(), 8, &v), CardGetResult::NoRecord);
    for (size_t len : {0, 7, 9, 87, 89, 96, 103, 135, 137}) {
        SCOPED_TRACE(len);
        EXPECT_EQ(DecodeCardGet(d.data(), len, &v), CardGetResult::Failed);
    }
}

TEST(CardVerdict, FirstByteOfAnEightByteAnswer)
{
    struct Case {
        std::vector<uint8_t> answer;
        std::optional<bool> accepted;  // nullopt: not an add or delete answer
    };
    // Only 8-byte answers give a verdict. A first byte of 1 is accepted and any other value is
    // refused.
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0}, true},
        {{0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{2, 0, 0, 0, 0, 0, 0, 0}, false},
        {{1, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.size());
        const auto v = DecodeCardVerdict(c.answer.data(), c.answer.size());
        ASSERT_EQ(v.has_value(), c.accepted.has_value());
        if (v) {
            EXPECT_EQ(v->accepted, *c.accepted);
        }
    }
}

// What the CARD page refuses before it builds a card: typed wrong, these fields would
// fall back to access FFF, week FF and the all-day window (every door at every hour),
// cut the name, or wrap the slot -1 to FFFFFFFF.
TEST(CardForm, TypedWrongIsRefusedWithTheFieldNamed)
{
    const struct {
        const char *what;
        CardAddMode mode;
        std::function<void(CardForm &)> mutate;
        // Slot "x" passes the check and later takes its fallback. Slot -1 is refused only when
        // adding by NO, because an add by UID does not read the slot.
        const char *field;  // nullptr: accepted
    } cases[] = {
        {"the page's defaults", CardAddMode::ByNo, [](CardForm &) {}, nullptr},
        {"slot no number keeps its fallback", CardAddMode::ByNo, [](CardForm &f) { f.no = "x"; }, nullptr},
        {"slot -1", CardAddMode::ByNo, [](CardForm &f) { f.no = "-1"; }, "edCardAddNo"},
        {"slot -1 by UID is not read", CardAddMode::ByUid, [](CardForm &f) { f.no = "-1"; }, nullptr},
        {"access XYZ", CardAddMode::ByNo, [](CardForm &f) { f.access = "XYZ"; }, "edCardAccess"},
        {"access empty", CardAddMode::ByUid, [](CardForm &f) { f.access = ""; }, "edCardAccess"},
        {"week G", CardAddMode::ByNo, [](CardForm &f) { f.weekH = "G"; }, "edCardWeekH"},
        {"week 100", CardAddMode::ByNo, [](CardForm &f) { f.weekH = "100"; }, "edCardWeekH"},
        {"one-digit hour", CardAddMode::ByNo, [](CardForm &f) { f.times[0] = "7:30"; }, "edCardTS1"},
        {"hour 24", CardAddMode::ByUid, [](CardForm &f) { f.times[5] = "24:00"; }, "edCardTE3"},
        {"name of 17", CardAddMode::ByNo, [](CardForm &f) { f.name = u"ABCDEFGHIJKLMNOPQ"; }, "edCardAddText"},
        {"name with half a character", CardAddMode::ByNo,
         [](CardForm &f) { f.name = std::u16string(u"Ab") + char16_t(0xD83D); }, "edCardAddText"},
        {"name of 16 with a pair", CardAddMode::ByNo, [](CardForm &f) { f.name = u"ABCDEFGHIJKLMN\U0001F600"; },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CardForm f = DefaultForm();
        c.mutate(f);
        FieldReader r;
        CheckCardForm(f, c.mode, r);
        if (!c.field) {
            // If a good form is refused, the failure output shows the message that was given.
            EXPECT_TRUE(r.ok()) << r.error().value_or(FieldError{}).message;
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error()->field, c.field);
        }
    }
}

}  // namespace
