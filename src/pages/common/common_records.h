#pragma once
// The commands every device answers: identity, device ID, firmware version, memory
// sizes, restart and reset. Request builders and answer decoders, Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kGetDevice = 0x0001;
constexpr uint16_t kDeviceId = 0x0002;
constexpr uint16_t kGetVersion = 0x0003;
constexpr uint16_t kRestart = 0x000F;
constexpr uint16_t kMemory = 0x001F;

constexpr size_t kSetIdRecordSize = 8;
constexpr size_t kRestartRecordSize = 8;
constexpr size_t kDeviceIdAnswerSize = 8;
constexpr size_t kVersionAnswerSize = 16;
constexpr size_t kMemoryAnswerSize = 8;
constexpr size_t kVersionNameMax = 12;

// The last byte of the restart record.
enum class RestartAction : uint8_t {
    WarmStart = 1,
    Initial = 2,
    NetInitial = 3,
    NetClear = 4,
    NetSave = 5,
};

// The S/N box read as hexadecimal; 0 when it is not a number.
uint32_t SerialFromText(std::string_view snText);

// Serial number (4), 0, 0, 0, action.
void BuildRestartRecord(std::string_view snText, RestartAction action,
                        uint8_t out[kRestartRecordSize]);
// Success of a restart or reset: the device answers without data.
constexpr size_t kRestartAnswerSize = 0;
inline bool RestartAnswerOk(size_t dataLength) { return dataLength == kRestartAnswerSize; }

// Initial waits up to 15 s for models 0x8001 and 0x8002, up to 3 s for every other.
int InitialTimeoutMs(uint16_t identifiedModel);

// Serial number (4), new ID (2), 0, 0. When either text is not a number the record
// addresses serial number 0 with ID 1 instead. False (and nothing to send) when the ID
// is a number that does not fit 16 bits.
[[nodiscard]] bool BuildSetIdRecord(std::string_view snText, std::string_view idText,
                                    uint8_t out[kSetIdRecordSize]);

// The 8-byte answer of Get Device (the identity read, kGetDevice) and of the factory's
// serial-number write: model code, serial number, device ID.
struct IdentityAnswer {
    uint16_t model = 0;
    uint32_t serialNumber = 0;
    uint16_t deviceId = 0;
};
constexpr size_t kIdentityAnswerSize = 8;
std::optional<IdentityAnswer> DecodeIdentity(const uint8_t *d, size_t length);

// The 8-byte answer of Set ID and Get ID.
struct DeviceIdAnswer {
    uint32_t serialNumber = 0;
    uint16_t deviceId = 0;
    uint16_t special = 0;

    std::string serialText() const { return HexText(serialNumber, 8); }
    std::string idText() const { return std::to_string(deviceId); }
    std::string specialText() const { return HexText(special, 4); }
};
std::optional<DeviceIdAnswer> DecodeDeviceId(const uint8_t *d, size_t length);

// The 16-byte answer of Get Version: firmware name (at most 12 bytes, ends at the
// first zero) and version word.
struct VersionAnswer {
    std::string name;
    uint16_t version = 0;

    std::string versionText() const { return HexText(version, 4); }
};
std::optional<VersionAnswer> DecodeVersion(const uint8_t *d, size_t length);

// The 8-byte answer of Memory: FRAM and FLASH sizes, shown "%08X".
struct MemoryAnswer {
    uint32_t fram = 0;
    uint32_t flash = 0;
};
std::optional<MemoryAnswer> DecodeMemory(const uint8_t *d, size_t length);
