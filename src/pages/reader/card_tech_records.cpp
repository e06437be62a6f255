/*
 * Builds and decodes the MIFARE, ISO15693 and block-test records. Builders that take typed hex
 * text go through PutHexBytes, which refuses the record on short or bad text. In that case the
 * size is never set, so callers check ok() before sending. The write builders extend their read
 * builders: BuildM1WriteBlock appends data after BuildM1ReadBlock's record, and Build15693Write
 * fills its header with Build15693Read. The block-test helpers turn the page's texts into timings,
 * pick the card UID out of a poll answer, pace the time-title cycle and format the display and log
 * lines.
 */
#include "card_tech_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Card access uses 0x60 for key A and 0x61 for key B. The ID sector record instead writes 0 and 1
// itself.
uint8_t AccessKeyType(bool keyB) { return keyB ? kM1KeyTypeB : kM1KeyTypeA; }

// Reads count packed pairs into the request at offset. Every digit must be there: a
// pair cut short by the end of the text would carry a byte the user never typed
// ("F" as 0x0F). On failure the request is refused; the conversion message names the
// pair that is not hexadecimal, or the whole text when it is too short.
template <size_t N>
bool PutHexBytes(RequestRecord<N> &r, std::string_view field, size_t offset, std::string_view text, size_t count)
{
    // A key needs 12 digits. For example, "A0B1C2" has 6 and is refused, with 12 named as the
    // length required.
    if (text.size() < 2 * count) {
        r.refuse(Refusal(field, FieldRule::HexDigits, text, 0, int64_t(2 * count)));
        return false;
    }
    std::string bad;
    if (!ParseHexBytes(text, count, r.bytes.data() + offset, 2, &bad)) {
        r.refuse(Refusal(field, FieldRule::Pairs, bad));
        return false;
    }
    return true;
}

// Both ends are inclusive: InRange(v, 39) accepts 0 through 39.
bool InRange(int v, int max) { return v >= 0 && v <= max; }

}  // namespace

// ---- ID sector ---------------------------------------------------------------------

void BuildM1IdSector(const M1IdSectorForm &f, uint8_t out[kM1IdSectorSize])
{
    std::memset(out, 0, kM1IdSectorSize);
    out[0] = f.keyB ? 1 : 0;
    out[1] = uint8_t(f.sector);
    out[2] = uint8_t(f.block);
    out[3] = uint8_t(f.start);
    out[4] = uint8_t(f.byteCount);
    out[5] = f.reverse ? 1 : 0;
    out[6] = uint8_t(f.keyErrIndex);
}

std::optional<M1IdSectorForm> DecodeM1IdSector(const uint8_t *d, size_t length)
{
    if (length != kM1IdSectorSize)
        return std::nullopt;
    M1IdSectorForm f;
    // Only 1 means key B. Any other byte reads as key A.
    f.keyB = d[0] == 1;
    f.sector = d[1];
    f.block = d[2];
    f.start = d[3];
    f.byteCount = d[4];
    f.reverse = d[5] == 1;
    // A key-error byte outside its list selects nothing; the page says so.
    f.keyErrIndex = ListIndexFromByte(d[6], kM1KeyErrItems);
    // Checked after all fields are filled in. For example, sector byte 40 refuses the whole
    // answer, since sectors run 0-39.
    if (!InRange(f.sector, kM1Sectors - 1) || !InRange(f.block, kM1BlocksPerSector - 1) ||
        !InRange(f.start, kM1IdStartMax) || !InRange(f.byteCount, kM1IdByteCountMax))
        return std::nullopt;
    return f;
}

// ---- Key to EEPROM -----------------------------------------------------------------

RequestRecord<kM1EepromKeySize> BuildM1EepromKey(const M1EepromKeyForm &f)
{
    RequestRecord<kM1EepromKeySize> r;
    r.bytes[0] = AccessKeyType(f.keyB);
    r.bytes[1] = uint8_t(f.sector);
    // The size is set only when the key converts. A refused record never gets its full size.
    if (PutHexBytes(r, "edM1Key", 2, f.keyText, kM1KeySize))
        r.size = kM1EepromKeySize;
    return r;
}

// ---- Block read and write ----------------------------------------------------------

RequestRecord<kM1BlockRequestMax> BuildM1ReadBlock(const M1BlockForm &f)
{
    RequestRecord<kM1BlockRequestMax> r;
    r.bytes[0] = AccessKeyType(f.keyB);
    r.bytes[1] = uint8_t(f.sector);
    r.bytes[2] = uint8_t(f.block);
    // With EEPROM, the request ends at 16 bytes and keyText is never parsed, so a bad key text
    // cannot refuse it.
    if (f.eeprom) {
        r.size = kM1AccessEepromSize;
        return r;
    }
    // The key goes at offset 16. The 24-byte size leaves two bytes after its six.
    if (PutHexBytes(r, f.keyField, kM1AccessEepromSize, f.keyText, kM1KeySize))
        r.size = kM1AccessKeySize;
    return r;
}

RequestRecord<kM1BlockRequestMax> BuildM1WriteBlock(const M1BlockForm &f)
{
    RequestRecord<kM1BlockRequestMax> r = BuildM1ReadBlock(f);
    if (!r.ok())
        return r;
    // The data is appended where the read request ends: at 16 with EEPROM, giving 32 bytes, or at
    // 24 without, giving 40.
    const size_t at = r.size;
    if (PutHexBytes(r, "edM1Write", at, f.writeText, kM1BlockSize))
        r.size = at + kM1BlockSize;
    return r;
}

std::optional<M1BlockAnswer> DecodeM1Block(const uint8_t *d, size_t length)
{
    if (length != kM1BlockAnswerSize)
        return std::nullopt;
    M1BlockAnswer a;
    // Bytes 0-15 of the answer are skipped. Only the block in bytes 16-31 is kept.
    std::memcpy(a.data.data(), d + kM1BlockDataOffset, kM1BlockSize);
    a.text = HexString(a.data.data(), kM1BlockSize);
    return a;
}

// ---- ISO15693 ----------------------------------------------------------------------

void Build15693Read(const Iso15693Form &f, uint8_t out[k15693HeaderSize])
{
    std::memset(out, 0, k15693HeaderSize);
    out[0] = uint8_t(f.firstBlock);
    out[1] = uint8_t(f.countIndex);
}

RequestRecord<k15693RequestMax> Build15693Write(const Iso15693Form &f)
{
    RequestRecord<k15693RequestMax> r;
    // Checked before building, so the count below never exceeds the request area. countIndex 7
    // gives 8 header bytes plus 32 data bytes, which is 40, exactly k15693RequestMax.
    if (!InRange(f.countIndex, k15693CountMax - 1)) {
        r.refuse(RequestError::TooLong);
        return r;
    }
    Build15693Read(f, r.bytes.data());
    // For example, countIndex 1 gives 2 blocks, 8 bytes and 16 digits, which is the length of the
    // default write text.
    const size_t count = size_t(f.countIndex + 1) * k15693BlockBytes;
    if (PutHexBytes(r, "ed15693Write", k15693HeaderSize, f.writeText, count))
        r.size = k15693HeaderSize + count;
    return r;
}

std::optional<Iso15693Answer> Decode15693(const uint8_t *d, size_t length)
{
    if (length < k15693AnswerMin)
        return std::nullopt;
    Iso15693Answer a;
    a.uidText = HexString(d + k15693UidOffset, kUidSize);
    // The data runs to the end of whatever arrived. A 20-byte answer gives 4 data bytes.
    a.dataText = HexString(d + k15693DataOffset, length - k15693DataOffset);
    return a;
}

// ---- MIFARE BLOCK test -------------------------------------------------------------

BlockRunTiming BlockRunTimingFromTexts(std::string_view timeoutText, std::string_view delayText)
{
    BlockRunTiming t;
    // A non-number or negative timeout keeps 100 ms. A non-number delay keeps 50 ms, while a
    // negative one becomes 0. For example, "-5" and "-5" give 100 ms and 0 ms.
    if (const auto v = StrToIntStrict(timeoutText); v && *v >= 0)
        t.timeoutMs = int(*v);
    if (const auto v = StrToIntStrict(delayText))
        t.delayMs = *v < 0 ? 0 : int(*v);
    return t;
}

std::optional<std::string> BlockRunCardUid(const uint8_t *d, size_t length)
{
    // Both checks are needed: 16 bytes so the read from offset 8 stays inside the answer, and the
    // record type at bytes 0-1 so that only a MIFARE card counts.
    if (length < 16 || GetU16(d) != kRecordMifareCard)
        return std::nullopt;
    return UidToText(d + 8);
}

bool BlockRunTimeCycle(int &counter, bool titleChange)
{
    // While Title Change stays on, successive calls return false, false, false, true, and the
    // counter goes back to 0 after the true. Turning it off restarts the count.
    counter = titleChange ? counter + 1 : 0;
    if (counter < kBlockRunTitleCycle)
        return false;
    counter = 0;
    return true;
}

RequestRecord<kBlockRunMessageMax> BuildBlockRunGreeting(uint8_t flags, std::string_view text)
{
    RequestRecord<kBlockRunMessageMax> r;
    // Starts from the off record's bytes, then sets the display time at byte 5, so the two records
    // differ only there and in the text.
    BuildBlockRunGreetingOff(flags, r.bytes.data());
    r.bytes[5] = kBlockRunMessageSeconds;
    // Every byte of a double-byte character is above 0x20, so only whole blanks and
    // controls go.
    const auto blank = [](char c) { return uint8_t(c) <= uint8_t(' '); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The limit applies after trimming, so leading and trailing blanks do not count toward the 128
    // bytes.
    if (text.size() > kBlockRunTextMax) {
        r.refuse(RequestError::TooLong);
        return r;
    }
    // The text follows the 8-byte header with no terminator, and the size marks its end.
    std::memcpy(r.bytes.data() + 8, text.data(), text.size());
    r.size = 8 + text.size();
    return r;
}

void BuildBlockRunGreetingOff(uint8_t flags, uint8_t out[8])
{
    std::memset(out, 0, 8);
    out[1] = kBlockRunMessageSlot;
    out[3] = flags;
}

RequestRecord<40> BuildBlockRunTime(int hour, int minute, int second, int millisecond)
{
    RequestRecord<40> r;
    char text[33];
    const int n = std::snprintf(text, sizeof text, "Now:%02d:%02d:%02d %d", hour, minute, second,
                                millisecond);
    // A negative result sends no text, and output longer than 32 characters is cut to 32. The
    // record is then at most 8 + 32 = 40 bytes. For example, 9, 5, 3 and 7 give "Now:09:05:03 7".
    const size_t len = n < 0 ? 0 : std::min(size_t(n), sizeof text - 1);
    std::memcpy(r.bytes.data() + 8, text, len);
    r.size = 8 + len;
    return r;
}

std::string BlockRunUidLine(std::string_view uid) { return "UID:" + std::string(uid); }

std::string BlockRunDataLine(std::string_view data) { return "DATA:" + std::string(data); }

std::string BlockRunTimeoutLine(const ClockSample &t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "Timeout:%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buf;
}
