/*
 * Plays a factory-fresh device for the production line. The constructor binds the device's reader
 * and registers handlers on the SimDevice for identification, Get Version, PIN write, restart and
 * DO patterns. Serial, name and PIN writes arrive SES-encoded; they are decoded and checked by
 * byte offsets before they change the device's identity. Each accepted write lands in a Written
 * entry for the device now on the bench, and replug() advances the device counter so that the next
 * write opens a new entry. Identification and version answers are built from the current identity,
 * so they show a write at once.
 */
#include "factory_model.h"

#include <utility>

#include "frame.h"
#include "reader_model.h"
#include "ses.h"
#include "sim_bytes.h"
#include "sim_device.h"

namespace {

constexpr uint16_t kRestart = 0x000F;
constexpr uint8_t kActionInitial = 2;
constexpr int kSerialWriteSize = 8;
constexpr int kNameWriteSize = 16;
constexpr int kPinWriteSize = 16;
constexpr int kNameSize = 12;

SimAnswer Ok(const QByteArray &data = {}) { return SimAnswer{SimStatus::Ok, data}; }
// DataError with no data. Every size, tail, prefix or serial mismatch below answers this and
// leaves the device unchanged.
SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

// The factory writes arrive SES-encoded with the key the tool encodes with; the device
// undoes exactly that.
QByteArray SesOpened(const QByteArray &data)
{
    QByteArray plain = data;
    // The encode half of the derived keys is used because the write was produced by the tool's
    // encoder; decoding with it recovers the plaintext.
    SesDecode(bytes(plain), size_t(plain.size()), DeriveSesKeys().encode);
    return plain;
}

}  // namespace

FactoryModel::FactoryModel(SimDevice &device) : QObject(&device), device_(device)
{
    // Attaching the reader here makes reader() usable for the whole life of this model.
    reader_ = &ReaderModel::attach(device);
    device.setHandler(kIdentify, [this](const SimRequest &r) { return identify(r); });
    device.setHandler(kVersion, [this](const SimRequest &r) { return version(r); });
    device.setHandler(kPinWrite, [this](const SimRequest &r) { return pinWrite(r); });
    device.setHandler(kRestart, [this](const SimRequest &r) { return restart(r); });
    // Every DO pattern request is appended through appendBounded and echoed back, cut or
    // zero-padded to exactly 8 bytes; e.g. data AB CD EF answers AB CD EF 00 00 00 00 00.
    device.setHandler(kDoOutputs, [this](const SimRequest &r) -> std::optional<SimAnswer> {
        appendBounded(doPatterns_, r.data);
        return Ok(r.data.leftJustified(8, '\0', true));
    });
}

FactoryModel &FactoryModel::attach(SimDevice &device)
{
    // Only direct children are searched. A new model is parented to the device in the constructor,
    // so a second attach finds it and returns it.
    if (auto *existing = device.findChild<FactoryModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FactoryModel(device);
}

SimIdentity FactoryModel::FreshIdentity(uint16_t model)
{
    SimIdentity id;
    id.model = model;
    // An all-ones serial marks a device that has not taken a serial yet; the ID keeps
    // SimIdentity's default.
    id.serial = 0xFFFFFFFF;
    id.firmwareName.clear();
    return id;
}

void FactoryModel::unplug()
{
    device_.unplug();
}

void FactoryModel::replug(const SimIdentity &identity)
{
    device_.replug(identity);
    // Inputs are cleared and any queued Initial answer is dropped, so nothing scripted for the old
    // device reaches the new one. The counter bump makes record() open a fresh entry on the next
    // write.
    reader_->setInputs(0);
    initialData_.reset();
    ++deviceNumber_;
}

FactoryModel::Written &FactoryModel::record()
{
    // An entry is opened on the first write after a replug, or when there is none. Its serial is
    // the device's serial at that moment, so after a serial write the entry holds the old serial
    // and newSerial the new one.
    if (writtenDevice_ != deviceNumber_ || writes_.isEmpty()) {
        writtenDevice_ = deviceNumber_;
        Written w;
        w.serial = device_.identity().serial;
        appendBounded(writes_, w);
    }
    return writes_.last();
}

QByteArray FactoryModel::identityAnswer() const
{
    const SimIdentity &id = device_.identity();
    QByteArray d;
    // Answer layout: model (16 bits), serial (32 bits), ID (16 bits), 8 bytes in all.
    appendU16(d, id.model);
    appendU32(d, id.serial);
    appendU16(d, id.id);
    return d;
}

std::optional<SimAnswer> FactoryModel::identify(const SimRequest &r)
{
    // Empty data is a plain identification. Anything else must be an 8-byte serial write.
    if (r.data.isEmpty())
        return Ok(identityAnswer());
    if (r.data.size() != kSerialWriteSize)
        return Refused();
    const QByteArray plain = SesOpened(r.data);
    const uint8_t *b = bytes(plain);
    // The fixed tail tells a real factory write from garbage under the wrong key.
    if (b[4] != 0x22 || b[5] != 0x07 || b[6] != 0x99 || b[7] != 0x99)
        return Refused();
    // The new serial in bytes 0-3 is recorded first and then taken by the device, so the answer
    // already carries it.
    record().newSerial = GetU32(b);
    device_.setSerial(GetU32(b));
    return Ok(identityAnswer());
}

std::optional<SimAnswer> FactoryModel::version(const SimRequest &r)
{
    // The identity is copied so that a name write can change it here and push it back with
    // setIdentity.
    SimIdentity id = device_.identity();
    if (!r.data.isEmpty()) {
        if (r.data.size() != kNameWriteSize)
            return Refused();
        const QByteArray plain = SesOpened(r.data);
        if (plain[0] != '3' || plain[1] != 'U')
            return Refused();
        Written &w = record();
        w.subModel = GetU16(bytes(plain) + 2);
        // Bytes 2-3 are the sub-model and bytes 4-15 the 12-byte name.
        w.name = plain.mid(4, kNameSize);
        id.firmwareName = *w.name;
        device_.setIdentity(id);
    }
    // Answer: the name cut or zero-padded to 12 bytes, the 16-bit version, then 16 zero bits, 16
    // bytes in all.
    QByteArray d = id.firmwareName.left(kNameSize).leftJustified(kNameSize, '\0');
    appendU16(d, id.version);
    appendU16(d, 0);
    return Ok(d);
}

std::optional<SimAnswer> FactoryModel::pinWrite(const SimRequest &r)
{
    if (r.data.size() != kPinWriteSize)
        return Refused();
    const QByteArray plain = SesOpened(r.data);
    // Only the device the write names takes the PIN.
    if (GetU32(bytes(plain)) != device_.identity().serial)
        return Refused();
    // The PIN is in bytes 4-5. It is answered as 2 bytes, zero-padded to 8.
    const uint16_t pin = GetU16(bytes(plain) + 4);
    record().pin = pin;
    device_.setPin(pin);
    QByteArray d;
    appendU16(d, pin);
    return Ok(d.leftJustified(8, '\0'));
}

std::optional<SimAnswer> FactoryModel::restart(const SimRequest &r)
{
    // As every device: only the one whose serial number the record names acts on it.
    // What it acted on stays in the request record.
    if (r.data.size() != 8 || GetU32(bytes(r.data)) != device_.identity().serial)
        return Refused();
    // An Initial (byte 7 = 2) takes the queued data once. std::exchange hands it out and clears
    // it, so the next Initial answers Ok with no data.
    if (uint8_t(r.data[7]) == kActionInitial && initialData_)
        return Ok(*std::exchange(initialData_, std::nullopt));
    return Ok();
}
