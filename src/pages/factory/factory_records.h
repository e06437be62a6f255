#pragma once
// The factory writes (serial number, model name, PIN), the serial-number arithmetic of
// the production line and the poll answer the Auto Factory loop reads. Qt-free.
//
// The three writes travel SES-encoded as the data of ordinary frames: Build* gives the
// plain record, SesEncodeRecord turns it into what goes on the wire.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pages/common/common_records.h"  // the identity answer
#include "ui/fields.h"
#include "pages/reader/reader_records.h"  // the card read record and the reader messages

constexpr uint16_t kFactorySerialWrite = 0x0001;  // also the identity read, without data
constexpr uint16_t kFactoryNameWrite = 0x0003;    // also Get Version, without data
constexpr uint16_t kFactoryPinWrite = 0x003F;
constexpr uint16_t kDoPattern = 0x1001;

constexpr size_t kSerialRecordSize = 8;
constexpr size_t kNameRecordSize = 16;
constexpr size_t kPinRecordSize = 16;
constexpr size_t kNameTextSize = 12;
constexpr size_t kNameAnswerSize = 16;
constexpr size_t kPinAnswerSize = 8;

// The reader's answer to the card check, sent as a reader message (0x0201): "Message
// Ok" for the expected card, "Message Warning" for any other.
constexpr int kBeepCardOk = 1;
constexpr int kBeepCardWrong = 3;

// The serial-number box read as hexadecimal ("0x" + text); 0 when it is not a number,
// which is what the device then receives.
uint32_t FactorySerialFromText(std::string_view text);

// Serial number (4, high byte first), 0x22, 0x07, 0x99, 0x99.
void BuildSerialRecord(std::string_view setSnText, uint8_t out[kSerialRecordSize]);

// The model name as the device stores it: the first 12 characters, blank-padded.
std::string PaddedModelName(std::string_view name);
// "3", "U", then 0x00 + the sub-model index when the sub-model list is in use
// (setModelIndex given; a negative index counts as 0), else 0x99, 0xAA; then the padded
// name.
void BuildNameRecord(std::string_view name, std::optional<int> setModelIndex,
                     uint8_t out[kNameRecordSize]);

// Serial number (4) from the option panel's S/N box (0 when not a number), the PIN (2),
// both high byte first, then ten zeros. False (and nothing written) when the PIN text is
// not hexadecimal or wider than 16 bits: a PIN the user did not type must never reach
// the device.
bool BuildPinRecord(std::string_view snText, std::string_view pinText,
                    uint8_t out[kPinRecordSize]);

// In place, with the tool's fixed SES encode key; len is a multiple of 8.
void SesEncodeRecord(uint8_t *record, size_t len);

// The Nova panels' RTC calibration output switch (512 Hz on PC13), a reader message.
void BuildNovaRtc512Record(uint8_t out[kReaderMessageSize]);

// DO pattern test: the pattern walks 0, 1, 2, 4, 8, 0, ...
uint16_t NextDoPattern(uint16_t pattern);
// 0, 0, pattern high, pattern low, then four zeros.
void BuildDoPatternRecord(uint16_t pattern, uint8_t out[kReaderMessageSize]);

// edSetSN2 read as a decimal number, plus step, written back "%08d". nullopt when the
// text is not a number: the caller shows the conversion message and changes nothing.
std::optional<std::string> StepSerialText(std::string_view text, int step);

// The first serial number of a month's block of 40,000: "%08d" of
// 1,000,000 * (year mod 100) + 40,000 * month - 29,999.
std::string FirstSerialOfMonth(int year, int month);


// The card read record (0x0101) as the production line reads it. Fields the answer is
// too short to carry stay empty, so a short answer never shows bytes of an older one.
struct FactoryPoll {
    enum class Kind {
        InputsOnly,  // fewer than 16 data bytes
        Event,       // a stored event (type 0x7000 and above) without a card
        EventCard,   // event 0x7001: time and card
        Key,         // 0x1001: keys typed on the reader
        Card,        // any other type below 0x7000: a card held to the reader
    };
    Kind kind = Kind::InputsOnly;
    uint16_t type = 0;
    std::optional<std::string> inputText;  // inputs 0 to 3 as "1"/"0", input 0 first
    std::optional<std::string> eventTime;  // "%04d/%02d/%02d %02d:%02d:%02d"
    std::optional<std::string> cardText;   // card number, or "KEY : " + the keys
};
FactoryPoll DecodeFactoryPoll(const uint8_t *d, size_t length);
