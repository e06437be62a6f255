#pragma once
// The door side of a controller, from the device's side: per-door records, door time
// zones, access and current numbers, door disable, the Nova wall-box door record,
// anti-passback (reset times, the state of each card), door operation and states,
// remote outputs and module inputs, the controller data record, its mode, the
// holiday table and the mode switches. Requests are taken apart by their byte offsets
// here; the tool's record builders are never used, so a fault in them shows up as a
// wrong answer. One command code carries several record forms, told apart by the
// request's length as the controller does.
//
// The card table, the door, input and output states and the number of doors belong to
// the controller's own model (controller_model.h), which this one shares.
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>

#include "sim_state.h"
#include "sim_types.h"

class ControllerModel;
class SimDevice;

class DoorModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kControllerMode = 0x8011;
    static constexpr uint16_t kControllerData = 0x8012;
    static constexpr uint16_t kHolidays = 0x8021;
    static constexpr uint16_t kDoorData = 0x8031;
    static constexpr uint16_t kApbResetTime = 0x8034;
    static constexpr uint16_t kApbReset = 0x8035;
    static constexpr uint16_t kDoorTimezone = 0x8037;
    static constexpr uint16_t kDoorDisable = 0x8038;
    static constexpr uint16_t kDoorNumbers = 0x8039;
    static constexpr uint16_t kApbCommand = 0x8056;
    static constexpr uint16_t kDoorOperate = 0x8071;
    static constexpr uint16_t kRemoteIo = 0x8072;
    static constexpr uint16_t kModeSwitches = 0x8079;
    static const uint16_t kCommands[13];

    // Record sizes as the controller keeps them.
    static constexpr int kNovaRecordSize = 128;
    static constexpr int kDoorRecordSize = 88;
    static constexpr int kTimezoneRecordSize = 40;
    static constexpr int kApbTimesRecordSize = 40;
    static constexpr int kControllerDataSize = 40;
    static constexpr int kHolidayRecordSize = 48;

    DoorModel(ControllerModel &controller, QObject *parent = nullptr);

    // The door model of a device: made on first use (with the controller's own model,
    // when the device has none yet), owned by the device, answering the commands above
    // from then on (again after any handler override). Tests preset and inspect it here.
    static DoorModel &attach(SimDevice &device);

    // Answers the commands above; nullopt for any other command.
    std::optional<SimAnswer> handle(const SimRequest &request);

    ControllerModel &controller() { return controller_; }

    // ---- Doors: numbered 1 .. the controller's door count ---------------------------
    // The 88-byte record as stored; byte 71 is the disable flag the door-disable
    // command also sets, bytes 80-87 the name.
    QByteArray doorRecord(int door) const;
    void setDoorRecord(int door, const QByteArray &record);
    QByteArray doorName(int door) const;  // up to the first zero byte
    bool doorDisabled(int door) const;
    // The 40-byte time-zone record: door, mode, week mask, 5 zeros, T1 and T2.
    QByteArray doorTimezone(int door) const;
    void setDoorTimezone(int door, const QByteArray &record);
    struct DoorNumbers {
        uint16_t access = 0;
        uint16_t current = 0;
    };
    DoorNumbers doorNumbers(int door) const;
    void setDoorNumbers(int door, DoorNumbers n) { numbers_[door] = n; }

    // The Nova wall-box door record (128 bytes).
    QByteArray novaRecord() const { return nova_; }
    void setNovaRecord(const QByteArray &record) { nova_ = record; }

    // Door operation: the last one received. Open and Remote Open show the door open
    // in the door states, Remote Close and Local show it closed; the model keeps no
    // time, so a momentary open stays shown until the next operation.
    struct DoorOperation {
        uint8_t action = 0;  // 0 open, 1 remote open, 2 remote close, 3 local
        uint8_t door = 0;
        uint16_t time = 0;   // x100 ms
    };
    std::optional<DoorOperation> lastDoorOperation() const { return lastOperation_; }

    // ---- Anti-passback ----------------------------------------------------------------
    // The 40-byte reset-time record as stored.
    QByteArray apbResetTimes() const { return apbTimes_; }
    void setApbResetTimes(const QByteArray &record) { apbTimes_ = record; }
    struct ApbCard {
        bool enabled = true;
        uint8_t level = 0;
        uint8_t passage = 0;  // 0 none since the last reset, 1 in, 2 out
    };
    // A card's APB state (the all-cards state for a card no command addressed alone).
    ApbCard apbCard(uint64_t uid) const;
    void setApbCard(uint64_t uid, ApbCard state) { apbCards_[uid] = state; }
    // How often the APB state of every card was reset with command 0x8035.
    int apbResets() const { return apbResets_; }

    // ---- Remote outputs and module inputs ----------------------------------------------
    // Module 0 is the controller itself: its inputs and outputs are the controller
    // model's DI and DO states. Output channel n is bit n-1.
    uint16_t moduleInputs(uint8_t module) const;
    void setModuleInputs(uint8_t module, uint16_t bits);
    uint16_t moduleOutputs(uint8_t module) const;
    struct OutputSwitch {
        uint8_t module = 0, channel = 0;
        bool on = false;
        uint16_t time = 0;  // x100 ms
    };
    std::optional<OutputSwitch> lastOutputSwitch() const { return lastOutput_; }

    // ---- Controller data, mode, holidays, mode switches ------------------------------
    QByteArray controllerData() const { return controllerData_; }
    void setControllerData(const QByteArray &record) { controllerData_ = record; }
    uint8_t controllerMode = 1;  // 1 "12 Door" ... 4 "Group card"
    int holidays = 0;            // entries in the holiday table
    bool engineerMode = false;
    bool addingCards = false;
    int plugPlayRuns = 0;

private:
    QList<SimStateRecord> stateRecords(SimDevice &device);
    static SimAnswer answer(const QByteArray &d) { return SimAnswer{SimStatus::Ok, d}; }
    // A request form the controller does not know, or values outside its range.
    static SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

    std::optional<SimAnswer> doorData(const QByteArray &d);
    std::optional<SimAnswer> doorTimezoneCommand(const QByteArray &d);
    std::optional<SimAnswer> doorDisable(const QByteArray &d);
    std::optional<SimAnswer> doorNumbersCommand(const QByteArray &d);
    std::optional<SimAnswer> doorOperate(const QByteArray &d);
    std::optional<SimAnswer> apbResetTime(const QByteArray &d);
    std::optional<SimAnswer> apbReset(const QByteArray &d);
    std::optional<SimAnswer> apbCommand(const QByteArray &d);
    std::optional<SimAnswer> remoteIo(const QByteArray &d);
    std::optional<SimAnswer> controllerDataCommand(const QByteArray &d);
    std::optional<SimAnswer> controllerModeCommand(const QByteArray &d);
    std::optional<SimAnswer> holidaysCommand(const QByteArray &d);
    std::optional<SimAnswer> modeSwitches(const QByteArray &d);
    bool validDoor(int door) const;
    uint16_t &outputsOf(uint8_t module);

    ControllerModel &controller_;
    std::map<int, QByteArray> doorRecords_;
    std::map<int, QByteArray> timezones_;
    std::map<int, DoorNumbers> numbers_;
    QByteArray nova_;
    std::optional<DoorOperation> lastOperation_;
    QByteArray apbTimes_;
    ApbCard apbAll_;
    std::map<uint64_t, ApbCard> apbCards_;
    int apbResets_ = 0;
    std::map<uint8_t, uint16_t> moduleInputs_, moduleOutputs_;
    std::optional<OutputSwitch> lastOutput_;
    QByteArray controllerData_;
};
