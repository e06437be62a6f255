#include "exchange.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "ses.h"

namespace {

// Keeps a counter or a flag right on every return path.
struct DepthGuard {
    int &depth;
    explicit DepthGuard(int &d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

struct ActiveScope {
    bool &active;
    explicit ActiveScope(bool &a) : active(a) { active = true; }
    ~ActiveScope() { active = false; }
};

// The bytes an unexpected-input report shows.
constexpr size_t kUnexpectedShown = 32;
// Start byte, length, flags and command: what a candidate holds once its command is known.
constexpr size_t kOwnHeaderBytes = 7;

qint64 MonotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace

const char *ExchangeResultName(ExchangeResult r)
{
    switch (r) {
    case ExchangeResult::Ok: return "ok";
    case ExchangeResult::Timeout: return "timeout";
    case ExchangeResult::LinkLost: return "link lost";
    case ExchangeResult::NotOpen: return "not open";
    case ExchangeResult::TooLong: return "too long";
    case ExchangeResult::Abandoned: return "abandoned";
    case ExchangeResult::Busy: return "busy";
    case ExchangeResult::Status: return "status";
    case ExchangeResult::CrcError: return "CRC error";
    case ExchangeResult::CheckBlockError: return "check block error";
    case ExchangeResult::Malformed: return "malformed";
    case ExchangeResult::WrongEcho: return "wrong echo";
    case ExchangeResult::WeakProtection: return "weak protection";
    }
    return "?";
}

std::optional<LinkText> StatusLinkText(StatusCode code, bool tcp)
{
    switch (code) {
    case StatusCode::CrcBcc: return tcp ? LinkText::StatusCrcTcp : LinkText::StatusCrcSerial;
    case StatusCode::NotSupported: return LinkText::StatusNotSupported;
    case StatusCode::Command: return LinkText::StatusCommand;
    case StatusCode::Data: return LinkText::StatusData;
    case StatusCode::Pin: return LinkText::StatusPin;
    case StatusCode::Encrypt: return LinkText::StatusEncrypt;
    case StatusCode::None:
    case StatusCode::Other: break;
    }
    return std::nullopt;
}

QString ExchangeObserver::linkText(LinkText id)
{
    switch (id) {
    case LinkText::CommunicationTimeout: return QStringLiteral("Communication timeout!");
    case LinkText::CrcError: return QStringLiteral("CRC error!");
    case LinkText::EncryptCheckError: return QStringLiteral("Encrypt check error!");
    case LinkText::StatusCrcTcp: return QStringLiteral(" CRC/BCC Error!");
    case LinkText::StatusCrcSerial: return QStringLiteral(" CRC Error!");
    case LinkText::StatusNotSupported: return QStringLiteral(" Not Support Error!");
    case LinkText::StatusCommand: return QStringLiteral(" Command Error!");
    case LinkText::StatusData: return QStringLiteral(" Data Error!");
    case LinkText::StatusPin: return QStringLiteral(" PIN Error!");
    case LinkText::StatusEncrypt: return QStringLiteral(" Encrypt Error!");
    case LinkText::FrameLengthError: return QStringLiteral(" Frame length error!");
    case LinkText::RequestTooLong: return QStringLiteral(" Request too long!");
    case LinkText::WeakProtection: return QStringLiteral(" Answer without the requested protection!");
    case LinkText::UnexpectedInput: return QStringLiteral("Unexpected input:");
    }
    return {};
}

Exchange::Exchange(LinkPort &port, QObject *parent) : QObject(parent), port_(port)
{
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);
    progress_.setInterval(100);
    auto quit = [this] {
        if (loop_)
            loop_->quit();
    };
    connect(&deadline_, &QTimer::timeout, this, quit);
    connect(&quiet_, &QTimer::timeout, this, quit);
    connect(&progress_, &QTimer::timeout, this, [this] {
        if (observer_)
            observer_->progressStep(int((MonotonicMs() - waitStartMs_) / 100));
    });
    connect(&port_, &LinkPort::readyRead, this, &Exchange::onReadyRead);
    connect(&port_, &LinkPort::linkLost, this, [this] {
        // The link that comes back may lead to another device: its lateness is found
        // out again, while what was learnt of late answers stays.
        fruitlessProbes_ = 0;
        answeredSinceProbe_ = true;
        lost_ = true;
        if (loop_)
            loop_->quit();
    });
}

Exchange::~Exchange() = default;

const uint8_t *Exchange::rxFrame() const
{
    if (lastWasRaw_)
        return raw_;
    return showRefused_ ? refused_ : assembler_.frame();
}

size_t Exchange::rxCount() const
{
    if (lastWasRaw_)
        return rawCount_;
    return showRefused_ ? refusedCount_ : assembler_.count();
}

void Exchange::Pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

int Exchange::guardLimitMs(int timeoutMs) const
{
    return std::max(guardQuietMs(), 2 * (timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs)) + kGuardSlackMs;
}

int Exchange::guardQuietMs() const
{
    const double charMs = port_.characterTimeMs();
    if (port_.isTcp() || charMs <= 0)
        return kGuardTcpQuietMs;
    return int(std::ceil(kGuardSerialChars * charMs)) + kGuardSerialAllowanceMs;
}

QString Exchange::traceOf(const uint8_t *p, size_t n) const
{
    char text[kFrameMax * 3 + 1];
    const size_t len = FormatTrace(p, std::min(n, kFrameMax), text);
    return QString::fromLatin1(text, qsizetype(len));
}

QString Exchange::text(LinkText id) const
{
    if (!observer_)
        return {};
    const QString t = observer_->linkText(id);
    return t.isNull() ? observer_->ExchangeObserver::linkText(id) : t;
}

void Exchange::showResponse(const QString &suffix)
{
    if (!observer_)
        return;
    // An observer without a trace gets no frame text, only the status text: formatting
    // the frame costs more than the rest of the answer's handling on a fast link.
    if (!observer_->wantsTrace()) {
        if (!suffix.isEmpty())
            observer_->responseTrace(suffix);
        return;
    }
    observer_->responseTrace(traceOf(assembler_.frame(), assembler_.count()) + suffix);
}

ExchangeResult Exchange::finish(ExchangeResult r, StatusCode status)
{
    lastResult_ = r;
    lastStatus_ = r == ExchangeResult::Status ? status : StatusCode::None;
    return r;
}

bool Exchange::refuseNested()
{
    if (!active_)
        return false;
    // The waiting exchange owns the trace, the buffers and the wait: leave them be.
    finish(ExchangeResult::Busy);
    return true;
}

void Exchange::onReadyRead()
{
    if (guarding_) {
        // The guard works out again what it still waits for.
        dropInput();
        quiet_.stop();
        if (loop_)
            loop_->quit();
    } else if (loop_) {
        if (drainInput())
            loop_->quit();
    } else if (!active_) {
        dropInput();
    }
    // An exchange between its entry and its wait (settling, a dialog) leaves the
    // bytes to it; the link bounds what it keeps meanwhile.
}

// Reads and drops everything that has arrived, reporting its first bytes. A whole
// frame of the last command among them is the late answer of an exchange that gave
// up, or, right after an answered exchange, a sign that its answer was an earlier
// one's: that frame is reported on its own, whatever the report rate.
void Exchange::dropInput()
{
    uint8_t shown[kUnexpectedShown];
    size_t nShown = 0;
    quint64 total = 0;
    bool frameReported = false;
    const qint64 now = MonotonicMs();
    for (;;) {
        const qint64 n = port_.read(chunk_, qint64(sizeof chunk_));
        if (n <= 0)
            break;
        const size_t k = std::min(kUnexpectedShown - nShown, size_t(n));
        std::memcpy(shown + nShown, chunk_, k);
        nShown += k;
        total += quint64(n);
        frameReported |= scanDropped(chunk_, size_t(n), now);
    }
    if (total == 0)
        return;
    droppedBytes_ += total;
    lineHeardMs_ = now;
    if (frameReported || !observer_ ||
        (lastUnexpectedReportMs_ >= 0 && now - lastUnexpectedReportMs_ < kUnexpectedReportMs))
        return;
    lastUnexpectedReportMs_ = now;
    QString t = text(LinkText::UnexpectedInput) + QLatin1Char(' ') + traceOf(shown, nShown);
    if (total > nShown)
        t += QLatin1String("...");
    observer_->unexpectedInput(t);
}

// Looks for whole frames among dropped bytes; true when one was reported.
bool Exchange::scanDropped(const uint8_t *p, size_t n, qint64 now)
{
    if (!guardDue_ && !afterAnswer_)
        return false;
    bool reported = false;
    while (n > 0) {
        size_t taken = 0;
        dropped_.feed(p, n, taken);
        p += taken;
        n -= taken;
        if (!dropped_.complete())
            break;
        if (afterAnswer_) {
            ++answersAfterSuccess_;
            if (observer_) {
                const size_t count = dropped_.count();
                QString t = text(LinkText::UnexpectedInput) + QLatin1Char(' ') +
                            traceOf(dropped_.frame(), std::min(count, kUnexpectedShown));
                if (count > kUnexpectedShown)
                    t += QLatin1String("...");
                observer_->unexpectedInput(t);
                reported = true;
            }
        }
        lateFrameHeard(now);
        dropped_.reset(droppedCommand_);
    }
    return reported;
}

// A late answer came: the next request need not wait for it, and the guard learns
// that this link answers late.
void Exchange::lateFrameHeard(qint64 now)
{
    if (guardDue_)
        lateHeard_ = true;
    if (giveUpMs_ >= 0)
        latestLateMs_ = std::max(latestLateMs_, int(std::min<qint64>(now - giveUpMs_, 1 << 30)));
}

// How long the guard still waits at now: until the line has been quiet for the quiet
// time, and, unless the late answer came, until the bound has passed.
qint64 Exchange::guardLeftMs(qint64 now) const
{
    qint64 until = lineHeardMs_ + guardQuietMs();
    if (!lateHeard_)
        until = std::max(until, giveUpMs_ + guardBoundMs_);
    return until - now;
}

// Before a request that follows an exchange that gave up: drops what arrives until
// guardLeftMs() runs out, for at most max(quiet time, what is left of the bound) +
// kGuardSlackMs from now.
void Exchange::waitForQuiet()
{
    lastGuardLimitMs_ = 0;
    if (!guardDue_)
        return;
    port_.pollInput();
    dropInput();
    const qint64 start = MonotonicMs();
    if (guardLeftMs(start) > 0) {
        const qint64 boundLeft = giveUpMs_ + guardBoundMs_ - start;
        lastGuardLimitMs_ = int(std::max<qint64>(guardQuietMs(), boundLeft)) + kGuardSlackMs;
        QEventLoop loop;
        loop_ = &loop;
        guarding_ = true;
        deadline_.start(lastGuardLimitMs_);
        for (;;) {
            const qint64 left = guardLeftMs(MonotonicMs());
            if (left <= 0 || lost_ || !deadline_.isActive())
                break;
            if (!quiet_.isActive())
                quiet_.start(int(left));
            loop.exec();
        }
        guarding_ = false;
        quiet_.stop();
        deadline_.stop();
        loop_ = nullptr;
    }
    guardDue_ = false;
    if (probing_ && !lateHeard_)
        ++fruitlessProbes_;
    probing_ = false;
}

void Exchange::gaveUp(int timeoutMs, std::optional<uint16_t> command, bool heardOwn)
{
    guardDue_ = true;
    afterAnswer_ = false;
    lineHeardMs_ = giveUpMs_ = MonotonicMs();
    // A frame of its own came, or the exchange was unframed: no late frame to wait for.
    lateHeard_ = heardOwn || !command;
    probing_ = false;
    guardBoundMs_ = guardQuietMs();
    if (command) {
        droppedCommand_ = *command;
        dropped_.reset(droppedCommand_);
    }
    if (lateHeard_)
        return;
    const int bound = 2 * timeoutMs;
    if (latestLateMs_ >= 0) {
        guardBoundMs_ = std::max(guardBoundMs_, bound);
    } else if (answeredSinceProbe_ && fruitlessProbes_ < kLatenessProbes) {
        guardBoundMs_ = std::max(guardBoundMs_, bound);
        probing_ = true;
        answeredSinceProbe_ = false;
    }
}

void Exchange::answered(uint16_t command)
{
    afterAnswer_ = true;
    answeredSinceProbe_ = true;
    droppedCommand_ = command;
    dropped_.reset(command);
}

// Decodes the complete frame in the assembler. True when the exchange ends on it
// (its answer, or a status code); false when it is refused, the refusal being kept
// for the trace.
bool Exchange::judgeCandidate()
{
    lastAnswered_ = true;
    const DecodeResult r =
        DecodeResponse(assembler_.frame(), assembler_.count(), decode_, response_, frameSequence_);
    QString suffix;
    switch (r) {
    case DecodeResult::Ok:
    case DecodeResult::StatusError:
        return true;
    case DecodeResult::WrongEcho:
        refusal_ = ExchangeResult::WrongEcho;
        break;
    case DecodeResult::CheckBlockError:
        refusal_ = ExchangeResult::CheckBlockError;
        suffix = QLatin1Char(' ') + text(LinkText::EncryptCheckError);
        break;
    case DecodeResult::CrcError:
        refusal_ = ExchangeResult::CrcError;
        suffix = QLatin1Char(' ') + text(LinkText::CrcError);
        break;
    case DecodeResult::Malformed:
        refusal_ = ExchangeResult::Malformed;
        suffix = text(LinkText::FrameLengthError);
        break;
    case DecodeResult::WeakProtection:
        refusal_ = ExchangeResult::WeakProtection;
        suffix = text(LinkText::WeakProtection);
        break;
    }
    response_.dataLength = 0;
    echoesAtRefusal_ = assembler_.wrongEchoes();
    refusedCount_ = assembler_.count();
    std::memcpy(refused_, assembler_.frame(), refusedCount_);
    // An answer for another command stays silent, as it always has.
    refusalTrace_ = refusal_ == ExchangeResult::WrongEcho
                        ? QString()
                        : traceOf(refused_, refusedCount_) + suffix;
    return false;
}

// Reads everything that has arrived (readyRead is not repeated for bytes left
// behind) and reports whether the wait is over.
bool Exchange::drainInput()
{
    for (;;) {
        if (chunkPos_ == chunkEnd_) {
            const qint64 n = port_.read(chunk_, qint64(sizeof chunk_));
            if (n <= 0)
                return false;
            chunkPos_ = 0;
            chunkEnd_ = size_t(n);
        }
        if (rawMode_) {
            // A raw exchange takes the bytes of the first read that brings any, or,
            // with a completeness check, reads on until the answer is whole; then the
            // buffer never wraps, and a full buffer ends the read.
            for (size_t i = chunkPos_; i < chunkEnd_; ++i) {
                if (rawComplete_ && rawCount_ == kFrameMax)
                    break;
                raw_[rawCount_] = chunk_[i];
                rawCount_ = (rawCount_ + 1) % kFrameMax;
            }
            chunkPos_ = chunkEnd_;
            if (rawComplete_ && rawCount_ < kFrameMax && !rawComplete_(raw_, rawCount_))
                continue;
            complete_ = true;
            return true;
        }
        size_t taken = 0;
        assembler_.feed(chunk_ + chunkPos_, chunkEnd_ - chunkPos_, taken);
        chunkPos_ += taken;
        while (assembler_.complete()) {
            if (judgeCandidate()) {
                // The rest of this read is not the answer's.
                chunkPos_ = chunkEnd_;
                complete_ = true;
                return true;
            }
            assembler_.skip();
        }
    }
}

// At the deadline: a candidate still waiting for bytes that will not come may hide
// a complete answer that started inside it (a cut-off answer, a stray 0x06 that
// looked like a header). Those are tried in order before giving up.
void Exchange::lookBehindPending()
{
    while (!complete_ && assembler_.holding()) {
        if (!assembler_.complete()) {
            assembler_.skip();
            continue;
        }
        if (judgeCandidate())
            complete_ = true;
        else
            assembler_.skip();
    }
}

Exchange::WaitEnd Exchange::waitForFrame(int limitMs, bool showProgress)
{
    lost_ = false;
    complete_ = false;
    if (drainInput())
        return WaitEnd::Complete;
    QEventLoop loop;
    loop_ = &loop;
    waitStartMs_ = MonotonicMs();
    deadline_.start(limitMs);
    if (showProgress && observer_)
        progress_.start();
    // Woken by the last byte of the answer, the deadline or a lost link; anything
    // else that stops the loop just lets it run again.
    while (!complete_ && !lost_ && deadline_.isActive())
        loop.exec();
    // Bytes already in the system at the deadline arrived in time, even when a busy
    // machine woke the loop for the deadline before their notification.
    if (!complete_ && !lost_) {
        port_.pollInput();
        drainInput();
    }
    // A candidate whose header is in carries this exchange's command: its answer came,
    // cut off.
    heardOwnHeader_ = !complete_ && !rawMode_ && assembler_.holding() && assembler_.count() >= kOwnHeaderBytes;
    if (!complete_ && !lost_ && !rawMode_)
        lookBehindPending();
    progress_.stop();
    deadline_.stop();
    loop_ = nullptr;
    if (complete_)
        return WaitEnd::Complete;
    return lost_ ? WaitEnd::Lost : WaitEnd::Timeout;
}

int Exchange::SendCommand(uint16_t command, const uint8_t *data, int timeoutMs, int length)
{
    return send(command, data, timeoutMs, length) == ExchangeResult::Ok ? 1 : 0;
}

ExchangeResult Exchange::send(uint16_t command, const uint8_t *data, int timeoutMs, int length)
{
    if (refuseNested())
        return ExchangeResult::Busy;
    ActiveScope active(active_);
    DepthGuard guard(depth_);
    if (observer_)
        observer_->exchangeBegins();
    if (timeoutMs > 0 && observer_)
        observer_->progressStart(timeoutMs / 100);

    ExchangeResult result = ExchangeResult::Abandoned;
    RequestOptions opts = options_;
    if (length < 0)
        length = 0;
    if (!observer_ || observer_->readOptions(opts)) {
        if (opts.routing.type == 0) {
            result = transact(command, data, timeoutMs, length, opts.frame);
        } else if (size_t(length) + kRoutingHeaderSize <= kFrameMax) {
            uint8_t routed[kFrameMax];
            BuildRoutingHeader(opts.routing, opts.frame.crc, command, routed);
            if (length > 0)
                std::memcpy(routed + kRoutingHeaderSize, data, size_t(length));
            decode_.innerCommand = command;
            result = transact(kRoutedCommand, routed, timeoutMs, length + int(kRoutingHeaderSize), opts.frame);
            // The routed device's own 16-byte header is not the caller's business.
            if (result == ExchangeResult::Ok && response_.dataLength >= kRoutingHeaderSize) {
                response_.dataLength -= uint16_t(kRoutingHeaderSize);
                std::memmove(response_.data, response_.data + kRoutingHeaderSize, response_.dataLength);
            }
        } else {
            // Data and routing header together would not fit a frame: nothing is sent.
            lastAnswered_ = false;
            if (observer_)
                observer_->responseTrace(text(LinkText::RequestTooLong));
            result = finish(ExchangeResult::TooLong);
        }
    }
    const StatusCode status = lastStatus_;

    if (observer_) {
        if (timeoutMs > 100 || timeoutMs <= 0)
            observer_->progressStop();
        observer_->exchangeEnds();
    }
    return finish(result, status);
}

int Exchange::Transaction(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                          const FrameOptions &opts)
{
    if (refuseNested())
        return 0;
    ActiveScope active(active_);
    return transact(command, data, timeoutMs, length, opts) == ExchangeResult::Ok ? 1 : 0;
}

ExchangeResult Exchange::transact(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                                  const FrameOptions &opts)
{
    DepthGuard guard(depth_);
    // The routed command, set by send() for this request only.
    const std::optional<uint16_t> inner = std::exchange(decode_.innerCommand, std::nullopt);
    if (observer_)
        observer_->responseTrace(QString());
    lastWasRaw_ = false;
    lastAnswered_ = false;
    showRefused_ = false;
    afterAnswer_ = false;
    if (length < 0 || size_t(length) > kFrameMax) {
        if (observer_)
            observer_->responseTrace(text(LinkText::RequestTooLong));
        return finish(ExchangeResult::TooLong);
    }
    std::memset(data_, 0, sizeof data_);
    if (length > 0 && data)
        std::memcpy(data_, data, size_t(length));

    const size_t size = BuildRequest(opts, command, data_, size_t(length), frameSequence_, aes_, frame_);
    if (size == 0) {
        // The frame would not fit the 1500-byte buffer: nothing is sent.
        if (observer_)
            observer_->responseTrace(text(LinkText::RequestTooLong));
        return finish(ExchangeResult::TooLong);
    }

    const uint16_t sequence = uint16_t(uint32_t(frameSequence_));
    assembler_.reset(command);
    chunkPos_ = chunkEnd_ = 0;
    response_.dataLength = 0;
    refusal_ = ExchangeResult::Ok;
    if (observer_ && observer_->wantsTrace())
        observer_->requestTrace(traceOf(frame_, size));
    if (!port_.isOpen())
        return finish(ExchangeResult::NotOpen);

    lost_ = false;
    waitForQuiet();
    port_.discardInput();
    rawMode_ = false;
    if (lost_ || !port_.write(frame_, size)) {
        if (observer_)
            observer_->responseTrace(text(LinkText::CommunicationTimeout));
        return finish(ExchangeResult::LinkLost);
    }

    decode_.requestCommand = command;
    decode_.aes = &aes_;
    // SES-encoded answers are decoded on the TCP link only, where the servers that
    // produce them sit.
    decode_.sesKey = port_.isTcp() ? DeriveSesKeys().decode : nullptr;
    decode_.needCrc = opts.crc;
    decode_.needAes = opts.aes;
    decode_.innerCommand = inner;
    // A device that answers with the request's sequence gives its late answers away.
    decode_.staleSequence.reset();
    if (opts.aes && unansweredSequence_ != sequence)
        decode_.staleSequence = unansweredSequence_;
    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    const WaitEnd end = waitForFrame(limit, timeoutMs > 0);
    decode_.innerCommand.reset();

    if (end == WaitEnd::Complete) {
        answered(command);
        if (opts.aes)
            unansweredSequence_.reset();
        const StatusCode code = StatusOf(response_.flags);
        if (code == StatusCode::None) {
            showResponse(QString());
            return finish(ExchangeResult::Ok);
        }
        const std::optional<LinkText> id = StatusLinkText(code, port_.isTcp());
        showResponse(id ? text(*id) : QString());
        return finish(ExchangeResult::Status, code);
    }

    if (end == WaitEnd::Timeout) {
        // The device answered this request when a frame for this command was refused
        // or cut off, or when it answered another command code (a request it misread).
        // An AES answer refused for an earlier request's sequence is that one's.
        const bool refusedOwn = refusal_ != ExchangeResult::Ok && refusal_ != ExchangeResult::WrongEcho;
        gaveUp(limit, command, refusedOwn || heardOwnHeader_ || assembler_.wrongEchoes() > 0);
    }
    if (opts.aes && end == WaitEnd::Timeout)
        unansweredSequence_ = sequence;
    if (end == WaitEnd::Timeout && refusal_ != ExchangeResult::Ok) {
        // Gave up on refused frames: the last one says why, unless the last frame
        // seen was for another command (silent).
        const bool echoLast = assembler_.wrongEchoes() > echoesAtRefusal_;
        showRefused_ = !echoLast;
        if (echoLast)
            return finish(ExchangeResult::WrongEcho);
        if (observer_ && !refusalTrace_.isEmpty())
            observer_->responseTrace(refusalTrace_);
        return finish(refusal_);
    }
    if (end == WaitEnd::Timeout && assembler_.wrongEchoes() > 0)
        return finish(ExchangeResult::WrongEcho);
    if (observer_)
        observer_->responseTrace(text(LinkText::CommunicationTimeout));
    return finish(end == WaitEnd::Lost ? ExchangeResult::LinkLost : ExchangeResult::Timeout);
}

int Exchange::SendRaw(const uint8_t *data, int length, int timeoutMs, int settleMs)
{
    if (refuseNested())
        return 0;
    ActiveScope active(active_);
    return rawExchange(data, length, timeoutMs, settleMs) == ExchangeResult::Ok ? 1 : 0;
}

ExchangeResult Exchange::sendRaw(const uint8_t *data, int length, int timeoutMs, int settleMs,
                                 RawAnswerComplete complete)
{
    if (refuseNested())
        return ExchangeResult::Busy;
    ActiveScope active(active_);
    return rawExchange(data, length, timeoutMs, settleMs, complete);
}

ExchangeResult Exchange::rawExchange(const uint8_t *data, int length, int timeoutMs, int settleMs,
                                     RawAnswerComplete complete)
{
    DepthGuard guard(depth_);
    if (observer_)
        observer_->responseTrace(QString());
    Pause(20);
    if (length < 0)
        length = 0;
    if (size_t(length) > kFrameMax)
        length = int(kFrameMax);
    if (length > 0)
        std::memcpy(frame_, data, size_t(length));
    std::memset(raw_, 0, sizeof raw_);
    rawCount_ = 0;
    lastWasRaw_ = true;
    afterAnswer_ = false;
    if (observer_ && observer_->wantsTrace())
        observer_->requestTrace(traceOf(frame_, size_t(length)));
    if (!port_.isOpen())
        return finish(ExchangeResult::NotOpen);

    lost_ = false;
    waitForQuiet();
    port_.discardInput();
    if (!port_.isTcp())
        Pause(10);
    chunkPos_ = chunkEnd_ = 0;
    rawMode_ = true;
    rawComplete_ = complete;
    const bool written = !lost_ && port_.write(frame_, size_t(length));
    // The devices that take text commands need this settling time before they answer.
    Pause(100);
    Pause(settleMs);
    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    const WaitEnd end = written ? waitForFrame(limit, false) : WaitEnd::Lost;
    rawMode_ = false;
    rawComplete_ = nullptr;
    if (end != WaitEnd::Complete) {
        if (end == WaitEnd::Timeout)
            gaveUp(limit, std::nullopt, true);
        if (observer_) {
            // The bytes of an answer that never became whole are shown before the verdict.
            const QString partial = rawCount_ > 0 ? traceOf(raw_, rawCount_) : QString();
            observer_->responseTrace(partial + text(LinkText::CommunicationTimeout));
        }
        return finish(end == WaitEnd::Lost ? ExchangeResult::LinkLost : ExchangeResult::Timeout);
    }
    if (observer_)
        observer_->responseTrace(traceOf(raw_, rawCount_));
    return finish(ExchangeResult::Ok);
}
