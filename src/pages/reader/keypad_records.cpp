/*
 * Turns the two KEYPAD forms into 8-byte request records and decodes 8-byte answers back into
 * forms. Each builder reads every field through one FieldReader and writes its output only once
 * the reader reports no error, so a refused form leaves the caller's buffer as it was.
 */
#include "keypad_records.h"

#include <cstring>

namespace {

// Byte 5 of the wrong-PIN record holds the alarm flag; bytes 4, 6 and 7 stay zero.
constexpr size_t kAlarmAt = 5;

}  // namespace

// ---- Keypad ------------------------------------------------------------------------

std::optional<FieldError> BuildKeypad(const KeypadForm &f, uint8_t out[kKeypadRecordSize])
{
    using F = KeypadFallbacks;
    FieldReader r;
    // Zero-filled so the two trailing bytes go out as 0.
    uint8_t rec[kKeypadRecordSize] = {};
    rec[0] = uint8_t(r.numberOr("edKeyNumber", f.keyNumber, 0xFF, F::keyNumber));
    rec[1] = r.index("cmbKeyMode", f.keyMode, kKeyModeItems);
    rec[2] = uint8_t(r.numberOr("edStatusNumber", f.statusNumber, 0xFF, F::statusNumber));
    rec[3] = uint8_t(r.numberOr("edStatusDelay", f.statusDelay, 0xFF, F::statusDelay));
    rec[4] = uint8_t(r.numberOr("edTouchLevel", f.touchLevel, 0xFF, F::touchLevel));
    rec[5] = uint8_t(r.numberOr("edBackDelay", f.backDelay, 0xFF, F::backDelay));
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kKeypadRecordSize);
    return std::nullopt;
}

std::optional<KeypadForm> DecodeKeypad(const uint8_t *d, size_t length)
{
    if (length != kKeypadRecordSize)
        return std::nullopt;
    KeypadForm f;
    f.keyNumber = std::to_string(d[0]);
    // For example, a byte of 2 selects UID mode, while a byte of 7 gives -1.
    f.keyMode = ListIndexFromByte(d[1], kKeyModeItems);
    f.statusNumber = std::to_string(d[2]);
    f.statusDelay = std::to_string(d[3]);
    f.touchLevel = std::to_string(d[4]);
    f.backDelay = std::to_string(d[5]);
    return f;
}

// ---- Wrong-PIN alarm ---------------------------------------------------------------

std::optional<FieldError> BuildPinError(const PinErrorForm &f, uint8_t out[kPinErrorRecordSize])
{
    FieldReader r;
    const uint32_t times = r.numberOr("edPinErrorTime", f.errorTime, 0xFFFF, kPinErrorTimeFallback);
    const uint32_t delay =
        r.numberOr("edPinErrorDelay", f.errorDelay, 0xFFFF, kPinErrorDelayFallback);
    if (!r.ok())
        return r.error();
    // With times 5, delay 30 and the alarm on, the record is 00 05 00 1E 00 01 00 00.
    std::memset(out, 0, kPinErrorRecordSize);
    PutU16(out, uint16_t(times));
    PutU16(out + 2, uint16_t(delay));
    out[kAlarmAt] = f.alarm ? 1 : 0;
    return std::nullopt;
}

std::optional<PinErrorForm> DecodePinError(const uint8_t *d, size_t length)
{
    if (length != kPinErrorRecordSize)
        return std::nullopt;
    return PinErrorForm{std::to_string(GetU16(d)), std::to_string(GetU16(d + 2)), d[kAlarmAt] != 0};
}
