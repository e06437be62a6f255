/*
 * Builds the 8-byte requests and decodes the answers for the LOG page with the GetU16, GetU32 and
 * PutU32 byte helpers and the hex and UID text helpers. Each decoder checks the answer length
 * first and returns nullopt when it is wrong. It then reads fixed offsets into text or integer
 * fields.
 */
#include "log_records.h"

#include <cstdio>
#include <cstring>

namespace {

std::string Format(const char *fmt, auto... args)
{
    // snprintf cuts off text longer than 63 characters; every format used in this file stays
    // shorter.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string Dec(unsigned v) { return std::to_string(v); }

}  // namespace

uint8_t LogCountFromText(std::string_view text, FieldReader &r)
{
    return uint8_t(r.numberOr("edLogNumber", text, 0xFF, 1));
}

uint32_t LogIndexFromText(std::string_view text, FieldReader &r)
{
    return r.numberOr("edLogGetIndex", text, 0xFFFFFFFF, 0);
}

void BuildLogRead(LogRead sub, uint8_t count, uint32_t index, uint8_t out[kLogRequestSize])
{
    // Zeroing first leaves bytes 2 to 7 zero for the reads that carry no index.
    std::memset(out, 0, kLogRequestSize);
    out[0] = uint8_t(sub);
    out[1] = count;
    if (sub == LogRead::ByIndex)
        PutU32(out + 2, index);
}

void BuildDeleteAllLog(uint8_t out[kLogRequestSize])
{
    // The whole 8-byte constant is copied, so nothing passed in can change what the erase request
    // carries.
    static const uint8_t guarded[kLogRequestSize] = {kLogDeleteAll, 0x01, 0x55, 0xAA, 0x33, 0x99, 0, 0};
    std::memcpy(out, guarded, kLogRequestSize);
}

void BuildCapacityRequest(uint8_t out[kLogRequestSize])
{
    std::memset(out, 0, kLogRequestSize);
    // Byte 0 stays zero and byte 1 is set to 1; all other bytes are zero.
    out[1] = 0x01;
}

std::optional<ClockAnswer> DecodeClockAnswer(const uint8_t *data, size_t length)
{
    if (length != kClockRecordSize)
        return std::nullopt;
    ClockAnswer a;
    a.time = GetClockRecord(data, &a.extra);
    return a;
}

std::string ClockAnswerText(const ClockAnswer &a, char sep)
{
    const ClockSample &t = a.time;
    return Format("%04d%c%02d%c%02d %02d:%02d:%02d (%d)", t.year, sep, t.month, sep, t.day, t.hour,
                  t.minute, t.second, int(a.extra));
}

std::optional<LogRecordView> DecodeLogRecord(const uint8_t *d, size_t length)
{
    // Example: 24 bytes decode as an empty log, and 48 or 60 bytes as a full record with any bytes
    // past 48 ignored; 30 bytes are refused.
    if (length != kLogHeaderSize && length < kLogRecordSize)
        return std::nullopt;
    LogRecordView v;
    v.door = HexText(GetU16(d + 16), 4);
    v.di = HexText(GetU16(d + 18), 4);
    v.dout = HexText(GetU16(d + 20), 4);
    v.type = Dec(d[0]);
    v.ret = Dec(d[1]);
    v.index = Dec(GetU32(d + 2));
    v.total = Dec(GetU16(d + 6));
    if (length == kLogHeaderSize) {
        v.empty = true;
        return v;
    }
    v.format = Dec(d[24]);
    // The year is two bytes at offset 25. Month, day, hour, minute and second follow as one byte
    // each at offsets 27 to 31.
    v.dateTime = Format("%04d/%02d/%02d %02d:%02d:%02d", int(GetU16(d + 25)), d[27], d[28], d[29],
                        d[30], d[31]);
    // Bytes 32-39 hold the UID least significant first; people read it the other way.
    v.uid = UidToText(d + 32);
    v.id = Dec(d[40]);
    v.channel = Dec(d[41]);
    v.status = HexText(GetU16(d + 42), 4);
    return v;
}

std::optional<CapacityInfo> DecodeCapacity(const uint8_t *d, size_t length)
{
    if (length != kCapacityAnswerSize)
        return std::nullopt;
    CapacityInfo c;
    // Bytes 0 to 7, 18 to 23 and 39 onward are not read.
    c.logMax = int32_t(GetU32(d + 8));
    c.logIndex = int32_t(GetU32(d + 12));
    c.logTotal = GetU16(d + 16);
    c.cardMax = int32_t(GetU32(d + 24));
    c.cardUse = int32_t(GetU32(d + 28));
    c.cardGroup = int32_t(GetU32(d + 32));
    c.doorMax = d[36];
    c.doorType = d[37];
    c.floors = d[38];
    return c;
}
