#pragma once
// SECURITY: the device's link PIN (read, and set from its serial number and a seed
// byte), the frame encryption it uses, and the keys loaded into it. Request builders,
// answer decoders and the checks of typed text; Qt-free.
//
// The AES-128 key loaded here is the key the link encrypts with: the link reads the
// same text (edAESKey) for every encrypted frame, so after a successful load and with
// the AES-128 frame option on, the next exchanges use the loaded key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kEncryptionType = 0x0011;
constexpr uint16_t kEncryptionKey = 0x0012;
constexpr uint16_t kLinkPin = 0x003F;

constexpr size_t kLinkPinRecordSize = 8;
constexpr size_t kEncryptionTypeSize = 8;
constexpr size_t kKeyLoadSize = 24;

// What "Default AES-128" and "Default SES" put into the key boxes before loading them.
constexpr const char *kDefaultAesKeyText = "E5937B1A40C2D86F19A7C3E5B2D4F608";
constexpr const char *kDefaultSesKeyText = "7C41E9B25A0D36F8";
constexpr const char *kDefaultSesPubText = "D28A4F1C6E93B507";

// ---- Link PIN ----------------------------------------------------------------------

struct SetPinForm {
    std::string serial;       // edSN, 8 hexadecimal digits
    std::string seed = "00";  // edSetPIN, 2 hexadecimal digits
};

// Serial number (32-bit big-endian), seed byte, 0, 0, 0. A serial number that is not
// hexadecimal goes out as 0; a seed that is not hexadecimal or does not fit its byte
// refuses the request.
std::optional<FieldError> BuildSetPin(const SetPinForm &form, uint8_t out[kLinkPinRecordSize]);

// The answer to Get PIN and Set PIN (the PIN the device now uses): exactly 8 bytes,
// bytes 0-1 the PIN.
struct PinAnswer {
    uint16_t pin = 0;
    // "%04X": what edGetPIN and the link's edPIN show.
    std::string text() const { return HexText(pin, 4); }
};
std::optional<PinAnswer> DecodePin(const uint8_t *data, size_t length);

// ---- Encryption type ---------------------------------------------------------------

enum class EncryptionType : uint8_t {
    None = 0,
    Ses = 1,
    Aes = 2,
};

// The radio buttons: AES-128 wins over SES-Corvid, none of them is None.
EncryptionType EncryptionTypeFromButtons(bool aes, bool ses);
// Type, then seven 0x00.
void BuildEncryptionType(EncryptionType type, uint8_t out[kEncryptionTypeSize]);

// The device takes a new encryption type with an answer without data; an answer that
// carries data is an error.
std::optional<Accepted> DecodeEncryptionTypeAnswer(const uint8_t *data, size_t length);

// ---- Key loading -------------------------------------------------------------------

constexpr size_t kAesKeyDigits = 32;
constexpr size_t kSesKeyDigits = 16;

// Type 2, seven 0x00, the 16 key bytes. The text must be exactly 32 hexadecimal
// digits: the link refuses any other key text, so a device loaded with part of a key
// padded with zeros could no longer be reached with AES.
std::optional<FieldError> BuildAesKeyLoad(std::string_view keyText, uint8_t out[kKeyLoadSize]);
// Type 1, seven 0x00, the 8 key bytes, the 8 public-key bytes; each text exactly 16
// hexadecimal digits.
std::optional<FieldError> BuildSesKeyLoad(std::string_view keyText, std::string_view pubText,
                                          uint8_t out[kKeyLoadSize]);
// A key load succeeds with the exchange, whatever the answer carries.
std::optional<Accepted> DecodeKeyLoadAnswer(const uint8_t *data, size_t length);
