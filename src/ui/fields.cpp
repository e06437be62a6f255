/*
 * Converts between typed texts and the bytes of device record fields: hexadecimal pairs and byte
 * lists, decimal and hexadecimal numbers checked against a field's maximum, UTF-16 text fields,
 * UID, PIN, IPv4, time of day and the 8-byte clock record. The parsers report failure through an
 * empty optional, a false result or a FieldNumber kind. FieldReader wraps them so a request
 * builder can read every field in order while keeping only the first refusal. Each refusal is
 * built by Refusal from its rule's English template, with the typed text quoted last.
 * WholeCharacters widens the quoted bytes to whole UTF-8 characters.
 */
#include "fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

std::optional<uint8_t> HexPair(std::string_view pair)
{
    // A text longer than two characters is refused here, so "1A2" is no byte. Every other check is
    // left to HexToInt.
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
        // A position past the end gives an empty pair, which fails. A pair starting at the last
        // character is one digit: with stride 2, "1A2" gives 0x1A and then 0x02.
        const std::string_view pair = pos < text.size() ? text.substr(pos, 2) : std::string_view();
        const auto b = HexPair(pair);
        if (!b) {
            // The quoted pair is widened to whole characters, so a non-ASCII character that the
            // pair only half covers is quoted complete.
            if (badPair)
                badPair->assign(WholeCharacters(text, pos, 2));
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
    // This reserves one separator more than the result needs, which is harmless.
    s.reserve(n * (2 + separator.size()));
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            s += separator;
        // The high nibble comes first, so 0x5C gives "5C".
        s += digits[p[i] >> 4];
        s += digits[p[i] & 0x0F];
    }
    return s;
}

std::string HexText(uint32_t v, int digits)
{
    char buf[16];
    // The width is a minimum only: HexText(0x1234, 2) gives "1234", not a cut value.
    std::snprintf(buf, sizeof buf, "%0*X", digits, unsigned(v));
    return buf;
}

std::string BitsText(uint16_t bits, int count)
{
    std::string s;
    // Bit 0 is written first, so bits 0b0101 with count 4 give "1010".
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
    // The cast to uint8_t keeps the bytes of multi-byte UTF-8 characters (0x80 and above) from
    // counting as blanks.
    while (!t.empty() && uint8_t(t.front()) < 33)
        t.remove_prefix(1);
    while (!t.empty() && uint8_t(t.back()) < 33)
        t.remove_suffix(1);
    return t;
}

// Each pair takes three characters except the last, which has no separator. "E0 00" has length 5,
// so (5+1)/3 = 2. A lone "E" gives (1+1)/3 = 0, and an empty text gives 0.
size_t ByteListCount(std::string_view t) { return (TrimBlanks(t).size() + 1) / 3; }

bool ParseByteList(std::string_view text, size_t count, uint8_t *out, std::string *badText,
                   bool *runsOn)
{
    if (runsOn)
        *runsOn = false;
    for (size_t i = 0; i < count; ++i) {
        // Pairs sit at fixed positions 3i. Any non-hexadecimal character between them counts as a
        // separator, so "E0-00" converts as well.
        const size_t pos = 3 * i;
        const std::string_view pair = pos < text.size() ? text.substr(pos, 2) : std::string_view();
        const auto b = HexPair(pair);
        if (!b) {
            if (badText)
                badText->assign(WholeCharacters(text, pos, 2));
            return false;
        }
        // "E000" counts (4+1)/3 = 1 byte. The pair "E0" is followed by the hex digit '0', so the
        // list is refused with "E00" and *runsOn set, instead of sending E0 alone.
        if (pos + 2 < text.size() && IsHexDigit(text[pos + 2])) {
            if (badText)
                badText->assign(text.substr(pos, 3));
            if (runsOn)
                *runsOn = true;
            return false;
        }
        out[i] = *b;
    }
    return true;
}

std::string ByteListText(const uint8_t *p, size_t n)
{
    // Every byte, the last included, is followed by a blank. {0xE0, 0x00} gives "E0 00 ", which
    // ByteListCount still counts as 2 after trimming.
    std::string s = HexString(p, n, " ");
    if (n > 0)
        s += ' ';
    return s;
}

namespace {

// Blanks, a sign and decimal digits that the strict conversion found too large for 32
// bits: still a number, one that is too large (or, with "-", too small) for any field of
// 32 bits or less, unless it fits an unsigned field (a 32-bit index above 2147483647).
FieldNumber LongDecimal(std::string_view text, uint32_t max)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // An empty text or a lone sign is no number at all.
    if (i == text.size())
        return {};
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return {};
        // The value saturates at 2^40, so no run of digits can overflow uint64_t. 2^40 still
        // exceeds any 32-bit max, so the result stays out of range.
        v = std::min<uint64_t>(v * 10 + uint64_t(text[i] - '0'), uint64_t(1) << 40);
    }
    // A long negative number such as "-99999999999" is out of range, not a non-number.
    if (negative || v > max)
        return {FieldNumber::Kind::OutOfRange, 0};
    return {FieldNumber::Kind::Value, uint32_t(v)};
}

}  // namespace

FieldNumber DecimalField(std::string_view text, uint32_t max)
{
    const auto v = StrToIntStrict(text);
    // When the strict conversion fails, LongDecimal decides whether the text is no number or a
    // number too large to convert.
    if (!v)
        return LongDecimal(text, max);
    // "-1" is out of range, not a non-number, so FieldReader::numberOr refuses it instead of
    // taking its fallback.
    if (*v < 0 || *v > int64_t(max))
        return {FieldNumber::Kind::OutOfRange, 0};
    return {FieldNumber::Kind::Value, uint32_t(*v)};
}

FieldNumber HexField(std::string_view text, uint32_t max)
{
    const auto v = HexToInt(text);
    if (!v) {
        // Only a non-empty text made entirely of hex digits that HexToInt still rejects, such as
        // nine digits, counts as too large. Anything else is no number.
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
    // The whole field is zeroed first, so the units after the text read back as the terminating
    // zero that GetUtf16Field stops at.
    std::memset(out, 0, 2 * units);
    size_t n = std::min(text.size(), units);
    // A high surrogate is half a character: either the field's end would cut its pair
    // in two, or the text itself lacks the partner.
    if (n > 0 && IsHighSurrogate(text[n - 1]))
        --n;
    // PutU16 writes each unit high byte first, like every other number on the wire.
    for (size_t i = 0; i < n; ++i)
        PutU16(out + 2 * i, uint16_t(text[i]));
    return n;
}

std::u16string GetUtf16Field(const uint8_t *p, size_t bytes, size_t maxUnits)
{
    std::u16string s;
    // The test 2*i+1 < bytes reads a unit only when both of its bytes arrived. With bytes = 5,
    // units 0 and 1 are read and the odd last byte is ignored.
    for (size_t i = 0; i < maxUnits && 2 * i + 1 < bytes; ++i) {
        const char16_t c = char16_t(GetU16(p + 2 * i));
        if (c == 0)
            break;
        s += c;
    }
    // This also drops a high surrogate whose partner was cut off by maxUnits.
    if (!s.empty() && IsHighSurrogate(s.back()))
        s.pop_back();
    return s;
}

bool IsHexDigits(std::string_view text)
{
    // The cast to unsigned char keeps std::isxdigit defined for bytes above 127. An empty text is
    // not hexadecimal digits.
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
        // Reading stops after four digits, so v stays small and a run such as "0001" fails the
        // three-digit limit instead of growing without bound.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            v = v * 10 + unsigned(text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || v > 255)
            return std::nullopt;
        out[part] = uint8_t(v);
    }
    // Any leftover character, such as a blank, a fifth part or a trailing dot, rejects the
    // address.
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
        // For "1A", s is sixteen zeros followed by "1A" with len 18. At i = 0, substr(16, 2) is
        // "1A", so out[0] = 0x1A, and out[7] comes from the leading zeros. An odd length is padded
        // on the left: "ABC" gives 0xBC and then 0x0A.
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
    // The bytes are reversed into most significant first, so the bytes from "1A" come back as
    // "000000000000001A".
    for (size_t i = 0; i < kUidSize; ++i)
        msbFirst[i] = uid[kUidSize - 1 - i];
    return HexString(msbFirst, kUidSize);
}

bool PinFromText(std::string_view text, uint8_t out[kPinSize], std::string *badPair)
{
    std::string s(text);
    // The F padding fills any text shorter than 16 characters, and characters past the 16th are
    // never read. "123" becomes 12 3F FF FF FF FF FF FF.
    s.append(16, 'F');
    return ParseHexBytes(s, kPinSize, out, 2, badPair);
}

std::string PinToText(const uint8_t pin[kPinSize])
{
    std::string s;
    for (size_t i = 0; i < kPinSize; ++i) {
        // Padding bytes are skipped, and a trailing F nibble is dropped. 12 3F FF… gives back "12"
        // and "3", that is "123".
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
    // Only positions 0-1 and 3-4 are read. The character between them is not checked, and anything
    // after position 4 is ignored. "99999" reads as 99:99; the range is checked by
    // FieldReader::time, not here.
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
    // The same as DecimalField, with the reason for refusal dropped.
    const FieldNumber n = DecimalField(text, max);
    return n.ok() ? std::optional<uint32_t>(n.value) : std::nullopt;
}

std::optional<uint32_t> HexFromText(std::string_view text, uint32_t max)
{
    const FieldNumber n = HexField(text, max);
    return n.ok() ? std::optional<uint32_t>(n.value) : std::nullopt;
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

// At most kQuoteChars characters of a typed text go into a message; a longer one is
// cut at a character's end and marked.
constexpr size_t kQuoteChars = 40;

std::string Quoted(std::string_view typed)
{
    size_t chars = 0;
    // Characters are counted by their lead bytes. At the 41st lead byte, the first 40 characters
    // are returned with "...". A text of exactly 40 characters is returned whole.
    for (size_t i = 0; i < typed.size(); ++i) {
        if (IsContinuation(typed[i]))
            continue;
        if (chars++ == kQuoteChars)
            return std::string(typed.substr(0, i)) + "...";
    }
    return std::string(typed);
}

std::string Replace(std::string text, std::string_view mark, std::string_view by)
{
    // Only the first occurrence is replaced. Each template holds each mark at most once.
    const size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), by);
    return text;
}

}  // namespace

const char *RefusalTemplate(FieldRule rule)
{
    switch (rule) {
    case FieldRule::Number: return "'%1' is not a valid integer value";
    case FieldRule::Range: return "'%1' is not a number from %2 to %3";
    case FieldRule::HexRange: return "'%1' is not a hexadecimal number from 0 to %3";
    case FieldRule::TooLong: return "'%1' is longer than %3 characters";
    case FieldRule::TooShort: return "'%1' is shorter than %2 characters";
    case FieldRule::Pairs: return "'%1' is not a pair of hexadecimal digits";
    case FieldRule::PairsRunOn: return "'%1' runs on into the next pair: a blank goes between pairs";
    case FieldRule::Address: return "'%1' is not a valid IP address";
    case FieldRule::Time: return "'%1' is not a time hh:mm";
    case FieldRule::Item: return "No item of the list is selected";
    case FieldRule::HalfCharacter: return "'%1' is followed by half a character";
    case FieldRule::TooManyBytes: return "'%1' holds more than %3 bytes";
    case FieldRule::HexDigits: return "'%1' is not %3 hexadecimal digits";
    case FieldRule::OddDigits: return "'%1' has an odd number of hexadecimal digits";
    case FieldRule::Uid: return "'%1' is not a UID of 1 to 16 hexadecimal digits, not all zero";
    case FieldRule::Pin: return "'%1' is not a PIN of up to 16 hexadecimal digits";
    case FieldRule::Date: return "'%1' is not a date yyyy/mm/dd hh:mm";
    case FieldRule::Other: break;
    }
    // Other, or any value outside the listed cases, gives the bare typed text.
    return "%1";
}

std::string QuotedTyped(std::string_view typed) { return Quoted(typed); }

std::string RefusalMessage(FieldRule rule, std::string_view typed, int64_t low, int64_t high)
{
    // refuseWith stores its own message as typed, so it is used unchanged.
    if (rule == FieldRule::Other)
        return std::string(typed);
    // The maximum of a HexRange refusal is shown in hex with at least one digit, so max 255 reads
    // "from 0 to FF".
    const std::string highText = rule == FieldRule::HexRange ? HexText(uint32_t(high), 1) : std::to_string(high);
    // The typed text goes in last, so a '%' in it is never taken for a mark.
    std::string m = Replace(Replace(RefusalTemplate(rule), "%2", std::to_string(low)), "%3", highText);
    return Replace(std::move(m), "%1", Quoted(typed));
}

FieldError Refusal(std::string_view field, FieldRule rule, std::string_view typed, int64_t low, int64_t high)
{
    // typed keeps the full text. Only the message holds the quoted, possibly shortened form.
    return FieldError{std::string(field), RefusalMessage(rule, typed, low, high), rule, std::string(typed), low,
                      high};
}

std::string_view WholeCharacters(std::string_view text, size_t pos, size_t count)
{
    // A position past the end touches nothing and gives an empty view.
    if (pos >= text.size())
        return {};
    size_t end = std::min(text.size(), pos + count);
    // The start moves back to the lead byte and the end moves past trailing continuation bytes. In
    // "äb" (C3 A4 62), pos 1 with count 2 widens to bytes 0..3, the whole text.
    while (pos > 0 && IsContinuation(text[pos]))
        --pos;
    while (end < text.size() && IsContinuation(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

size_t LoneSurrogateAt(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A valid pair is skipped as one character. A high surrogate without a following low
            // surrogate, or a low surrogate met on its own, is reported at its index.
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                ++i;
                continue;
            }
            return i;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            return i;
    }
    return std::u16string_view::npos;
}

void FieldReader::refuse(std::string_view field, std::string_view text)
{
    // A text that is no number is refused under the Number rule.
    refuse(RefuseNumber(field, text));
}

void FieldReader::refuseWith(std::string_view field, std::string message)
{
    // The message also goes into typed, so RequestRecord::refuse gets it as badText.
    refuse(FieldError{std::string(field), message, FieldRule::Other, message, 0, 0});
}

void FieldReader::refuse(FieldError error)
{
    // The first refusal wins, and later ones are dropped, so the message names the earliest bad
    // field.
    if (!error_)
        error_ = std::move(error);
}

uint32_t FieldReader::number(std::string_view field, std::string_view text, uint32_t max)
{
    const FieldNumber n = DecimalField(text, max);
    if (n.kind == FieldNumber::Kind::NotANumber)
        refuse(field, text);
    else if (n.kind == FieldNumber::Kind::OutOfRange)
        refuse(Refusal(field, FieldRule::Range, text, 0, max));
    // A refused field reads as 0 so the builder can carry on filling bytes that will never be
    // sent.
    return n.ok() ? n.value : 0;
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
    const FieldNumber n = HexField(text, max);
    if (n.kind == FieldNumber::Kind::NotANumber)
        refuse(field, text);
    else if (n.kind == FieldNumber::Kind::OutOfRange)
        refuse(Refusal(field, FieldRule::HexRange, text, 0, max));
    return n.ok() ? n.value : 0;
}

uint32_t FieldReader::hexOr(std::string_view field, std::string_view text, uint32_t max,
                            uint32_t fallback)
{
    // Too many digits for 32 bits is still hexadecimal: refused, not replaced.
    return IsHexDigits(text) ? hex(field, text, max) : fallback;
}

std::string_view FieldReader::text(std::string_view field, std::string_view text, size_t maxSize)
{
    // The length is counted in bytes of the text, not in characters.
    if (text.size() <= maxSize)
        return text;
    refuse(Refusal(field, FieldRule::TooLong, text, 0, int64_t(maxSize)));
    return {};
}

std::string Utf8Text(std::u16string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The pair is combined into one code point. D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            continue;  // half a character has no UTF-8 of its own
        }
        // The code point is encoded in one to four bytes, chosen by range: below 0x80, below
        // 0x800, below 0x10000, and above.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string_view FieldReader::utf16(std::string_view field, std::u16string_view text)
{
    const size_t at = LoneSurrogateAt(text);
    if (at == std::u16string_view::npos)
        return text;
    // What comes before the half character: the surrogate itself has no text to quote.
    refuse(Refusal(field, FieldRule::HalfCharacter, Utf8Text(text.substr(0, at))));
    return {};
}

Ipv4Bytes FieldReader::ipv4(std::string_view field, std::string_view text)
{
    const auto a = Ipv4FromText(text);
    if (!a)
        refuse(Refusal(field, FieldRule::Address, text));
    // A refused address reads as four zero bytes.
    return a.value_or(Ipv4Bytes{});
}

TimeOfDay FieldReader::time(std::string_view field, std::string_view text)
{
    // Hour and minute go out as one byte each: a time outside the day ("99999" reads as
    // 99:99) would reach the device as a time it cannot keep.
    const auto t = TimeOfDayFromText(text);
    // This rejects a time that did not convert as well as an hour above 23 or a minute above 59.
    if (!t || t->hour > 23 || t->minute > 59)
        refuse(Refusal(field, FieldRule::Time, text));
    return t.value_or(TimeOfDay{});
}

uint8_t FieldReader::index(std::string_view field, int index, int count)
{
    // A selection of -1 (nothing selected) is refused, and the message quotes "-1".
    if (index < 0 || index >= count) {
        refuse(Refusal(field, FieldRule::Item, std::to_string(index)));
        return 0;
    }
    return uint8_t(index);
}

int LoopDelayMs(std::string_view text, int fallback)
{
    const auto v = StrToIntStrict(text);
    if (!v)
        return fallback;
    // A negative number gives 0, and a number beyond int is capped at its maximum.
    return int(std::clamp<int64_t>(*v, 0, std::numeric_limits<int>::max()));
}

void PutClockRecord(uint8_t *out, const ClockSample &t, uint8_t extra)
{
    // The year is cut to 16 bits and written big-endian through PutU16. Each other part takes one
    // byte in the order month, day, hour, minute, second.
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
    // The caller may pass no pointer for byte 7 when it has no use for it.
    if (extra)
        *extra = p[7];
    return t;
}
