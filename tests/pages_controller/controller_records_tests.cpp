// Controller remote, data and parameter records: door operation and door states, the
// remote output and I/O read, holidays, the controller data record, the controller
// mode and the mode switches.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "pages/controller/controller_records.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Request = std::array<uint8_t, kControllerRequestSize>;
using DataRecord = std::array<uint8_t, kControllerDataRecordSize>;

// Copies a fixed-size record into a vector so that EXPECT_EQ can compare it with a Bytes literal
// of the expected layout.
template <size_t N>
Bytes All(const std::array<uint8_t, N> &r) { return Bytes(r.begin(), r.end()); }

TEST(DoorOperate, RequestAndStates)
{
    Request q;
    // Filling with 0xEE first means any byte the builder leaves unwritten shows up as 0xEE instead
    // of passing as a zero.
    q.fill(0xEE);
    ASSERT_FALSE(BuildDoorOperate({2, "3", "300"}, q.data()));
    // Byte 0 is a fixed 1, byte 1 is the action index 2, byte 3 is door 3, and bytes 4-5 hold 300
    // = 0x012C high byte first; bytes 6-7 are written as zero.
    EXPECT_EQ(All(q), (Bytes{1, 2, 0, 3, 0x01, 0x2C, 0, 0}));

    const Bytes answer{0x00, 0x05, 0, 0, 0, 0, 0, 0};
    // Bytes 0-1 are read as 0x0005, and each of the twelve characters is one door bit, least
    // significant first, so bits 0 and 2 give "101000000000".
    EXPECT_EQ(DecodeDoorStatus(answer.data(), answer.size()), "101000000000");
    const Bytes high{0xF0, 0x00, 0, 0, 0, 0, 0, 0};  // bits 12-15 are no doors
    // The high nibble of byte 0 is bits 12-15, which lie past the twelfth door and are dropped.
    EXPECT_EQ(DecodeDoorStatus(high.data(), high.size()), "000000000000");
    // A two-byte answer is too short, and it yields no status.
    EXPECT_FALSE(DecodeDoorStatus(answer.data(), 2));
}

TEST(RemoteDo, OffOnChannelThreeOfModuleTwo)
{
    Request q;
    // Module 2 goes in byte 1, channel 3 in byte 3 and the state index 0 in byte 5; byte 2 is a
    // fixed 1, and the time 50 = 0x0032 fills bytes 6-7.
    ASSERT_FALSE(BuildRemoteDo({"2", "3", 0, "50"}, q.data()));
    EXPECT_EQ(All(q), (Bytes{0x00, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00, 0x32}));
    // The same buffer is reused without a refill, so the second expected record also checks that
    // every byte is rewritten.
    ASSERT_FALSE(BuildRemoteDo({"0", "1", 1, "10"}, q.data()));
    EXPECT_EQ(All(q), (Bytes{0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x0A}));
}

// A single bad-input case: a label for the trace, a builder call bound to its wrong input, and the
// form field the refusal must name.
struct Refusal {
    const char *what;
    std::optional<FieldError> (*build)(uint8_t *);
    const char *field;
};

// Numbers over their width (70000 in 16 bits, 300 in a byte), text that is not a number, a
// negative module, and a combo index outside the accepted values, as -1 or a DO state of 2, are
// each refused.
const Refusal kRefusals[] = {
    {"door time over 16 bits", [](uint8_t *q) { return BuildDoorOperate({0, "1", "70000"}, q); }, "edRemoteDoorTime"},
    {"door over a byte", [](uint8_t *q) { return BuildDoorOperate({0, "300", "10"}, q); }, "edRemoteDoor"},
    {"door action unselected", [](uint8_t *q) { return BuildDoorOperate({-1, "1", "10"}, q); }, "cmbRemoteDoor"},
    {"DO channel not a number", [](uint8_t *q) { return BuildRemoteDo({"0", "x", 1, "10"}, q); }, "edRemoteDOCH"},
    {"DO module negative", [](uint8_t *q) { return BuildRemoteDo({"-1", "1", 1, "10"}, q); }, "edRemoteDOID"},
    {"DO state unselected", [](uint8_t *q) { return BuildRemoteDo({"0", "1", 2, "10"}, q); }, "cmbRemoteDO"},
    {"mode unselected", [](uint8_t *q) { return BuildSetControllerMode(-1, q); }, "cmbControllerMode"},
};

// Every builder must return an error naming the field and leave the request exactly as it was, so
// validation finishes before any byte is written.
TEST(ControllerRequests, FieldTypedWrongRefusesTheRequest)
{
    for (const auto &c : kRefusals) {
        SCOPED_TRACE(c.what);
        // The untouched copy keeps the 0xEE pattern, so a partial write shows as a difference.
        Request untouched, q;
        untouched.fill(0xEE);
        q = untouched;
        const auto err = c.build(q.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(q, untouched);
    }
}

TEST(IoRead, ModuleAndBits)
{
    FieldReader r;
    Request q;
    // Text that is not a number, such as "abc", falls back to module 0; byte 2 is a fixed 2.
    BuildIoRead(IoModuleOr0(r, "abc"), q.data());
    EXPECT_EQ(All(q), (Bytes{0, 0, 2, 0, 0, 0, 0, 0}));
    BuildIoRead(IoModuleOr0(r, "7"), q.data());
    EXPECT_EQ(q[1], 7);
    // The fallback records no error in the reader, unlike a number that is out of range.
    EXPECT_TRUE(r.ok());

    // DI comes from bytes 2-3 and DO from bytes 4-5, each shown as 16 bits with the least
    // significant first, so DO 0x0002 puts a '1' at position 1.
    const Bytes answer{0, 7, 0x80, 0x01, 0x00, 0x02, 0, 0};
    const auto v = DecodeIoStatus(answer.data(), answer.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->di, "1000000000000001");
    EXPECT_EQ(v->dout, "0100000000000000");
    // Six bytes stop short of the DO word, so the read is refused.
    EXPECT_FALSE(DecodeIoStatus(answer.data(), 6));
}

TEST(ControllerData, LayoutAndAnswer)
{
    ControllerDataForm f;
    // showAscii sets byte 7; bytes 1 (0x1E) and 4 (0x01) are fixed; the four wie numbers fill
    // bytes 16-19.
    f.showAscii = true;
    f.wie = {"26", "34", "3", "255"};
    f.diLog = "FFFF";
    // Lower-case hex is accepted; "a5" goes out as 0x00A5 in bytes 22-23, and diLog "FFFF" fills
    // bytes 20-21.
    f.doLog = "a5";
    DataRecord r;
    r.fill(0xEE);
    ASSERT_FALSE(BuildControllerData(f, r.data()));
    Bytes expected(40, 0);
    expected[1] = 0x1E;
    expected[4] = 0x01;
    expected[7] = 1;
    expected[16] = 26;
    expected[17] = 34;
    expected[18] = 3;
    expected[19] = 255;
    expected[20] = 0xFF;
    expected[21] = 0xFF;
    expected[23] = 0xA5;
    EXPECT_EQ(All(r), expected);

    const auto back = DecodeControllerData(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->showAscii);
    EXPECT_EQ(back->wie, (std::array<std::string, 4>{"26", "34", "3", "255"}));
    EXPECT_EQ(back->diLog, "FFFF");
    // The decoder shows the log masks as four upper-case hex digits, so "a5" comes back as "00A5".
    EXPECT_EQ(back->doLog, "00A5");
    // A 48-byte answer is not the controller data length and is refused.
    EXPECT_FALSE(DecodeControllerData(r.data(), 48));
}

TEST(ControllerData, OneFieldWrongKeepsTheOthers)
{
    // The first case puts 300 in a one-byte wie field, and the second puts 0x1FFFF in the 16-bit
    // DO log mask.
    for (auto [wie3, doLog, field] : {std::tuple{"300", "0000", "edControllerWie3"},
                                      std::tuple{"3", "1FFFF", "edDoLog"}}) {
        SCOPED_TRACE(field);
        ControllerDataForm f;
        f.wie[2] = wie3;
        f.doLog = doLog;
        DataRecord untouched, r;
        untouched.fill(0xEE);
        r = untouched;
        const auto err = BuildControllerData(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, field);
        // One wrong field refuses the whole record, with no byte written.
        EXPECT_EQ(r, untouched);
    }
}

TEST(ControllerMode, SetGuardedAndGetIndex)
{
    Request q;
    ASSERT_FALSE(BuildSetControllerMode(3, q.data()));
    // The mode index 3 is sent as 4 in byte 0, and bytes 6-7 carry the fixed 0x55 0xAA.
    EXPECT_EQ(All(q), (Bytes{4, 0, 0, 0, 0, 0, 0x55, 0xAA}));

    Bytes a{2, 0, 0, 0, 0, 0, 0, 0};
    // The reply maps back the other way: a mode of 2 in byte 0 gives index 1.
    EXPECT_EQ(DecodeControllerMode(a.data(), a.size()), 1);
    a[0] = 0;  // names no mode: no selection
    EXPECT_EQ(DecodeControllerMode(a.data(), a.size()), -1);
    // A value outside the accepted range, such as 0 or 5, also gives -1.
    a[0] = 5;
    EXPECT_EQ(DecodeControllerMode(a.data(), a.size()), -1);
    // Forty bytes is not the expected answer length, so nothing decodes.
    EXPECT_FALSE(DecodeControllerMode(a.data(), 40));
}

TEST(ModeSwitches, Requests)
{
    Request q;
    q.fill(0xEE);
    BuildModeSwitch(ModeSwitch::ModulePlugPlay, false, q.data());
    // Byte 1 holds the switch number (1, 2 or 3) and byte 2 the on/off flag, and every other byte
    // is zeroed over the 0xEE fill.
    EXPECT_EQ(All(q), (Bytes{0, 1, 0, 0, 0, 0, 0, 0}));
    BuildModeSwitch(ModeSwitch::EngineerMode, true, q.data());
    EXPECT_EQ(All(q), (Bytes{0, 2, 1, 0, 0, 0, 0, 0}));
    BuildModeSwitch(ModeSwitch::AddingCards, true, q.data());
    EXPECT_EQ(All(q), (Bytes{0, 3, 1, 0, 0, 0, 0, 0}));
    BuildModeSwitch(ModeSwitch::AddingCards, false, q.data());
    EXPECT_EQ(All(q), (Bytes{0, 3, 0, 0, 0, 0, 0, 0}));

    std::array<uint8_t, kHolidayRecordSize> h;
    h.fill(0xEE);
    // Clearing holidays zeroes all 48 bytes of the holiday record.
    BuildClearHolidays(h.data());
    EXPECT_EQ(All(h), Bytes(48, 0));
}

}  // namespace
