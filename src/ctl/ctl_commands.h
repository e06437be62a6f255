#pragma once
// gen2ctl's commands, each over an open session; each returns its exit status.
#include <QStringList>

#include "ctl_session.h"

int RunIdentify(CtlSession &s);
int RunSend(CtlSession &s, const QStringList &args);
int RunClockGet(CtlSession &s);
int RunClockSet(CtlSession &s, const QString &when);
int RunMonitor(CtlSession &s);
int RunLogDump(CtlSession &s);
int RunCardsExport(CtlSession &s);
int RunCardsImport(CtlSession &s);

// The whole program after QCoreApplication: parses args (the program name first),
// opens the link and runs the command.
int RunCtl(const QStringList &args, CtlIo &io);

// One JSON object on one line of standard output.
class QJsonObject;
void PrintJson(CtlIo &io, const QJsonObject &object);
