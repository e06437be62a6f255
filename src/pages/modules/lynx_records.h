#pragma once
// LYNX: the 2.4 GHz radio transceiver's network settings (role, PAN ID, channel, AES
// key, idle times, transmission and ID modes), its state and addresses, its two
// outputs and four inputs, the LED boards reached through it and the raw radio test.
// Request builders, answer decoders and the typed-text checks, Qt-free.
//
// The network codes (role, PAN ID, key, device information, channel) are shared with
// the LynxD node, whose page types some of them differently (lynxd_orbit_records.h);
// the builders that both pages use take the control's name.
//
// Texts for the LED boards travel as bytes in the board's character set (the
// single-byte code page, or GB2312/Big5 for Chinese text); the page converts what is
// typed, these records take the bytes as they go out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kLynxOutputs = 0x6012;
constexpr uint16_t kLynxInputs = 0x6013;
constexpr uint16_t kLynxRole = 0x6050;
constexpr uint16_t kLynxPanId = 0x6051;
constexpr uint16_t kLynxKey = 0x6052;
constexpr uint16_t kLynxInfo = 0x6053;
constexpr uint16_t kLynxChannel = 0x6054;
constexpr uint16_t kLynxRfIdleTime = 0x6055;
constexpr uint16_t kLynxComIdleTime = 0x6056;
constexpr uint16_t kLynxTransMode = 0x6060;
constexpr uint16_t kLynxIdMode = 0x6061;
constexpr uint16_t kLynxNumberShow = 0x606A;
constexpr uint16_t kLynxNumberTwinkle = 0x606B;
constexpr uint16_t kLynxRadioSend = 0x60F3;

constexpr size_t kLynxRecordSize = 8;
constexpr size_t kLynxKeySize = 16;
constexpr size_t kLynxInfoShortSize = 8;
constexpr size_t kLynxInfoLongSize = 32;

// ---- Network settings ----------------------------------------------------------------

constexpr int kLynxRoleItems = 2;       // "Coordinator", "Router"
constexpr int kLynxTransModeItems = 3;  // "Bypass", "Command", "Mix"
constexpr int kLynxIdModeItems = 2;     // "OFF", "ON"
constexpr int kLynxConnectItems = 2;    // "Non Gen1 Device", "Gen1 Device"
constexpr int kLynxEncryptItems = 3;    // "None", "SES-Corvid", "AES-128"

// cmbLynxChannel: item i is channel 11 + i at 2405 + 5i MHz.
constexpr int kLynxChannelFirst = 11;
constexpr int kLynxChannelItems = 16;
// "11- 2405MHz" ... "26- 2480MHz".
std::string LynxChannelItem(int index);

// The network key both radio pages start with.
constexpr const char *kLynxDefaultKey = "5A3C96E1027BD48F6E19C2A7305B8D14";

// One list index, seven 0x00: the role (field names the list: cmbLynxMode on LYNX,
// cmbZigbeeDeviceMode on LynxD) and the transmission mode. No selection is refused.
std::optional<FieldError> BuildLynxRole(std::string_view field, int index,
                                        uint8_t out[kLynxRecordSize]);
std::optional<FieldError> BuildLynxTransMode(int index, uint8_t out[kLynxRecordSize]);
// The channel of the list item: index + 11, seven 0x00.
std::optional<FieldError> BuildLynxChannel(int index, uint8_t out[kLynxRecordSize]);

// The PAN ID typed as hexadecimal (edLynxPanId): high, low, six 0x00. A text that is
// not hexadecimal, or a value past 16 bits, is refused: any stand-in would move the
// transceiver to another network.
std::optional<FieldError> BuildLynxPanId(std::string_view text, uint8_t out[kLynxRecordSize]);

// What an idle time box that is not a number sends, for that box only.
constexpr uint16_t kLynxIdleTimeFallback = 1;
// RF or COM idle time (field edLynxIdleTime or edLynxComIdleTime): 16 bits, six
// 0x00. A number past 16 bits is refused.
std::optional<FieldError> BuildLynxIdleTime(std::string_view field, std::string_view text,
                                            uint8_t out[kLynxRecordSize]);

// The AES key: exactly 32 hexadecimal digits into 16 bytes (field edLynxKey or
// edZigbeeAesKey). A shorter or longer text, or a pair that is not hexadecimal, is
// refused: a key with bytes the user did not type would cut the node off its network.
std::optional<FieldError> BuildLynxKey(std::string_view field, std::string_view text,
                                       uint8_t out[kLynxKeySize]);

// The receive-side framing the transceiver applies to the device protocol.
struct LynxIdModeForm {
    ListChoice idMode = 0;       // cmbLynxIdMode
    ListChoice connect = 0;      // cmbLynxConnectDev
    ListChoice encrypt = 0;      // cmbLynxRxEncrypt
    bool id = false;      // chkLynxRxID
    bool sn = true;       // chkLynxRxSN
    bool pin = false;     // chkLynxRxPIN
    bool bcc = false;     // chkLynxRxBCC
    bool crc = true;      // chkLynxRxCRC
};

constexpr uint16_t kLynxRxId = 0x0800;
constexpr uint16_t kLynxRxSn = 0x0400;
constexpr uint16_t kLynxRxPin = 0x0200;
constexpr uint16_t kLynxRxBcc = 0x0002;
constexpr uint16_t kLynxRxCrc = 0x0001;

// ID, S/N and PIN bits, BCC or else CRC (a frame carries one check), and the
// encryption index times 16.
uint16_t LynxRxFlags(const LynxIdModeForm &f);
// ID-mode index, connect-device index, LynxRxFlags (16 bits), four 0x00.
std::optional<FieldError> BuildLynxIdMode(const LynxIdModeForm &f, uint8_t out[kLynxRecordSize]);

// Exactly 8 bytes; a byte outside its list reads as -1 (no selection).
std::optional<ListChoice> DecodeLynxRole(const uint8_t *d, size_t length);
std::optional<ListChoice> DecodeLynxTransMode(const uint8_t *d, size_t length);
// Item index = byte 0 - 11.
std::optional<ListChoice> DecodeLynxChannel(const uint8_t *d, size_t length);
// Exactly 8 bytes: bytes 0-1 as "%04X".
std::optional<std::string> DecodeLynxPanId(const uint8_t *d, size_t length);
// Exactly 8 bytes: bytes 0-1 in decimal.
std::optional<std::string> DecodeLynxIdleTime(const uint8_t *d, size_t length);
// Exactly 16 bytes as 32 hexadecimal digits.
std::optional<std::string> DecodeLynxKey(const uint8_t *d, size_t length);
// Exactly 8 bytes: ID mode, connect device, and the flags word (encryption index in
// bits 4-7, the check boxes from their bits; CRC from bit 0).
std::optional<LynxIdModeForm> DecodeLynxIdMode(const uint8_t *d, size_t length);

// ---- Device information ------------------------------------------------------------

constexpr int kZigbeeStates = 11;  // "HOLD" ... "NWK_ORPHAN"

struct ZigbeeInfo {
    int state = -1;  // 0-10; -1 leaves the state buttons as they are
    std::string channel;             // byte 1, decimal
    std::string panId;               // bytes 2-3, decimal
    std::string shortAddress;        // bytes 4-5, "%02X%02X"
    std::string parentShortAddress;  // bytes 6-7
    // The 32-byte answer only; empty (the boxes cleared) after an 8-byte answer.
    std::string parentIeeeAddress;   // bytes 8-15, byte 8 first
    std::string ieeeAddress;         // bytes 16-23
    std::string rssi;                // byte 24, signed decimal
};
// An answer of 8 or 32 bytes; any other length fails.
std::optional<ZigbeeInfo> DecodeZigbeeInfo(const uint8_t *d, size_t length);

// ---- Outputs and inputs --------------------------------------------------------------

// The outputs are set one at a time: output number ("0" DO1, "1" DO2), then its state
// ("1" on, "0" off), six 0x00; then read back without data. The pause runs twice
// between the exchanges.
constexpr int kLynxDoPauseMs = 50;
struct LynxDoRequests {
    uint8_t do1[kLynxRecordSize];
    uint8_t do2[kLynxRecordSize];
};
void BuildLynxDoSet(bool do1, bool do2, LynxDoRequests &out);

struct LynxOutputs {
    bool do1 = false;
    bool do2 = false;
};
// Exactly 8 bytes: the character "1" in byte 0 and 1 ticks DO1 and DO2.
std::optional<LynxOutputs> DecodeLynxOutputs(const uint8_t *d, size_t length);
// Exactly 8 bytes: DI1-DI4 on where bytes 0-3 hold the character "1".
std::optional<std::array<bool, 4>> DecodeLynxInputs(const uint8_t *d, size_t length);

// ---- LED boards ----------------------------------------------------------------------

// Vela board message: length byte (counting itself), ten framing bytes, the text, 0x03,
// 0x06. Framed, it goes out padded with 0x00 to whole 8-byte blocks; raw, without the
// length byte.
constexpr std::array<uint8_t, 10> kVelaHeader{0x02, 0xE8, 0x25, 0xFC, 0x0C,
                                              0x23, 0x2E, 0x22, 0x2F, 0x23};
constexpr std::array<uint8_t, 2> kVelaTrailer{0x03, 0x06};
constexpr size_t kVelaMessageMax = 255;  // what the length byte counts
constexpr size_t kVelaTextMax =
    kVelaMessageMax - 1 - kVelaHeader.size() - kVelaTrailer.size();  // 242
constexpr size_t kVelaCommandMax = (kVelaMessageMax + 7) / 8 * 8;    // 256

struct VelaMessage {
    std::array<uint8_t, kVelaCommandMax> bytes{};
    size_t length = 0;  // the length byte

    const uint8_t *commandData() const { return bytes.data(); }
    size_t commandSize() const { return (length + 7) / 8 * 8; }
    const uint8_t *rawData() const { return bytes.data() + 1; }
    size_t rawSize() const { return length - 1; }
};
// The message of edLEDDP1 (its bytes as they go out). A text the length byte cannot
// count is refused.
std::optional<FieldError> BuildVelaMessage(std::string_view text, VelaMessage &out);

// The show packet sent after the message: framed and raw.
constexpr std::array<uint8_t, 8> kVelaShowOne{0x06, 0x02, 0xE8, 0x24, 0xFC, 0x03, 0x06, 0x00};
constexpr std::array<uint8_t, 6> kVelaShowAll{0x02, 0xE8, 0x24, 0xFC, 0x03, 0x06};
constexpr int kVelaPauseMs = 100;
constexpr int kVelaTimeoutMs = 100;

// The test sentence of "Test GB" and "Test BIG5": 16 Chinese characters in GB2312 and
// in Big5.
constexpr std::array<uint8_t, 32> kVelaTestGb{
    0xBB, 0xB6, 0xD3, 0xAD, 0xCA, 0xB9, 0xD3, 0xC3, 0xCE, 0xDE, 0xCF, 0xDF, 0xCF, 0xD4, 0xCA, 0xBE,
    0xC6, 0xC1, 0xB5, 0xC4, 0xD6, 0xD0, 0xCE, 0xC4, 0xB2, 0xE2, 0xCA, 0xD4, 0xD0, 0xC5, 0xCF, 0xA2};
constexpr std::array<uint8_t, 32> kVelaTestBig5{
    0xC5, 0x77, 0xAA, 0xEF, 0xA8, 0xCF, 0xA5, 0xCE, 0xB5, 0x4C, 0xBD, 0x75, 0xC5, 0xE3, 0xA5, 0xDC,
    0xAB, 0xCC, 0xAA, 0xBA, 0xA4, 0xA4, 0xA4, 0xE5, 0xB4, 0xFA, 0xB8, 0xD5, 0xAB, 0x48, 0xAE, 0xA7};

// 8NUM board: the number text padded with blanks to 8 characters.
constexpr size_t kNumberSize = 8;
constexpr size_t kNumberAllSize = 3 + kNumberSize + 1;  // 0x02 "S2" number 0x03
constexpr int kNumberOneTimeoutMs = 500;
constexpr int kNumberAllTimeoutMs = 100;
inline uint16_t LynxNumberCommand(bool twinkling)
{
    return twinkling ? kLynxNumberTwinkle : kLynxNumberShow;
}
// The number of edLED2Number; more than 8 characters is refused.
std::optional<FieldError> BuildNumberOne(std::string_view text, uint8_t out[kNumberSize]);
std::optional<FieldError> BuildNumberAll(std::string_view text, uint8_t out[kNumberAllSize]);

// An LED exchange counts when the board answered anything.
inline bool LynxLedAnswerOk(size_t length) { return length > 0; }

// ---- Raw radio data ------------------------------------------------------------------

// Bytes for the radio, typed as packed hexadecimal pairs (blanks at either end are
// trimmed). More bytes than one length byte counts, an odd digit left over (it would
// be lost) or a pair that is not hexadecimal refuses the request.
constexpr size_t kLynxRadioDataMax = 255;
constexpr int kLynxRadioTimeoutMs = 500;
struct LynxRadioData {
    std::array<uint8_t, kLynxRadioDataMax> bytes{};
    size_t size = 0;
};
// field: edLynxTxDataOne (sent framed with kLynxRadioSend) or edLynxTxData (raw). The
// answer is shown as "%02X" per byte, see HexString.
std::optional<FieldError> BuildLynxRadioData(std::string_view field, std::string_view text,
                                             LynxRadioData &out);
