/*
 * Turns controller form values into fixed-size request bytes and fixed-size answers back into
 * display text. Each builder that reads typed fields reads all of them through one FieldReader,
 * checks r.ok() once, and writes out only after that check, so a refused request leaves out as the
 * caller passed it. Each decoder first demands the exact answer length and returns nullopt
 * otherwise. Builder and decoder of the 40-byte controller data record share the offset constants
 * below, which keeps the two aligned.
 */
#include "controller_records.h"

#include <cstring>

// Field names reported on a bad Wiegand entry; element i names the box behind wie[i], which fills
// record byte 16 + i.
const std::array<const char *, 4> kControllerWieControls{
    "edControllerWie1", "edControllerWie2", "edControllerWie3", "edControllerWie4"};

namespace {

// Controller data record layout: Show ASCII at 7, the four Wiegand values at 16-19, the DI log
// mask at 20-21 and the DO log mask at 22-23.
constexpr size_t kShowAsciiAt = 7, kWieAt = 16, kDiLogAt = 20, kDoLogAt = 22;

}  // namespace

// ---- Door operation and door states ----------------------------------------------------

std::optional<FieldError> BuildDoorOperate(const DoorOperateForm &f,
                                           uint8_t out[kControllerRequestSize])
{
    FieldReader r;
    const uint8_t action = r.index("cmbRemoteDoor", f.action, kDoorActionItems);
    const uint8_t door = uint8_t(r.number("edRemoteDoor", f.door, 0xFF));
    const uint16_t time = uint16_t(r.number("edRemoteDoorTime", f.time, 0xFFFF));
    if (!r.ok())
        return r.error();
    // Zeroing first supplies the bytes not set below: byte 2 and bytes 6-7.
    std::memset(out, 0, kControllerRequestSize);
    out[0] = 0x01;
    out[1] = action;
    out[3] = door;
    PutU16(out + 4, time);
    return std::nullopt;
}

std::optional<std::string> DecodeDoorStatus(const uint8_t *d, size_t length)
{
    if (length != kControllerRequestSize)
        return std::nullopt;
    return BitsText(GetU16(d), kDoorStatusBits);
}

// ---- Remote outputs and module inputs/outputs ------------------------------------------

std::optional<FieldError> BuildRemoteDo(const RemoteDoForm &f, uint8_t out[kControllerRequestSize])
{
    FieldReader r;
    const uint8_t module = uint8_t(r.number("edRemoteDOID", f.module, 0xFF));
    const uint8_t channel = uint8_t(r.number("edRemoteDOCH", f.channel, 0xFF));
    const uint8_t state = r.index("cmbRemoteDO", f.state, kDoStateItems);
    const uint16_t time = uint16_t(r.number("edRemoteDOTime", f.time, 0xFFFF));
    if (!r.ok())
        return r.error();
    // No memset is needed here: bytes 0-3 and the 16-bit values at 4-5 and 6-7 cover all 8 bytes.
    out[0] = 0x00;
    out[1] = module;
    out[2] = 0x01;
    out[3] = channel;
    PutU16(out + 4, state);
    PutU16(out + 6, time);
    return std::nullopt;
}

uint8_t IoModuleOr0(FieldReader &r, std::string_view text)
{
    // The fallback 0 applies only to text that is not a number; the 0xFF limit still refuses a
    // number that is too large, such as 256.
    return uint8_t(r.numberOr("edRemoteDIID", text, 0xFF, 0));
}

void BuildIoRead(uint8_t module, uint8_t out[kControllerRequestSize])
{
    std::memset(out, 0, kControllerRequestSize);
    out[1] = module;
    out[2] = 0x02;
}

std::optional<IoStatusView> DecodeIoStatus(const uint8_t *d, size_t length)
{
    if (length != kControllerRequestSize)
        return std::nullopt;
    // Inputs come from bytes 2-3 and outputs from bytes 4-5; bytes 0-1 and 6-7 are not read.
    return IoStatusView{BitsText(GetU16(d + 2), kIoStatusBits),
                        BitsText(GetU16(d + 4), kIoStatusBits)};
}

// ---- Holidays --------------------------------------------------------------------------

void BuildClearHolidays(uint8_t out[kHolidayRecordSize]) { std::memset(out, 0, kHolidayRecordSize); }

// ---- Controller data record ------------------------------------------------------------

std::optional<FieldError> BuildControllerData(const ControllerDataForm &f,
                                              uint8_t out[kControllerDataRecordSize])
{
    FieldReader r;
    // A zeroed local record is filled and copied to out only after every field passed, so a
    // refused record never touches out.
    uint8_t rec[kControllerDataRecordSize] = {};
    for (size_t i = 0; i < 4; ++i)
        rec[kWieAt + i] = uint8_t(r.number(kControllerWieControls[i], f.wie[i], 0xFF));
    PutU16(rec + kDiLogAt, uint16_t(r.hex("edDiLog", f.diLog, 0xFFFF)));
    PutU16(rec + kDoLogAt, uint16_t(r.hex("edDoLog", f.doLog, 0xFFFF)));
    if (!r.ok())
        return r.error();
    // Bytes 1 and 4 are fixed values the controller expects.
    rec[1] = 0x1E;
    rec[4] = 0x01;
    rec[kShowAsciiAt] = f.showAscii ? 1 : 0;
    std::memcpy(out, rec, kControllerDataRecordSize);
    return std::nullopt;
}

std::optional<ControllerDataForm> DecodeControllerData(const uint8_t *d, size_t length)
{
    if (length != kControllerDataRecordSize)
        return std::nullopt;
    ControllerDataForm f;
    f.showAscii = d[kShowAsciiAt] != 0;
    for (size_t i = 0; i < 4; ++i)
        f.wie[i] = std::to_string(d[kWieAt + i]);
    f.diLog = HexText(GetU16(d + kDiLogAt), 4);
    f.doLog = HexText(GetU16(d + kDoLogAt), 4);
    return f;
}

// ---- Controller mode -------------------------------------------------------------------

std::optional<FieldError> BuildSetControllerMode(int modeIndex, uint8_t out[kControllerRequestSize])
{
    FieldReader r;
    const uint8_t index = r.index("cmbControllerMode", modeIndex, kControllerModeItems);
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kControllerRequestSize);
    // Index 0 goes out as byte 1 and index 3 as byte 4; DecodeControllerMode undoes this with its
    // offset 1, so an answer D[0] = 2 selects index 1.
    out[0] = uint8_t(index + 1);
    // Guard bytes: a stray request can never change the controller's mode.
    out[6] = 0x55;
    out[7] = 0xAA;
    return std::nullopt;
}

std::optional<ListChoice> DecodeControllerMode(const uint8_t *d, size_t length)
{
    if (length != kControllerRequestSize)
        return std::nullopt;
    return ListIndexFromByte(d[0], kControllerModeItems, 1);
}

// ---- Mode switches ---------------------------------------------------------------------

void BuildModeSwitch(ModeSwitch function, bool start, uint8_t out[kControllerRequestSize])
{
    std::memset(out, 0, kControllerRequestSize);
    // Byte 0 stays 0x00 from the memset; the enum's values 1-3 go straight into byte 1.
    out[1] = uint8_t(function);
    out[2] = start ? 1 : 0;
}
