/*
 * Converts between the COMM. page's typed values and the 8-byte records of the serial, delay, auto
 * mode, engineer and scan commands, and parses the free command's code and data. The From-texts
 * functions read field texts: text that is no number gives the record's defaults, and a number
 * that does not fit is refused through the FieldReader. The Build functions write the records, and
 * the Decode functions check an answer's length and return nullopt when it does not fit.
 */
#include "comm_records.h"

#include <algorithm>
#include <cstring>

// The speed and parity indexes go out as they are, while the data and stop indexes are shifted to
// the bit counts: data index 1 becomes 8, stop index 0 becomes 1.
void BuildSerialSettings(const DeviceSerialSettings &s, uint8_t out[kCommRecordSize])
{
    std::memset(out, 0, kCommRecordSize);
    out[0] = uint8_t(s.speed);
    out[1] = uint8_t(s.parity);
    out[2] = uint8_t(s.data + 7);
    out[3] = uint8_t(s.stop + 1);
}

namespace {

// 8 bytes are always accepted, and 16 only when the caller allows a device with a second port.
bool LengthFits(size_t length, bool acceptLong)
{
    return length == kCommRecordSize || (acceptLong && length == kCommLongAnswerSize);
}

bool InRange(int v, int items) { return v >= 0 && v < items; }

}  // namespace

std::optional<DeviceSerialSettings> DecodeSerialSettings(const uint8_t *d, size_t length,
                                                   bool acceptLong)
{
    if (!LengthFits(length, acceptLong))
        return std::nullopt;
    // The offsets 7 and 1 undo the shifts of BuildSerialSettings. Only the first four bytes are
    // read, even from a 16-byte answer.
    return DeviceSerialSettings{ListIndexFromByte(d[0], kBaudItems), ListIndexFromByte(d[1], kParityItems),
                                ListIndexFromByte(d[2], kDataItems, 7), ListIndexFromByte(d[3], kStopItems, 1)};
}

namespace {

// A field whose text may fall back: kNoNumber when it is no number at all, the value
// otherwise; a number that does not fit is refused through r.
constexpr int64_t kNoNumber = -1;

// DecimalField first tells whether the text is a number at all. Only a number reaches r.number, so
// empty text or letters fall back silently while "65536" is refused.
int64_t DecimalOrNone(FieldReader &r, std::string_view field, std::string_view text, uint32_t max)
{
    if (DecimalField(text, max).kind == FieldNumber::Kind::NotANumber)
        return kNoNumber;
    return r.number(field, text, max);
}

int64_t HexOrNone(FieldReader &r, std::string_view field, std::string_view text, uint32_t max)
{
    if (HexField(text, max).kind == FieldNumber::Kind::NotANumber)
        return kNoNumber;
    return r.hex(field, text, max);
}

}  // namespace

DelaySettings DelayFromTexts(const DelayTexts &t, FieldReader &r)
{
    // All five texts are read before any fallback is checked, so every out-of-range field reaches
    // r, not just the first.
    const int64_t v[] = {DecimalOrNone(r, "edCommTimeout", t.timeout, 0xFFFF),
                         DecimalOrNone(r, "edCommTxDelay", t.txDelay, 0xFFFF),
                         DecimalOrNone(r, "edCommRxDelay", t.rxDelay, 0xFFFF),
                         HexOrNone(r, "edCommEof1", t.eof1, 0xFF), HexOrNone(r, "edCommEof2", t.eof2, 0xFF)};
    // A single non-number gives the default record, even when the other four texts are valid.
    for (int64_t x : v)
        if (x == kNoNumber)
            return DelaySettings{};
    return DelaySettings{uint16_t(v[0]), uint16_t(v[1]), uint16_t(v[2]), uint8_t(v[3]), uint8_t(v[4])};
}

// Writes all 8 bytes, so the caller's buffer needs no zeroing.
void BuildDelayRecord(const DelaySettings &s, uint8_t out[kCommRecordSize])
{
    PutU16(out, s.timeout);
    PutU16(out + 2, s.txDelay);
    PutU16(out + 4, s.rxDelay);
    out[6] = s.eof1;
    out[7] = s.eof2;
}

std::optional<DelaySettings> DecodeDelay(const uint8_t *d, size_t length, bool acceptLong)
{
    if (!LengthFits(length, acceptLong))
        return std::nullopt;
    // Only bytes 0 to 7 are read; the rest of a 16-byte answer is ignored.
    return DelaySettings{GetU16(d), GetU16(d + 2), GetU16(d + 4), d[6], d[7]};
}

DelayTexts DelayToTexts(const DelaySettings &s)
{
    return DelayTexts{std::to_string(s.timeout), std::to_string(s.txDelay),
                      std::to_string(s.rxDelay), HexString(&s.eof1, 1), HexString(&s.eof2, 1)};
}

uint16_t AutoModeWord(uint16_t checkedMask, int encryptIndex)
{
    // For example, mask 0x8801 with encryption index 2 gives 0x8801 | 0x0020 = 0x8821.
    return uint16_t(checkedMask | (encryptIndex << 4));
}

AutoModeSettings AutoModeFromTexts(uint16_t word, std::string_view delay,
                                   std::string_view heartbeat, FieldReader &r)
{
    const int64_t d = DecimalOrNone(r, "edAutoModeDelay", delay, 0xFFFF);
    const int64_t h = DecimalOrNone(r, "edAutoHeartbeat", heartbeat, 0xFFFF);
    // The fallback drops the word too, so the checked boxes and encryption are not sent.
    if (d == kNoNumber || h == kNoNumber)
        return AutoModeSettings{0, 10, 0};
    return AutoModeSettings{word, uint16_t(d), uint16_t(h)};
}

void BuildAutoModeRecord(const AutoModeSettings &s, uint8_t out[kCommRecordSize])
{
    std::memset(out, 0, kCommRecordSize);
    PutU16(out, s.word);
    PutU16(out + 2, s.delay);
    PutU16(out + 4, s.heartbeat);
}

std::optional<AutoModeSettings> DecodeAutoMode(const uint8_t *d, size_t length)
{
    if (length != kCommRecordSize)
        return std::nullopt;
    const AutoModeSettings s{GetU16(d), GetU16(d + 2), GetU16(d + 4)};
    // The encryption field takes 4 bits, so values 3 to 15 name no item and the answer is refused.
    if (!InRange(s.encryptIndex(), kAutoEncryptItems))
        return std::nullopt;
    return s;
}

EngineerSettings EngineerFromTexts(int modeIndex, std::string_view seconds, FieldReader &r)
{
    const int64_t s = DecimalOrNone(r, "edEngineerModeDelay", seconds, 0xFFFF);
    if (s == kNoNumber)
        return EngineerSettings{};
    // The mode number is the item index plus one, so index 4 ("Mode #5") gives 5.
    return EngineerSettings{uint16_t(modeIndex + 1), uint16_t(s)};
}

void BuildEngineerRecord(const EngineerSettings &s, uint8_t out[kCommRecordSize])
{
    std::memset(out, 0, kCommRecordSize);
    PutU16(out, s.mode);
    PutU16(out + 2, s.seconds);
}

uint32_t ScanMaskFromText(std::string_view text, FieldReader &r)
{
    // Text that is not hexadecimal gives the full mask 0xFFFFFFFF, the same as the box's start
    // text.
    return r.hexOr("edScanMask", text, 0xFFFFFFFF, 0xFFFFFFFF);
}

void BuildScanRecord(uint32_t mask, int modeIndex, uint8_t out[kCommRecordSize])
{
    std::memset(out, 0, kCommRecordSize);
    PutU32(out, mask);
    PutU16(out + 4, uint16_t(modeIndex + 1));
}

std::optional<std::string> DecodeScanAnswer(const uint8_t *d, size_t length)
{
    if (length != kCommRecordSize)
        return std::nullopt;
    // Three fields of the 8-byte answer: 2 bytes, 4 bytes, then 2 bytes.
    return HexText(GetU16(d), 4) + ' ' + HexText(GetU32(d + 2), 8) + ' ' +
           HexText(GetU16(d + 6), 4);
}

std::optional<uint16_t> FreeCommandCode(std::string_view text)
{
    // Either no hexadecimal value or one above 0xFFFF gives nullopt, so nothing is sent.
    const auto code = HexToInt(text);
    if (!code || *code > 0xFFFF)
        return std::nullopt;
    return uint16_t(*code);
}

namespace {

// Consecutive bytes from a run of hexadecimal digits.
FreeCommandData ParseHexRun(std::string_view run)
{
    FreeCommandData out;
    // An odd count leaves the last digit without a partner. For "0102030" the error holds "0" and
    // count stays 0.
    if (run.size() % 2 != 0) {
        out.error = std::string(run.substr(run.size() - 1));  // the digit without a partner
        return out;
    }
    // Extra pairs beyond kFreeDataMax are dropped: 50 digits give 25 pairs, of which 21 are taken.
    out.count = std::min(run.size() / 2, kFreeDataMax);
    ParseHexBytes(run, out.count, out.bytes);
    return out;
}

}  // namespace

FreeCommandData ParseFreeCommandData(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    // Text that is only hex digits after trimming is read as consecutive bytes; anything else is
    // parsed as a separated byte list.
    if (!trimmed.empty() && IsHexDigits(trimmed))
        return ParseHexRun(trimmed);

    FreeCommandData out;
    // The pair count is capped before parsing, so ParseByteList reads no more than kFreeDataMax
    // bytes.
    const size_t count = std::min(ByteListCount(text), kFreeDataMax);
    bool runsOn = false;
    // count stays 0 when the list does not parse, so no partial data is kept.
    if (ParseByteList(text, count, out.bytes, &out.error, &runsOn))
        out.count = count;
    // This is set whether or not the list parsed, so the run-on rule can be reported alongside the
    // error.
    if (runsOn)
        out.rule = FieldRule::PairsRunOn;
    return out;
}
