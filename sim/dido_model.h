#pragma once
// An input/output module from the device's side: sixteen digital inputs and outputs,
// the NO/NC record (modes, the sense of each input and output, input-to-output
// links), and on the analogue models (0x0303, 0x0304) six analogue inputs. Input
// changes are scripted: each exchange of the outputs command takes the next one, so a
// live test meets them one cycle at a time. Requests are read by their byte offsets;
// none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "sim_types.h"

class SimDevice;

class DidoModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kOutputs = 0x1001;
    static constexpr uint16_t kNoNc = 0x1002;
    static constexpr uint16_t kAnalog = 0x1005;
    static constexpr int kRecordSize = 8;
    static constexpr int kAnalogSize = 40;
    static constexpr int kAnalogChannels = 6;

    explicit DidoModel(SimDevice &device);

    // The I/O state of a device: made on first use, owned by the device, answering the
    // commands above from then on. Tests preset and inspect it here.
    static DidoModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // Whether the device's model code is one of the analogue models; only they answer
    // 0x1005, the others report it as not supported.
    bool analog() const;

    // ---- Inputs: bit n-1 is DI n -----------------------------------------------------
    uint16_t inputs() const { return inputs_; }
    void setInputs(uint16_t bits) { inputs_ = bits; }
    // Input states the next exchanges of 0x1001/0x1005 take, one each, before they
    // answer; after the last one the inputs stay as it left them.
    void queueInputs(uint16_t bits) { script_.push_back(bits); }
    int queuedInputs() const { return int(script_.size()); }

    // Raw analogue readings, AI1 to AI6.
    uint16_t analogInput(int channel) const { return analog_.at(channel - 1); }
    void setAnalogInput(int channel, uint16_t raw) { analog_.at(channel - 1) = raw; }

    // ---- Outputs: bit n-1 is DO n ----------------------------------------------------
    uint16_t outputs() const { return outputs_; }
    void setOutputs(uint16_t bits) { outputs_ = bits; }
    // Every output mask the tool sent (requests with data), oldest first, and how many
    // exchanges only read the states.
    const QList<uint16_t> &outputWrites() const { return writes_; }
    int stateReads() const { return reads_; }

    // ---- NO/NC record ----------------------------------------------------------------
    // DI mode, DO mode, DI NO/NC mask, DO NO/NC mask, link mask. Leaves the factory as
    // Hold, Normal, all normally open, no links.
    QByteArray noNcRecord() const { return noNc_; }
    void setNoNcRecord(const QByteArray &record) { noNc_ = record; }

private:
    std::optional<SimAnswer> states(const SimRequest &r);

    SimDevice &device_;
    uint16_t inputs_ = 0;
    uint16_t outputs_ = 0;
    std::deque<uint16_t> script_;
    std::array<uint16_t, kAnalogChannels> analog_{};
    QList<uint16_t> writes_;
    int reads_ = 0;
    QByteArray noNc_;
};
