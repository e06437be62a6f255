// The simulated modules driven with hand-written requests: the Wi-Fi module's read
// forms and its radio chip's AT lines (unframed, split across writes, answered in
// pieces), the UHF reader's text commands and their carrying rules, the exciters and
// the module port, with the requests each refuses.
#include <QSignalSpy>
#include <QTest>

#include "exciter_model.h"
#include "module_port_model.h"
#include "sim_device.h"
#include "sim_test_frames.h"
#include "uhf_model.h"
#include "wifi_model.h"

namespace {

// One device with every module model, and what it writes.
struct Module {
    // All four models attach to the same device, so one device answers every module's commands.
    // The references are bound after device because members start in declaration order.
    SimDevice device;
    WifiModel &wifi = WifiModel::attach(device);
    UhfModel &uhf = UhfModel::attach(device);
    ExciterModel &exciter = ExciterModel::attach(device);
    ModulePortModel &port = ModulePortModel::attach(device);
    // Filled from the transmit signal: out holds every byte written, and writes counts the
    // separate writes, which wifiScanListInPieces uses to count pieces.
    QByteArray out;
    int writes = 0;

    Module()
    {
        // Connecting in the constructor means writes that come later, after an answer sent in
        // pieces, are still added to out.
        QObject::connect(&device, &SimDevice::transmit, [this](const QByteArray &b) {
            out += b;
            ++writes;
        });
    }
    // A missing answer becomes status 0xFFFF with no data, as in the door tests.
    SimAnswer ask(uint16_t command, const QByteArray &data)
    {
        SimRequest r;
        r.command = command;
        r.data = data;
        return device.execute(r).value_or(SimAnswer{0xFFFF, {}});
    }
    // Unframed bytes in; what came back before receive() returned.
    QByteArray line(const QByteArray &bytes)
    {
        // Clearing out and writes first makes the return value this call's output only; writes
        // that come later still add to out.
        out.clear();
        writes = 0;
        device.receive(bytes);
        return out;
    }
};

// A UHF text command as carried: count, text, CR, zeros to whole 8-byte blocks.
QByteArray uhfText(const QByteArray &text)
{
    // For 'R1,2,4' the zero, the count 7, six characters and CR make 9 bytes, and (8 - 9 % 8) % 8
    // = 7 zeros pad them to 16. The outer % 8 adds nothing when the length is already a whole
    // number of blocks.
    QByteArray d;
    d.append(char(0));
    d.append(char(text.size() + 1));
    d += text + '\r';
    return d + QByteArray((8 - d.size() % 8) % 8, '\0');
}

}  // namespace

class ModuleModelsTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void wifiLinkKindFollowsTheSelectedRecord();
    void wifiScanNeedsTheChipInitialised();
    void wifiScanListInPieces();
    void textLineAndFrameInOneWrite();
    void uhfWriteThenRead();
    void exciterSyncKeepsThePower();
};

// One request on a factory-fresh module and its answer.
void ModuleModelsTests::answers_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    const int ok = SimStatus::Ok, refused = SimStatus::DataError;
    // The answer repeats the request's eight bytes, then the text, then zeros up to 40 bytes; 39
    // bytes are refused in a row below.
    QTest::newRow("Wi-Fi pass phrase read") << 0x0712 << hexBytes("01 00000000000000") << ok
        << hexBytes("01 00000000000000") + "5317264809" + QByteArray(22, '\0');
    QTest::newRow("Wi-Fi text selector 2") << 0x0712 << hexBytes("02 00000000000000") << refused << QByteArray();
    QTest::newRow("Wi-Fi text of 39 bytes") << 0x0712 << QByteArray(39, '\0') << refused << QByteArray();
    QTest::newRow("Wi-Fi UDP link read") << 0x0714 << hexBytes("03 00000000000000") << ok
                                         << hexBytes("03 01 000000000000 1389 1389 C0A8010A");
    QTest::newRow("Wi-Fi link kind 2") << 0x0714 << hexBytes("02 00000000000000") << refused << QByteArray();
    QTest::newRow("Wi-Fi network type 2") << 0x0711 << hexBytes("00 02 0000 01 00 0258") << refused << QByteArray();
    // UHF answers start with a two-byte length: 0014 is 20, the reply text with its CR LF. Two
    // zeros then bring 2 + 20 to 24 bytes, whole 8-byte blocks.
    QTest::newRow("UHF read EPC 2,4") << 0x0222 << uhfText("R1,2,4") << ok
                                      << hexBytes("0014") + "R0E2003412013AF000\r\n" + QByteArray(2, '\0');
    // Here 2 + 6 bytes already fill one block, so no padding follows.
    QTest::newRow("UHF power read") << 0x0222 << uhfText("N0,00") << ok << hexBytes("0006") + "N01B\r\n";
    QTest::newRow("UHF band set") << 0x0222 << uhfText("N5,03") << ok << hexBytes("0006") + "N503\r\n";
    QTest::newRow("UHF power past 25 dBm") << 0x0222 << uhfText("N1,1C") << refused << QByteArray();
    // These rows break one carrying rule each: no CR at the end, data not padded, an extra zero
    // block, a leading zero in a number, and write data shorter than its count.
    QTest::newRow("UHF text without CR") << 0x0222 << hexBytes("0006") + "N0,00 " << refused << QByteArray();
    QTest::newRow("UHF not padded") << 0x0222 << hexBytes("0007") + "R1,2,4\r" << refused << QByteArray();
    QTest::newRow("UHF a block too many") << 0x0222 << uhfText("R1,2,4") + QByteArray(8, '\0') << refused << QByteArray();
    QTest::newRow("UHF address with leading zero") << 0x0222 << uhfText("R1,02,4") << refused << QByteArray();
    QTest::newRow("UHF write data short") << 0x0222 << uhfText("W1,2,4,FFFF") << refused << QByteArray();
    QTest::newRow("exciter channels without header") << 0x0294 << QByteArray(8, '\0') << refused << QByteArray();
    QTest::newRow("exciter mode 2") << 0x0291 << hexBytes("0002 0000 001E 02 00") << refused << QByteArray();
    QTest::newRow("port speed 16") << 0x0701 << hexBytes("10 02 01 00 00000000") << refused << QByteArray();
    // Speed 15 is accepted and echoed, while 16 in the row above is refused.
    QTest::newRow("port speed 15") << 0x0701 << hexBytes("0F 02 01 00 00000000") << ok << hexBytes("0F 02 01 00 00000000");
    QTest::newRow("direct switch 2") << 0x07F1 << hexBytes("02 00000000000000") << refused << QByteArray();
    // An accepted radio transmit answers with no data.
    QTest::newRow("radio transmit") << 0x604F << hexBytes("03 00000000000000") << ok << QByteArray();
}

void ModuleModelsTests::answers()
{
    QFETCH(int, command);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    Module m;
    const SimAnswer a = m.ask(uint16_t(command), request);
    QCOMPARE(int(a.status), status);
    QCOMPARE(a.data.toHex(' '), answer.toHex(' '));
}

// The tool writes the three link records in turn; the one marked selected becomes the
// module's link, and the others answer unselected.
void ModuleModelsTests::wifiLinkKindFollowsTheSelectedRecord()
{
    Module m;
    // Record 00 is written first. Record 01, with 1 in its second byte, is echoed as sent, and
    // record 03 written with 0 there answers 0. linkKind then reports 1, the selected record.
    QCOMPARE(m.ask(0x0714, hexBytes("00 00 000000000000 1770 0000 00000000")).status, SimStatus::Ok);
    QCOMPARE(m.ask(0x0714, hexBytes("01 01 000000000000 1770 1B58 0A000001")).data,
             hexBytes("01 01 000000000000 1770 1B58 0A000001"));
    QCOMPARE(m.ask(0x0714, hexBytes("03 00 000000000000 1770 1B58 0A000001")).data.at(1), char(0));
    QCOMPARE(m.wifi.linkKind(), std::optional<uint8_t>(1));
    QCOMPARE(m.ask(0x0714, hexBytes("03 00000000000000")).data.at(1), char(0));
    // Reading record 00 returns it as written, so an unselected record keeps its fields.
    QCOMPARE(m.ask(0x0714, hexBytes("00 00000000000000")).data, hexBytes("00 00 000000000000 1770 0000 00000000"));
}

void ModuleModelsTests::wifiScanNeedsTheChipInitialised()
{
    Module m;
    m.wifi.setNetworks({{"Office", 2, 67}});
    // Before reset, band and init, the scan is answered ERROR.
    QCOMPARE(m.line("at+rsi_scan=0\r\n"), QByteArray("ERROR\r\n"));
    // Lines may arrive in pieces, as a serial line delivers them.
    QCOMPARE(m.line("at+rsi_re"), QByteArray());
    // The rest of the reset line completes it, and the two lines in one write get one OK each.
    QCOMPARE(m.line("set\r\nat+rsi_band=0\r\n"), QByteArray("OK\r\nOK\r\n"));
    QCOMPARE(m.line("at+rsi_init\r\n"), QByteArray("OK\r\n"));
    const QByteArray list = m.line("at+rsi_scan=0\r\n");
    // One network gives OK, one 34-byte entry and two closing bytes, 38 bytes in all.
    QCOMPARE(list.size(), 2 + 34 + 2);
    QCOMPARE(list.left(8), QByteArray("OKOffice"));
    // Bytes 32 and 33 of the entry carry the network's second and third values, 2 and 67 (0x43).
    QCOMPARE(list.mid(2 + 32, 2), hexBytes("02 43"));
    QCOMPARE(m.wifi.scans(), 1);
    // rawInput keeps each text line without CR LF, the refused first scan included, and the text
    // traffic makes no framed requests.
    QCOMPARE(m.device.rawInput().lines(),
             (QList<QByteArray>{"at+rsi_scan=0", "at+rsi_reset", "at+rsi_band=0", "at+rsi_init", "at+rsi_scan=0"}));
    QVERIFY(m.device.requests().isEmpty());
}

void ModuleModelsTests::wifiScanListInPieces()
{
    Module m;
    m.wifi.setNetworks({{"A", 0, 40}, {"B", 1, 50}, {"C", 3, 90}});
    m.line("at+rsi_init\r\n");
    m.wifi.setScanPieces(3, 1);
    // Three networks make 2 + 3 * 34 + 2 = 106 bytes; set to come in three pieces, the first write
    // holds 106 / 3 = 35 of them, and QTRY_COMPARE waits for the other two.
    QCOMPARE(m.line("at+rsi_scan=0\r\n").size(), (2 + 3 * 34 + 2) / 3);
    QTRY_COMPARE(m.writes, 3);
    QCOMPARE(m.out, m.wifi.scanAnswer());
}

// A line cut short by a frame is dropped; a whole line before a frame in the same
// write is answered, and so is the frame.
void ModuleModelsTests::textLineAndFrameInOneWrite()
{
    Module m;
    const QByteArray identify = hexBytes("05 0004 8000 0001");
    QByteArray out = m.line("at+rsi_init\r\n" + identify);
    // A whole line before a frame is answered first: out starts with OK CR LF, and the frame's
    // answer follows with byte 0x06.
    QVERIFY(out.startsWith("OK\r\n\x06"));
    QCOMPARE(m.device.requests().size(), 1);

    m.device.rawInput().clearLines();
    // A cut line followed by a frame: the frame is still answered, and the part line is not
    // recorded.
    out = m.line("at+rsi_in" + identify);
    QCOMPARE(out.at(0), char(0x06));
    QVERIFY(m.device.rawInput().lines().isEmpty());
    QCOMPARE(m.line("it\r\n"), QByteArray());  // the rest of the cut line is no command
}

void ModuleModelsTests::uhfWriteThenRead()
{
    Module m;
    // Address 100 lands at byte 200, and a count of 2 covers the 4 bytes ABCD1234, so each unit is
    // two bytes. The answer W0 CR LF is padded to 8 bytes.
    QCOMPARE(m.ask(0x0222, uhfText("W3,100,2,ABCD1234")).data, hexBytes("0004") + "W0\r\n" + QByteArray(2, '\0'));
    QCOMPARE(m.uhf.memory(UhfModel::User).mid(200, 4), hexBytes("ABCD1234"));
    QCOMPARE(m.ask(0x0222, uhfText("R3,100,2")).data, hexBytes("000C") + "R0ABCD1234\r\n" + QByteArray(2, '\0'));
    // Address 1043 is refused, yet the text is still recorded in texts().
    QCOMPARE(m.ask(0x0222, uhfText("R3,1043,2")).status, SimStatus::DataError);
    QCOMPARE(m.uhf.texts().last(), QByteArray("R3,1043,2"));
}

void ModuleModelsTests::exciterSyncKeepsThePower()
{
    Module m;
    QCOMPARE(m.ask(0x0291, hexBytes("0001 000F 003C 07 00")).data, hexBytes("0001 000F 003C 07 00"));
    // The second write sends mode 0000 with power byte 00, yet the answer keeps power 07 from
    // before, and syncs counts that one write.
    QCOMPARE(m.ask(0x0291, hexBytes("0000 001E 003C 00 00")).data, hexBytes("0000 001E 003C 07 00"));
    QCOMPARE(m.exciter.syncs(), 1);
    QByteArray channels = m.ask(0x0294, hexBytes("00 08 000000000000")).data;
    // Channel 8's eight bytes sit at offset 64 of the table read back.
    QCOMPARE(channels.mid(64, 8), hexBytes("01 0008 05 000F 0000"));
    channels.replace(64, 8, hexBytes("00 012C 09 000F 0000"));
    // Rewriting those bytes and sending the whole table back sets channel 8: 012C is id 300, and
    // the first byte 00 leaves it disabled.
    QCOMPARE(m.ask(0x0294, channels).data, channels);
    QCOMPARE(m.exciter.channel(8).id, uint16_t(300));
    QVERIFY(!m.exciter.channel(8).enabled);
}

QTEST_GUILESS_MAIN(ModuleModelsTests)
#include "module_models_tests.moc"
