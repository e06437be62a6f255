// The wait after a time-out against a peer that answers late: a late answer is never
// taken for the next request's, a link learns that its device answers late (during
// the wait, or from a frame that comes while idle after an answer), a device that
// never answers late keeps the short wait, and the wait keeps to its bound.
#include <QElapsedTimer>
#include <QtTest>

#include "exchange.h"
#include "exchange_result_print.h"
#include "exchange_test_support.h"
#include "link_port.h"
#include "scripted_peer.h"

namespace {

constexpr int kTimeoutMs = 200;
constexpr uint16_t kEcho = 0x0010;  // the device answers with the request's data
const QByteArray kAa(8, char(0xAA));
const QByteArray kBb(8, char(0xBB));
const QByteArray kCc(8, char(0xCC));

// The echo answer to request: its data, with a CRC when the request had one.
QByteArray EchoOf(const QByteArray &request)
{
    return Answer(0, kEcho, request.mid(7, request.size() - 7 - ((uint8_t(request.at(4)) & 0x01) ? 2 : 0)),
                  uint8_t(request.at(4)) & 0x01);
}

}  // namespace

class ExchangeLatenessTests : public QObject {
    Q_OBJECT

    ScriptedPeer *peer = nullptr;
    LinkPort *port = nullptr;
    Exchange *ex = nullptr;
    Recorder rec;
    QElapsedTimer clock;
    QList<qint64> receivedMs;  // when the peer received each request

    ExchangeResult echo(const QByteArray &data) { return ex->send(kEcho, Bytes(data), kTimeoutMs, int(data.size())); }

    int quietMs() const { return Exchange::kGuardTcpQuietMs; }

private slots:
    void init()
    {
        clock.start();
        receivedMs.clear();
        peer = new ScriptedPeer;
        port = new LinkPort;
        QVERIFY(port->openTcp(QStringLiteral("127.0.0.1"), QString::number(peer->port())));
        ex = new Exchange(*port);
        rec = Recorder();
        ex->setObserver(&rec);
        connect(peer, &ScriptedPeer::requestReceived, this, [this] { receivedMs << clock.elapsed(); });
        peer->script = [](int, const QByteArray &request) { return EchoOf(request); };
    }
    void cleanup()
    {
        delete ex;
        delete port;
        delete peer;
    }

    // Request 0 is answered lateMs after the exchange gave up on it; request 1 (the
    // same command, other data) right away, or, in order, only after that late answer.
    void lateAnswerIsNeverTakenForTheNext_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<bool>("inOrder");
        for (int late : {50, 150, 300})
            for (bool crc : {false, true})
                for (bool inOrder : {false, true})
                    QTest::addRow("%d ms late, CRC %s, %s", late, crc ? "on" : "off",
                                  inOrder ? "answers in order" : "answers the next at once")
                        << late << crc << inOrder;
    }
    void lateAnswerIsNeverTakenForTheNext()
    {
        QFETCH(int, lateMs);
        QFETCH(bool, crc);
        QFETCH(bool, inOrder);
        rec.opts.frame.crc = crc;
        peer->delayFor = [&](int i) {
            const qint64 lateAt = receivedMs.value(0) + kTimeoutMs + lateMs;
            if (i == 0)
                return kTimeoutMs + lateMs;
            return i == 1 && inOrder ? int(std::max<qint64>(0, lateAt - clock.elapsed())) + 1 : 0;
        };
        QCOMPARE(echo(kAa), ExchangeResult::Timeout);
        QCOMPARE(echo(kBb), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        QTRY_COMPARE(peer->answersSent, 2);
        // Nor is it taken by any exchange after.
        QCOMPARE(echo(kCc), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kCc);
        QVERIFY(ex->lastGuardLimitMs() <= ex->guardLimitMs(kTimeoutMs));
    }

    // What the next request waits for after an exchange, by how that exchange ended.
    void waitAfterAnExchange_data()
    {
        QTest::addColumn<QByteArray>("answer");  // to the first request, kAa in it
        QTest::addColumn<bool>("crc");
        QTest::addColumn<ExchangeResult>("result");
        QTest::addColumn<int>("boundMs");  // guardBoundMs() after it; -1: the quiet time
        QByteArray badCrc = Answer(0, kEcho, kAa, true);
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        using R = ExchangeResult;
        QTest::newRow("answered: nothing") << Answer(0, kEcho, kAa) << false << R::Ok << 0;
        QTest::newRow("status answer: nothing") << Answer(0x4000, kEcho, {}) << false << R::Status << 0;
        QTest::newRow("own answer refused for its CRC: the quiet time") << badCrc << true << R::CrcError << -1;
        QTest::newRow("own answer cut off: the quiet time") << Answer(0, kEcho, kAa).left(10) << false << R::Timeout << -1;
        QTest::newRow("silence, first time-out: twice the time-out") << QByteArray() << false << R::Timeout
                                                                     << 2 * kTimeoutMs;
        QTest::newRow("another command only: the quiet time") << Answer(0, 0x0011, kAa) << false << R::WrongEcho << -1;
    }
    void waitAfterAnExchange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, crc);
        QFETCH(ExchangeResult, result);
        QFETCH(int, boundMs);
        rec.opts.frame.crc = crc;
        peer->script = [&](int i, const QByteArray &request) { return i == 0 ? answer : EchoOf(request); };
        QCOMPARE(echo(kAa), result);
        QCOMPARE(ex->guardBoundMs(), boundMs < 0 ? quietMs() : boundMs);
        QCOMPARE(echo(kBb), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        if (boundMs == 0)
            QCOMPARE(ex->lastGuardLimitMs(), 0);
        QVERIFY(ex->lastGuardLimitMs() <= ex->guardLimitMs(kTimeoutMs));
        // An answered exchange after an answered one waits for nothing.
        QCOMPARE(ex->guardBoundMs(), 0);
        QCOMPARE(echo(kCc), ExchangeResult::Ok);
        QCOMPARE(ex->lastGuardLimitMs(), 0);
    }

    // Whatever the line does after a time-out, the next request goes out within the
    // wait's bound and gets its own answer.
    void waitKeepsToItsBound_data()
    {
        QTest::addColumn<int>("lateMs");    // when request 0's answer comes after the give-up; -1: never
        QTest::addColumn<bool>("chatter");  // bytes that are no frame, every 10 ms for 1.5 s
        QTest::newRow("silent") << -1 << false;
        QTest::newRow("50 ms late") << 50 << false;
        QTest::newRow("beyond twice the time-out") << 3 * kTimeoutMs << false;
        QTest::newRow("a line that never goes quiet") << -1 << true;
    }
    void waitKeepsToItsBound()
    {
        QFETCH(int, lateMs);
        QFETCH(bool, chatter);
        peer->script = [&](int i, const QByteArray &request) {
            return i == 0 && lateMs < 0 ? QByteArray() : EchoOf(request);
        };
        peer->delayFor = [&](int i) { return i == 0 ? kTimeoutMs + lateMs : 0; };
        QTimer noise;
        int noiseLeft = 150;
        connect(&noise, &QTimer::timeout, this, [&] {
            if (--noiseLeft >= 0)
                peer->queue(QByteArray(3, '\x55'));
        });
        QCOMPARE(echo(kAa), ExchangeResult::Timeout);
        if (chatter)
            noise.start(10);
        QCOMPARE(echo(kBb), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        QVERIFY(ex->lastGuardLimitMs() > 0);
        QVERIFY(ex->lastGuardLimitMs() <= ex->guardLimitMs(kTimeoutMs));
        if (chatter)
            QVERIFY2(noiseLeft > 0, "the request waited for a line that never went quiet");
    }

    // A device that never answers: the first time-out waits to find out, the ones after
    // keep the quiet time, as do those of a device that answers but never late, until
    // the link is lost.
    void deviceThatNeverAnswersLateKeepsTheQuietTime()
    {
        peer->silent = true;
        QList<int> bounds;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(echo(kAa), ExchangeResult::Timeout);
            bounds << ex->guardBoundMs();
        }
        QCOMPARE(bounds, (QList<int>{2 * kTimeoutMs, quietMs(), quietMs(), quietMs()}));

        peer->silent = false;
        peer->script = [](int i, const QByteArray &request) { return i % 2 ? QByteArray() : EchoOf(request); };
        bounds.clear();
        for (int i = 0; i < Exchange::kLatenessProbes + 1; ++i) {
            QCOMPARE(echo(kAa), ExchangeResult::Ok);
            QCOMPARE(echo(kBb), ExchangeResult::Timeout);
            bounds << ex->guardBoundMs();
        }
        QCOMPARE(bounds.size(), Exchange::kLatenessProbes + 1);
        QCOMPARE(bounds.count(2 * kTimeoutMs), Exchange::kLatenessProbes - 1);
        QCOMPARE(bounds.last(), quietMs());
        QCOMPARE(ex->latestLateMs(), -1);

        // A link that was lost and is opened again finds out again.
        peer->dropOnRequest = true;
        QCOMPARE(echo(kAa), ExchangeResult::LinkLost);
        port->close();
        QVERIFY(port->openTcp(QStringLiteral("127.0.0.1"), QString::number(peer->port())));
        peer->dropOnRequest = false;
        peer->silent = true;
        QCOMPARE(echo(kAa), ExchangeResult::Timeout);
        QCOMPARE(ex->guardBoundMs(), 2 * kTimeoutMs);
    }

    // Once the probes heard nothing, a late answer that comes while idle right after
    // the next exchange was answered is counted, shown once with its bytes, and
    // teaches the link to wait for late answers again.
    void frameAfterAnAnswerIsCountedShownAndLearnt()
    {
        constexpr int kLate = 150;
        int silentRequest = -1;
        peer->script = [&](int i, const QByteArray &request) { return i == silentRequest ? QByteArray() : EchoOf(request); };
        for (int i = 0; i < Exchange::kLatenessProbes; ++i) {
            silentRequest = 2 * i + 1;
            QCOMPARE(echo(kCc), ExchangeResult::Ok);
            QCOMPARE(echo(kCc), ExchangeResult::Timeout);
        }
        QCOMPARE(echo(kCc), ExchangeResult::Ok);
        const int late = int(peer->requests.size());
        peer->delayFor = [&](int i) { return i == late ? kTimeoutMs + kLate : 0; };
        QCOMPARE(echo(kAa), ExchangeResult::Timeout);
        QCOMPARE(ex->guardBoundMs(), quietMs());
        QCOMPARE(echo(kBb), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        rec.unexpected.clear();
        const QByteArray lateAnswer = EchoOf(peer->requests.value(late));
        QTRY_COMPARE(ex->answersAfterSuccess(), quint64(1));
        QCOMPARE(rec.unexpected, QStringList{QStringLiteral("Unexpected input: ") + Trace(lateAnswer)});
        QVERIFY(ex->latestLateMs() > 0);

        peer->delayFor = nullptr;
        silentRequest = int(peer->requests.size());
        QCOMPARE(echo(kAa), ExchangeResult::Timeout);
        QCOMPARE(ex->guardBoundMs(), 2 * kTimeoutMs);
        QCOMPARE(echo(kBb), ExchangeResult::Ok);
        QCOMPARE(ex->answersAfterSuccess(), quint64(1));
    }
};

QTEST_GUILESS_MAIN(ExchangeLatenessTests)
#include "exchange_lateness_tests.moc"
