/*
 * Packs and reads the binary records of the controller's card table. Text from the CARD page is
 * parsed here: slot numbers, hex masks, hh:mm windows and dates. The parsed values are written at
 * fixed offsets into the kCardRecordSize add record, with fixed defaults wherever a value does not
 * convert. CheckCardForm and BuildCardAdd form a pair: the first refuses bad fields into a
 * FieldReader and the second packs what is left. BuildCardAddChecked does both in one pass under
 * its own field names and treats empty fields as their defaults. DecodeCardGet reads a returned
 * record whose bytes sit eight lower than in the add record.
 */
#include "card_records.h"

#include <cstdio>
#include <cstring>

namespace {

// These are the values written when a field does not convert or, in BuildCardAddChecked, is empty.
// The first window is open from 00:00 to 23:59, and the other two run from 00:00 to 00:00.
constexpr CardDateTime kDefaultStart{2000, 1, 1, 0, 0};
constexpr CardDateTime kDefaultEnd{2068, 1, 1, 0, 0};
constexpr uint16_t kDefaultAccess = 0x0FFF;
constexpr uint8_t kDefaultWeekH = 0xFF;
constexpr TimeOfDay kDefaultTimes[6] = {{0, 0}, {23, 59}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

// Reads an unsigned decimal run of 1..maxDigits digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t &pos, size_t maxDigits)
{
    size_t n = 0;
    int v = 0;
    // pos advances even when the run is rejected, so on failure the caller has to give up on the
    // whole text.
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // Example: with a limit of 4, "2024/" reads 2024 and leaves pos at the '/'. With the same
    // limit, "20245" fails because a fifth digit follows, rather than being split into two
    // numbers.
    if (n == 0 || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9'))
        return std::nullopt;
    return v;
}

bool Expect(std::string_view text, size_t &pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Uses the Gregorian leap rule: 2000 is a leap year and 1900 is not. month must already be in
    // 1..12, because it indexes the table.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void PutCardDateTime(uint8_t *p, const CardDateTime &t)
{
    // The six-byte date layout is the year as U16, then month, day, hour and minute as one byte
    // each, which is why the two dates sit at 28 and 34.
    PutU16(p, uint16_t(t.year));
    p[2] = uint8_t(t.month);
    p[3] = uint8_t(t.day);
    p[4] = uint8_t(t.hour);
    p[5] = uint8_t(t.minute);
}

std::string DateTimeText(const uint8_t *p)
{
    // Reads the same six-byte layout back into the yyyy/mm/dd hh:mm text form.
    return CardDateTimeText({GetU16(p), p[2], p[3], p[4], p[5]});
}

// The access mask, the week/holiday mask and the six window times convert together:
// one of them wrong and the card gets the open defaults for all of them.
void PutAccessAndWindows(uint8_t *rec, const CardForm &f, bool useDefaults)
{
    std::optional<int64_t> access, week;
    TimeOfDay times[6];
    // When useDefaults is true, all parsing is skipped and every value written below is a default.
    bool ok = !useDefaults;
    if (ok) {
        access = HexToInt(f.access);
        week = HexToInt(f.weekH);
        ok = access && week;
        // The loop stops at the first window time that does not convert, which leaves ok false for
        // all of them.
        for (size_t i = 0; ok && i < 6; ++i) {
            const auto t = TimeOfDayFromText(f.times[i]);
            ok = t.has_value();
            if (ok)
                times[i] = *t;
        }
    }
    // The access mask is a U16 at 41 and the week mask a byte at 49. The six windows follow as
    // hour/minute byte pairs from 50 to 61.
    PutU16(rec + 41, ok ? uint16_t(*access) : kDefaultAccess);
    rec[49] = ok ? uint8_t(*week) : kDefaultWeekH;
    for (size_t i = 0; i < 6; ++i) {
        const TimeOfDay &t = ok ? times[i] : kDefaultTimes[i];
        rec[50 + 2 * i] = uint8_t(t.hour);
        rec[51 + 2 * i] = uint8_t(t.minute);
    }
}

}  // namespace

uint32_t CardNoFromText(std::string_view text, FieldReader &r)
{
    // Both CheckCardForm and BuildCardAdd read the slot through this function under the
    // edCardAddNo field name.
    return r.numberOr("edCardAddNo", text, 0xFFFFFFFF, 1);
}

namespace {

// "hh:mm" exactly, within the day: a window time is sent as two bytes.
std::optional<TimeOfDay> WindowTime(std::string_view text)
{
    const auto t = TimeOfDayFromText(text);
    // Requires exactly five characters with ':' at index 2, so "7:30" and "07:30:00" fail here
    // whatever TimeOfDayFromText makes of them.
    if (!t || text.size() != 5 || text[2] != ':' || t->hour > 23 || t->minute > 59)
        return std::nullopt;
    return t;
}

}  // namespace

void CheckCardForm(const CardForm &f, CardAddMode mode, FieldReader &r)
{
    // The slot is checked only when adding by slot. When adding by UID the slot text is ignored,
    // and BuildCardAdd writes 0.
    if (mode == CardAddMode::ByNo)
        CardNoFromText(f.no, r);
    // Access may be at most 0xFFFF and the week mask at most 0xFF.
    r.hex("edCardAccess", f.access, 0xFFFF);
    r.hex("edCardWeekH", f.weekH, 0xFF);
    static const char *const kTimeFields[6] = {"edCardTS1", "edCardTE1", "edCardTS2",
                                               "edCardTE2", "edCardTS3", "edCardTE3"};
    for (size_t i = 0; i < 6; ++i)
        if (!WindowTime(f.times[i]))
            r.refuse(Refusal(kTimeFields[i], FieldRule::Time, f.times[i]));
    // The name's length is counted in UTF-16 units of what r.utf16 returns.
    const std::u16string_view name = r.utf16("edCardAddText", f.name);
    if (name.size() > kCardNameChars)
        r.refuse(Refusal("edCardAddText", FieldRule::TooLong, Utf8Text(name), 0, kCardNameChars));
}

std::optional<CardDateTime> CardDateTimeFromText(std::string_view text)
{
    // Leading and trailing spaces are trimmed before parsing.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    size_t pos = 0;
    CardDateTime t;
    const size_t yearStart = pos;
    const auto y = Digits(text, pos, 4);
    if (!y)
        return std::nullopt;
    // A year of one or two digits gets 2000 added, so 24 becomes 2024, while a three- or
    // four-digit year is used as written.
    t.year = (pos - yearStart <= 2) ? 2000 + *y : *y;
    // The separator may be '/' or '-', but the same one must follow the month, so "2024-3/5"
    // fails.
    const char sep = pos < text.size() ? text[pos] : '\0';
    if (sep != '/' && sep != '-')
        return std::nullopt;
    ++pos;
    const auto mo = Digits(text, pos, 2);
    if (!mo || !Expect(text, pos, sep))
        return std::nullopt;
    const auto d = Digits(text, pos, 2);
    if (!d)
        return std::nullopt;
    t.month = *mo;
    t.day = *d;
    // The day is checked against the real month length, so the 29th of February passes only in a
    // leap year.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month))
        return std::nullopt;
    // A date alone is accepted, with hour and minute left as CardDateTime initializes them.
    if (pos == text.size())
        return t;
    if (!Expect(text, pos, ' '))
        return std::nullopt;
    // At least one space must separate the date from the time, and any further spaces are skipped.
    while (Expect(text, pos, ' ')) {
    }
    const auto h = Digits(text, pos, 2);
    if (!h || !Expect(text, pos, ':'))
        return std::nullopt;
    const auto mi = Digits(text, pos, 2);
    if (!mi || *h > 23 || *mi > 59)
        return std::nullopt;
    // Seconds are optional; they are range-checked but then dropped, because the record keeps
    // minutes only.
    if (Expect(text, pos, ':')) {
        const auto s = Digits(text, pos, 2);
        if (!s || *s > 59)
            return std::nullopt;
    }
    // Anything left after the time makes the whole parse fail.
    if (pos != text.size())
        return std::nullopt;
    t.hour = *h;
    t.minute = *mi;
    return t;
}

std::string CardDateTimeText(const CardDateTime &t)
{
    char buf[48];
    // Writes a zero-padded yyyy/mm/dd hh:mm, the form CardDateTimeFromText reads back.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buf;
}

void CardUidBytes(std::string_view text, uint8_t out[kUidSize])
{
    // The UID area is zero-filled first, so any byte UidFromText leaves unwritten stays 0.
    std::memset(out, 0, kUidSize);
    UidFromText(text, out);
}

void CardPinBytes(std::string_view text, uint8_t out[kPinSize])
{
    // The PIN area is filled with 0xFF first, so any byte PinFromText leaves unwritten stays 0xFF.
    std::memset(out, 0xFF, kPinSize);
    PinFromText(text, out);
}

uint8_t CardAddFlags(bool admin, bool disable, bool black, CardAddMode mode)
{
    // Bit 0x10 is always set, and the low bits give 1 for a user or 2 for an admin, which is what
    // DecodeCardGet tests. Example: not admin, disabled and black by slot gives
    // 0x10|0x01|0x80|0x40 = 0xD1.
    uint8_t f = 0x10 | (admin ? 0x02 : 0x01);
    if (disable)
        f |= 0x80;
    if (black)
        f |= mode == CardAddMode::ByNo ? 0x40 : 0x04;
    return f;
}

void BuildCardAdd(const CardForm &f, CardAddMode mode, uint8_t rec[kCardRecordSize])
{
    std::memset(rec, 0, kCardRecordSize);
    rec[0] = 0x01;
    // CheckCardForm has refused a slot that does not fit; what is left converts or falls back.
    FieldReader checked;
    // checked is a throwaway reader whose errors are ignored, because CheckCardForm has already
    // run on the same text.
    PutU32(rec + 8, mode == CardAddMode::ByNo ? CardNoFromText(f.no, checked) : 0);
    CardUidBytes(f.uid, rec + 12);
    CardPinBytes(f.pin, rec + 20);

    // Dates are not covered by CheckCardForm, so text that does not parse falls back to the
    // default start or end here.
    const auto start = CardDateTimeFromText(f.start);
    const auto end = CardDateTimeFromText(f.end);
    PutCardDateTime(rec + 28, start.value_or(kDefaultStart));
    PutCardDateTime(rec + 34, end.value_or(kDefaultEnd));
    // Adding by UID converts the dates in the same step as the masks and windows, so a
    // bad date there also gives them their defaults.
    const bool badDateResetsWindows = mode == CardAddMode::ByUid && (!start || !end);
    PutAccessAndWindows(rec, f, badDateResetsWindows);

    // The flags byte at 48 sits between the access mask at 41 and the week mask at 49.
    rec[48] = CardAddFlags(f.admin, f.disable, f.black, mode);

    // The name is written as UTF-16 from byte 64, limited to kCardNameChars characters.
    PutUtf16Field(rec + 64, kCardNameChars, f.name);
}

std::optional<FieldError> BuildCardAddChecked(const CardForm &f, CardAddMode mode,
                                              uint8_t rec[kCardRecordSize])
{
    std::memset(rec, 0, kCardRecordSize);
    FieldReader r;
    const auto hexDigits = [&r](const char *field, FieldRule rule, std::string_view text, bool empty) {
        // A value is refused when it is empty and empty is not allowed, when it is longer than 16
        // characters, or when it holds a non-hex character.
        if ((text.empty() && !empty) || text.size() > 16 || (!text.empty() && !IsHexDigits(text)))
            r.refuse(Refusal(field, rule, text));
    };
    uint32_t no = 0;
    // Here text that is not a number is refused apart from a number out of range, and slot 0
    // counts as out of range.
    if (mode == CardAddMode::ByNo) {
        const FieldNumber n = DecimalField(f.no, 0xFFFFFFFF);
        if (n.kind == FieldNumber::Kind::NotANumber)
            r.refuse("no", f.no);
        else if (!n.ok() || n.value == 0)
            r.refuse(Refusal("no", FieldRule::Range, f.no, 1, 0xFFFFFFFF));
        no = n.value;
    }
    hexDigits("uid", FieldRule::Uid, f.uid, false);
    // A UID made only of '0' digits is refused, but only after the UID has passed the hex test.
    if (r.ok() && f.uid.find_first_not_of('0') == std::string::npos)
        r.refuse(Refusal("uid", FieldRule::Uid, f.uid));
    hexDigits("pin", FieldRule::Pin, f.pin, true);
    // Empty text takes the default silently. Text that does not parse is refused and also takes
    // the default, which never reaches the record because of the refusal.
    const auto date = [&r](const char *field, const std::string &text, CardDateTime fallback) {
        if (text.empty())
            return fallback;
        const auto t = CardDateTimeFromText(text);
        if (!t)
            r.refuse(Refusal(field, FieldRule::Date, text));
        return t.value_or(fallback);
    };
    const CardDateTime start = date("start", f.start, kDefaultStart);
    const CardDateTime end = date("end", f.end, kDefaultEnd);
    // An empty mask takes its default, and otherwise the hex value must fit the given maximum.
    const uint16_t access = f.access.empty() ? kDefaultAccess : uint16_t(r.hex("access", f.access, 0xFFFF));
    const uint8_t week = f.weekH.empty() ? kDefaultWeekH : uint8_t(r.hex("week", f.weekH, 0xFF));
    static const char *const kTimeColumns[6] = {"ts1", "te1", "ts2", "te2", "ts3", "te3"};
    TimeOfDay times[6];
    for (size_t i = 0; i < 6; ++i) {
        const std::string &text = f.times[i];
        // Each window starts at its default, so an empty field keeps the default.
        times[i] = kDefaultTimes[i];
        if (text.empty())
            continue;
        const auto t = WindowTime(text);
        if (!t)
            r.refuse(Refusal(kTimeColumns[i], FieldRule::Time, text));
        else
            times[i] = *t;
    }
    if (f.name.size() > kCardNameChars)
        r.refuse(Refusal("name", FieldRule::TooLong, Utf8Text(f.name), 0, kCardNameChars));
    r.utf16("name", f.name);
    // On any refusal the record is left all zero and the caller gets the error.
    if (!r.ok())
        return r.error();

    // The layout is the same as BuildCardAdd's, written from values that are all known to be
    // valid.
    rec[0] = 0x01;
    PutU32(rec + 8, no);
    CardUidBytes(f.uid, rec + 12);
    CardPinBytes(f.pin, rec + 20);
    PutCardDateTime(rec + 28, start);
    PutCardDateTime(rec + 34, end);
    PutU16(rec + 41, access);
    rec[48] = CardAddFlags(f.admin, f.disable, f.black, mode);
    rec[49] = week;
    for (size_t i = 0; i < 6; ++i) {
        rec[50 + 2 * i] = uint8_t(times[i].hour);
        rec[51 + 2 * i] = uint8_t(times[i].minute);
    }
    PutUtf16Field(rec + 64, kCardNameChars, f.name);
    return std::nullopt;
}

void BuildCardGet(uint32_t no, uint8_t out[kCardRequestSize])
{
    // The request holds 1 at byte 0 and the slot as a U32 in bytes 1 to 4, with the rest zero.
    std::memset(out, 0, kCardRequestSize);
    out[0] = 0x01;
    PutU32(out + 1, no);
}

void BuildCardDelete(uint32_t no, uint8_t out[kCardRequestSize]) { BuildCardGet(no, out); }

void BuildCardDeleteUid(std::string_view uidText, uint8_t out[kCardDeleteUidSize])
{
    // The UID goes at byte 8, after the op byte and six zero bytes.
    std::memset(out, 0, kCardDeleteUidSize);
    out[0] = 0x01;
    CardUidBytes(uidText, out + 8);
}

void BuildClearAllCards(uint8_t out[kCardRequestSize])
{
    static const uint8_t guarded[kCardRequestSize] = {0, 0, 0, 0, 0, 0x55, 0xAA, 0};
    std::memcpy(out, guarded, kCardRequestSize);
}

void BuildAutoAddCard(uint8_t out[kCardRequestSize])
{
    std::memset(out, 0, kCardRequestSize);
    // Auto-add is the op 2 at byte 0, with the rest of the request zero.
    out[0] = 0x02;
}

CardGetResult DecodeCardGet(const uint8_t *d, size_t length, CardView *v)
{
    // An answer of exactly kCardReplySize is the empty-slot reply; any other length has to match
    // one of kCardGetSizes to count as a record.
    if (length == kCardReplySize)
        return CardGetResult::NoRecord;
    bool record = false;
    for (size_t n : kCardGetSizes)
        record = record || length == n;
    if (!record)
        return CardGetResult::Failed;

    // D[i] is byte i + 8 of the add record.
    v->no = std::to_string(GetU32(d));
    // The offsets are the add record's minus 8: UID 12 to 4, PIN 20 to 12, dates 28 and 34 to 20
    // and 26, access 41 to 33, flags 48 to 40, week 49 to 41, windows 50 to 42, name 64 to 56.
    v->uid = UidToText(d + 4);
    v->pin = PinToText(d + 12);
    v->start = DateTimeText(d + 20);
    v->end = DateTimeText(d + 26);
    // Access is shown as three hex digits, matching the FFF form of the edit.
    v->access = HexText(GetU16(d + 33), 3);
    const uint8_t flags = d[40];
    v->disable = flags & 0x80;
    // User and admin are read from the low nibble as 1 and 2; any other value checks neither box.
    v->user = (flags & 0x0F) == 1;
    v->admin = (flags & 0x0F) == 2;
    // Adding by slot marks a blacklisted card with 0x40, adding by UID with 0x04.
    v->black = flags & 0x44;
    v->weekH = HexText(d[41], 2);
    for (size_t i = 0; i < 6; ++i)
        v->times[i] = TimeOfDayText(d[42 + 2 * i], d[43 + 2 * i]);

    // The name is read from whatever bytes follow offset 56, up to kCardNameReadChars characters.
    v->name = GetUtf16Field(d + 56, length - 56, kCardNameReadChars);
    return CardGetResult::Record;
}

std::optional<CardVerdict> DecodeCardVerdict(const uint8_t *data, size_t length)
{
    // A verdict needs exactly kCardReplySize bytes. D[0] equal to 1 counts as accepted, and any
    // other value as refused.
    if (length != kCardReplySize)
        return std::nullopt;
    return CardVerdict{data[0] == 1};
}

std::optional<CardGetAnswer> DecodeCardGetAnswer(const uint8_t *data, size_t length)
{
    CardView v;
    switch (DecodeCardGet(data, length, &v)) {
    // A record becomes an answer carrying the card. An empty slot becomes an answer without one,
    // which the page shows as Error. A failed decode gives nullopt.
    case CardGetResult::Record: return CardGetAnswer{v};
    case CardGetResult::NoRecord: return CardGetAnswer{};
    case CardGetResult::Failed: break;
    }
    return std::nullopt;
}
