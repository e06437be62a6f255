#pragma once
// How a device guards itself, from the device's side: its keypad settings and the
// wrong-PIN alarm, its link PIN (set by naming the device's serial number), the frame
// encryption it is told to use, and the keys loaded into it. A loaded AES-128 key
// answers its own load with the old key and protects every AES frame after it.
// Requests are read by their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "sim_types.h"

class SimDevice;

class SecurityModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kEncryptionType = 0x0011;
    static constexpr uint16_t kEncryptionKey = 0x0012;
    static constexpr uint16_t kPin = 0x003F;
    static constexpr uint16_t kKeypad = 0x0301;
    static constexpr uint16_t kPinError = 0x0522;
    static constexpr int kRecordSize = 8;
    static constexpr int kKeyLoadSize = 24;

    explicit SecurityModel(SimDevice &device);

    // The security state of a device: made on first use, owned by the device,
    // answering the commands above from then on. Tests preset and inspect it here.
    static SecurityModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // The 8-byte records as stored. The keypad leaves the factory with 4 keys per
    // entry, key mode 0, status 0 for 5 s, touch level 2 and 30 s back-light; the
    // alarm after 5 wrong PINs, for 30 s, switched off.
    QByteArray keypadRecord() const { return keypad_; }
    void setKeypadRecord(const QByteArray &record) { keypad_ = record; }
    QByteArray pinErrorRecord() const { return pinError_; }
    void setPinErrorRecord(const QByteArray &record) { pinError_ = record; }

    // 0 none, 1 SES-Corvid, 2 AES-128: what the device was told to use. The device
    // keeps answering every frame as it arrives; the type is only kept.
    uint8_t encryptionType() const { return encryptionType_; }

    // The SES key and public key last loaded (8 bytes each; empty before any load).
    QByteArray sesKey() const { return sesKey_; }
    QByteArray sesPublicKey() const { return sesPub_; }
    // Key loads the device took, AES and SES.
    int keyLoads() const { return keyLoads_; }

private:
    std::optional<SimAnswer> keypad(const QByteArray &d);
    std::optional<SimAnswer> pinError(const QByteArray &d);
    std::optional<SimAnswer> pin(const SimRequest &r);
    std::optional<SimAnswer> encryptionTypeCommand(const QByteArray &d);
    std::optional<SimAnswer> keyLoad(const SimRequest &r);

    SimDevice &device_;
    QByteArray keypad_;
    QByteArray pinError_;
    uint8_t encryptionType_ = 0;
    QByteArray sesKey_, sesPub_;
    int keyLoads_ = 0;
};
