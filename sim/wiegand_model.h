#pragma once
// A four-channel Wiegand-to-RS-485 converter from the device's side: the RS-485 ID of
// each Wiegand channel (channel 1's is the device ID itself), how it presents card data,
// and card reads by channel. Its reads wait in the reader's queue (ReaderModel) as
// 16-byte records whose channel mask names the channel, so the card test's polls
// meet them in order with anything else the reader has to report. Requests are read by
// their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "sim_types.h"

class ReaderModel;
class SimDevice;

class WiegandModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kMode = 0x0210;
    static constexpr uint16_t kIds = 0x0211;
    static constexpr uint16_t kTypeCard = 0x0101;
    static constexpr uint16_t kTypeKey = 0x1001;
    static constexpr int kRecordSize = 8;
    static constexpr int kReadSize = 16;
    static constexpr int kChannels = 4;

    explicit WiegandModel(SimDevice &device);

    // The converter state of a device: made on first use (with the device's reader),
    // owned by the device, answering the commands above from then on.
    static WiegandModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- Channel IDs ------------------------------------------------------------------
    // Channel 1 to 4. Channel 1 answers under the device ID, so setting it changes the
    // ID the device answers to from the next request on.
    uint16_t channelId(int channel) const;
    void setChannelId(int channel, uint16_t id);

    // ---- Mode ----------------------------------------------------------------------
    // ID mode, RS-485 mode, RS-485 bits, W34 mode, R-UID, then zeros. Leaves the
    // factory as Single-ID, keypad reader, 32 bits, standard W34, R-UID off.
    QByteArray modeRecord() const { return mode_; }
    void setModeRecord(const QByteArray &record) { mode_ = record; }

    // ---- Card reads, oldest first ---------------------------------------------------
    // mask 1, 2, 4, 8 is channel 1 to 4; any other mask goes out as given.
    static uint8_t channelMask(int channel) { return uint8_t(1u << (channel - 1)); }
    // A card number (bytes 8-15, least significant first).
    void pushCard(uint8_t mask, uint64_t number);
    // Keys pressed on a channel's keypad: up to 8 characters from byte 8.
    void pushKeys(uint8_t mask, const QByteArray &keys);

    ReaderModel &reader() { return reader_; }

private:
    QByteArray read(uint8_t mask, uint16_t type) const;

    SimDevice &device_;
    ReaderModel &reader_;
    std::array<uint16_t, kChannels> ids_{1, 2, 3, 4};
    QByteArray mode_;
};
