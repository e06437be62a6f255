// Drives the exchange engine without a window: N Get Version exchanges against a
// peer given by address or device path, and one RESULT line in the form the
// exchange anchors print, so both land in one table.
//
// --after-timeout is for a peer that leaves some requests unanswered (gen2sim with
// --faults silence or late): failed exchanges are counted instead of ending the run,
// and the exchanges right after a failure are timed apart. What they take beyond the
// median exchange is the wait the engine adds after a time-out.
//
//   exchange_bench --tcp [HOST:]PORT | --serial PATH  [-n N] [--crc] [--aes]
//                  [--timeout MS] [--warmup N] [--after-timeout]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "aes128.h"
#include "exchange.h"
#include "link_port.h"

namespace {

double CpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: exchange_bench --tcp [HOST:]PORT | --serial PATH [-n N] [--crc] [--aes]\n"
                 "                      [--timeout MS] [--warmup N] [--after-timeout]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString tcp, serial;
    long n = 1000, warmup = 50;
    int timeoutMs = 0;
    bool afterTimeout = false;
    RequestOptions opts;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--tcp" && hasValue) tcp = args[++i];
        else if (a == "--serial" && hasValue) serial = args[++i];
        else if (a == "-n" && hasValue) n = args[++i].toLong();
        else if (a == "--warmup" && hasValue) warmup = args[++i].toLong();
        else if (a == "--timeout" && hasValue) timeoutMs = args[++i].toInt();
        else if (a == "--crc") opts.frame.crc = true;
        else if (a == "--after-timeout") afterTimeout = true;
        else if (a == "--aes") {
            opts.frame.aes = true;
            ParseAesKeyText("E5937B1A40C2D86F19A7C3E5B2D4F608", opts.frame.aesKey);
        } else return Usage();
    }
    if ((tcp.isEmpty() == serial.isEmpty()) || n <= 0)
        return Usage();

    LinkPort port;
    bool opened;
    QString transport;
    if (!tcp.isEmpty()) {
        const int colon = tcp.lastIndexOf(':');
        const QString host = colon < 0 ? QStringLiteral("127.0.0.1") : tcp.left(colon);
        opened = port.openTcp(host, tcp.mid(colon + 1), 5000);
        transport = "tcp";
    } else {
        opened = port.openSerial(serial, QStringLiteral("115200,N,8,1"));
        transport = "serial";
    }
    if (!opened) {
        std::fprintf(stderr, "exchange_bench: cannot open the link: %s\n", qPrintable(port.errorText()));
        return 1;
    }

    Exchange ex(port);
    ex.setOptions(opts);
    for (long i = 0; i < warmup; ++i) {
        if (!ex.SendCommand(0x0003, nullptr, timeoutMs, 0) && !afterTimeout) {
            std::fprintf(stderr, "exchange_bench: warm-up exchange %ld failed\n", i);
            return 1;
        }
    }

    std::vector<double> lat(static_cast<size_t>(n));
    std::vector<double> afterFailure;
    bool lastFailed = false;
    long failed = 0;
    QElapsedTimer wall;
    const double cpu0 = CpuUs();
    wall.start();
    qint64 prev = 0;
    for (long i = 0; i < n; ++i) {
        const bool ok = ex.SendCommand(0x0003, nullptr, timeoutMs, 0) && ex.response().dataLength == 16;
        if (!ok)
            ++failed;
        const qint64 now = wall.nsecsElapsed();
        lat[size_t(i)] = double(now - prev) / 1e3;
        prev = now;
        if (lastFailed && ok)
            afterFailure.push_back(lat[size_t(i)]);
        lastFailed = !ok;
    }
    const double wallUs = double(wall.nsecsElapsed()) / 1e3;
    const double cpu = CpuUs() - cpu0;
    if (failed && !afterTimeout) {
        std::fprintf(stderr, "exchange_bench: %ld of %ld exchanges failed\n", failed, n);
        return 1;
    }
    double sum = 0;
    for (double v : lat) sum += v;
    std::sort(lat.begin(), lat.end());
    auto pct = [&](int p) { return lat[std::min(size_t(n) - 1, size_t(double(n) * p / 100.0))]; };
    std::printf("RESULT client=exchange_bench transport=%s n=%ld xps=%.1f mean_us=%.2f p50_us=%.2f "
                "p99_us=%.2f cpu_us=%.2f\n",
                qPrintable(transport), n, double(n) * 1e6 / wallUs, sum / double(n), pct(50), pct(99),
                cpu / double(n));
    if (afterTimeout) {
        // The added wait: what an exchange after a failure took beyond the median one.
        std::sort(afterFailure.begin(), afterFailure.end());
        const double median = pct(50);
        const double addedMedian = afterFailure.empty() ? 0 : afterFailure[afterFailure.size() / 2] - median;
        const double addedMax = afterFailure.empty() ? 0 : afterFailure.back() - median;
        std::printf("AFTER-TIMEOUT failed=%ld answered_after_failure=%zu added_p50_ms=%.1f added_max_ms=%.1f\n", failed,
                    afterFailure.size(), addedMedian / 1e3, addedMax / 1e3);
    }
    std::fflush(stdout);
    port.close();
    return 0;
}
