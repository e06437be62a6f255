#pragma once
// One gen2ctl run: the link opened from the command line, the exchange engine over it
// with the run's frame options, the trace file, where output goes, the progress line
// and Ctrl-C.
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include "ctl_options.h"
#include "link/exchange.h"
#include "link/link_port.h"
#include "link/trace_file.h"

// Ctrl-C: the handler only sets the flag; loops look at it between exchanges.
namespace CtlInterrupt {
void request();
bool requested();
void clear();
}  // namespace CtlInterrupt

// Standard output carries data only; messages and progress go to standard error.
struct CtlIo {
    QTextStream &out;
    QTextStream &err;
    bool progress = false;  // standard error is a terminal

    void note(const QString &text) { err << "gen2ctl: " << text << Qt::endl; }
};

// Count, rate and time left on one line of standard error, at most five times a second.
class CtlProgress {
public:
    CtlProgress(CtlIo &io, const char *what, qint64 total);
    void step(qint64 done);
    void finish();

private:
    CtlIo &io_;
    const char *what_;
    qint64 total_;
    QElapsedTimer clock_;
    qint64 lastShownMs_ = -1000;
    bool shown_ = false;
};

class CtlSession : public ExchangeObserver {
public:
    CtlSession(const CtlOptions &options, CtlIo &io);
    ~CtlSession() override;

    // Opens the link (and the trace file); on failure says why and returns kExitLink.
    int open();
    // One exchange with the run's options and time-out.
    ExchangeResult send(uint16_t command, const uint8_t *data = nullptr, size_t length = 0,
                        int timeoutMs = 0);
    const ResponseBuffer &response() const { return exchange_.response(); }
    const Exchange &exchange() const { return exchange_; }
    // Whether the link is gone (closed by the peer, or an exchange found it lost).
    bool lost() const { return lost_; }
    // What went wrong with the last exchange, for a message: "time-out",
    // "status 0x4000 Data Error".
    QString failure() const;
    // The exit status of a failed exchange: kExitLink when the link is gone.
    int exitFor(ExchangeResult r) const;
    // With --reconnect, after the link was lost: closes it and opens it again once a
    // second until it opens (true) or Ctrl-C (false). Says so once, not at every try.
    // Without --reconnect: false at once.
    bool reconnect();

    const CtlOptions &options() const { return options_; }
    CtlIo &io() { return io_; }

    // ExchangeObserver
    bool readOptions(RequestOptions &opts) override;
    bool wantsTrace() const override { return trace_.isOpen(); }
    void requestTrace(const QString &text) override;
    void exchangeEnds() override;

private:
    bool openLink();

    CtlOptions options_;
    CtlIo &io_;
    LinkPort port_;
    Exchange exchange_;
    TraceFileWriter trace_;
    bool traced_ = false;
    bool lost_ = false;
};

// A failed exchange as the commands report it: the message on standard error, the
// exit status it earns.
int ReportFailure(CtlSession &session, const QString &what, ExchangeResult r);
