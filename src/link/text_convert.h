#pragma once
// The strict integer conversion every typed number goes through: optional blanks,
// optional sign, then decimal digits, or hexadecimal after "$" or "0x"/"0X";
// nothing may follow. Values must fit in 32 bits (hexadecimal up to FFFFFFFF).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Hexadecimal gives 0..0xFFFFFFFF (not negative), negated when a sign precedes it.
std::optional<int64_t> StrToIntStrict(std::string_view text);

// "0x" + text, the way hexadecimal fields are read (serial number, PIN, hex pairs):
// only hex digits, at least one; blanks, signs and "" fail.
std::optional<int64_t> HexToInt(std::string_view text);

// C-library style: leading blanks, optional sign, digits up to the first non-digit,
// 0 when there are none (the TCP port text). Saturates at the 32-bit limits.
int64_t AtoiLoose(std::string_view text);

// The conversion message the toolkit shows for a text that is not a number.
std::string ConversionMessage(std::string_view text);
