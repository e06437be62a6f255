// gen2ctl's bulk runs against gen2sim, over TCP and over a pseudo-terminal: the log
// downloaded, the card table exported to CSV and imported again, each per record
// beside exchange_bench's per-exchange time on the same link in the same run, and the
// peak memory after 1,000 and after all records.
//
//   bulk_bench [-n N]      (default 10000, at least 1000)
//
// Goal: the client adds less than 10% per record over the bare exchange, and memory
// stays flat between 1,000 and N records.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>

#include "ctl/ctl_commands.h"

namespace {

long PeakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

double CpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

struct Times {
    double wallUs = 0;
    double cpuUs = 0;
};

// gen2sim with a filled controller, serving TCP and a pseudo-terminal.
struct Sim {
    QProcess process;
    QString port, pty;

    bool start(int records)
    {
        process.start(QStringLiteral(GEN2SIM_PROGRAM),
                      {"--tcp", "127.0.0.1:0", "--pty", "--model", "0x8901", "--fill-log", QString::number(records),
                       "--fill-cards", QString::number(records)});
        if (!process.waitForStarted(5000))
            return false;
        while (port.isEmpty() || pty.isEmpty()) {
            if (!process.canReadLine() && !process.waitForReadyRead(10000))
                return false;
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("gen2sim: listening on ")))
                    port = line.section(QLatin1Char(':'), 2, 2).section(QLatin1Char(' '), 0, 0);
                else if (line.startsWith(QLatin1String("gen2sim: pty ")))
                    pty = line.mid(13);
            }
        }
        return true;
    }
    ~Sim()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

double Field(const QString &out, const char *name)
{
    const QString key = QLatin1String(name) + QLatin1Char('=');
    const int at = out.indexOf(key);
    return at < 0 ? 0 : out.mid(at + key.size()).section(QLatin1Char(' '), 0, 0).trimmed().toDouble();
}

// exchange_bench's mean wall and CPU time per exchange, in microseconds.
Times ExchangeTimes(const QStringList &link, int n)
{
    QProcess p;
    p.start(QStringLiteral(EXCHANGE_BENCH_PROGRAM), link + QStringList{"-n", QString::number(n)});
    if (!p.waitForFinished(600000))
        return {};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return {Field(out, "mean_us"), Field(out, "cpu_us")};
}

// One gen2ctl run in this process; its wall and CPU time in microseconds.
Times RunTimes(const QStringList &link, const QStringList &args, int &status)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    CtlIo io{o, e, false};
    QElapsedTimer t;
    t.start();
    const double cpu0 = CpuUs();
    status = RunCtl(QStringList{"gen2ctl"} + link + args, io);
    const Times times{double(t.nsecsElapsed()) / 1e3, CpuUs() - cpu0};
    if (status != 0)
        std::fprintf(stderr, "bulk_bench: %s\n", qPrintable(err.trimmed()));
    return times;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int n = 10000;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("-n"))
        n = qMax(1000, args[2].toInt());
    QTemporaryDir dir;
    Sim sim;
    if (!sim.start(n)) {
        std::fprintf(stderr, "bulk_bench: gen2sim did not start\n");
        return 1;
    }
    const QString cards = dir.filePath(QStringLiteral("cards.csv"));
    const QString log = dir.filePath(QStringLiteral("log.csv"));

    // Wall time per record beside exchange_bench's per exchange, and this process's CPU
    // time per record (the client alone: the simulator runs in its own process) beside
    // exchange_bench's CPU per exchange. On a shared machine the CPU columns are the
    // steadier measure of what the client adds.
    std::printf("%-5s %-13s %7s %11s %10s %9s %10s %10s %9s %12s\n", "link", "run", "records", "wall_us/rec",
                "wall_us/ex", "wall +", "cpu_us/rec", "cpu_us/ex", "cpu +", "peak_RSS_kB");
    for (const bool tcp : {true, false}) {
        const QStringList ctlLink = tcp ? QStringList{"--tcp", "127.0.0.1:" + sim.port} : QStringList{"--serial", sim.pty};
        const QStringList benchLink = tcp ? QStringList{"--tcp", sim.port} : QStringList{"--serial", sim.pty};
        const Times bare = ExchangeTimes(benchLink, n);
        const auto row = [&](const char *run, int records, const Times &t, int status) {
            const double wall = t.wallUs / records, cpu = t.cpuUs / records;
            const auto more = [](double a, double b) { return b > 0 ? (a / b - 1) * 100 : 0.0; };
            std::printf("%-5s %-13s %7d %11.1f %10.1f %8.1f%% %10.1f %10.1f %8.1f%% %12ld%s\n", tcp ? "tcp" : "pty",
                        run, records, wall, bare.wallUs, more(wall, bare.wallUs), cpu, bare.cpuUs,
                        more(cpu, bare.cpuUs), PeakRssKb(), status ? "  (failed)" : "");
            std::fflush(stdout);
        };
        int status = 0;
        // One short run first, so the first row does not carry the one-time start-up.
        RunTimes(ctlLink, {"log", "dump", "--count", "100", "--csv", log}, status);
        for (int count : {1000, n})
            row("log dump", count,
                RunTimes(ctlLink, {"log", "dump", "--count", QString::number(count), "--csv", log}, status), status);
        for (int to : {1000, n})
            row("cards export", to,
                RunTimes(ctlLink, {"cards", "export", "--to", QString::number(to), "--csv", cards}, status), status);
        row("cards import", n, RunTimes(ctlLink, {"cards", "import", "--csv", cards}, status), status);
    }
    return 0;
}
