#pragma once
// KEYPAD: the keypad record (digits per entry, key encoding, status display, touch
// level, back-light time) and the wrong-PIN alarm. Request builders, answer decoders
// and the fallbacks for typed text that is not a number; Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/fields.h"

constexpr uint16_t kKeypad = 0x0301;
constexpr uint16_t kPinErrorAlarm = 0x0522;

// Get and Set of both commands answer the device's current 8-byte record.
constexpr size_t kKeypadRecordSize = 8;
constexpr size_t kPinErrorRecordSize = 8;

// ---- Keypad ------------------------------------------------------------------------

// "No Parity 4 Bits", "With Parity", "UID mode", "Disable".
constexpr int kKeyModeItems = 4;

// Each number field has a fallback of its own for text that is not a number; the key
// mode is a list selection and keeps it.
struct KeypadForm {
    std::string keyNumber = "4";     // edKeyNumber, byte
    ListChoice keyMode = 0;                 // cmbKeyMode
    std::string statusNumber = "0";  // edStatusNumber, byte
    std::string statusDelay = "5";   // edStatusDelay, byte, seconds
    std::string touchLevel = "2";    // edTouchLevel, byte
    std::string backDelay = "30";    // edBackDelay, byte, seconds
};

// What a field sends when its text is not a number. The touch level falls back to 1,
// not to the box's default of 2.
struct KeypadFallbacks {
    static constexpr uint8_t keyNumber = 4;
    static constexpr uint8_t statusNumber = 0;
    static constexpr uint8_t statusDelay = 5;
    static constexpr uint8_t touchLevel = 1;
    static constexpr uint8_t backDelay = 30;
};

// Key number, key mode, status number, status delay, touch level, back-light time,
// 0, 0. A number that does not fit its byte, or no key mode selected, refuses the
// record.
std::optional<FieldError> BuildKeypad(const KeypadForm &form, uint8_t out[kKeypadRecordSize]);
// Exactly 8 bytes: the numbers in decimal; a key-mode byte outside the list selects
// nothing (-1).
std::optional<KeypadForm> DecodeKeypad(const uint8_t *data, size_t length);

// ---- Wrong-PIN alarm ---------------------------------------------------------------

struct PinErrorForm {
    std::string errorTime = "5";    // edPinErrorTime: wrong PINs before the alarm, 16-bit
    std::string errorDelay = "30";  // edPinErrorDelay, seconds, 16-bit
    bool alarm = false;             // chkPinErrorAlarm
};
constexpr uint16_t kPinErrorTimeFallback = 5;
constexpr uint16_t kPinErrorDelayFallback = 30;

// Number (big-endian), delay (big-endian), 0, alarm (1/0), 0, 0.
std::optional<FieldError> BuildPinError(const PinErrorForm &form,
                                        uint8_t out[kPinErrorRecordSize]);
// Exactly 8 bytes. The alarm follows byte 5 (any non-zero value), not byte 4.
std::optional<PinErrorForm> DecodePinError(const uint8_t *data, size_t length);
