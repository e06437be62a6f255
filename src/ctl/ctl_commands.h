#pragma once
// gen2ctl's commands, each over an open session; each returns its exit status.
#include <QStringList>

#include <optional>

#include "ctl_session.h"

// Who the device is, from the two exchanges of identify.
struct CtlIdentity {
    uint16_t model = 0;
    QString name;  // from the model table; empty when the table has no row
    uint32_t serial = 0;
    uint16_t deviceId = 0;
    QString firmware, version;
};
// nullopt after saying why on standard error, with the exit status in *exit.
std::optional<CtlIdentity> ReadIdentity(CtlSession &s, int *exit);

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
