#pragma once
// WIEGAND: the four-channel Wiegand-to-RS-485 converter. Its four RS-485 IDs (one
// per Wiegand channel), how it presents card data on RS-485 and Wiegand-34, and what
// its card test shows of a poll answer. Request builders, answer decoders and the
// fallbacks for typed text that is not a number; Qt-free.
//
// The card test polls with the card read command of the READER page (kCardRead) and
// reads the same record; only its channel mask and the exact length differ.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/fields.h"

constexpr uint16_t kWiegandMode = 0x0210;
constexpr uint16_t kWiegandIds = 0x0211;

constexpr size_t kWiegandRecordSize = 8;
constexpr int kWiegandChannels = 4;

// ---- Channel IDs -------------------------------------------------------------------

// edWieId1 ... edWieId4, decimal, 16-bit. A box whose text is not a number sends its
// channel number (1 to 4); the others keep what they hold.
struct WiegandIdsForm {
    std::array<std::string, kWiegandChannels> ids{"0001", "0002", "0003", "0004"};
};
extern const std::array<const char *, kWiegandChannels> kWiegandIdControls;

// The four IDs, each 16-bit big-endian. An ID that does not fit 16 bits refuses the
// record.
std::optional<FieldError> BuildWiegandIds(const WiegandIdsForm &form,
                                          uint8_t out[kWiegandRecordSize]);
// Exactly 8 bytes; each ID as "%04d", the form identification should use too, so a
// Set after identification sends the IDs the module has.
std::optional<WiegandIdsForm> DecodeWiegandIds(const uint8_t *data, size_t length);
// "%04d"
std::string WiegandIdText(uint16_t id);

// ---- Mode --------------------------------------------------------------------------

constexpr int kWieIdModeItems = 2;      // "Single-ID", "Mutil-ID" (hidden)
constexpr int kWieRs485ModeItems = 2;   // "Standard Reader", "Keypad Reader"
constexpr int kWieRs485BitsItems = 4;   // "24 bits" ... "64 bits"
constexpr int kWie34Items = 2;          // "STANDARD", "HUAWEI"

struct WiegandModeForm {
    ListChoice idMode = 0;     // cmbWieIdMode
    ListChoice rs485Mode = 1;  // cmbWieRS485Mode
    ListChoice rs485Bits = 1;  // cmbWieRS485Bits
    ListChoice w34 = 0;        // cmbWie34
    bool rUid = false;  // chkWieRUID
};

// The four list indexes, R-UID (1/0), 0, 0, 0; a list without a selection refuses it.
std::optional<FieldError> BuildWiegandMode(const WiegandModeForm &form,
                                           uint8_t out[kWiegandRecordSize]);
// Exactly 8 bytes; a byte outside its list selects nothing (-1); R-UID only for 1.
// The answer to Set refreshes the lists but not R-UID: that is the page's choice.
std::optional<WiegandModeForm> DecodeWiegandMode(const uint8_t *data, size_t length);

// ---- Card test ---------------------------------------------------------------------

constexpr size_t kWiegandCardSize = 16;  // only answers of exactly this length are shown
constexpr int kWiegandShowPauseMs = 500;  // after a read is shown
constexpr int kWiegandPollPauseMs = 100;  // every cycle

// What one poll answer lights: the channel (0-based) its mask names alone, and the
// text for that channel's panel. A mask of no or several channels lights nothing.
struct WiegandCardView {
    std::optional<int> channel;
    std::string text;  // "KEY : " and the keys, or bytes 15 down to 8 as hexadecimal
};
// Exactly 16 bytes, or nothing to show.
std::optional<WiegandCardView> ViewWiegandCard(const uint8_t *data, size_t length);
// 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3, anything else none.
std::optional<int> ChannelFromMask(uint8_t mask);
