#include "sim_device.h"

#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "frame.h"

namespace {

// A request the tool abandoned half-way must not swallow the start of the next one:
// a device drops a partial frame after this much silence on the line.
constexpr qint64 kStalePartialMs = 500;

}  // namespace

std::array<uint8_t, 16> SimIdentity::defaultAesKey()
{
    std::array<uint8_t, 16> key{};
    ParseAesKeyText(kSimDefaultAesKeyText, key.data());
    return key;
}

bool SimFaults::any() const
{
    return delayMs > 0 || !noise.isEmpty() || splitInto > 1 || truncateTo >= 0 || flipByte >= 0 || !trailer.isEmpty()
        || silent || corruptCrc || echoCommand || status || answerAesKey || answerSequence || dropLink;
}

SimDevice::SimDevice(QObject *parent) : SimDevice(SimIdentity(), parent) {}

SimDevice::SimDevice(const SimIdentity &identity, QObject *parent) : QObject(parent)
{
    qRegisterMetaType<SimRequest>();
    setIdentity(identity);
    installCommonCommands();
    installStateRecords();
}

SimDevice::~SimDevice() = default;

void SimDevice::setIdentity(const SimIdentity &identity)
{
    identity_ = identity;
    AesExpandKey(identity_.aesKey.data(), aesSchedule_);
}

void SimDevice::setAesKey(const std::array<uint8_t, 16> &key)
{
    identity_.aesKey = key;
    AesExpandKey(identity_.aesKey.data(), aesSchedule_);
}

bool SimDevice::setAesKeyText(const QString &text)
{
    std::array<uint8_t, 16> key{};
    if (text.size() != 32 || !ParseAesKeyText(text.toStdString(), key.data())) return false;
    setAesKey(key);
    return true;
}

QByteArray SimDevice::record(uint16_t command) const
{
    const auto it = records_.find(command);
    if (it != records_.end())
        return it->second;
    // Factory settings of the serial port (19200, even parity, 8 data bits, 1 stop
    // bit) and of its delays (10 ms time-out, 2 ms transmit, 1 ms receive delay);
    // every other record leaves the factory as zeros.
    switch (command) {
    case 0x0004: return QByteArray::fromHex("0A02080100000000");
    case 0x0005: return QByteArray::fromHex("000A0014000A0000");
    default: return QByteArray(8, '\0');
    }
}

void SimDevice::setHandler(uint16_t command, SimHandler handler)
{
    handlers_[command] = std::move(handler);
}

std::optional<SimAnswer> SimDevice::execute(const SimRequest &request)
{
    const auto it = handlers_.find(request.command);
    if (it != handlers_.end()) return it->second(request);
    // Get/Set rule: Get reads the record, Set replaces it; both answer the record.
    if (!request.data.isEmpty()) records_[request.command] = request.data;
    return SimAnswer{SimStatus::Ok, record(request.command)};
}

SimDevice &SimDevice::routedDevice()
{
    if (!routedDevice_) {
        SimIdentity behind;
        behind.serial = 0x10020001;
        routedDevice_ = std::make_unique<SimDevice>(behind);
    }
    return *routedDevice_;
}

void SimDevice::clearFaults()
{
    faults_ = SimFaults();
    nextFaults_.reset();
    faultPlan_ = SimFaultPlan();
}

void SimDevice::setRequestLimit(int limit)
{
    requestLimit_ = std::max(1, limit);
    if (requests_.size() > requestLimit_) requests_.remove(0, requests_.size() - requestLimit_);
}

void SimDevice::record(const SimRequest &request)
{
    ++counters_.requests;
    appendBounded(requests_, request, requestLimit_);
}

void SimDevice::unplug()
{
    unplugged_ = true;
    assembler_.reset();
}

void SimDevice::replug(const SimIdentity &identity)
{
    setIdentity(identity);
    records_.clear();
    restartActions_.clear();
    clearFaults();
    sesAnswers_ = false;
    assembler_.reset();
    unplugged_ = false;
}

void SimDevice::receive(const QByteArray &bytes)
{
    if (unplugged_ || bytes.isEmpty()) return;
    if (!assembler_.idle() && lastInput_.isValid() && lastInput_.elapsed() > kStalePartialMs)
        assembler_.reset();
    lastInput_.start();
    QByteArray framed = bytes;
    if (rawInput_.active() && assembler_.idle()) {
        QList<SimRawAnswer> answers;
        framed = rawInput_.take(bytes, answers);
        for (const SimRawAnswer &a : answers) {
            SimFaults f = nextFaults_ ? *std::exchange(nextFaults_, std::nullopt) : faults_;
            f.splitInto = std::max(f.splitInto, a.splitInto);
            f.splitGapMs = a.splitInto > 1 ? a.splitGapMs : f.splitGapMs;
            if (!f.silent) send(a.data, f);
        }
    }
    for (const QByteArray &frame : assembler_.feed(framed)) {
        if (unplugged_) break;  // a slot of requestReceived may have pulled the plug
        handleFrame(frame);
    }
}

void SimDevice::handleFrame(const QByteArray &frame)
{
    const SimRequest request = ParseRequest(frame, aesSchedule_);
    const auto loadKey = qScopeGuard([this] { if (pendingAesKey_) setAesKey(*std::exchange(pendingAesKey_, std::nullopt)); });
    SimFaults faults = nextFaults_ ? *std::exchange(nextFaults_, std::nullopt) : faults_;
    record(request);
    emit requestReceived(request);

    const bool watched = stateWatched();
    const SimState before = watched ? saveState() : SimState();
    const std::optional<SimAnswer> answer = answerFor(request);
    if (watched && saveState().records != before.records) emit settingsChanged();
    if (!answer || !request.wantsAnswer()) return;
    const std::optional<SimFaultKind> drawn = faultPlan_.draw(request.command, faults);
    if (drawn) ++counters_.faults[size_t(*drawn)];
    if (faults.dropLink) {
        emit linkDropRequested();
        return;
    }
    if (faults.silent) return;

    AnswerFrame a;
    a.status = answer->status;
    a.data = answer->data;
    if (faults.status) {
        a.status = *faults.status;
        if (a.status) a.data.clear();
    }
    a.command = faults.echoCommand.value_or(request.command);
    // The answer carries the fields the request carried, filled with the device's own values.
    if (request.flags & FrameFlags::Id) a.id = identity_.id;
    if (request.flags & FrameFlags::Sn) a.serial = identity_.serial;
    if (request.flags & FrameFlags::Pin) a.pin = identity_.pin;
    a.crc = request.flags & FrameFlags::Crc;
    a.corruptCrc = faults.corruptCrc;

    // A request whose check block could not be read gets a plain answer: the device
    // has no sequence to answer with, and the tool could not read it anyway.
    AesKeySchedule otherKey;
    if (request.aes && request.frameStatus == 0) {
        a.cipher = AnswerFrame::Cipher::Aes;
        a.aesKey = &aesSchedule_;
        if (faults.answerAesKey) {
            AesExpandKey(faults.answerAesKey->data(), otherKey);
            a.aesKey = &otherKey;
        }
        a.sequence = faults.answerSequence.value_or(request.sequence);
    } else if (sesAnswers_ && !request.aes) {
        a.cipher = AnswerFrame::Cipher::Ses;
    }

    QByteArray out = BuildAnswer(a);
    ++counters_.answers;
    if (drawn) faultPlan_.shapeFrame(*drawn, int(out.size()), faults);
    if (faults.flipByte >= 0 && faults.flipByte < out.size())
        out[faults.flipByte] = char(out[faults.flipByte] ^ char(faults.flipMask));
    if (faults.truncateTo >= 0) out.truncate(faults.truncateTo);
    send(faults.noise + out + faults.trailer, faults);
}

std::optional<SimAnswer> SimDevice::answerFor(const SimRequest &request)
{
    // A frame whose checksum failed cannot be trusted to say whom it addresses.
    if (request.frameStatus == SimStatus::CrcError) return SimAnswer{request.frameStatus, {}};
    // Serial number 0 addresses whichever device is on the line: the module editions
    // identify that way before they know the serial.
    if (request.serial && *request.serial != 0 && *request.serial != identity_.serial) return std::nullopt;
    if (request.id && *request.id != identity_.id) return std::nullopt;
    if (request.frameStatus) return SimAnswer{request.frameStatus, {}};
    if (request.pin && *request.pin != identity_.pin) return SimAnswer{SimStatus::PinError, {}};
    return execute(request);
}

void SimDevice::send(const QByteArray &bytes, const SimFaults &faults)
{
    if (bytes.isEmpty()) return;
    QList<QByteArray> chunks;
    const int parts = std::clamp(faults.splitInto, 1, std::max<int>(1, int(bytes.size())));
    for (int i = 0, from = 0; i < parts; ++i) {
        const int to = int(bytes.size()) * (i + 1) / parts;
        chunks.append(bytes.mid(from, to - from));
        from = to;
    }
    const int gap = std::max(0, faults.splitGapMs);
    if (faults.delayMs > 0)
        QTimer::singleShot(faults.delayMs, Qt::PreciseTimer, this, [this, chunks, gap] { sendChunks(chunks, gap); });
    else
        sendChunks(chunks, gap);
}

void SimDevice::sendChunks(QList<QByteArray> chunks, int gapMs)
{
    if (chunks.isEmpty() || unplugged_) return;
    emit transmit(chunks.takeFirst());
    if (!chunks.isEmpty())
        QTimer::singleShot(gapMs, Qt::PreciseTimer, this, [this, chunks, gapMs] { sendChunks(chunks, gapMs); });
}
