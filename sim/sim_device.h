#pragma once
// A simulated device of the family, independent of how bytes reach it: feed it the
// tool's bytes with receive(), send what it emits with transmit(). It lives on the
// thread that created it and never blocks; delayed answers run on QTimer.
#include "fault_plan.h"
#include "raw_input.h"
#include "request_frame.h"
#include "sim_state.h"
#include "sim_types.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

class SimDevice : public QObject {
    Q_OBJECT
public:
    explicit SimDevice(QObject *parent = nullptr);
    explicit SimDevice(const SimIdentity &identity, QObject *parent = nullptr);
    ~SimDevice() override;

    // Who the device is. Changing the identity takes effect with the next request.
    const SimIdentity &identity() const { return identity_; }
    void setIdentity(const SimIdentity &identity);
    void setModel(uint16_t model) { identity_.model = model; }
    void setSerial(uint32_t serial) { identity_.serial = serial; }
    void setId(uint16_t id) { identity_.id = id; }
    void setPin(uint16_t pin) { identity_.pin = pin; }
    void setAesKey(const std::array<uint8_t, 16> &key);
    bool setAesKeyText(const QString &text);  // 32 hexadecimal digits; false leaves the key
    // A key loaded by a request: that request is still answered with the old key.
    void setAesKeyAfterAnswer(const std::array<uint8_t, 16> &key) { pendingAesKey_ = key; }

    // Answers to requests without AES are SES-encoded (type 0x10) while this is on.
    void setSesAnswers(bool on) { sesAnswers_ = on; }
    bool sesAnswers() const { return sesAnswers_; }

    // Settings records answered by the Get/Set rule, for commands without a handler.
    // A record never set reads as its factory value (8 zero bytes for most).
    void setRecord(uint16_t command, const QByteArray &bytes) { records_[command] = bytes; }
    QByteArray record(uint16_t command) const;

    // ---- Settings state (sim_state.h) --------------------------------------------------
    // A model lists the settings records it keeps with one source, asked whenever the
    // state is saved or loaded; a later call for the same owner replaces its list.
    using StateSource = std::function<QList<SimStateRecord>()>;
    void addStateRecords(const QObject *owner, StateSource source);
    // A record of the Get/Set rule is kept under its command code and this name.
    void nameRecord(uint16_t command, const QString &name) { recordNames_[command] = name; }
    // Every settings record the device keeps: the rule's (those set, and the named ones
    // at their current value), its ID, PIN and AES key, and the models' records.
    SimState saveState() const;
    // Puts back the records the state names; the others keep their values. Refused as
    // a whole, nothing changed, when the model code differs, a key is no record of this
    // device, a record has the wrong size or the device refuses its bytes.
    bool loadState(const SimState &state, SimStateError *error = nullptr);

    // Behaviour of a command; replaces the Get/Set rule and any earlier handler.
    void setHandler(uint16_t command, SimHandler handler);
    void removeHandler(uint16_t command) { handlers_.erase(command); }

    // Runs a parsed request through the commands (handler or Get/Set rule) without
    // any addressing, framing or fault; what a routing controller does with the
    // inner request. The request is not recorded.
    std::optional<SimAnswer> execute(const SimRequest &request);

    // The device behind a controller, reached through command 0x8016. Created on
    // first use with its own identity (serial 0x10020001, ID 1, model 0x0101).
    SimDevice &routedDevice();

    // Unframed text lines (a module's AT commands) and their answers; see SimRawInput.
    SimRawInput &rawInput() { return rawInput_; }

    // Restart/reset actions received with command 0x000F, oldest first.
    const QList<uint8_t> &restartActions() const { return restartActions_; }

    // Faults; see SimFaults. clearFaults() clears the persistent, the next-request
    // and the random faults.
    void setFaults(const SimFaults &faults) { faults_ = faults; }
    void setNextFaults(const SimFaults &faults) { nextFaults_ = faults; }
    void clearFaults();
    const SimFaults &faults() const { return faults_; }
    // Faults drawn at random for each answer, on top of the persistent or next-request
    // ones (see SimFaultPlan). Restarts the generator from the settings' seed.
    void setFaultPlan(const SimFaultPlanSettings &settings) { faultPlan_ = SimFaultPlan(settings); }
    const SimFaultPlanSettings &faultPlan() const { return faultPlan_.settings(); }

    // Unplugged, the device ignores every byte (nothing is recorded) while the
    // transport stays open. replug() brings it back as a different, factory-fresh
    // device: the given identity, no records, no restart actions, no faults, SES off.
    void unplug();
    void replug(const SimIdentity &identity = SimIdentity());
    bool plugged() const { return !unplugged_; }

    // Asks the transport to close the link now (TCP client disconnected, pty closed).
    void dropLink() { emit linkDropRequested(); }

    // The last requestLimit() request frames received while plugged, oldest first,
    // including those addressed to another device and those the device refused. Older
    // frames are forgotten, so a device that runs for days keeps its memory; the
    // counters go on counting them.
    static constexpr int kDefaultRequestLimit = kSimRecordLimit;
    const QList<SimRequest> &requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    void setRequestLimit(int limit);  // at least 1
    int requestLimit() const { return requestLimit_; }
    const SimCounters &counters() const { return counters_; }
    void resetCounters() { counters_ = SimCounters(); }

    // A partial request from a previous link is of no use to the next one.
    void resetInput() { assembler_.reset(); rawInput_.reset(); }

public slots:
    void receive(const QByteArray &bytes);
    void receive(const char *p, qint64 n) { receive(QByteArray(p, int(n))); }

signals:
    void transmit(const QByteArray &bytes);
    void requestReceived(const SimRequest &request);
    void linkDropRequested();
    // A request changed a settings record; emitted before its answer goes out, so a
    // state saved here is on disk before the tool sees the answer. Only a device with a
    // receiver of this signal compares its state around each request.
    void settingsChanged();

private:
    void handleFrame(const QByteArray &frame);
    std::optional<SimAnswer> answerFor(const SimRequest &request);
    std::optional<SimAnswer> routed(const SimRequest &request);
    void installCommonCommands();
    void installStateRecords();
    bool stateWatched() const;
    void record(const SimRequest &request);
    void send(const QByteArray &frame, const SimFaults &faults);
    void sendChunks(QList<QByteArray> chunks, int gapMs);

    SimIdentity identity_;
    AesKeySchedule aesSchedule_;
    std::optional<std::array<uint8_t, 16>> pendingAesKey_;
    bool sesAnswers_ = false;
    std::map<uint16_t, QByteArray> records_;
    std::map<uint16_t, SimHandler> handlers_;
    QList<uint8_t> restartActions_;
    SimFaults faults_;
    std::optional<SimFaults> nextFaults_;
    SimFaultPlan faultPlan_;
    bool unplugged_ = false;
    QList<SimRequest> requests_;
    int requestLimit_ = kDefaultRequestLimit;
    SimCounters counters_;
    RequestAssembler assembler_;
    SimRawInput rawInput_;
    QElapsedTimer lastInput_;
    std::unique_ptr<SimDevice> routedDevice_;
    std::vector<std::pair<const QObject *, StateSource>> stateSources_;
    std::map<uint16_t, QString> recordNames_;
};
