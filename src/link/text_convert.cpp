/*
 * Text-to-integer conversions: a strict parser for typed numbers, a hex-only reader, a C-style
 * lenient reader, and the message for a rejected text. The strict readers share ParseHexDigits,
 * which caps at 0xFFFFFFFF. The decimal paths cap at the signed 32-bit maximum, or one higher for
 * negatives.
 */
#include "text_convert.h"

#include <limits>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks any character that is not a hex digit, which ParseHexDigits treats as failure.
    return -1;
}

// Whole text must be hexadecimal digits, at least one, value up to 0xFFFFFFFF.
std::optional<int64_t> ParseHexDigits(std::string_view t)
{
    if (t.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + d;
        // The check runs after every digit, so v never grows past 0xFFFFFFFF * 16 + 15 and cannot
        // overflow; leading zeros such as "000000001" are accepted.
        if (v > 0xFFFFFFFFll) return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<int64_t> StrToIntStrict(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);
    if (!rest.empty() && rest[0] == '$') {
        auto v = ParseHexDigits(rest.substr(1));
        if (!v) return std::nullopt;
        // A sign before "$" negates the hex value: "-$10" gives -16.
        return negative ? -*v : *v;
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        auto v = ParseHexDigits(rest.substr(2));
        if (!v) return std::nullopt;
        return negative ? -*v : *v;
    }
    // An empty rest, as for "" or "-", is refused here; a bare "$" or "0x" has already failed in
    // ParseHexDigits.
    if (rest.empty()) return std::nullopt;
    // Negatives may reach 2147483648, so "-2147483648" passes while "2147483648" fails.
    const int64_t limit = negative ? int64_t(std::numeric_limits<int32_t>::max()) + 1
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t v = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > limit) return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<int64_t> HexToInt(std::string_view text)
{
    // "0x" + text through the strict conversion: after the prefix only hex digits
    // may follow, so blanks, signs and an empty text all fail.
    return ParseHexDigits(text);
}

int64_t AtoiLoose(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Clamped to the 32-bit range, the way the C library's atoi saturates.
    const int64_t limit = negative ? int64_t(std::numeric_limits<int32_t>::max()) + 1
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Clamping inside the loop keeps v from overflowing on long digit runs: "99999999999"
        // gives 2147483647.
        if (v > limit) v = limit;
    }
    return negative ? -v : v;
}

std::string ConversionMessage(std::string_view text)
{
    std::string m;
    m.reserve(text.size() + 32);
    m += '\'';
    m += text;
    m += "' is not a valid integer value";
    return m;
}
