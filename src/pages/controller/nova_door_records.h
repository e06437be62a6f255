#pragma once
// The Nova wall-box controller's door record: lock, exit button and door sensor,
// forced entry and held-open alarms, blacklist and duress handling, chosen from lists.
// One 128-byte record answers both Set and Get. Request builder, answer decoder and
// the typed-text checks, Qt-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/fields.h"

constexpr uint16_t kNovaDoorData = 0x8031;
constexpr size_t kNovaDoorRecordSize = 128;

// Item counts of the lists; every list travels as its item index.
constexpr int kNovaDoItems = 5;   // "None", "DO1" ... "DO4"
constexpr int kNovaDiItems = 6;   // "None", "DI1" ... "DI5"
constexpr int kNovaMsgItems = 3;  // "None", "Beep", "Alarm"

// The controls of the Nova door record, as the page holds them: list indexes (-1 when
// nothing is selected), check boxes and the two typed texts. Defaults are the form's.
struct NovaDoorForm {
    int lockDo = 1;        // cmbNovaLockDO
    int buttonDi = 1;      // cmbNovaButtonDI
    int blackDo = 0;       // cmbNovaBlackDO
    int blackMsg = 0;      // cmbNovaBlackMSG
    int duressDo = 0;      // cmbNovaDuressDO
    int sensorDi = 0;      // cmbNovaSensorDI
    int forceDo = 0;       // cmbNovaForceDO
    int forceMsg = 0;      // cmbNovaForceMSG
    int timeoutDo = 0;     // cmbNovaTimeoutDO
    int timeoutMsg = 0;    // cmbNovaTimeoutMSG
    bool buttonTimezone = false;  // chkNovaButtonTimezone
    bool buttonLog = false;       // chkNovaButtonLog
    bool sensorLog = false;       // chkNovaSensorLOG
    bool forceEnable = false;     // chkNovaForceEnable
    std::string duressPin;        // edNovaDuressPIN, packed like a card PIN
    std::string timeout = "0";    // edNovaTimeoutTime, 16-bit decimal
};

// The 128-byte record. A duress PIN pair that is not hexadecimal, a timeout that is not
// a number or does not fit 16 bits, or a list without a selection refuses the whole
// record: no field is replaced by a default behind the user's back.
std::optional<FieldError> BuildNovaDoor(const NovaDoorForm &form,
                                        uint8_t out[kNovaDoorRecordSize]);

// A Set or Get answer decoded into every control. A list whose byte names no item
// is left without a selection (-1) and named in unlisted, which makes the answer an
// error for the result line while the other controls still show what came back.
struct NovaDoorAnswer {
    NovaDoorForm form;
    std::vector<std::string> unlisted;  // control names
};
// Exactly 128 bytes, or nullopt.
std::optional<NovaDoorAnswer> DecodeNovaDoor(const uint8_t *data, size_t length);

// ---- Time-zone group ------------------------------------------------------------------

// The day boxes of the Nova page's time-zone group and their bits in its day mask.
// The controller has no command for this group's record, so the tool sends nothing
// for it; the names are here for the page's defaults (every day checked).
struct NovaTimezoneDay {
    uint8_t mask;
    const char *control;
};
constexpr std::array<NovaTimezoneDay, 8> kNovaTimezoneDays{{
    {0x01, "chkNovaTimezoneSun"},
    {0x02, "chkNovaTimezoneMon"},
    {0x04, "chkNovaTimezoneTue"},
    {0x08, "chkNovaTimezoneWed"},
    {0x10, "chkNovaTimezoneThu"},
    {0x20, "chkNovaTimezoneFri"},
    {0x40, "chkNovaTimezoneSat"},
    {0x80, "chkNovaTimezoneHoliday"},
}};
