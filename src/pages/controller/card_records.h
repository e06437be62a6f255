#pragma once
// The controller's card table: add (by slot or by UID), get by slot, delete (by slot,
// by UID, all), automatic card adding. Request builders, answer decoders and the
// typed-text fallbacks, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kCardAdd = 0x8051;
constexpr uint16_t kCardGet = 0x8052;
constexpr uint16_t kCardDelete = 0x8053;
constexpr uint16_t kCardAutoAdd = 0x8057;

constexpr size_t kCardRecordSize = 96;
constexpr size_t kCardRequestSize = 8;
constexpr size_t kCardDeleteUidSize = 16;
constexpr size_t kCardReplySize = 8;       // add and delete answers; get: no such card
constexpr size_t kCardAutoAddReplySize = 24;
// A get answer is the record from its slot number on; controllers append more after it.
constexpr size_t kCardGetSizes[] = {88, 104, 136};
constexpr size_t kCardNameChars = 16;      // what the record holds
constexpr size_t kCardNameReadChars = 32;  // what a longer get answer may carry
// Clearing the table takes the controller a while; do not hold the window past 1 s.
constexpr int kClearAllCardTimeoutMs = 1000;

enum class CardAddMode { ByNo, ByUid };

// The values of the CARD page as typed.
struct CardForm {
    std::string no, uid, pin, start, end, access, weekH;
    std::array<std::string, 6> times;  // TS1, TE1, TS2, TE2, TS3, TE3
    bool admin = false, disable = false, black = false;
    std::u16string name;
};

// ---- Typed text ----------------------------------------------------------------------

// edCardAddNo: 32-bit; 1 when it is not a number, refused through r when it is a
// number that does not fit (-1 would go out as FFFFFFFF).
uint32_t CardNoFromText(std::string_view text, FieldReader &r);
// What the CARD page refuses before it builds the add record, each field named by its
// control: a slot that does not fit (adding by slot), an access or week/holiday mask
// that is no hexadecimal number of its width, a window time that is not hh:mm within the
// day, and a name longer than the record holds or with half a character. Their
// fallbacks would open every door in every window (access FFF, week FF) or cut the name.
void CheckCardForm(const CardForm &form, CardAddMode mode, FieldReader &r);

struct CardDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};
// Year/month/day, optionally followed by hour:minute (and seconds, which are dropped);
// "-" may stand for "/". A two-digit year is 20yy. nullopt when it is not a real date.
std::optional<CardDateTime> CardDateTimeFromText(std::string_view text);
std::string CardDateTimeText(const CardDateTime &t);  // "%04d/%02d/%02d %02d:%02d"

// UID bytes of the record; a pair that is not hexadecimal and every pair left of it
// become 0x00 (the UID conversion gives them no value of their own).
void CardUidBytes(std::string_view text, uint8_t out[kUidSize]);
// PIN bytes; from a pair that is not hexadecimal on, the bytes are 0xFF (no digits).
void CardPinBytes(std::string_view text, uint8_t out[kPinSize]);

// ---- Requests --------------------------------------------------------------------------

uint8_t CardAddFlags(bool admin, bool disable, bool black, CardAddMode mode);
// The 96-byte record. Every field that does not convert takes its fallback; nothing
// stops the record from being built.
void BuildCardAdd(const CardForm &form, CardAddMode mode, uint8_t out[kCardRecordSize]);
// The same record with every field checked, for cards loaded from a file where nobody
// sees the fallbacks: a field that does not convert or does not fit is refused (the
// first one, named by its CSV column) and nothing is built. Empty dates, masks and
// window times take the open defaults; the slot (by slot: 1 and up), the UID (1 to 16
// hexadecimal digits, not all zero), the PIN (up to 16 hexadecimal digits, empty for
// none) and the name (at most 16 UTF-16 units) are never replaced.
std::optional<FieldError> BuildCardAddChecked(const CardForm &form, CardAddMode mode,
                                              uint8_t out[kCardRecordSize]);
void BuildCardGet(uint32_t no, uint8_t out[kCardRequestSize]);
void BuildCardDelete(uint32_t no, uint8_t out[kCardRequestSize]);
void BuildCardDeleteUid(std::string_view uidText, uint8_t out[kCardDeleteUidSize]);
// Always carries the fixed guard bytes, so a stray byte can never empty the table.
void BuildClearAllCards(uint8_t out[kCardRequestSize]);
void BuildAutoAddCard(uint8_t out[kCardRequestSize]);

// ---- Answers -----------------------------------------------------------------------------

// Add and delete answer 8 bytes; D[0] = 1 means the controller did it, anything else
// is its refusal.
struct CardVerdict {
    bool accepted = false;
};
std::optional<CardVerdict> DecodeCardVerdict(const uint8_t *data, size_t length);

// A card as the page shows it.
struct CardView {
    std::string no, uid, pin, start, end, access, weekH;
    std::array<std::string, 6> times;
    bool disable = false, user = false, admin = false, black = false;
    std::u16string name;
};

enum class CardGetResult { Record, NoRecord, Failed };

// Record for the three record lengths, NoRecord for 8 bytes, Failed otherwise.
CardGetResult DecodeCardGet(const uint8_t *data, size_t length, CardView *view);

// The same as a value: the card, or no card for an empty slot; nullopt for Failed.
struct CardGetAnswer {
    std::optional<CardView> card;
};
std::optional<CardGetAnswer> DecodeCardGetAnswer(const uint8_t *data, size_t length);
