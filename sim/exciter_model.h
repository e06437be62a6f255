#pragma once
// Exciters from the device's side: the single-loop exciter's mode record (a record
// with power 0 is a sync pulse: it takes mode, delay and loop and keeps the field
// power), its area ID, and the eight-channel exciter's mode and channel records (read
// with the header 0, 8 alone, written with the header and the eight records). Each is
// answered with the exciter's current record. Requests are read by their byte offsets;
// none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "sim_types.h"

class SimDevice;

class ExciterModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kMode = 0x0291;
    static constexpr uint16_t kAreaId = 0x0293;
    static constexpr uint16_t kChannels = 0x0294;
    static constexpr uint16_t kM8Mode = 0x0295;
    static constexpr int kChannelCount = 8;

    explicit ExciterModel(QObject *parent = nullptr);

    // The exciter state of a device: made on first use, owned by the device, answering
    // the commands above from then on. Tests preset and inspect it here.
    static ExciterModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // 8 bytes: mode, delay, loop (16 bits each, x10 ms), power, 0.
    QByteArray modeRecord() const { return mode_; }
    void setModeRecord(const QByteArray &r) { mode_ = r; }
    int syncs() const { return syncs_; }

    uint16_t areaId() const { return areaId_; }
    void setAreaId(uint16_t id) { areaId_ = id; }
    uint8_t m8Mode() const { return m8Mode_; }
    void setM8Mode(uint8_t mode) { m8Mode_ = mode; }

    struct Channel {
        bool enabled = true;
        uint16_t id = 0;
        uint8_t power = 5;
        uint16_t delay = 15;  // x10 ms
    };
    // Channels 1..8.
    Channel channel(int n) const { return channels_[size_t(n - 1)]; }
    void setChannel(int n, const Channel &c) { channels_[size_t(n - 1)] = c; }

private:
    QByteArray channelsAnswer() const;

    QByteArray mode_;
    int syncs_ = 0;
    uint16_t areaId_ = 1;
    uint8_t m8Mode_ = 0;
    std::array<Channel, kChannelCount> channels_;
};
