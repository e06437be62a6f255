// The simulated radio and panel products driven with hand-written requests: the
// settings each refuses, the Lynx transceiver's unframed radio data (line ends and
// all) beside frames and beside another module's text lines, the LED boards' length
// byte, the BT card write against the panel's PIN, and the certification test record
// on the module port's command.
#include <QTest>

#include <memory>

#include "controller_model.h"
#include "exchange.h"
#include "link_port.h"
#include "lynx_model.h"
#include "module_port_model.h"
#include "nova_model.h"
#include "orbit_model.h"
#include "radio_modules.h"
#include "rf_test_model.h"
#include "sim_bytes.h"
#include "sim_device.h"
#include "sim_pty.h"
#include "sim_tcp_server.h"
#include "sim_test_frames.h"
#include "wifi_model.h"

namespace {

struct Radio {
    SimDevice device;
    QByteArray out;

    Radio()
    {
        WifiModel::attach(device);
        AttachRadioModules(device);
        QObject::connect(&device, &SimDevice::transmit, [this](const QByteArray &b) { out += b; });
    }
    LynxModel &lynx() { return LynxModel::attach(device); }
    SimAnswer ask(uint16_t command, const QByteArray &data)
    {
        SimRequest r;
        r.command = command;
        r.data = data;
        return device.execute(r).value_or(SimAnswer{0xFFFF, {}});
    }
    QByteArray write(const QByteArray &bytes)
    {
        out.clear();
        device.receive(bytes);
        return out;
    }
};

// A BT card request with the panel's factory PIN.
QByteArray btCard(const char *headHex, const QByteArray &rest)
{
    return hexBytes(headHex) + "7526" + rest;
}

}  // namespace

class RadioModelsTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void deviceInformationLengths();
    void transceiverForwardsUnframedBytesWhole();
    void rawExchangeOverEachTransport_data();
    void rawExchangeOverEachTransport();
    void unframedBytesOfOtherDevicesStayLines();
    void velaBoardChecksTheLengthByte();
    void btCardWriteAndAnswer();
    void cc2510RecordOnTheModulePortCommand();
};

// One request on a factory-fresh device and its answer (nothing shown: refused).
void RadioModelsTests::answers_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    const int ok = SimStatus::Ok, refused = SimStatus::DataError;
    const QByteArray none;
    QTest::newRow("Lynx channel 26") << 0x6054 << hexBytes("1A 00000000000000") << ok << hexBytes("1A 00000000000000");
    QTest::newRow("Lynx channel 27") << 0x6054 << hexBytes("1B 00000000000000") << refused << none;
    QTest::newRow("Lynx channel 0") << 0x6054 << hexBytes("00 00000000000000") << refused << none;
    QTest::newRow("Lynx PAN read") << 0x6051 << none << ok << hexBytes("0001 000000000000");
    QTest::newRow("Lynx key of 8 bytes") << 0x6052 << QByteArray(8, '\x11') << refused << none;
    QTest::newRow("Lynx BCC and CRC") << 0x6061 << hexBytes("00 00 0003 00000000") << refused << none;
    QTest::newRow("Lynx ID S/N CRC AES") << 0x6061 << hexBytes("01 01 0C21 00000000") << ok << hexBytes("01 01 0C21 00000000");
    QTest::newRow("Lynx encryption 3") << 0x6061 << hexBytes("00 00 0031 00000000") << refused << none;
    QTest::newRow("Lynx unknown flag") << 0x6061 << hexBytes("00 00 1001 00000000") << refused << none;
    QTest::newRow("LynxD device type 4") << 0x6062 << hexBytes("04 00000000000000") << refused << none;
    QTest::newRow("LynxD dongle") << 0x6062 << hexBytes("05 00000000000000") << ok << hexBytes("05 00000000000000");
    QTest::newRow("Lynx DO2 on") << 0x6012 << hexBytes("31 31 000000000000") << ok << hexBytes("30 31 000000000000");
    QTest::newRow("Lynx DO as numbers") << 0x6012 << hexBytes("01 01 000000000000") << refused << none;
    QTest::newRow("Lynx inputs") << 0x6013 << none << ok << hexBytes("31 30 30 31 00000000");
    QTest::newRow("Lynx 8NUM of 9") << 0x606A << QByteArray("123456789") << refused << none;
    QTest::newRow("Lynx radio data echoed") << 0x60F3 << hexBytes("0602E824FC030600") << ok << hexBytes("0602E824FC030600");

    const QByteArray tagGain = hexBytes("FFFD03BB010808860422079999");
    QTest::newRow("Orbit gain read") << 0x6031 << tagGain + QByteArray(3, '\0') << ok
                                     << hexBytes("33 00 07 0000000000000000 C7 00000000");
    QTest::newRow("Orbit gain at byte 24") << 0x6030 << tagGain + QByteArray(11, '\0') + hexBytes("BF") + QByteArray(7, '\0')
                                           << ok << hexBytes("33 00 07 0000000000000000 BF 00000000");
    QTest::newRow("Orbit gain at byte 23") << 0x6030 << tagGain + QByteArray(10, '\0') + hexBytes("BF") + QByteArray(8, '\0')
                                           << refused << none;
    QTest::newRow("Orbit unknown header") << 0x6031 << hexBytes("FFFF01330100000000000000000000 00") << refused << none;
    QTest::newRow("Orbit version mask 8") << 0x6030 << hexBytes("FFFF0122010000000000000000 0000 08") + QByteArray(16, '\0')
                                          << refused << none;

    QTest::newRow("Nova touch reserved byte") << 0x0205 << hexBytes("00 01 0000 00000000 01 03 000000000000") << refused << none;
    QTest::newRow("Nova DI/DO role 5") << 0x0207 << hexBytes("000000000000 0000 05") + QByteArray(31, '\0') << refused << none;
    QTest::newRow("Nova gain 0") << 0x0206 << hexBytes("00 78 0032 00 00 0000 00 0000 32 02 00 0000") + "7526" + QByteArray(20, '\0')
                                 << refused << none;
    QTest::newRow("Nova name after a zero") << 0x0206 << hexBytes("00 78 0032 0D 00 0000 00 0000 32 02 00 0000") + "7526" +
                                                           QByteArray(4, '\0') + "AB" + QByteArray(1, '\0') + "C" + QByteArray(12, '\0')
                                            << refused << none;
    QTest::newRow("BT card wrong PIN") << 0x0105 << hexBytes("010101 00") + "1275" + QByteArray(24, '\0') << refused << none;
    QTest::newRow("BT card day 32") << 0x0105 << btCard("010101 00", QByteArray(17, '\0') + hexBytes("07EA 01 20 00 00 00"))
                                    << refused << none;
    QTest::newRow("BT auto add with a UID") << 0x0105 << btCard("013101 00", hexBytes("01") + QByteArray(23, '\0'))
                                            << refused << none;

    QTest::newRow("CC2510 mode 1") << 0x604F << hexBytes("01 01 20 FF 00 00 00 01") << refused << none;
    QTest::newRow("CC2510 channel 0x40") << 0x604F << hexBytes("03 01 40 FF 00 00 00 01") << refused << none;
    QTest::newRow("CC2510 RX low") << 0x604F << hexBytes("02 02 10 00 00 00 00 01") << ok << none;
    QTest::newRow("transmit switch") << 0x604F << hexBytes("03 00000000000000") << ok << none;
    QTest::newRow("CC2530 channel 16") << 0x606F << hexBytes("01 01 10 0F 00 00 00 01") << ok << hexBytes("01 01 10 0F 00 00 00 01");
    QTest::newRow("CC2530 channel 17") << 0x606F << hexBytes("01 01 11 0F 00 00 00 01") << refused << none;
    QTest::newRow("CC2530 without byte 7") << 0x606F << hexBytes("01 01 07 0F 00 00 00 00") << refused << none;
}

void RadioModelsTests::answers()
{
    QFETCH(int, command);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    Radio r;
    const SimAnswer a = r.ask(uint16_t(command), request);
    QCOMPARE(int(a.status), status);
    QCOMPARE(a.data.toHex(' '), answer.toHex(' '));
}

// The channel and PAN ID come from the settings; the long form adds the addresses and
// the RSSI; a faulty radio may answer any length.
void RadioModelsTests::deviceInformationLengths()
{
    Radio r;
    QCOMPARE(r.ask(0x6054, hexBytes("1A 00000000000000")).status, SimStatus::Ok);
    QCOMPARE(r.ask(0x6051, hexBytes("1234 000000000000")).status, SimStatus::Ok);
    const QByteArray full = r.ask(0x6053, {}).data;
    QCOMPARE(full.size(), 32);
    QCOMPARE(full.left(8), hexBytes("09 1A 1234 0000 FFFF"));
    QCOMPARE(full.at(24), char(-52));
    r.ask(0x6050, hexBytes("01 00000000000000"));
    QCOMPARE(r.ask(0x6053, {}).data.left(8), hexBytes("07 1A 1234 796F 0000"));
    r.lynx().setInfoLength(8);
    QCOMPARE(r.ask(0x6053, {}).data.size(), 8);
    r.lynx().setInfoLength(20);
    QCOMPARE(r.ask(0x6053, {}).data.size(), 20);
    QCOMPARE(r.ask(0x6053, hexBytes("00")).status, SimStatus::DataError);
}

// Radio data is binary: a CR or LF inside it does not split it, and a frame in the same
// write is still a frame. In command mode the radio forwards nothing.
void RadioModelsTests::transceiverForwardsUnframedBytesWhole()
{
    Radio r;
    r.device.setModel(LynxModel::kTransceiverModel);
    const QByteArray data = hexBytes("02 0D 0A 41 03 06");
    QCOMPARE(r.write(data), data);
    r.lynx().setRemoteReply(hexBytes("06"));
    const QByteArray identify = hexBytes("05 0004 8000 0001");
    const QByteArray out = r.write(hexBytes("02E824FC0306") + identify);
    QVERIFY(out.startsWith(hexBytes("06 06")));
    QCOMPARE(r.device.requests().size(), 1);
    QCOMPARE(r.lynx().radioPackets().size(), 2);
    QVERIFY(r.lynx().radioPackets().at(0).raw);
    QCOMPARE(r.lynx().radioPackets().at(0).bytes, data);

    r.lynx().setRemoteReply(QByteArray());
    QCOMPARE(r.write(hexBytes("0102")), QByteArray());
    QCOMPARE(r.lynx().radioPackets().size(), 3);

    r.lynx().setRemoteReply(std::nullopt);
    QCOMPARE(r.ask(0x6060, hexBytes("01 00000000000000")).status, SimStatus::Ok);
    QCOMPARE(r.write(hexBytes("0102")), QByteArray());
    QCOMPARE(r.lynx().radioPackets().size(), 3);
    QVERIFY(r.device.rawInput().lines().isEmpty());
}

// The tool's unframed exchange reaches the radio as one packet over TCP and over a
// pseudo-terminal, and the remote node's answer comes back as the exchange's answer.
void RadioModelsTests::rawExchangeOverEachTransport_data()
{
    QTest::addColumn<bool>("pty");
    QTest::newRow("tcp") << false;
    QTest::newRow("pty") << true;
}

void RadioModelsTests::rawExchangeOverEachTransport()
{
    QFETCH(bool, pty);
    Radio r;
    r.device.setModel(LynxModel::kTransceiverModel);
    SimTcpServer server(&r.device);
    std::unique_ptr<SimPty> terminal;
    LinkPort port;
    if (pty) {
        terminal = std::make_unique<SimPty>(&r.device);
        QVERIFY(terminal->open());
        QVERIFY(port.openSerial(terminal->slavePath(), QStringLiteral("115200,N,8,1")));
    } else {
        QVERIFY(server.listen());
        QVERIFY(port.openTcp(QStringLiteral("127.0.0.1"), QString::number(server.port())));
    }
    Exchange ex(port);
    const QByteArray data = hexBytes("02 0D 0A E8 24 FC 03 06");
    QCOMPARE(ex.SendRaw(reinterpret_cast<const uint8_t *>(data.constData()), int(data.size()), 500, 0), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ex.rxFrame()), int(ex.rxCount())), data);
    QCOMPARE(r.lynx().radioPackets().size(), 1);
    QCOMPARE(r.lynx().radioPackets().at(0).bytes, data);

    r.lynx().setRemoteReply(QByteArray());
    QCOMPARE(ex.SendRaw(reinterpret_cast<const uint8_t *>(data.constData()), int(data.size()), 100, 0), 0);
}

// Another model's text lines are not radio data, although the radio model is attached.
void RadioModelsTests::unframedBytesOfOtherDevicesStayLines()
{
    Radio r;
    r.device.setModel(0x0711);
    QCOMPARE(r.write("at+rsi_init\r\n"), QByteArray("OK\r\n"));
    QVERIFY(r.lynx().radioPackets().isEmpty());
}

// The Vela board takes a message only when its length byte counts the message; the
// show packet then puts it up. Framed and raw forms reach the same board.
void RadioModelsTests::velaBoardChecksTheLengthByte()
{
    Radio r;
    const QByteArray head = hexBytes("02E825FC0C232E222F23");
    const QByteArray text = hexBytes("BBB6D3AD");  // two GB2312 characters
    QByteArray framed = hexBytes("11") + head + text + hexBytes("0306");
    framed += QByteArray(24 - framed.size(), '\0');
    QCOMPARE(r.ask(0x60F3, framed).data, framed);
    QCOMPARE(r.lynx().velaText(), text);
    QVERIFY(!r.lynx().velaShown());
    r.ask(0x60F3, hexBytes("0602E824FC030600"));
    QVERIFY(r.lynx().velaShown());

    QByteArray wrong = hexBytes("0E") + head + "XY" + hexBytes("0306");  // 0F counts it
    wrong += QByteArray(16 - wrong.size(), '\0');
    r.ask(0x60F3, wrong);
    QCOMPARE(r.lynx().velaText(), text);

    r.device.setModel(LynxModel::kTransceiverModel);
    r.write(head + "Hi" + hexBytes("0306"));
    QCOMPARE(r.lynx().velaText(), QByteArray("Hi"));
    r.write(hexBytes("02") + "S2123     " + hexBytes("03"));
    QCOMPARE(r.lynx().number(), QByteArray("123     "));
}

// A written card is kept with its UID as sent (most significant byte first); every
// answer carries the panel's model, serial number and the controller's clock.
void RadioModelsTests::btCardWriteAndAnswer()
{
    Radio r;
    r.device.setModel(0x0603);
    r.device.setSerial(0x10020304);
    NovaModel &nova = NovaModel::attach(r.device);
    const SimAnswer a = r.ask(0x0105, btCard("010101 00", hexBytes("00000000000000 1A 1234FFFFFFFFFFFF 01 07EA 03 04 05 06 07")));
    QCOMPARE(a.status, SimStatus::Ok);
    QCOMPARE(a.data.size(), 24);
    QCOMPARE(a.data.mid(6, 6), hexBytes("0603 10020304"));
    QCOMPARE(U16(a.data, 16), uint16_t(ControllerModel::attach(r.device).clock().date().year()));
    QCOMPARE(nova.btCards().size(), 1);
    QCOMPARE(nova.btCards().at(0).uid, hexBytes("00000000000000 1A"));
    QVERIFY(nova.btCards().at(0).admin);
    QCOMPARE(nova.btCards().at(0).issued, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));

    // A new BT PIN on the panel: the old one no longer writes cards.
    QByteArray rec = nova.btOrbitRecord();
    rec.replace(16, 4, "1275");
    QCOMPARE(r.ask(0x0206, rec).data, rec);
    QCOMPARE(r.ask(0x0105, btCard("013101 00", QByteArray(24, '\0'))).status, SimStatus::DataError);
    QCOMPARE(r.ask(0x0105, hexBytes("013101 00") + "1275" + QByteArray(24, '\0')).status, SimStatus::Ok);
    QCOMPARE(nova.autoAddStarts(), 1);
    QCOMPARE(r.ask(0x0105, {}).data.mid(6, 2), hexBytes("0603"));
}

// The test record is kept by the module port like its transmit switch, and decoded.
void RadioModelsTests::cc2510RecordOnTheModulePortCommand()
{
    Radio r;
    RfTestModel &rf = RfTestModel::attach(r.device);
    QCOMPARE(r.ask(0x604F, hexBytes("03 01 30 FF 00 00 00 01")).data, QByteArray());
    QCOMPARE(ModulePortModel::attach(r.device).radioTests().size(), 1);
    QVERIFY(rf.cc2510()->transmit && rf.cc2510()->modulated);
    QCOMPARE(rf.cc2510()->channel, uint8_t(0x30));
    QCOMPARE(rf.cc2510()->power, uint8_t(0xFF));
    rf.setCc2510Echo(true);
    QCOMPARE(r.ask(0x604F, hexBytes("02 02 20 00 00 00 00 01")).data, hexBytes("02 02 20 00 00 00 00 01"));
    QVERIFY(!rf.cc2510()->transmit);
}

QTEST_GUILESS_MAIN(RadioModelsTests)
#include "radio_models_tests.moc"
