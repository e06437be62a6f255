#pragma once
// gen2sim as a separate process for the soak: started with its random faults, asked
// for where it listens, and stopped with its counters line.
#include <QProcess>
#include <QString>
#include <QStringList>

enum class SoakTransport { Tcp, Pty };

class SoakSim {
public:
    explicit SoakSim(QString program) : program_(std::move(program)) {}
    ~SoakSim();

    // Starts gen2sim on the transport with the extra arguments and waits for the line
    // that names its port or pseudo-terminal. False with error() set on failure.
    bool start(SoakTransport transport, const QStringList &extra);
    // The TCP port, or the pseudo-terminal path most recently printed.
    quint16 tcpPort() const { return port_; }
    QString ptyPath() const { return ptyPath_; }
    // After a dropped serial link the simulator opens a new pseudo-terminal: waits up
    // to ms for its path.
    bool waitForNewPty(int ms);
    // Resident memory of the simulator in KiB (0 when it cannot be read).
    long rssKb() const;
    // Stops the simulator (SIGTERM) and returns its last output line: its counters.
    QString stop();
    QString error() const { return error_; }

private:
    bool readLine(int ms, QString &line);

    QString program_;
    QProcess process_;
    quint16 port_ = 0;
    QString ptyPath_;
    QString error_;
};

// Resident memory of a process in KiB, from /proc; pid 0 is this process.
long RssKb(qint64 pid = 0);
