// The module pages against a simulated module: the Wi-Fi settings that take several
// exchanges, the network scan in unframed lines, the exciter's mode record and the
// READER delay boxes its message mode carries, the module port.
#include <QAbstractButton>
#include <QTableWidget>
#include <QtTest>

#include "exciter_model.h"
#include "gui_fixture.h"
#include "module_port_model.h"
#include "shell/trace_log.h"
#include "wifi_model.h"

namespace {

// Model codes handed to GuiFixture as its second argument, choosing the kind of simulated device
// each test opens its pages against.
constexpr uint16_t kWiFiModule = 0x0711;
constexpr uint16_t kExciter = 0x0105;
constexpr uint16_t kIoModule = 0x0311;

// fromHex turns each pair of hex digits into one byte, so "012C" becomes 0x01, 0x2C; every record
// below is written this way.
QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

// A 40-byte text record: selector, seven zeros, the text, zeros.
QByteArray TextRecord(uint8_t selector, const QByteArray &text)
{
    // Starts as forty zero bytes so every byte outside the selector and the text stays zero; the
    // selector takes byte 0 and the text starts at byte 8.
    QByteArray r(40, '\0');
    r[0] = char(selector);
    // replace overwrites text.size() bytes in place, so the record stays forty bytes long; a
    // 32-byte text such as the full SSID fills bytes 8 to 39 exactly.
    r.replace(8, int(text.size()), text);
    return r;
}

QList<uint16_t> Commands(const QList<SimRequest> &requests)
{
    // Keeps the commands in send order, so one comparison checks both which exchanges ran and
    // their sequence.
    QList<uint16_t> c;
    for (const auto &r : requests)
        c << r.command;
    return c;
}

bool Open(GuiFixture &f, const char *page)
{
    // Identify is attempted only once the TCP link is up; a false return lets the caller's QVERIFY
    // end the test before any page is shown.
    if (!f.connectTcp() || !f.identify())
        return false;
    f.showPage(QLatin1String(page));
    // Clearing after the page is shown keeps the connect, identify and page traffic out of the
    // later checks; the raw input lines are cleared too because the scan test compares every
    // unframed line received.
    f.clearRequests();
    f.device.rawInput().clearLines();
    return true;
}

QString Cell(GuiFixture &f, int row, int column)
{
    // A cell never filled has no item, and the empty QString returned then matches an expected
    // blank cell.
    const QTableWidgetItem *item = f.control<QTableWidget>(QStringLiteral("sgWiFiSSID"))->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// Each test slot builds its own GuiFixture, so no device or page state carries between tests; each
// _data slot supplies rows to the slot of the same name.
class ModulePagesTests : public QObject {
    Q_OBJECT
private slots:
    void wifiSetModeSendsThreeRecordsAndShowsTheAnswers();
    void wifiSilentExchangeLeavesItsFieldAndTheRestRun();
    void wifiGetTcpIpSelectsTheModulesLinkKindOnly();
    void wifiTcpIpFieldTypedWrongSendsNothing_data();
    void wifiTcpIpFieldTypedWrongSendsNothing();
    void wifiScan_data();
    void wifiScan();
    void exciterModeActions_data();
    void exciterModeActions();
    void exciterMessageModeCarriesTheReaderDelays();
    void exciterReaderDelayThatDoesNotFitIsRefused();
    void exciterChannelRefusalNamesItsBox();
    void modulePortFormatAndTiming();
};

void ModulePagesTests::wifiSetModeSendsThreeRecordsAndShowsTheAnswers()
{
    GuiFixture f(ToolEdition::Shipped(), kWiFiModule);
    WifiModel &wifi = WifiModel::attach(f.device);
    QVERIFY(Open(f, "tsWiFi"));
    // Network index 1, auth index 0 and reboot 300 are chosen so each lands in its own byte of the
    // mode record checked below.
    f.setIndex(QStringLiteral("cmbWiFiNetwork"), 1);
    f.setIndex(QStringLiteral("cmbWiFiAuthMode"), 0);
    f.setText(QStringLiteral("edWiFiReboot"), QStringLiteral("300"));
    const QByteArray ssid32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // the whole field
    f.setText(QStringLiteral("edWiFiJoinSSID"), QString::fromLatin1(ssid32));
    f.setText(QStringLiteral("edWiFiPSKKey"), QStringLiteral("secret-pass"));
    f.click(QStringLiteral("btnSetWiFiMode"));

    const QList<SimRequest> req = f.requests();
    // Set writes the mode record with 0x0711, then one 0x0712 text record per text: selector 0 for
    // the SSID, selector 1 for the key.
    QCOMPARE(Commands(req), (QList<uint16_t>{0x0711, 0x0712, 0x0712}));
    // Network index 1 sits in byte 1, auth index 0 in byte 4, and the reboot 300 = 0x012C in bytes
    // 6 and 7, high byte first.
    QCOMPARE(req[0].data, Hex("000100000000012C"));
    QCOMPARE(req[1].data, TextRecord(0, ssid32));
    QCOMPARE(req[2].data, TextRecord(1, "secret-pass"));
    // The simulated module keeps all 32 characters, so a name that fills its field is sent with no
    // terminating zero.
    QCOMPARE(wifi.text(0), ssid32);
    QCOMPARE(f.message(), QStringLiteral("Command ok."));

    // Get reads the three back: the mode without data, each text by its selector.
    wifi.setModeRecord(Hex("0000000001000258"));
    wifi.setText(0, "Office");
    wifi.setText(1, "p4ss");
    // Clearing the requests here leaves only the Get exchanges for the checks below.
    f.clearRequests();
    f.click(QStringLiteral("btnGetWiFiMode"));
    const QList<SimRequest> get = f.requests();
    QCOMPARE(Commands(get), (QList<uint16_t>{0x0711, 0x0712, 0x0712}));
    QCOMPARE(get[0].data, QByteArray());
    // Each text read sends an eight-byte record carrying only its selector in byte 0.
    QCOMPARE(get[1].data, Hex("0000000000000000"));
    QCOMPARE(get[2].data, Hex("0100000000000000"));
    // Read back from 0000000001000258: byte 1 = 0 gives network index 0, byte 4 = 1 gives auth
    // index 1, and 0x0258 = 600 fills the reboot box.
    QCOMPARE(f.index(QStringLiteral("cmbWiFiNetwork")), 0);
    QCOMPARE(f.index(QStringLiteral("cmbWiFiAuthMode")), 1);
    QCOMPARE(f.text(QStringLiteral("edWiFiReboot")), QStringLiteral("600"));
    QCOMPARE(f.text(QStringLiteral("edWiFiJoinSSID")), QStringLiteral("Office"));
    QCOMPARE(f.text(QStringLiteral("edWiFiPSKKey")), QStringLiteral("p4ss"));
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
}

void ModulePagesTests::wifiSilentExchangeLeavesItsFieldAndTheRestRun()
{
    GuiFixture f(ToolEdition::Shipped(), kWiFiModule);
    WifiModel &wifi = WifiModel::attach(f.device);
    // The stored texts differ from what is typed below, so each box shows on its own whether its
    // read was answered.
    wifi.setText(0, "Office");
    wifi.setText(1, "p4ss");
    QVERIFY(Open(f, "tsWiFi"));
    f.setText(QStringLiteral("edWiFiJoinSSID"), QStringLiteral("typed"));
    f.setText(QStringLiteral("edWiFiPSKKey"), QStringLiteral("typed too"));
    // The network name's read goes unanswered.
    QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [&](const SimRequest &r) {
        // The slot runs for every request the device receives; only a 0x0711 request arms the
        // silent fault, and the checks below show the SSID box is the one left without an answer
        // while the key read is still answered.
        if (r.command == 0x0711) {
            SimFaults silent;
            silent.silent = true;
            f.device.setNextFaults(silent);
        }
    });
    f.click(QStringLiteral("btnGetWiFiMode"));

    // All three exchanges still go out: one unanswered read does not cut the sequence short.
    QCOMPARE(Commands(f.requests()), (QList<uint16_t>{0x0711, 0x0712, 0x0712}));
    // The unanswered read leaves the typed SSID in place instead of blanking it.
    QCOMPARE(f.text(QStringLiteral("edWiFiJoinSSID")), QStringLiteral("typed"));
    QCOMPARE(f.text(QStringLiteral("edWiFiPSKKey")), QStringLiteral("p4ss"));
    // One failed exchange turns the whole result into an error although the key read succeeded.
    QVERIFY(f.message().startsWith(QStringLiteral("Command error!")));
    // The button is enabled again after the failure, so the page is not left waiting on the lost
    // answer.
    QVERIFY(f.enabled(QStringLiteral("btnGetWiFiMode")));
}

void ModulePagesTests::wifiGetTcpIpSelectsTheModulesLinkKindOnly()
{
    GuiFixture f(ToolEdition::Shipped(), kWiFiModule);
    WifiModel &wifi = WifiModel::attach(f.device);
    wifi.setAddressRecord(Hex("00000000C0A8010AFFFFFF00C0A801FE"));
    wifi.setLinkRecord(0, Hex("0000000000000000138A000000000000"));
    wifi.setLinkRecord(1, Hex("01000000000000001389177CC0A80164"));
    wifi.setLinkRecord(3, Hex("03000000000000001389177CC0A80165"));
    // The module reports kind 3 as active, which must win over the server button checked on the
    // page before Get.
    wifi.setLinkKind(3);
    QVERIFY(Open(f, "tsWiFi"));
    f.control<QAbstractButton>(QStringLiteral("rbWiFiTCPServer"))->setChecked(true);
    f.click(QStringLiteral("btnGetWiFiTCPIP"));

    const QList<SimRequest> req = f.requests();
    // Get reads the addresses with 0x0713, then one 0x0714 record for each of kinds 0, 1 and 3,
    // each request naming its kind in byte 0; kind 2 is never read.
    QCOMPARE(Commands(req), (QList<uint16_t>{0x0713, 0x0714, 0x0714, 0x0714}));
    QCOMPARE(req[0].data, QByteArray());
    QCOMPARE(req[1].data, Hex("0000000000000000"));
    QCOMPARE(req[2].data, Hex("0100000000000000"));
    QCOMPARE(req[3].data, Hex("0300000000000000"));
    QCOMPARE(f.text(QStringLiteral("edWiFiIP")), QStringLiteral("192.168.1.10"));
    QCOMPARE(f.text(QStringLiteral("edWiFiNetMask")), QStringLiteral("255.255.255.0"));
    QCOMPARE(f.text(QStringLiteral("edWiFiGateway")), QStringLiteral("192.168.1.254"));
    // Kind 3 shows as the UDP button, and the two TCP buttons end unchecked.
    QVERIFY(!f.checked(QStringLiteral("rbWiFiTCPServer")));
    QVERIFY(!f.checked(QStringLiteral("rbWiFiTCPClient")));
    QVERIFY(f.checked(QStringLiteral("rbWiFiUDP")));
    // The local port from the server's record, the peer from the client's.
    QCOMPARE(f.text(QStringLiteral("edWiFiLocalPort")), QStringLiteral("5002"));
    // The remote port and address come from the client record, not from kind 3's record, whose
    // address ends in 0x65.
    QCOMPARE(f.text(QStringLiteral("edWiFiRemotePort")), QStringLiteral("6012"));
    QCOMPARE(f.text(QStringLiteral("edWiFiRemoteIP")), QStringLiteral("192.168.1.100"));
    QCOMPARE(f.message(), QStringLiteral("Command ok."));

    // Set sends the addresses, then each kind with the chosen one marked.
    f.control<QAbstractButton>(QStringLiteral("rbWiFiTCPClient"))->setChecked(true);
    f.clearRequests();
    f.click(QStringLiteral("btnSetWiFiTCPIP"));
    const QList<SimRequest> set = f.requests();
    QCOMPARE(Commands(set), (QList<uint16_t>{0x0713, 0x0714, 0x0714, 0x0714}));
    QCOMPARE(set[0].data, Hex("00000000C0A8010AFFFFFF00C0A801FE"));
    // The server record carries only the local port 0x138A from the page; its remote bytes are
    // zero.
    QCOMPARE(set[1].data, Hex("0000000000000000138A000000000000"));
    // Byte 1 = 01 marks the client as the chosen kind; its local port is now the page's 5002
    // rather than the 5001 read earlier.
    QCOMPARE(set[2].data, Hex("0101000000000000138A177CC0A80164"));
    // Kind 3 gets the same ports and address as the client, but byte 1 stays 00 because it is not
    // chosen.
    QCOMPARE(set[3].data, Hex("0300000000000000138A177CC0A80164"));
    QVERIFY(f.checked(QStringLiteral("rbWiFiTCPClient")));
    QVERIFY(!f.checked(QStringLiteral("rbWiFiUDP")));
    // The module now reports kind 1, so the marked record switched its active link.
    QCOMPARE(wifi.linkKind(), std::optional<uint8_t>(1));
}

void ModulePagesTests::wifiTcpIpFieldTypedWrongSendsNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Each row spoils one field: an octet over 255, an address of three parts, a port past 65535
    // and a name where an address belongs.
    QTest::newRow("address") << "edWiFiIP" << "192.168.1.300";
    QTest::newRow("gateway") << "edWiFiGateway" << "192.168.1";
    QTest::newRow("port over 16 bits") << "edWiFiLocalPort" << "65536";
    QTest::newRow("remote address") << "edWiFiRemoteIP" << "host";
}

void ModulePagesTests::wifiTcpIpFieldTypedWrongSendsNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    GuiFixture f(ToolEdition::Shipped(), kWiFiModule);
    WifiModel::attach(f.device);
    QVERIFY(Open(f, "tsWiFi"));
    f.setText(field, text);
    f.click(QStringLiteral("btnSetWiFiTCPIP"));
    // Not even the address record goes out, so every field is checked before the first exchange
    // rather than the set failing midway.
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(f.messageBoxes.size(), 1);
    // The single message box quotes the rejected text; the message is printed if it does not.
    QVERIFY2(f.messageBoxes[0].contains(text), qPrintable(f.messageBoxes[0]));
}

void ModulePagesTests::wifiScan_data()
{
    QTest::addColumn<bool>("chipAnswers");
    QTest::addColumn<int>("networks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("lineEnd");  // the chip ends its list with CR LF
    // Three pieces, the last after the settling time: the list is shown whole only
    // when the read goes on past the first piece.
    QTest::newRow("list in pieces") << true << 3 << true << true;
    // An empty list is not reported as Command ok. even though the chip answered.
    QTest::newRow("no network in range") << true << 0 << false << true;
    // Without WifiModel attached nothing answers the AT lines, so the page runs into its time-out.
    QTest::newRow("silent module") << false << 0 << false << true;
    // Without CR LF the list is what arrived when the time-out ended: 36 bytes, one row.
    QTest::newRow("one network, no CR LF") << true << 1 << true << false;
    QTest::newRow("list in pieces, no CR LF") << true << 3 << true << false;
}

void ModulePagesTests::wifiScan()
{
    QFETCH(bool, chipAnswers);
    QFETCH(int, networks);
    QFETCH(bool, ok);
    QFETCH(bool, lineEnd);
    GuiFixture f(ToolEdition::Shipped(), kWiFiModule);
    if (chipAnswers) {
        WifiModel &wifi = WifiModel::attach(f.device);
        // Each network is a name, a mode number and an RSSI magnitude; the page shows mode 2 as
        // WPA2, 0 as OPEN, 7 as an empty cell, and RSSI 67 as -67.
        const QList<WifiModel::Network> all{{"Office", 2, 67}, {"Guest", 0, 80}, {"Lab", 7, 45}};
        // mid(0, networks) keeps the first networks entries, so the row's count picks how many the
        // chip lists.
        wifi.setNetworks(all.mid(0, networks));
        wifi.setScanPieces(3, 1150);
        if (!lineEnd) {
            wifi.setScanEnd(QByteArray());
            // With no line end the answer is 2 bytes plus 34 per network: one network gives 36
            // bytes, three give 104.
            QCOMPARE(wifi.scanAnswer().size(), 2 + 34 * networks);
        }
    }
    QVERIFY(Open(f, "tsWiFiFactory"));
    // What an earlier scan showed goes first.
    auto *grid = f.control<QTableWidget>(QStringLiteral("sgWiFiSSID"));
    // Rows 1 to 19 get stale text so the checks below show the scan blanks every row past the new
    // list instead of only overwriting the rows it fills.
    for (int row = 1; row <= 19; ++row)
        grid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("old")));
    f.click(QStringLiteral("btnWiFiScan"));

    // The four AT lines each end in CR LF; they are checked only when the chip is attached.
    if (chipAnswers)
        QCOMPARE(f.device.rawInput().received(),
                 QByteArray("at+rsi_reset\r\nat+rsi_band=0\r\nat+rsi_init\r\nat+rsi_scan=0\r\n"));
    // The scan speaks only in raw lines, so no framed request is logged.
    QVERIFY(f.requests().isEmpty());
    // The request box holds the last line sent, at+rsi_scan=0 with CR LF, as uppercase hex bytes
    // each followed by a space.
    QCOMPARE(f.text(QStringLiteral("edRequest")), QStringLiteral("61 74 2B 72 73 69 5F 73 63 61 6E 3D 30 0D 0A "));
    QCOMPARE(f.message().startsWith(QStringLiteral("Command ok.")), ok);
    const QStringList rows[] = {{"SSID", "MODE", "RSSI"}, {"Office", "WPA2", "-67"}, {"Guest", "OPEN", "-80"},
                                {"Lab", "", "-45"}};
    for (int row = 0; row < 20; ++row) {
        // Row 0 always expects the header, even with no network; every row past the network count
        // must be blank, including those given old text.
        const QStringList expected = row == 0 || row <= networks ? rows[row] : QStringList{"", "", ""};
        for (int c = 0; c < 3; ++c)
            QCOMPARE(Cell(f, row, c), expected[c]);
    }
    // A silent module leaves the response box ending in the time-out text.
    if (!chipAnswers)
        QVERIFY(f.text(QStringLiteral("edResponse")).endsWith(QStringLiteral("Communication timeout!")));
    // Every line's answer is in the trace's lines, the list as it arrived (the last
    // one's on the window's next turn).
    QCoreApplication::processEvents();
    const QStringList all = f.window->traceLog().lines();
    QVERIFY(all.size() >= 8);
    // The last eight trace lines are taken as four request and answer pairs, the odd indexes being
    // the answers.
    const QStringList trace = all.mid(all.size() - 8);
    // Each of the first three answers must be OK CR LF, 4F 4B 0D 0A, with ok in the next tab
    // field; the loop does nothing when the chip is silent.
    for (int i = 1; i < 7 && chipAnswers; i += 2)
        QCOMPARE(trace[i].section(QLatin1Char('\t'), 2, 3), QStringLiteral("4F 4B 0D 0A\tok"));
    if (chipAnswers) {
        const QByteArray list = WifiModel::attach(f.device).scanAnswer();
        // The eighth line carries the whole scan answer as uppercase spaced hex, whether it came
        // in pieces or without CR LF.
        QCOMPARE(trace[7].section(QLatin1Char('\t'), 2, 2), QString::fromLatin1(list.toHex(' ').toUpper()));
    }
}

void ModulePagesTests::exciterModeActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("powerShown");
    // Record layout shared by the rows: byte 1 mode, bytes 2-3 delay, bytes 4-5 loop, byte 6
    // power; set sends the typed mode 1, delay 5, loop 0x14 = 20 and power 3.
    QTest::newRow("set") << "btnSetExciter" << "3" << Hex("0001000500140300") << "3";
    // Preset buttons replace mode, delay and loop but keep the typed power: #3 of 4 sends mode 0,
    // delay 0x1E = 30, loop 0x3C = 60 and power 7.
    QTest::newRow("#3 of 4") << "btnSetExciter43" << "7" << Hex("0000001E003C0700") << "7";
    QTest::newRow("#1 of 2") << "btnSetExciter21" << "2" << Hex("00010000001E0200") << "2";
    // The sync pulse carries power 0; the box keeps the typed power.
    QTest::newRow("sync") << "btnExciterSync" << "9" << Hex("0001000500140000") << "9";
    // An empty sent column marks a refusal: power that is not a number stops the send, for preset
    // buttons too.
    QTest::newRow("power not a number") << "btnSetExciter" << "x" << QByteArray() << "x";
    QTest::newRow("preset, power not a number") << "btnSetExciter44" << "-" << QByteArray() << "-";
}

void ModulePagesTests::exciterModeActions()
{
    QFETCH(QString, button);
    QFETCH(QString, power);
    QFETCH(QByteArray, sent);
    QFETCH(QString, powerShown);
    GuiFixture f(ToolEdition::Shipped(), kExciter);
    ExciterModel &exciter = ExciterModel::attach(f.device);
    // The module starts with mode 0, delay 15, loop 30 and power 4, unlike every row, so a refusal
    // shows the record unchanged.
    exciter.setModeRecord(Hex("0000000F001E0400"));
    QVERIFY(Open(f, "tsPulsarS"));
    // The page's own values are mode 1, delay 5 and loop 20, which the set and sync rows send.
    f.setIndex(QStringLiteral("cmbExciterMode"), 1);
    f.setText(QStringLiteral("edExciterDelay"), QStringLiteral("5"));
    f.setText(QStringLiteral("edExciterLoop"), QStringLiteral("20"));
    f.setText(QStringLiteral("edExciterPower"), power);
    f.click(button);

    if (sent.isEmpty()) {
        // Refused: the exciter keeps its role and slot, the page what was typed.
        QVERIFY(f.requests().isEmpty());
        QCOMPARE(f.messageBoxes.size(), 1);
        QCOMPARE(exciter.modeRecord(), Hex("0000000F001E0400"));
        QCOMPARE(f.index(QStringLiteral("cmbExciterMode")), 1);
        return;
    }
    QCOMPARE(f.requests().size(), 1);
    // Every action, preset or sync, goes out as the same 0x0291 command with one record.
    QCOMPARE(f.lastRequest().command, uint16_t(0x0291));
    QCOMPARE(f.lastRequest().data, sent);
    // The page shows the answer's mode, delay and loop; comparing only low bytes holds because
    // every value here is under 256.
    QCOMPARE(f.index(QStringLiteral("cmbExciterMode")), int(uint8_t(sent[1])));
    QCOMPARE(f.text(QStringLiteral("edExciterDelay")), QString::number(uint8_t(sent[3])));
    QCOMPARE(f.text(QStringLiteral("edExciterLoop")), QString::number(uint8_t(sent[5])));
    QCOMPARE(f.text(QStringLiteral("edExciterPower")), powerShown);
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
}

void ModulePagesTests::exciterMessageModeCarriesTheReaderDelays()
{
    GuiFixture f(ToolEdition::Shipped(), kExciter);
    QVERIFY(Open(f, "tsPulsarS"));
    // The READER page is not shown for this model; its boxes still hold the delays.
    f.setText(QStringLiteral("edMessageLedDelay"), QStringLiteral("025"));
    // The $ prefix reads as hex, so $28 goes out as 0x0028 = 40, while 025 is decimal 25 = 0x0019.
    f.setText(QStringLiteral("edMessageBeepDelay"), QStringLiteral("$28"));
    f.setIndex(QStringLiteral("cmbMessageLed2"), 2);
    f.setChecked(QStringLiteral("chkActiveLed2"), true);
    f.click(QStringLiteral("btnSetMessageMode2"));

    QCOMPARE(f.requests().size(), 1);
    QCOMPARE(f.lastRequest().command, uint16_t(0x0204));
    // Bytes 2-3 carry the LED delay 0x0019 and bytes 4-5 the beep delay 0x0028; byte 1 holds the
    // LED choice and the tick as 0x82.
    QCOMPARE(f.lastRequest().data, Hex("0082001900280000"));
    // The answer's delays go back into the READER page's boxes.
    QCOMPARE(f.text(QStringLiteral("edMessageLedDelay")), QStringLiteral("25"));
    // The boxes are rewritten in plain decimal, so 025 comes back as 25 and $28 as 40.
    QCOMPARE(f.text(QStringLiteral("edMessageBeepDelay")), QStringLiteral("40"));
    QCOMPARE(f.index(QStringLiteral("cmbMessageLed2")), 2);
    QVERIFY(f.checked(QStringLiteral("chkActiveLed2")));
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
}

void ModulePagesTests::exciterReaderDelayThatDoesNotFitIsRefused()
{
    GuiFixture f(ToolEdition::Shipped(), kExciter);
    QVERIFY(Open(f, "tsPulsarS"));
    // Three characters fit the box; -1 would go out as 65535.
    f.setText(QStringLiteral("edMessageBeepDelay"), QStringLiteral("-1"));
    // The two-character -1 fits the box but is refused before any request is sent.
    f.click(QStringLiteral("btnSetMessageMode2"));
    QVERIFY(f.requests().isEmpty());
    // The refusal names the box's caption and the 0 to 65535 range it must meet.
    QCOMPARE(f.messageBoxes, QStringList{QStringLiteral("Card BEEP: '-1' is not a number from 0 to 65535")});
}

// Twenty-four boxes in eight channels, three captions: the refusal tells which one.
void ModulePagesTests::exciterChannelRefusalNamesItsBox()
{
    GuiFixture f(ToolEdition::Shipped(), 0x0211);
    QVERIFY(Open(f, "tsPulsarM"));
    // Only the third channel's delay box is spoiled, so the caption must single out CH#3 among the
    // like boxes.
    f.setText(QStringLiteral("edM8Delay3"), QStringLiteral("-1"));
    f.click(QStringLiteral("btnSetM8"));
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(f.messageBoxes, QStringList{QStringLiteral("CH#3 Delay: '-1' is not a number from 0 to 65535")});
    QCOMPARE(f.message(), QStringLiteral("Command error!"));
    // Focus moves to the rejected box.
    QCOMPARE(f.window->focusWidget(), f.control(QStringLiteral("edM8Delay3")));
}

void ModulePagesTests::modulePortFormatAndTiming()
{
    GuiFixture f(ToolEdition::Shipped(), kIoModule);
    ModulePortModel &port = ModulePortModel::attach(f.device);
    // Format record: byte 0 = 15 selects 230400, byte 1 = 0 parity index 0, byte 3 = 1 stop index
    // 1.
    port.setFormatRecord(Hex("0F00010100000000"));
    QVERIFY(Open(f, "tsModuleComm"));
    f.click(QStringLiteral("btnGetBaud2"));
    QCOMPARE(f.lastRequest().data, QByteArray());
    QCOMPARE(f.text(QStringLiteral("cmbBaud2")), QStringLiteral("230400"));
    QCOMPARE(f.index(QStringLiteral("cmbParity2")), 0);
    QCOMPARE(f.index(QStringLiteral("cmbStop2")), 1);

    // A time-out that is no number sends 100; the other two boxes their own values.
    f.setText(QStringLiteral("edCommTimeout2"), QStringLiteral("ab"));
    f.setText(QStringLiteral("edCommTxDelay2"), QStringLiteral("7"));
    f.click(QStringLiteral("btnSetCommDelay2"));
    QCOMPARE(f.lastRequest().command, uint16_t(0x0702));
    // 0x0064 = 100 is the fallback, 0x0007 the typed 7, and 0x000A = 10 the receive delay box this
    // test leaves alone.
    QCOMPARE(f.lastRequest().data, Hex("00640007000A0000"));
    // The time-out box shows 100 afterwards rather than the typed ab.
    QCOMPARE(f.text(QStringLiteral("edCommTimeout2")), QStringLiteral("100"));
    QCOMPARE(f.message(), QStringLiteral("Command ok."));

    f.click(QStringLiteral("btnSetRfTx"));
    // The radio transmit goes out as 0x604F with 03 in byte 0 and the rest zero, the record
    // BuildRadioTransmit writes.
    QCOMPARE(f.lastRequest().command, uint16_t(0x604F));
    QCOMPARE(f.lastRequest().data, Hex("0300000000000000"));
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
}

QTEST_MAIN(ModulePagesTests)
#include "module_pages_tests.moc"
