/*
 * Runs one fault soak: starts the simulator with the chosen faults, opens a TCP or pseudo-terminal
 * link and sends echo exchanges through Exchange, each carrying data unique to its number. Each
 * answer is counted as a success, a failure (by reason), or a wrong answer taken as success, which
 * is then traced to an earlier exchange's data, a single flipped bit, or something else.
 * SoakObserver gives the engine the CRC and AES options and keeps the failure text. A linkLost
 * flag, checked after each exchange, triggers a reconnect.
 */
#include "soak_run.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "aes128.h"
#include "exchange.h"
#include "link_port.h"

namespace {

constexpr uint16_t kEchoCommand = 0x0010;  // the simulator stores the data and answers it back
constexpr const char *kAesKey = "E574E42BA4833B69790EED596BF8102C";
constexpr int kReconnectMs = 5000;
// An exchange counts as over its time-out only when it runs past the time-out plus this margin.
constexpr int kSlackMs = 50;

// Reads the options the soak chose and keeps the last failure text the engine shows.
class SoakObserver : public ExchangeObserver {
public:
    // Filled in by RunSoak before the first exchange; readOptions hands out this same copy
    // whenever the engine asks.
    RequestOptions options;
    QString lastTrace;

    bool readOptions(RequestOptions &opts) override
    {
        opts = options;
        return true;
    }
    bool wantsTrace() const override { return false; }
    void responseTrace(const QString &text) override
    {
        // Empty texts are ignored, so an empty trace cannot erase a failure reason already kept;
        // RunSoak clears the text before each exchange.
        if (!text.isEmpty()) lastTrace = text;
    }
};

// 8 to 40 bytes: the exchange number, then bytes that depend on it and on the seed.
QByteArray exchangeData(int i, uint32_t seed)
{
    // The length cycles through 8 to 40 bytes; for example, exchange 40 gives 8 + 7 = 15 bytes.
    QByteArray d(8 + i % 33, '\0');
    // The xorshift state depends only on the exchange number and the seed, so two runs with the
    // same seed send the same bytes.
    uint32_t x = uint32_t(i) * 2654435761u ^ seed;
    for (int k = 0; k < d.size(); ++k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        d[k] = char(x);
    }
    // The first four bytes are overwritten with the exchange number, most significant byte first
    // (exchange 300 gives 00 00 01 2C). RunSoak reads them back to tell whose answer arrived.
    d[0] = char(i >> 24);
    d[1] = char(i >> 16);
    d[2] = char(i >> 8);
    d[3] = char(i);
    return d;
}

// The caller makes sure b is at least as long as a; RunSoak only calls this for equal sizes.
int bitsDiffering(const QByteArray &a, const QByteArray &b)
{
    int bits = 0;
    for (int k = 0; k < a.size(); ++k) bits += __builtin_popcount(uint8_t(a[k] ^ b[k]));
    return bits;
}

// "06 00 0C ... CRC error!" -> "CRC error!": the bytes differ, the reason does not.
QString failureText(const QString &trace)
{
    static const QRegularExpression hexDump(QStringLiteral("^([0-9A-F]{2} )*"));
    QString text = trace;
    text.remove(hexDump);
    text = text.trimmed();
    return text.isEmpty() ? QStringLiteral("(nothing shown)") : text;
}

bool openLink(LinkPort &port, const SoakSettings &s, const SoakSim &sim)
{
    if (s.transport == SoakTransport::Tcp)
        return port.openTcp(QStringLiteral("127.0.0.1"), QString::number(sim.tcpPort()), kReconnectMs);
    return port.openSerial(sim.ptyPath(), QStringLiteral("115200,N,8,1"));
}

}  // namespace

SoakResult RunSoak(const SoakSettings &s)
{
    SoakResult r;
    SoakSim sim(s.simProgram);
    // The simulator counts a late answer's delay from the request; the exchange gives
    // up one time-out after it.
    const int lateMin = s.timeoutMs + (s.lateMinMs > 0 ? s.lateMinMs : 20);
    const int lateMax = s.timeoutMs + (s.lateMaxMs > 0 ? s.lateMaxMs : 2 * s.timeoutMs);
    // The late range is passed as "min-max". With time-out 100 and no --late-ms, that is 120-300.
    // std::max stops max from falling below min when only the minimum is raised.
    if (!sim.start(s.transport, {"--faults", s.faults, "--fault-rate", QString::number(s.faultRate), "--seed",
                                 QString::number(s.seed), "--late-ms",
                                 QStringLiteral("%1-%2").arg(lateMin).arg(std::max(lateMin, lateMax))})) {
        r.error = sim.error();
        return r;
    }
    LinkPort port;
    if (!openLink(port, s, sim)) {
        r.error = QStringLiteral("cannot open the link: %1").arg(port.errorText());
        return r;
    }
    bool lost = false;
    // The flag is only read after SendCommand returns, so a lost link is handled between
    // exchanges, never in the middle of one.
    QObject::connect(&port, &LinkPort::linkLost, [&lost] { lost = true; });

    Exchange exchange(port);
    SoakObserver observer;
    observer.options.frame.crc = s.crc;
    if (s.aes) {
        observer.options.frame.aes = true;
        ParseAesKeyText(kAesKey, observer.options.frame.aesKey);
    }
    exchange.setObserver(&observer);

    // What each exchange sent, to recognise an earlier exchange's answer.
    std::vector<QByteArray> sent;
    sent.reserve(size_t(s.exchanges));
    // When each exchange ended (ms into the run), to tell how late a stale answer came.
    std::vector<double> endedMs;
    endedMs.reserve(size_t(s.exchanges));
    std::vector<const char *> results;
    results.reserve(size_t(s.exchanges));
    std::vector<double> afterFailure;
    bool lastFailed = false;
    r.rssBeforeKb = RssKb();
    r.simRssBeforeKb = sim.rssKb();
    QElapsedTimer run;
    run.start();
    for (int i = 0; i < s.exchanges; ++i) {
        const QByteArray data = exchangeData(i, s.seed);
        sent.push_back(data);
        observer.lastTrace.clear();
        QElapsedTimer t;
        t.start();
        // A nonzero return is success; the answer may still be wrong, which the code below checks.
        const int ok = exchange.SendCommand(kEchoCommand, reinterpret_cast<const uint8_t *>(data.constData()),
                                            s.timeoutMs, int(data.size()));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (ms > r.longestMs) {
            r.longestMs = ms;
            r.longestResult = QString::fromLatin1(ExchangeResultName(exchange.lastResult()));
        }
        if (ms > s.timeoutMs + kSlackMs) ++r.overTimeout;
        ++r.exchanges;
        endedMs.push_back(double(run.nsecsElapsed()) / 1e6);
        results.push_back(ExchangeResultName(exchange.lastResult()));
        // Records the first exchange after which the engine reports having heard a late answer.
        if (r.learnedAt < 0 && exchange.latestLateMs() >= 0) r.learnedAt = i;
        if (lastFailed) afterFailure.push_back(ms);
        lastFailed = !ok;

        const ResponseBuffer &answer = exchange.response();
        const QByteArray got(reinterpret_cast<const char *>(answer.data), answer.dataLength);
        if (!ok) {
            ++r.failed;
            QString why = QString::fromLatin1(ExchangeResultName(exchange.lastResult()));
            if (exchange.lastResult() == ExchangeResult::Status)
                why += QLatin1Char(' ') + failureText(observer.lastTrace);
            ++r.failures[why];
        } else if (got == data) {
            ++r.succeeded;
        } else {
            // Answers shorter than four bytes yield -1 and cannot be traced to an exchange.
            const int from = got.size() >= 4 ? int(uint8_t(got[0]) << 24 | uint8_t(got[1]) << 16 | uint8_t(got[2]) << 8 | uint8_t(got[3])) : -1;
            // An answer is called stale only if its number names an earlier exchange and the whole
            // answer equals what that exchange sent.
            if (from >= 0 && from < i && sent[size_t(from)] == got) {
                ++r.staleAsSuccess;
                if (from == i - 1) ++r.staleByOne;
                // Lateness is the gap between the two exchanges' end times; if exchange 7 ended at
                // 900 ms and exchange 9 at 1010 ms, the answer came 110 ms late.
                const double late = endedMs[size_t(i)] - endedMs[size_t(from)];
                int bucket = 0;
                while (bucket < kStaleBuckets - 1 && late >= kStaleBucketEdgesMs[bucket]) ++bucket;
                ++r.staleByLateness[bucket];
                if (r.staleExamples.size() < 5)
                    r.staleExamples << QStringLiteral("exchange %1 took the answer of exchange %2 (%3), %4 ms after it ended")
                                           .arg(i)
                                           .arg(from)
                                           .arg(QLatin1String(from < int(results.size()) ? results[size_t(from)] : "?"))
                                           .arg(late, 0, 'f', 1);
            } else if (got.size() == data.size() && bitsDiffering(got, data) == 1) {
                ++r.flippedAsSuccess;
            } else {
                ++r.otherAsSuccess;
                if (r.otherExamples.size() < 3)
                    r.otherExamples << QStringLiteral("exchange %1 sent %2, got %3")
                                           .arg(i)
                                           .arg(QString::fromLatin1(data.toHex(' ')), QString::fromLatin1(got.toHex(' ')));
            }
        }

        // The failed exchange stays counted. If a reconnect fails, r.error is set and the loop
        // ends, keeping the counts made so far.
        if (lost) {
            // TCP: the simulator dropped the client and listens on. Serial: the terminal
            // vanished and the simulator names a new one.
            port.close();
            lost = false;
            ++r.reconnects;
            if (s.transport == SoakTransport::Pty && !sim.waitForNewPty(kReconnectMs)) {
                r.error = sim.error();
                break;
            }
            if (!openLink(port, s, sim)) {
                r.error = QStringLiteral("cannot open the link again: %1").arg(port.errorText());
                break;
            }
        }
    }
    // These totals are also filled in after a break, so a run that fails partway still reports its
    // timings and memory.
    r.seconds = double(run.elapsed()) / 1000.0;
    r.afterFailure = int(afterFailure.size());
    if (!afterFailure.empty()) {
        std::sort(afterFailure.begin(), afterFailure.end());
        // With an even count this takes the upper of the two middle values.
        r.afterFailureMedianMs = afterFailure[afterFailure.size() / 2];
        r.afterFailureLongestMs = afterFailure.back();
    }
    r.droppedBytes = exchange.droppedBytes();
    r.answersAfterSuccess = exchange.answersAfterSuccess();
    r.latestLateMs = exchange.latestLateMs();
    r.rssAfterKb = RssKb();
    r.simRssAfterKb = sim.rssKb();
    port.close();
    // The link is closed first; stopping the simulator returns its counter text.
    r.simCounters = sim.stop();
    return r;
}
