#pragma once
// An Orbit tag receiver from the device's side: the tags' send mode, the RSSI filter,
// the tag-version filter and the receiver gain register, each addressed by its own
// 13-byte header. A get (16 bytes) and a set (32 bytes, the value at that header's own
// byte and nothing else in the zero area) both answer the 16-byte state record: send
// mode at byte 0, RSSI 1, versions 2, gain 11. Requests are read by their byte offsets;
// none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <optional>

#include "sim_types.h"

class SimDevice;

class OrbitModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kSet = 0x6030;
    static constexpr uint16_t kGet = 0x6031;

    explicit OrbitModel(QObject *parent = nullptr);

    // The tag receiver of a device: made on first use, owned by the device, answering the
    // commands above from then on. Tests preset and inspect it here.
    static OrbitModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // The send mode the tags were last told, as its character: "3" auto send, "4" stop
    // send, "1" the third mode.
    uint8_t sendMode = '3';
    uint8_t rssiFilter = 0;
    uint8_t versionMask = 0x07;
    uint8_t gain = 0xC7;  // a*64 + b*8 + c of the receiver's gain stages

    QByteArray stateRecord() const;
    // Sets the receiver carried out.
    int sets() const { return sets_; }

private:
    int sets_ = 0;
};
