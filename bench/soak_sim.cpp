/*
 * Runs gen2sim as a child process for the soak and reads what it prints. start() launches it and
 * parses its first stdout line for the TCP port or the pseudo-terminal path. waitForNewPty() reads
 * later lines for a new path. stop() ends it with SIGTERM and returns its last stdout line, and
 * RssKb reads resident memory from /proc.
 */
#include "soak_sim.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

long RssKb(qint64 pid)
{
    QFile f(pid ? QStringLiteral("/proc/%1/statm").arg(pid) : QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    if (fields.size() < 2) return 0;
    // The second statm field counts resident pages, which are scaled to KiB; with 4096-byte pages,
    // 300 pages give 1200. Returns 0 if the file cannot be read or has fewer than two fields.
    return fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakSim::~SoakSim()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // Waits up to 5 s after SIGTERM, then kills the process and waits once more.
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SoakSim::readLine(int ms, QString &line)
{
    const QDeadlineTimer deadline(ms);
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // Waits in slices of at least 1 ms, bounded by the deadline. It returns false if the
        // process ends or time runs out before a whole line arrives.
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    line = QString::fromUtf8(process_.readLine()).trimmed();
    return true;
}

bool SoakSim::start(SoakTransport transport, const QStringList &extra)
{
    QStringList args = transport == SoakTransport::Tcp ? QStringList{"--tcp", "127.0.0.1:0"} : QStringList{"--pty"};
    args << extra;
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(program_, args);
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program_, process_.errorString());
        return false;
    }
    QString line;
    if (!readLine(10000, line)) {
        error_ = QStringLiteral("gen2sim said nothing: %1").arg(QString::fromUtf8(process_.readAllStandardError()));
        return false;
    }
    if (transport == SoakTransport::Tcp) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("listening on \\S+:(\\d+)")).match(line);
        // toUShort yields 0 on a bad number, so 0 counts as failure.
        port_ = m.hasMatch() ? m.captured(1).toUShort() : 0;
        if (!port_) error_ = QStringLiteral("unexpected line: %1").arg(line);
        return port_ != 0;
    }
    if (!line.startsWith(QLatin1String("gen2sim: pty "))) {
        error_ = QStringLiteral("unexpected line: %1").arg(line);
        return false;
    }
    // 13 is the length of the "gen2sim: pty " prefix.
    ptyPath_ = line.mid(13);
    return true;
}

bool SoakSim::waitForNewPty(int ms)
{
    QString line;
    // Lines without the prefix are skipped. Each read gets the full ms, so the total wait can
    // exceed ms.
    while (readLine(ms, line)) {
        if (line.startsWith(QLatin1String("gen2sim: pty "))) {
            ptyPath_ = line.mid(13);
            return true;
        }
    }
    error_ = QStringLiteral("no new pseudo-terminal");
    return false;
}

long SoakSim::rssKb() const
{
    return process_.state() == QProcess::Running ? RssKb(process_.processId()) : 0;
}

QString SoakSim::stop()
{
    process_.terminate();
    process_.waitForFinished(10000);
    QString last;
    const QStringList lines = QString::fromUtf8(process_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Returns an empty string when the process printed nothing.
    if (!lines.isEmpty()) last = lines.last().trimmed();
    return last;
}
