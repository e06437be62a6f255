/*
 * Packs the door forms into the controller's door requests and unpacks the answers into display
 * strings. Reads by door number, door disable and the access/current numbers share the 8-byte
 * request laid out by BuildDoorRead, with later bytes written over its zeros. The 88-byte door
 * record and the 40-byte time zone record are built in a zeroed local buffer copied to out only
 * after every typed field passed.
 */
#include "door_records.h"

#include <algorithm>
#include <cstring>

namespace {

// Door record layout: door at 0, lock DO at 2-3, lock time at 4-5, button DI at 13-14 with its log
// flag at 15, sensor DI at 32-33 with its log flag at 34, disable at 71, and the 8-byte name at
// 80-87, which ends the 88 bytes.
constexpr size_t kLockDoAt = 2, kLockTimeAt = 4, kButtonDiAt = 13, kButtonLogAt = 15;
constexpr size_t kSensorDiAt = 32, kSensorLogAt = 34, kDisableAt = 71, kNameAt = 80;
// Blocks the controller expects as 0xFF.
constexpr size_t kFilled1At = 24, kFilled1Size = 6, kFilled2At = 72, kFilled2Size = 8;

// T1 hour and minute sit at 8-9 and T2 at 10-11; bytes 3-7 stay zero.
constexpr size_t kTimezoneT1At = 8;

std::string Hex16(const uint8_t *p) { return HexText(GetU16(p), 4); }

}  // namespace

uint8_t DoorNoOr1(FieldReader &r, std::string_view field, std::string_view text)
{
    // Example: "" or "x" gives door 1, "7" gives 7, and "256" is refused by the 0xFF limit.
    return uint8_t(r.numberOr(field, text, 0xFF, 1));
}

void BuildDoorRead(uint8_t door, uint8_t out[kDoorRequestSize])
{
    std::memset(out, 0, kDoorRequestSize);
    out[0] = door;
}

// ---- Door record -----------------------------------------------------------------------

std::optional<FieldError> BuildDoorData(const DoorDataForm &f, uint8_t out[kDoorDataRecordSize])
{
    FieldReader r;
    uint8_t rec[kDoorDataRecordSize] = {};
    rec[0] = uint8_t(r.number("edDoorDataNo", f.door, 0xFF));
    PutU16(rec + kLockDoAt, uint16_t(r.hex("edDoorLockDO", f.lockDo, 0xFFFF)));
    PutU16(rec + kLockTimeAt, uint16_t(r.number("edDoorLockTime", f.lockTime, 0xFFFF)));
    PutU16(rec + kButtonDiAt, uint16_t(r.hex("edDoorButtonDI", f.buttonDi, 0xFFFF)));
    PutU16(rec + kSensorDiAt, uint16_t(r.hex("edDoorSensorDI", f.sensorDi, 0xFFFF)));
    if (!r.ok())
        return r.error();
    rec[kButtonLogAt] = f.buttonLog ? 1 : 0;
    rec[kSensorLogAt] = f.sensorLog ? 1 : 0;
    rec[kDisableAt] = f.disable ? 1 : 0;
    std::memset(rec + kFilled1At, 0xFF, kFilled1Size);
    std::memset(rec + kFilled2At, 0xFF, kFilled2Size);
    // A name shorter than 8 bytes leaves the rest at zero; a longer one is cut to its first 8
    // bytes here.
    std::memcpy(rec + kNameAt, f.name.data(), std::min(f.name.size(), kDoorNameSize));
    std::memcpy(out, rec, kDoorDataRecordSize);
    return std::nullopt;
}

std::optional<DoorDataView> DecodeDoorData(const uint8_t *d, size_t length)
{
    if (length != kDoorDataRecordSize)
        return std::nullopt;
    DoorDataView v;
    v.lockDo = Hex16(d + kLockDoAt);
    v.lockTime = std::to_string(GetU16(d + kLockTimeAt));
    v.buttonDi = Hex16(d + kButtonDiAt);
    v.sensorDi = Hex16(d + kSensorDiAt);
    // The log and disable flags read true only for exactly 1, so any other non-zero byte shows
    // unchecked.
    v.buttonLog = d[kButtonLogAt] == 1;
    v.sensorLog = d[kSensorLogAt] == 1;
    v.disable = d[kDisableAt] == 1;
    const char *name = reinterpret_cast<const char *>(d + kNameAt);
    v.name.assign(name, std::find(name, name + kDoorNameSize, '\0'));
    return v;
}

// ---- Door disable ---------------------------------------------------------------------

void BuildDoorDisable(uint8_t door, bool disable, uint8_t out[kDoorRequestSize])
{
    BuildDoorRead(door, out);
    out[1] = disable ? 1 : 0;
}

// ---- Access and current numbers -------------------------------------------------------

namespace {

std::optional<FieldError> BuildDoorNumbers(const DoorNumbersForm &f, DoorNumbersOp op,
                                           uint8_t out[kDoorRequestSize])
{
    FieldReader r;
    // The door number here must be a number: unlike the reads, there is no fallback to door 1.
    const uint8_t door = uint8_t(r.number("edDoorAccessNumberNo", f.door, 0xFF));
    // The access box is read only for SetAccess, so on SetCurrent a mistyped access text is not
    // refused and 0 goes out.
    const uint16_t access = op == DoorNumbersOp::SetAccess
        ? uint16_t(r.number("edDoorAccessNumber", f.access, 0xFFFF)) : 0;
    const uint16_t current = uint16_t(r.number("edDoorCurrentNumber", f.current, 0xFFFF));
    if (!r.ok())
        return r.error();
    // Example: door "2", SetAccess, access "300", current "5" gives byte 0 = 2, byte 1 = 1, 300 in
    // bytes 2-3, 5 in bytes 4-5 and zeros in 6-7.
    BuildDoorRead(door, out);
    out[1] = uint8_t(op);
    PutU16(out + 2, access);
    PutU16(out + 4, current);
    return std::nullopt;
}

}  // namespace

std::optional<FieldError> BuildSetAccessNumber(const DoorNumbersForm &f,
                                               uint8_t out[kDoorRequestSize])
{
    return BuildDoorNumbers(f, DoorNumbersOp::SetAccess, out);
}

std::optional<FieldError> BuildSetCurrentNumber(const DoorNumbersForm &f,
                                                uint8_t out[kDoorRequestSize])
{
    return BuildDoorNumbers(f, DoorNumbersOp::SetCurrent, out);
}

std::optional<DoorNumbersView> DecodeDoorNumbers(const uint8_t *d, size_t length)
{
    if (length != kDoorRequestSize)
        return std::nullopt;
    return DoorNumbersView{std::to_string(GetU16(d + 2)), std::to_string(GetU16(d + 4))};
}

// ---- Door time zone -------------------------------------------------------------------

std::optional<FieldError> BuildDoorTimezone(const DoorTimezoneForm &f,
                                            uint8_t out[kDoorTimezoneRecordSize])
{
    FieldReader r;
    uint8_t rec[kDoorTimezoneRecordSize] = {};
    rec[0] = uint8_t(r.number("edDoorTimezoneNo", f.door, 0xFF));
    rec[1] = uint8_t(r.number("edDoorTimezoneMode", f.mode, 0xFF));
    rec[2] = uint8_t(r.hex("edDoorWeek", f.week, 0xFF));
    const TimeOfDay t1 = r.time("edDoorTimezoneT1", f.t1);
    const TimeOfDay t2 = r.time("edDoorTimezoneT2", f.t2);
    if (!r.ok())
        return r.error();
    rec[kTimezoneT1At] = uint8_t(t1.hour);
    rec[kTimezoneT1At + 1] = uint8_t(t1.minute);
    rec[kTimezoneT1At + 2] = uint8_t(t2.hour);
    rec[kTimezoneT1At + 3] = uint8_t(t2.minute);
    std::memcpy(out, rec, kDoorTimezoneRecordSize);
    return std::nullopt;
}

std::optional<DoorTimezoneView> DecodeDoorTimezone(const uint8_t *d, size_t length)
{
    if (length != kDoorTimezoneRecordSize)
        return std::nullopt;
    // Byte 0, the door number, is not returned; the week byte is shown as two hex digits, so 0x7F
    // becomes "7F".
    return DoorTimezoneView{std::to_string(d[1]), HexText(d[2], 2),
                            TimeOfDayText(d[kTimezoneT1At], d[kTimezoneT1At + 1]),
                            TimeOfDayText(d[kTimezoneT1At + 2], d[kTimezoneT1At + 3])};
}
