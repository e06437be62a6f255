#pragma once
// Field conversions every page's records use: big-endian numbers, hexadecimal pairs
// and byte lists, numbers checked against their field's width, UTF-16 text fields,
// card UID and PIN texts, time-of-day texts, the 8-byte clock record, and the record
// a request is built into. One copy for the whole tool, so a byte order or a padding
// rule cannot differ between two pages.
// Qt-free: the records files build on it and are tested without widgets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame.h"         // PutU16, GetU16, PutU32, GetU32: big-endian, as on the wire
#include "text_convert.h"  // StrToIntStrict, HexToInt, ConversionMessage

// The command that carries the clock record in both directions.
constexpr uint16_t kClockRecordCommand = 0x0501;

// ---- Hexadecimal pairs -------------------------------------------------------------

// One byte from "0x" + pair; an empty pair, a blank or a sign does not convert.
std::optional<uint8_t> HexPair(std::string_view pair);

// Reads count bytes from text, byte i from the two characters starting at the 0-based
// position i * stride (stride 2 for packed digits, 3 for pairs with one separator). A
// pair cut short by the end of the text is what it is: one digit converts, none fails.
// On failure nothing after the bad pair is written and *badPair (when given) receives
// the pair, for the conversion message.
bool ParseHexBytes(std::string_view text, size_t count, uint8_t *out, size_t stride = 2,
                   std::string *badPair = nullptr);

// "%02X" per byte, with separator between bytes (none by default).
std::string HexString(const uint8_t *p, size_t n, std::string_view separator = {});

// digits upper-case hexadecimal digits of v, zero-padded: "%04X", "%08X".
std::string HexText(uint32_t v, int digits);

// ---- Byte lists --------------------------------------------------------------------

// Bytes typed as hexadecimal pairs with one separator between them ("E0 00"). Their
// number is (length of the text without blanks at either end + 1) / 3; byte i is the
// pair at position 3i of the text as typed, so a leading blank shifts every pair and
// the list does not convert.
size_t ByteListCount(std::string_view text);
// Reads count bytes. False at the first pair that is not hexadecimal, or that runs on
// into a further hexadecimal digit where the separator belongs ("E000" would
// otherwise send E0 alone); *badText then receives the text the conversion message
// names ("0x" and what was read).
bool ParseByteList(std::string_view text, size_t count, uint8_t *out, std::string *badText);
// "%02X " per byte: every byte followed by one blank.
std::string ByteListText(const uint8_t *p, size_t n);

// ---- Numbers for a field of fixed width --------------------------------------------

// A typed number checked against what its field carries on the wire. A text that is
// not a number leaves the choice to the caller (its fallback, or the conversion
// message); a number outside the field is refused with the conversion message, never
// cut to fit.
struct FieldNumber {
    enum class Kind { Value, NotANumber, OutOfRange };
    Kind kind = Kind::NotANumber;
    uint32_t value = 0;

    bool ok() const { return kind == Kind::Value; }
};
// The strict integer conversion, then 0..max (so -1 is out of range).
FieldNumber DecimalField(std::string_view text, uint32_t max);
// "0x" + text, then 0..max. A run of hexadecimal digits too long for 32 bits is a
// number that does not fit, not a text that is no number.
FieldNumber HexField(std::string_view text, uint32_t max);

// ---- Requests built from typed values ----------------------------------------------

// Why a request was not built; nothing of it may be sent.
enum class RequestError {
    None,
    Conversion,  // a typed value did not convert or does not fit its field
    TooLong,     // more bytes than the device's request area holds
    NoItem,      // a list selection that names no item
};

// A request of at most N bytes, built into a fixed buffer.
template <size_t N>
struct RequestRecord {
    std::array<uint8_t, N> bytes{};
    size_t size = 0;
    RequestError error = RequestError::None;
    std::string badText;  // for Conversion: the text the conversion message names

    bool ok() const { return error == RequestError::None; }
    const uint8_t *data() const { return bytes.data(); }
    std::string conversionMessage() const { return ConversionMessage(badText); }
    void refuse(RequestError e, std::string text = {})
    {
        error = e;
        badText = std::move(text);
        size = 0;
    }
};

// ---- UTF-16 texts ------------------------------------------------------------------

// Writes text into a zero-filled field of units code units, each high byte first.
// What does not fit is not written, and a surrogate pair that the end of the field
// would cut in two is left out whole (so is a high surrogate without its partner at
// the end of the text). Returns the code units written.
size_t PutUtf16Field(uint8_t *out, size_t units, std::u16string_view text);
// A text read back: code units from p, high byte first, up to the first zero unit,
// at most maxUnits and never past the bytes the answer holds. A high surrogate whose
// partner did not arrive is dropped.
std::u16string GetUtf16Field(const uint8_t *p, size_t bytes, size_t maxUnits);

// ---- Card UID ----------------------------------------------------------------------

constexpr size_t kUidSize = 8;

// The typed UID, right-aligned: "1A" is the number 0x1A. out[0] is the least
// significant byte (the two rightmost digits), as the card records carry it. Only the
// rightmost 16 digits count. False when a pair is not hexadecimal.
bool UidFromText(std::string_view text, uint8_t out[kUidSize]);
// 16 digits, most significant byte first.
std::string UidToText(const uint8_t uid[kUidSize]);

// ---- PIN ---------------------------------------------------------------------------

constexpr size_t kPinSize = 8;

// Typed digits, first digit in the high nibble of out[0], the rest padded with F
// nibbles (an empty PIN is eight 0xFF). Only the first 16 characters count. False when
// a pair is not hexadecimal.
bool PinFromText(std::string_view text, uint8_t out[kPinSize]);
// The digits back: 0xFF bytes are skipped and a trailing F nibble is dropped.
std::string PinToText(const uint8_t pin[kPinSize]);

// ---- Time of day -------------------------------------------------------------------

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};

// Characters 1-2 are the hour and 4-5 the minute, each a decimal number ("07:30");
// "7:30" does not convert. A negative number would wrap into the byte it is sent as,
// so it does not convert either.
std::optional<TimeOfDay> TimeOfDayFromText(std::string_view text);
// "%02d:%02d"
std::string TimeOfDayText(int hour, int minute);

// ---- Clock record ------------------------------------------------------------------

// A date and time as the PC clock sample holds it.
struct ClockSample {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

constexpr size_t kClockRecordSize = 8;

// Year (16-bit big-endian), month, day, hour, minute, second, extra byte.
void PutClockRecord(uint8_t *out, const ClockSample &t, uint8_t extra = 0);
// The inverse; extra (when given) receives byte 7.
ClockSample GetClockRecord(const uint8_t *p, uint8_t *extra = nullptr);
