/*
 * Answers the two radios' test-record commands for a SimDevice. attach makes one model per device
 * and routes both commands to handle. A CC2510 request that is not a test record goes to the
 * module port's model unchanged; a valid test record goes there too and is stored only once that
 * answer is Ok. A CC2530 record is range-checked, stored and echoed here alone.
 */
#include "rf_test_model.h"
#include "sim_bytes.h"

#include "module_port_model.h"
#include "sim_device.h"

namespace {

constexpr int kRecordSize = 8;
constexpr uint8_t kTestRecord = 1;  // byte 7

SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

// Bytes 4-6 of both records must be zero.
bool ZeroPad(const QByteArray &d) { return At(d, 4) == 0 && At(d, 5) == 0 && At(d, 6) == 0; }

bool IsCc2510Channel(uint8_t code) { return code == 0 || code == 0x10 || code == 0x20 || code == 0x30; }

}  // namespace

RfTestModel::RfTestModel(ModulePortModel &port, QObject *parent) : QObject(parent), port_(port) {}

RfTestModel &RfTestModel::attach(SimDevice &device)
{
    // Returning the existing child keeps a second attach from installing handlers for a second
    // model.
    if (auto *existing = device.findChild<RfTestModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new RfTestModel(ModulePortModel::attach(device), &device);
    for (uint16_t command : {kCc2510, kCc2530})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

std::optional<SimAnswer> RfTestModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    // A test record is exactly 8 bytes with byte 7 set; any other CC2510 data is a plain transmit
    // switch.
    const bool testRecord = d.size() == kRecordSize && At(d, 7) == kTestRecord;
    if (r.command == kCc2510) {
        if (!testRecord)
            return port_.handle(r);  // the module port's transmit switch
        const uint8_t mode = At(d, 0), modulation = At(d, 1), channel = At(d, 2);
        if ((mode != 2 && mode != 3) || (modulation != 1 && modulation != 2) ||
            !IsCc2510Channel(channel) || !ZeroPad(d))
            return refused();
        // The port's answer comes first; a missing or failing answer is passed on, and the mode
        // stays unchanged.
        std::optional<SimAnswer> a = port_.handle(r);
        if (!a || a->status != SimStatus::Ok)
            return a;
        // Byte 3 is stored as power without a range check.
        cc2510_ = Mode{mode == 3, modulation == 1, channel, At(d, 3)};
        if (cc2510Echo_)
            a->data = d;
        return a;
    }
    if (r.command != kCc2530)
        return std::nullopt;
    // Mode and modulation must be 0 or 1, channel at most 16, and power at most 15.
    if (!testRecord || At(d, 0) > 1 || At(d, 1) > 1 || At(d, 2) > 16 || At(d, 3) > 15 || !ZeroPad(d))
        return refused();
    cc2530_ = Mode{At(d, 0) == 1, At(d, 1) == 1, At(d, 2), At(d, 3)};
    return SimAnswer{SimStatus::Ok, d};
}
