// The commands every device of the family answers, and the controller's routing of
// a request to the device behind it.
#include "sim_device.h"
#include "sim_bytes.h"

#include "frame.h"

namespace {

constexpr uint16_t kIdentify = 0x0001;
constexpr uint16_t kDeviceId = 0x0002;
constexpr uint16_t kVersion = 0x0003;
constexpr uint16_t kRestart = 0x000F;
constexpr uint16_t kMemory = 0x001F;
constexpr uint16_t kScan = 0x0031;
constexpr uint16_t kEngineerMode = 0x0032;
constexpr int kNameSize = 12;

SimAnswer ok(const QByteArray &data = {}) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused(uint16_t status) { return SimAnswer{status, {}}; }

}  // namespace

void SimDevice::installCommonCommands()
{
    setHandler(kIdentify, [this](const SimRequest &) {
        QByteArray d;
        appendU16(d, identity_.model);
        appendU32(d, identity_.serial);
        appendU16(d, identity_.id);
        return std::optional(ok(d));
    });

    // Get answers serial, ID and the special word; Set changes the ID of the device
    // whose serial number it names and answers serial, ID, 0, 0.
    setHandler(kDeviceId, [this](const SimRequest &r) -> std::optional<SimAnswer> {
        QByteArray d;
        appendU32(d, identity_.serial);
        if (r.data.isEmpty()) {
            appendU16(d, identity_.id);
            appendU16(d, identity_.special);
            return ok(d);
        }
        if (r.data.size() != 8 || GetU32(bytes(r.data)) != identity_.serial) return refused(SimStatus::DataError);
        identity_.id = GetU16(bytes(r.data) + 4);
        appendU16(d, identity_.id);
        appendU16(d, 0);
        return ok(d);
    });

    setHandler(kVersion, [this](const SimRequest &) {
        QByteArray d = identity_.firmwareName.left(kNameSize);
        d.append(QByteArray(kNameSize - d.size(), '\0'));
        appendU16(d, identity_.version);
        appendU16(d, 0);
        return std::optional(ok(d));
    });

    // Restart and reset actions act only on the device whose serial number they name.
    setHandler(kRestart, [this](const SimRequest &r) -> std::optional<SimAnswer> {
        if (r.data.size() != 8 || GetU32(bytes(r.data)) != identity_.serial) return refused(SimStatus::DataError);
        appendBounded(restartActions_, uint8_t(r.data[7]));
        return ok();
    });

    setHandler(kMemory, [this](const SimRequest &) {
        QByteArray d;
        appendU32(d, identity_.framSize);
        appendU32(d, identity_.flashSize);
        return std::optional(ok(d));
    });

    setHandler(kScan, [this](const SimRequest &) {
        QByteArray d;
        appendU16(d, identity_.id);
        appendU32(d, identity_.serial);
        appendU16(d, identity_.model);
        return std::optional(ok(d));
    });

    setHandler(kEngineerMode, [](const SimRequest &) { return std::optional(ok(QByteArray(8, '\0'))); });

    setHandler(kRoutedCommand, [this](const SimRequest &r) { return routed(r); });
}

// The controller passes the inner command to the device behind it and answers with
// a header of its own followed by that device's answer data. A routed device ID the
// controller does not find on its bus gets no answer, as a silent device would.
std::optional<SimAnswer> SimDevice::routed(const SimRequest &r)
{
    const uint8_t *h = bytes(r.data);
    if (r.data.size() < int(kRoutingHeaderSize) || (h[0] != 1 && h[0] != 2) || h[1] != 0x64 || h[2] != 0x00
        || h[3] != 0xC8)
        return refused(SimStatus::DataError);

    SimDevice &behind = routedDevice();
    SimRequest inner;
    inner.flags = GetU16(h + 4);
    inner.command = GetU16(h + 6);
    if (inner.flags & FrameFlags::Id) inner.id = GetU16(h + 8);
    inner.data = r.data.mid(int(kRoutingHeaderSize));
    inner.raw = r.data;
    inner.routed = true;
    if (!behind.plugged()) return std::nullopt;
    if (inner.id && *inner.id != behind.identity().id) return std::nullopt;
    behind.record(inner);
    emit behind.requestReceived(inner);

    const std::optional<SimAnswer> answer = behind.execute(inner);
    if (!answer) return std::nullopt;
    QByteArray d = r.data.left(4);
    appendU16(d, uint16_t(answer->status | (inner.flags & FrameFlags::Id)));
    appendU16(d, inner.command);
    appendU16(d, behind.identity().id);
    d.append(QByteArray(6, '\0'));
    d.append(answer->data);
    return SimAnswer{answer->status, d};
}
