/*
 * Keeps the three records of a module's second serial port and a log of radio transmit requests,
 * and answers their four commands once attach has registered the handlers. attach makes one model
 * per device, picks the factory records by the device's model code, and lists format, timing and
 * direct mode as 8-byte state records. handle reads an empty request as a Get and an 8-byte one as
 * a Set, which is range-checked, stored and answered with the stored record.
 */
#include "module_port_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

constexpr int kRecordSize = 8;

SimAnswer ok(const QByteArray &data = {}) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

bool IsNetModule(uint16_t model) { return model == 0x0701 || model == 0x0711 || model == 0x0712; }

}  // namespace

ModulePortModel::ModulePortModel(bool netModule, QObject *parent) : QObject(parent)
{
    format_ = QByteArray::fromHex(netModule ? "0E00010100000000" : "0A02010000000000");
    timing_ = QByteArray::fromHex(netModule ? "000A000200020000" : "000A0014000A0000");
    direct_ = QByteArray::fromHex("0100000000000000");
}

ModulePortModel &ModulePortModel::attach(SimDevice &device)
{
    // A second attach returns the existing model, so the handlers and state records are added only
    // once.
    if (auto *existing = device.findChild<ModulePortModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new ModulePortModel(IsNetModule(device.identity().model), &device);
    for (uint16_t command : {kFormat, kTiming, kDirect, kRadioTest})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    device.addStateRecords(model, [&device] {
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("port format"), kFormat, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("port timing"), kTiming, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("direct mode"), kDirect, kRecordSize)};
    });
    return *model;
}

std::optional<SimAnswer> ModulePortModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    const int n = int(d.size());
    // Any other length, such as 7 bytes, is refused before the command is looked at, and that
    // includes the radio test.
    if (n != 0 && n != kRecordSize)
        return refused();
    switch (r.command) {
    case kFormat:
        if (n == kRecordSize) {
            // Byte 0 must be a speed item below kSpeeds, parity at most 2, and the data-bit and
            // stop-bit items at most 1; bytes 4 to 7 are stored unchecked.
            if (At(d, 0) >= kSpeeds || At(d, 1) > 2 || At(d, 2) > 1 || At(d, 3) > 1)
                return refused();
            format_ = d;
        }
        return ok(format_);
    case kTiming:
        if (n == kRecordSize)
            timing_ = d;
        return ok(timing_);
    case kDirect:
        if (n == kRecordSize) {
            if (At(d, 0) > 1 || At(d, 1) > 1 || At(d, 2) > 1)
                return refused();
            direct_ = d;
        }
        return ok(direct_);
    case kRadioTest:
        if (n != kRecordSize)
            return refused();
        radioTests_.append(d);
        return ok();
    default:
        return std::nullopt;
    }
}
