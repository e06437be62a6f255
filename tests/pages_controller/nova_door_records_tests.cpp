// The Nova door record: the 128-byte layout from the lists, its 0xFF blocks, the duress
// PIN packing, the refusals, and the answer decoded back into every control.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pages/controller/nova_door_records.h"

namespace {

using Record = std::array<uint8_t, kNovaDoorRecordSize>;
using Bytes = std::vector<uint8_t>;

// Both ends are inclusive: Slice(r, 8, 15) gives the eight bytes 8 to 15.
Bytes Slice(const Record &r, size_t from, size_t to) { return Bytes(r.begin() + from, r.begin() + to + 1); }

// The record starts as 0xEE in every byte, so any byte the builder leaves unwritten stays 0xEE and
// fails the comparison. The builder answers no error for a form it accepts.
Record Build(const NovaDoorForm &f)
{
    Record r;
    r.fill(0xEE);
    EXPECT_FALSE(BuildNovaDoor(f, r.data()));
    return r;
}

// An all-zero expectation with only the set bytes filled in means the default form writes every
// one of the 128 bytes, including the zero gaps.
TEST(NovaDoor, DefaultFormLayout)
{
    const Record r = Build(NovaDoorForm{});
    Record expected{};
    expected[0] = 1;  // DO1
    expected[2] = 1;  // DI1
    for (size_t i = 8; i < 16; ++i)
        expected[i] = 0xFF;  // empty duress PIN
    for (size_t i = 40; i < 48; ++i)
        expected[i] = 0xFF;
    EXPECT_EQ(r, expected);
}

TEST(NovaDoor, EveryFieldAtItsByte)
{
    NovaDoorForm f;
    f.lockDo = 4;
    f.buttonTimezone = true;
    f.buttonDi = 5;
    f.buttonLog = true;
    f.blackDo = 3;
    f.blackMsg = 1;
    f.duressDo = 2;
    f.duressPin = "123";
    f.sensorDi = 2;
    f.sensorLog = true;
    f.forceEnable = true;
    f.forceDo = 4;     // DO4
    f.forceMsg = 2;    // Alarm
    f.timeout = "300";
    f.timeoutDo = 1;
    f.timeoutMsg = 1;
    const Record r = Build(f);
    // Bytes 0 to 7 hold lockDo, buttonTimezone, buttonDi, buttonLog, blackDo, blackMsg, a zero
    // byte, then duressDo.
    EXPECT_EQ(Slice(r, 0, 7), (Bytes{4, 1, 5, 1, 3, 1, 0, 2}));
    // The PIN is packed two hex digits per byte, high nibble first, and unused nibbles are F:
    // "123" gives 0x12, 0x3F, then six 0xFF.
    EXPECT_EQ(Slice(r, 8, 15), (Bytes{0x12, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Bytes 16 to 20 hold sensorDi, sensorLog, forceEnable, forceDo and forceMsg.
    EXPECT_EQ(Slice(r, 16, 23), (Bytes{2, 1, 1, 4, 2, 0, 0, 0}));
    // The timeout is a big-endian 16-bit word: 300 is 0x012C. The next two bytes are timeoutDo and
    // timeoutMsg.
    EXPECT_EQ(Slice(r, 24, 27), (Bytes{0x01, 0x2C, 1, 1}));
    EXPECT_EQ(Slice(r, 28, 39), Bytes(12, 0));
    EXPECT_EQ(Slice(r, 40, 47), Bytes(8, 0xFF));
    EXPECT_EQ(Slice(r, 48, 127), Bytes(80, 0));

    // The same record read back gives every control what was typed.
    const auto a = DecodeNovaDoor(r.data(), r.size());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->unlisted.empty());
    const NovaDoorForm &g = a->form;
    // Each list index comes back as the same int that was built, so a decoded form can be sent
    // again unchanged.
    EXPECT_EQ((std::array{g.lockDo, g.buttonDi, g.blackDo, g.blackMsg, g.duressDo, g.sensorDi,
                          g.forceDo, g.forceMsg, g.timeoutDo, g.timeoutMsg}),
              (std::array{4, 5, 3, 1, 2, 2, 4, 2, 1, 1}));
    EXPECT_EQ((std::array{g.buttonTimezone, g.buttonLog, g.sensorLog, g.forceEnable}),
              (std::array{true, true, true, true}));
    EXPECT_EQ(g.duressPin, "123");
    EXPECT_EQ(g.timeout, "300");
}

struct RefusalCase {
    const char *what;
    void (*change)(NovaDoorForm &);
    const char *field;
};

// Each case changes one field from an otherwise accepted form. The expected control name is what
// the page uses to point the operator at the field. 70000 is past 65535, "1O" ends in a letter,
// and 6 is one past buttonDi's last accepted item.
const RefusalCase kRefusals[] = {
    {"timeout over 16 bits", [](NovaDoorForm &f) { f.timeout = "70000"; }, "edNovaTimeoutTime"},
    {"negative timeout", [](NovaDoorForm &f) { f.timeout = "-1"; }, "edNovaTimeoutTime"},
    {"timeout not a number", [](NovaDoorForm &f) { f.timeout = "1O"; }, "edNovaTimeoutTime"},
    {"PIN not hexadecimal", [](NovaDoorForm &f) { f.duressPin = "12G4"; }, "edNovaDuressPIN"},
    {"list without selection", [](NovaDoorForm &f) { f.forceMsg = -1; }, "cmbNovaForceMSG"},
    {"item past the list", [](NovaDoorForm &f) { f.buttonDi = 6; }, "cmbNovaButtonDI"},
};

TEST(NovaDoor, FieldTypedWrongRefusesTheRecord)
{
    // forceDo is set the same way in every case, so only the case's own change can cause the
    // refusal.
    for (const auto &c : kRefusals) {
        SCOPED_TRACE(c.what);
        NovaDoorForm f;
        f.forceDo = 3;
        c.change(f);
        Record untouched, r;
        untouched.fill(0xEE);
        r = untouched;
        const auto err = BuildNovaDoor(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_FALSE(err->message.empty());
        // Compared with the 0xEE copy, this shows a refused form writes no byte at all, not even
        // the fields before the bad one.
        EXPECT_EQ(r, untouched) << "nothing half-built";
    }
}

TEST(NovaDoor, AnswerByteOutsideItsListLeavesNoSelection)
{
    Record r = Build(NovaDoorForm{});
    // One bad byte clears only its own list. Byte 16 (sensorDi) still decodes, and unlisted names
    // the bad controls in record order.
    r[0] = 5;    // lock output: only "None" and DO1-DO4
    r[20] = 3;   // forced-open message: only three items
    r[16] = 2;
    // 0xFFFF read as unsigned is 65535. A signed reading would give -1, which the builder refuses.
    r[24] = 0xFF;
    r[25] = 0xFF;
    const auto a = DecodeNovaDoor(r.data(), r.size());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->form.lockDo, -1);
    EXPECT_EQ(a->form.forceMsg, -1);
    EXPECT_EQ(a->form.sensorDi, 2);
    EXPECT_EQ(a->unlisted, (std::vector<std::string>{"cmbNovaLockDO", "cmbNovaForceMSG"}));
    // Shown unsigned, so the next Set sends it back unchanged.
    EXPECT_EQ(a->form.timeout, "65535");
}

TEST(NovaDoor, AnswerOfAnyOtherLengthIsNoRecord)
{
    const Record r{};
    // r is all zero, so only the length decides. Each of these lengths is refused, from empty up
    // to one byte short of the record.
    for (size_t n : {size_t(0), size_t(8), size_t(88), size_t(127)})
        EXPECT_FALSE(DecodeNovaDoor(r.data(), n)) << n;
}

}  // namespace
