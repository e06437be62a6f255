#pragma once
// MIFARE, ISO15693 and MIFARE BLOCK: where a MIFARE card carries the number the reader
// reports, sector keys kept in the reader's EEPROM, single 16-byte blocks read and
// written through the reader, runs of 4-byte blocks of a vicinity card, and the cycle
// of the block test that waits for a card, reads one block and greets the card on the
// reader's display. Request builders, answer decoders and typed-text handling, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display_records.h"  // the block test greets the card with kDisplayRealTitle
#include "ui/fields.h"
#include "reader_records.h"   // and polls with kCardRead

constexpr uint16_t kM1IdSector = 0x0401;
constexpr uint16_t kM1EepromKey = 0x0402;
constexpr uint16_t kM1ReadBlock = 0x0403;
constexpr uint16_t kM1WriteBlock = 0x0404;
constexpr uint16_t k15693Read = 0x0411;
constexpr uint16_t k15693Write = 0x0412;

// Card access names its key with the MIFARE Classic authentication codes; the ID
// sector record uses 0 and 1 instead.
constexpr uint8_t kM1KeyTypeA = 0x60;
constexpr uint8_t kM1KeyTypeB = 0x61;

constexpr size_t kM1KeySize = 6;
constexpr size_t kM1BlockSize = 16;
constexpr int kM1Sectors = 40;          // 0..39
constexpr int kM1BlocksPerSector = 4;   // 0..3; block 3 is the sector trailer

constexpr const char *kM1DefaultKeyText = "A0B1C2D3E4F5";
constexpr const char *kM1DefaultWriteText = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

// ---- ID sector (0x0401): where the card number is read -----------------------------

constexpr size_t kM1IdSectorSize = 8;
constexpr int kM1IdByteCountMax = 8;
constexpr int kM1IdStartMax = 15;
constexpr int kM1KeyErrItems = 4;  // "None", "LED", "BEEP", "BEEP+LED"

struct M1IdSectorForm {
    bool keyB = false;     // rbM1IDKeyB
    int sector = 0;        // sbM1IDSector
    int block = 0;         // sbM1IDBlock
    int start = 0;         // sbM1IDStart
    int byteCount = 4;     // sbM1IDByte
    bool reverse = false;  // sbM1IDReverse
    ListChoice keyErrIndex = 1;  // cmbM1IDKeyErr
};

// Key type (0 A, 1 B), sector, block, start, byte count, reverse (1/0), key-error
// signal, 0.
void BuildM1IdSector(const M1IdSectorForm &f, uint8_t out[kM1IdSectorSize]);
// The 8-byte answer in the same layout. Refused when a value lies outside its
// control's range: a scroll bar would show its nearest end instead, and the next Set
// would send that.
std::optional<M1IdSectorForm> DecodeM1IdSector(const uint8_t *d, size_t length);

// ---- Key to EEPROM (0x0402) --------------------------------------------------------

constexpr size_t kM1EepromKeySize = 8;
constexpr size_t kM1EepromKeyAnswerSize = 8;

struct M1EepromKeyForm {
    bool keyB = false;                      // rbM1KeyB
    int sector = 1;                         // sbM1E2Sector
    std::string keyText = kM1DefaultKeyText;  // edM1Key
};
// 0x60/0x61, sector, the six key bytes. A key that is not 12 hexadecimal digits
// (a pair that does not convert, or digits missing) refuses the request; the page
// shows the conversion message.
RequestRecord<kM1EepromKeySize> BuildM1EepromKey(const M1EepromKeyForm &f);
inline bool M1EepromKeyAnswerOk(size_t length) { return length == kM1EepromKeyAnswerSize; }

// ---- Block read and write (0x0403, 0x0404) -----------------------------------------

constexpr size_t kM1AccessEepromSize = 16;  // the reader takes the key from its EEPROM
constexpr size_t kM1AccessKeySize = 24;     // the key travels in bytes 16-21
constexpr size_t kM1BlockRequestMax = kM1AccessKeySize + kM1BlockSize;  // 40
constexpr size_t kM1BlockAnswerSize = 32;
constexpr size_t kM1BlockDataOffset = 16;

struct M1BlockForm {
    bool keyB = false;                              // rbM1RWKeyB
    int sector = 1;                                 // sbM1Sector
    int block = 0;                                  // sbM1Block
    bool eeprom = false;                            // chkEEPROM
    std::string keyText = kM1DefaultKeyText;        // edM1RWKey
    std::string writeText = kM1DefaultWriteText;    // edM1Write
    const char *keyField = "edM1RWKey";             // the box keyText comes from
};

// 0x60/0x61, sector, block, zeros to byte 15; without EEPROM the six key bytes in
// 16-21 and two zeros (24 bytes), with EEPROM 16 bytes and the key text is not read.
// A key that is not 12 hexadecimal digits refuses the request.
RequestRecord<kM1BlockRequestMax> BuildM1ReadBlock(const M1BlockForm &f);
// The read request followed by the 16 bytes of writeText (32 or 40 bytes); data
// that is not 32 hexadecimal digits refuses it too.
RequestRecord<kM1BlockRequestMax> BuildM1WriteBlock(const M1BlockForm &f);
// Block 3 holds the sector's keys and access bits: the page writes only 0..2.
inline bool M1BlockWritable(int block) { return block >= 0 && block < kM1BlocksPerSector - 1; }

struct M1BlockAnswer {
    std::array<uint8_t, kM1BlockSize> data{};
    std::string text;  // 32 hexadecimal digits
};
// Read and write both answer 32 bytes, the block in 16-31.
std::optional<M1BlockAnswer> DecodeM1Block(const uint8_t *d, size_t length);

// ---- ISO15693 (0x0411, 0x0412) -----------------------------------------------------

constexpr size_t k15693HeaderSize = 8;
constexpr size_t k15693BlockBytes = 4;
constexpr int k15693CountMax = 8;  // sb15693Number holds the count minus one, 0..7
constexpr size_t k15693RequestMax = k15693HeaderSize + k15693CountMax * k15693BlockBytes;
// The header, the UID and one block: a one-block read is answered in 20 bytes.
constexpr size_t k15693AnswerMin = 20;
constexpr size_t k15693UidOffset = 8;
constexpr size_t k15693DataOffset = 16;

constexpr const char *k15693DefaultWriteText = "0000000000000000";

struct Iso15693Form {
    int firstBlock = 0;  // sb15693Block
    int countIndex = 1;  // sb15693Number: blocks minus one
    std::string writeText = k15693DefaultWriteText;  // ed15693Write
};

// First block, count minus one, six zeros.
void Build15693Read(const Iso15693Form &f, uint8_t out[k15693HeaderSize]);
// The read header, then (countIndex + 1) x 4 bytes from writeText (digits beyond
// those are not sent). A text with fewer digits than that, or a pair that is not
// hexadecimal, refuses the request.
RequestRecord<k15693RequestMax> Build15693Write(const Iso15693Form &f);

struct Iso15693Answer {
    std::string uidText;   // bytes 8-15 in the order they arrive
    std::string dataText;  // bytes 16 to the end
};
// Read and write both answer the header, the UID and at least one block (20 bytes).
std::optional<Iso15693Answer> Decode15693(const uint8_t *d, size_t length);

// ---- MIFARE BLOCK test -------------------------------------------------------------

// The poll record type of a MIFARE card in the field.
constexpr uint16_t kRecordMifareCard = 0x0201;

constexpr int kBlockRunDefaultTimeoutMs = 100;
constexpr int kBlockRunDefaultDelayMs = 50;
constexpr int kBlockRunGreetingPauseMs = 200;
constexpr int kBlockRunTitleCycle = 4;  // every fourth cycle shows the time instead

struct BlockRunTiming {
    int timeoutMs = kBlockRunDefaultTimeoutMs;  // every exchange of the cycle
    int delayMs = kBlockRunDefaultDelayMs;      // pause after the cycle
};
// edRunTimeout and edRunDelay, each with its own fallback when it is not a number.
// A negative delay waits 0 ms; a negative time-out takes the fallback, since a
// time-out of 0 would mean the 1200 ms default of every exchange.
BlockRunTiming BlockRunTimingFromTexts(std::string_view timeoutText, std::string_view delayText);

// The card of a poll answer: bytes 15 down to 8 as 16 digits, when the answer holds at
// least 16 bytes and its record type is a MIFARE card; nothing for any other answer.
std::optional<std::string> BlockRunCardUid(const uint8_t *d, size_t length);

// Counts the cycles while Title Change is on (and resets when it is off); true for
// the cycle that sends the time instead of polling, which also starts a new count.
bool BlockRunTimeCycle(int &counter, bool titleChange);

constexpr size_t kBlockRunTextMax = 128;  // edRunReadMessageT1
constexpr size_t kBlockRunMessageMax = 8 + kBlockRunTextMax;
constexpr uint8_t kBlockRunMessageSlot = 3;
constexpr uint8_t kBlockRunMessageSeconds = 10;

// Real-time title 0, 3, 0, flags (DisplayMessageFlags), 0, 10, 0, 0 and the text's
// bytes (in the language's character set, from the page) without blanks at either end,
// no terminator. More than 128 bytes are refused.
RequestRecord<kBlockRunMessageMax> BuildBlockRunGreeting(uint8_t flags, std::string_view text);
// 0, 3, 0, flags, 0, 0, 0, 0: the greeting taken off the display.
void BuildBlockRunGreetingOff(uint8_t flags, uint8_t out[8]);
// Eight zeros and "Now:%02d:%02d:%02d %d" (hours, minutes, seconds, milliseconds).
RequestRecord<40> BuildBlockRunTime(int hour, int minute, int second, int millisecond);

// Lines of the two logs.
std::string BlockRunUidLine(std::string_view uid);    // "UID:" + digits
std::string BlockRunDataLine(std::string_view data);  // "DATA:" + digits
// "Timeout:" and the local time as "%04d/%02d/%02d %02d:%02d:%02d".
std::string BlockRunTimeoutLine(const ClockSample &t);
