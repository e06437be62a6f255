#include "fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

std::optional<uint8_t> HexPair(std::string_view pair)
{
    if (pair.size() > 2)
        return std::nullopt;
    const auto v = HexToInt(pair);
    if (!v)
        return std::nullopt;
    return uint8_t(*v);
}

bool ParseHexBytes(std::string_view text, size_t count, uint8_t *out, size_t stride,
                   std::string *badPair)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t pos = i * stride;
        const std::string_view pair = pos < text.size() ? text.substr(pos, 2) : std::string_view();
        const auto b = HexPair(pair);
        if (!b) {
            if (badPair)
                badPair->assign(pair);
            return false;
        }
        out[i] = *b;
    }
    return true;
}

std::string HexString(const uint8_t *p, size_t n, std::string_view separator)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(n * (2 + separator.size()));
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            s += separator;
        s += digits[p[i] >> 4];
        s += digits[p[i] & 0x0F];
    }
    return s;
}

std::string HexText(uint32_t v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, unsigned(v));
    return buf;
}

std::string BitsText(uint16_t bits, int count)
{
    std::string s;
    for (int bit = 0; bit < count; ++bit)
        s += (bits >> bit) & 1 ? '1' : '0';
    return s;
}

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::string_view TrimBlanks(std::string_view t)
{
    while (!t.empty() && uint8_t(t.front()) < 33)
        t.remove_prefix(1);
    while (!t.empty() && uint8_t(t.back()) < 33)
        t.remove_suffix(1);
    return t;
}

size_t ByteListCount(std::string_view t) { return (TrimBlanks(t).size() + 1) / 3; }

bool ParseByteList(std::string_view text, size_t count, uint8_t *out, std::string *badText)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t pos = 3 * i;
        const std::string_view pair = pos < text.size() ? text.substr(pos, 2) : std::string_view();
        const auto b = HexPair(pair);
        if (!b) {
            if (badText)
                *badText = "0x" + std::string(pair);
            return false;
        }
        if (pos + 2 < text.size() && IsHexDigit(text[pos + 2])) {
            if (badText)
                *badText = "0x" + std::string(text.substr(pos, 3));
            return false;
        }
        out[i] = *b;
    }
    return true;
}

std::string ByteListText(const uint8_t *p, size_t n)
{
    std::string s = HexString(p, n, " ");
    if (n > 0)
        s += ' ';
    return s;
}

FieldNumber DecimalField(std::string_view text, uint32_t max)
{
    const auto v = StrToIntStrict(text);
    if (!v)
        return {};
    if (*v < 0 || *v > int64_t(max))
        return {FieldNumber::Kind::OutOfRange, 0};
    return {FieldNumber::Kind::Value, uint32_t(*v)};
}

FieldNumber HexField(std::string_view text, uint32_t max)
{
    const auto v = HexToInt(text);
    if (!v) {
        bool digits = !text.empty();
        for (char c : text)
            digits = digits && IsHexDigit(c);
        return digits ? FieldNumber{FieldNumber::Kind::OutOfRange, 0} : FieldNumber{};
    }
    if (*v > int64_t(max))
        return {FieldNumber::Kind::OutOfRange, 0};
    return {FieldNumber::Kind::Value, uint32_t(*v)};
}

size_t PutUtf16Field(uint8_t *out, size_t units, std::u16string_view text)
{
    std::memset(out, 0, 2 * units);
    size_t n = std::min(text.size(), units);
    // A high surrogate is half a character: either the field's end would cut its pair
    // in two, or the text itself lacks the partner.
    if (n > 0 && IsHighSurrogate(text[n - 1]))
        --n;
    for (size_t i = 0; i < n; ++i)
        PutU16(out + 2 * i, uint16_t(text[i]));
    return n;
}

std::u16string GetUtf16Field(const uint8_t *p, size_t bytes, size_t maxUnits)
{
    std::u16string s;
    for (size_t i = 0; i < maxUnits && 2 * i + 1 < bytes; ++i) {
        const char16_t c = char16_t(GetU16(p + 2 * i));
        if (c == 0)
            break;
        s += c;
    }
    if (!s.empty() && IsHighSurrogate(s.back()))
        s.pop_back();
    return s;
}

bool IsHexDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::optional<Ipv4Bytes> Ipv4FromText(std::string_view text)
{
    Ipv4Bytes out{};
    size_t pos = 0;
    for (size_t part = 0; part < out.size(); ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }
        unsigned v = 0;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            v = v * 10 + unsigned(text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || v > 255)
            return std::nullopt;
        out[part] = uint8_t(v);
    }
    if (pos != text.size())
        return std::nullopt;
    return out;
}

std::string Ipv4Text(const uint8_t *p)
{
    char buf[20];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", p[0], p[1], p[2], p[3]);
    return buf;
}

bool UidFromText(std::string_view text, uint8_t out[kUidSize])
{
    // Right-aligned on sixteen zeros, then read from the right: byte i is the pair that
    // ends 2i characters before the end.
    std::string s(16, '0');
    s.append(text);
    const size_t len = s.size();
    for (size_t i = 0; i < kUidSize; ++i) {
        const auto b = HexPair(std::string_view(s).substr(len - 2 * i - 2, 2));
        if (!b)
            return false;
        out[i] = *b;
    }
    return true;
}

std::string UidToText(const uint8_t uid[kUidSize])
{
    uint8_t msbFirst[kUidSize];
    for (size_t i = 0; i < kUidSize; ++i)
        msbFirst[i] = uid[kUidSize - 1 - i];
    return HexString(msbFirst, kUidSize);
}

bool PinFromText(std::string_view text, uint8_t out[kPinSize], std::string *badPair)
{
    std::string s(text);
    s.append(16, 'F');
    return ParseHexBytes(s, kPinSize, out, 2, badPair);
}

std::string PinToText(const uint8_t pin[kPinSize])
{
    std::string s;
    for (size_t i = 0; i < kPinSize; ++i) {
        if (pin[i] == 0xFF)
            continue;
        std::string pair = HexString(&pin[i], 1);
        if (pair[1] == 'F')
            pair.resize(1);
        s += pair;
    }
    return s;
}

std::optional<TimeOfDay> TimeOfDayFromText(std::string_view text)
{
    const auto part = [text](size_t pos) {
        return pos < text.size() ? text.substr(pos, 2) : std::string_view();
    };
    const auto h = StrToIntStrict(part(0));
    const auto m = StrToIntStrict(part(3));
    if (!h || !m || *h < 0 || *m < 0)
        return std::nullopt;
    return TimeOfDay{int(*h), int(*m)};
}

std::string TimeOfDayText(int hour, int minute)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

std::optional<uint32_t> UnsignedFromText(std::string_view text, uint32_t max)
{
    const FieldNumber n = DecimalField(text, max);
    return n.ok() ? std::optional<uint32_t>(n.value) : std::nullopt;
}

std::optional<uint32_t> HexFromText(std::string_view text, uint32_t max)
{
    const FieldNumber n = HexField(text, max);
    return n.ok() ? std::optional<uint32_t>(n.value) : std::nullopt;
}

void FieldReader::refuse(std::string_view field, std::string_view text)
{
    refuseWith(field, ConversionMessage(text));
}

void FieldReader::refuseWith(std::string_view field, std::string message)
{
    if (!error_)
        error_ = FieldError{std::string(field), std::move(message)};
}

uint32_t FieldReader::number(std::string_view field, std::string_view text, uint32_t max)
{
    const auto v = UnsignedFromText(text, max);
    if (!v)
        refuse(field, text);
    return v.value_or(0);
}

uint32_t FieldReader::numberOr(std::string_view field, std::string_view text, uint32_t max,
                               uint32_t fallback)
{
    // Only a text that is no number takes the fallback; a number outside the field is
    // refused like any other.
    if (DecimalField(text, max).kind == FieldNumber::Kind::NotANumber)
        return fallback;
    return number(field, text, max);
}

uint32_t FieldReader::hex(std::string_view field, std::string_view text, uint32_t max)
{
    const auto v = HexFromText(text, max);
    if (!v)
        refuse(field, text);
    return v.value_or(0);
}

uint32_t FieldReader::hexOr(std::string_view field, std::string_view text, uint32_t max,
                            uint32_t fallback)
{
    // Too many digits for 32 bits is still hexadecimal: refused, not replaced.
    return IsHexDigits(text) ? hex(field, text, max) : fallback;
}

std::string_view FieldReader::text(std::string_view field, std::string_view text, size_t maxSize)
{
    if (text.size() <= maxSize)
        return text;
    refuseWith(field, "'" + std::string(text) + "' is longer than " + std::to_string(maxSize) +
                          " characters");
    return {};
}

Ipv4Bytes FieldReader::ipv4(std::string_view field, std::string_view text)
{
    const auto a = Ipv4FromText(text);
    if (!a)
        refuseWith(field, "'" + std::string(text) + "' is not a valid IP address");
    return a.value_or(Ipv4Bytes{});
}

TimeOfDay FieldReader::time(std::string_view field, std::string_view text)
{
    const auto t = TimeOfDayFromText(text);
    if (!t)
        refuse(field, text);
    return t.value_or(TimeOfDay{});
}

uint8_t FieldReader::index(std::string_view field, int index, int count)
{
    if (index < 0 || index >= count) {
        refuse(field, std::to_string(index));
        return 0;
    }
    return uint8_t(index);
}

int LoopDelayMs(std::string_view text, int fallback)
{
    const auto v = StrToIntStrict(text);
    if (!v)
        return fallback;
    return int(std::clamp<int64_t>(*v, 0, std::numeric_limits<int>::max()));
}

void PutClockRecord(uint8_t *out, const ClockSample &t, uint8_t extra)
{
    PutU16(out, uint16_t(t.year));
    out[2] = uint8_t(t.month);
    out[3] = uint8_t(t.day);
    out[4] = uint8_t(t.hour);
    out[5] = uint8_t(t.minute);
    out[6] = uint8_t(t.second);
    out[7] = extra;
}

ClockSample GetClockRecord(const uint8_t *p, uint8_t *extra)
{
    ClockSample t;
    t.year = GetU16(p);
    t.month = p[2];
    t.day = p[3];
    t.hour = p[4];
    t.minute = p[5];
    t.second = p[6];
    if (extra)
        *extra = p[7];
    return t;
}
