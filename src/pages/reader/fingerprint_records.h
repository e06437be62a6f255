#pragma once
// FINGERPRINT: the fingerprint store of a fingerprint reader, slot by slot (enrol,
// delete, the card UID bound to a slot and whether it is a duress finger), the raw
// template of a slot, the facility code and the sensor's readiness. Request builders,
// answer decoders and the checks of typed text; Qt-free.
//
// UIDs and the facility code are typed as hexadecimal numbers and travel least
// significant byte first, as the card UIDs of the controller pages do.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kFingerStore = 0x0601;
constexpr uint16_t kFingerFacility = 0x0602;
constexpr uint16_t kFingerTemplate = 0x0611;
constexpr int kFingerTemplateTimeoutMs = 1000;

constexpr size_t kFingerRequestSize = 8;
constexpr size_t kFingerUidRequestSize = 16;
constexpr size_t kFingerAnswerSize = 8;
constexpr size_t kFingerUidAnswerSize = 16;
constexpr size_t kFacilityRecordSize = 16;
constexpr size_t kTemplateRecordSize = 520;
constexpr size_t kTemplateSize = 504;
constexpr size_t kTemplateAt = 16;

constexpr int kFingerSlotMin = 1;
constexpr int kFingerSlotMax = 2000;

// Byte 1 of a store request.
enum class FingerOp : uint8_t {
    Check = 0,
    Add = 1,
    Delete = 2,
    SetUid = 3,
    GetUid = 4,
    DeleteAll = 5,
};

constexpr uint8_t kFingerNormal = 1;
constexpr uint8_t kFingerDuress = 2;

struct FingerprintForm {
    int slot = 1;                           // sbFingerNo
    std::string uid = "0000000000000000";   // edFingerUID, up to 16 hexadecimal digits
    bool duress = false;                    // chkFingerDuress
    std::string facility = "0000000000000000";  // edFingerFacility
    std::string templateText;               // moFingerTemp, 1008 hexadecimal digits
};

// A slot outside 1..2000 (the scroll bar's range) refuses every request that names
// it; a UID or facility code with a pair that is not hexadecimal refuses its request
// (a short one is padded with zeros on the left), so no other card is bound.

// ---- Store -------------------------------------------------------------------------

// "Fingerprint ON": 0, 0, 0, 0, 0, 1, 0, 1.
void BuildFingerCheck(uint8_t out[kFingerRequestSize]);
// 0, 1, slot (32-bit big-endian), 0, finger kind.
std::optional<FieldError> BuildFingerAdd(const FingerprintForm &form,
                                         uint8_t out[kFingerRequestSize]);
// 0, 2, slot, 0, 0.
std::optional<FieldError> BuildFingerDelete(const FingerprintForm &form,
                                            uint8_t out[kFingerRequestSize]);
// 0, 3, slot, 0, finger kind, then the 8 UID bytes, least significant first.
std::optional<FieldError> BuildFingerSetUid(const FingerprintForm &form,
                                            uint8_t out[kFingerUidRequestSize]);
// 0, 4, slot, 0, 0.
std::optional<FieldError> BuildFingerGetUid(const FingerprintForm &form,
                                            uint8_t out[kFingerRequestSize]);
// "Del All FingerPrint": 0, 5, 0, 0, 0, 1, 0, 0.
void BuildFingerDeleteAll(uint8_t out[kFingerRequestSize]);

// The sensor's readiness: exactly 8 bytes, ready when byte 7 is not zero.
struct FingerReadiness {
    bool ready = false;
    // What the status line shows, in its success or error colour.
    const char *text() const { return ready ? "Is Ready." : "Not ready!"; }
};
std::optional<FingerReadiness> DecodeFingerCheck(const uint8_t *data, size_t length);

// Add and Set UID succeed with exactly 16 answer bytes, Delete and Delete All with 8:
// an answer of another length is an error even when the device reports success.
std::optional<Accepted> DecodeFingerAck(const uint8_t *data, size_t length);      // 8
std::optional<Accepted> DecodeFingerUidAck(const uint8_t *data, size_t length);   // 16

// What a slot's UID shows: bytes 15 down to 8, and the duress mark.
struct FingerUidView {
    std::string uid;  // 16 digits, most significant first
    bool duress = false;
};
// Get Finger UID: exactly 16 bytes; duress when byte 7 is 2.
std::optional<FingerUidView> DecodeFingerUid(const uint8_t *data, size_t length);

// ---- Facility code -----------------------------------------------------------------

// The 8 bytes of the code, least significant first, then 8 zero bytes.
std::optional<FieldError> BuildFingerFacility(const FingerprintForm &form,
                                              uint8_t out[kFacilityRecordSize]);
// Exactly 16 bytes: bytes 7 down to 0 as 16 digits.
std::optional<std::string> DecodeFingerFacility(const uint8_t *data, size_t length);

// ---- Templates ---------------------------------------------------------------------

// Read Template: slot (32-bit big-endian), four 0x00.
std::optional<FieldError> BuildTemplateRead(const FingerprintForm &form,
                                            uint8_t out[kFingerRequestSize]);

struct TemplateView {
    std::string uid;           // bytes 15 down to 8
    bool duress = false;       // byte 5 is 2
    std::string templateText;  // bytes 16-519, "%02X" per byte
};
// Exactly 520 bytes; the reader's 8-byte error answer shows nothing.
std::optional<TemplateView> DecodeTemplate(const uint8_t *data, size_t length);

// The template bytes from the memo text: hexadecimal pairs from the start, blanks and
// line breaks allowed between pairs; a text of fewer than 504 pairs leaves the rest
// zero (an empty memo writes 504 zero bytes). A pair that is not hexadecimal, a digit
// left over without its partner, or more than 504 pairs refuses the text, so a
// template is never written corrupt or cut.
std::optional<FieldError> ParseTemplateText(std::string_view text, uint8_t out[kTemplateSize]);

// Write Template: slot, 0, finger kind, 0, 0, the UID least significant first, then
// the 504 template bytes.
std::optional<FieldError> BuildTemplateWrite(const FingerprintForm &form,
                                             uint8_t out[kTemplateRecordSize]);
