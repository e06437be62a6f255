// The text conversions every typed field goes through (numbers, numbers checked
// against their field, hexadecimal pairs and byte lists, UTF-16 fields, UID, PIN, time
// of day, dates) and the pages' typed-text readers built on them, fed
// any text. Where a conversion has an inverse, what it read must come back through it.
//
// Input: a byte of choices, then up to eight texts separated by newlines.
#include <algorithm>
#include <limits>

#include "fuzz_input.h"

#include "card_records.h"
#include "comm_records.h"
#include "common_records.h"
#include "factory_records.h"
#include "ui/fields.h"
#include "log_records.h"
#include "reader_records.h"
#include "text_convert.h"

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

void numbers(std::string_view t)
{
    if (const auto v = StrToIntStrict(t)) {
        FUZZ_CHECK(*v >= -0xFFFFFFFFll && *v <= 0xFFFFFFFFll);
        if (*v >= kInt32Min && *v <= kInt32Max) FUZZ_CHECK(StrToIntStrict(std::to_string(*v)) == v);
    }
    if (const auto v = HexToInt(t)) {
        FUZZ_CHECK(*v >= 0 && *v <= 0xFFFFFFFFll);
        FUZZ_CHECK(HexToInt(HexText(uint32_t(*v), 8)) == v);
        FUZZ_CHECK(StrToIntStrict(std::string("0x") + std::string(t)) == v);
    }
    const int64_t loose = AtoiLoose(t);
    FUZZ_CHECK(loose >= kInt32Min && loose <= kInt32Max);
    FUZZ_CHECK(ConversionMessage(t).compare(1, t.size(), t) == 0);
}

void fields(std::string_view t, uint8_t choice)
{
    HexPair(t.substr(0, std::min<size_t>(t.size(), 2)));

    // Pairs read back from their own rendering.
    const size_t count = choice % 24;
    const size_t stride = (choice & 0x80) ? 3 : 2;
    uint8_t bytes[24];
    std::string bad;
    if (ParseHexBytes(t, count, bytes, stride, &bad)) {
        const std::string again = HexString(bytes, count, stride == 3 ? " " : "");
        uint8_t back[24];
        FUZZ_CHECK(ParseHexBytes(again, count, back, stride));
        FUZZ_CHECK(std::equal(bytes, bytes + count, back));
    } else {
        FUZZ_CHECK(bad.size() <= t.size());  // the pair as typed, never more than the text
    }

    uint8_t uid[kUidSize];
    if (UidFromText(t, uid)) {
        uint8_t back[kUidSize];
        FUZZ_CHECK(UidFromText(UidToText(uid), back));
        FUZZ_CHECK(std::equal(uid, uid + kUidSize, back));
    }
    uint8_t pin[kPinSize];
    if (PinFromText(t, pin)) FUZZ_CHECK(PinToText(pin).size() <= 2 * kPinSize);

    if (const auto tod = TimeOfDayFromText(t)) {
        FUZZ_CHECK(tod->hour >= 0 && tod->hour <= 99 && tod->minute >= 0 && tod->minute <= 99);
        FUZZ_CHECK(TimeOfDayText(tod->hour, tod->minute).size() == 5);
    }

    if (t.size() >= kClockRecordSize) {
        const auto *p = reinterpret_cast<const uint8_t *>(t.data());
        uint8_t extra = 0;
        const ClockSample s = GetClockRecord(p, &extra);
        uint8_t back[kClockRecordSize];
        PutClockRecord(back, s, extra);
        FUZZ_CHECK(std::equal(p, p + kClockRecordSize, back));
    }
}

// Numbers checked against the width of their field: a number that does not fit is
// refused, never cut to fit.
void fieldNumbers(std::string_view t, uint8_t choice)
{
    static constexpr uint32_t kMax[] = {0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 1, 9, 99, 300};
    const uint32_t max = kMax[choice % 8];

    const FieldNumber dec = DecimalField(t, max);
    const auto strict = StrToIntStrict(t);
    // No number, or a run of digits too long for its field: never a value (a 32-bit
    // field takes numbers past the strict conversion's signed range).
    if (!strict) FUZZ_CHECK(!dec.ok() || dec.value > 0x7FFFFFFFu);
    else if (*strict < 0 || *strict > int64_t(max)) FUZZ_CHECK(dec.kind == FieldNumber::Kind::OutOfRange);
    else FUZZ_CHECK(dec.ok() && dec.value == uint32_t(*strict));
    FUZZ_CHECK(UnsignedFromText(t, max) == (dec.ok() ? std::optional(dec.value) : std::nullopt));

    const FieldNumber hex = HexField(t, max);
    const auto digits = HexToInt(t);
    if (digits && *digits <= int64_t(max)) FUZZ_CHECK(hex.ok() && hex.value == uint32_t(*digits));
    else FUZZ_CHECK(!hex.ok());
    FUZZ_CHECK(HexFromText(t, max) == (hex.ok() ? std::optional(hex.value) : std::nullopt));

    // A reader keeps the first refusal; a refused field reads as 0.
    FieldReader r;
    const uint32_t a = r.number("a", t, max);
    FUZZ_CHECK(r.ok() == dec.ok());
    FUZZ_CHECK(a == (dec.ok() ? dec.value : 0));
    const uint32_t b = r.hexOr("b", t, max, 7);
    FUZZ_CHECK(b <= max || b == 7);
    r.numberOr("c", t, max, 1);
    r.hex("d", t, max);
    r.time("e", t);
    r.index("f", int(int8_t(choice)), 4);
    if (!dec.ok()) {
        FUZZ_CHECK(r.error() && r.error()->field == "a");
        FUZZ_CHECK(!r.error()->message.empty());
    }

    FUZZ_CHECK(LoopDelayMs(t, 100) >= 0);
    FUZZ_CHECK(BitsText(uint16_t(choice * 257), choice % 17).size() == choice % 17);
}

// Byte lists and UTF-16 fields read back from what they wrote.
void lists(std::string_view t)
{
    const size_t count = std::min<size_t>(ByteListCount(t), 512);
    std::vector<uint8_t> bytes(count);
    std::string bad;
    if (ParseByteList(t, count, bytes.data(), &bad)) {
        std::string again = ByteListText(bytes.data(), count);
        if (!again.empty()) again.pop_back();  // the blank after the last byte
        FUZZ_CHECK(ByteListCount(again) == count);
        std::vector<uint8_t> back(count);
        FUZZ_CHECK(ParseByteList(again, count, back.data(), &bad));
        FUZZ_CHECK(back == bytes);
    }

    // The text's bytes as code units, high byte first.
    std::u16string text;
    for (size_t i = 0; i + 1 < t.size(); i += 2) text += char16_t(uint8_t(t[i]) << 8 | uint8_t(t[i + 1]));
    const size_t units = 1 + t.size() % 40;
    std::vector<uint8_t> field(2 * units);
    const size_t written = PutUtf16Field(field.data(), units, text);
    FUZZ_CHECK(written <= units && written <= text.size());
    const std::u16string back = GetUtf16Field(field.data(), field.size(), units);
    FUZZ_CHECK(back.size() <= written);
    if (text.find(u'\0') == std::u16string::npos) FUZZ_CHECK(text.compare(0, back.size(), back) == 0);
    FUZZ_CHECK(GetUtf16Field(reinterpret_cast<const uint8_t *>(t.data()), t.size(), 64).size() <= t.size() / 2);
}

// The pages' readers of typed text: whatever was typed, a record comes out or the
// conversion is refused; nothing is cut silently into a field.
void pageTexts(const std::vector<std::vector<char>> &parts, uint8_t choice)
{
    auto part = [&parts](size_t i) { return View(parts[i % parts.size()]); };
    const std::string_view t = part(0);

    FieldReader reader;
    CardNoFromText(t, reader);
    if (const auto d = CardDateTimeFromText(t)) {
        FUZZ_CHECK(d->month >= 1 && d->month <= 12 && d->day >= 1 && d->day <= 31);
        FUZZ_CHECK(d->hour >= 0 && d->hour <= 23 && d->minute >= 0 && d->minute <= 59);
        const auto again = CardDateTimeFromText(CardDateTimeText(*d));
        FUZZ_CHECK(again && again->year == d->year && again->month == d->month && again->day == d->day &&
                   again->hour == d->hour && again->minute == d->minute);
    }
    uint8_t uid[kUidSize], pin[kPinSize];
    CardUidBytes(t, uid);
    CardPinBytes(t, pin);
    CardForm form;
    form.no = std::string(part(0));
    form.uid = std::string(part(1));
    form.pin = std::string(part(2));
    form.start = std::string(part(3));
    form.end = std::string(part(4));
    form.access = std::string(part(5));
    form.weekH = std::string(part(6));
    for (size_t i = 0; i < form.times.size(); ++i) form.times[i] = std::string(part(i + 1));
    uint8_t card[kCardRecordSize];
    BuildCardAdd(form, (choice & 1) ? CardAddMode::ByUid : CardAddMode::ByNo, card);
    uint8_t del[kCardDeleteUidSize];
    BuildCardDeleteUid(t, del);

    LogCountFromText(t, reader);
    LogIndexFromText(t, reader);
    SerialFromText(t);
    uint8_t record[kCommRecordSize];
    BuildRestartRecord(t, RestartAction::Initial, record);
    (void)BuildSetIdRecord(part(0), part(1), record);
    BuildDelayRecord(DelayFromTexts({std::string(part(0)), std::string(part(1)), std::string(part(2)),
                                     std::string(part(3)), std::string(part(4))},
                                    reader),
                     record);
    BuildAutoModeRecord(AutoModeFromTexts(uint16_t(choice << 8 | choice), part(0), part(1), reader), record);
    BuildEngineerRecord(EngineerFromTexts(choice % 4, t, reader), record);
    ScanMaskFromText(t, reader);
    FreeCommandCode(t);
    const FreeCommandData free = ParseFreeCommandData(t);
    FUZZ_CHECK(free.count <= kFreeDataMax);

    FUZZ_CHECK(ReadDelayMs(t) >= 0);
    CardModeForm mode;
    mode.subPage = CardSubPage(choice % 4);
    mode.sameCardText = std::string(t);
    (void)BuildCardModeRecord(mode, record);
    MessageModeForm message;
    message.ledDelayText = std::string(part(0));
    message.beepDelayText = std::string(part(1));
    (void)BuildMessageModeRecord(message, record);

    FactorySerialFromText(t);
    BuildSerialRecord(t, record);
    FUZZ_CHECK(PaddedModelName(t).size() == kNameTextSize);
    uint8_t name[kNameRecordSize];
    BuildNameRecord(t, (choice & 2) ? std::optional<int>(int(int8_t(choice))) : std::nullopt, name);
    uint8_t pinRecord[kPinRecordSize];
    BuildPinRecord(part(0), part(1), pinRecord);
    if (const auto next = StepSerialText(t, (choice & 4) ? 1 : -1)) FUZZ_CHECK(next->size() >= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.byte();
    const std::vector<char> all = in.text(in.left());

    // Up to eight texts, each in a buffer of its own exact size.
    std::vector<std::vector<char>> parts;
    size_t from = 0;
    for (size_t i = 0; i <= all.size() && parts.size() < 8; ++i) {
        if (i == all.size() || all[i] == '\n') {
            parts.emplace_back(all.begin() + long(from), all.begin() + long(i));
            from = i + 1;
        }
    }
    for (const std::vector<char> &p : parts) {
        numbers(View(p));
        fields(View(p), choice);
        fieldNumbers(View(p), choice);
        lists(View(p));
    }
    pageTexts(parts, choice);
    return 0;
}
