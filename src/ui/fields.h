#pragma once
// Field conversions every page's records use: big-endian numbers, hexadecimal pairs,
// card UID and PIN texts, time-of-day texts and the 8-byte clock record. One copy for
// the whole tool, so a byte order or a padding rule cannot differ between two pages.
// Qt-free: the records files build on it and are tested without widgets.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
