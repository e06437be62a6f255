#pragma once
// LynxD and ORBIT: the LynxD radio node, which shares the transceiver's network codes
// (lynx_records.h) but types its PAN ID and channel as decimal numbers and has a
// device type; and the Orbit tag receiver's send mode, RSSI filter, tag-version filter
// and gain level, each carried in a block of fixed header bytes. Request builders,
// answer decoders and the typed-text checks, Qt-free.
//
// LynxD uses from lynx_records.h: BuildLynxRole("cmbZigbeeDeviceMode", ...) and
// DecodeLynxRole, BuildLynxKey("edZigbeeAesKey", ...) and DecodeLynxKey, and
// DecodeZigbeeInfo for its status (8 or 32 bytes).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"
#include "lynx_records.h"

constexpr uint16_t kLynxDeviceType = 0x6062;
constexpr uint16_t kOrbitSet = 0x6030;
constexpr uint16_t kOrbitGet = 0x6031;

// ---- LynxD ---------------------------------------------------------------------------

// The PAN ID typed in decimal (edZigbeePanID, five digits so every 16-bit PAN ID can
// be typed): high, low, six 0x00. A text that is not a number, or one past 65535, is
// refused: sending any stand-in would move the node to another network.
std::optional<FieldError> BuildLynxDPanId(std::string_view text, uint8_t out[kLynxRecordSize]);
// Exactly 8 bytes: bytes 0-1 in decimal (4660 for 12 34).
std::optional<std::string> DecodeLynxDPanId(const uint8_t *d, size_t length);

// What a channel box that is not a number sends.
constexpr uint8_t kLynxDChannelFallback = 11;
// The channel typed in decimal (edZigbeeChannel): the number, seven 0x00. A number
// past a byte is refused.
std::optional<FieldError> BuildLynxDChannel(std::string_view text, uint8_t out[kLynxRecordSize]);
// Exactly 8 bytes: byte 0 in decimal.
std::optional<std::string> DecodeLynxDChannel(const uint8_t *d, size_t length);

// cmbZigbeeDeviceType items and their codes on the wire.
constexpr std::array<uint8_t, 3> kLynxDTypeCodes{6, 3, 5};  // "LynxD", "Orbit Reader", "Zigbee Dongle"
// The code of the selected item, seven 0x00.
std::optional<FieldError> BuildLynxDDeviceType(int index, uint8_t out[kLynxRecordSize]);
// Exactly 8 bytes: 3 selects "Orbit Reader", 5 "Zigbee Dongle", anything else "LynxD".
std::optional<int> DecodeLynxDDeviceType(const uint8_t *d, size_t length);

// ---- Orbit tags ----------------------------------------------------------------------

// A get sends the 13 header bytes and three 0x00; a set sends 32 bytes with its value
// at its own position. Both need an answer of at least 16 bytes, which holds every
// value.
constexpr size_t kOrbitHeaderSize = 13;
constexpr size_t kOrbitGetSize = 16;
constexpr size_t kOrbitSetSize = 32;
constexpr size_t kOrbitAnswerMin = 16;

enum class OrbitValue { SendMode, Rssi, VersionFilter, Gain };

struct OrbitValueLayout {
    std::array<uint8_t, kOrbitHeaderSize> header;
    size_t setAt;     // the value's byte in the set request
    size_t answerAt;  // and in the answer
};
const OrbitValueLayout &OrbitLayout(OrbitValue value);

void BuildOrbitGet(OrbitValue value, uint8_t out[kOrbitGetSize]);
void BuildOrbitSet(OrbitValue value, uint8_t byte, uint8_t out[kOrbitSetSize]);

// cmbGuestSendmode: "STOP SEND" is the character "4", "AUTO SEND" the character "3".
constexpr int kOrbitSendModeItems = 2;
constexpr std::array<uint8_t, 2> kOrbitSendModes{'4', '3'};
std::optional<FieldError> BuildOrbitSendMode(int index, uint8_t out[kOrbitSetSize]);
// sbGuestRssi position 0-255.
std::optional<FieldError> BuildOrbitRssi(int position, uint8_t out[kOrbitSetSize]);
// cbGuestVer1-3: bit 0 version 1, bit 1 version 2, bit 2 version 3.
void BuildOrbitVersionFilter(bool ver1, bool ver2, bool ver3, uint8_t out[kOrbitSetSize]);
// sbGainLevel position 1-13, sent as its gain byte.
std::optional<FieldError> BuildOrbitGain(int level, uint8_t out[kOrbitSetSize]);

// The gain byte is a*64 + b*8 + c; OrbitGainTable row i is level i + 1.
struct OrbitGainRow {
    uint8_t a, b, c;
    constexpr uint8_t byte() const { return uint8_t(a * 64 + b * 8 + c); }
};
constexpr int kOrbitGainLevels = 13;
constexpr std::array<OrbitGainRow, kOrbitGainLevels> kOrbitGainTable{{
    {0, 7, 0}, {0, 7, 3}, {0, 3, 3}, {1, 3, 0}, {0, 3, 7}, {1, 7, 3}, {2, 7, 7},
    {1, 3, 7}, {1, 0, 7}, {3, 3, 0}, {3, 3, 7}, {2, 0, 7}, {3, 0, 7},
}};
// Level 1-13 to its byte; nothing for a level outside the table.
std::optional<uint8_t> OrbitGainByte(int level);
// A byte back to its level: split into a (bits 6-7), b (bits 3-5), c (bits 0-2) and
// matched against the table; a byte that matches no row is level 13.
int OrbitGainLevel(uint8_t byte);

struct OrbitTags {
    int sendMode = -1;  // item index; -1 for a mode the list does not offer ("1")
    uint8_t sendModeByte = 0;
    int rssi = 0;       // scroll position
    bool ver1 = false, ver2 = false, ver3 = false;
    int gainLevel = kOrbitGainLevels;
};
// A set shows only its result: it counts when the answer holds the 16 bytes.
inline bool OrbitAnswerOk(size_t length) { return length >= kOrbitAnswerMin; }
// At least 16 bytes: send mode byte 0, RSSI byte 1, versions byte 2, gain byte 11.
std::optional<OrbitTags> DecodeOrbitTags(const uint8_t *d, size_t length);
