#pragma once
// CE/FCC: puts a device's 2.4 GHz radio into a fixed test mode for certification
// measurements (transmit or receive, modulated or not, low, middle or high channel, a
// chosen power). The CC2510/CC2500 group shares its command with the module port's
// radio transmit switch; the CC2530 group has its own. Request builders and answer
// checks, Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ui/fields.h"
#include "module_port_records.h"  // kRadioTransmit, kModuleRecordSize

constexpr uint16_t kRfTestCc2510 = kRadioTransmit;  // 0x604F
constexpr uint16_t kRfTestCc2530 = 0x606F;

constexpr size_t kRfTestSize = kModuleRecordSize;

// ---- CC2510/CC2500 ---------------------------------------------------------------------

// sbCC2510Ch positions; the Low, Mid and High buttons set the first three.
constexpr int kCc2510ChannelLow = 62;
constexpr int kCc2510ChannelMid = 220;
constexpr int kCc2510ChannelHigh = 377;
constexpr int kCc2510ChannelMin = 57;
constexpr int kCc2510ChannelMax = 390;
constexpr int kCc2510PowerMax = 255;

// Request byte 2: 0x10, 0x20, 0x30 for the low, middle and high positions, 0 for any
// other.
uint8_t Cc2510ChannelCode(int position);

struct Cc2510Form {
    bool transmit = true;            // rbCC2510TX / rbCC2510RX
    bool modulated = true;           // rbCC2510MOD / rbCC2510NOMOD
    int channel = kCc2510ChannelMid; // sbCC2510Ch
    int power = kCc2510PowerMax;     // sbCC2510PA
};
// Mode (3 TX, 2 RX), modulation (1 on, 2 off), channel code, power, 0, 0, 0, 1. A
// power outside 0-255 is refused.
std::optional<FieldError> BuildCc2510Mode(const Cc2510Form &f, uint8_t out[kRfTestSize]);
// The radio answers without data or with its 8-byte record; any other length fails.
inline bool Cc2510AnswerOk(size_t length) { return length == 0 || length == kRfTestSize; }

// ---- CC2530 ------------------------------------------------------------------------------

constexpr int kCc2530ChannelLow = 0;
constexpr int kCc2530ChannelMid = 7;
constexpr int kCc2530ChannelHigh = 14;
constexpr int kCc2530ChannelMax = 16;
constexpr int kCc2530PowerMax = 15;

struct Cc2530Form {
    bool transmit = true;   // rbCC2530TX / rbCC2530RX
    bool modulated = true;  // rbCC2530MOD / rbCC2530NOMOD
    int channel = 15;       // sbCC2530Ch
    int power = kCc2530PowerMax;  // sbCC2530PA
};
// Mode (1 TX, 0 RX), modulation (1 on, 0 off), channel, power, 0, 0, 0, 1. A channel
// outside 0-16 or a power outside 0-15 is refused.
std::optional<FieldError> BuildCc2530Mode(const Cc2530Form &f, uint8_t out[kRfTestSize]);
// The radio answers with its 8-byte record.
inline bool Cc2530AnswerOk(size_t length) { return length == kRfTestSize; }
