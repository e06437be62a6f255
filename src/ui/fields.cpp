#include "fields.h"

#include <cstdio>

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

bool PinFromText(std::string_view text, uint8_t out[kPinSize])
{
    std::string s(text);
    s.append(16, 'F');
    return ParseHexBytes(s, kPinSize, out);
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
