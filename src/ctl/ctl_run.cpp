/*
 * Turns the command-line words into one run. Help and version are printed without opening
 * anything, and a parse failure is reported with the usage exit. A profile goes to RunProfile
 * before any session exists. Every other command opens a CtlSession and is chosen by its first
 * word, and for clock and cards by its second word too.
 */
#include "ctl_commands.h"
#include "ctl_profile.h"

#ifndef GEN2CTL_VERSION
// With no version given by the build, --version prints "gen2ctl 0".
#define GEN2CTL_VERSION "0"
#endif

int RunCtl(const QStringList &args, CtlIo &io)
{
    const CtlParse parsed = ParseCtlArguments(args);
    if (parsed.help) {
        io.out << CtlHelpText() << Qt::flush;
        return kExitOk;
    }
    if (parsed.version) {
        io.out << "gen2ctl " << GEN2CTL_VERSION << Qt::endl;
        return kExitOk;
    }
    // Neither help nor version and no options means the arguments did not parse; parsed.error
    // holds the reason.
    if (!parsed.options) {
        io.note(parsed.error);
        io.err << "Try 'gen2ctl --help'." << Qt::endl;
        return kExitUsage;
    }
    const CtlOptions &o = *parsed.options;
    // A profile's file is read and checked before the link opens.
    if (o.words.value(0) == QLatin1String("profile"))
        return RunProfile(o, io);
    CtlSession session(o, io);
    // open has already said what failed, so its status (kExitUsage for the trace file, kExitLink
    // for the link) is returned unchanged.
    if (const int opened = session.open(); opened != kExitOk)
        return opened;

    const QString command = o.words.value(0), sub = o.words.value(1);
    if (command == QLatin1String("identify"))
        return RunIdentify(session);
    if (command == QLatin1String("send"))
        return RunSend(session, o.words.mid(1));
    if (command == QLatin1String("clock"))
        return sub == QLatin1String("get") ? RunClockGet(session) : RunClockSet(session, o.words.value(2));
    if (command == QLatin1String("log"))
        return RunLogDump(session);
    // Any second word other than "export" imports cards.
    if (command == QLatin1String("cards"))
        return sub == QLatin1String("export") ? RunCardsExport(session) : RunCardsImport(session);
    // Any first word not matched above runs the monitor.
    return RunMonitor(session);
}
