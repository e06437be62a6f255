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
// up, its answer may still be on its way: the next one first waits for the line to
// be quiet (see kGuard* below) and drops what comes meanwhile. One exchange at a
// time: a call made while one waits is refused at once (Busy). Bytes that come while
// no exchange runs are read and dropped, reported through unexpectedInput.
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
    // report every kUnexpectedReportMs; every byte is counted in droppedBytes().
    virtual void unexpectedInput(const QString &text) { (void)text; }
    // English unless overridden; an override that returns a null string for an id
    // leaves that id's English text.
    virtual QString linkText(LinkText id);
};

class Exchange : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 1200;
    // The quiet time a request waits for after an exchange that gave up: over TCP
    // 25 ms; over the serial port four character times at the port's settings plus
    // 25 ms for the system and USB adapters (19200 8E1: 28 ms). The quiet time counts
    // from the give-up or the last byte heard since, so a request that follows a
    // time-out after a pause of its own does not wait at all. The wait ends
    // kGuardSlackMs after its quiet time even if the line keeps talking.
    // It catches an answer that was on its way when the exchange gave up, the usual
    // case in a loop that runs on after a time-out: devices and serial-to-network
    // servers that answer late do so within a few tens of milliseconds. An answer
    // later than that is only told apart when the checks can see it (another command,
    // an AES sequence). It costs nothing between answered exchanges and at most
    // quiet time + slack (45 ms over TCP) on the request after a time-out.
    static constexpr int kGuardTcpQuietMs = 25;
    static constexpr int kGuardSerialChars = 4;
    static constexpr int kGuardSerialAllowanceMs = 25;
    static constexpr int kGuardSlackMs = 20;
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
    void gaveUp();  // a request went unanswered: the next one waits for quiet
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
