#pragma once
// The exchanges of one button that talks to a module several times: the pages stay
// disabled from the first to the last, the module gets its pause between two of them,
// a failed one does not stop the rest (each shows its own fields), and the result line
// reports them all once: "Command ok." only when every one succeeded.
#include "ui/page_host.h"

class ExchangeRun {
public:
    ExchangeRun(PageHost &host, int pauseMs) : host_(host), busy_(host.keepBusy()), pauseMs_(pauseMs) {}
    ExchangeRun(const ExchangeRun &) = delete;
    ExchangeRun &operator=(const ExchangeRun &) = delete;

    // Runs one exchange (a callable returning its success) after the pause. Once the
    // link is gone or the window closes, the remaining ones are not tried.
    template <class Exchange>
    void step(Exchange &&exchange)
    {
        if (steps_++ > 0)
            host_.Wait(pauseMs_);
        if (host_.LoopMustEnd()) {
            ok_ = false;
            return;
        }
        ok_ = exchange() && ok_;
    }
    bool ok() const { return ok_; }
    void report() { host_.ShowResult(ok_); }

private:
    PageHost &host_;
    const PageBusy busy_;
    int pauseMs_;
    int steps_ = 0;
    bool ok_ = true;
};
