// The per-door records: the 88-byte door record with its masks and name, door disable,
// the access/current numbers and the door time zone, with their refusals.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/controller/door_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <size_t N>
Bytes Slice(const std::array<uint8_t, N> &r, size_t from, size_t to)
{
    // Both ends are inclusive, so Slice(r, 0, 5) returns six bytes.
    return Bytes(r.begin() + from, r.begin() + to + 1);
}

using DoorRecord = std::array<uint8_t, kDoorDataRecordSize>;
using Request = std::array<uint8_t, kDoorRequestSize>;
using TimezoneRecord = std::array<uint8_t, kDoorTimezoneRecordSize>;

TEST(DoorData, Layout)
{
    DoorDataForm f;
    f.door = "2";
    f.lockDo = "A5";
    f.lockTime = "300";
    f.buttonDi = "8001";
    f.sensorDi = "ffff";
    f.buttonLog = true;
    f.disable = true;
    f.name = "Gate";
    DoorRecord r;
    r.fill(0xEE);
    // With the 0xEE fill, every range checked below proves the builder wrote the whole 88-byte
    // record.
    ASSERT_FALSE(BuildDoorData(f, r.data()));
    // Door 2 goes in byte 0; lockDo "A5" becomes 0x00A5 in bytes 2-3, and lockTime 300 becomes
    // 0x012C in bytes 4-5.
    EXPECT_EQ(Slice(r, 0, 5), (Bytes{2, 0, 0x00, 0xA5, 0x01, 0x2C}));
    EXPECT_EQ(Slice(r, 6, 12), Bytes(7, 0));
    // The button mask 0x8001 sits in bytes 13-14, and buttonLog sets byte 15.
    EXPECT_EQ(Slice(r, 13, 15), (Bytes{0x80, 0x01, 1}));
    EXPECT_EQ(Slice(r, 16, 23), Bytes(8, 0));
    EXPECT_EQ(Slice(r, 24, 29), Bytes(6, 0xFF));
    EXPECT_EQ(Slice(r, 30, 34), (Bytes{0, 0, 0xFF, 0xFF, 0}));
    EXPECT_EQ(Slice(r, 35, 70), Bytes(36, 0));
    // Byte 71 is the disable flag.
    EXPECT_EQ(r[71], 1);
    EXPECT_EQ(Slice(r, 72, 79), Bytes(8, 0xFF));
    // Shorter than 8: zero-filled.
    EXPECT_EQ(Slice(r, 80, 87), (Bytes{'G', 'a', 't', 'e', 0, 0, 0, 0}));
}

TEST(DoorData, AnswerShownBack)
{
    DoorDataForm f;
    f.lockDo = "A5";
    f.lockTime = "65535";
    f.sensorLog = true;
    // Eight characters fill the name field, so the decoder must stop at the field's end rather
    // than at a zero.
    f.name = "Main Hal";  // eight characters, no zero after them
    DoorRecord r{};
    ASSERT_FALSE(BuildDoorData(f, r.data()));
    const auto v = DecodeDoorData(r.data(), r.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->lockDo, "00A5");
    EXPECT_EQ(v->lockTime, "65535");
    // The button and sensor masks were left as the form's defaults, and they come back as "0001"
    // and "0000".
    EXPECT_EQ(v->buttonDi, "0001");
    EXPECT_EQ(v->sensorDi, "0000");
    EXPECT_FALSE(v->buttonLog);
    EXPECT_TRUE(v->sensorLog);
    EXPECT_FALSE(v->disable);
    EXPECT_EQ(v->name, "Main Hal");

    // A zero byte inside the name ends it there, so "Main Hal" is cut to "Ma".
    r[82] = 0;
    EXPECT_EQ(DecodeDoorData(r.data(), r.size())->name, "Ma");
    // Eighty-seven bytes is one short of the record, and it is refused just like eight bytes.
    EXPECT_FALSE(DecodeDoorData(r.data(), 87));
    EXPECT_FALSE(DecodeDoorData(r.data(), 8));
}

// A single refusal case: a change applied to a default form and the field whose error it must
// produce.
struct DoorRefusal {
    const char *what;
    void (*change)(DoorDataForm &);
    const char *field;
};

// The cases are out-of-range numbers, non-numeric text, a non-hex digit in a mask and an empty
// mask, each tied to the field it must name.
const DoorRefusal kDoorRefusals[] = {
    {"door over a byte", [](DoorDataForm &f) { f.door = "256"; }, "edDoorDataNo"},
    {"door not a number", [](DoorDataForm &f) { f.door = "x"; }, "edDoorDataNo"},
    {"lock mask over 16 bits", [](DoorDataForm &f) { f.lockDo = "10000"; }, "edDoorLockDO"},
    {"lock time over 16 bits", [](DoorDataForm &f) { f.lockTime = "70000"; }, "edDoorLockTime"},
    {"button mask not hex", [](DoorDataForm &f) { f.buttonDi = "00G1"; }, "edDoorButtonDI"},
    {"sensor mask empty", [](DoorDataForm &f) { f.sensorDi = ""; }, "edDoorSensorDI"},
};

TEST(DoorData, FieldTypedWrongRefusesTheRecord)
{
    for (const auto &c : kDoorRefusals) {
        SCOPED_TRACE(c.what);
        DoorDataForm f;
        c.change(f);
        DoorRecord untouched, r;
        untouched.fill(0xEE);
        r = untouched;
        // Each refusal leaves the record exactly as it was filled, so no half-built record can be
        // sent.
        const auto err = BuildDoorData(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r, untouched);
    }
}

TEST(DoorNumbers, SetAndGet)
{
    DoorNumbersForm f{"3", "1000", "70"};
    Request r;
    ASSERT_FALSE(BuildSetAccessNumber(f, r.data()));
    // Byte 0 is the door and byte 1 = 1 marks the access set; access 1000 = 0x03E8 fills bytes
    // 2-3, and current 70 = 0x0046 fills bytes 4-5.
    EXPECT_EQ(Bytes(r.begin(), r.end()), (Bytes{3, 1, 0x03, 0xE8, 0x00, 0x46, 0, 0}));

    // The current-number set sends the access field as zero, whatever the box holds.
    for (const char *access : {"1000", "not a number"}) {
        f.access = access;
        // Byte 1 = 2 marks the current set; the access text is never parsed, so even "not a
        // number" gives no error.
        ASSERT_FALSE(BuildSetCurrentNumber(f, r.data()));
        EXPECT_EQ(Bytes(r.begin(), r.end()), (Bytes{3, 2, 0, 0, 0x00, 0x46, 0, 0}));
    }

    const Bytes answer{3, 0, 0xFF, 0xFF, 0x00, 0x46, 0, 0};
    const auto v = DecodeDoorNumbers(answer.data(), answer.size());
    ASSERT_TRUE(v);
    // Bytes 2-3 are read unsigned, so 0xFFFF shows as 65535.
    EXPECT_EQ(v->access, "65535");
    EXPECT_EQ(v->current, "70");
    // A seven-byte answer is refused.
    EXPECT_FALSE(DecodeDoorNumbers(answer.data(), 7));
}

TEST(DoorNumbers, NumberThatDoesNotFitIsRefused)
{
    Request r{};
    auto err = BuildSetAccessNumber({"1", "70000", "0"}, r.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edDoorAccessNumber");
    // The message quotes the typed text and the allowed range.
    EXPECT_EQ(err->message, "'70000' is not a number from 0 to 65535");
    err = BuildSetCurrentNumber({"1", "0", "-1"}, r.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edDoorCurrentNumber");
    // The refused current-number set leaves the zero-initialised request unchanged.
    EXPECT_EQ(Bytes(r.begin(), r.end()), Bytes(8, 0));
}

TEST(DoorRead, DoorNumberFallsBackToOneOnlyWhenNoNumber)
{
    FieldReader r;
    // Text with no number falls back to door 1 without an error, while a valid number passes
    // through as itself.
    EXPECT_EQ(DoorNoOr1(r, "edDoorTimezoneNo", "abc"), 1);
    EXPECT_EQ(DoorNoOr1(r, "edDoorTimezoneNo", "12"), 12);
    EXPECT_TRUE(r.ok());
    // "300" is a number but does not fit in a byte, so it records an error instead of falling back
    // to 1.
    DoorNoOr1(r, "edDoorTimezoneNo", "300");
    EXPECT_FALSE(r.ok());

    Request q;
    q.fill(0xEE);
    BuildDoorRead(2, q.data());
    // The read carries only the door in byte 0, and the disable request adds its flag in byte 1.
    EXPECT_EQ(Bytes(q.begin(), q.end()), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
    BuildDoorDisable(2, true, q.data());
    EXPECT_EQ(Bytes(q.begin(), q.end()), (Bytes{2, 1, 0, 0, 0, 0, 0, 0}));
    BuildDoorDisable(2, false, q.data());
    EXPECT_EQ(q[1], 0);
}

TEST(DoorTimezone, SetAndGet)
{
    TimezoneRecord r;
    r.fill(0xEE);
    ASSERT_FALSE(BuildDoorTimezone({"2", "1", "7f", "07:30", "18:05"}, r.data()));
    // Door, mode and week mask fill bytes 0-2, bytes 3-7 are zero, and the two times go in bytes
    // 8-11 as hour, minute, hour, minute, so 07:30 becomes 7, 30.
    EXPECT_EQ(Slice(r, 0, 11), (Bytes{2, 1, 0x7F, 0, 0, 0, 0, 0, 7, 30, 18, 5}));
    EXPECT_EQ(Slice(r, 12, 39), Bytes(28, 0));

    const auto v = DecodeDoorTimezone(r.data(), r.size());
    ASSERT_TRUE(v);
    // The week mask is shown as upper-case hex, and times are shown with two digits each.
    EXPECT_EQ(v->mode, "1");
    EXPECT_EQ(v->week, "7F");
    EXPECT_EQ(v->t1, "07:30");
    EXPECT_EQ(v->t2, "18:05");
    // Eight bytes is short of the 40-byte record, so nothing decodes.
    EXPECT_FALSE(DecodeDoorTimezone(r.data(), 8));
}

TEST(DoorTimezone, WindowTypedWrongRefusesInsteadOfDisabling)
{
    TimezoneRecord untouched, r;
    untouched.fill(0xEE);
    r = untouched;
    // "7:30" lacks the two-digit hour and is refused, leaving the record unchanged.
    auto err = BuildDoorTimezone({"1", "1", "FF", "00:00", "7:30"}, r.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edDoorTimezoneT2");
    EXPECT_EQ(r, untouched);
    // A week mask of 0x100 does not fit in a byte and is refused under its own field.
    err = BuildDoorTimezone({"1", "1", "100", "00:00", "00:00"}, r.data());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->field, "edDoorWeek");
}

}  // namespace
