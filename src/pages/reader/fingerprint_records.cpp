/*
 * Builds and decodes the byte records of the fingerprint commands. Store requests share one 8-byte
 * layout assembled by StoreRequest: the operation in byte 1, the slot in bytes 2 to 5 and the
 * finger kind in byte 7. Template records instead put the slot in bytes 0 to 3 and the kind in
 * byte 5. A builder that can refuse writes to out only after every check has passed, so a refused
 * request leaves the caller's buffer unchanged. Each decoder accepts only its exact answer length.
 */
#include "fingerprint_records.h"

#include <cctype>
#include <cstring>

namespace {

// Offsets of the store layout. kTemplateKindAt is the kind's offset in template records, where the
// slot starts at byte 0.
constexpr size_t kSlotAt = 2;
constexpr size_t kKindAt = 7;
constexpr size_t kUidAt = 8;
constexpr size_t kTemplateKindAt = 5;

// Maps the duress check to 2 or 1. Delete and Get UID send 0 here instead of a kind.
uint8_t Kind(bool duress) { return duress ? kFingerDuress : kFingerNormal; }

std::optional<FieldError> CheckSlot(int slot)
{
    // For example, slot 0 is refused as Range with the text "0" and the bounds 1 and 2000.
    if (slot < kFingerSlotMin || slot > kFingerSlotMax)
        return Refusal("sbFingerNo", FieldRule::Range, std::to_string(slot), kFingerSlotMin, kFingerSlotMax);
    return std::nullopt;
}

// The 8 bytes of a UID-style text (UID or facility code), least significant first.
std::optional<FieldError> ReadUid(std::string_view field, std::string_view text, uint8_t *out)
{
    // The refusal carries the text as typed, not the partly converted bytes.
    if (!UidFromText(text, out))
        return RefuseNumber(field, text);
    return std::nullopt;
}

// 0, op, slot, 0, kind.
std::optional<FieldError> StoreRequest(FingerOp op, int slot, uint8_t kind, uint8_t *out)
{
    if (auto e = CheckSlot(slot))
        return e;
    // Zeroing first keeps bytes 0 and 6 zero. For example, Add of slot 5 as a normal finger gives
    // 00 01 00 00 00 05 00 01.
    std::memset(out, 0, kFingerRequestSize);
    out[1] = uint8_t(op);
    PutU32(out + kSlotAt, uint32_t(slot));
    out[kKindAt] = kind;
    return std::nullopt;
}

// The unsigned char cast keeps bytes above 0x7F from reaching isspace as negative values.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// ---- Store -------------------------------------------------------------------------

void BuildFingerCheck(uint8_t out[kFingerRequestSize])
{
    // This is the StoreRequest layout with operation Check, slot 1 and kind 1.
    const uint8_t check[kFingerRequestSize] = {0, 0, 0, 0, 0, 1, 0, 1};
    std::memcpy(out, check, kFingerRequestSize);
}

std::optional<FieldError> BuildFingerAdd(const FingerprintForm &f, uint8_t out[kFingerRequestSize])
{
    return StoreRequest(FingerOp::Add, f.slot, Kind(f.duress), out);
}

std::optional<FieldError> BuildFingerDelete(const FingerprintForm &f,
                                            uint8_t out[kFingerRequestSize])
{
    return StoreRequest(FingerOp::Delete, f.slot, 0, out);
}

std::optional<FieldError> BuildFingerSetUid(const FingerprintForm &f,
                                            uint8_t out[kFingerUidRequestSize])
{
    // The record is zeroed at 16 bytes, StoreRequest fills bytes 0 to 7 and the UID fills bytes 8
    // to 15.
    uint8_t rec[kFingerUidRequestSize] = {};
    if (auto e = StoreRequest(FingerOp::SetUid, f.slot, Kind(f.duress), rec))
        return e;
    if (auto e = ReadUid("edFingerUID", f.uid, rec + kUidAt))
        return e;
    std::memcpy(out, rec, kFingerUidRequestSize);
    return std::nullopt;
}

std::optional<FieldError> BuildFingerGetUid(const FingerprintForm &f,
                                            uint8_t out[kFingerRequestSize])
{
    return StoreRequest(FingerOp::GetUid, f.slot, 0, out);
}

void BuildFingerDeleteAll(uint8_t out[kFingerRequestSize])
{
    // This is the StoreRequest layout with operation DeleteAll, slot 1 and kind 0.
    const uint8_t all[kFingerRequestSize] = {0, uint8_t(FingerOp::DeleteAll), 0, 0, 0, 1, 0, 0};
    std::memcpy(out, all, kFingerRequestSize);
}

std::optional<FingerReadiness> DecodeFingerCheck(const uint8_t *d, size_t length)
{
    if (length != kFingerAnswerSize)
        return std::nullopt;
    return FingerReadiness{d[7] != 0};
}

std::optional<Accepted> DecodeFingerAck(const uint8_t *, size_t length)
{
    return length == kFingerAnswerSize ? std::optional(Accepted{}) : std::nullopt;
}

std::optional<Accepted> DecodeFingerUidAck(const uint8_t *, size_t length)
{
    return length == kFingerUidAnswerSize ? std::optional(Accepted{}) : std::nullopt;
}

std::optional<FingerUidView> DecodeFingerUid(const uint8_t *d, size_t length)
{
    if (length != kFingerUidAnswerSize)
        return std::nullopt;
    // Here the kind is read from byte 7 as in the store layout, whereas DecodeTemplate reads byte
    // 5.
    return FingerUidView{UidToText(d + kUidAt), d[kKindAt] == kFingerDuress};
}

// ---- Facility code -----------------------------------------------------------------

std::optional<FieldError> BuildFingerFacility(const FingerprintForm &f,
                                              uint8_t out[kFacilityRecordSize])
{
    uint8_t rec[kFacilityRecordSize] = {};
    // The code fills bytes 0 to 7, and bytes 8 to 15 stay zero from the initialiser.
    if (auto e = ReadUid("edFingerFacility", f.facility, rec))
        return e;
    std::memcpy(out, rec, kFacilityRecordSize);
    return std::nullopt;
}

std::optional<std::string> DecodeFingerFacility(const uint8_t *d, size_t length)
{
    if (length != kFacilityRecordSize)
        return std::nullopt;
    return UidToText(d);
}

// ---- Templates ---------------------------------------------------------------------

std::optional<FieldError> BuildTemplateRead(const FingerprintForm &f,
                                            uint8_t out[kFingerRequestSize])
{
    if (auto e = CheckSlot(f.slot))
        return e;
    std::memset(out, 0, kFingerRequestSize);
    // Unlike the store requests, the slot starts at byte 0 here.
    PutU32(out, uint32_t(f.slot));
    return std::nullopt;
}

std::optional<TemplateView> DecodeTemplate(const uint8_t *d, size_t length)
{
    if (length != kTemplateRecordSize)
        return std::nullopt;
    return TemplateView{UidToText(d + kUidAt), d[kTemplateKindAt] == kFingerDuress,
                        HexString(d + kTemplateAt, kTemplateSize)};
}

std::optional<FieldError> ParseTemplateText(std::string_view text, uint8_t out[kTemplateSize])
{
    constexpr const char *kField = "moFingerTemp";
    uint8_t bytes[kTemplateSize] = {};
    size_t n = 0;
    size_t i = 0;
    for (;;) {
        // Blanks are skipped only between pairs. For "0A 1B\nC" the loop stores 0x0A and 0x1B,
        // then the lone "C" is refused.
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::string_view pair = text.substr(i, 2);
        // A blank inside a pair is refused, so "0 A" is not read as 0x0A.
        if (pair.size() < 2 || IsBlank(pair[1])) {
            // One digit alone, or a character that is no digit: not a pair either way.
            return Refusal(kField, FieldRule::Pairs, WholeCharacters(text, i, 1));
        }
        const auto b = HexPair(pair);
        if (!b)
            return Refusal(kField, FieldRule::Pairs, WholeCharacters(text, i, 2));
        // The count check comes after the pair is decoded, so the 505th valid pair, not its
        // syntax, triggers TooManyBytes.
        if (n == kTemplateSize)
            return Refusal(kField, FieldRule::TooManyBytes, text, 0, int64_t(kTemplateSize));
        bytes[n++] = *b;
        i += 2;
    }
    // Pairs that are not supplied stay zero, so an empty memo copies 504 zero bytes.
    std::memcpy(out, bytes, kTemplateSize);
    return std::nullopt;
}

std::optional<FieldError> BuildTemplateWrite(const FingerprintForm &f,
                                             uint8_t out[kTemplateRecordSize])
{
    uint8_t rec[kTemplateRecordSize] = {};
    if (auto e = CheckSlot(f.slot))
        return e;
    PutU32(rec, uint32_t(f.slot));
    // The kind goes to byte 5, and the UID follows at byte 8 as in the store layout.
    rec[kTemplateKindAt] = Kind(f.duress);
    if (auto e = ReadUid("edFingerUID", f.uid, rec + kUidAt))
        return e;
    if (auto e = ParseTemplateText(f.templateText, rec + kTemplateAt))
        return e;
    std::memcpy(out, rec, kTemplateRecordSize);
    return std::nullopt;
}
