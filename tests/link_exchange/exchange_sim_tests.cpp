// The exchange engine against the simulated device, over TCP loopback and over a real
// pseudo-terminal pair, with each frame protection.
#include <QtTest>
#include <memory>

#include "aes128.h"
#include "exchange.h"
#include "exchange_result_print.h"
#include "link_port.h"
#include "sim_device.h"
#include "sim_pty.h"
#include "sim_tcp_server.h"

// Registering SimFaults as a metatype lets faultyAnswers_data use it as a column type and
// faultyAnswers read it back with QFETCH.
Q_DECLARE_METATYPE(SimFaults)

namespace {
// Observer that only supplies request options: each readOptions call copies the fixed opts out and
// reports success, so a test sets opts.frame before exchanging.
struct Options : ExchangeObserver {
    RequestOptions opts;
    bool readOptions(RequestOptions &o) override
    {
        o = opts;
        return true;
    }
};

// The simulated device served over TCP loopback or over a pseudo-terminal pair, with
// the tool's link open to it.
struct Served {
    // The device is declared first because server and terminal hold its address; members are
    // destroyed in reverse order, so it outlives both.
    SimDevice device;
    SimTcpServer server{&device};
    // Created only for the pseudo-terminal transport and stays null for TCP.
    std::unique_ptr<SimPty> terminal;
    // Declared last, so it is destroyed first, before the server and terminal on the other end of
    // its link.
    LinkPort port;

    // The && short-circuits: the link is opened only if the serving side came up, and either
    // failure gives false.
    bool open(bool pty)
    {
        if (pty) {
            terminal = std::make_unique<SimPty>(&device);
            return terminal->open() && port.openSerial(terminal->slavePath(), QStringLiteral("19200,E,8,1"));
        }
        // The port number is read after listen(), so the link connects to whatever port the server
        // bound.
        return server.listen() && port.openTcp(QStringLiteral("127.0.0.1"), QString::number(server.port()));
    }
};

// Adds only the "pty" column; the calling data function adds its own rows, one per transport.
void AddTransports()
{
    QTest::addColumn<bool>("pty");
}
}  // namespace

class ExchangeSimTests : public QObject {
    Q_OBJECT
private slots:
    // Two transports times four protections gives eight rows, named like "tcp plain" or "pty
    // aes+crc+id+sn".
    void getVersion_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::addColumn<QString>("protection");
        for (bool pty : {false, true}) {
            for (const char *p : {"plain", "crc", "aes", "aes+crc+id+sn"}) {
                const QString name = QStringLiteral("%1 %2").arg(pty ? "pty" : "tcp", p);
                QTest::newRow(qPrintable(name)) << pty << QString::fromLatin1(p);
            }
        }
    }

    // Builds the serving side inline the way Served::open does, with QVERIFY on each step, so a
    // failure shows which step broke.
    void getVersion()
    {
        QFETCH(bool, pty);
        QFETCH(QString, protection);
        SimDevice device;
        SimTcpServer server(&device);
        std::unique_ptr<SimPty> terminal;
        LinkPort port;
        if (pty) {
            terminal = std::make_unique<SimPty>(&device);
            QVERIFY(terminal->open());
            QVERIFY(port.openSerial(terminal->slavePath(), QStringLiteral("19200,E,8,1")));
        } else {
            QVERIFY(server.listen());
            QVERIFY(port.openTcp(QStringLiteral("127.0.0.1"), QString::number(server.port())));
        }
        Exchange ex(port);
        Options o;
        // The flags come from substrings of the row name: "plain" turns on none, "crc" only CRC,
        // and "aes+crc+id+sn" all four.
        o.opts.frame.crc = protection.contains(QLatin1String("crc"));
        o.opts.frame.aes = protection.contains(QLatin1String("aes"));
        o.opts.frame.useId = protection.contains(QLatin1String("id"));
        o.opts.frame.useSn = protection.contains(QLatin1String("sn"));
        o.opts.frame.sn = 0x10010001;
        QVERIFY(ParseAesKeyText("E574E42BA4833B69790EED596BF8102C", o.opts.frame.aesKey));
        ex.setObserver(&o);

        // Three rounds on one Exchange check that later exchanges keep working, not just the first
        // one after opening.
        for (int round = 0; round < 3; ++round) {
            // SendCommand gives an int, 1 on success; send, used elsewhere, gives an
            // ExchangeResult.
            QCOMPARE(ex.SendCommand(0x0003, nullptr, 0, 0), 1);
            // The 16 data bytes hold the 8-character name at the start and the bytes 0x08 and 0x16
            // at offsets 12 and 13.
            QCOMPARE(int(ex.response().dataLength), 16);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex.response().data), 8), QByteArray("GEN2-SIM"));
            QCOMPARE(int(ex.response().data[12]), 0x08);
            QCOMPARE(int(ex.response().data[13]), 0x16);
        }
        // The device's request log is checked against the options: the last entry is from the
        // third round.
        const SimRequest r = device.requests().last();
        QCOMPARE(int(r.command), 0x0003);
        QCOMPARE(r.aes, o.opts.frame.aes);
        // Flag bit 0x0001 of the request the device received must be set exactly when CRC
        // protection was asked for.
        QCOMPARE(bool(r.flags & 0x0001), o.opts.frame.crc);
        QVERIFY(r.data.isEmpty());
    }

    void largestAnswer_data()
    {
        AddTransports();
        QTest::newRow("tcp") << false;
        QTest::newRow("pty") << true;
    }

    // 1493 data bytes echoed: a 1500-byte answer, the largest frame there is.
    void largestAnswer()
    {
        QFETCH(bool, pty);
        Served s;
        QVERIFY(s.open(pty));
        // Command 0x0010 is answered with the request's own data, so the answer length is set by
        // the request.
        s.device.setHandler(0x0010, [](const SimRequest &r) { return std::optional(SimAnswer{0, r.data}); });
        Exchange ex(s.port);
        // The value i*7 wraps modulo 256, which fills the buffer with varied bytes, so a dropped
        // or shifted byte anywhere makes the comparison fail.
        QByteArray data(1493, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 7);
        QCOMPARE(ex.send(0x0010, reinterpret_cast<const uint8_t *>(data.constData()), 0, int(data.size())),
                 ExchangeResult::Ok);
        // 1500 received bytes = 1 start byte + 2 length + 2 flags + 2 command + 1493 data; no CRC
        // is added, since no observer asks for one.
        QCOMPARE(int(ex.rxCount()), 1500);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex.response().data), ex.response().dataLength), data);
    }

    // Six fault cases per transport, so 12 rows; each row also carries whether CRC is on and the
    // result expected.
    void faultyAnswers_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<SimFaults>("faults");
        QTest::addColumn<ExchangeResult>("result");
        using R = ExchangeResult;
        for (bool pty : {false, true}) {
            auto row = [&](const char *name, bool crc, SimFaults f, R r) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(pty ? "pty" : "tcp", name)))
                    << pty << crc << f << r;
            };
            SimFaults noise;
            // The noise holds 0x06 bytes, the answer's start byte, ahead of the real answer, yet
            // the row expects Ok.
            noise.noise = QByteArray::fromHex("0600105506");
            row("noise with start bytes", true, noise, R::Ok);
            SimFaults split;
            // Four pieces sent 5 ms apart must be joined into one answer.
            split.splitInto = 4;
            split.splitGapMs = 5;
            row("split answer", false, split, R::Ok);
            SimFaults cut;
            // Only 10 bytes of the answer arrive, so the frame never completes and the 300 ms wait
            // ends in Timeout.
            cut.truncateTo = 10;
            row("cut-off answer", true, cut, R::Timeout);
            SimFaults crc;
            crc.corruptCrc = true;
            row("wrong CRC", true, crc, R::CrcError);
            SimFaults echo;
            // The device echoes command 0x0004 while 0x0003 was asked, which must give WrongEcho.
            echo.echoCommand = 0x0004;
            row("another command", false, echo, R::WrongEcho);
            SimFaults silent;
            silent.silent = true;
            row("silent", false, silent, R::Timeout);
        }
    }

    // A faulty answer fails as it should, and the next exchange gets its own answer.
    void faultyAnswers()
    {
        QFETCH(bool, pty);
        QFETCH(bool, crc);
        QFETCH(SimFaults, faults);
        QFETCH(ExchangeResult, result);
        Served s;
        QVERIFY(s.open(pty));
        Exchange ex(s.port);
        Options o;
        o.opts.frame.crc = crc;
        ex.setObserver(&o);
        s.device.setNextFaults(faults);
        // The faults apply to this exchange only; the 300 ms time-out keeps the Timeout rows
        // short.
        QCOMPARE(ex.send(0x0003, nullptr, 300, 0), result);
        // The second exchange must get a clean answer: nothing left over from the faulty one, such
        // as stray noise or a cut-off frame, may be taken for it.
        QCOMPARE(ex.send(0x0003, nullptr, 300, 0), ExchangeResult::Ok);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex.response().data), 8), QByteArray("GEN2-SIM"));
    }

    // The first exchange shows the link works; the spy is created after it, so it counts only the
    // loss caused by dropLink.
    void vanishedPseudoTerminalIsReported()
    {
        SimDevice device;
        SimPty terminal(&device);
        QVERIFY(terminal.open());
        LinkPort port;
        QVERIFY(port.openSerial(terminal.slavePath(), QStringLiteral("19200,E,8,1")));
        Exchange ex(port);
        Options o;
        ex.setObserver(&o);
        QCOMPARE(ex.SendCommand(0x0003, nullptr, 0, 0), 1);
        QSignalSpy lost(&port, &LinkPort::linkLost);
        SimFaults f;
        f.dropLink = true;
        device.setNextFaults(f);
        QElapsedTimer t;
        t.start();
        // The failed exchange must end in well under a second rather than wait for a full
        // time-out, and linkLost must fire exactly once.
        QCOMPARE(ex.SendCommand(0x0003, nullptr, 0, 0), 0);
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(lost.count(), 1);
        // Closing a link that is already lost must still leave the port closed.
        port.close();
        QVERIFY(!port.isOpen());
    }
};

QTEST_GUILESS_MAIN(ExchangeSimTests)
#include "exchange_sim_tests.moc"
