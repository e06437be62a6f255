#pragma once
// DIDO: input/output modules with up to sixteen digital inputs and outputs, and the
// analogue variants. The NO/NC record (input and output modes, the sense of each input
// and output, the input-to-output links), switching the outputs, and the live test
// that mirrors the inputs and, on analogue models, six analogue readings. Request
// builders, answer decoders and the test's bookkeeping; Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kDoOutputs = 0x1001;
constexpr uint16_t kDidoNoNc = 0x1002;
constexpr uint16_t kAnalogTest = 0x1005;  // the outputs command of the analogue models

constexpr size_t kDidoRecordSize = 8;
constexpr size_t kAnalogAnswerSize = 40;
constexpr int kDidoChannels = 16;
constexpr int kAnalogChannels = 6;

// ---- A row of sixteen check boxes --------------------------------------------------

// Box n (1-based) is bit n-1 of a 16-bit mask, sent big-endian; boxes a model hides
// count as much as the shown ones.
using CheckRow = std::array<bool, kDidoChannels>;
uint16_t RowMask(const CheckRow &row);
CheckRow RowFromMask(uint16_t mask);
// The "DI", "DO" and "LINK" buttons: a row whose first box is checked is cleared,
// any other row is checked whole.
CheckRow ToggledRow(const CheckRow &row);

// ---- NO/NC, modes and links ----------------------------------------------------------

constexpr int kDiModeItems = 2;  // "Normal", "Hold"
constexpr int kDoModeItems = 2;  // "Normal", "Restore"

struct DidoNoNcForm {
    ListChoice diMode = 1;  // cmbDIMode
    ListChoice doMode = 0;  // cmbDOMode
    CheckRow diNoNc{};  // chkDI1 ... chkDI16
    CheckRow doNoNc{};  // chkDON1 ... chkDON16
    CheckRow link{};    // chkLINK1 ... chkLINK16
};

// DI mode, DO mode, DI mask, DO mask, link mask; a mode list without a selection
// refuses the record.
std::optional<FieldError> BuildDidoNoNc(const DidoNoNcForm &form, uint8_t out[kDidoRecordSize]);
// Exactly 8 bytes; a mode byte outside its list selects nothing (-1).
std::optional<DidoNoNcForm> DecodeDidoNoNc(const uint8_t *data, size_t length);

// ---- Outputs -----------------------------------------------------------------------

// 0, 0, output mask, 0, 0, 0, 0: the Set DO request and the test's output change.
void BuildOutputs(uint16_t outputMask, uint8_t out[kDidoRecordSize]);

// The answer to Set DO: exactly 8 bytes, inputs in bytes 0-1, outputs in bytes 2-3.
struct DidoStates {
    uint16_t inputs = 0;
    uint16_t outputs = 0;
};
std::optional<DidoStates> DecodeDidoStates(const uint8_t *data, size_t length);

// ---- Live test -------------------------------------------------------------------

constexpr int kDidoTestDelayMs = 100;
// edAutoDelay: 100 ms when the text is not a number, no pause for a negative one.
int DidoTestDelayMs(std::string_view text);

// The analogue models (0x0303, 0x0304) are tested with their own command and answer
// with their analogue readings.
bool IsAnalogModel(uint16_t model);
uint16_t DidoTestCommand(uint16_t model);

// Raw readings are scaled to volts (AI1-AI4) and milliamperes (AI5, AI6).
constexpr double kVoltScale = 115.0;
constexpr double kMilliampScale = 124.0;

// One test answer: 8 bytes carry the inputs; 40 bytes also the six analogue readings
// (16-bit big-endian from byte 8). Any other length shows nothing.
struct DidoTestView {
    uint16_t inputs = 0;
    bool analog = false;
    std::array<std::string, kAnalogChannels> raw;     // edAI1 ... edAI6, decimal
    std::array<std::string, kAnalogChannels> scaled;  // edAV1 ... edAV6, "%0.1f"
};
std::optional<DidoTestView> DecodeDidoTest(const uint8_t *data, size_t length);

// The test sends the outputs only when they differ from what the device last took;
// otherwise it sends the command without data, which only reads the states. A mask
// counts as taken only once an exchange that carried it succeeded, so a change that
// failed is sent again on the next cycle.
class DidoTestOutputs {
public:
    // The request of this cycle for the boxes' mask: 8 bytes when it must be sent,
    // else 0 (no data).
    size_t request(uint16_t mask, uint8_t out[kDidoRecordSize]) const;
    // Called after every exchange of the test with the mask and length it sent; ok
    // when the exchange succeeded and its answer was one the test reads.
    void exchanged(uint16_t mask, size_t sentLength, bool ok);

    // The test's result: it succeeded when it made at least one exchange and every
    // exchange of the run succeeded; failures are counted, not hidden.
    int succeeded() const { return succeeded_; }
    int failed() const { return failed_; }
    bool ok() const { return succeeded_ > 0 && failed_ == 0; }

private:
    std::optional<uint16_t> taken_;
    int succeeded_ = 0;
    int failed_ = 0;
};
