#include "security_model.h"

#include "sim_bytes.h"
#include "sim_device.h"

namespace {

constexpr int kKeyModes = 4;       // no parity, parity, UID, disabled
constexpr uint8_t kLoadSes = 1;
constexpr uint8_t kLoadAes = 2;
constexpr uint8_t kTypeMax = 2;

SimAnswer Ok(const QByteArray &d = {}) { return SimAnswer{SimStatus::Ok, d}; }
SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

}  // namespace

SecurityModel::SecurityModel(SimDevice &device)
    : QObject(&device), device_(device), keypad_(QByteArray::fromHex("04000005021E0000")),
      pinError_(QByteArray::fromHex("0005001E00000000"))
{
    for (uint16_t command : {kEncryptionType, kEncryptionKey, kPin, kKeypad, kPinError})
        device.setHandler(command, [this](const SimRequest &r) { return handle(r); });
    // The device's PIN and AES key are the device's own records (sim_device_state.cpp).
    device.addStateRecords(this, [this, &device] {
        const SimStateRecord ses{SimStateKey(kEncryptionKey, QStringLiteral("SES keys")), 2 * kRecordSize,
                                 [this] { return sesKey_ + sesPub_; },
                                 [this](const QByteArray &d) {
                                     sesKey_ = d.left(kRecordSize);
                                     sesPub_ = d.mid(kRecordSize);
                                     return true;
                                 }};
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("encryption type"), kEncryptionType, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("keypad"), kKeypad, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("wrong-PIN alarm"), kPinError, kRecordSize), ses};
    });
}

SecurityModel &SecurityModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<SecurityModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SecurityModel(device);
}

std::optional<SimAnswer> SecurityModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kKeypad: return keypad(r.data);
    case kPinError: return pinError(r.data);
    case kPin: return pin(r);
    case kEncryptionType: return encryptionTypeCommand(r.data);
    case kEncryptionKey: return keyLoad(r);
    default: return std::nullopt;
    }
}

std::optional<SimAnswer> SecurityModel::keypad(const QByteArray &d)
{
    if (!d.isEmpty()) {
        if (d.size() != kRecordSize || At(d, 1) >= kKeyModes)
            return Refused();
        keypad_ = d;
    }
    return Ok(keypad_);
}

std::optional<SimAnswer> SecurityModel::pinError(const QByteArray &d)
{
    if (!d.isEmpty()) {
        if (d.size() != kRecordSize)
            return Refused();
        pinError_ = d;
    }
    return Ok(pinError_);
}

// Get answers the PIN in bytes 0-1. Set names the device by its serial number in bytes
// 0-3 and gives the new PIN's low byte in byte 4; the answer is the PIN now in use,
// which the next request must carry.
std::optional<SimAnswer> SecurityModel::pin(const SimRequest &r)
{
    const QByteArray &d = r.data;
    if (!d.isEmpty()) {
        if (d.size() != kRecordSize || U32(d, 0) != device_.identity().serial)
            return Refused();
        device_.setPin(At(d, 4));
    }
    QByteArray answer(kRecordSize, '\0');
    Put16(answer, 0, device_.identity().pin);
    return Ok(answer);
}

// Set takes the type in byte 0 and is answered without data; Get reads the record.
std::optional<SimAnswer> SecurityModel::encryptionTypeCommand(const QByteArray &d)
{
    if (d.isEmpty()) {
        QByteArray record(kRecordSize, '\0');
        record[0] = char(encryptionType_);
        return Ok(record);
    }
    if (d.size() != kRecordSize || At(d, 0) > kTypeMax)
        return Refused();
    encryptionType_ = At(d, 0);
    return Ok();
}

// Type 2 loads the AES-128 key from bytes 8-23; type 1 the SES key (8-15) and public
// key (16-23). Answered without data.
std::optional<SimAnswer> SecurityModel::keyLoad(const SimRequest &r)
{
    const QByteArray &d = r.data;
    if (d.size() != kKeyLoadSize)
        return Refused();
    if (At(d, 0) == kLoadAes) {
        std::array<uint8_t, 16> key{};
        for (int i = 0; i < 16; ++i)
            key[i] = At(d, 8 + i);
        // Behind a controller the device's own key protects no frame of this link.
        if (r.routed)
            device_.setAesKey(key);
        else
            device_.setAesKeyAfterAnswer(key);
    } else if (At(d, 0) == kLoadSes) {
        sesKey_ = d.mid(8, 8);
        sesPub_ = d.mid(16, 8);
    } else {
        return Refused();
    }
    ++keyLoads_;
    return Ok();
}
