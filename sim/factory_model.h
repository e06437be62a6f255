#pragma once
// The production line from the device's side: a factory-fresh device that takes its
// serial number, model name and PIN from the tool's SES-encoded writes and answers
// identification with them, a reader whose inputs and card reads a test scripts, and
// the swap of one device for the next on the same link.
//
// The writes are taken apart by their byte offsets after SES decoding with the fixed
// factory key; none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>

#include "sim_types.h"

class ReaderModel;
class SimDevice;

class FactoryModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kIdentify = 0x0001;
    static constexpr uint16_t kVersion = 0x0003;
    static constexpr uint16_t kPinWrite = 0x003F;
    static constexpr uint16_t kDoOutputs = 0x1001;

    // What the line wrote to one device, in the order it arrived.
    struct Written {
        uint32_t serial = 0;          // the device's serial number when it took the write
        std::optional<uint32_t> newSerial;
        std::optional<QByteArray> name;  // 12 bytes as stored
        std::optional<uint16_t> subModel;  // bytes 2-3 of the name write
        std::optional<uint16_t> pin;
    };

    explicit FactoryModel(SimDevice &device);

    // The factory state of a device: made on first use, owned by the device, answering
    // identification, Get Version and the factory writes from then on. The device's
    // reader (ReaderModel) answers the polls.
    static FactoryModel &attach(SimDevice &device);

    // A device as it comes off assembly: serial FFFFFFFF, ID 1, no model name.
    static SimIdentity FreshIdentity(uint16_t model);

    ReaderModel &reader() { return *reader_; }

    // The device on the bench is pulled out (it answers nothing) ...
    void unplug();
    // ... and a new one is connected in its place: the given identity, inputs off. The
    // reader's message record (beep codes) runs on across devices.
    void replug(const SimIdentity &identity);

    // Every write, oldest first, across all devices that were on the bench.
    const QList<Written> &writes() const { return writes_; }
    // Data of every DO pattern request (0x1001), oldest first.
    const QList<QByteArray> &doPatterns() const { return doPatterns_; }

    // The next Initial (0x000F, action 2) is answered with these data bytes, which the
    // line must count as a failure. Cleared by replug().
    void answerInitialWith(const QByteArray &data) { initialData_ = data; }

private:
    std::optional<SimAnswer> identify(const SimRequest &r);
    std::optional<SimAnswer> version(const SimRequest &r);
    std::optional<SimAnswer> pinWrite(const SimRequest &r);
    std::optional<SimAnswer> restart(const SimRequest &r);
    QByteArray identityAnswer() const;
    Written &record();

    SimDevice &device_;
    ReaderModel *reader_ = nullptr;
    QList<Written> writes_;
    QList<QByteArray> doPatterns_;
    std::optional<QByteArray> initialData_;
    int deviceNumber_ = 0;
    int writtenDevice_ = -1;
};
