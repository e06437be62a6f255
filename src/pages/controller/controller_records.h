#pragma once
// Operating a door controller directly: door operation and door states, remote
// outputs and the inputs/outputs of a module, the holiday table, the controller data
// record (Wiegand ports, log masks), the controller mode and the mode switches (module
// plug-and-play, engineer mode, adding cards). Request builders, answer decoders and
// the typed-text checks, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kControllerMode = 0x8011;
constexpr uint16_t kControllerData = 0x8012;
constexpr uint16_t kHolidays = 0x8021;
constexpr uint16_t kDoorOperate = 0x8071;    // with data: operate; without: door states
constexpr uint16_t kRemoteIo = 0x8072;       // operation 1: set an output; 2: read I/O
constexpr uint16_t kModeSwitches = 0x8079;

constexpr size_t kControllerRequestSize = 8;  // and the answer of the 8-byte commands
constexpr size_t kControllerDataRecordSize = 40;
constexpr size_t kHolidayRecordSize = 48;

constexpr int kDoorStatusBits = 12;
constexpr int kIoStatusBits = 16;

// ---- Door operation and door states ------------------------------------------------------

constexpr int kDoorActionItems = 4;  // "Open", "Remote Open", "Remote Close", "Local"

struct DoorOperateForm {
    int action = 0;           // cmbRemoteDoor item index
    std::string door = "1";   // edRemoteDoor, decimal byte
    std::string time = "10";  // edRemoteDoorTime, x100 ms, 16-bit
};
// 0x01, action, 0x00, door, time (16-bit), 0, 0. One field typed wrong refuses the
// request instead of operating door 1 for 1 s.
std::optional<FieldError> BuildDoorOperate(const DoorOperateForm &form,
                                           uint8_t out[kControllerRequestSize]);
// The door-state answer: exactly 8 bytes; bits 0-11 of D[0-1] as "1"/"0", door 1 first.
std::optional<std::string> DecodeDoorStatus(const uint8_t *data, size_t length);

// ---- Remote outputs and module inputs/outputs --------------------------------------------

constexpr int kDoStateItems = 2;  // "OFF", "ON"

struct RemoteDoForm {
    std::string module = "0";   // edRemoteDOID, decimal byte
    std::string channel = "1";  // edRemoteDOCH, decimal byte
    int state = 1;              // cmbRemoteDO item index: 0 OFF, 1 ON
    std::string time = "10";    // edRemoteDOTime, x100 ms, 16-bit
};
// 0x00, module, 0x01, channel, state (16-bit), time (16-bit). One field typed wrong
// refuses the request instead of switching another output.
std::optional<FieldError> BuildRemoteDo(const RemoteDoForm &form,
                                        uint8_t out[kControllerRequestSize]);

// edRemoteDIID: module 0 when the text is not a number, refused when it does not fit.
uint8_t IoModuleOr0(FieldReader &r, std::string_view text);
// 0x00, module, 0x02, five 0x00.
void BuildIoRead(uint8_t module, uint8_t out[kControllerRequestSize]);

struct IoStatusView {
    std::string di, dout;  // sixteen "1"/"0" each, input or output 1 first
};
// Exactly 8 bytes: D[2-3] inputs, D[4-5] outputs.
std::optional<IoStatusView> DecodeIoStatus(const uint8_t *data, size_t length);

// ---- Holidays -------------------------------------------------------------------------

// 48 bytes of 0x00 empty the holiday table; the answer has 48 bytes.
void BuildClearHolidays(uint8_t out[kHolidayRecordSize]);

// ---- Controller data record --------------------------------------------------------------

struct ControllerDataForm {
    bool showAscii = false;                              // chkCtrlShowAscii
    std::array<std::string, 4> wie{"1", "2", "3", "4"};  // edControllerWie1 ... 4, bytes
    std::string diLog = "0000";                          // edDiLog, 16-bit hexadecimal
    std::string doLog = "0000";                          // edDoLog, 16-bit hexadecimal
};
extern const std::array<const char *, 4> kControllerWieControls;

// The 40-byte record. One field typed wrong refuses the record, so the other Wiegand
// ports and the log masks are never reset behind the user's back.
std::optional<FieldError> BuildControllerData(const ControllerDataForm &form,
                                              uint8_t out[kControllerDataRecordSize]);
// Exactly 40 bytes: D[7] non-zero checks "Show ASCII", D[16-19] decimal, the masks "%04X".
std::optional<ControllerDataForm> DecodeControllerData(const uint8_t *data, size_t length);

// ---- Controller mode ----------------------------------------------------------------------

constexpr int kControllerModeItems = 4;  // "12 Door", "4 Door", "Floor", "Group card"

// Item index + 1, five 0x00, then the guard bytes 0x55 0xAA; refused when the list
// has no selection.
std::optional<FieldError> BuildSetControllerMode(int modeIndex,
                                                 uint8_t out[kControllerRequestSize]);
// Exactly 8 bytes: the item index D[0] - 1, or -1 (no selection) when D[0] names no
// item; the caller reports that as an error.
std::optional<ListChoice> DecodeControllerMode(const uint8_t *data, size_t length);

// ---- Mode switches ----------------------------------------------------------------------

enum class ModeSwitch : uint8_t {
    ModulePlugPlay = 1,
    EngineerMode = 2,
    AddingCards = 3,
};
// 0x00, function, 1 to start or 0 to stop, five 0x00 (plug-and-play is sent with 0).
// The controller's engineer mode is this switch, not the reader's engineer command.
void BuildModeSwitch(ModeSwitch function, bool start, uint8_t out[kControllerRequestSize]);

// Every 8-byte command of these sub-pages succeeds on an 8-byte answer.
inline bool ControllerReplyOk(size_t length) { return length == kControllerRequestSize; }
