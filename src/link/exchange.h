#pragma once
// The exchange engine: one request, one answer, over the open link.
//
// SendCommand is synchronous for its caller and event-driven inside: it writes the
// frame, then runs a local event loop that wakes on incoming bytes and on one
// deadline timer, and returns the moment the last byte of the answer arrives. Pauses
// between exchanges are local event loops too, so the window stays alive.
//
// Only this exchange's answer is taken: it must echo the command (and, routed, the
// routed command), pass its CRC and check block, fit its length and carry at least
// the protection of the request. A frame that fails is skipped and the search goes on
// among the bytes after its start byte until the time-out; when the exchange gives
// up, the trace shows why the last frame was refused. After an exchange that gave
// up, its answer may still be on its way: the next one first waits for it, or for
// the line to be quiet (see kGuard* below), and drops what comes meanwhile. One
// exchange at a time: a call made while one waits is refused at once (Busy). Bytes
// that come while no exchange runs are read and dropped, reported through
// unexpectedInput.
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "frame.h"
#include "link_port.h"

class QEventLoop;

struct RequestOptions {
    FrameOptions frame;
    RoutingOptions routing;
};

// How an exchange ended. SendCommand's 1 is Ok; everything else is its 0.
enum class ExchangeResult {
    Ok,
    Timeout,          // no complete answer in time
    LinkLost,         // the link closed, or refused the request, while the exchange ran
    NotOpen,          // no link open: nothing sent
    TooLong,          // the request does not fit a frame: nothing sent
    Abandoned,        // the observer refused the options: nothing sent
    Busy,             // another exchange is waiting: nothing sent, that one goes on
    Status,           // the device answered with a non-zero status code (lastStatus())
    CrcError,         // the answer's CRC did not match
    CheckBlockError,  // the answer's AES check block is not ours
    Malformed,        // the answer's announced fields do not fit its length
    WrongEcho,        // the only answers were for another command, routed command or earlier request
    WeakProtection,   // the answer lacks the CRC or the AES the request asked for
};
// A short English name for logs and test output, not for the user.
const char *ExchangeResultName(ExchangeResult r);

// Every text the engine writes to the trace, asked of the observer.
enum class LinkText {
    CommunicationTimeout,  // "Communication timeout!"
    CrcError,              // "CRC error!" (after the trace and a blank)
    EncryptCheckError,     // "Encrypt check error!" (after the trace and a blank)
    StatusCrcTcp,          // " CRC/BCC Error!"   status 0x1000 over TCP
    StatusCrcSerial,       // " CRC Error!"       status 0x1000 over the serial port
    StatusNotSupported,    // " Not Support Error!"
    StatusCommand,         // " Command Error!"
    StatusData,            // " Data Error!"
    StatusPin,             // " PIN Error!"
    StatusEncrypt,         // " Encrypt Error!"
    FrameLengthError,      // " Frame length error!"
    RequestTooLong,        // " Request too long!"
    WeakProtection,        // " Answer without the requested protection!"
    UnexpectedInput,       // "Unexpected input:" before bytes no exchange asked for
};
// The text id of a status code over the given link; none for None and Other.
std::optional<LinkText> StatusLinkText(StatusCode code, bool tcp);

// What the engine reports to whoever drives it: the window, a test, a program.
class ExchangeObserver {
public:
    virtual ~ExchangeObserver() = default;
    // Snapshot of the option panel for this exchange. Returning false abandons the
    // exchange before anything is sent (the observer has told the user why).
    virtual bool readOptions(RequestOptions &opts) = 0;
    virtual void exchangeBegins() {}
    virtual void exchangeEnds() {}
    virtual void progressStart(int maximum) { (void)maximum; }
    virtual void progressStep(int position) { (void)position; }
    virtual void progressStop() {}
    // False: the request's and the answered frame's trace texts are not made (status
    // and failure texts still come through responseTrace).
    virtual bool wantsTrace() const { return true; }
    virtual void requestTrace(const QString &text) { (void)text; }
    virtual void responseTrace(const QString &text) { (void)text; }
    // Bytes nobody asked for (while no exchange ran, or a late answer dropped before
    // a request): "Unexpected input: " and the first bytes as a trace. At most one
    // report every kUnexpectedReportMs, except that each whole frame that comes right
    // after an answered exchange is reported once on its own (answersAfterSuccess());
    // every byte is counted in droppedBytes().
    virtual void unexpectedInput(const QString &text) { (void)text; }
    // English unless overridden; an override that returns a null string for an id
    // leaves that id's English text.
    virtual QString linkText(LinkText id);
};

class Exchange : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 1200;
    // The wait before a request that follows an exchange that gave up. Without a
    // sequence number, a late answer of the same command is told from the next
    // request's own answer only by when it comes, so the request waits for it:
    // - The quiet time: over TCP 25 ms; over the serial port four character times at
    //   the port's settings plus 25 ms for the system and USB adapters (19200 8E1:
    //   28 ms). The line must have been quiet that long since the give-up or the last
    //   byte heard; a request that follows after a pause of its own does not wait.
    // - The bound: how long after the give-up a late answer may still come. It is the
    //   quiet time while the link has shown no late answer; twice the time-out of the
    //   exchange that gave up once it has (a frame of the given-up command heard after
    //   the give-up, during this wait or while idle, or a frame of the last command
    //   heard while idle after an answered exchange). Until then, the first time-out
    //   and each one after an answer wait the full bound too, to find out, until
    //   kLatenessProbes of them heard nothing (counted anew when the link is lost): a
    //   device that never answers late keeps the quiet time. The wait
    //   ends as soon as the late answer has come (one request, one answer) and the
    //   line is quiet, or when the bound has passed and the line is quiet.
    // - When the device answered and the exchange refused it (a bad CRC, a cut-off
    //   frame, another command code), nothing more is due: only the quiet time.
    // Whatever the line does, the wait ends at max(quiet time, what is left of the
    // bound) + kGuardSlackMs: at most twice the time-out + 20 ms (45 ms over TCP on a
    // link without late answers; guardLimitMs()). Nothing is waited for after an
    // answered exchange.
    static constexpr int kGuardTcpQuietMs = 25;
    static constexpr int kGuardSerialChars = 4;
    static constexpr int kGuardSerialAllowanceMs = 25;
    static constexpr int kGuardSlackMs = 20;
    static constexpr int kLatenessProbes = 3;
    static constexpr int kUnexpectedReportMs = 100;

    explicit Exchange(LinkPort &port, QObject *parent = nullptr);
    ~Exchange() override;

    void setObserver(ExchangeObserver *observer) { observer_ = observer; }
    // Options used when no observer is set (command-line programs, benchmarks).
    void setOptions(const RequestOptions &opts) { options_ = opts; }

    // Command code, data, time-out in ms (0 = 1200 ms; a positive time-out also drives
    // the progress hook), data length. Returns 1 on success, 0 on failure; the answer
    // is in response().
    int SendCommand(uint16_t command, const uint8_t *data, int timeoutMs, int length);
    // SendCommand with the typed result (the same as lastResult() afterwards).
    ExchangeResult send(uint16_t command, const uint8_t *data, int timeoutMs, int length);
    // The framed exchange under SendCommand, with the options given.
    int Transaction(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                    const FrameOptions &opts);
    // Unframed exchange of short text commands: settles, then takes the first read
    // that brings at least one byte. Returns 1 when bytes came back.
    int SendRaw(const uint8_t *data, int length, int timeoutMs, int settleMs);
    // Whether the raw bytes received so far are the device's whole answer.
    using RawAnswerComplete = bool (*)(const uint8_t *data, size_t length);
    // SendRaw for an answer that may arrive in pieces (a module's list of networks):
    // reads on until complete says the answer is whole, the receive buffer is full or
    // the time-out ends. An answer still incomplete at the time-out is a Timeout, its
    // bytes kept in rxFrame() and shown in the trace before the time-out text.
    ExchangeResult sendRaw(const uint8_t *data, int length, int timeoutMs, int settleMs,
                           RawAnswerComplete complete);

    // Waits ms milliseconds while the window keeps running.
    static void Pause(int ms);

    const ResponseBuffer &response() const { return response_; }
    const uint8_t *rxFrame() const;
    size_t rxCount() const;
    int32_t frameSequence() const { return frameSequence_; }
    // Whether the last framed exchange decoded an answer (taken or refused). The flags
    // of response() outlive a time-out; this tells whether they belong to this exchange.
    bool lastAnswered() const { return lastAnswered_; }
    // Whether the last exchange was unframed: its bytes in rxFrame() are what the
    // device sent, also when the time-out ended it.
    bool lastWasRaw() const { return lastWasRaw_; }
    // How the last SendCommand, Transaction or SendRaw ended, and the status code of
    // its answer (None unless lastResult() is Status).
    ExchangeResult lastResult() const { return lastResult_; }
    StatusCode lastStatus() const { return lastStatus_; }
    void setFrameSequence(int32_t s) { frameSequence_ = s; }
    // Exchanges (and raw exchanges) running on the stack right now; the window defers
    // its close while this is non-zero.
    int depth() const { return depth_; }
    LinkPort &port() { return port_; }
    // Bytes read and dropped because no exchange wanted them, since construction.
    quint64 droppedBytes() const { return droppedBytes_; }
    // The quiet time the next request waits for when the last exchange gave up.
    int guardQuietMs() const;
    // The longest wait after an exchange with this time-out (ms; 0 = the default) gave up.
    int guardLimitMs(int timeoutMs) const;
    // How long after its give-up the last exchange's late answer is waited for (0
    // when the next request waits for nothing), and the longest wait the last request
    // had before it was sent (0: none).
    int guardBoundMs() const { return guardDue_ ? guardBoundMs_ : 0; }
    int lastGuardLimitMs() const { return lastGuardLimitMs_; }
    // The latest late answer heard since construction, in ms after its exchange gave
    // up; -1 when none was.
    int latestLateMs() const { return latestLateMs_; }
    // Frames of the last command that came while idle right after an answered
    // exchange: that answer may have been an earlier request's late one.
    quint64 answersAfterSuccess() const { return answersAfterSuccess_; }

    // Set by the Stop button, cleared by a loop when it starts; the exchange never reads it.
    bool StopRequest = false;
    // Set by pages while they run a loop, so an exchange leaves the page control enabled.
    bool LoopRunning = false;

private:
    enum class WaitEnd { Complete, Timeout, Lost };
    WaitEnd waitForFrame(int limitMs, bool showProgress);
    bool drainInput();
    bool judgeCandidate();
    void lookBehindPending();
    void waitForQuiet();
    void dropInput();
    bool scanDropped(const uint8_t *p, size_t n, qint64 now);
    void lateFrameHeard(qint64 now);
    qint64 guardLeftMs(qint64 now) const;
    // A request went unanswered: the next one waits (command: a framed request's;
    // heardOwn: a frame of its own came and was refused, or was cut off).
    void gaveUp(int timeoutMs, std::optional<uint16_t> command, bool heardOwn);
    void answered(uint16_t command);
    void onReadyRead();
    bool refuseNested();
    ExchangeResult transact(uint16_t command, const uint8_t *data, int timeoutMs, int length,
                            const FrameOptions &opts);
    ExchangeResult rawExchange(const uint8_t *data, int length, int timeoutMs, int settleMs,
                               RawAnswerComplete complete = nullptr);
    ExchangeResult finish(ExchangeResult r, StatusCode status = StatusCode::None);
    QString text(LinkText id) const;
    void showResponse(const QString &suffix);
    QString traceOf(const uint8_t *p, size_t n) const;

    LinkPort &port_;
    ExchangeObserver *observer_ = nullptr;
    RequestOptions options_;
    ResponseBuffer response_;
    ResponseAssembler assembler_;
    AesKeySchedule aes_;
    int32_t frameSequence_ = 1;
    int depth_ = 0;

    uint8_t frame_[kFrameMax] = {};
    uint8_t data_[kFrameMax] = {};
    uint8_t chunk_[kFrameMax] = {};
    size_t chunkPos_ = 0;  // bytes of chunk_ read but not yet offered to the assembler
    size_t chunkEnd_ = 0;
    uint8_t raw_[kFrameMax] = {};
    size_t rawCount_ = 0;
    bool lastWasRaw_ = false;
    bool lastAnswered_ = false;
    ExchangeResult lastResult_ = ExchangeResult::Ok;
    StatusCode lastStatus_ = StatusCode::None;

    // The frame being judged and the last one refused, for the trace when the
    // exchange gives up.
    DecodeContext decode_;
    ExchangeResult refusal_ = ExchangeResult::Ok;
    QString refusalTrace_;
    unsigned echoesAtRefusal_ = 0;
    uint8_t refused_[kFrameMax] = {};
    size_t refusedCount_ = 0;
    bool showRefused_ = false;

    // The wait's wake-up sources, made once.
    QEventLoop *loop_ = nullptr;
    bool active_ = false;       // an exchange runs (from its entry to its return)
    bool guardDue_ = false;     // the last exchange sent a request and gave up
    qint64 lineHeardMs_ = 0;    // monotonic: the give-up, or the last byte dropped since
    qint64 giveUpMs_ = -1;      // monotonic: the last give-up; -1 before the first
    int guardBoundMs_ = 0;      // ms after the give-up its late answer is waited for
    bool lateHeard_ = false;    // the given-up request's answer has come since
    bool probing_ = false;      // this guard waits the full bound to learn the link
    bool afterAnswer_ = false;  // idle right after an answered exchange
    bool answeredSinceProbe_ = true;
    int fruitlessProbes_ = 0;
    int latestLateMs_ = -1;
    int lastGuardLimitMs_ = 0;
    quint64 answersAfterSuccess_ = 0;
    // Whole frames among the bytes dropped while idle or during a guard, of the command
    // of the last exchange.
    ResponseAssembler dropped_;
    uint16_t droppedCommand_ = 0;
    bool heardOwnHeader_ = false;  // the last wait ended holding a cut-off frame of its command
    std::optional<uint16_t> unansweredSequence_;  // of the last AES request that gave up
    bool guarding_ = false;     // waiting for the line to go quiet
    bool lost_ = false;
    bool complete_ = false;
    bool rawMode_ = false;
    RawAnswerComplete rawComplete_ = nullptr;  // nullptr: the first read is the answer
    QTimer deadline_;
    QTimer progress_;
    QTimer quiet_;
    qint64 waitStartMs_ = 0;
    quint64 droppedBytes_ = 0;
    qint64 lastUnexpectedReportMs_ = -1;
};
