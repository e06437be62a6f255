// The exchange engine against a peer that misbehaves: late answers, answers spliced
// to cut-off ones, stray start bytes, weaker protection than asked for, a routed
// device answering another command, calls made while an exchange waits, and input
// nobody asked for.
#include <QElapsedTimer>
#include <QtTest>

#include "exchange.h"
#include "exchange_result_print.h"
#include "exchange_test_support.h"
#include "link_port.h"
#include "scripted_peer.h"

namespace {

const QByteArray kAa(8, char(0xAA));
const QByteArray kBb(8, char(0xBB));
constexpr const char *kKeyText = "E5937B1A40C2D86F19A7C3E5B2D4F608";

}  // namespace

class ExchangeFaultTests : public QObject {
    Q_OBJECT

    ScriptedPeer *peer = nullptr;
    LinkPort *port = nullptr;
    Exchange *ex = nullptr;
    Recorder rec;
    AesKeySchedule ks;

    // The answer a device that echoes command 0x0010 gives to request.
    QByteArray EchoAnswer(const QByteArray &request, const QByteArray &data)
    {
        const bool crc = uint8_t(request.at(4)) & 0x01;
        if (uint8_t(request.at(4)) & 0x20)
            return AesAnswer(ks, RequestSequence(ks, request), 0x0010, data, crc);
        return Answer(0, 0x0010, data, crc);
    }

    void setProtection(const QString &protection)
    {
        rec.opts.frame.crc = protection.contains(QLatin1String("crc"));
        rec.opts.frame.aes = protection.contains(QLatin1String("aes"));
    }

private slots:
    void initTestCase()
    {
        uint8_t key[16];
        QVERIFY(ParseAesKeyText(kKeyText, key));
        AesExpandKey(key, ks);
    }

    void init()
    {
        peer = new ScriptedPeer;
        port = new LinkPort;
        QVERIFY(port->openTcp(QStringLiteral("127.0.0.1"), QString::number(peer->port())));
        ex = new Exchange(*port);
        rec = Recorder();
        QVERIFY(ParseAesKeyText(kKeyText, rec.opts.frame.aesKey));
        ex->setObserver(&rec);
    }
    void cleanup()
    {
        delete ex;
        delete port;
        delete peer;
    }

    void protections_data()
    {
        QTest::addColumn<QString>("protection");
        QTest::newRow("plain") << "plain";
        QTest::newRow("crc") << "crc";
        QTest::newRow("crc+aes") << "crc+aes";
    }

    // The answer to a request that timed out is on its way when the next request
    // goes out: the next exchange drops it and takes its own.
    void lateAnswerBeforeTheNextRequestIsDropped_data() { protections_data(); }
    void lateAnswerBeforeTheNextRequestIsDropped()
    {
        QFETCH(QString, protection);
        setProtection(protection);
        peer->script = [&](int i, const QByteArray &request) {
            return i == 0 ? QByteArray() : EchoAnswer(request, kBb);
        };
        QCOMPARE(ex->send(0x0010, Bytes(kAa), 200, 8), ExchangeResult::Timeout);
        const QByteArray late = EchoAnswer(peer->requests.value(0), kAa);
        peer->push(late);
        QCOMPARE(ex->send(0x0010, Bytes(kBb), 200, 8), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        QCOMPARE(ex->droppedBytes(), quint64(late.size()));
        QCOMPARE(rec.unexpected.value(0), QStringLiteral("Unexpected input: ") + Trace(late.left(32)) +
                                              (late.size() > 32 ? QStringLiteral("...") : QString()));
    }

    // An AES answer that echoes its request's sequence is known for a late one even
    // when it comes after the next request, just before that request's own answer.
    void lateAesAnswerAfterTheNextRequestIsRefused()
    {
        setProtection(QStringLiteral("crc+aes"));
        peer->script = [&](int i, const QByteArray &request) {
            return i == 0 ? QByteArray() : EchoAnswer(peer->requests.value(0), kAa) + EchoAnswer(request, kBb);
        };
        QCOMPARE(ex->send(0x0010, Bytes(kAa), 200, 8), ExchangeResult::Timeout);
        QCOMPARE(ex->send(0x0010, Bytes(kBb), 200, 8), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kBb);
        QCOMPARE(int(ex->frameSequence()), RequestSequence(ks, peer->requests.value(1)) + 1);
    }

    // Only this exchange's answer completes it; the bytes around it do not matter.
    void answerFoundAmongOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("crc");
        const QByteArray good = Answer(0, 0x0003, kVersion);
        const QByteArray goodCrc = Answer(0, 0x0003, kVersion, true);
        const QByteArray cutShort = Answer(0, 0x0003, QByteArray(6, '\x44'), true).left(9);
        const QByteArray cutLong = Answer(0, 0x0003, QByteArray(100, '\x33'), true).left(12);
        QByteArray badCrc = goodCrc;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);

        QTest::newRow("stray 0x06 in noise") << (Hex("55 06 00 08 AA 55 06") + good) << false;
        QTest::newRow("stray header with our command") << (Hex("06 00 40 00 00 00 03") + good) << false;
        QTest::newRow("cut-off answer, then the answer") << (cutShort + goodCrc) << true;
        QTest::newRow("cut-off long answer, then the answer") << (cutLong + goodCrc) << true;
        QTest::newRow("bad CRC, then the answer") << (badCrc + goodCrc) << true;
        QTest::newRow("another command, then the answer") << (Answer(0, 0x0004, kVersion) + good) << false;
        QTest::newRow("answer, then garbage") << (goodCrc + Hex("06 00 05 06")) << true;
    }

    void answerFoundAmongOtherBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, crc);
        rec.opts.frame.crc = crc;
        peer->answer = bytes;
        QCOMPARE(ex->send(0x0003, nullptr, 300, 0), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kVersion);
        QCOMPARE(rec.response, Trace(Answer(0, 0x0003, kVersion, crc)));
    }

    // When no frame passes, the trace tells why the last one was refused.
    void givingUpShowsTheLastRefusal_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ExchangeResult>("result");
        QTest::addColumn<QString>("response");
        QByteArray badCrc = Answer(0, 0x0003, kVersion, true);
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        const QByteArray malformed = Answer(0x0E01, 0x0003, Hex("01 02"));  // CRC and fields announced
        const QByteArray plain = Answer(0, 0x0003, kVersion);

        QTest::newRow("bad CRC, then a malformed frame")
            << (badCrc + malformed) << ExchangeResult::Malformed << Trace(malformed) + " Frame length error!";
        QTest::newRow("malformed frame, then a bad CRC")
            << (malformed + badCrc) << ExchangeResult::CrcError << Trace(badCrc) + " CRC error!";
        QTest::newRow("bad CRC, then another command")
            << (badCrc + Answer(0, 0x0004, kVersion, true)) << ExchangeResult::WrongEcho << QString();
        QTest::newRow("no CRC although asked for")
            << plain << ExchangeResult::WeakProtection << Trace(plain) + " Answer without the requested protection!";
        QTest::newRow("status without CRC is still a status")
            << Answer(0x4000, 0x0003, {}) << ExchangeResult::Status << Trace(Answer(0x4000, 0x0003, {})) + " Data Error!";
    }

    void givingUpShowsTheLastRefusal()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ExchangeResult, result);
        QFETCH(QString, response);
        rec.opts.frame.crc = true;
        peer->answer = bytes;
        QCOMPARE(ex->send(0x0003, nullptr, 200, 0), result);
        QCOMPARE(rec.response, response);
        QCOMPARE(int(ex->response().dataLength), 0);
    }

    void weakerProtectionIsRefused()
    {
        // The plain echo a relay could put in place of the protected answer.
        rec.opts.frame.crc = rec.opts.frame.aes = true;
        const QByteArray plain = Hex("06 00 0C 00 00 00 10") + kAa;
        peer->answer = plain;
        QCOMPARE(ex->send(0x0010, Bytes(kAa), 200, 8), ExchangeResult::WeakProtection);
        QCOMPARE(rec.response, Trace(plain) + QStringLiteral(" Answer without the requested protection!"));
        rec.markTexts = true;
        QCOMPARE(ex->send(0x0010, Bytes(kAa), 200, 8), ExchangeResult::WeakProtection);
        QCOMPARE(rec.response, Trace(plain) + Mark(LinkText::WeakProtection));
    }

    void routedAnswerForAnotherCommandIsRefused()
    {
        rec.opts.routing.type = 1;
        rec.opts.routing.mdId = 7;
        const QByteArray header = Hex("01 64 00 C8 88 00 00 04 00 07 00 00 00 00 00 00");
        peer->answer = Answer(0, 0x8016, header + Hex("11 22 33"));
        QCOMPARE(ex->send(0x0003, nullptr, 200, 0), ExchangeResult::WrongEcho);
        QCOMPARE(rec.response, QString());
        QCOMPARE(int(ex->response().dataLength), 0);
    }

    // A call made while an exchange waits (a timer, a control left enabled) is refused
    // at once and leaves the waiting exchange alone.
    void nestedCallsAreRefused()
    {
        peer->answer = Answer(0, 0x0003, kVersion);
        QList<ExchangeResult> nested;
        int nestedReturns = -1;
        connect(peer, &ScriptedPeer::requestReceived, this, [&] {
            if (peer->requests.size() != 1)
                return;
            const uint8_t yz[] = {'y', 'z', '\r'};
            nestedReturns = ex->SendCommand(0x0004, nullptr, 0, 0);
            nested << ex->lastResult();
            ex->Transaction(0x0004, nullptr, 0, 0, FrameOptions{});
            nested << ex->lastResult();
            ex->SendRaw(yz, 3, 0, 0);
            nested << ex->lastResult();
        });
        QCOMPARE(ex->send(0x0003, nullptr, 0, 0), ExchangeResult::Ok);
        QCOMPARE(nestedReturns, 0);
        QCOMPARE(nested, (QList<ExchangeResult>{ExchangeResult::Busy, ExchangeResult::Busy, ExchangeResult::Busy}));
        QCOMPARE(peer->requests, QList<QByteArray>{Hex("05 00 04 80 00 00 03")});
        QCOMPARE(Data(*ex), kVersion);
        QCOMPARE(rec.request, QStringLiteral("05 00 04 80 00 00 03 "));
        QCOMPARE(rec.response, Trace(peer->answer));
        QCOMPARE(ex->depth(), 0);
    }

    // A peer that talks while nobody asks is read and dropped: nothing piles up.
    void floodWhileIdleIsDropped()
    {
        peer->answer = Answer(0, 0x0003, kVersion);
        QCOMPARE(ex->send(0x0003, nullptr, 0, 0), ExchangeResult::Ok);
        const QByteArray block(1 << 20, '\x55');
        for (int i = 0; i < 4; ++i)
            peer->queue(block);
        QTRY_COMPARE_WITH_TIMEOUT(ex->droppedBytes(), quint64(4) << 20, 20000);
        QCOMPARE(port->bytesAvailable(), 0);
        // Reports are few and short.
        QVERIFY(!rec.unexpected.isEmpty());
        for (const QString &t : rec.unexpected) {
            QVERIFY(t.startsWith(QStringLiteral("Unexpected input: 55 55 ")));
            QVERIFY(t.size() <= 18 + 32 * 3 + 3);
        }
        QCOMPARE(ex->send(0x0003, nullptr, 0, 0), ExchangeResult::Ok);
    }

    // Input that comes while an exchange holds off reading (here: its options dialog)
    // stays within the link's read buffer, and the answer behind it is found.
    void floodBeforeTheRequestStaysBounded()
    {
        static constexpr qint64 kCap = 64 * 1024;
        struct SlowOptions : Recorder {
            ScriptedPeer *peer = nullptr;
            LinkPort *port = nullptr;
            qint64 buffered = 0;
            bool readOptions(RequestOptions &o) override
            {
                peer->queue(QByteArray(1 << 20, '\x55'));
                // Until the peer has written all it could and the link has taken in
                // all it will (the time limit only ends a failing run).
                QElapsedTimer t;
                t.start();
                while ((peer->bytesToWrite() > 0 || port->bytesAvailable() < kCap) && t.elapsed() < 5000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    buffered = std::max(buffered, port->bytesAvailable());
                }
                return Recorder::readOptions(o);
            }
        } slow;
        slow.peer = peer;
        slow.port = port;
        peer->answer = Answer(0, 0x0003, kVersion);
        QCOMPARE(ex->send(0x0003, nullptr, 0, 0), ExchangeResult::Ok);  // the peer knows the link now
        ex->setObserver(&slow);
        QCOMPARE(ex->send(0x0003, nullptr, 0, 0), ExchangeResult::Ok);
        QCOMPARE(Data(*ex), kVersion);
        QCOMPARE(slow.buffered, kCap);
        ex->setObserver(&rec);
    }
};

QTEST_GUILESS_MAIN(ExchangeFaultTests)
#include "exchange_fault_tests.moc"
