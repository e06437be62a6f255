/*
 * Answers a simulated controller's door-side commands from records kept in maps keyed by door
 * number. A door that was never written falls back to a factory record built here, so a Get never
 * adds an entry. attach makes the model once per device, registers its state records and routes
 * every code in kCommands to handle. handle dispatches by code, and each command tells its forms
 * apart by request length and checks ranges before storing. The door count, door states, DI/DO
 * states and card table live in the shared ControllerModel, so validDoor and doorOperate follow
 * whatever it holds.
 */
#include "door_model.h"

#include "controller_model.h"
#include "sim_bytes.h"
#include "sim_device.h"

// These are the codes attach routes to handle; a code added to handle's switch needs an entry
// here, and the size of 13 must match the header.
const uint16_t DoorModel::kCommands[13] = {
    kControllerMode, kControllerData, kHolidays,   kDoorData,   kApbResetTime,
    kApbReset,       kDoorTimezone,   kDoorDisable, kDoorNumbers, kApbCommand,
    kDoorOperate,    kRemoteIo,       kModeSwitches};

namespace {

// This is the offset of the disable flag in the 88-byte door record, used by both doorDisable and
// doorDisabled.
constexpr int kDisableAt = 71;
// The door name starts here and runs 8 bytes, to the record's end.
constexpr int kNameAt = 80;


// A door as it leaves the factory: its own output and exit button, 5 s lock time,
// named after its number.
QByteArray FactoryDoorRecord(int door)
{
    QByteArray r(DoorModel::kDoorRecordSize, '\0');
    r[0] = char(door);
    // There is one bit per door, and it wraps after 16: door 3 gives 0x0004, and door 17 gives
    // 0x0001 again.
    const uint16_t own = uint16_t(1u << ((door - 1) & 15));
    Put16(r, 2, own);
    // The value is 50 in units of 100 ms, which is the 5 s lock time.
    Put16(r, 4, 50);
    Put16(r, 13, own);
    // Byte 71, the disable flag, stays zero, so a factory door is enabled.
    r.replace(24, 6, QByteArray(6, char(0xFF)));
    r.replace(72, 8, QByteArray(8, char(0xFF)));
    const QByteArray name = "Door " + QByteArray::number(door);
    // replace swaps exactly name.size() bytes, so the record stays 88 bytes; "Door 12" takes bytes
    // 80-86 and leaves 87 zero.
    r.replace(kNameAt, int(name.size()), name);
    return r;
}

// Mode 1, every day, open all day.
QByteArray FactoryTimezone(int door)
{
    QByteArray r(DoorModel::kTimezoneRecordSize, '\0');
    r[0] = char(door);
    r[1] = 1;
    // The week mask has every bit set; T1 at bytes 8-9 stays 00:00, and T2 at bytes 10-11 becomes
    // 23:59.
    r[2] = char(0xFF);
    r[10] = 23;
    r[11] = 59;
    return r;
}

// Lock on DO1, exit button on DI1, no duress PIN, nothing else.
QByteArray FactoryNovaRecord()
{
    QByteArray r(DoorModel::kNovaRecordSize, '\0');
    r[0] = 1;
    r[2] = 1;
    r.replace(8, 8, QByteArray(8, char(0xFF)));
    r.replace(40, 8, QByteArray(8, char(0xFF)));
    return r;
}

// Reads hour and minute at i and i+1: 23:59 passes, while 24:00 or 12:60 fails.
bool ValidTime(const QByteArray &d, int i) { return At(d, i) < 24 && At(d, i + 1) < 60; }

}  // namespace

DoorModel::DoorModel(ControllerModel &controller, QObject *parent)
    : QObject(parent), controller_(controller), nova_(FactoryNovaRecord())
{
    // These are the factory APB reset-time record and controller data record; the zero pairs from
    // byte 24 on read as 00:00, which apbResetTime accepts.
    apbTimes_ = QByteArray(kApbTimesRecordSize, '\0');
    apbTimes_[2] = 0x1E;
    apbTimes_[3] = 0x3C;
    apbTimes_.replace(12, 12, QByteArray(12, '\x01'));
    controllerData_ = QByteArray(kControllerDataSize, '\0');
    controllerData_[1] = 0x1E;
    controllerData_[4] = 0x01;
    for (int i = 0; i < 4; ++i)
        controllerData_[16 + i] = char(i + 1);
}

DoorModel &DoorModel::attach(SimDevice &device)
{
    // Only a direct child counts, so a second attach finds the same model and does not register
    // its state records twice.
    auto *model = device.findChild<DoorModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!model) {
        auto *controller = device.findChild<ControllerModel *>(QString(), Qt::FindDirectChildrenOnly);
        // Shares the device's ControllerModel if it has one, otherwise attaches one; the device is
        // the Qt parent and so owns the model.
        model = new DoorModel(controller ? *controller : ControllerModel::attach(device), &device);
        device.addStateRecords(model, [model, &device] { return model->stateRecords(device); });
    }
    // Installed again on every call, so attaching undoes a test's handler override.
    for (uint16_t command : kCommands)
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

std::optional<SimAnswer> DoorModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kDoorData: return doorData(r.data);
    case kDoorTimezone: return doorTimezoneCommand(r.data);
    case kDoorDisable: return doorDisable(r.data);
    case kDoorNumbers: return doorNumbersCommand(r.data);
    case kDoorOperate: return doorOperate(r.data);
    case kApbResetTime: return apbResetTime(r.data);
    case kApbReset: return apbReset(r.data);
    case kApbCommand: return apbCommand(r.data);
    case kRemoteIo: return remoteIo(r.data);
    case kControllerData: return controllerDataCommand(r.data);
    case kControllerMode: return controllerModeCommand(r.data);
    case kHolidays: return holidaysCommand(r.data);
    case kModeSwitches: return modeSwitches(r.data);
    default: return std::nullopt;
    }
}

// The controller's records and each door's, as their Gets answer them. The mode and the
// door numbers are put back with the Set form the controller takes for them.
QList<SimStateRecord> DoorModel::stateRecords(SimDevice &device)
{
    // Builds a Get request: the door number in byte 0 and seven zeros, the 8-byte form read by
    // doorData, doorTimezoneCommand and doorNumbersCommand.
    const auto read = [](int door) { return QByteArray(1, char(door)) + QByteArray(7, '\0'); };
    const SimStateRecord mode{SimStateKey(kControllerMode, QStringLiteral("controller mode")), 8,
                              [this] { return controllerModeCommand({})->data; },
                              [this](const QByteArray &d) {
                                  // The saved bytes come from a Get answer whose bytes 6-7 are
                                  // zero, so the 0x55 0xAA guard is put back; otherwise
                                  // controllerModeCommand would refuse the restore.
                                  return controllerModeCommand(d.left(6) + QByteArray::fromHex("55AA"))->status == SimStatus::Ok;
                              }};
    QList<SimStateRecord> list{mode,
                               SimWireRecord(device, QStringLiteral("controller data"), kControllerData, kControllerDataSize),
                               SimWireRecord(device, QStringLiteral("Nova door"), kDoorData, kNovaRecordSize),
                               SimWireRecord(device, QStringLiteral("APB reset times"), kApbResetTime, kApbTimesRecordSize)};
    // Adds three records per door, up to the controller's door count at the moment this runs.
    for (int door = 1; door <= controller_.doors; ++door) {
        list.append(SimWireRecord(device, QStringLiteral("door %1").arg(door), kDoorData, kDoorRecordSize, read(door)));
        list.append(SimWireRecord(device, QStringLiteral("door %1 time zone").arg(door), kDoorTimezone, kTimezoneRecordSize, read(door)));
        list.append({SimStateKey(kDoorNumbers, QStringLiteral("door %1 numbers").arg(door)), 8,
                     [this, door, read] { return doorNumbersCommand(read(door))->data; },
                     [this, door](const QByteArray &d) {
                         // A Get answer has zero in byte 1, which doorNumbersCommand treats as a
                         // plain Get; a record naming another door in byte 0 is refused before any
                         // Set.
                         QByteArray set = d;
                         set[1] = 1;  // both numbers
                         return At(d, 0) == door && doorNumbersCommand(set)->status == SimStatus::Ok;
                     }});
    }
    return list;
}

bool DoorModel::validDoor(int door) const { return door >= 1 && door <= controller_.doors; }

// ---- Door records ----------------------------------------------------------------------

QByteArray DoorModel::doorRecord(int door) const
{
    const auto it = doorRecords_.find(door);
    // A door never written gets a freshly built factory record, which is not stored.
    return it != doorRecords_.end() ? it->second : FactoryDoorRecord(door);
}

void DoorModel::setDoorRecord(int door, const QByteArray &record)
{
    QByteArray r = record;
    // Short records are padded with zeros and long ones cut to 88 bytes, so the fixed offsets stay
    // readable.
    r.resize(kDoorRecordSize, '\0');
    doorRecords_[door] = r;
}

QByteArray DoorModel::doorName(int door) const
{
    const QByteArray name = doorRecord(door).mid(kNameAt, 8);
    const int zero = int(name.indexOf('\0'));
    // If none of the eight name bytes is zero, all eight are returned.
    return zero < 0 ? name : name.left(zero);
}

bool DoorModel::doorDisabled(int door) const { return At(doorRecord(door), kDisableAt) == 1; }

QByteArray DoorModel::doorTimezone(int door) const
{
    const auto it = timezones_.find(door);
    return it != timezones_.end() ? it->second : FactoryTimezone(door);
}

void DoorModel::setDoorTimezone(int door, const QByteArray &record)
{
    QByteArray r = record;
    r.resize(kTimezoneRecordSize, '\0');
    timezones_[door] = r;
}

DoorModel::DoorNumbers DoorModel::doorNumbers(int door) const
{
    const auto it = numbers_.find(door);
    return it != numbers_.end() ? it->second : DoorNumbers{};
}

std::optional<SimAnswer> DoorModel::doorData(const QByteArray &d)
{
    // The request length picks the form: 0 gets the Nova record, 128 sets it, 8 gets the door
    // named in byte 0, and 88 sets that door.
    switch (d.size()) {
    case 0:  // the Nova record
        return answer(nova_);
    case kNovaRecordSize:
        nova_ = d;
        return answer(nova_);
    case 8:  // a door's record, by number
        if (!validDoor(At(d, 0)))
            return refused();
        return answer(doorRecord(At(d, 0)));
    case kDoorRecordSize:
        if (!validDoor(At(d, 0)))
            return refused();
        // The record is stored as received, including byte 71, so this Set can also disable or
        // enable the door.
        doorRecords_[At(d, 0)] = d;
        return answer(d);
    default:
        return refused();
    }
}

std::optional<SimAnswer> DoorModel::doorTimezoneCommand(const QByteArray &d)
{
    if ((d.size() != 8 && d.size() != kTimezoneRecordSize) || !validDoor(At(d, 0)))
        return refused();
    const int door = At(d, 0);
    if (d.size() == kTimezoneRecordSize) {
        // T1 at bytes 8-9 and T2 at 10-11 must both be valid times; a refused Set leaves the
        // stored record unchanged.
        if (!ValidTime(d, 8) || !ValidTime(d, 10))
            return refused();
        timezones_[door] = d;
    }
    // Answers the stored record, or the factory one, so an 8-byte Get of an untouched door returns
    // FactoryTimezone.
    return answer(doorTimezone(door));
}

std::optional<SimAnswer> DoorModel::doorDisable(const QByteArray &d)
{
    if (d.size() != 8 || !validDoor(At(d, 0)) || At(d, 1) > 1)
        return refused();
    // The same flag as byte 71 of the door's record.
    QByteArray r = doorRecord(At(d, 0));
    // The current or factory record is copied and stored with the new flag, so from here on the
    // door has a stored record; the answer echoes the request.
    r[kDisableAt] = d[1];
    doorRecords_[At(d, 0)] = r;
    return answer(d);
}

std::optional<SimAnswer> DoorModel::doorNumbersCommand(const QByteArray &d)
{
    if (d.size() != 8 || !validDoor(At(d, 0)))
        return refused();
    const int door = At(d, 0);
    DoorNumbers n = doorNumbers(door);
    // Byte 1 selects the action: 0 is a Get, 1 sets access from bytes 2-3 and current from 4-5,
    // and 2 sets current alone.
    switch (At(d, 1)) {
    case 0: break;
    case 1:
        n.access = U16(d, 2);
        n.current = U16(d, 4);
        break;
    case 2:  // the current number alone; the access number stays
        n.current = U16(d, 4);
        break;
    default: return refused();
    }
    // The entry is stored even on a Get, which adds a zero entry for a door never set, but the
    // values read back are the same.
    numbers_[door] = n;
    // The answer holds the door in byte 0, zero in byte 1, access at 2 and current at 4.
    QByteArray a(8, '\0');
    a[0] = char(door);
    Put16(a, 2, n.access);
    Put16(a, 4, n.current);
    return answer(a);
}

std::optional<SimAnswer> DoorModel::doorOperate(const QByteArray &d)
{
    if (d.isEmpty()) {  // the door states
        QByteArray a(8, '\0');
        Put16(a, 0, controller_.doorState);
        return answer(a);
    }
    // Byte 0 must be 1, the action is in byte 1, the door in byte 3 and the time in bytes 4-5.
    if (d.size() != 8 || At(d, 0) != 1 || At(d, 1) > 3 || !validDoor(At(d, 3)))
        return refused();
    const DoorOperation op{At(d, 1), At(d, 3), U16(d, 4)};
    // Door 5 gives bit 0x0010; actions 0 and 1 set it, and 2 and 3 clear it.
    const uint16_t bit = uint16_t(1u << ((op.door - 1) & 15));
    if (op.action <= 1)
        controller_.doorState |= bit;
    else
        controller_.doorState &= uint16_t(~bit);
    // The time is kept only in this record; the door state does not depend on it.
    lastOperation_ = op;
    return answer(d);
}
