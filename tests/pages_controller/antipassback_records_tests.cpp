// Anti-passback records: the 40-byte reset-time record both ways, the all-card and
// per-card commands with the UID order, the level, and the answers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pages/controller/antipassback_records.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Record = std::array<uint8_t, kApbResetTimeRecordSize>;

// Copies a fixed-size record into a vector so it can be compared with a brace list of any length.
template <size_t N>
Bytes All(const std::array<uint8_t, N> &r) { return Bytes(r.begin(), r.end()); }

TEST(ApbResetTime, TimeThreeAtSevenThirty)
{
    ApbResetTimeForm f;
    f.enable = true;
    f.timeEnabled[2] = true;
    f.times[2] = "07:30";
    f.times[7] = "23:59";
    Record r;
    // Filling with 0xEE first shows that the builder writes all 40 bytes: any byte left unwritten
    // would still read 0xEE.
    r.fill(0xEE);
    ASSERT_FALSE(BuildApbResetTime(f, r.data()));
    // Byte 0 carries enable. Bytes 4-11 hold one flag per time, so only the third (byte 6) is set.
    // Bytes 24-39 hold the eight times as hour and minute pairs: 07:30 lands in 28-29 and 23:59 in
    // 38-39. A time that is not enabled is still written.
    EXPECT_EQ(All(r), (Bytes{1, 0, 0x1E, 0x3C,
                             0, 0, 1, 0, 0, 0, 0, 0,
                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                             0, 0, 0, 0, 0x07, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0, 23, 59}));

    // Decoding the built record must give back the same form, and a time never set reads back as
    // "00:00".
    const auto back = DecodeApbResetTime(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->enable);
    EXPECT_EQ(back->timeEnabled, (std::array<bool, 8>{false, false, true, false, false, false, false, false}));
    EXPECT_EQ(back->times[2], "07:30");
    EXPECT_EQ(back->times[7], "23:59");
    EXPECT_EQ(back->times[0], "00:00");
    // A buffer one byte short of the record size gives no form at all.
    EXPECT_FALSE(DecodeApbResetTime(r.data(), 39));
}

// Both the fifth time "7:30" (one-digit hour) and the seventh "x" are wrong. The error names the
// fifth, edApbTS5, and the record is left exactly as it was, so the form is checked before any
// byte is written.
TEST(ApbResetTime, OneTimeTypedWrongRefusesInsteadOfZeroingAll)
{
    ApbResetTimeForm f;
    f.times[0] = "06:00";
    f.times[4] = "7:30";
    f.times[6] = "x";
    Record untouched, r;
    untouched.fill(0xEE);
    r = untouched;
    const auto err = BuildApbResetTime(f, r.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edApbTS5");
    EXPECT_EQ(r, untouched);
}

TEST(ApbCommand, AllCardsAndLevel)
{
    std::array<uint8_t, kApbRequestSize> q;
    // The all-card request is 8 bytes: 1, then the operation code, then six zeros.
    BuildApbAllCards(uint8_t(ApbOp::Reset), q.data());
    EXPECT_EQ(All(q), (Bytes{1, 6, 0, 0, 0, 0, 0, 0}));

    // Level 5 is the same request as "enabled".
    FieldReader r;
    BuildApbAllCards(ApbLevelFromText(r, "5"), q.data());
    EXPECT_EQ(All(q), (Bytes{1, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(r.ok());
    // Typed wrong, the level is refused: "x" went out as level 0 for every card.
    for (const char *text : {"10", "x", "", "-1"}) {
        FieldReader typed;
        ApbLevelFromText(typed, text);
        ASSERT_FALSE(typed.ok()) << text;
        EXPECT_EQ(typed.error()->field, "edApbLevel");
    }

    BuildApbReset(q.data());
    EXPECT_EQ(All(q), Bytes(8, 0));
}

TEST(ApbCommand, OneCardByUidLeastSignificantFirst)
{
    std::array<uint8_t, kApbCardRequestSize> q{};
    // The 16-digit UID goes out least significant byte first in bytes 8-11, and its four leading
    // zero bytes fill 12-15.
    ASSERT_FALSE(BuildApbCard(uint8_t(ApbOp::Disable), "0000000099B7B334", "edCardAddUID", q.data()));
    EXPECT_EQ(All(q), (Bytes{1, 4, 0, 0, 0, 0, 0, 0, 0x34, 0xB3, 0xB7, 0x99, 0, 0, 0, 0}));

    // "G4" is not a hex pair. The error names the field passed in, and q still holds the previous
    // Disable request because nothing was overwritten.
    const auto err = BuildApbCard(uint8_t(ApbOp::Reset), "99B7B3G4", "edCardAddUID", q.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edCardAddUID");
    EXPECT_EQ(q[1], 4) << "nothing half-built";
}

TEST(ApbCommand, Answers)
{
    // Only an 8-byte answer counts, and byte 0 being 1 means done. A 7-byte or 16-byte answer is
    // refused even when its first byte is 1.
    const Bytes done{1, 0, 0, 0, 0, 0, 0, 0}, none(8, 0);
    EXPECT_TRUE(ApbAllCardsDone(done.data(), done.size()));
    EXPECT_FALSE(ApbAllCardsDone(none.data(), none.size()));
    EXPECT_FALSE(ApbAllCardsDone(done.data(), 7));
    EXPECT_EQ(DecodeApbCard(done.data(), done.size()), ApbCardResult::Done);
    EXPECT_EQ(DecodeApbCard(none.data(), none.size()), ApbCardResult::NoCard);
    EXPECT_FALSE(DecodeApbCard(done.data(), 16));
}

}  // namespace
