#pragma once
// Exciters: the single-loop exciter's mode record (role, time slot, cycle, field
// power) with its presets and the sync pulse, its LED message mode and area ID; the
// eight-channel exciter's mode and channel records. Request builders, answer decoders
// and the typed-text fallbacks, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"
#include "pages/reader/reader_records.h"  // the message-mode record, shared with READER

constexpr uint16_t kExciterMode = 0x0291;
constexpr uint16_t kExciterAreaId = 0x0293;
constexpr uint16_t kExciterChannels = 0x0294;
constexpr uint16_t kExciterM8Mode = 0x0295;

constexpr size_t kExciterRecordSize = 8;
constexpr size_t kExciterChannelCount = 8;
constexpr size_t kExciterChannelRecordSize = 8;
constexpr size_t kExciterChannelsSize = 8 + kExciterChannelCount * kExciterChannelRecordSize;  // 72

// ---- Exciter mode (single loop) ------------------------------------------------------

constexpr int kExciterModeItems = 2;  // "Slave", "Master"
constexpr uint16_t kExciterSlave = 0;
constexpr uint16_t kExciterMaster = 1;

struct ExciterModeForm {
    int mode = 0;              // cmbExciterMode
    std::string delay = "0";   // edExciterDelay, x10 ms
    std::string loop = "30";   // edExciterLoop, x10 ms
    std::string power = "2";   // edExciterPower
};

// What a delay or loop box that is not a number sends, for its own field only.
constexpr uint16_t kExciterDelayFallback = 0;
constexpr uint16_t kExciterLoopFallback = 30;

// Mode, delay, loop (16 bits each), power, 0. A power that is not a number refuses
// the record: sending any stand-in would change the field in the zone. Numbers that
// do not fit their field are refused.
std::optional<FieldError> BuildExciterMode(const ExciterModeForm &f,
                                           uint8_t out[kExciterRecordSize]);
// The sync pulse: mode, delay and loop of the form with power 0; the power box is not
// read.
std::optional<FieldError> BuildExciterSync(const ExciterModeForm &f,
                                           uint8_t out[kExciterRecordSize]);

// The six preset buttons of the two- and four-exciter groups.
enum class ExciterPreset { Of2No1, Of2No2, Of4No1, Of4No2, Of4No3, Of4No4 };
struct ExciterPresetValues {
    const char *button;
    uint16_t mode, delay, loop;  // x10 ms
};
constexpr std::array<ExciterPresetValues, 6> kExciterPresets{{
    {"btnSetExciter21", kExciterMaster, 0, 30},
    {"btnSetExciter22", kExciterSlave, 15, 30},
    {"btnSetExciter41", kExciterMaster, 0, 60},
    {"btnSetExciter42", kExciterSlave, 15, 60},
    {"btnSetExciter43", kExciterSlave, 30, 60},
    {"btnSetExciter44", kExciterSlave, 45, 60},
}};
// The preset's mode, delay and loop with the typed power; a power that is not a number
// or does not fit refuses it, as for Set Exciter Mode.
std::optional<FieldError> BuildExciterPreset(ExciterPreset preset, std::string_view powerText,
                                             uint8_t out[kExciterRecordSize]);

struct ExciterModeView {
    ListChoice mode = 0;  // -1 when the word names no item
    std::string delay, loop, power;  // decimal
};
// Exactly 8 bytes. After a sync the page leaves its power box as it is.
std::optional<ExciterModeView> DecodeExciterMode(const uint8_t *d, size_t length);

// ---- LED message mode ----------------------------------------------------------------

constexpr int kExciterLedItems = 7;  // "LED Off" ... "Blue LED (10%)"

// The exciter page has no delay boxes of its own: its message mode carries the LED
// and beep delays typed on the READER page, and the answer's delays go back there.
struct ExciterMessageForm {
    int ledIndex = 4;                    // cmbMessageLed2
    bool active = true;                  // chkActiveLed2
    std::string readerLedDelay = "30";   // READER's edMessageLedDelay, x10 ms
    std::string readerBeepDelay = "30";  // READER's edMessageBeepDelay, x10 ms
};
constexpr uint16_t kExciterMessageDelayFallback = 30;

// The message-mode record of the reader: word (LED index, bit 7 for Active), LED delay,
// beep delay, 0, 0. A delay box that is not a number sends 30 for that delay; one that
// does not fit 16 bits is refused. The answer is read with DecodeMessageMode.
std::optional<FieldError> BuildExciterMessageMode(const ExciterMessageForm &f,
                                                  uint8_t out[kReaderSettingsSize]);

// ---- Area ID -------------------------------------------------------------------------

constexpr uint16_t kExciterAreaFallback = 1;

// Area ID (16 bits, typed as hexadecimal), six 0x00. Text that is not hexadecimal
// sends area 1; a value that does not fit 16 bits is refused.
std::optional<FieldError> BuildExciterAreaId(std::string_view text,
                                             uint8_t out[kExciterRecordSize]);
// Exactly 8 bytes: bytes 0-1 as "%04X".
std::optional<std::string> DecodeExciterAreaId(const uint8_t *d, size_t length);

// ---- Eight-channel exciter -----------------------------------------------------------

constexpr int kExciterM8ModeItems = 2;  // "Loop", "Synchronous"

// Mode index, seven 0x00.
std::optional<FieldError> BuildExciterM8Mode(int modeIndex, uint8_t out[kExciterRecordSize]);
// Exactly 8 bytes: byte 0 as the item index (-1 outside the list).
std::optional<ListChoice> DecodeExciterM8Mode(const uint8_t *d, size_t length);

struct ExciterChannelForm {
    bool enabled = true;         // chkM8En<n>
    std::string id;              // edM8ID<n>, decimal, 16 bits
    std::string delay = "15";    // edM8Delay<n>, x10 ms, 16 bits
    std::string power = "5";     // edM8Power<n>, 0 to 9
};
using ExciterChannelForms = std::array<ExciterChannelForm, kExciterChannelCount>;
// The page's initial values: enabled, IDs 1 to 8, delay 15, power 5.
ExciterChannelForms DefaultExciterChannels();

// The header bytes of both channel commands: 0, 8, six 0x00.
void BuildExciterChannelsRead(uint8_t out[kExciterRecordSize]);
// The header, then per channel: enabled (1/0), ID (16 bits), power, delay (16 bits),
// 0, 0. One field typed wrong refuses the whole request (its control named), so no
// other channel is reset.
std::optional<FieldError> BuildExciterChannels(const ExciterChannelForms &f,
                                               uint8_t out[kExciterChannelsSize]);
// Exactly 72 bytes: the eight channels, each ticked by the value 1, numbers in decimal.
std::optional<ExciterChannelForms> DecodeExciterChannels(const uint8_t *d, size_t length);
