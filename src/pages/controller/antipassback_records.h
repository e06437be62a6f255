#pragma once
// Anti-passback: the controller's reset-time record (master switch and up to eight
// daily reset times), the reset of every card's state, and the per-card and all-card
// commands (reset, enable, disable, level). Request builders, answer decoders and the
// typed-text checks, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kApbResetTime = 0x8034;
constexpr uint16_t kApbReset = 0x8035;
constexpr uint16_t kApbCommand = 0x8056;

constexpr size_t kApbResetTimeRecordSize = 40;
constexpr size_t kApbRequestSize = 8;       // APB reset, and a command for every card
constexpr size_t kApbCardRequestSize = 16;  // a command for one card, UID appended
constexpr size_t kApbAnswerSize = 8;
constexpr int kApbResetTimes = 8;
// The answer to Set updates the master switch and only the first four times.
constexpr int kApbSetAnswerTimes = 4;

// Operation byte of the APB command. A level (0-9) goes in the same byte, so level 5
// is the same request as "enable".
enum class ApbOp : uint8_t {
    Disable = 4,
    Enable = 5,
    Reset = 6,
};
constexpr int kApbLevelMax = 9;

// ---- Reset times -------------------------------------------------------------------------

struct ApbResetTimeForm {
    bool enable = false;                                 // chkApbEnable
    std::array<bool, kApbResetTimes> timeEnabled{};      // chkApbTSC1 ... chkApbTSC8
    std::array<std::string, kApbResetTimes> times{       // edApbTS1 ... edApbTS8
        "00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00"};
};

// Control names of the time boxes and their enable boxes, time 1 first.
extern const std::array<const char *, kApbResetTimes> kApbTimeControls;
extern const std::array<const char *, kApbResetTimes> kApbTimeEnableControls;

// The 40-byte record. A time typed wrong refuses the record (naming its box), so one
// mistyped time can never send all eight as 00:00.
std::optional<FieldError> BuildApbResetTime(const ApbResetTimeForm &form,
                                            uint8_t out[kApbResetTimeRecordSize]);
// The Set and Get answers: exactly 40 bytes, or nullopt. Times as "%02d:%02d".
std::optional<ApbResetTimeForm> DecodeApbResetTime(const uint8_t *data, size_t length);

// Eight 0x00: resets the APB state of every card now.
void BuildApbReset(uint8_t out[kApbRequestSize]);

// ---- APB commands ------------------------------------------------------------------------

// edApbLevel: the digit 0-9; refused when it is anything else (a level typed wrong
// must never become level 0 on every card).
uint8_t ApbLevelFromText(FieldReader &r, std::string_view text);

// 0x01, operation, six 0x00: for every card.
void BuildApbAllCards(uint8_t op, uint8_t out[kApbRequestSize]);
// The same with the card's UID (least significant byte first) in bytes 8-15: for that
// card only. uidField names the box the UID was typed in (edCardAddUID or
// edApbResetUid); a UID pair that is not hexadecimal refuses the request, so another
// card is never addressed.
std::optional<FieldError> BuildApbCard(uint8_t op, std::string_view uidText,
                                       std::string_view uidField,
                                       uint8_t out[kApbCardRequestSize]);

// The all-cards commands succeed when the answer has 8 bytes and D[0] = 1.
bool ApbAllCardsDone(const uint8_t *data, size_t length);

enum class ApbCardResult {
    Done,
    NoCard,  // D[0] = 0: the controller has no such card ("No Card !")
};
// Exactly 8 bytes, or nullopt.
std::optional<ApbCardResult> DecodeApbCard(const uint8_t *data, size_t length);
