/*
 * Simulates an exciter's mode record, area ID, M8 mode and channel table. An empty request is a
 * Get, an 8-byte record a Set (72 bytes for the channels), and each is answered with the current
 * state. attach makes one model per device, installs its handlers and registers state records.
 * handle checks and stores, and channelsAnswer lays the channel table back out as a wire record. A
 * mode Set with power 0 is taken as a sync pulse rather than a power change.
 */
#include "exciter_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

constexpr int kRecordSize = 8;
constexpr int kChannelsSize = 72;
constexpr int kPowerAt = 6;

SimAnswer ok(const QByteArray &data) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

// Channel requests start with 0 and the channel count; header bytes 2-7 are not checked.
bool ChannelHeader(const QByteArray &d) { return At(d, 0) == 0 && At(d, 1) == ExciterModel::kChannelCount; }

}  // namespace

ExciterModel::ExciterModel(QObject *parent) : QObject(parent)
{
    // A slave in slot 0 of a 300 ms cycle at power 2; channels 1..8 with their numbers.
    mode_ = QByteArray::fromHex("00000000001E0200");
    // Each channel gets its number as its ID; the other fields keep Channel's defaults.
    for (int i = 0; i < kChannelCount; ++i)
        channels_[size_t(i)].id = uint16_t(i + 1);
}

ExciterModel &ExciterModel::attach(SimDevice &device)
{
    // An existing model is returned as it is, and its handlers are not installed again.
    if (auto *existing = device.findChild<ExciterModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new ExciterModel(&device);
    for (uint16_t command : {kMode, kAreaId, kChannels, kM8Mode})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    // The mode record goes back as kept: over the wire a power of 0 would be a sync pulse.
    device.addStateRecords(model, [model, &device] {
        const SimStateRecord mode{SimStateKey(kMode, QStringLiteral("exciter mode")), kRecordSize,
                                  [model] { return model->modeRecord(); },
                                  [model](const QByteArray &d) {
                                      // Applies the same limit on bytes 0-1 as a mode Set through
                                      // handle.
                                      if (U16(d, 0) > 1) return false;
                                      model->setModeRecord(d);
                                      return true;
                                  }};
        // This is the 8-byte Get, with zero in byte 0 and the channel count in byte 1, as
        // ChannelHeader requires.
        const QByteArray channelsGet = QByteArray(1, '\0') + char(kChannelCount) + QByteArray(6, '\0');
        return QList<SimStateRecord>{mode, SimWireRecord(device, QStringLiteral("area ID"), kAreaId, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("channels"), kChannels, kChannelsSize, channelsGet),
                                     SimWireRecord(device, QStringLiteral("M8 mode"), kM8Mode, kRecordSize)};
    });
    return *model;
}

QByteArray ExciterModel::channelsAnswer() const
{
    QByteArray a(kChannelsSize, '\0');
    a[1] = char(kChannelCount);
    for (int i = 0; i < kChannelCount; ++i) {
        const Channel &c = channels_[size_t(i)];
        // Channel i takes the 8 bytes after the header: channel 1 at 8 and channel 8 at 64, with
        // bytes 6-7 of each left zero.
        const int at = kRecordSize * (i + 1);
        a[at] = char(c.enabled ? 1 : 0);
        Put16(a, at + 1, c.id);
        a[at + 3] = char(c.power);
        Put16(a, at + 4, c.delay);
    }
    return a;
}

std::optional<SimAnswer> ExciterModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    const int n = int(d.size());
    switch (r.command) {
    case kMode:
        if (n == kRecordSize) {
            if (U16(d, 0) > 1)
                return refused();
            // Example: with power 2 stored, a request whose byte 6 is zero takes every other byte
            // of the request, keeps power 2 and adds one to syncs_.
            if (At(d, kPowerAt) == 0) {
                // A sync pulse: the slot and cycle change, the field keeps its power.
                const char power = mode_[kPowerAt];
                mode_ = d;
                mode_[kPowerAt] = power;
                ++syncs_;
            } else {
                mode_ = d;
            }
        } else if (n != 0) {
            return refused();
        }
        return ok(mode_);
    case kAreaId: {
        // Only bytes 0-1 of the Set are kept; the answer carries the area there and zeros after
        // it.
        if (n == kRecordSize)
            areaId_ = U16(d, 0);
        else if (n != 0)
            return refused();
        QByteArray a(kRecordSize, '\0');
        Put16(a, 0, areaId_);
        return ok(a);
    }
    case kM8Mode:
        if (n == kRecordSize) {
            if (At(d, 0) > 1)
                return refused();
            m8Mode_ = At(d, 0);
        } else if (n != 0) {
            return refused();
        }
        return ok(QByteArray(1, char(m8Mode_)) + QByteArray(7, '\0'));
    case kChannels:
        if ((n != kRecordSize && n != kChannelsSize) || !ChannelHeader(d))
            return refused();
        if (n == kChannelsSize) {
            // Every enabled byte is checked before any channel is written, so a 2 in channel 8
            // leaves the whole table unchanged.
            for (int i = 0; i < kChannelCount; ++i) {
                const int at = kRecordSize * (i + 1);
                if (At(d, at) > 1)
                    return refused();
            }
            for (int i = 0; i < kChannelCount; ++i) {
                const int at = kRecordSize * (i + 1);
                channels_[size_t(i)] = Channel{At(d, at) == 1, U16(d, at + 1), At(d, at + 3), U16(d, at + 4)};
            }
        }
        // Both forms answer the whole table rebuilt from the stored channels, so a Set's header
        // bytes 2-7 come back as zeros.
        return ok(channelsAnswer());
    default:
        return std::nullopt;
    }
}
