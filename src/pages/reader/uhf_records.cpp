/*
 * Encodes the UHF page's forms into the reader's 8-byte ID-block record and into module text
 * commands, and decodes their answers. Text commands go through UhfTextRequest, which puts a
 * 16-bit count in front and pads to 8-byte blocks. The builders check each value with a
 * FieldReader and return its error instead of a request when any value is refused. Answers are
 * checked by length first, and the setting decoders also check the count in byte 1.
 */
#include "uhf_records.h"

#include <algorithm>
#include <cstring>

namespace {

// Text requests are padded to whole blocks of this many bytes.
constexpr size_t kBlock = 8;
constexpr size_t kAnswerCountAt = 1;  // low byte of the answer's text count
constexpr size_t kAnswerTextAt = 4;
// The count byte of a well-formed power or band answer.
constexpr uint8_t kSettingCount = 6;

// A scroll bar's position outside its range is refused (it could not have come from
// the scroll bar, and a byte field would cut it).
int Position(FieldReader &r, std::string_view field, int value, int min, int max)
{
    // Returning min on a refusal keeps the later uint8_t casts in range, while the FieldReader
    // still records the refusal.
    if (value < min || value > max) {
        r.refuse(field, std::to_string(value));
        return min;
    }
    return value;
}

std::string MemoryText(char command, const UhfMemoryForm &f, FieldReader &r)
{
    const int address = Position(r, "sbUHF_WriteAddr", f.address, 0, 1024);
    const int length = Position(r, "sbUHF_WriteLength", f.length, 1, 20);
    // For bank EPC, address 2 and length 4 this gives "R1,2,4"; the bank's enum value is its own
    // character.
    return std::string(1, command) + char(f.bank) + ',' + std::to_string(address) + ',' +
           std::to_string(length);
}

int HexDigitValue(uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- ID block ------------------------------------------------------------------------

std::optional<FieldError> BuildUhfIdBlock(const UhfIdBlockForm &f, uint8_t out[kUhfIdBlockSize])
{
    FieldReader r;
    uint8_t rec[kUhfIdBlockSize];
    rec[0] = r.index("cmbUHF_Auto", f.autoMode, kUhfAutoItems);
    rec[1] = uint8_t(Position(r, "sbUHF_AutoAddr", f.address, 0, 39));
    rec[2] = uint8_t(Position(r, "sbUHF_AutoLength", f.length, 1, 8));
    rec[3] = uint8_t(Position(r, "sbUHF_AutoStart", f.start, 0, 15));
    rec[4] = uint8_t(Position(r, "sbUHF_AutoByte", f.byteCount, 1, 16));
    // Reverse takes precedence: with both boxes ticked the byte is 1, and ID Check is not sent.
    rec[5] = f.reverse ? kUhfReverseFlag : f.idCheck ? kUhfIdCheckFlag : 0;
    rec[6] = r.index("cmbUHF_Message", f.message, kUhfMessageItems);
    rec[7] = uint8_t(Position(r, "sbUHF_AutoSame", f.same, 0, 255));
    if (!r.ok())
        return r.error();
    // The record is copied out only after every field has passed its check.
    std::memcpy(out, rec, kUhfIdBlockSize);
    return std::nullopt;
}

std::optional<UhfIdBlockView> DecodeUhfIdBlock(const uint8_t *d, size_t length)
{
    if (length != kUhfIdBlockSize)
        return std::nullopt;
    return UhfIdBlockView{d[0],
                          d[1],
                          d[2],
                          d[3],
                          d[4],
                          (d[5] & kUhfReverseFlag) != 0,
                          (d[5] & kUhfIdCheckFlag) != 0,
                          ListIndexFromByte(d[6], kUhfMessageItems),
                          d[7]};
}

// ---- Text commands -------------------------------------------------------------------

UhfRequest UhfTextRequest(std::string_view text)
{
    // For "N0,00" the count is 6, and 2 + 6 bytes fill one 8-byte block with the CR last. A
    // 23-character write text gives a count of 24 and 26 bytes, padded to 32.
    const size_t count = text.size() + 1;  // with the CR
    UhfRequest out((2 + count + kBlock - 1) / kBlock * kBlock, 0);
    PutU16(out.data(), uint16_t(count));
    std::memcpy(out.data() + 2, text.data(), text.size());
    out[2 + text.size()] = '\r';
    return out;
}

std::optional<FieldError> BuildUhfRead(const UhfMemoryForm &f, UhfRequest &out)
{
    FieldReader r;
    const std::string text = MemoryText('R', f, r);
    if (!r.ok())
        return r.error();
    out = UhfTextRequest(text);
    return std::nullopt;
}

std::optional<FieldError> BuildUhfWrite(const UhfMemoryForm &f, UhfRequest &out)
{
    FieldReader r;
    const std::string text = MemoryText('W', f, r);
    if (f.data.size() > kUhfWriteDataMax || !IsHexDigits(f.data))
        r.refuse("edUHF_WriteData", f.data);
    if (!r.ok())
        return r.error();
    out = UhfTextRequest(text + ',' + f.data);
    return std::nullopt;
}

std::optional<std::string> DecodeUhfRead(const uint8_t *d, size_t length)
{
    if (length < kUhfMemoryAnswerMin)
        return std::nullopt;
    const int told = int(GetU16(d)) - int(kAnswerTextAt);
    // A count of 20 with 16 bytes received gives told 16 but only 12 characters; a count below 4
    // gives none.
    const size_t count = std::min(size_t(std::max(told, 0)), length - kAnswerTextAt);
    return std::string(reinterpret_cast<const char *>(d + kAnswerTextAt), count);
}

UhfRequest BuildUhfGetPower() { return UhfTextRequest("N0,00"); }

std::optional<FieldError> BuildUhfSetPower(int powerIndex, UhfRequest &out)
{
    FieldReader r;
    const uint8_t index = r.index("cmbPower", powerIndex, kUhfPowerItems);
    if (!r.ok())
        return r.error();
    out = UhfTextRequest("N1," + HexText(index, 2));
    return std::nullopt;
}

UhfRequest BuildUhfGetBand() { return UhfTextRequest("N4,00"); }

std::optional<FieldError> BuildUhfSetBand(int bandIndex, UhfRequest &out)
{
    FieldReader r;
    const uint8_t index = r.index("cmbFrequency", bandIndex, kUhfBandItems);
    if (!r.ok())
        return r.error();
    // Index 4 gives "N5,05", because the band number is a single digit after the fixed '0'.
    out = UhfTextRequest(std::string("N5,0") + char('1' + index));
    return std::nullopt;
}

std::optional<UhfSettingView> DecodeUhfPower(const uint8_t *d, size_t length)
{
    if (length != kUhfSettingAnswerSize)
        return std::nullopt;
    UhfSettingView v;
    const int high = HexDigitValue(d[kAnswerTextAt]);
    const int low = HexDigitValue(d[kAnswerTextAt + 1]);
    // A value is selected only when the count is 6 and both digits are hexadecimal. Digits "1F"
    // give 31, which is clamped to index 27.
    if (d[kAnswerCountAt] == kSettingCount && high >= 0 && low >= 0)
        v.index = std::min(high * 16 + low, kUhfPowerItems - 1);
    return v;
}

std::optional<UhfSettingView> DecodeUhfBand(const uint8_t *d, size_t length)
{
    if (length != kUhfSettingAnswerSize)
        return std::nullopt;
    UhfSettingView v;
    if (d[kAnswerCountAt] == kSettingCount) {
        // The digits are not checked. "03" selects index 2, and any value outside 1..5 selects
        // index 4.
        int band = (d[kAnswerTextAt] - '0') * 10 + (d[kAnswerTextAt + 1] - '0');
        if (band < 1 || band > kUhfBandItems)
            band = kUhfBandItems;
        v.index = band - 1;
    }
    return v;
}
