// The simulated device behind its real transports: a loopback TCP socket, a
// pseudo-terminal, and the gen2sim program.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "sim_device.h"
#include "sim_pty.h"
#include "sim_tcp_server.h"
#include "sim_test_frames.h"

namespace {

// The length 0014 covers status, command and 16 data bytes, so the whole answer is 23 bytes.
const QByteArray kGetVersion = hexBytes("05 0004 8000 0003");
const QByteArray kVersionAnswer = hexBytes("06 0014 0000 0003 47454E322D53494D00000000 0816 0000");
// The identify answers below have length 000C: status, command and 8 data bytes.
const QByteArray kIdentify = hexBytes("05 0004 8000 0001");

// Opens the tool's end of a pty the way a serial port would: raw, non-blocking.
int openSlave(const QString &path)
{
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK lets
    // readInto stop at EAGAIN instead of waiting.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fd;
    termios tio{};
    tcgetattr(fd, &tio);
    // cfmakeraw turns off echo and byte translation, which would otherwise send the request back
    // or alter the frame's bytes.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Everything readable on fd so far, appended to got.
QByteArray &readInto(int fd, QByteArray &got)
{
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, int(n));
    return got;
}

}  // namespace

class SimTransportTests : public QObject {
    Q_OBJECT
private slots:
    void tcpLoopback();
    void tcpRefusesOtherAddresses_data();
    void tcpRefusesOtherAddresses();
    void ptyRoundTrip();
    void program();
    void programRefuses_data();
    void programRefuses();
    void programFaults();
    void programPtyComesBackAfterDrop();
    void programAnswersTheSearch();
    void programServesOneClientAtATime();
    void programListsModels();
};

// Port 0 lets the system pick a free port, which port() then reports.
void SimTransportTests::tcpLoopback()
{
    SimDevice device;
    SimTcpServer server(&device);
    QVERIFY2(server.listen(QHostAddress::LocalHost, 0), qPrintable(server.errorString()));
    QVERIFY(server.port() != 0);

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, server.port());
    QTRY_VERIFY(server.hasClient());
    first.write(kGetVersion);
    QByteArray got;
    // QTRY_COMPARE evaluates got += readAll() again on each try, so the answer may come in several
    // pieces.
    QTRY_COMPARE(got += first.readAll(), kVersionAnswer);
    // The device logs one request for one frame.
    QCOMPARE(device.requests().size(), 1);

    // A second client is turned away while the first is served; once the first has
    // gone, the next one is served.
    QSignalSpy refused(&server, &SimTcpServer::clientRefused);
    QTcpSocket turnedAway;
    turnedAway.connectToHost(QHostAddress::LocalHost, server.port());
    QTRY_COMPARE(refused.size(), 1);
    // The refused client is closed by the server, while the first stays connected.
    QTRY_COMPARE(turnedAway.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);
    first.disconnectFromHost();
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(second.waitForConnected(5000));
    second.write(kIdentify);
    got.clear();
    // A default identity answers model 0101, then 10010001 and 0001.
    QTRY_COMPARE(got += second.readAll(), hexBytes("06 000C 0000 0001 0101 10010001 0001"));

    // Dropping the link closes the client; the server keeps listening.
    SimFaults drop;
    // The fault applies to the next request only, so the Identify after it drops the link instead
    // of answering.
    drop.dropLink = true;
    device.setNextFaults(drop);
    second.write(kIdentify);
    QTRY_COMPARE(second.state(), QAbstractSocket::UnconnectedState);
    // After a drop the server has no client but still listens, so third connects and is served.
    QVERIFY(!server.hasClient());
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, server.port());
    QTRY_VERIFY(server.hasClient());
    third.write(kGetVersion);
    got.clear();
    QTRY_COMPARE(got += third.readAll(), kVersionAnswer);
}

void SimTransportTests::tcpRefusesOtherAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("served");
    QTest::newRow("any IPv4") << "0.0.0.0" << false;
    QTest::newRow("any IPv6") << "::" << false;
    QTest::newRow("a LAN address") << "192.0.2.10" << false;
    QTest::newRow("elsewhere in 127/8") << "127.0.0.2" << true;
}

void SimTransportTests::tcpRefusesOtherAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, served);
    SimDevice device;
    SimTcpServer server(&device);
    QCOMPARE(server.listen(QHostAddress(address), 0), served);
    // A refused listen must name loopback in its error text.
    if (!served) QVERIFY(server.errorString().contains(QLatin1String("loopback")));
}

void SimTransportTests::ptyRoundTrip()
{
    SimDevice device;
    SimPty pty(&device);
    QVERIFY2(pty.open(), qPrintable(pty.errorString()));
    // The loop below closes the tool's end each round, and the pty must stay open across both
    // rounds.
    QVERIFY(pty.slavePath().startsWith(QLatin1String("/dev/")));

    // Twice, closing the tool's end in between: the simulator's own slave descriptor
    // keeps the pty usable after the tool lets go.
    for (int round = 0; round < 2; ++round) {
        const int fd = openSlave(pty.slavePath());
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, kGetVersion.constData(), size_t(kGetVersion.size())), ssize_t(kGetVersion.size()));
        QByteArray got;
        QTRY_COMPARE(readInto(fd, got), kVersionAnswer);
        ::close(fd);
        QVERIFY(pty.isOpen());
    }
    // Two rounds, one request each.
    QCOMPARE(device.requests().size(), 2);

    const int fd = openSlave(pty.slavePath());
    QVERIFY(fd >= 0);
    // dropLink closes the pty on the simulator's side.
    device.dropLink();
    QVERIFY(!pty.isOpen());
    char b;
    const ssize_t n = ::read(fd, &b, 1);
    // EOF or an error other than EAGAIN means the tool's end sees the link gone; EAGAIN would mean
    // it still waits for data.
    QVERIFY2(n == 0 || (n < 0 && errno != EAGAIN), "the tool's end still looks alive");
    ::close(fd);
}

void SimTransportTests::program()
{
    QProcess sim;
    // --id 12 shows up as 000C in the answer below, and --sn as 00A0B0C0.
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--tcp", "127.0.0.1:0", "--model", "0x8901", "--sn", "00A0B0C0", "--id", "12"});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(sim.readLine());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^gen2sim: listening on 127\\.0\\.0\\.1:(\\d+) model 0x8901\\n$")).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, m.captured(1).toUShort());
    QVERIFY(client.waitForConnected(5000));
    client.write(kIdentify);
    QByteArray got;
    QTRY_COMPARE(got += client.readAll(), hexBytes("06 000C 0000 0001 8901 00A0B0C0 000C"));

    // terminate must lead to a normal exit with code 0.
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
}

void SimTransportTests::programRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("any address") << QStringList{"--tcp", "0.0.0.0:5001"} << "loopback";
    QTest::newRow("LAN address") << QStringList{"--tcp", "192.0.2.10:5001"} << "loopback";
    QTest::newRow("no transport") << QStringList{"--model", "0x0101"} << "--tcp";
    // 0x10000 does not fit in 16 bits.
    QTest::newRow("bad model") << QStringList{"--tcp", "127.0.0.1:0", "--model", "0x10000"} << "--model";
    QTest::newRow("bad key") << QStringList{"--tcp", "127.0.0.1:0", "--aes-key", "12"} << "--aes-key";
    QTest::newRow("unknown fault") << QStringList{"--tcp", "127.0.0.1:0", "--faults", "noise,flood"} << "bad --faults";
    QTest::newRow("fault rate above 1") << QStringList{"--tcp", "127.0.0.1:0", "--fault-rate", "2"} << "bad --fault-rate";
    QTest::newRow("seed not a number") << QStringList{"--tcp", "127.0.0.1:0", "--faults", "echo", "--seed", "x"} << "bad --seed";
    // A late fault of 0 ms is refused.
    QTest::newRow("late 0 ms") << QStringList{"--tcp", "127.0.0.1:0", "--faults", "late", "--late-ms", "0"} << "bad --late-ms";
    // 65536 is past the largest TCP/UDP port number.
    QTest::newRow("search port too large") << QStringList{"--search-port", "65536"} << "bad --search-port";
}

// Each refusal exits with code 2, writes nothing to stdout and gives its reason on stderr.
void SimTransportTests::programRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess sim;
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), arguments);
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    QVERIFY(QString::fromUtf8(sim.readAllStandardError()).contains(message));
}

// Faults chosen on the command line; the program counts them on the way out.
void SimTransportTests::programFaults()
{
    QProcess sim;
    // At rate 1, every request gets the echo fault; the seed fixes the random choices.
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--tcp", "127.0.0.1:0", "--faults", "echo", "--fault-rate", "1", "--seed", "3"});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(sim.readLine()));
    QVERIFY(m.hasMatch());

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, m.captured(1).toUShort());
    QVERIFY(client.waitForConnected(5000));
    client.write(kIdentify);
    QByteArray got;
    // 15 bytes is the size of a real identify answer (3 + 12).
    QTRY_COMPARE((got += client.readAll()).size(), 15);
    QCOMPARE(got.left(5), hexBytes("06 000C 0000"));
    // The answer keeps a real answer's start, length and status, but its command word is not 0001,
    // so the fault shows in the frame.
    QVERIFY(got.mid(5, 2) != hexBytes("0001"));

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
    // The summary is written to stdout when the program ends after terminate.
    QCOMPARE(QString::fromUtf8(sim.readAllStandardOutput()),
             QStringLiteral("gen2sim: 1 requests, 1 answers, 1 faulted (echo 1)\n"));
}

// A dropped serial link is a vanished device; the program serves a new pseudo-terminal
// and names it, so a soak run can open the port again.
void SimTransportTests::programPtyComesBackAfterDrop()
{
    QProcess sim;
    // At rate 1, the first request drops the link.
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--pty", "--faults", "drop", "--fault-rate", "1"});
    QVERIFY(sim.waitForStarted());
    const QRegularExpression ptyLine(QStringLiteral("^gen2sim: pty (/dev/\\S+)\n$"));
    QVERIFY(sim.waitForReadyRead(10000));
    const QRegularExpressionMatch first = ptyLine.match(QString::fromUtf8(sim.readLine()));
    QVERIFY(first.hasMatch());

    const int fd = openSlave(first.captured(1));
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, kIdentify.constData(), size_t(kIdentify.size())), ssize_t(kIdentify.size()));
    // The next line may already be buffered, so canReadLine is checked before waiting.
    QVERIFY(sim.canReadLine() || sim.waitForReadyRead(10000));
    // The second pty line names the pseudo-terminal served after the drop.
    QVERIFY(ptyLine.match(QString::fromUtf8(sim.readLine())).hasMatch());
    char b;
    const ssize_t n = ::read(fd, &b, 1);
    // EOF or an error other than EAGAIN shows the old port is gone.
    QVERIFY2(n == 0 || (n < 0 && errno != EAGAIN), "the old port still looks alive");
    ::close(fd);

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
}

// --search-port alone: a module on loopback that answers the search datagram.
void SimTransportTests::programAnswersTheSearch()
{
    QProcess sim;
    // Port 0 lets the system choose; the line names the port actually bound.
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--search-port", "0"});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(sim.readLine());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^gen2sim: search answered on 127\\.0\\.0\\.1:(\\d+)\\n$")).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));

    QUdpSocket tool;
    QVERIFY(tool.bind(QHostAddress::LocalHost, 0));
    // The datagram goes to the announced port from a socket bound on loopback, so the reply can be
    // read back here.
    tool.writeDatagram(QByteArray("HLK"), QHostAddress::LocalHost, m.captured(1).toUShort());
    QVERIFY(tool.waitForReadyRead(10000));
    QHostAddress from;
    quint16 fromPort = 0;
    QByteArray reply(int(tool.pendingDatagramSize()), '\0');
    tool.readDatagram(reply.data(), reply.size(), &from, &fromPort);
    // The reply must come from the port the program announced.
    QCOMPARE(fromPort, m.captured(1).toUShort());
    // The reply must be at least 8 bytes; its bytes are printed if it is shorter.
    QVERIFY2(reply.size() >= 8, reply.constData());

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
}

// A second client while one is served is turned away with one line; the first keeps
// its link, and once it has gone the next one is served.
void SimTransportTests::programServesOneClientAtATime()
{
    QProcess sim;
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--tcp", "127.0.0.1:0"});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"))
                                          .match(QString::fromUtf8(sim.readLine()));
    QVERIFY(m.hasMatch());
    const quint16 port = m.captured(1).toUShort();

    QTcpSocket first, second;
    first.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(first.waitForConnected(5000));
    first.write(kGetVersion);
    QByteArray got;
    QTRY_COMPARE(got += first.readAll(), kVersionAnswer);

    second.connectToHost(QHostAddress::LocalHost, port);
    // The second client is closed by the program, not left waiting.
    QTRY_COMPARE(second.state(), QAbstractSocket::UnconnectedState);
    // The refusal writes one line to stdout; it may already be buffered.
    QVERIFY(sim.canReadLine() || sim.waitForReadyRead(10000));
    const QString refused = QString::fromUtf8(sim.readLine());
    QVERIFY2(QRegularExpression(QStringLiteral("^gen2sim: refused 127\\.0\\.0\\.1:\\d+: .*one client at a time\\)\n$"))
                 .match(refused).hasMatch(),
             qPrintable(refused));
    got.clear();
    // The first client is still served after the refusal.
    first.write(kGetVersion);
    QTRY_COMPARE(got += first.readAll(), kVersionAnswer);

    first.disconnectFromHost();
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, port);
    // After the first leaves, a new client connects and is served.
    QVERIFY(third.waitForConnected(5000));
    third.write(kGetVersion);
    got.clear();
    QTRY_COMPARE(got += third.readAll(), kVersionAnswer);

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
}

// --list-models: one line per model, code, name and family, the families a newcomer
// looks for among them.
void SimTransportTests::programListsModels()
{
    QProcess sim;
    sim.start(QStringLiteral(GEN2SIM_PROGRAM), {"--list-models"});
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(sim.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The listing must hold more than 100 models.
    QVERIFY(lines.size() > 100);
    // Each line has four uppercase hex digits, two spaces, a name without blanks, and then the
    // family, which may contain blanks.
    const QRegularExpression row(QStringLiteral("^0x([0-9A-F]{4})  (\\S+) +(\\S.*)$"));
    QMap<QString, QString> family;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = row.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        QVERIFY2(!family.contains(m.captured(1)), qPrintable(line));  // each code once
        family[m.captured(1)] = m.captured(3);
    }
    // The family is looked up by code, checking one model of each family named in the comment
    // above.
    QCOMPARE(family.value("0101"), QStringLiteral("reader"));
    QCOMPARE(family.value("8901"), QStringLiteral("door controller"));
    QCOMPARE(family.value("0701"), QStringLiteral("Wi-Fi module"));
    QCOMPARE(family.value("0321"), QStringLiteral("Nova panel"));
}

QTEST_GUILESS_MAIN(SimTransportTests)
#include "sim_transport_tests.moc"
