#pragma once
// MODULE COMM: the second serial port ("Port #2") of network and I/O modules, its
// timing, the module's direct (transparent) mode and its radio transmit test. Request
// builders, answer decoders and the typed-text fallbacks, Qt-free.
//
// The direct-mode command also carries the Wi-Fi module's debug switches, and the
// warm start of the WI-FI FACTORY page is the common restart record (common_records.h).
// The REPEATER and PRINTER pages send nothing: their buttons have no command.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/fields.h"

constexpr uint16_t kModulePortFormat = 0x0701;
constexpr uint16_t kModulePortTiming = 0x0702;
constexpr uint16_t kModuleDirect = 0x07F1;
constexpr uint16_t kRadioTransmit = 0x604F;

constexpr size_t kModuleRecordSize = 8;

// ---- Port format -------------------------------------------------------------------

// cmbBaud2: one item more than the link strip's list. Items travel as their index.
constexpr std::array<const char *, 16> kModuleBaudItems{
    "300",   "600",   "1200",  "1800",  "2400",  "3600",  "4800",   "7200",
    "9600",  "14400", "19200", "28800", "38400", "57600", "115200", "230400"};
constexpr int kModuleParityItems = 3;  // "No Parity", "Odd Parity", "Even Parity"
constexpr int kModuleDataItems = 2;    // "7 Data Bits", "8 Data Bits"
constexpr int kModuleStopItems = 2;    // "1 Stop Bits", "2 Stop Bits"

// Item indexes of cmbBaud2, cmbParity2, cmbData2, cmbStop2; -1 is no selection.
struct ModulePortFormat {
    ListChoice baud = 10;  // 19200
    ListChoice parity = 2;
    ListChoice data = 1;
    ListChoice stop = 0;
};

// The four indexes, four 0x00. A list without a selection is refused: it would go out
// as 0xFF.
std::optional<FieldError> BuildModulePortFormat(const ModulePortFormat &f,
                                                uint8_t out[kModuleRecordSize]);
// Exactly 8 bytes; an index outside its list reads as -1 (no selection).
std::optional<ModulePortFormat> DecodeModulePortFormat(const uint8_t *d, size_t length);

// ---- Port timing -------------------------------------------------------------------

struct ModulePortTimingForm {
    std::string timeout = "10";  // edCommTimeout2, ms
    std::string txDelay = "20";  // edCommTxDelay2, x0.1 ms
    std::string rxDelay = "10";  // edCommRxDelay2, x0.1 ms
};

// What a box that is not a number sends, each for its own field only. The time-out's
// is 100, not the designed 10: modules in the field may rely on it.
constexpr uint16_t kModuleTimeoutFallback = 100;
constexpr uint16_t kModuleTxDelayFallback = 20;
constexpr uint16_t kModuleRxDelayFallback = 10;

// Time-out, transmit delay, receive delay (16 bits each), 0, 0. A number that does not
// fit 16 bits is refused.
std::optional<FieldError> BuildModulePortTiming(const ModulePortTimingForm &f,
                                                uint8_t out[kModuleRecordSize]);
// Exactly 8 bytes; the three values in decimal.
std::optional<ModulePortTimingForm> DecodeModulePortTiming(const uint8_t *d, size_t length);

// ---- Direct mode and the Wi-Fi debug switches ---------------------------------------

struct DirectModeForm {
    bool direct = true;      // chkModuleDirect, chkWiFiDirect
    bool debug = false;      // chkWiFiDebug
    bool reconnect = false;  // chkWiFiReconnect
};

// Direct, debug, reconnect (1 ticked, 0 not), five 0x00. MODULE COMM sends only the
// first switch; the other two stay 0.
void BuildDirectMode(const DirectModeForm &f, uint8_t out[kModuleRecordSize]);
// The module answers its 8-byte record; nothing of it is shown.
inline bool DirectModeAnswerOk(size_t length) { return length == kModuleRecordSize; }

// ---- Radio transmit ----------------------------------------------------------------

constexpr uint8_t kRadioTransmitOn = 3;

// 3, seven 0x00.
void BuildRadioTransmit(uint8_t out[kModuleRecordSize]);
// The module answers without data.
inline bool RadioTransmitAnswerOk(size_t length) { return length == 0; }
