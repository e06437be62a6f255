/*
 * Turns the LynxD and Orbit settings typed or picked on the page into request bytes, and turns
 * answers back into values. Each LynxD builder checks its input through a FieldReader and returns
 * the FieldError on failure; only after that does it zero and fill the 8-byte record. Orbit
 * requests all come from one layout table: a get is the value's 13-byte header padded to 16, and a
 * set is the header padded to 32 with one value byte. DecodeOrbitTags reads all four values from
 * one answer.
 */
#include "lynxd_orbit_records.h"

#include <cstring>

namespace {

constexpr std::array<uint8_t, kOrbitHeaderSize> TagHeader(uint8_t reg)
{
    return {0xFF, 0xFF, 0x01, reg, 0x01, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Rows follow the OrbitValue order, because OrbitLayout indexes them by the enum's value. The
// answerAt offsets 0, 1, 2 and 11 are the ones DecodeOrbitTags reads.
const OrbitValueLayout kLayouts[] = {
    {TagHeader(0x00), 13, 0},
    {TagHeader(0x11), 14, 1},
    {TagHeader(0x22), 15, 2},
    {{0xFF, 0xFD, 0x03, 0xBB, 0x01, 0x08, 0x08, 0x86, 0x04, 0x22, 0x07, 0x99, 0x99}, 24, 11},
};

}  // namespace

// ---- LynxD ---------------------------------------------------------------------------

std::optional<FieldError> BuildLynxDPanId(std::string_view text, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const auto pan = uint16_t(r.number("edZigbeePanID", text, 0xFFFF));
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    // Example: 4660 goes out as 0x12 0x34 followed by six zeros.
    PutU16(out, pan);
    return std::nullopt;
}

std::optional<std::string> DecodeLynxDPanId(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    return std::to_string(GetU16(d));
}

std::optional<FieldError> BuildLynxDChannel(std::string_view text, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    const auto channel = uint8_t(r.numberOr("edZigbeeChannel", text, 0xFF, kLynxDChannelFallback));
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    out[0] = channel;
    return std::nullopt;
}

std::optional<std::string> DecodeLynxDChannel(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    return std::to_string(d[0]);
}

std::optional<FieldError> BuildLynxDDeviceType(int index, uint8_t out[kLynxRecordSize])
{
    FieldReader r;
    // The index is checked against the three items, so item can index kLynxDTypeCodes directly.
    const uint8_t item = r.index("cmbZigbeeDeviceType", index, int(kLynxDTypeCodes.size()));
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLynxRecordSize);
    out[0] = kLynxDTypeCodes[item];
    return std::nullopt;
}

std::optional<int> DecodeLynxDDeviceType(const uint8_t *d, size_t length)
{
    if (length != kLynxRecordSize)
        return std::nullopt;
    // The search skips item 0, which is what any code that is not found returns.
    for (size_t i = 1; i < kLynxDTypeCodes.size(); ++i)
        if (d[0] == kLynxDTypeCodes[i])
            return int(i);
    return 0;
}

// ---- Orbit tags ----------------------------------------------------------------------

const OrbitValueLayout &OrbitLayout(OrbitValue value) { return kLayouts[size_t(value)]; }

void BuildOrbitGet(OrbitValue value, uint8_t out[kOrbitGetSize])
{
    std::memset(out, 0, kOrbitGetSize);
    // The three bytes after the header stay zero from the memset.
    std::memcpy(out, OrbitLayout(value).header.data(), kOrbitHeaderSize);
}

void BuildOrbitSet(OrbitValue value, uint8_t byte, uint8_t out[kOrbitSetSize])
{
    const OrbitValueLayout &l = OrbitLayout(value);
    std::memset(out, 0, kOrbitSetSize);
    std::memcpy(out, l.header.data(), kOrbitHeaderSize);
    // Example: RSSI 200 puts 200 at byte 14, after the header and before 17 zero bytes.
    out[l.setAt] = byte;
}

std::optional<FieldError> BuildOrbitSendMode(int index, uint8_t out[kOrbitSetSize])
{
    FieldReader r;
    const uint8_t item = r.index("cmbGuestSendmode", index, kOrbitSendModeItems);
    if (!r.ok())
        return r.error();
    BuildOrbitSet(OrbitValue::SendMode, kOrbitSendModes[item], out);
    return std::nullopt;
}

std::optional<FieldError> BuildOrbitRssi(int position, uint8_t out[kOrbitSetSize])
{
    if (position < 0 || position > 0xFF)
        return Refusal("sbGuestRssi", FieldRule::Range, std::to_string(position), 0, 0xFF);
    BuildOrbitSet(OrbitValue::Rssi, uint8_t(position), out);
    return std::nullopt;
}

void BuildOrbitVersionFilter(bool ver1, bool ver2, bool ver3, uint8_t out[kOrbitSetSize])
{
    // Example: versions 1 and 3 checked give mask 5.
    const uint8_t mask = uint8_t((ver1 ? 1 : 0) | (ver2 ? 2 : 0) | (ver3 ? 4 : 0));
    BuildOrbitSet(OrbitValue::VersionFilter, mask, out);
}

std::optional<uint8_t> OrbitGainByte(int level)
{
    if (level < 1 || level > kOrbitGainLevels)
        return std::nullopt;
    // Example: level 4 is row 3, {1, 3, 0}, which gives byte 64 + 24 = 88.
    return kOrbitGainTable[size_t(level - 1)].byte();
}

int OrbitGainLevel(uint8_t byte)
{
    // a, b and c fill bits 6-7, 3-5 and 0-2 exactly, so matching the split byte
    // against a row is matching the byte against the row's byte.
    for (size_t i = 0; i < kOrbitGainTable.size(); ++i)
        if (kOrbitGainTable[i].byte() == byte)
            return int(i) + 1;
    // The thirteen table bytes all differ, so a byte made by OrbitGainByte always maps back to its
    // own level. Byte 199 is both level 13's byte and this fallback.
    return kOrbitGainLevels;
}

std::optional<FieldError> BuildOrbitGain(int level, uint8_t out[kOrbitSetSize])
{
    const auto byte = OrbitGainByte(level);
    if (!byte)
        return RefuseNumber("sbGainLevel", std::to_string(level));
    BuildOrbitSet(OrbitValue::Gain, *byte, out);
    return std::nullopt;
}

std::optional<OrbitTags> DecodeOrbitTags(const uint8_t *d, size_t length)
{
    if (length < kOrbitAnswerMin)
        return std::nullopt;
    OrbitTags t;
    t.sendModeByte = d[0];
    for (size_t i = 0; i < kOrbitSendModes.size(); ++i)
        if (d[0] == kOrbitSendModes[i])
            t.sendMode = int(i);
    t.rssi = d[1];
    t.ver1 = d[2] & 1;
    t.ver2 = d[2] & 2;
    t.ver3 = d[2] & 4;
    // Gain is read at byte 11 and mapped back to a level, 13 when no row matches.
    t.gainLevel = OrbitGainLevel(d[11]);
    return t;
}
