#pragma once
// Field conversions every page's records use: big-endian numbers, hexadecimal pairs
// and byte lists, numbers checked against their field's width, UTF-16 text fields,
// card UID and PIN texts, time-of-day texts, the 8-byte clock record, and the record
// a request is built into. One copy for the whole tool, so a byte order or a padding
// rule cannot differ between two pages.
// Qt-free: the records files build on it and are tested without widgets.
#include <array>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "link/frame.h"         // PutU16, GetU16, PutU32, GetU32: big-endian, as on the wire
#include "link/text_convert.h"  // StrToIntStrict, HexToInt, ConversionMessage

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

// "1"/"0" for bits 0 to count-1 of bits, bit 0 first (leftmost).
std::string BitsText(uint16_t bits, int count);

// The text without the blanks (and other control characters below 33) at either end.
std::string_view TrimBlanks(std::string_view text);

// One or more hexadecimal digits and nothing else: a text that goes out as typed
// inside a device's own text command, where a comma or a carriage return would change
// the command.
bool IsHexDigits(std::string_view text);

// ---- IPv4 addresses ------------------------------------------------------------------

using Ipv4Bytes = std::array<uint8_t, 4>;

// Dotted decimal, first number first: four numbers of 1 to 3 digits, each 0..255, and
// nothing else. "010" is ten (never octal); blanks, signs and a fifth part fail.
std::optional<Ipv4Bytes> Ipv4FromText(std::string_view text);
// "%d.%d.%d.%d" of p[0..3].
std::string Ipv4Text(const uint8_t *p);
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
// a pair is not hexadecimal; *badPair (when given) then receives that pair.
bool PinFromText(std::string_view text, uint8_t out[kPinSize], std::string *badPair = nullptr);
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

// ---- Typed numbers for fields of a fixed size ----------------------------------------

// Why a form was refused: the control whose text does not convert or does not fit its
// field on the wire, and the conversion message to show. A refused form sends nothing.
struct FieldError {
    std::string field;    // the control's name
    std::string message;  // the conversion message
};

// The decoded answer of a command that carries nothing to show: its decoder checks
// only what the answer must look like.
struct Accepted {};

// DecimalField and HexField without the reason: the value when it fits 0..max, the
// range of the field it is sent in (300 for a byte, 70000 for 16 bits and -1 never fit).
std::optional<uint32_t> UnsignedFromText(std::string_view text, uint32_t max);
std::optional<uint32_t> HexFromText(std::string_view text, uint32_t max);

// Reads the typed fields of one request in order and keeps the first refusal, so a
// builder converts every field in one pass and the caller sends nothing once error()
// is set. A refused field reads as 0.
class FieldReader {
public:
    // Decimal (or "0x"/"$" hexadecimal), 0..max.
    uint32_t number(std::string_view field, std::string_view text, uint32_t max);
    // A field with a fallback of its own: fallback when the text is not a number at all,
    // refused when it is a number that does not fit.
    uint32_t numberOr(std::string_view field, std::string_view text, uint32_t max,
                      uint32_t fallback);
    // Typed as hexadecimal digits, 0..max.
    uint32_t hex(std::string_view field, std::string_view text, uint32_t max);
    // Typed as hexadecimal digits with a fallback of its own: fallback when the text is
    // not a run of hexadecimal digits, refused when it is one that does not fit.
    uint32_t hexOr(std::string_view field, std::string_view text, uint32_t max, uint32_t fallback);
    // A text sent in a field of maxSize bytes: refused when longer, never cut.
    std::string_view text(std::string_view field, std::string_view text, size_t maxSize);
    // An IPv4 address as Ipv4FromText reads it.
    Ipv4Bytes ipv4(std::string_view field, std::string_view text);
    // Hour and minute as TimeOfDayFromText reads them.
    TimeOfDay time(std::string_view field, std::string_view text);
    // A list selection sent as its item index: refused when nothing (or no item of the
    // count items) is selected, which would otherwise go out as 0xFF.
    uint8_t index(std::string_view field, int index, int count);

    // Refuses field with the conversion message for text, unless an earlier field was.
    void refuse(std::string_view field, std::string_view text);
    // Refuses field with a message of its own, unless an earlier field was refused.
    void refuseWith(std::string_view field, std::string message);

    bool ok() const { return !error_; }
    const std::optional<FieldError> &error() const { return error_; }

private:
    std::optional<FieldError> error_;
};

// The pause of a live test loop typed in ms: fallback when the text is not a number,
// 0 for a negative number (there is nothing shorter than no pause).
int LoopDelayMs(std::string_view text, int fallback);

// The list item an answer byte selects; -1 (no selection) for a value outside the
// list's count items, so a wrong item is never shown.
inline int ListIndexFromByte(int value, int count) { return value >= 0 && value < count ? value : -1; }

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
