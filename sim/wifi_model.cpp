/*
 * Models a Wi-Fi module's five framed Get/Set commands and its radio chip's unframed AT lines on a
 * SimDevice. attach() makes one model per device and sends the five command codes to handle(). It
 * registers each setting as a state record, with the text and link records once per selector or
 * kind, each read in its own form. It also hooks handleLine() into the device's raw input.
 * handle() stores a well-formed Set and answers an accepted request with the record as it now
 * stands. handleLine() keeps a flag that at+rsi_reset clears and at+rsi_init sets, and a scan
 * needs it.
 */
#include "wifi_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

constexpr int kModeSize = 8;
constexpr int kTextReadSize = 8;
constexpr int kTextRecordSize = 40;
constexpr int kTextAt = 8;
constexpr int kAddressSize = 16;
constexpr int kLinkReadSize = 8;
constexpr int kLinkSize = 16;
constexpr int kPackingSize = 8;
constexpr int kEntrySize = 34;
// Link kinds in slot order: slot 0 holds kind 0, slot 1 kind 1, slot 2 kind 3. Kind 2 has no slot
// and is refused.
constexpr uint8_t kKinds[3] = {0, 1, 3};

SimAnswer ok(const QByteArray &data) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

QByteArray Address(int a, int b, int c, int d)
{
    QByteArray r(4, '\0');
    r[0] = char(a);
    r[1] = char(b);
    r[2] = char(c);
    r[3] = char(d);
    return r;
}

const QByteArray kOk = "OK\r\n";
const QByteArray kError = "ERROR\r\n";

}  // namespace

WifiModel::WifiModel(QObject *parent) : QObject(parent)
{
    // As the module leaves the factory: infrastructure, shared key, reboot after
    // 600 s idle; UDP between 192.168.1.11 and 192.168.1.10, port 5001 both ways.
    mode_ = QByteArray(kModeSize, '\0');
    mode_[4] = 1;
    Put16(mode_, 6, 600);
    texts_ = {QByteArray("DLINK_AP_19"), QByteArray("5317264809")};
    address_ = QByteArray(4, '\0') + Address(192, 168, 1, 11) + Address(255, 255, 255, 0) +
               Address(192, 168, 1, 254);
    // Kind 0 gets only port 5001 at bytes 8-9. Kinds 1 and 3 also get bytes 10-11 and an address
    // at bytes 12-15. Byte 1 stays 0 here because linkRecord() fills it from linkKind_.
    for (int i = 0; i < 3; ++i) {
        QByteArray r(kLinkSize, '\0');
        r[0] = char(kKinds[i]);
        Put16(r, 8, 5001);
        if (kKinds[i] != 0) {
            Put16(r, 10, 5001);
            r.replace(12, 4, Address(192, 168, 1, 10));
        }
        links_[size_t(i)] = r;
    }
    linkKind_ = 3;
    packing_ = QByteArray(kPackingSize, '\0');
    // Bytes 0-1 hold 10 and byte 3 holds 0x0D, while byte 2 stays 0.
    Put16(packing_, 0, 10);
    packing_[3] = 0x0D;
    // What the radio chip sees until a test scripts its own list.
    networks_ = {{"Office-AP", 2, 48}, {"Warehouse", 1, 67}, {"Guest", 0, 80}};
}

WifiModel &WifiModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<WifiModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new WifiModel(&device);
    for (uint16_t command : {kPacking, kMode, kText, kAddress, kLink})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    device.addStateRecords(model, [&device] {
        // A read form is 8 bytes with the selector or kind in byte 0 and zeros after, the size
        // handle() treats as a Get for those commands.
        const auto read = [](uint8_t selector) { return QByteArray(1, char(selector)) + QByteArray(kTextReadSize - 1, '\0'); };
        QList<SimStateRecord> list{SimWireRecord(device, QStringLiteral("Wi-Fi mode"), kMode, kModeSize),
                                   SimWireRecord(device, QStringLiteral("network name"), kText, kTextRecordSize, read(0)),
                                   SimWireRecord(device, QStringLiteral("pass phrase"), kText, kTextRecordSize, read(1)),
                                   SimWireRecord(device, QStringLiteral("addresses"), kAddress, kAddressSize),
                                   SimWireRecord(device, QStringLiteral("packing"), kPacking, kPackingSize)};
        for (uint8_t kind : kKinds)
            list.append(SimWireRecord(device, QStringLiteral("link kind %1").arg(int(kind)), kLink, kLinkSize, read(kind)));
        return list;
    });
    // handleLine returns nullopt for any line not starting with at+rsi_.
    device.rawInput().addHandler([model](const QByteArray &line) { return model->handleLine(line); });
    return *model;
}

int WifiModel::linkSlot(uint8_t kind)
{
    for (int i = 0; i < 3; ++i)
        if (kKinds[i] == kind)
            return i;
    return -1;
}

QByteArray WifiModel::linkRecord(uint8_t kind) const
{
    const int slot = linkSlot(kind);
    if (slot < 0)
        return {};
    QByteArray r = links_[size_t(slot)];
    // Byte 1 of the answer never comes from the stored record. It is 1 only for the current link
    // kind and 0 otherwise, including when no kind is current.
    r[1] = char(linkKind_ == kind ? 1 : 0);
    return r;
}

void WifiModel::setLinkRecord(uint8_t kind, const QByteArray &r)
{
    const int slot = linkSlot(kind);
    // Unknown kinds and records of any other size are ignored without a trace.
    if (slot >= 0 && r.size() == kLinkSize)
        links_[size_t(slot)] = r;
}

void WifiModel::setScanPieces(int pieces, int gapMs)
{
    scanPieces_ = pieces;
    scanGapMs_ = gapMs;
}

std::optional<SimAnswer> WifiModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    const int n = int(d.size());
    switch (r.command) {
    case kMode:
        if (n == kModeSize) {
            // A Set needs bytes 1 and 4 to be 0 or 1; sizes other than 0 and 8 are refused.
            if (At(d, 1) > 1 || At(d, 4) > 1)
                return refused();
            mode_ = d;
        } else if (n != 0) {
            return refused();
        }
        return ok(mode_);
    case kText: {
        // Both the 8-byte read and the 40-byte write carry the selector in byte 0, and only 0 or 1
        // is accepted.
        if (n != kTextReadSize && n != kTextRecordSize)
            return refused();
        const int selector = At(d, 0);
        if (selector >= kTextSelectors)
            return refused();
        if (n == kTextRecordSize) {
            // The text is bytes 8-39, cut at the first zero; 32 bytes with no zero are stored
            // whole. For example, "Lab" and zeros stores 3 bytes and is answered back padded to
            // 40.
            const QByteArray t = d.mid(kTextAt);
            const int end = int(t.indexOf('\0'));
            texts_[size_t(selector)] = end < 0 ? t : t.left(end);
        }
        QByteArray a(kTextRecordSize, '\0');
        a[0] = char(selector);
        // A Set stores at most 32 bytes and setText cuts to kTextMax, so the text fits from byte 8
        // of the 40-byte answer.
        a.replace(kTextAt, int(texts_[size_t(selector)].size()), texts_[size_t(selector)]);
        return ok(a);
    }
    case kAddress:
        if (n == kAddressSize)
            address_ = d;
        else if (n != 0)
            return refused();
        return ok(address_);
    case kLink: {
        if (n != kLinkReadSize && n != kLinkSize)
            return refused();
        const uint8_t kind = At(d, 0);
        if (linkSlot(kind) < 0)
            return refused();
        if (n == kLinkSize) {
            if (At(d, 1) > 1)
                return refused();
            // The whole record is stored, byte 1 included. Byte 1 = 1 makes this kind current.
            // Byte 1 = 0 clears the current kind only if it is this one, so a Set of kind 1 with 0
            // while kind 3 is current leaves kind 3.
            links_[size_t(linkSlot(kind))] = d;
            if (At(d, 1) == 1)
                linkKind_ = kind;
            else if (linkKind_ == kind)
                linkKind_.reset();
        }
        return ok(linkRecord(kind));
    }
    case kPacking:
        if (n == kPackingSize)
            packing_ = d;
        else if (n != 0)
            return refused();
        return ok(packing_);
    // Commands not listed give nullopt, so the device stays silent.
    default:
        return std::nullopt;
    }
}

QByteArray WifiModel::scanAnswer() const
{
    QByteArray a = "OK";
    for (const Network &net : networks_) {
        // Each entry is 34 bytes: the SSID zero-padded to 32, then security, then strength. The
        // three factory networks give 2 + 102 bytes before the end.
        QByteArray e(kEntrySize, '\0');
        const QByteArray name = net.ssid.left(kTextMax);
        e.replace(0, int(name.size()), name);
        e[32] = char(net.security);
        e[33] = char(net.strength);
        a += e;
    }
    return a + scanEnd_;
}

std::optional<SimRawAnswer> WifiModel::handleLine(const QByteArray &line)
{
    if (!line.startsWith("at+rsi_"))
        return std::nullopt;
    if (line == "at+rsi_reset") {
        initialised_ = false;
        return SimRawAnswer{kOk};
    }
    // Only bands 0 and 1 are accepted; any other value after '=' gets ERROR.
    if (line.startsWith("at+rsi_band="))
        return SimRawAnswer{line == "at+rsi_band=0" || line == "at+rsi_band=1" ? kOk : kError};
    if (line == "at+rsi_init") {
        initialised_ = true;
        return SimRawAnswer{kOk};
    }
    if (line.startsWith("at+rsi_scan=")) {
        // A scan before at+rsi_init gets ERROR and is not counted in scans().
        if (!initialised_)
            return SimRawAnswer{kError};
        ++scans_;
        return SimRawAnswer{scanAnswer(), scanPieces_, scanGapMs_};
    }
    // Any other at+rsi_ line, including an unknown one, gets ERROR rather than silence.
    return SimRawAnswer{kError};
}
