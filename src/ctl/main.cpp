// gen2ctl: the exchange engine and the records without a window, for scripts, factory
// lines and bulk card and log work. See CtlHelpText() for the commands.
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <unistd.h>

#include "ctl_commands.h"

namespace {

// The first Ctrl-C ends the run after its current exchange; a run that still holds
// on (a long time-out) ends at once on the second.
void onInterrupt(int)
{
    if (CtlInterrupt::requested())
        std::_Exit(kExitKilled);
    CtlInterrupt::request();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gen2ctl"));
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CtlIo io{out, err, ::isatty(STDERR_FILENO) == 1};
    const int status = RunCtl(app.arguments(), io);
    out.flush();
    err.flush();
    return status;
}
