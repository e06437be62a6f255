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
// the pair as typed, widened to whole characters, for the message.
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
// otherwise send E0 alone); *badText then receives the pair as typed (whole
// characters), *runsOn whether it ran on into the next.
bool ParseByteList(std::string_view text, size_t count, uint8_t *out, std::string *badText,
                   bool *runsOn = nullptr);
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
// The strict integer conversion, then 0..max (so -1 is out of range). A run of decimal
// digits too long for the conversion is a number out of range, or, up to max, the value
// (a 32-bit unsigned field takes 4294967295).
FieldNumber DecimalField(std::string_view text, uint32_t max);
// "0x" + text, then 0..max. A run of hexadecimal digits too long for 32 bits is a
// number that does not fit, not a text that is no number.
FieldNumber HexField(std::string_view text, uint32_t max);

// ---- Refused fields ---------------------------------------------------------------

// Why a typed value was refused: what the value must be. The message shown names the
// field by its caption and quotes what was typed, as typed.
enum class FieldRule : uint8_t {
    Number,         // no number at all (the toolkit's conversion message)
    Range,          // a decimal number outside low..high
    HexRange,       // a hexadecimal number above high
    TooLong,        // more than high characters
    TooShort,       // fewer than low characters
    Pairs,          // hexadecimal pairs: one is not hexadecimal
    PairsRunOn,     // hexadecimal pairs: one runs on into the next without a separator
    Address,        // not an IPv4 address
    Time,           // not a time hh:mm
    Item,           // no item of its list is selected
    HalfCharacter,  // a UTF-16 surrogate without its partner
    TooManyBytes,   // more than high bytes (hexadecimal pairs, a device's text)
    HexDigits,      // not exactly high hexadecimal digits (a key)
    OddDigits,      // hexadecimal digits that do not make whole bytes
    Uid,            // not a card UID: 1 to 16 hexadecimal digits, not all zero
    Pin,            // not a PIN: up to 16 hexadecimal digits
    Date,           // not a date yyyy/mm/dd (hh:mm)
    Other,          // the message says it all
};

// Why a form was refused: the control whose text does not convert or does not fit its
// field on the wire, the rule it breaks, what was typed, and the message in English (the
// window shows it in the tool's language). A refused form sends nothing.
struct FieldError {
    std::string field;    // the control's name
    std::string message;  // English: the reason, quoting `typed`
    FieldRule rule = FieldRule::Other;
    std::string typed;    // the text, or the part of it, that breaks the rule (whole characters)
    int64_t low = 0;
    int64_t high = 0;
};

// The English reason of a rule: '%1' what was typed, %2 low, %3 high. The text table
// holds the same reasons in the tool's three languages.
const char *RefusalTemplate(FieldRule rule);
// A typed text as a message quotes it: at most 40 characters, a longer one cut at a
// character's end and marked "...".
std::string QuotedTyped(std::string_view typed);
// The English reason for rule, filled in.
std::string RefusalMessage(FieldRule rule, std::string_view typed, int64_t low, int64_t high);
// A refusal of field for the rule, with its message.
FieldError Refusal(std::string_view field, FieldRule rule, std::string_view typed, int64_t low = 0,
                   int64_t high = 0);
// A text that is no number (or no hexadecimal pair).
inline FieldError RefuseNumber(std::string_view field, std::string_view typed)
{
    return Refusal(field, FieldRule::Number, typed);
}

// The characters of text that bytes pos..pos+count touch, widened to whole UTF-8
// characters: a pair read from the bytes of "ä" quotes "ä", never half of it.
std::string_view WholeCharacters(std::string_view text, size_t pos, size_t count);
// The first UTF-16 surrogate without its partner, or npos.
size_t LoneSurrogateAt(std::u16string_view text);
// A UTF-16 text as UTF-8, for a message; half a character is left out.
std::string Utf8Text(std::u16string_view text);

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
    std::optional<FieldError> refusal;  // for Conversion: the field, its rule and message

    bool ok() const { return error == RequestError::None; }
    const uint8_t *data() const { return bytes.data(); }
    std::string conversionMessage() const { return refusal ? refusal->message : ConversionMessage(badText); }
    void refuse(RequestError e, std::string text = {})
    {
        error = e;
        badText = std::move(text);
        size = 0;
    }
    // A typed field that breaks its rule: nothing is sent, and the field is named.
    void refuse(FieldError e)
    {
        badText = e.typed;
        refusal = std::move(e);
        error = RequestError::Conversion;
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
    // Hour and minute as TimeOfDayFromText reads them, within the day (00:00 to 23:59).
    TimeOfDay time(std::string_view field, std::string_view text);
    // A list selection sent as its item index: refused when nothing (or no item of the
    // count items) is selected, which would otherwise go out as 0xFF.
    uint8_t index(std::string_view field, int index, int count);

    // A UTF-16 text: refused when it holds half a surrogate pair, which no device shows.
    std::u16string_view utf16(std::string_view field, std::u16string_view text);

    // Refuses field with the conversion message for text, unless an earlier field was.
    void refuse(std::string_view field, std::string_view text);
    // Refuses field with a message of its own, unless an earlier field was refused.
    void refuseWith(std::string_view field, std::string message);
    // Keeps error unless an earlier field was refused.
    void refuse(FieldError error);

    bool ok() const { return !error_; }
    const std::optional<FieldError> &error() const { return error_; }

private:
    std::optional<FieldError> error_;
};

// The pause of a live test loop typed in ms: fallback when the text is not a number,
// 0 for a negative number (there is nothing shorter than no pause).
int LoopDelayMs(std::string_view text, int fallback);

// A list selection that an answer byte made: the item's index, or -1 (no selection, so a
// wrong item is never shown) with the byte that named no item, for the message that
// says so. It reads as its index wherever an int is wanted.
struct ListChoice {
    int index = -1;
    int byte = -1;  // the answer's byte when it named no item, otherwise -1

    ListChoice() = default;
    ListChoice(int i) : index(i) {}  // a selection typed or made by the page
    operator int() const { return index; }
    bool notInList() const { return byte >= 0; }
};

// The list item an answer byte selects: item value - offset of count items (a list of
// 7 and 8 data bits starts at 7).
inline ListChoice ListIndexFromByte(int value, int count, int offset = 0)
{
    ListChoice c;
    if (value - offset >= 0 && value - offset < count)
        c.index = value - offset;
    else
        c.byte = value;
    return c;
}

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
