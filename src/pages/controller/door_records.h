#pragma once
// A controller's doors, one at a time by door number: the door record (lock output,
// exit button and door sensor as hexadecimal masks, lock time, name), door disable,
// the access and current numbers, and the door's time zone. Request builders, answer
// decoders and the typed-text checks, Qt-free.
//
// The door-data command also carries the Nova record (nova_door_records.h): the
// controller tells the forms apart by the request's length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kDoorData = 0x8031;
constexpr uint16_t kDoorTimezone = 0x8037;
constexpr uint16_t kDoorDisable = 0x8038;
constexpr uint16_t kDoorNumbers = 0x8039;

constexpr size_t kDoorRequestSize = 8;  // a read by door number, and the 8-byte commands
constexpr size_t kDoorDataRecordSize = 88;
constexpr size_t kDoorTimezoneRecordSize = 40;
constexpr size_t kDoorNameSize = 8;

// Sub-command byte 1 of the access/current number command.
enum class DoorNumbersOp : uint8_t {
    Get = 0,
    SetAccess = 1,
    SetCurrent = 2,
};

// A door number typed on a read (and on door disable): door 1 when the text is not a
// number, refused when it is a number that does not fit the byte.
uint8_t DoorNoOr1(FieldReader &r, std::string_view field, std::string_view text);

// Door number, then seven 0x00: the read of the door record, the access numbers and
// the time zone.
void BuildDoorRead(uint8_t door, uint8_t out[kDoorRequestSize]);

// ---- Door record -------------------------------------------------------------------------

struct DoorDataForm {
    std::string door = "1";        // edDoorDataNo, decimal byte
    std::string lockDo = "0001";   // edDoorLockDO, 16-bit hexadecimal
    std::string lockTime = "50";   // edDoorLockTime, 16-bit decimal
    std::string buttonDi = "0001"; // edDoorButtonDI, 16-bit hexadecimal
    std::string sensorDi = "0000"; // edDoorSensorDI, 16-bit hexadecimal
    bool buttonLog = false;        // chkDoorButtonLog
    bool sensorLog = false;        // chkDoorSensorLog
    bool disable = false;          // chkDoorDataDisable
    std::string name;              // edDoorDataName, bytes in the system's code page
};

// The 88-byte record. A text that is not a number or does not fit its field refuses
// the record. The name goes in as its first 8 bytes, zero-filled; the page hands over
// at most 8 bytes (a longer name is refused there), so a character is never split.
std::optional<FieldError> BuildDoorData(const DoorDataForm &form,
                                        uint8_t out[kDoorDataRecordSize]);

// What the page shows of a door record; the door number is not shown back.
struct DoorDataView {
    std::string lockDo, lockTime, buttonDi, sensorDi;  // "%04X", decimal, "%04X", "%04X"
    bool buttonLog = false, sensorLog = false, disable = false;
    std::string name;  // up to the first zero byte, all 8 when none
};
// Exactly 88 bytes, or nullopt.
std::optional<DoorDataView> DecodeDoorData(const uint8_t *data, size_t length);

// ---- Door disable -------------------------------------------------------------------------

// Door, 1 (disable) or 0, six 0x00.
void BuildDoorDisable(uint8_t door, bool disable, uint8_t out[kDoorRequestSize]);

// ---- Access and current numbers -----------------------------------------------------------

struct DoorNumbersForm {
    std::string door = "1";     // edDoorAccessNumberNo
    std::string access = "0";   // edDoorAccessNumber, 16-bit
    std::string current = "0";  // edDoorCurrentNumber, 16-bit
};

// Door, 1, access, current, 0, 0.
std::optional<FieldError> BuildSetAccessNumber(const DoorNumbersForm &form,
                                               uint8_t out[kDoorRequestSize]);
// Door, 2, 0, 0, current, 0, 0: the access field goes out as zero whatever the access
// box holds, and is not read.
std::optional<FieldError> BuildSetCurrentNumber(const DoorNumbersForm &form,
                                                uint8_t out[kDoorRequestSize]);

struct DoorNumbersView {
    std::string access, current;  // decimal
};
// Exactly 8 bytes: D[2-3] and D[4-5].
std::optional<DoorNumbersView> DecodeDoorNumbers(const uint8_t *data, size_t length);

// ---- Door time zone ----------------------------------------------------------------------

struct DoorTimezoneForm {
    std::string door = "1";     // edDoorTimezoneNo, decimal byte
    std::string mode = "1";     // edDoorTimezoneMode, decimal byte
    std::string week = "FF";    // edDoorWeek, hexadecimal byte
    std::string t1 = "00:00";   // edDoorTimezoneT1
    std::string t2 = "00:00";   // edDoorTimezoneT2
};

// Door, mode, week mask, five 0x00, T1 hour and minute, T2 hour and minute, zeros to
// 40 bytes. One field typed wrong refuses the record, so a mistyped window can never
// go out as a disabled time zone.
std::optional<FieldError> BuildDoorTimezone(const DoorTimezoneForm &form,
                                            uint8_t out[kDoorTimezoneRecordSize]);

struct DoorTimezoneView {
    std::string mode, week, t1, t2;  // decimal, "%02X", "%02d:%02d", "%02d:%02d"
};
// Exactly 40 bytes, or nullopt.
std::optional<DoorTimezoneView> DecodeDoorTimezone(const uint8_t *data, size_t length);
