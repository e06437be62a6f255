// Remote side of the door model: outputs and inputs of the controller and its I/O
// modules, the controller data record, its mode, the holiday table and the mode
// switches.
#include "controller_model.h"
#include "door_model.h"
#include "sim_bytes.h"

uint16_t DoorModel::moduleInputs(uint8_t module) const
{
    if (module == 0)
        return controller_.diState;
    const auto it = moduleInputs_.find(module);
    return it != moduleInputs_.end() ? it->second : 0;
}

void DoorModel::setModuleInputs(uint8_t module, uint16_t bits)
{
    if (module == 0)
        controller_.diState = bits;
    else
        moduleInputs_[module] = bits;
}

uint16_t &DoorModel::outputsOf(uint8_t module)
{
    return module == 0 ? controller_.doState : moduleOutputs_[module];
}

uint16_t DoorModel::moduleOutputs(uint8_t module) const
{
    if (module == 0)
        return controller_.doState;
    const auto it = moduleOutputs_.find(module);
    return it != moduleOutputs_.end() ? it->second : 0;
}

std::optional<SimAnswer> DoorModel::remoteIo(const QByteArray &d)
{
    if (d.size() != 8 || At(d, 0) != 0)
        return refused();
    const uint8_t module = At(d, 1);
    switch (At(d, 2)) {
    case 1: {  // one output on or off
        const uint8_t channel = At(d, 3);
        const uint16_t state = U16(d, 4);
        if (channel < 1 || channel > 16 || state > 1)
            return refused();
        const uint16_t bit = uint16_t(1u << (channel - 1));
        uint16_t &out = outputsOf(module);
        out = state ? uint16_t(out | bit) : uint16_t(out & ~bit);
        lastOutput_ = OutputSwitch{module, channel, state == 1, U16(d, 6)};
        return answer(d);
    }
    case 2: {  // inputs and outputs
        QByteArray a(8, '\0');
        a[1] = char(module);
        Put16(a, 2, moduleInputs(module));
        Put16(a, 4, moduleOutputs(module));
        return answer(a);
    }
    default:
        return refused();
    }
}

std::optional<SimAnswer> DoorModel::controllerDataCommand(const QByteArray &d)
{
    if (d.size() == kControllerDataSize)
        controllerData_ = d;
    else if (!d.isEmpty())
        return refused();
    return answer(controllerData_);
}

std::optional<SimAnswer> DoorModel::controllerModeCommand(const QByteArray &d)
{
    if (d.size() == 8) {
        // Only with its guard bytes, and only to a mode the controller has.
        if (At(d, 0) < 1 || At(d, 0) > 4 || At(d, 6) != 0x55 || At(d, 7) != 0xAA)
            return refused();
        controllerMode = At(d, 0);
    } else if (!d.isEmpty()) {
        return refused();
    }
    QByteArray a(8, '\0');
    a[0] = char(controllerMode);
    return answer(a);
}

std::optional<SimAnswer> DoorModel::holidaysCommand(const QByteArray &d)
{
    // Forty-eight zero bytes empty the table; the controller knows no other form here.
    if (d != QByteArray(kHolidayRecordSize, '\0'))
        return refused();
    holidays = 0;
    return answer(d);
}

std::optional<SimAnswer> DoorModel::modeSwitches(const QByteArray &d)
{
    if (d.size() != 8 || At(d, 0) != 0 || At(d, 2) > 1)
        return refused();
    const bool start = At(d, 2) == 1;
    switch (At(d, 1)) {
    case 1: ++plugPlayRuns; break;
    case 2: engineerMode = start; break;
    case 3: addingCards = start; break;
    default: return refused();
    }
    return answer(d);
}
