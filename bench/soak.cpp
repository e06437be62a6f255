// Fault soak of the exchange engine: echo exchanges (command 0x0010, data unique to
// each exchange) against gen2sim with a share of its answers faulted at random, over
// TCP and over a pseudo-terminal, with CRC off and on. Prints per run how many
// exchanges succeeded, failed, or were reported as a success with a wrong answer (and
// where that answer came from, and for an earlier exchange's answer how late it came
// after that exchange gave up), the longest exchange against its time-out, and the
// memory of the tool side and of the simulator before and after. Late answers come
// --late-ms after the exchange gave up, drawn per late answer (default 20 ms to twice
// the time-out).
//
//   soak [--exchanges N] [--fault-rate P] [--faults LIST] [--seed S] [--timeout MS]
//        [--late-ms MIN-MAX] [--transport tcp|pty|both] [--crc off|on|both] [--aes]
//        [--sim PATH]
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "soak_run.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: soak [--exchanges N] [--fault-rate P] [--faults LIST] [--seed S] [--timeout MS]\n"
                 "            [--late-ms MIN-MAX] [--transport tcp|pty|both] [--crc off|on|both] [--aes] [--sim PATH]\n");
    return 2;
}

void printResult(const SoakSettings &s, const SoakResult &r)
{
    const char *transport = s.transport == SoakTransport::Tcp ? "tcp" : "pty";
    const char *crc = s.crc ? "on" : "off";
    if (!r.error.isEmpty()) {
        std::printf("| %s | %s | run failed after %d exchanges: %s |\n", transport, crc, r.exchanges, qPrintable(r.error));
        return;
    }
    const int *b = r.staleByLateness;
    std::printf("| %s | %s%s | %d | %d | %d | %d (stale %d, spliced/other %d, bit flip %d) | %d / %d / %d / %d / %d "
                "| %.1f / %d | %d | %ld -> %ld | %ld -> %ld | %.0f |\n",
                transport, crc, s.aes ? "+aes" : "", r.exchanges, r.succeeded, r.failed, r.wrongAsSuccess(),
                r.staleAsSuccess, r.otherAsSuccess, r.flippedAsSuccess, b[0], b[1], b[2], b[3], b[4], r.longestMs,
                s.timeoutMs, r.overTimeout, r.rssBeforeKb, r.rssAfterKb, r.simRssBeforeKb, r.simRssAfterKb, r.seconds);
}

void printDetails(const SoakSettings &s, const SoakResult &r)
{
    std::printf("%s, CRC %s: %d reconnects; %llu bytes dropped between exchanges; longest exchange: %s; stale answers "
                "of the exchange just before: %d; exchanges right after a failure: %d, median %.1f ms, longest %.1f ms; "
                "failures:",
                s.transport == SoakTransport::Tcp ? "tcp" : "pty", s.crc ? "on" : "off", r.reconnects,
                static_cast<unsigned long long>(r.droppedBytes), qPrintable(r.longestResult), r.staleByOne,
                r.afterFailure, r.afterFailureMedianMs, r.afterFailureLongestMs);
    for (auto it = r.failures.cbegin(); it != r.failures.cend(); ++it)
        std::printf(" \"%s\" %d;", qPrintable(it.key()), it.value());
    std::printf("\n  engine: %llu frames heard while idle right after an answer; latest late answer heard %d ms after "
                "its time-out, the first by exchange %d\n",
                static_cast<unsigned long long>(r.answersAfterSuccess), r.latestLateMs, r.learnedAt);
    std::printf("  %s\n", qPrintable(r.simCounters));
    for (const QString &e : r.staleExamples) std::printf("  %s\n", qPrintable(e));
    for (const QString &e : r.otherExamples) std::printf("  %s\n", qPrintable(e));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    SoakSettings base;
#ifdef GEN2SIM_PROGRAM
    base.simProgram = QStringLiteral(GEN2SIM_PROGRAM);
#endif
    QList<SoakTransport> transports{SoakTransport::Tcp, SoakTransport::Pty};
    QList<bool> crcs{false, true};
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size() && a != QLatin1String("--aes")) return usage();
        bool ok = true;
        if (a == QLatin1String("--exchanges")) base.exchanges = args[++i].toInt(&ok);
        else if (a == QLatin1String("--fault-rate")) base.faultRate = args[++i].toDouble(&ok);
        else if (a == QLatin1String("--faults")) base.faults = args[++i];
        else if (a == QLatin1String("--seed")) base.seed = args[++i].toUInt(&ok);
        else if (a == QLatin1String("--timeout")) base.timeoutMs = args[++i].toInt(&ok);
        else if (a == QLatin1String("--late-ms")) {
            const QStringList bounds = args[++i].split(QLatin1Char('-'));
            bool okMax = bounds.size() == 2;
            base.lateMinMs = bounds.value(0).toInt(&ok);
            base.lateMaxMs = bounds.value(1).toInt(&okMax);
            ok = ok && okMax && base.lateMinMs > 0 && base.lateMinMs <= base.lateMaxMs;
        }
        else if (a == QLatin1String("--sim")) base.simProgram = args[++i];
        else if (a == QLatin1String("--aes")) base.aes = true;
        else if (a == QLatin1String("--transport")) {
            const QString v = args[++i];
            if (v == QLatin1String("tcp")) transports = {SoakTransport::Tcp};
            else if (v == QLatin1String("pty")) transports = {SoakTransport::Pty};
            else ok = v == QLatin1String("both");
        } else if (a == QLatin1String("--crc")) {
            const QString v = args[++i];
            if (v == QLatin1String("off")) crcs = {false};
            else if (v == QLatin1String("on")) crcs = {true};
            else ok = v == QLatin1String("both");
        } else return usage();
        if (!ok) return usage();
    }
    if (base.simProgram.isEmpty() || base.exchanges <= 0 || base.timeoutMs <= 0) return usage();

    std::printf("soak: %d exchanges per run, %.0f%% of the answers faulted (%s), seed %u, time-out %d ms, late answers "
                "%d-%d ms after the time-out%s\n\n",
                base.exchanges, base.faultRate * 100, qPrintable(base.faults), base.seed, base.timeoutMs,
                base.lateMinMs > 0 ? base.lateMinMs : 20, base.lateMaxMs > 0 ? base.lateMaxMs : 2 * base.timeoutMs,
                base.aes ? ", AES" : "");
    std::printf("| link | CRC | exchanges | success | failure | wrong answer as success | stale by lateness <20 / 20-45 / "
                "45-150 / 150-300 / >300 ms | longest ms / time-out | over time-out+50 | tool RSS KiB | sim RSS KiB | s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    QList<std::pair<SoakSettings, SoakResult>> runs;
    for (SoakTransport t : transports) {
        for (bool crc : crcs) {
            SoakSettings s = base;
            s.transport = t;
            s.crc = crc;
            const SoakResult r = RunSoak(s);
            printResult(s, r);
            std::fflush(stdout);
            runs.append({s, r});
        }
    }
    std::printf("\n");
    for (const auto &[s, r] : runs) printDetails(s, r);
    return 0;
}
