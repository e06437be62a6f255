#pragma once
// READER: card mode, output interface, message mode, test messages and the card read
// record a reader answers to its poll. Request builders, answer decoders and the
// fallbacks for typed text that is not a number; Qt-free.
//
// The card read record (command 0x0101) is read by every live card test (READER,
// Wiegand, MIFARE block test, factory loop), so its field readers are public here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kCardRead = 0x0101;
constexpr uint16_t kReaderMessage = 0x0201;
constexpr uint16_t kOutputInterface = 0x0202;
constexpr uint16_t kCardMode = 0x0203;
constexpr uint16_t kMessageMode = 0x0204;

// Every Get/Set of this page answers the device's current 8-byte record.
constexpr size_t kReaderSettingsSize = 8;
constexpr size_t kReaderMessageSize = 8;

// ---- Card mode ---------------------------------------------------------------------

// The sub-pages of pnReaderCard, in tab order; which one is in front decides what the
// card-type word means.
enum class CardSubPage { EM, M1, MIC, Orbit };

// Bits of the card-type word on the MIFARE and ISO14443A/B/ISO15693 sub-pages.
constexpr uint16_t kM1Uid = 0x01, kM1Block = 0x02, kM1Type7Byte = 0x04;
constexpr uint16_t kTypeA = 0x01, kTypeABlock = 0x02, kType7Byte = 0x04, kType15693 = 0x10,
                   kTypeB = 0x20, kTypeBG = 0x40;
// Bit 3 of the ISO14443A/B/ISO15693 word has no box and is never sent.

constexpr uint8_t kGreenModeFlag = 0x01;
constexpr uint8_t kResetModeFlag = 0x02;

// The card-type controls of all four sub-pages plus the shared fields.
constexpr uint16_t kSameCardDelayFallback = 10;  // x100 ms
constexpr uint16_t kMessageDelayFallback = 30;   // x10 ms

struct CardModeForm {
    CardSubPage subPage = CardSubPage::EM;
    int emIndex = 0;  // cmbCardMode
    bool m1Uid = true, m1Block = false, m1Type7Byte = false;
    bool typeA = true, typeABlock = false, type7Byte = false, type15693 = false, typeB = false,
         typeBG = true;
    std::string sameCardText = "10";  // edSameCard, x100 ms
    bool greenMode = true;
    bool resetMode = true;
};

uint16_t CardTypeWord(const CardModeForm &f);
// Writes the bits of word into the controls of f.subPage (EM: index = word - 1, -1
// when the word names no item); the other sub-pages keep what they show.
void ApplyCardTypeWord(CardModeForm &f, uint16_t word);

// Card-type word, same-card delay, 0, flags, 0, 0. A delay that is not a number is sent
// as 10; one that does not fit 16 bits is refused (edSameCard) and nothing is built.
std::optional<FieldError> BuildCardModeRecord(const CardModeForm &f, uint8_t out[kReaderSettingsSize]);

struct CardModeAnswer {
    uint16_t cardType = 0;
    uint16_t sameCardDelay = 0;
    uint8_t flags = 0;

    bool greenMode() const { return flags & kGreenModeFlag; }
    bool resetMode() const { return flags & kResetModeFlag; }
};
std::optional<CardModeAnswer> DecodeCardMode(const uint8_t *d, size_t length);

// ---- Output interface --------------------------------------------------------------

struct InterfaceForm {
    int interfaceIndex = 2;  // cmbInterface
    int wieBitsIndex = 0;    // cmbWieBits
    int rs485BitsIndex = 3;  // cmbRS485Bits
    bool rUid = false;       // chkRUID
};

// Interface, Wiegand bits, RS-485 bits, R-UID (1 or 0), then four zeros.
void BuildInterfaceRecord(const InterfaceForm &f, uint8_t out[kReaderSettingsSize]);
// R-UID is ticked only by the value 1.
std::optional<InterfaceForm> DecodeInterface(const uint8_t *d, size_t length);

// ---- Message mode ------------------------------------------------------------------

constexpr uint16_t kMessageActive = 0x80;
constexpr uint16_t kMessageLedMask = 0x7F;

struct MessageModeForm {
    int ledIndex = 3;  // cmbMessageLed
    bool active = false;
    std::string ledDelayText = "30";   // x10 ms
    std::string beepDelayText = "30";  // x10 ms
};

uint16_t MessageModeWord(int ledIndex, bool active);
// Message word, LED delay, beep delay, 0, 0. A delay that is not a number is sent as 30;
// one that does not fit 16 bits is refused (edMessageLedDelay, edMessageBeepDelay).
std::optional<FieldError> BuildMessageModeRecord(const MessageModeForm &f, uint8_t out[kReaderSettingsSize]);

struct MessageModeAnswer {
    int ledIndex = 0;
    bool active = false;
    uint16_t ledDelay = 0;
    uint16_t beepDelay = 0;
};
std::optional<MessageModeAnswer> DecodeMessageMode(const uint8_t *d, size_t length);

// ---- Reader messages ---------------------------------------------------------------

// The items of cmbMessage: 0 "None" to 6 "Error" are message codes, the last two are
// the reader's power state, sent as message 0x10.
constexpr int kMessageReaderSleep = 7;
constexpr int kMessageReaderRun = 8;
constexpr uint8_t kPowerStateMessage = 0x10;
constexpr uint8_t kMessageOk = 1;

// 0, message, 0, sleep, 0, 0, 0, 0.
void BuildTestMessageRecord(int messageIndex, uint8_t out[kReaderMessageSize]);
// The answer to a card read: the chosen message when it is one of 1..6, else "Message Ok".
uint8_t AcknowledgeMessage(int messageIndex);
void BuildAcknowledgeRecord(int messageIndex, uint8_t out[kReaderMessageSize]);

// ---- Card test loop ----------------------------------------------------------------

constexpr int kDefaultReadDelayMs = 100;
constexpr int kAcknowledgeDelayMs = 200;
// The poll interval typed in edReadDelay. Text that is not a number polls every
// 100 ms; a negative number polls without a pause.
int ReadDelayMs(std::string_view text);

// ---- Card read record (answer to 0x0101) -------------------------------------------

constexpr uint16_t kRecordKey = 0x1001;
constexpr uint16_t kRecordPin = 0x1002;
constexpr uint16_t kRecordEventFirst = 0x7000;  // stored events from here up
constexpr uint16_t kRecordEventCard = 0x7001;
constexpr size_t kCardReadMinSize = 6;     // type, channel mask, DI word
constexpr size_t kCardReadFullSize = 16;   // a read with its number or characters
constexpr size_t kCardReadLongSize = 24;   // a 16-byte card number
constexpr size_t kEventTimeSize = 23;      // an event up to its second byte
constexpr size_t kEventCardSize = 56;      // an event with the card that caused it
constexpr size_t kEnteredCharsMax = 16;

struct CardReadRecord {
    size_t length = 0;  // data bytes of the answer
    uint16_t type = 0;  // bytes 0-1
    uint8_t channelMask = 0;  // byte 2
    uint16_t di = 0;          // bytes 4-5

    bool full() const { return length >= kCardReadFullSize; }
    bool isEvent() const { return type >= kRecordEventFirst; }
};
// Nothing for an answer too short to carry the DI word.
std::optional<CardReadRecord> DecodeCardRead(const uint8_t *d, size_t length);

// "1"/"0" for DI bits 0 to count-1, bit 0 first; the card read record carries four.
inline std::string DiText(uint16_t di, int count = 4) { return BitsText(di, count); }
// The keys or PIN digits from byte 8: at most 16, up to the first zero byte or the end
// of the answer.
std::string EnteredChars(const uint8_t *d, size_t length);
// Bytes 15 down to 8; with a 16-byte number (24 bytes or more), bytes 23 down to 16,
// " - ", then bytes 15 down to 8.
std::string CardNumberText(const uint8_t *d, size_t length);
// The event's time from bytes 16-22, "%04d/%02d/%02d %02d:%02d:%02d"; nothing when
// the answer stops before it.
std::optional<std::string> EventTimeText(const uint8_t *d, size_t length);
// The card of an event: "%d" of bytes 50-53 when byte 55 is 16 or less, else bytes 47
// down to 40; nothing when the answer stops before byte 55.
std::optional<std::string> EventCardText(const uint8_t *d, size_t length);

// What the READER card test shows for one answer.
struct CardTestView {
    std::string diText;                   // pnReadDI
    std::optional<std::string> typeText;  // pnReadType
    std::optional<std::string> idText;    // pnReadID
    std::optional<std::string> timeText;  // caption of btnAutoRead
    bool highlight = false;               // pnReadID and pnReadType yellow
    bool acknowledge = false;             // answer the reader with a message
};
std::optional<CardTestView> ViewCardRead(const uint8_t *d, size_t length);
