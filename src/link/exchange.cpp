#include "exchange.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstring>

#include "ses.h"

namespace {

// Keeps the depth counter right on every return path.
struct DepthGuard {
    int &depth;
    explicit DepthGuard(int &d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

qint64 NowMs()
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
    progress_.setInterval(100);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (loop_)
            loop_->quit();
    });
    connect(&progress_, &QTimer::timeout, this, [this] {
        if (observer_)
            observer_->progressStep(int((NowMs() - waitStartMs_) / 100));
    });
    connect(&port_, &LinkPort::readyRead, this, [this] {
        if (loop_ && drainInput())
            loop_->quit();
    });
    connect(&port_, &LinkPort::linkLost, this, [this] {
        lost_ = true;
        if (loop_)
            loop_->quit();
    });
}

Exchange::~Exchange() = default;

const uint8_t *Exchange::rxFrame() const
{
    return lastWasRaw_ ? raw_ : assembler_.frame();
}

size_t Exchange::rxCount() const
{
    return lastWasRaw_ ? rawCount_ : assembler_.count();
}

void Exchange::Pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QString Exchange::traceOf(const uint8_t *p, size_t n) const
{
    char text[kFrameMax * 3 + 1];
    const size_t len = FormatTrace(p, n, text);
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
    if (observer_)
        observer_->responseTrace(traceOf(assembler_.frame(), assembler_.count()) + suffix);
}

ExchangeResult Exchange::finish(ExchangeResult r, StatusCode status)
{
    lastResult_ = r;
    lastStatus_ = r == ExchangeResult::Status ? status : StatusCode::None;
    return r;
}

// Reads everything that has arrived (readyRead is not repeated for bytes left
// behind) and reports whether the wait is over.
bool Exchange::drainInput()
{
    for (;;) {
        const qint64 n = port_.read(chunk_, qint64(sizeof chunk_));
        if (n <= 0)
            return false;
        if (rawMode_) {
            // A raw exchange takes the bytes of the first read that brings any.
            for (qint64 i = 0; i < n; ++i) {
                raw_[rawCount_] = chunk_[i];
                rawCount_ = (rawCount_ + 1) % kFrameMax;
            }
            complete_ = true;
            return true;
        }
        if (assembler_.feed(chunk_, size_t(n))) {
            complete_ = true;
            return true;
        }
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
    waitStartMs_ = NowMs();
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
            result = ExchangeResult::TooLong;
        }
    }
    finish(result, lastStatus_);

    if (observer_) {
        if (timeoutMs > 100 || timeoutMs <= 0)
            observer_->progressStop();
        observer_->exchangeEnds();
    }
    return result;
}

int Exchange::Transaction(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                          const FrameOptions &opts)
{
    return transact(command, data, timeoutMs, length, opts) == ExchangeResult::Ok ? 1 : 0;
}

ExchangeResult Exchange::transact(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                                  const FrameOptions &opts)
{
    DepthGuard guard(depth_);
    if (observer_)
        observer_->responseTrace(QString());
    lastWasRaw_ = false;
    lastAnswered_ = false;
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

    assembler_.reset();
    response_.dataLength = 0;
    if (observer_ && observer_->wantsTrace())
        observer_->requestTrace(traceOf(frame_, size));
    if (!port_.isOpen())
        return finish(ExchangeResult::NotOpen);

    port_.discardInput();
    rawMode_ = false;
    if (!port_.write(frame_, size)) {
        if (observer_)
            observer_->responseTrace(text(LinkText::CommunicationTimeout));
        return finish(ExchangeResult::LinkLost);
    }

    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    const WaitEnd end = waitForFrame(limit, timeoutMs > 0);
    if (end != WaitEnd::Complete) {
        if (observer_)
            observer_->responseTrace(text(LinkText::CommunicationTimeout));
        return finish(end == WaitEnd::Lost ? ExchangeResult::LinkLost : ExchangeResult::Timeout);
    }

    lastAnswered_ = true;
    DecodeContext ctx;
    ctx.requestCommand = command;
    ctx.aes = &aes_;
    // SES-encoded answers are decoded on the TCP link only, where the servers that
    // produce them sit.
    ctx.sesKey = port_.isTcp() ? DeriveSesKeys().decode : nullptr;
    const DecodeResult r =
        DecodeResponse(assembler_.frame(), assembler_.count(), ctx, response_, frameSequence_);
    switch (r) {
    case DecodeResult::Ok:
        showResponse(QString());
        return finish(ExchangeResult::Ok);
    case DecodeResult::WrongEcho:
        return finish(ExchangeResult::WrongEcho);
    case DecodeResult::CheckBlockError:
        showResponse(QLatin1Char(' ') + text(LinkText::EncryptCheckError));
        return finish(ExchangeResult::CheckBlockError);
    case DecodeResult::CrcError:
        showResponse(QLatin1Char(' ') + text(LinkText::CrcError));
        return finish(ExchangeResult::CrcError);
    case DecodeResult::StatusError: {
        const StatusCode code = StatusOf(response_.flags);
        const std::optional<LinkText> id = StatusLinkText(code, port_.isTcp());
        showResponse(id ? text(*id) : QString());
        return finish(ExchangeResult::Status, code);
    }
    case DecodeResult::Malformed:
        showResponse(text(LinkText::FrameLengthError));
        return finish(ExchangeResult::Malformed);
    }
    return finish(ExchangeResult::Malformed);
}

int Exchange::SendRaw(const uint8_t *data, int length, int timeoutMs, int settleMs)
{
    return rawExchange(data, length, timeoutMs, settleMs) == ExchangeResult::Ok ? 1 : 0;
}

ExchangeResult Exchange::rawExchange(const uint8_t *data, int length, int timeoutMs, int settleMs)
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
    if (observer_ && observer_->wantsTrace())
        observer_->requestTrace(traceOf(frame_, size_t(length)));
    if (!port_.isOpen())
        return finish(ExchangeResult::NotOpen);

    port_.discardInput();
    if (!port_.isTcp())
        Pause(10);
    rawMode_ = true;
    const bool written = port_.write(frame_, size_t(length));
    // The devices that take text commands need this settling time before they answer.
    Pause(100);
    Pause(settleMs);
    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    const WaitEnd end = written ? waitForFrame(limit, false) : WaitEnd::Lost;
    rawMode_ = false;
    if (end != WaitEnd::Complete) {
        if (observer_)
            observer_->responseTrace(text(LinkText::CommunicationTimeout));
        return finish(end == WaitEnd::Lost ? ExchangeResult::LinkLost : ExchangeResult::Timeout);
    }
    if (observer_)
        observer_->responseTrace(traceOf(raw_, rawCount_));
    return finish(ExchangeResult::Ok);
}
