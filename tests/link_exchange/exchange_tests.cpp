// The exchange engine end to end over TCP loopback against a scripted peer: what
// reaches the wire, how answers are assembled and judged, and the time-out.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "aes128.h"
#include "exchange.h"
#include "exchange_result_print.h"
#include "exchange_test_support.h"
#include "link_port.h"
#include "scripted_peer.h"

// Each test gets a fresh peer, link and engine from init(), and cleanup() deletes them, so no
// state carries from one test to the next.
class ExchangeTests : public QObject {
    Q_OBJECT

    ScriptedPeer *peer = nullptr;
    LinkPort *port = nullptr;
    Exchange *ex = nullptr;
    Recorder rec;

private slots:
    void init()
    {
        peer = new ScriptedPeer;
        port = new LinkPort;
        QVERIFY(port->openTcp(QStringLiteral("127.0.0.1"), QString::number(peer->port())));
        ex = new Exchange(*port);
        // The recorder is reset before it is attached, so options, traces and texts set by the
        // previous test do not leak into this one.
        rec = Recorder();
        ex->setObserver(&rec);
    }
    void cleanup()
    {
        // The engine is built on *port, so it is deleted first; the peer goes last, after the link
        // that connects to it.
        delete ex;
        delete port;
        delete peer;
    }

    // Checks the exact request bytes and the traces for a plain get-version exchange.
    void getVersionFrameOnTheWire()
    {
        peer->answer = Answer(0, 0x0003, kVersion);
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
        // Request layout: start byte 05, length 00 04 (flags plus command, no data), flags 80 00,
        // command 00 03.
        QCOMPARE(peer->requests.value(0), Hex("05 00 04 80 00 00 03"));
        // The trace writes each byte as two upper-case hex digits followed by a blank, which
        // leaves a trailing blank.
        QCOMPARE(rec.request, QStringLiteral("05 00 04 80 00 00 03 "));
        QCOMPARE(rec.response, Trace(peer->answer));
        QCOMPARE(int(ex->response().dataLength), 16);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->response().data), 16), kVersion);
    }

    // "result" is SendCommand's int, "typed" is lastResult(), and dataLength is what response()
    // holds afterwards.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("response");  // "*" + suffix: the answer's trace, then suffix
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<ExchangeResult>("typed");
        using R = ExchangeResult;

        const QByteArray ok = Answer(0, 0x0003, kVersion);
        QByteArray badCrc = Answer(0, 0x0003, kVersion, true);
        // Flipping the low bit of the last CRC byte makes the check fail while the length and
        // layout stay valid.
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        // The data holds 06 bytes; the parser must go by the length field and not start a new
        // frame at them, giving 4 data bytes.
        QByteArray inner = Answer(0, 0x0003, Hex("01 06 02 06"));

        // Four noise bytes come before the frame; the expected trace starts at the 06 (see
        // answers), so the skipped noise is not in it.
        QTest::newRow("noise before the start byte") << (Hex("AA 55 00 05") + ok) << false << 1 << "*" << 16 << R::Ok;
        QTest::newRow("start byte inside the data") << inner << false << 1 << "*" << 4 << R::Ok;
        QTest::newRow("with CRC") << Answer(0, 0x0003, kVersion, true) << true << 1 << "*" << 16 << R::Ok;
        QTest::newRow("bad CRC") << badCrc << true << 0 << "* CRC error!" << 0 << R::CrcError;
        QTest::newRow("answer for another command") << Answer(0, 0x0004, kVersion) << false << 0 << "" << 0 << R::WrongEcho;
        QTest::newRow("status data error") << Answer(0x4000, 0x0003, {}) << false << 0 << "* Data Error!" << 0 << R::Status;
        // Flags 0x1000 gives the TCP wording of the CRC status, since this link is TCP.
        QTest::newRow("status CRC over TCP") << Answer(0x1000, 0x0003, {}) << false << 0 << "* CRC/BCC Error!" << 0 << R::Status;
        QTest::newRow("status 7 has no text") << Answer(0x7000, 0x0003, {}) << false << 0 << "*" << 0 << R::Status;
        // A length of 2 cannot hold the flags and command; this ends as Timeout, not Malformed.
        QTest::newRow("short frame") << Hex("06 00 02 00 00") << false << 0 << "Communication timeout!" << 0 << R::Timeout;
        // The length field announces 0x40 bytes but only 6 follow, so the engine waits until the
        // time-out.
        QTest::newRow("length never matches") << Hex("06 00 40 00 00 00 03 01 02") << false << 0
                                              << "Communication timeout!" << 0 << R::Timeout;
        // Flags announce ID, S/N and PIN fields that the 6-byte frame cannot hold.
        QTest::newRow("fields longer than the frame") << Answer(0x0E00, 0x0003, Hex("01 02")) << false << 0
                                                      << "* Frame length error!" << 0 << R::Malformed;
    }

    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, crc);
        QFETCH(int, result);
        QFETCH(QString, response);
        QFETCH(int, dataLength);
        QFETCH(ExchangeResult, typed);
        peer->answer = answer;
        rec.opts.frame.crc = crc;
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 300, 0), result);
        QCOMPARE(ex->lastResult(), typed);
        // The expected status is the flags' high byte masked to 0x7000, for example 0x40 ->
        // 0x4000; rows that do not end in Status expect 0.
        const int status = typed == ExchangeResult::Status ? (uint8_t(answer.at(3)) << 8) & 0x7000 : 0;
        QCOMPARE(int(ex->lastStatus()), status);
        if (response.startsWith(QLatin1Char('*'))) {
            // For the noise row the 06 is at index 4, so the trace starts there; answers without
            // noise start at 0.
            const int start = int(answer.indexOf(char(0x06)));
            response = Trace(answer.mid(start)) + response.mid(1);
        }
        QCOMPARE(rec.response, response);
        QCOMPARE(int(ex->response().dataLength), dataLength);
    }

    // The engine writes no text of its own: each one is asked of the observer.
    void textsComeFromTheObserver_data()
    {
        // With markTexts set, the recorder answers each text id as "<id>", so the expected string
        // shows which LinkText the engine asked for.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QString>("response");  // "*" + suffix: the answer's trace, then suffix

        QByteArray badCrc = Answer(0, 0x0003, kVersion, true);
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QTest::newRow("CRC error") << badCrc << true << "* " + Mark(LinkText::CrcError);
        QTest::newRow("status") << Answer(0x3000, 0x0003, {}) << false << "*" + Mark(LinkText::StatusCommand);
        QTest::newRow("status 0x1000 over TCP") << Answer(0x1000, 0x0003, {}) << false
                                                << "*" + Mark(LinkText::StatusCrcTcp);
        QTest::newRow("frame length") << Answer(0x0E00, 0x0003, Hex("01 02")) << false
                                      << "*" + Mark(LinkText::FrameLengthError);
        // An empty answer ends in a time-out, and the text then stands alone with no hex before
        // it.
        QTest::newRow("time-out") << QByteArray() << false << Mark(LinkText::CommunicationTimeout);
    }

    void textsComeFromTheObserver()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, crc);
        QFETCH(QString, response);
        rec.markTexts = true;
        rec.opts.frame.crc = crc;
        peer->answer = answer;
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 200, 0), 0);
        if (response.startsWith(QLatin1Char('*')))
            response = Trace(answer) + response.mid(1);
        QCOMPARE(rec.response, response);
    }

    // Without a trace the answered frame is not formatted; a status still says why.
    void noTraceKeepsTheStatusText()
    {
        // With tracing off, the Ok exchange leaves both traces empty; the status answer still sets
        // its text, with the leading blank and no hex before it.
        rec.trace = false;
        peer->answer = Answer(0, 0x0003, Hex("01 02"));
        QCOMPARE(ex->send(0x0003, nullptr, 200, 0), ExchangeResult::Ok);
        QVERIFY(rec.response.isEmpty());
        QVERIFY(rec.request.isEmpty());
        peer->answer = Answer(0x3000, 0x0003, {});
        QCOMPARE(ex->send(0x0003, nullptr, 200, 0), ExchangeResult::Status);
        QCOMPARE(rec.response, QStringLiteral(" Command Error!"));
    }

    void tooLongTextComesFromTheObserver()
    {
        rec.markTexts = true;
        // 1494 data bytes, one more than the 1493 the largest answer carries, must be refused as
        // TooLong.
        QByteArray big(1494, '\x01');
        QCOMPARE(ex->send(0x0003, reinterpret_cast<const uint8_t *>(big.constData()), 200, int(big.size())),
                 ExchangeResult::TooLong);
        QCOMPARE(rec.response, Mark(LinkText::RequestTooLong));
        // Through a controller, the routing header counts too.
        rec.opts.routing.type = 1;
        QCOMPARE(ex->send(0x0003, reinterpret_cast<const uint8_t *>(big.constData()), 200, 1485),
                 ExchangeResult::TooLong);
        QCOMPARE(rec.response, Mark(LinkText::RequestTooLong));
        QVERIFY(peer->requests.isEmpty());
    }

    // What an observer that does not answer an id, or a program without a window, shows.
    void englishDefaults()
    {
        // Only readOptions is overridden, so linkText falls back to the ExchangeObserver defaults
        // checked here.
        struct Observer : ExchangeObserver {
            bool readOptions(RequestOptions &) override { return true; }
        } o;
        // Status texts begin with a blank because they follow the answer's hex trace, as in " Data
        // Error!" after the bytes.
        const std::pair<LinkText, const char *> texts[] = {
            {LinkText::CommunicationTimeout, "Communication timeout!"},
            {LinkText::CrcError, "CRC error!"},
            {LinkText::EncryptCheckError, "Encrypt check error!"},
            {LinkText::StatusCrcTcp, " CRC/BCC Error!"},
            {LinkText::StatusCrcSerial, " CRC Error!"},
            {LinkText::StatusNotSupported, " Not Support Error!"},
            {LinkText::StatusCommand, " Command Error!"},
            {LinkText::StatusData, " Data Error!"},
            {LinkText::StatusPin, " PIN Error!"},
            {LinkText::StatusEncrypt, " Encrypt Error!"},
            {LinkText::FrameLengthError, " Frame length error!"},
            {LinkText::RequestTooLong, " Request too long!"},
        };
        for (const auto &[id, text] : texts)
            QCOMPARE(o.linkText(id), QString::fromLatin1(text));

        using C = StatusCode;
        // Each tuple pairs a status code with the text it maps to over TCP and over serial; only
        // CrcBcc differs between them, and None and Other map to no text.
        const std::tuple<C, std::optional<LinkText>, std::optional<LinkText>> codes[] = {
            {C::None, std::nullopt, std::nullopt},
            {C::CrcBcc, LinkText::StatusCrcTcp, LinkText::StatusCrcSerial},
            {C::NotSupported, LinkText::StatusNotSupported, LinkText::StatusNotSupported},
            {C::Command, LinkText::StatusCommand, LinkText::StatusCommand},
            {C::Data, LinkText::StatusData, LinkText::StatusData},
            {C::Pin, LinkText::StatusPin, LinkText::StatusPin},
            {C::Encrypt, LinkText::StatusEncrypt, LinkText::StatusEncrypt},
            {C::Other, std::nullopt, std::nullopt},
        };
        for (const auto &[code, tcp, serial] : codes) {
            QVERIFY(StatusLinkText(code, true) == tcp);
            QVERIFY(StatusLinkText(code, false) == serial);
        }
    }

    void defaultTimeout_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("result");
        // Passing 0 as the time-out uses the default: an answer after 1.1 s still counts and one
        // after 1.3 s does not.
        QTest::newRow("1.1 s is in time") << 1100 << 1;
        QTest::newRow("1.3 s is too late") << 1300 << 0;
    }

    void defaultTimeout()
    {
        QFETCH(int, delayMs);
        QFETCH(int, result);
        peer->answer = Answer(0, 0x0003, kVersion);
        peer->delayMs = delayMs;
        QElapsedTimer t;
        t.start();
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), result);
        if (!result) {
            QCOMPARE(rec.response, QStringLiteral("Communication timeout!"));
            // The wait must give up before 1290 ms, so it cannot have run until the late answer
            // arrived at 1300 ms.
            QVERIFY(t.elapsed() < 1290);
        }
    }

    void flagsSurviveATimeout()
    {
        // A status answer sets the flags to 0x4000; the silent exchange that follows must keep
        // them while the data length is 0.
        peer->answer = Answer(0x4000, 0x0003, {});
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 0);
        QCOMPARE(int(ex->response().flags), 0x4000);
        peer->silent = true;
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 200, 0), 0);
        QCOMPARE(int(ex->response().flags), 0x4000);
        QCOMPARE(int(ex->response().dataLength), 0);
    }

    // The sequence in each AES request's check block is read back: the first request carries 2,
    // and after the device answers with 0x1234 the next one carries 0x1234 + 2.
    void aesSequenceFollowsTheDevice()
    {
        rec.opts.frame.aes = true;
        QVERIFY(ParseAesKeyText("E574E42BA4833B69790EED596BF8102C", rec.opts.frame.aesKey));
        AesKeySchedule ks;
        AesExpandKey(rec.opts.frame.aesKey, ks);

        // The device answers with sequence 0x1234 and 3 plain bytes.
        uint8_t block[32] = {0xAA, 0x55, 0xBB, 0x66, 0x12, 0x34, 0, 0, 0, 3};
        // Answer body: magic AA 55 BB 66, sequence at bytes 4-5, data length at bytes 8-9, and the
        // 3 data bytes at offset 16 with zero padding to 32.
        block[16] = 0x0A;
        block[17] = 0x0B;
        block[18] = 0x0C;
        AesEncrypt(ks, block, 32);
        peer->answer = Answer(0x0020, 0x0003, QByteArray(reinterpret_cast<char *>(block), 32));

        auto sequenceSent = [&](int i) {
            // The check block is the 16 bytes after the 7-byte header; decrypting it gives the
            // sequence at bytes 4 and 5.
            QByteArray cb = peer->requests.value(i).mid(7, 16);
            AesDecrypt(ks, reinterpret_cast<uint8_t *>(cb.data()), 16);
            return (uint8_t(cb[4]) << 8) | uint8_t(cb[5]);
        };
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
        QCOMPARE(sequenceSent(0), 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->response().data), ex->response().dataLength),
                 Hex("0A 0B 0C"));
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
        QCOMPARE(sequenceSent(1), 0x1234 + 2);
    }

    void wrongKeyFailsTheCheckBlock()
    {
        rec.opts.frame.aes = true;
        QVERIFY(ParseAesKeyText("E574E42BA4833B69790EED596BF8102C", rec.opts.frame.aesKey));
        // A key that differs from the configured one, so the check block decrypts to something
        // other than the magic.
        uint8_t otherKey[16] = {1};
        AesKeySchedule other;
        AesExpandKey(otherKey, other);
        uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, 0, 9};
        AesEncrypt(other, block, 16);
        peer->answer = Answer(0x0020, 0x0003, QByteArray(reinterpret_cast<char *>(block), 16));
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 0);
        // The check failure is shown after the answer's trace as " Encrypt check error!".
        QCOMPARE(rec.response, Trace(peer->answer) + QStringLiteral(" Encrypt check error!"));
    }

    void routingWrapsAndUnwraps()
    {
        rec.opts.routing.type = 1;
        rec.opts.routing.mdId = 7;
        rec.opts.frame.crc = false;
        // The 16-byte header carries the inner command 00 03 and the mdId 00 07; the request goes
        // out as command 0x8016 with length 0x14 = 4 + 16.
        const QByteArray header = Hex("01 64 00 C8 88 00 00 03 00 07 00 00 00 00 00 00");
        peer->answer = Answer(0, 0x8016, header + Hex("11 22 33"));
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
        QCOMPARE(peer->requests.value(0), Hex("05 00 14 80 00 80 16") + header);
        // The routing header is removed from the answer, leaving only 11 22 33 as data.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->response().data), ex->response().dataLength),
                 Hex("11 22 33"));
    }

    // An oversized request is dropped before anything is written, so the peer's first request is
    // the next exchange's.
    void oversizeRequestIsRefused()
    {
        QByteArray big(1494, '\x01');
        QCOMPARE(ex->SendCommand(0x0003, reinterpret_cast<const uint8_t *>(big.constData()), 200,
                                 int(big.size())),
                 0);
        // The next exchange's request is the first thing the peer sees.
        peer->answer = Answer(0, 0x0003, kVersion);
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
        QCOMPARE(peer->requests, QList<QByteArray>{Hex("05 00 04 80 00 00 03")});
    }

    void lostConnectionEndsTheWaitAtOnce()
    {
        // The peer closes the connection when the request arrives; the wait must end at once with
        // the time-out text and a single linkLost.
        peer->dropOnRequest = true;
        QSignalSpy lost(port, &LinkPort::linkLost);
        QElapsedTimer t;
        t.start();
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 0);
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(rec.response, QStringLiteral("Communication timeout!"));
        QCOMPARE(lost.count(), 1);
        // The link can be closed and opened again.
        port->close();
        QVERIFY(!port->isOpen());
        peer->dropOnRequest = false;
        peer->answer = Answer(0, 0x0003, kVersion);
        // Reopening reaches the same peer, which accepts the new connection and answers on it.
        QVERIFY(port->openTcp(QStringLiteral("127.0.0.1"), QString::number(peer->port())));
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 1);
    }

    void noLinkFailsWithoutMessage()
    {
        // With the link closed, the request is still traced but no response text is set.
        port->close();
        QCOMPARE(ex->SendCommand(0x0003, nullptr, 0, 0), 0);
        QCOMPARE(rec.request, QStringLiteral("05 00 04 80 00 00 03 "));
        QCOMPARE(rec.response, QString());
    }

    void rawExchangeTakesTheFirstRead()
    {
        // A raw exchange has no framing: its answer is whatever the first read returns, here
        // "OK\r\n".
        peer->answer = QByteArray("OK\r\n");
        const uint8_t yz[] = {'y', 'z', '\r'};
        QCOMPARE(ex->SendRaw(yz, 3, 500, 0), 1);
        QCOMPARE(peer->requests.value(0), QByteArray("yz\r"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->rxFrame()), int(ex->rxCount())),
                 QByteArray("OK\r\n"));
        peer->silent = true;
        // With the silent peer, the raw exchange ends after 100 ms with the time-out text and no
        // bytes before it.
        QCOMPARE(ex->SendRaw(yz, 3, 100, 0), 0);
        QCOMPARE(rec.response, QStringLiteral("Communication timeout!"));
    }

    // An answer in pieces is read until it is whole, or given up at the time-out with
    // the piece that came shown before the verdict.
    void rawExchangeReadsOnUntilTheAnswerIsWhole()
    {
        const auto endsWithCrLf = [](const uint8_t *d, size_t n) { return n >= 2 && d[n - 2] == '\r' && d[n - 1] == '\n'; };
        const uint8_t scan[] = {'s', '\r', '\n'};
        peer->answer = QByteArray("OK list");
        // The rest arrives after 300 ms, within the 500 ms time-out; reads go on until
        // endsWithCrLf accepts the bytes received.
        QTimer::singleShot(300, peer, [this] { peer->push(QByteArray(" rest\r\n")); });
        QCOMPARE(ex->sendRaw(scan, 3, 500, 0, endsWithCrLf), ExchangeResult::Ok);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->rxFrame()), int(ex->rxCount())),
                 QByteArray("OK list rest\r\n"));

        // The peer again sends only "OK list" with no rest, so after 300 ms the call times out
        // with those bytes kept and traced before the text.
        QCOMPARE(ex->sendRaw(scan, 3, 300, 0, endsWithCrLf), ExchangeResult::Timeout);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex->rxFrame()), int(ex->rxCount())),
                 QByteArray("OK list"));
        QCOMPARE(rec.response, QStringLiteral("4F 4B 20 6C 69 73 74 Communication timeout!"));
    }
};

QTEST_GUILESS_MAIN(ExchangeTests)
#include "exchange_tests.moc"
