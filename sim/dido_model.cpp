/*
 * Plays an I/O module for the simulator. The constructor claims three command codes and registers
 * the NO/NC record as device state, and attach returns the existing child model or makes one.
 * handle checks the NO/NC record and the analogue model list, then passes both state commands to
 * states. states applies any queued input change and output mask before building the answer.
 */
#include "dido_model.h"

#include "sim_bytes.h"
#include "sim_device.h"

namespace {

constexpr uint16_t kAnalogModels[] = {0x0303, 0x0304};
// Mode bytes 0 and 1 of the NO/NC record must be below this.
constexpr int kModes = 2;  // each of the DI and DO mode lists
constexpr int kAnalogAt = 8;

SimAnswer Ok(const QByteArray &d) { return SimAnswer{SimStatus::Ok, d}; }
SimAnswer Refused(uint16_t status = SimStatus::DataError) { return SimAnswer{status, {}}; }

}  // namespace

DidoModel::DidoModel(SimDevice &device)
    : QObject(&device), device_(device), noNc_(QByteArray::fromHex("0100000000000000"))
{
    for (uint16_t command : {kOutputs, kNoNc, kAnalog})
        device.setHandler(command, [this](const SimRequest &r) { return handle(r); });
    device.addStateRecords(this, [&device] { return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("NO/NC"), kNoNc, kRecordSize)}; });
}

DidoModel &DidoModel::attach(SimDevice &device)
{
    // An existing model is returned without its handlers being installed again.
    if (auto *existing = device.findChild<DidoModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new DidoModel(device);
}

bool DidoModel::analog() const
{
    for (uint16_t m : kAnalogModels) {
        if (device_.identity().model == m)
            return true;
    }
    return false;
}

std::optional<SimAnswer> DidoModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    switch (r.command) {
    case kNoNc:
        if (!d.isEmpty()) {
            // A read leaves the record as it is; a write replaces all 8 bytes and answers them
            // back.
            if (d.size() != kRecordSize || At(d, 0) >= kModes || At(d, 1) >= kModes)
                return Refused();
            noNc_ = d;
        }
        return Ok(noNc_);
    case kAnalog:
        if (!analog())
            return Refused(SimStatus::NotSupported);
        return states(r);
    case kOutputs:
        return states(r);
    default:
        return std::nullopt;
    }
}

// Without data the states are read; with the 8-byte record the outputs take the mask
// in bytes 2-3 first. Answered with inputs, outputs and four zeros, and on 0x1005 with
// the six analogue readings from byte 8 up to 40 bytes.
std::optional<SimAnswer> DidoModel::states(const SimRequest &r)
{
    const QByteArray &d = r.data;
    // The size check comes before the script, so a refused request takes no queued input state.
    if (!d.isEmpty() && d.size() != kRecordSize)
        return Refused();
    if (!script_.empty()) {
        inputs_ = script_.front();
        script_.pop_front();
    }
    if (d.isEmpty()) {
        ++reads_;
    } else {
        outputs_ = U16(d, 2);
        appendBounded(writes_, outputs_);
    }
    QByteArray answer(r.command == kAnalog ? kAnalogSize : kRecordSize, '\0');
    Put16(answer, 0, inputs_);
    Put16(answer, 2, outputs_);
    if (r.command == kAnalog) {
        for (int ch = 0; ch < kAnalogChannels; ++ch)
            Put16(answer, kAnalogAt + 2 * ch, analog_[ch]);
    }
    return Ok(answer);
}
