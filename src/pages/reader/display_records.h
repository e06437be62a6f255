#pragma once
// DISPLAY: the display's parameters (one number per setting), its titles and
// messages carried as UTF-16 with the high byte first, the real-time title, and the
// access events the display would show for a card holder. Request builders, answer
// decoders and typed-text handling, Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"
#include "reader_records.h"  // kReaderMessage carries the access events

constexpr uint16_t kDisplayParameter = 0x0502;
constexpr uint16_t kDisplayText = 0x0511;
constexpr uint16_t kDisplayRealTitle = 0x0512;

// ---- Parameters (0x0502) -----------------------------------------------------------

constexpr size_t kDisplayParameterSize = 8;

constexpr uint8_t kParamLanguage = 1;
constexpr uint8_t kParamEncode = 2;
constexpr uint8_t kParamHour = 3;
constexpr uint8_t kParamSound = 4;
constexpr uint8_t kParamAlarm = 5;
constexpr uint8_t kParamTitleMode = 17;
constexpr uint8_t kParamDateType = 18;
constexpr uint8_t kParamStatusShow = 19;
constexpr uint8_t kParamShowUid = 20;
constexpr uint8_t kParamShowDelay = 21;

// Items of the combo box that shows a parameter; 0 for the two that are not a list
// (status bits, show delay).
int DisplayParameterItems(uint8_t param);

// 0 (get), parameter, 0, 0, four zeros.
void BuildDisplayGet(uint8_t param, uint8_t out[kDisplayParameterSize]);
// 1 (set), parameter, 0, value, four zeros.
void BuildDisplaySet(uint8_t param, uint8_t value, uint8_t out[kDisplayParameterSize]);

// bit 0 chkStatusShow, bit 1 chkShowOrbit.
uint8_t StatusShowValue(bool status, bool orbit);
struct StatusShow {
    bool status = true;
    bool orbit = false;
};
StatusShow StatusShowFromValue(uint8_t value);

constexpr uint8_t kDefaultShowDelay = 30;
// Set Show Delay from edShowDelay: 30 when the text is not a number; a number beyond
// one byte (300, -1) refuses the request with the conversion message.
RequestRecord<kDisplayParameterSize> BuildShowDelaySet(std::string_view text);

// The value (byte 3) of an 8-byte answer. For a parameter shown in a list it is the item
// the value names (none for a value outside the list, which the page reports); for any
// other parameter, the value itself.
std::optional<ListChoice> DecodeDisplayParameter(const uint8_t *d, size_t length, uint8_t param);

// Set Volume and Get Volume: parameter 4, then (after the first succeeded) this
// pause, then parameter 5.
constexpr int kVolumePauseMs = 100;

// ---- Titles and messages (0x0511) --------------------------------------------------

constexpr uint8_t kSlotTitle1 = 0;
constexpr uint8_t kSlotTitle2 = 1;  // also the real-time title
constexpr uint8_t kSlotTitleMessage = 2;
constexpr uint8_t kSlotPopup = 3;

constexpr size_t kDisplayHeaderSize = 8;
constexpr size_t kTitleChars = 16;
constexpr size_t kMessageChars = 64;
constexpr size_t kHolderNameChars = 32;
constexpr size_t kDisplayTextMax = kDisplayHeaderSize + 2 * kMessageChars;  // 136

// Code units the slot's field carries: 16 for the titles, 64 for the messages.
size_t DisplaySlotChars(uint8_t slot);

// 0, slot, six zeros, then the text in the slot's field (40 or 136 bytes). Code
// units beyond the field are not sent; a character is never split. An empty text
// clears the slot: Clear Title Message is the title message set to "".
RequestRecord<kDisplayTextMax> BuildDisplayTextSet(uint8_t slot, std::u16string_view text);
// 0, slot, six zeros.
void BuildDisplayTextGet(uint8_t slot, uint8_t out[kDisplayHeaderSize]);

// Flags of a display message: bit 0 beeper, bit 1 green LED, bit 2 red LED.
uint8_t DisplayMessageFlags(bool beeper, bool green, bool red);

constexpr uint16_t kPopupDuration = 300;
// Pop-up: 0, 3, 0, flags, 300 (big-endian), 0, 0, then the 128-byte text.
RequestRecord<kDisplayTextMax> BuildShowMessage(uint8_t flags, std::u16string_view text);
// 0, 3, six zeros: the pop-up taken off.
void BuildOffMessage(uint8_t out[kDisplayHeaderSize]);

// The text of a title answer (more than 8 bytes): code units from byte 8 up to the
// first zero, the slot's field or the end of the answer, whichever comes first.
std::optional<std::u16string> DecodeDisplayText(const uint8_t *d, size_t length, uint8_t slot);

// Set Title #1 and #2 while the title mode shows "Auto": the mode item that is sent
// first (Mode#1, Mode#2), after this pause. Nothing in any other case.
constexpr int kTitleModeAuto = 0;
constexpr int kTitleModePauseMs = 100;
std::optional<uint8_t> TitleModeBeforeTitle(int titleModeIndex, uint8_t slot);

// ---- Real-time title (0x0512) ------------------------------------------------------

constexpr size_t kRealTitleSize = kDisplayHeaderSize + 2 * kTitleChars;  // 40
constexpr size_t kRealTitleAnswerSize = 8;

// 0, 1, 0, flags (bit 0 beeper, bit 1 LED), four zeros, the 32-byte text.
void BuildRealTitle(bool beep, bool led, std::u16string_view text, uint8_t out[kRealTitleSize]);
inline bool RealTitleAnswerOk(size_t length) { return length == kRealTitleAnswerSize; }

// ---- Access events (kReaderMessage) -----------------------------------------------

constexpr int kDisplayActions = 9;
// "Entry", "Exit", "Disable Card", "Invalid Card", "Invalid Door", "Invalid Timezone",
// "Re-Entry", "Re-Exit", "Invalid PIN".
constexpr uint8_t kDisplayActionCodes[kDisplayActions] = {1, 2, 17, 18, 19, 20, 21, 22, 23};
constexpr uint8_t kAccessEventMark = 5;  // byte 3 of every access event
constexpr uint8_t kApbResetCode = 0x31;
constexpr size_t kAccessEventSize = 16;
constexpr size_t kAccessNameSize = kAccessEventSize + 2 * kHolderNameChars;  // 80
constexpr size_t kApbResetSize = 8;

struct AccessEventForm {
    int actionIndex = 0;                       // cmbDisplayAction
    std::string holderText = "1";              // edDisplayHolder, hexadecimal
    std::string uidText = "00000000ABCD1234";  // edDisplayUID
    std::u16string name = u"Alice Sample";     // edDisplayName
};

// The UID as typed, first pair first: the text is padded with sixteen "0" and its
// first 16 characters read as 8 pairs; a pair that is not hexadecimal ends the
// conversion and it and the pairs after it are zero.
void DisplayUidBytes(std::string_view text, uint8_t out[kUidSize]);

// Holder: 0, action code, 0, 5, holder number (big-endian), eight zeros. The holder
// is 1 when its text is not hexadecimal; more digits than 32 bits hold refuse the
// request with the conversion message. An action index outside the list refuses it
// too (NoItem).
RequestRecord<kAccessNameSize> BuildDisplayHolder(const AccessEventForm &f);
// UID: as Holder, with the UID in bytes 8-15 in reverse: its first pair in byte 15.
RequestRecord<kAccessNameSize> BuildDisplayUid(const AccessEventForm &f);
// Name: as Holder, the UID in bytes 8-15 with its first pair in byte 8, then the name
// in 64 bytes (32 code units).
RequestRecord<kAccessNameSize> BuildDisplayName(const AccessEventForm &f);
// 0, 0x31, six zeros.
void BuildDisplayApbReset(uint8_t out[kApbResetSize]);

// ---- Designed values and Default ---------------------------------------------------

// What the page shows when it is built.
constexpr const char16_t *kDefaultTitle1 = u"WELCOME";
constexpr const char16_t *kDefaultTitle2 = u"OFFICE";
constexpr const char16_t *kDefaultRealTitle = u"HELLO";
constexpr const char16_t *kDefaultTitleMessage = u"Meeting Notice";
constexpr const char16_t *kDefaultPopup = u"Good morning.";
constexpr const char *kDefaultShowDelayText = "30";
constexpr int kDefaultShowUid = 1;  // "8H"

// What Default puts back: the three lists of the parameter group and the volumes.
struct DisplayDefaults {
    int language = 0;
    int encode = 0;
    int hour = 0;
    int sound = 5;
    int alarm = 9;
};
constexpr DisplayDefaults kDisplayDefaults{};
