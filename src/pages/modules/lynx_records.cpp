/*
 * Turns the LYNX page's selections and typed values into the fixed-size request records the
 * transceiver takes, and turns its answers back into list indexes, texts and flags. Most builders
 * follow one pattern: a FieldReader checks each input, and only when it reports ok is the caller's
 * buffer zeroed and filled, so a refused input leaves the output untouched and comes back as a
 * FieldError. Decoders first compare the answer length with the sizes they accept and return
 * nullopt on any other. The Vela, 8NUM and raw-radio builders frame bytes for the LED boards and
 * the radio test.
 */
#include "lynx_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Each key byte is typed as two hexadecimal digits, so 16 bytes need 32 digits.
constexpr size_t kKeyDigits = 2 * kLynxKeySize;
// The encryption list index sits in bits 4-7 of the receive-flags word; AES-128, index 2, becomes
// 0x20.
constexpr int kLynxEncryptShift = 4;

// Checking the reader before touching out keeps the caller's buffer as it was on a refused input;
// the memset makes the seven bytes after the value 0x00.
std::optional<FieldError> PutByte(FieldReader &r, uint8_t value, uint8_t out[kLynxRecordSize])
{
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    out[0] = value;
    return std::nullopt;
}

// Same as PutByte for a 16-bit value in bytes 0-1; the callers read value with 0xFFFF as the limit
// before the narrowing cast.
std::optional<FieldError> PutWord(FieldReader &r, uint32_t value, uint8_t out[kLynxRecordSize])
{
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    PutU16(out, uint16_t(value));
    return std::nullopt;
}

// Shared by the one-byte list answers: anything but an 8-byte record yields nullopt; otherwise
// byte 0 goes to ListIndexFromByte, which takes count before offset.
std::optional<ListChoice> IndexAnswer(const uint8_t *d, size_t length, int offset, int count)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    return ListIndexFromByte(d[0], count, offset);
}

// Pads the number with blanks to exactly kNumberSize characters, so "42" becomes "42" followed by
// six blanks.
std::string PaddedNumber(std::string_view text)
{
    std::string s(text);
    s.resize(kNumberSize, ' ');
    return s;
}

}  // namespace

// ---- Network settings ----------------------------------------------------------------

std::string LynxChannelItem(int index)
{
    // Index 0 gives "11- 2405MHz" and index 15 gives "26- 2480MHz".
    char buf[32];  // room for any two ints
    std::snprintf(buf, sizeof buf, "%d- %dMHz", kLynxChannelFirst + index, 2405 + 5 * index);
    return buf;
}

std::optional<FieldError> BuildLynxRole(std::string_view field, int index,
                                        uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint8_t role = r.index(field, index, kLynxRoleItems);
    return PutByte(r, role, out);
}

std::optional<FieldError> BuildLynxTransMode(int index, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint8_t mode = r.index("cmbLynxTran", index, kLynxTransModeItems);
    return PutByte(r, mode, out);
}

std::optional<FieldError> BuildLynxChannel(int index, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint8_t item = r.index("cmbLynxChannel", index, kLynxChannelItems);
    // The device takes the channel number, not the list index: item 4 goes out as 15.
    return PutByte(r, uint8_t(item + kLynxChannelFirst), out);
}

std::optional<FieldError> BuildLynxPanId(std::string_view text, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint32_t pan = r.hex("edLynxPanId", text, 0xFFFF);
    return PutWord(r, pan, out);
}

std::optional<FieldError> BuildLynxIdleTime(std::string_view field, std::string_view text,
                                            uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint32_t t = r.numberOr(field, text, 0xFFFF, kLynxIdleTimeFallback);
    return PutWord(r, t, out);
}

std::optional<FieldError> BuildLynxKey(std::string_view field, std::string_view text,
                                       uint8_t out[kLynxKeySize])
{
    // The length is checked before parsing so a short or long key is reported against the 32
    // digits expected, not as a bad pair.
    if (text.size() != kKeyDigits)
        return Refusal(field, FieldRule::HexDigits, text, 0, int64_t(kKeyDigits));
    uint8_t key[kLynxKeySize];
    std::string bad;
    // Parsed into a local array so out is written only once every pair has parsed; bad receives
    // the offending text for the message.
    if (!ParseHexBytes(text, kLynxKeySize, key, 2, &bad))
        return Refusal(field, FieldRule::Pairs, bad);
    std::memcpy(out, key, kLynxKeySize);
    return std::nullopt;
}

uint16_t LynxRxFlags(const LynxIdModeForm &f)
{
    uint16_t flags = 0;
    if (f.id)
        flags |= kLynxRxId;
    if (f.sn)
        flags |= kLynxRxSn;
    if (f.pin)
        flags |= kLynxRxPin;
    // BCC wins over CRC: with both boxes ticked only 0x0002 is set.
    if (f.bcc)
        flags |= kLynxRxBcc;
    else if (f.crc)
        flags |= kLynxRxCrc;
    // A negative encrypt index (no selection) is clamped to 0 before shifting. Example: ID, S/N
    // and CRC ticked with AES-128 (2) gives 0x0800 | 0x0400 | 0x0001 | 0x20 = 0x0C21.
    return uint16_t(flags | (std::max(int(f.encrypt), 0) << kLynxEncryptShift));
}

std::optional<FieldError> BuildLynxIdMode(const LynxIdModeForm &f, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const uint8_t idMode = r.index("cmbLynxIdMode", f.idMode, kLynxIdModeItems);
    const uint8_t connect = r.index("cmbLynxConnectDev", f.connect, kLynxConnectItems);
    r.index("cmbLynxRxEncrypt", f.encrypt, kLynxEncryptItems);
    // One check after all three reads, so a bad selection in any of the lists stops the record
    // before out is touched.
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    out[0] = idMode;
    out[1] = connect;
    PutU16(out + 2, LynxRxFlags(f));
    return std::nullopt;
}

std::optional<ListChoice> DecodeLynxRole(const uint8_t *d, size_t length)
{
    return IndexAnswer(d, length, 0, kLynxRoleItems);
}

std::optional<ListChoice> DecodeLynxTransMode(const uint8_t *d, size_t length)
{
    return IndexAnswer(d, length, 0, kLynxTransModeItems);
}

std::optional<ListChoice> DecodeLynxChannel(const uint8_t *d, size_t length)
{
    // Byte 0 holds the channel number, so the offset 11 turns 26 back into item 15.
    return IndexAnswer(d, length, kLynxChannelFirst, kLynxChannelItems);
}

std::optional<std::string> DecodeLynxPanId(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    // Four hexadecimal digits, so PAN ID 1 reads back as "0001".
    return HexText(GetU16(d), 4);
}

std::optional<std::string> DecodeLynxIdleTime(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    return std::to_string(GetU16(d));
}

std::optional<std::string> DecodeLynxKey(const uint8_t *d, size_t length)
{
    if (length != kLynxKeySize)
        return std::nullopt;
    return HexString(d, kLynxKeySize);
}

std::optional<LynxIdModeForm> DecodeLynxIdMode(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    const uint16_t flags = GetU16(d + 2);
    LynxIdModeForm f;
    f.idMode = ListIndexFromByte(d[0], kLynxIdModeItems);
    f.connect = ListIndexFromByte(d[1], kLynxConnectItems);
    // Only bits 4-7 carry the encryption index; the word 0x0C21 yields 2.
    f.encrypt = ListIndexFromByte((flags >> kLynxEncryptShift) & 0x0F, kLynxEncryptItems);
    f.id = flags & kLynxRxId;
    f.sn = flags & kLynxRxSn;
    f.pin = flags & kLynxRxPin;
    // BCC and CRC are read independently, so a word with both bits set ticks both boxes, a
    // combination LynxRxFlags does not produce.
    f.bcc = flags & kLynxRxBcc;
    f.crc = flags & kLynxRxCrc;
    return f;
}

// ---- Device information ------------------------------------------------------------

std::optional<ZigbeeInfo> DecodeZigbeeInfo(const uint8_t *d, size_t length)
{
    // Both answer sizes share the first eight bytes; only the long one adds the IEEE addresses and
    // the signal strength.
    if (length != kLynxInfoShortSize && length != kLynxInfoLongSize)
        return std::nullopt;
    ZigbeeInfo info;
    info.state = ListIndexFromByte(d[0], kZigbeeStates);
    info.channel = std::to_string(d[1]);
    // Unlike DecodeLynxPanId, this answer shows the PAN ID in decimal.
    info.panId = std::to_string(GetU16(d + 2));
    info.shortAddress = HexString(d + 4, 2);
    info.parentShortAddress = HexString(d + 6, 2);
    // Bytes 25-31 of the long answer are not read; after a short answer the three long-only
    // strings stay empty.
    if (length == kLynxInfoLongSize) {
        info.parentIeeeAddress = HexString(d + 8, 8);
        info.ieeeAddress = HexString(d + 16, 8);
        // The byte is reinterpreted as signed, so 0xC4 shows as -60.
        info.rssi = std::to_string(int8_t(d[24]));
    }
    return info;
}

// ---- Outputs and inputs --------------------------------------------------------------

void BuildLynxDoSet(bool do1, bool do2, LynxDoRequests &out)
{
    std::memset(out.do1, 0, kLynxRecordSize);
    std::memset(out.do2, 0, kLynxRecordSize);
    // Both records carry ASCII characters, not 0 and 1 values: the first byte picks the output,
    // the second its state.
    out.do1[0] = '0';
    out.do1[1] = do1 ? '1' : '0';
    out.do2[0] = '1';
    out.do2[1] = do2 ? '1' : '0';
}

std::optional<LynxOutputs> DecodeLynxOutputs(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    // Only the character '1' counts as on; a byte of 0x01 reads as off.
    return LynxOutputs{d[0] == '1', d[1] == '1'};
}

std::optional<std::array<bool, 4>> DecodeLynxInputs(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    return std::array<bool, 4>{d[0] == '1', d[1] == '1', d[2] == '1', d[3] == '1'};
}

// ---- LED boards ----------------------------------------------------------------------

std::optional<FieldError> BuildVelaMessage(std::string_view text, VelaMessage &out)
{
    if (text.size() > kVelaTextMax)
        return Refusal("edLEDDP1", FieldRule::TooManyBytes, text, 0, int64_t(kVelaTextMax));
    VelaMessage m;
    // Byte 0 is reserved for the length byte, which counts itself.
    size_t n = 1;
    std::memcpy(m.bytes.data() + n, kVelaHeader.data(), kVelaHeader.size());
    n += kVelaHeader.size();
    std::memcpy(m.bytes.data() + n, text.data(), text.size());
    n += text.size();
    std::memcpy(m.bytes.data() + n, kVelaTrailer.data(), kVelaTrailer.size());
    n += kVelaTrailer.size();
    // Example: text "AB" gives n = 1 + 10 + 2 + 2 = 15, so commandSize() is 16 and rawSize() 14;
    // bytes past n stay 0x00 from the array's zero initializer and serve as padding.
    m.length = n;
    m.bytes[0] = uint8_t(n);
    out = m;
    return std::nullopt;
}

std::optional<FieldError> BuildNumberOne(std::string_view text, uint8_t out[kNumberSize])
{
    FieldReader r;
    const std::string_view number = r.text("edLED2Number", text, kNumberSize);
    if (!r.ok())
        return r.error();
    std::memcpy(out, PaddedNumber(number).data(), kNumberSize);
    return std::nullopt;
}

std::optional<FieldError> BuildNumberAll(std::string_view text, uint8_t out[kNumberAllSize])
{
    FieldReader r;
    const std::string_view number = r.text("edLED2Number", text, kNumberSize);
    if (!r.ok())
        return r.error();
    // Twelve bytes in all: 0x02, "S2", the eight padded characters, 0x03.
    out[0] = 0x02;
    out[1] = 'S';
    out[2] = '2';
    std::memcpy(out + 3, PaddedNumber(number).data(), kNumberSize);
    out[kNumberAllSize - 1] = 0x03;
    return std::nullopt;
}

// ---- Raw radio data ------------------------------------------------------------------

std::optional<FieldError> BuildLynxRadioData(std::string_view field, std::string_view text,
                                             LynxRadioData &out)
{
    // Blanks at either end are trimmed before the digits are counted, so " 0A " is one byte.
    const std::string_view t = TrimBlanks(text);
    if (t.size() % 2 != 0)
        return Refusal(field, FieldRule::OddDigits, t);
    const size_t n = t.size() / 2;
    // At most kLynxRadioDataMax bytes, so 256 pairs are refused.
    if (n > kLynxRadioDataMax)
        return Refusal(field, FieldRule::TooManyBytes, t, 0, int64_t(kLynxRadioDataMax));
    LynxRadioData d;
    std::string bad;
    // Parsed into a local LynxRadioData so out changes only on success.
    if (!ParseHexBytes(t, n, d.bytes.data(), 2, &bad))
        return Refusal(field, FieldRule::Pairs, bad);
    d.size = n;
    out = d;
    return std::nullopt;
}
