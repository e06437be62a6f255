/*
 * Puts a simulated device, with controller and reader models attached, behind a loopback TCP
 * server and runs gen2ctl command lines in this process through RunCtl, keeping each run's stdout
 * and stderr as strings. Files that a command reads or writes live in a temporary directory.
 * commands() lists the codes of the requests the device has kept, until a test clears them.
 */
#pragma once
// A simulated door controller served over TCP loopback in this process, and gen2ctl's
// commands run against it with their output caught.
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "controller_model.h"
#include "ctl/ctl_commands.h"
#include "reader_model.h"
#include "sim_device.h"
#include "sim_tcp_server.h"

struct CtlFixture {
    CtlFixture()
    {
        device.setModel(0x8901);
        ctl = &ControllerModel::attach(device);
        reader = &ReaderModel::attach(device);
        // The result is kept rather than checked here; each test checks listening itself before it
        // relies on the link.
        listening = server.listen();
        // The interrupt flag is process-wide, so it is cleared at both ends of a fixture's life; a
        // Ctrl-C requested in one test would otherwise stop the next test's run.
        CtlInterrupt::clear();
    }
    ~CtlFixture() { CtlInterrupt::clear(); }

    // gen2ctl --tcp 127.0.0.1:PORT args...
    int run(const QStringList &args, bool link = true)
    {
        // Output from earlier runs is dropped, so each check sees only the latest command.
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        CtlIo io{o, e, false};
        QStringList all{QStringLiteral("gen2ctl")};
        // With link false no --tcp is added, for command lines that bring their own link options
        // or none.
        if (link)
            all << QStringLiteral("--tcp") << QStringLiteral("127.0.0.1:%1").arg(server.port());
        return RunCtl(all + args, io);
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QByteArray read(const char *name) const
    {
        QFile f(path(name));
        // A missing or unreadable file reads as empty bytes rather than failing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QList<uint16_t> commands() const
    {
        QList<uint16_t> c;
        for (const SimRequest &r : device.requests())
            c << r.command;
        return c;
    }

    SimDevice device;
    SimTcpServer server{&device};
    ControllerModel *ctl = nullptr;
    ReaderModel *reader = nullptr;
    bool listening = false;
    QTemporaryDir dir;
    QString out, err;
};
