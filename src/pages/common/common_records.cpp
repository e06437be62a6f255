/*
 * Builds request records and decodes answers for the common commands as plain byte arrays. Each
 * builder zeroes its whole output first and then places fields with PutU32 and PutU16. Each
 * decoder accepts only the exact answer length and returns nullopt otherwise, reading fields at
 * fixed offsets.
 */
#include "common_records.h"

#include <cstring>

uint32_t SerialFromText(std::string_view snText)
{
    return uint32_t(HexToInt(snText).value_or(0));
}

void BuildRestartRecord(std::string_view snText, RestartAction action,
                        uint8_t out[kRestartRecordSize])
{
    std::memset(out, 0, kRestartRecordSize);
    PutU32(out, SerialFromText(snText));
    // Bytes 4-6 stay zero from the memset.
    out[7] = uint8_t(action);
}

int InitialTimeoutMs(uint16_t identifiedModel)
{
    // For example, model 0x8002 gives 15000 and model 0x0001 gives 3000.
    return identifiedModel == 0x8001 || identifiedModel == 0x8002 ? 15000 : 3000;
}

bool BuildSetIdRecord(std::string_view snText, std::string_view idText, uint8_t out[kSetIdRecordSize])
{
    const auto sn = HexToInt(snText);
    const auto id = StrToIntStrict(idText);
    std::memset(out, 0, kSetIdRecordSize);
    // Only an ID that parsed but lies outside 0-0xFFFF fails; -1 and 65536 are both refused.
    if (id && (*id < 0 || *id > 0xFFFF))
        return false;
    // Either text unusable: both fields fall back together, never half of the record.
    PutU32(out, sn && id ? uint32_t(*sn) : 0);
    PutU16(out + 4, sn && id ? uint16_t(*id) : 1);
    return true;
}

std::optional<DeviceIdAnswer> DecodeDeviceId(const uint8_t *d, size_t length)
{
    if (length != kDeviceIdAnswerSize)
        return std::nullopt;
    return DeviceIdAnswer{GetU32(d), GetU16(d + 4), GetU16(d + 6)};
}

std::optional<VersionAnswer> DecodeVersion(const uint8_t *d, size_t length)
{
    if (length != kVersionAnswerSize)
        return std::nullopt;
    VersionAnswer v;
    // The name field has no terminator of its own when all 12 bytes are used.
    size_t n = 0;
    // The name stops at the first zero or after 12 bytes; the version word sits at bytes 12-13,
    // and bytes 14-15 are not read.
    while (n < kVersionNameMax && d[n] != 0)
        ++n;
    v.name.assign(reinterpret_cast<const char *>(d), n);
    v.version = GetU16(d + 12);
    return v;
}

std::optional<MemoryAnswer> DecodeMemory(const uint8_t *d, size_t length)
{
    if (length != kMemoryAnswerSize)
        return std::nullopt;
    return MemoryAnswer{GetU32(d), GetU32(d + 4)};
}

std::optional<IdentityAnswer> DecodeIdentity(const uint8_t *d, size_t length)
{
    if (length != kIdentityAnswerSize)
        return std::nullopt;
    // Layout: model (2 bytes), serial number (4), device ID (2).
    return IdentityAnswer{GetU16(d), GetU32(d + 2), GetU16(d + 6)};
}
