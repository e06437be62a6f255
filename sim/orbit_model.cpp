/*
 * Simulates the tag receiver's four registers behind two commands. attach makes one OrbitModel per
 * device as its direct child, routes the set and get commands to handle, and offers the same four
 * values as an editable state record. handle picks the register from the request's first 13 bytes,
 * checks the length and that the zero area holds only the value, validates send mode and version
 * values, then stores the value. Gets and accepted sets both answer the 16-byte record that
 * stateRecord builds from the public fields, which tests may also set directly.
 */
#include "orbit_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

// A get is a header plus three zero bytes; a set is 32 bytes, enough room for the gain value at
// byte 24.
constexpr int kHeaderSize = 13;
constexpr int kGetSize = 16;
constexpr int kSetSize = 32;
constexpr int kStateSize = 16;

// The four registers: the header that addresses each and where its value sits in a
// set request.
enum Register { SendMode, Rssi, Versions, Gain, Registers };
struct Address {
    QByteArray header;
    int valueAt;
};
// Indexed by Register, so RegisterOf's result also serves as the switch case in handle.
const Address kAddresses[Registers] = {
    {QByteArray::fromHex("FFFF010001") + QByteArray(8, '\0'), 13},
    {QByteArray::fromHex("FFFF011101") + QByteArray(8, '\0'), 14},
    {QByteArray::fromHex("FFFF012201") + QByteArray(8, '\0'), 15},
    {QByteArray::fromHex("FFFD03BB010808860422079999"), 24},
};

SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

int RegisterOf(const QByteArray &d)
{
    // A request shorter than 13 bytes matches no header and yields -1, which handle refuses.
    for (int i = 0; i < Registers; ++i)
        if (d.left(kHeaderSize) == kAddresses[i].header)
            return i;
    return -1;
}

// The zero area past the header holds nothing but the value.
bool OnlyAt(const QByteArray &d, int valueAt)
{
    // With valueAt -1 no byte is exempt, which is how a get demands an all-zero tail.
    for (int i = kHeaderSize; i < d.size(); ++i)
        if (i != valueAt && d.at(i) != '\0')
            return false;
    return true;
}

}  // namespace

OrbitModel::OrbitModel(QObject *parent) : QObject(parent) {}

OrbitModel &OrbitModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<OrbitModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new OrbitModel(&device);
    for (uint16_t command : {kSet, kGet})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    // The four registers, kept as the state record the receiver answers.
    device.addStateRecords(model, [model] {
        return QList<SimStateRecord>{{SimStateKey(kGet, QStringLiteral("receiver")), kStateSize,
                                      [model] { return model->stateRecord(); },
                                      [model](const QByteArray &d) {
                                          // Edits through the state record check only the send
                                          // mode and do not count toward sets().
                                          const uint8_t send = At(d, 0);
                                          if (send != '1' && send != '3' && send != '4') return false;
                                          model->sendMode = send;
                                          model->rssiFilter = At(d, 1);
                                          model->versionMask = At(d, 2);
                                          model->gain = At(d, 11);
                                          return true;
                                      }}};
    });
    return *model;
}

QByteArray OrbitModel::stateRecord() const
{
    QByteArray a(kStateSize, '\0');
    a[0] = char(sendMode);
    a[1] = char(rssiFilter);
    a[2] = char(versionMask);
    a[11] = char(gain);
    return a;
}

std::optional<SimAnswer> OrbitModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    const int reg = RegisterOf(d);
    if (reg < 0)
        return refused();
    if (r.command == kGet) {
        if (d.size() != kGetSize || !OnlyAt(d, -1))
            return refused();
        return SimAnswer{SimStatus::Ok, stateRecord()};
    }
    if (r.command != kSet)
        return std::nullopt;
    // For example, a Versions set is 32 bytes with 0x05 at byte 15 and zeros elsewhere from byte
    // 13; it stores versionMask 5 and answers byte 2 as 0x05.
    const int at = kAddresses[reg].valueAt;
    if (d.size() != kSetSize || !OnlyAt(d, at))
        return refused();
    const uint8_t v = At(d, at);
    switch (reg) {
    case SendMode:
        if (v != '1' && v != '3' && v != '4')
            return refused();
        sendMode = v;
        break;
    case Rssi:
        rssiFilter = v;
        break;
    case Versions:
        if (v > 0x07)
            return refused();
        versionMask = v;
        break;
    default:
        gain = v;
        break;
    }
    // Reached only by accepted sets; every refusal returns earlier.
    ++sets_;
    return SimAnswer{SimStatus::Ok, stateRecord()};
}
