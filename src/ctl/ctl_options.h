#pragma once
// gen2ctl's command line: the link, the frame options of every request, the output
// wanted and the command with its own options. Parsing only: nothing is opened here.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "link/exchange.h"

// Exit statuses, the same for every command (the table in CtlHelpText()).
enum CtlExit : int {
    kExitOk = 0,
    kExitFailed = 1,  // the device refused, an exchange failed, the run did not finish,
                      // or nothing was there from where the run was asked to start
    kExitUsage = 2,   // the command line or an input file is wrong: nothing was sent
    kExitLink = 3,    // the link could not be opened or was lost
    kExitKilled = 130,  // a second Ctrl-C ended the run at once
};

struct CtlOptions {
    // The link: a TCP server or a serial port.
    bool tcp = false;
    QString host;
    QString port;
    QString serialPath;
    QString serialSettings = QStringLiteral("19200,E,8,1");

    RequestOptions request;  // frame options and routing of every request
    int timeoutMs = 0;       // 0: the engine's 1200 ms
    QString traceFile;
    bool json = false;

    QStringList words;  // the command, its sub-command and its arguments

    // The commands' own options.
    std::optional<uint32_t> from, to, count;
    QString csv;
    bool byUid = false;
    std::optional<qint64> fromLine;
    int intervalMs = 100;
    // monitor and the bulk runs: a lost link is opened again, once a second, and the
    // run goes on where it stopped.
    bool reconnect = false;
    // profile apply: the per-unit records to write too, and a run that only shows.
    QStringList include;
    bool dryRun = false;
};

struct CtlParse {
    std::optional<CtlOptions> options;  // set when the line is good and names a command
    QString error;                      // the usage error, when there is one
    bool help = false;
    bool version = false;
};

// args as main() gets them, the program name first.
CtlParse ParseCtlArguments(const QStringList &args);
QString CtlHelpText();
