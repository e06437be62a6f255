/*
 * Simulates a Lynx radio's side of the link: settings records, two outputs, four inputs, an info
 * block, number display commands and radio sends to LED boards. attach() creates one model per
 * device, routes each command to handle(), lists the settings as state records, and installs a raw
 * packet handler that acts only while the device identifies as the transceiver model. Settings
 * live in records_, keyed by command; a write of the right size replaces a record once
 * settingValid accepts it. Radio sends and raw packets both pass through toBoards(), which updates
 * the shown text, number and twinkle state, and each send is logged in packets_.
 */
#include "lynx_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

constexpr int kRecordSize = 8;
constexpr int kKeySize = 16;
constexpr int kInfoSize = 32;

// Receive flags of the ID mode: ID, S/N, PIN, encryption (bits 4-7), BCC, CRC.
constexpr uint16_t kFlagsKnown = 0x0800 | 0x0400 | 0x0200 | 0x00F0 | 0x0002 | 0x0001;
// settingValid refuses an ID mode that sets both of these bits at once.
constexpr uint16_t kBccCrc = 0x0003;
constexpr int kEncryptions = 3;  // none, SES, AES-128

constexpr uint8_t kCoordinator = 0;
constexpr uint8_t kStateRouter = 7;
constexpr uint8_t kStateCoordinator = 9;

// The LED boards' framing: a Vela message starts with its header and ends 03 06; the
// show packet and the 8NUM packet are fixed.
const QByteArray kVelaHeader = QByteArray::fromHex("02E825FC0C232E222F23");
const QByteArray kVelaTrailer = QByteArray::fromHex("0306");
const QByteArray kVelaShow = QByteArray::fromHex("02E824FC0306");
const QByteArray kNumberStart = QByteArray::fromHex("02") + "S2";
constexpr int kNumberSize = 8;

SimAnswer ok(const QByteArray &data) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

// Pads the given leading bytes with zeros to 8 bytes; e.g. {0x00, 180} gives 00 B4 00 00 00 00 00
// 00.
QByteArray Record(std::initializer_list<uint8_t> head)
{
    QByteArray r(kRecordSize, '\0');
    int i = 0;
    for (uint8_t b : head)
        r[i++] = char(b);
    return r;
}

// Output numbers and states travel as the ASCII characters '0' and '1'.
bool IsDigitChar(uint8_t c) { return c == '0' || c == '1'; }

}  // namespace

LynxModel::LynxModel(QObject *parent) : QObject(parent)
{
    // As the radio leaves the factory: coordinator on channel 15, PAN 0001, the common
    // network key, RF idle 180 s, COM idle 0, mixed transmission, device IDs off,
    // S/N and CRC checked, LynxD type.
    records_[kRole] = Record({kCoordinator});
    records_[kPanId] = Record({0x00, 0x01});
    records_[kKey] = QByteArray::fromHex("5A3C96E1027BD48F6E19C2A7305B8D14");
    records_[kChannel] = Record({15});
    records_[kRfIdle] = Record({0x00, 180});
    records_[kComIdle] = Record({});
    records_[kTransMode] = Record({2});
    records_[kIdMode] = Record({0, 0, 0x04, 0x01});
    records_[kDeviceType] = Record({6});
}

LynxModel &LynxModel::attach(SimDevice &device)
{
    // Only direct children are searched, and a new model is parented to the device, so a second
    // attach finds it and returns it.
    if (auto *existing = device.findChild<LynxModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new LynxModel(&device);
    for (uint16_t command : {kOutputs, kInputs, kRole, kPanId, kKey, kInfo, kChannel, kRfIdle,
                             kComIdle, kTransMode, kIdMode, kDeviceType, kNumberShow,
                             kNumberTwinkle, kRadioSend})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    device.addStateRecords(model, [&device] {
        const std::pair<uint16_t, const char *> names[] = {
            {kRole, "role"},       {kPanId, "PAN ID"},   {kKey, "network key"},
            {kChannel, "channel"}, {kRfIdle, "RF idle"}, {kComIdle, "COM idle"},
            {kTransMode, "transmission mode"}, {kIdMode, "ID mode"}, {kDeviceType, "device type"}};
        QList<SimStateRecord> list;
        for (const auto &[command, name] : names)
            list.append(SimWireRecord(device, QLatin1String(name), command, command == kKey ? kKeySize : kRecordSize));
        return list;
    });
    SimDevice *d = &device;
    // Raw bytes are handled only while the device's identity is the transceiver model. Otherwise
    // nullopt means this model gives no answer.
    device.rawInput().setPacketHandler([model, d](const QByteArray &bytes) -> std::optional<SimRawAnswer> {
        if (d->identity().model != kTransceiverModel)
            return std::nullopt;
        return model->handlePacket(bytes);
    });
    return *model;
}

QByteArray LynxModel::record(uint16_t command) const
{
    const auto it = records_.find(command);
    // A command with no record reads as 8 zero bytes.
    return it != records_.end() ? it->second : QByteArray(kRecordSize, '\0');
}

uint16_t LynxModel::panId() const { return U16(record(kPanId), 0); }

uint8_t LynxModel::state() const
{
    // A state set by a test wins. Otherwise a coordinator reports 9 and any other role reports 7.
    if (state_)
        return *state_;
    return role() == kCoordinator ? kStateCoordinator : kStateRouter;
}

QByteArray LynxModel::infoAnswer() const
{
    const bool coordinator = role() == kCoordinator;
    // A 32-byte block: state, channel, PAN ID, two 16-bit fields that differ by role, 8 bytes at
    // offsets 8-15 filled only when the radio is not the coordinator, fixed bytes at 16-23, and
    // RSSI at 24.
    QByteArray a(kInfoSize, '\0');
    a[0] = char(state());
    a[1] = char(channel());
    Put16(a, 2, panId());
    Put16(a, 4, coordinator ? 0x0000 : 0x796F);
    Put16(a, 6, coordinator ? 0xFFFF : 0x0000);
    if (!coordinator)
        a.replace(8, 8, QByteArray::fromHex("00124B0001A2B3C4"));
    a.replace(16, 8, QByteArray::fromHex("00124B000123ABCD"));
    a[24] = char(rssi_);
    // infoLength_ cuts or zero-pads the block; e.g. 25 ends right after RSSI, and 40 adds 8 zero
    // bytes.
    if (infoLength_ <= kInfoSize)
        return a.left(infoLength_);
    return a + QByteArray(infoLength_ - kInfoSize, '\0');
}

bool LynxModel::settingValid(uint16_t command, const QByteArray &d) const
{
    // Only the leading bytes are checked. For example, the channel must be 11..26. An ID mode must
    // have bytes 0 and 1 at most 1, only known flag bits, and an encryption field (bits 4-7) below
    // 3; flags 0x0031 carry encryption 3 and are refused.
    switch (command) {
    case kRole:
        return At(d, 0) <= 1;
    case kChannel:
        return At(d, 0) >= 11 && At(d, 0) <= 26;
    case kTransMode:
        return At(d, 0) <= 2;
    case kIdMode: {
        const uint16_t flags = U16(d, 2);
        return At(d, 0) <= 1 && At(d, 1) <= 1 && (flags & ~kFlagsKnown) == 0 &&
               ((flags >> 4) & 0x0F) < kEncryptions && (flags & kBccCrc) != kBccCrc;
    }
    case kDeviceType:
        return At(d, 0) == 3 || At(d, 0) == 5 || At(d, 0) == 6;
    default:
        return true;  // PAN ID, key, idle times: any value
    }
}

std::optional<SimAnswer> LynxModel::setting(uint16_t command, const QByteArray &d)
{
    // Key records are 16 bytes and the rest 8. Empty data reads, data of the right size writes,
    // and any other size is refused; the answer is the record after any write.
    const int size = command == kKey ? kKeySize : kRecordSize;
    if (d.size() == size) {
        if (!settingValid(command, d))
            return refused();
        records_[command] = d;
    } else if (!d.isEmpty()) {
        return refused();
    }
    return ok(record(command));
}

QByteArray LynxModel::remoteAnswer(const QByteArray &packet) const
{
    // A reply set by a test replaces the echo. Otherwise the remote answer repeats what was sent.
    return remoteReply_ ? *remoteReply_ : packet;
}

void LynxModel::toBoards(const QByteArray &data, bool framed)
{
    // A framed send starts with a length byte, which is skipped here and checked below.
    const int at = framed ? 1 : 0;
    const QByteArray packet = data.mid(at);
    // The show packet only marks the current text as shown.
    if (packet.startsWith(kVelaShow)) {
        velaShown_ = true;
        return;
    }
    // A number packet is taken only when raw: the 3 start bytes, 8 number bytes and a closing 03,
    // 12 bytes in all. It sets the number and stops twinkling.
    if (!framed && packet.startsWith(kNumberStart) && packet.size() == 3 + kNumberSize + 1 &&
        packet.endsWith('\x03')) {
        number_ = packet.mid(3, kNumberSize);
        twinkling_ = false;
        return;
    }
    // Bytes that match no known packet are ignored.
    if (!packet.startsWith(kVelaHeader))
        return;
    const int textAt = int(kVelaHeader.size());
    const int end = int(packet.indexOf(kVelaTrailer, textAt));
    if (end < 0)
        return;
    // Framed, the length byte counts itself, the header, the text and the trailer.
    if (framed && At(data, 0) != at + end + kVelaTrailer.size())
        return;
    velaText_ = packet.mid(textAt, end - textAt);
    // New text is not shown until a show packet follows.
    velaShown_ = false;
}

std::optional<SimAnswer> LynxModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    const int n = int(d.size());
    switch (r.command) {
    case kOutputs:
        if (n == kRecordSize) {
            if (!IsDigitChar(At(d, 0)) || !IsDigitChar(At(d, 1)))
                return refused();
            // The first character picks output 0 or 1 and the second sets it; e.g. '1','1' turns
            // output 1 on. The answer shows both outputs as characters.
            outputs_[At(d, 0) - '0'] = At(d, 1) == '1';
        } else if (n != 0) {
            return refused();
        }
        return ok(Record({uint8_t(outputs_[0] ? '1' : '0'), uint8_t(outputs_[1] ? '1' : '0')}));
    case kInputs: {
        if (n != 0)
            return refused();
        QByteArray a(kRecordSize, '\0');
        for (int i = 0; i < 4; ++i)
            a[i] = inputs_[size_t(i)] ? '1' : '0';
        return ok(a);
    }
    case kInfo:
        if (n != 0)
            return refused();
        return ok(infoAnswer());
    case kNumberShow:
    case kNumberTwinkle:
        if (n != kNumberSize)
            return refused();
        // Logged with the raw flag false and its command; show and twinkle differ only in the
        // twinkle flag.
        packets_.append({false, r.command, d});
        number_ = d;
        twinkling_ = r.command == kNumberTwinkle;
        return ok(remoteAnswer(d));
    case kRadioSend:
        if (n == 0)
            return refused();
        packets_.append({false, r.command, d});
        // The data goes through toBoards as a framed send, so its leading length byte must match.
        toBoards(d, true);
        return ok(remoteAnswer(d));
    default:
        // Any other command is answered only when it has a settings record; commands without one
        // get no answer from this model.
        if (records_.count(r.command) == 0)
            return std::nullopt;
        return setting(r.command, d);
    }
}

std::optional<SimRawAnswer> LynxModel::handlePacket(const QByteArray &bytes)
{
    // In command mode the radio takes frames only; other bytes are dropped.
    if (transMode() == kCommandMode)
        return SimRawAnswer{};
    // Raw packets are logged with the raw flag set and command 0, then answered with the echo or
    // the reply set by a test.
    packets_.append({true, 0, bytes});
    toBoards(bytes, false);
    return SimRawAnswer{remoteAnswer(bytes)};
}
