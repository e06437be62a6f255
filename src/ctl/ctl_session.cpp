/*
 * Holds one run's shared state: a process-wide Ctrl-C flag, a progress line on standard error
 * drawn at most every 200 ms, and the session that owns the link port, the exchange engine over it
 * and the trace file. The session is the exchange's observer, so each exchange takes the run's
 * request options and writes a request line and an answer line to the trace. A linkLost signal, or
 * a LinkLost or NotOpen result, sets lost_; send then refuses every call until reconnect opens the
 * port again. open must succeed before send is used.
 */
#include "ctl_session.h"

#include <atomic>

namespace {
// The signal handler in main sets this flag while commands read it between exchanges, hence the
// atomic.
std::atomic<bool> interruptFlag{false};
}

void CtlInterrupt::request() { interruptFlag = true; }
bool CtlInterrupt::requested() { return interruptFlag; }
void CtlInterrupt::clear() { interruptFlag = false; }

// ---- Progress ---------------------------------------------------------------------------

CtlProgress::CtlProgress(CtlIo &io, const char *what, qint64 total) : io_(io), what_(what), total_(total)
{
    // The rate and the time left are measured from construction.
    clock_.start();
}

void CtlProgress::step(qint64 done)
{
    // Without a terminal nothing is drawn and shown_ stays false, so finish prints no newline.
    if (!io_.progress)
        return;
    const qint64 ms = clock_.elapsed();
    // lastShownMs_ starts at -1000, so the first step always draws.
    if (ms - lastShownMs_ < 200)
        return;
    lastShownMs_ = ms;
    // Example: done 500 at 2000 ms gives 250/s; with total 1500, left = 1000 / 250 = 4 s, shown as
    // "0:04 left".
    const double rate = ms > 0 ? done * 1000.0 / double(ms) : 0.0;
    // The leading \r redraws over the previous line, and the three trailing spaces clear what a
    // longer earlier line left behind.
    QString line = QStringLiteral("\r%1 %2").arg(done).arg(QLatin1String(what_));
    if (total_ > 0)
        line = QStringLiteral("\r%1/%2 %3").arg(done).arg(total_).arg(QLatin1String(what_));
    line += QStringLiteral(", %1/s").arg(rate, 0, 'f', 0);
    // No time left is shown when no total is known (total_ 0), when the work is done, or when the
    // rate is still 0.
    if (total_ > done && rate > 0) {
        const qint64 left = qint64(double(total_ - done) / rate);
        line += QStringLiteral(", %1:%2 left").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
    }
    io_.err << line << QStringLiteral("   ") << Qt::flush;
    shown_ = true;
}

void CtlProgress::finish()
{
    // The newline ends the progress line, so the next message starts on a line of its own.
    if (shown_)
        io_.err << Qt::endl;
    shown_ = false;
}

// ---- Session ----------------------------------------------------------------------------

CtlSession::CtlSession(const CtlOptions &options, CtlIo &io)
    : options_(options), io_(io), exchange_(port_)
{
    exchange_.setObserver(this);
    // exchange_ is the connection's context, so the lambda cannot run once exchange_ is gone.
    QObject::connect(&port_, &LinkPort::linkLost, &exchange_, [this] { lost_ = true; });
}

CtlSession::~CtlSession()
{
    // The exchange stops calling back into this session before the port and the trace close.
    exchange_.setObserver(nullptr);
    port_.close();
    trace_.close();
}

int CtlSession::open()
{
    // The trace file is opened before the link; a path it cannot write is a usage error.
    if (!options_.traceFile.isEmpty() && !trace_.open(options_.traceFile)) {
        io_.note(QStringLiteral("cannot write the trace file %1: %2").arg(options_.traceFile, trace_.errorText()));
        return kExitUsage;
    }
    if (!openLink()) {
        const QString where = options_.tcp ? options_.host + QLatin1Char(':') + options_.port : options_.serialPath;
        io_.note(QStringLiteral("cannot open %1: %2").arg(where, port_.errorText()));
        // The error text is read for the message before the port is closed.
        port_.close();
        return kExitLink;
    }
    return kExitOk;
}

bool CtlSession::openLink()
{
    return options_.tcp ? port_.openTcp(options_.host, options_.port)
                        : port_.openSerial(options_.serialPath, options_.serialSettings);
}

bool CtlSession::reconnect()
{
    // Without --reconnect, or after Ctrl-C, this returns false and the port is left as it is.
    if (!options_.reconnect || CtlInterrupt::requested())
        return false;
    const QString where = options_.tcp ? options_.host + QLatin1Char(':') + options_.port : options_.serialPath;
    io_.note(QStringLiteral("link lost (%1); opening %2 again every second (Ctrl-C ends)")
                 .arg(port_.errorText().isEmpty() ? QStringLiteral("no answer") : port_.errorText(), where));
    port_.close();
    QString lastError;
    while (!CtlInterrupt::requested()) {
        QElapsedTimer clock;
        clock.start();
        if (openLink()) {
            // lost_ is cleared only after a successful open, so send works again.
            lost_ = false;
            io_.note(QStringLiteral("%1 open again").arg(where));
            return true;
        }
        // A port that keeps failing the same way is said once.
        if (port_.errorText() != lastError)
            io_.note(QStringLiteral("cannot open %1: %2").arg(where, port_.errorText()));
        lastError = port_.errorText();
        port_.close();
        // The rest of the one-second period is waited out in 50 ms slices, so Ctrl-C ends the wait
        // within about 50 ms; a try that took a second or more is followed at once by the next.
        for (qint64 left = 1000 - clock.elapsed(); left > 0 && !CtlInterrupt::requested(); left -= 50)
            Exchange::Pause(int(std::min<qint64>(left, 50)));
    }
    return false;
}

ExchangeResult CtlSession::send(uint16_t command, const uint8_t *data, size_t length, int timeoutMs)
{
    // Once the link is lost, no request is written until reconnect succeeds.
    if (lost_)
        return ExchangeResult::LinkLost;
    // A timeoutMs of 0 or less takes the run's time-out option.
    const ExchangeResult r = exchange_.send(command, data, timeoutMs > 0 ? timeoutMs : options_.timeoutMs,
                                            int(length));
    // Only these two results mark the link gone; a time-out or a status error leaves it in use.
    if (r == ExchangeResult::LinkLost || r == ExchangeResult::NotOpen)
        lost_ = true;
    return r;
}

QString CtlSession::failure() const
{
    const ExchangeResult r = exchange_.lastResult();
    // A lost link with a port error names that error; otherwise TraceVerdict builds the text from
    // the result and the device status.
    if (r == ExchangeResult::LinkLost && !port_.errorText().isEmpty())
        return QStringLiteral("link lost (%1)").arg(port_.errorText());
    return TraceVerdict(r, exchange_.lastStatus());
}

int CtlSession::exitFor(ExchangeResult r) const
{
    // lost_ makes even a time-out earn kExitLink when linkLost arrived meanwhile.
    return r == ExchangeResult::LinkLost || r == ExchangeResult::NotOpen || lost_ ? kExitLink : kExitFailed;
}

bool CtlSession::readOptions(RequestOptions &opts)
{
    // Every exchange takes the run's options; the call never fails.
    opts = options_.request;
    return true;
}

void CtlSession::requestTrace(const QString &text)
{
    trace_.request(text);
    // traced_ records that a request line was written, so exchangeEnds writes the matching answer
    // line.
    traced_ = true;
}

void CtlSession::exchangeEnds()
{
    // Only an exchange that sent its request has an answer line.
    if (traced_)
        trace_.answer(exchange_);
    traced_ = false;
}

// Writes "what: failure" as a note and returns the exit status that exitFor gives for r.
int ReportFailure(CtlSession &session, const QString &what, ExchangeResult r)
{
    session.io().note(QStringLiteral("%1: %2").arg(what, session.failure()));
    return session.exitFor(r);
}
