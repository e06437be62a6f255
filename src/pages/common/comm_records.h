#pragma once
// How a device communicates: its serial settings, delays and end bytes, spontaneous
// reporting (auto mode), engineer mode, the device scan, and the free command that
// sends any code with any data. Request builders, answer decoders and the fallbacks
// for typed text, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kBaudrate = 0x0004;
constexpr uint16_t kCommDelay = 0x0005;
constexpr uint16_t kAutoMode = 0x0110;
constexpr uint16_t kScanDevice = 0x0031;
constexpr uint16_t kEngineerMode = 0x0032;

// Every record of these commands is 8 bytes; Get Baudrate and Get Comm. Delay also
// accept the 16-byte answer of devices with a second port.
constexpr size_t kCommRecordSize = 8;
constexpr size_t kCommLongAnswerSize = 16;
constexpr int kFreeCommandTimeoutMs = 1000;

// ---- Serial settings (item indexes of the four combo boxes) -------------------------

constexpr int kBaudItems = 15;    // "300" ... "115200"
constexpr int kParityItems = 3;   // none, odd, even
constexpr int kDataItems = 2;     // 7, 8 data bits
constexpr int kStopItems = 2;     // 1, 2 stop bits

struct DeviceSerialSettings {
    ListChoice speed = 14;
    ListChoice parity = 0;
    ListChoice data = 1;
    ListChoice stop = 0;
};
inline const DeviceSerialSettings kPreset19200{10, 2, 1, 0};
inline const DeviceSerialSettings kPreset115200{14, 0, 1, 0};

// Speed index, parity index, data bits (7/8), stop bits (1/2), four zeros.
void BuildSerialSettings(const DeviceSerialSettings &s, uint8_t out[kCommRecordSize]);
// The combo indexes from an answer of 8 (or, with acceptLong, 16) bytes. A value outside
// its list selects nothing and keeps its byte for the page to name.
std::optional<DeviceSerialSettings> DecodeSerialSettings(const uint8_t *d, size_t length,
                                                   bool acceptLong);

// ---- Delays and end bytes ----------------------------------------------------------

struct DelayTexts {
    std::string timeout, txDelay, rxDelay, eof1, eof2;
};
struct DelaySettings {
    uint16_t timeout = 10;   // ms
    uint16_t txDelay = 20;   // x0.1 ms
    uint16_t rxDelay = 10;   // x0.1 ms
    uint8_t eof1 = 0;
    uint8_t eof2 = 0;
};
// Decimal delays (16 bits) and hexadecimal end bytes; when any of the five texts is
// not a number the whole record falls back to 10, 20, 10, 0x00, 0x00. A number that
// does not fit its field (-1, 65536, FFF) is refused through r, never cut to fit.
DelaySettings DelayFromTexts(const DelayTexts &t, FieldReader &r);
void BuildDelayRecord(const DelaySettings &s, uint8_t out[kCommRecordSize]);
std::optional<DelaySettings> DecodeDelay(const uint8_t *d, size_t length, bool acceptLong);
// Delays in decimal, end bytes "%02X".
DelayTexts DelayToTexts(const DelaySettings &s);

// ---- Auto mode ---------------------------------------------------------------------

// The check boxes of the mode word, by control name; the ID, S/N, PIN and CRC bits
// sit where the frame flags have them.
struct AutoModeBit {
    uint16_t mask;
    const char *control;
};
constexpr std::array<AutoModeBit, 11> kAutoModeBits{{
    {0x8000, "chkAutoEN"},
    {0x2000, "chkAutoTIME"},
    {0x1000, "chkAutoDI"},
    {0x0800, "chkAutoID"},
    {0x0400, "chkAutoSN"},
    {0x0200, "chkAutoPIN"},
    {0x0100, "chkAutoASC"},
    {0x0008, "chkAutoEXIT"},
    {0x0004, "chkAutoCLR"},
    {0x0002, "chkAutoBCC"},
    {0x0001, "chkAutoCRC"},
}};
constexpr uint16_t kAutoEncryptMask = 0x00F0;
constexpr int kAutoEncryptItems = 3;  // "None", "SES-Corvid", "AES-128"

struct AutoModeSettings {
    uint16_t word = 0;
    uint16_t delay = 10;      // x100 ms
    uint16_t heartbeat = 0;   // x100 ms

    uint16_t checkedMask() const { return uint16_t(word & ~kAutoEncryptMask); }
    int encryptIndex() const { return (word & kAutoEncryptMask) >> 4; }
};

// The OR of the checked boxes' masks and the encryption item shifted left by 4.
uint16_t AutoModeWord(uint16_t checkedMask, int encryptIndex);
// With a delay or heartbeat text that is not a number the record becomes word 0,
// delay 10, heartbeat 0; a number outside 0..65535 is refused through r.
AutoModeSettings AutoModeFromTexts(uint16_t word, std::string_view delay,
                                   std::string_view heartbeat, FieldReader &r);
// Word, delay, heartbeat, 0, 0.
void BuildAutoModeRecord(const AutoModeSettings &s, uint8_t out[kCommRecordSize]);
// Refused when the encryption field names no item of the list (see DecodeSerialSettings).
std::optional<AutoModeSettings> DecodeAutoMode(const uint8_t *d, size_t length);

// The two presets only set the controls.
struct AutoModePreset {
    uint16_t checkedMask;
    int encryptIndex;
    const char *delay;
    const char *heartbeat;
};
constexpr AutoModePreset kAutoGen1{0x8000 | 0x0800 | 0x0001, 2, "10", "50"};
constexpr AutoModePreset kAutoGen0{0x8000 | 0x0800 | 0x0100 | 0x0002, 0, "10", "50"};

// ---- Engineer mode -----------------------------------------------------------------

struct EngineerSettings {
    uint16_t mode = 1;
    uint16_t seconds = 60;
};
// Mode = item index + 1; a duration that is not a number gives mode 1 for 60 s, one
// outside 0..65535 is refused through r.
EngineerSettings EngineerFromTexts(int modeIndex, std::string_view seconds, FieldReader &r);
// Mode, seconds, four zeros. Stop Engineer Mode sends eight zeros.
void BuildEngineerRecord(const EngineerSettings &s, uint8_t out[kCommRecordSize]);

// ---- Scan --------------------------------------------------------------------------

// The mask box read as hexadecimal; 0xFFFFFFFF when it is not. A run of hexadecimal
// digits wider than 32 bits is refused through r (it would otherwise scan every device).
uint32_t ScanMaskFromText(std::string_view text, FieldReader &r);
// Mask (4), mode = item index + 1 (2), 0, 0.
void BuildScanRecord(uint32_t mask, int modeIndex, uint8_t out[kCommRecordSize]);
// "%04X %08X %04X" of D[0-1], D[2-5], D[6-7] from an 8-byte answer.
std::optional<std::string> DecodeScanAnswer(const uint8_t *d, size_t length);

// ---- Free command ------------------------------------------------------------------

// The data box holds 64 characters: at most 21 pairs.
constexpr size_t kFreeDataMax = 21;

// The command box read as hexadecimal; nullopt when it is not hexadecimal or wider
// than 16 bits (nothing is then sent).
std::optional<uint16_t> FreeCommandCode(std::string_view text);

struct FreeCommandData {
    uint8_t bytes[kFreeDataMax] = {};
    size_t count = 0;
    // Set when the text does not convert: the pair (or digit) as typed, and why.
    std::string error;
    FieldRule rule = FieldRule::Pairs;
};
// Two hexadecimal digits per byte, one separator character between pairs. The
// number of pairs follows from the text's length with blanks trimmed at both ends,
// the pairs are taken from the untrimmed text. A pair directly followed by another
// hexadecimal digit is refused ("01 0203" would otherwise send 01 20), except that
// a text of nothing but hexadecimal digits (blanks at the ends aside) is read as
// consecutive bytes: "010203" is 01 02 03, and an odd number of digits is refused.
// At most kFreeDataMax bytes are taken.
FreeCommandData ParseFreeCommandData(std::string_view text);
