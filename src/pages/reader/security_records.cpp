/*
 * Turns the SECURITY page's typed text into request records and checks the device's answers by
 * their length. Each builder either returns a FieldError naming the refused field or fills out.
 * The PIN builder gathers its checks in a FieldReader, while the key builders stop at the first
 * text that ReadKeyText refuses. Key records are laid out as a type byte, seven zero bytes and
 * then the key material from offset 8.
 */
#include "security_records.h"

#include <cstring>

namespace {

// Offsets inside the records: the seed byte follows the 4-byte serial number, and keys start after
// the type byte and its seven zero bytes.
constexpr size_t kPinSeedAt = 4;
constexpr size_t kKeyAt = 8;
constexpr size_t kSesPubAt = 16;
constexpr size_t kSesKeySize = 8;

// Type bytes of a key load; they carry the same numbers as EncryptionType::Ses and
// EncryptionType::Aes.
constexpr uint8_t kLoadSesKeys = 1;
constexpr uint8_t kLoadAesKey = 2;

// Exactly digits characters, read as hexadecimal pairs into out. Anything else is
// refused in the name of field: a pair that is not hexadecimal with the conversion
// message that names it, a key of another length with a message that says how long
// it must be.
std::optional<FieldError> ReadKeyText(std::string_view field, std::string_view text,
                                      size_t digits, uint8_t *out)
{
    std::string bad;
    // The pair check runs first, on at most digits characters. Characters past that length are
    // never parsed and show up only through the length refusal below.
    if (!ParseHexBytes(text.substr(0, digits), digits / 2, out, 2, &bad) && !bad.empty())
        return Refusal(field, FieldRule::Pairs, bad);
    if (text.size() != digits)
        return Refusal(field, FieldRule::HexDigits, text, 0, int64_t(digits));
    return std::nullopt;
}

}  // namespace

// ---- Link PIN ----------------------------------------------------------------------

std::optional<FieldError> BuildSetPin(const SetPinForm &f, uint8_t out[kLinkPinRecordSize])
{
    FieldReader r;
    const uint32_t serial = r.hexOr("edSN", f.serial, 0xFFFFFFFF, 0);
    const uint32_t seed = r.hex("edSetPIN", f.seed, 0xFF);
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kLinkPinRecordSize);
    PutU32(out, serial);
    out[kPinSeedAt] = uint8_t(seed);
    return std::nullopt;
}

std::optional<PinAnswer> DecodePin(const uint8_t *d, size_t length)
{
    if (length != kLinkPinRecordSize)
        return std::nullopt;
    return PinAnswer{GetU16(d)};
}

// ---- Encryption type ---------------------------------------------------------------

EncryptionType EncryptionTypeFromButtons(bool aes, bool ses)
{
    if (aes)
        return EncryptionType::Aes;
    return ses ? EncryptionType::Ses : EncryptionType::None;
}

void BuildEncryptionType(EncryptionType type, uint8_t out[kEncryptionTypeSize])
{
    std::memset(out, 0, kEncryptionTypeSize);
    out[0] = uint8_t(type);
}

std::optional<Accepted> DecodeEncryptionTypeAnswer(const uint8_t *, size_t length)
{
    if (length != 0)
        return std::nullopt;
    return Accepted{};
}

// ---- Key loading -------------------------------------------------------------------

std::optional<FieldError> BuildAesKeyLoad(std::string_view keyText, uint8_t out[kKeyLoadSize])
{
    // The record is built locally and copied out only on success, so out is left untouched when
    // the key text is refused.
    uint8_t rec[kKeyLoadSize] = {};
    rec[0] = kLoadAesKey;
    if (auto e = ReadKeyText("edAESKey", keyText, kAesKeyDigits, rec + kKeyAt))
        return e;
    std::memcpy(out, rec, kKeyLoadSize);
    return std::nullopt;
}

std::optional<FieldError> BuildSesKeyLoad(std::string_view keyText, std::string_view pubText,
                                          uint8_t out[kKeyLoadSize])
{
    uint8_t rec[kKeyLoadSize] = {};
    rec[0] = kLoadSesKeys;
    if (auto e = ReadKeyText("edSESKey", keyText, kSesKeyDigits, rec + kKeyAt))
        return e;
    if (auto e = ReadKeyText("edSESPub", pubText, kSesKeyDigits, rec + kSesPubAt))
        return e;
    // The SES key fills bytes 8-15 and the public key bytes 16-23, which ends exactly at
    // kKeyLoadSize (24).
    static_assert(kKeyAt + kSesKeySize == kSesPubAt);
    std::memcpy(out, rec, kKeyLoadSize);
    return std::nullopt;
}

std::optional<Accepted> DecodeKeyLoadAnswer(const uint8_t *, size_t)
{
    return Accepted{};
}
