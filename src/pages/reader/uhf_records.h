#pragma once
// UHF: the reader's ID-block record (where in the tag the reported number is found),
// and the UHF module's own text commands carried inside frames: tag memory read and
// write, transmit power, frequency band. Request builders, answer decoders and the
// checks of typed data, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fields.h"

constexpr uint16_t kUhfIdBlock = 0x0221;
constexpr uint16_t kUhfText = 0x0222;

constexpr size_t kUhfIdBlockSize = 8;

// ---- ID block ------------------------------------------------------------------------

constexpr int kUhfAutoItems = 4;     // "EPC", "---", "---", "OFF"
constexpr int kUhfMessageItems = 4;  // "None", "LED", "BEEP", "BEEP+LED"
constexpr uint8_t kUhfReverseFlag = 0x01;
constexpr uint8_t kUhfIdCheckFlag = 0x02;

struct UhfIdBlockForm {
    int autoMode = 0;     // cmbUHF_Auto
    int address = 2;      // sbUHF_AutoAddr, 0..39
    int length = 4;       // sbUHF_AutoLength, 1..8
    int start = 0;        // sbUHF_AutoStart, 0..15
    int byteCount = 8;    // sbUHF_AutoByte, 1..16
    bool reverse = false; // chkUHF_Reverse
    bool idCheck = false; // chkUHF_IdCheck
    int message = 1;      // cmbUHF_Message
    int same = 50;        // sbUHF_AutoSame, 0..255
};

// Mode, address, length, start, byte count, flags, message, same-tag delay. The flags
// byte is 1 for Reverse, else 2 for ID Check, else 0: the reader takes one of the two.
// A position outside its scroll bar's range, or a list without a selection, is refused.
std::optional<FieldError> BuildUhfIdBlock(const UhfIdBlockForm &f, uint8_t out[kUhfIdBlockSize]);

// What Get and Set show; the mode list keeps what it shows (autoMode is byte 0 as
// answered, for the record only).
struct UhfIdBlockView {
    int autoMode = 0;
    int address = 0, length = 0, start = 0, byteCount = 0;
    bool reverse = false;  // flags bit 0
    bool idCheck = false;  // flags bit 1
    ListChoice message = 0;  // -1 when the byte names no item
    int same = 0;
};
// Exactly 8 bytes.
std::optional<UhfIdBlockView> DecodeUhfIdBlock(const uint8_t *d, size_t length);

// ---- Text commands -------------------------------------------------------------------

// The request of a text command: the text's length (16 bits, counting the CR), the
// ASCII text and a CR, zero-padded to whole 8-byte blocks.
using UhfRequest = std::vector<uint8_t>;
UhfRequest UhfTextRequest(std::string_view text);

// The memory bank character of a tag memory command.
enum class UhfBank : char { Epc = '1', Tid = '2', User = '3' };

struct UhfMemoryForm {
    UhfBank bank = UhfBank::Epc;        // rbUHF_Epc / rbUHF_Tid / rbUHF_User
    int address = 2;                    // sbUHF_WriteAddr, 0..1024
    int length = 4;                     // sbUHF_WriteLength, 1..20
    std::string data = "FFFFFFFFFFFFFFFF";  // edUHF_WriteData, hexadecimal digits
};
constexpr size_t kUhfWriteDataMax = 32;

// "R<bank>,<address>,<length>", numbers decimal without leading zeros.
std::optional<FieldError> BuildUhfRead(const UhfMemoryForm &f, UhfRequest &out);
// "W<bank>,<address>,<length>,<data>" with the data as typed. Data that is not one or
// more hexadecimal digits is refused: a comma or a CR in it would change the command.
std::optional<FieldError> BuildUhfWrite(const UhfMemoryForm &f, UhfRequest &out);

// Tag memory answers are at least 8 bytes.
constexpr size_t kUhfMemoryAnswerMin = 8;
// The data of a read answer: the characters from byte 4 on, as many as the count in
// bytes 0-1 less 4, but never fewer than none nor past the bytes received.
std::optional<std::string> DecodeUhfRead(const uint8_t *d, size_t length);
// A write answer only has to arrive.
inline bool UhfWriteAnswerOk(size_t length) { return length >= kUhfMemoryAnswerMin; }

// Power: cmbPower holds "-2" to "25" dBm; the index goes out as two hex digits.
constexpr int kUhfPowerItems = 28;
constexpr int kUhfPowerDefault = 27;
// Band: cmbFrequency, sent as '1' + index.
constexpr int kUhfBandItems = 5;
constexpr int kUhfBandDefault = 4;

// Power and band answers are exactly 8 bytes.
constexpr size_t kUhfSettingAnswerSize = 8;

UhfRequest BuildUhfGetPower();  // "N0,00"
// "N1,%02X" of the index; a list without a selection is refused.
std::optional<FieldError> BuildUhfSetPower(int powerIndex, UhfRequest &out);
UhfRequest BuildUhfGetBand();  // "N4,00"
// "N5,0" and '1' + index.
std::optional<FieldError> BuildUhfSetBand(int bandIndex, UhfRequest &out);

// What a power or band answer selects: nothing when the answer's count (byte 1) is not
// 6, or the power digits are not hexadecimal.
struct UhfSettingView {
    std::optional<int> index;
};
// Exactly 8 bytes. Bytes 4-5 as two hex digits; past the list's end it selects the
// last item (25 dBm).
std::optional<UhfSettingView> DecodeUhfPower(const uint8_t *d, size_t length);
// Exactly 8 bytes. Bytes 4-5 as two decimal digits; a band outside 1..5 selects the
// last (EU).
std::optional<UhfSettingView> DecodeUhfBand(const uint8_t *d, size_t length);
// Set answers only need their length.
inline bool UhfSettingAnswerOk(size_t length) { return length == kUhfSettingAnswerSize; }
