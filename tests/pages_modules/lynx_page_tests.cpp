// The LYNX, LynxD and ORBIT pages against a simulated radio: the settings rows with
// their exact requests and what the page shows back, the output set of three exchanges
// that holds the pages busy, the device information of either length, the LED boards
// framed and raw, the raw radio exchange of "Send TX Data All", and what a form typed
// wrong refuses.
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QtTest>

#include "gui_fixture.h"
#include "lynx_model.h"
#include "orbit_model.h"

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected data
// only aid reading.
QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

constexpr uint16_t kLynx = 0x8461;
constexpr uint16_t kLynxD = 0x8462;
constexpr uint16_t kOrbit = 0x8472;

// A connected window showing one radio page, the radio behind it.
struct RadioFixture {
    // Both radio models are attached to the same simulated device whatever the model code, so any
    // test can reach either. f is declared before lynx and orbit, and must stay so, because their
    // initialisers use f.device.
    explicit RadioFixture(uint16_t model) : f(ToolEdition::Shipped(), model), lynx(&LynxModel::attach(f.device)),
                                            orbit(&OrbitModel::attach(f.device)) {}
    // Connecting and identifying run first, and the open fails if either fails. The request log
    // and the raw radio packets are cleared only after the page is shown, so a test counts just
    // what its own clicks send.
    bool open(const char *page)
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QLatin1String(page));
        f.clearRequests();
        lynx->clearRadioPackets();
        return true;
    }
    // Only the exact text Command ok. counts. Any other result line, such as the not-in-the-list
    // report, is a failure.
    bool resultOk() const { return f.message() == QLatin1String("Command ok."); }

    GuiFixture f;
    LynxModel *lynx;
    OrbitModel *orbit;
};

// Counts the times a widget turns enabled.
class EnableCounter : public QObject {
public:
    // The counter installs itself on the widget it watches and counts only EnabledChange events
    // after which the widget is enabled, so disabling is not counted. Returning false lets every
    // event go on to the widget.
    explicit EnableCounter(QWidget *w) : w_(w) { w->installEventFilter(this); }
    int enabledTimes = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == w_ && e->type() == QEvent::EnabledChange && w_->isEnabled())
            ++enabledTimes;
        return false;
    }

private:
    QWidget *w_;
};

}  // namespace

// Each row-driven test has a _data function whose rows QtTest feeds to it through QFETCH.
class LynxPageTests : public QObject {
    Q_OBJECT
private slots:
    void settingsRows_data();
    void settingsRows();
    void refusedSettings_data();
    void refusedSettings();
    void answerByteOutsideList();
    void outputSetHoldsPagesForThreeExchanges();
    void inputs();
    void deviceInfo_data();
    void deviceInfo();
    void radioTxAll_data();
    void radioTxAll();
    void radioTxOne();
    void velaMessage();
    void velaTextInLanguageSet();
    void numberBoard();
    void lynxdRows_data();
    void lynxdRows();
    void orbitGainSetAndGet();
    void orbitRows();
    void defaults_data();
    void defaults();
};

// ---- Lynx settings ----------------------------------------------------------------------

void LynxPageTests::settingsRows_data()
{
    // For combo boxes, typed is the list index as text; the test sets the check boxes itself.
    QTest::addColumn<QString>("control");  // what the row edits
    QTest::addColumn<QString>("typed");    // text typed, or the list index / check names
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("shown");  // the control's text after the answer

    // Index 15 goes out as 0x1A, which is 26, and comes back as that channel's item, so the sent
    // byte is the list index plus 11.
    QTest::newRow("channel 26") << "cmbLynxChannel" << "15" << "btnLynxSetChannel" << 0x6054
                                << Hex("1A00000000000000") << "26- 2480MHz";
    // The PAN ID is typed in lower case, sent as the two bytes 12 AB and shown back in upper case.
    QTest::newRow("pan id hex") << "edLynxPanId" << "12ab" << "btnLynxSetPanId" << 0x6051
                                << Hex("12AB000000000000") << "12AB";
    QTest::newRow("role router") << "cmbLynxMode" << "1" << "btnLynxSetMode" << 0x6050
                                 << Hex("0100000000000000") << "Router";
    QTest::newRow("trans bypass") << "cmbLynxTran" << "0" << "btnLynxSetTran" << 0x6060
                                  << Hex("0000000000000000") << "Bypass";
    // 65535 is the largest value that fits the 16-bit word, sent as FFFF.
    QTest::newRow("rf idle") << "edLynxIdleTime" << "65535" << "btnLynxSetIdleTime" << 0x6055
                             << Hex("FFFF000000000000") << "65535";
    // 300 is 0x012C, sent high byte first.
    QTest::newRow("com idle") << "edLynxComIdleTime" << "300" << "btnLynxSetcomIdleTime" << 0x6056
                              << Hex("012C000000000000") << "300";
    // 32 hex digits fill all 16 data bytes.
    QTest::newRow("key") << "edLynxKey" << "00112233445566778899AABBCCDDEEFF" << "btnLynxSetKey" << 0x6052
                         << Hex("00112233445566778899AABBCCDDEEFF") << "00112233445566778899AABBCCDDEEFF";
    // ID, S/N and CRC checked with AES-128: 0x0C21; the boxes come back from the answer.
    QTest::newRow("id mode") << "cmbLynxRxEncrypt" << "2" << "btnLynxSetIdMode" << 0x6061
                             << Hex("0000 0C21 00000000") << "AES-128";
}

void LynxPageTests::settingsRows()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QString, shown);
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    // Combo rows take their index from typed; every other row types the text.
    if (control.startsWith(QLatin1String("cmb")))
        r.f.setIndex(control, typed.toInt());
    else
        r.f.setText(control, typed);
    // The ID mode is also built from the check boxes, so the test turns ID, S/N and CRC on and PIN
    // off to get 0x0C21.
    if (button == QLatin1String("btnLynxSetIdMode")) {
        r.f.setChecked("chkLynxRxID", true);
        r.f.setChecked("chkLynxRxSN", true);
        r.f.setChecked("chkLynxRxCRC", true);
        r.f.setChecked("chkLynxRxPIN", false);
    }
    r.f.click(button);
    // There is exactly one request: the Set sends, and its answer refills the control, which must
    // then read shown.
    QCOMPARE(r.f.requests().size(), 1);
    QCOMPARE(int(r.f.lastRequest().command), command);
    QCOMPARE(r.f.lastRequest().data.toHex(), data.toHex());
    QVERIFY(r.resultOk());
    QCOMPARE(r.f.text(control), shown);

    // Get answers the same record into a page that forgot what was typed.
    if (control.startsWith(QLatin1String("ed")))
        r.f.setText(control, QString());
    else
        r.f.setIndex(control, 0);
    // The Get button's name is the Set name with Set changed to Get. btnLynxSetcomIdleTime becomes
    // btnLynxGetcomIdleTime, and the second replace turns that into btnLynxGetComIdleTime.
    r.f.click(QString(button).replace(QLatin1String("Set"), QLatin1String("Get"))
                  .replace(QLatin1String("Getcom"), QLatin1String("GetCom")));
    QCOMPARE(int(r.f.lastRequest().command), command);
    // Get sends the same command with no data.
    QVERIFY(r.f.lastRequest().data.isEmpty());
    QVERIFY(r.resultOk());
    QCOMPARE(r.f.text(control), shown);
    if (button == QLatin1String("btnLynxSetIdMode")) {
        // The boxes are read back from the answer word: the three that were set are on and the
        // other two are off.
        QVERIFY(r.f.checked("chkLynxRxID") && r.f.checked("chkLynxRxSN") && r.f.checked("chkLynxRxCRC"));
        QVERIFY(!r.f.checked("chkLynxRxPIN") && !r.f.checked("chkLynxRxBCC"));
    }
}

// Nothing goes out for a field that cannot be sent as typed.
void LynxPageTests::refusedSettings_data()
{
    // In these rows the key needs 32 hex digits; the PAN ID is hex, so G is refused; 70000 does
    // not fit 16 bits; 02E824F has seven digits, an odd count that cannot make whole bytes; XX is
    // not hex.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::newRow("key of 31 digits") << "edLynxKey" << "5A3C96E1027BD48F6E19C2A7305B8D1" << "btnLynxSetKey";
    QTest::newRow("key not hex") << "edLynxKey" << "5A3C96E1027BD48F6E19C2A7305B8DZZ" << "btnLynxSetKey";
    QTest::newRow("pan id letters") << "edLynxPanId" << "12G4" << "btnLynxSetPanId";
    QTest::newRow("idle time past 16 bits") << "edLynxIdleTime" << "70000" << "btnLynxSetIdleTime";
    QTest::newRow("tx data odd") << "edLynxTxData" << "02E824F" << "btnLynxTxAll";
    QTest::newRow("tx data not hex") << "edLynxTxDataOne" << "02XX" << "btnLynxTxOne";
}

void LynxPageTests::refusedSettings()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    r.f.setText(control, typed);
    r.f.click(button);
    // A refusal sends neither a command frame nor a raw radio packet, and it raises exactly one
    // message box.
    QVERIFY(r.f.requests().isEmpty());
    QVERIFY(r.lynx->radioPackets().isEmpty());
    QCOMPARE(r.f.messageBoxes.size(), 1);
}

// A channel byte below 11 names no item: no selection, and the result line says so.
void LynxPageTests::answerByteOutsideList()
{
    RadioFixture r(kLynx);
    // The record is set before open so that the page's first Get reads 0x05.
    r.lynx->setRecord(LynxModel::kChannel, Hex("0500000000000000"));
    QVERIFY(r.open("tsLynx"));
    r.f.click("btnLynxGetChannel");
    // The combo shows no selection (-1), not an earlier index.
    QCOMPARE(r.f.index("cmbLynxChannel"), -1);
    QVERIFY(!r.resultOk());
    QVERIFY2(r.f.message().endsWith(QStringLiteral(": 0x05 is not in the list")), qPrintable(r.f.message()));
}

// ---- Outputs and inputs ---------------------------------------------------------------

void LynxPageTests::outputSetHoldsPagesForThreeExchanges()
{
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    r.f.setChecked("chkLynxDo1", true);
    r.f.setChecked("chkLynxDo2", false);
    // This counts each time the command pages turn enabled. The handler records that count as each
    // request arrives, so any re-enabling between the exchanges would show up as a non-zero entry.
    EnableCounter pages(r.f.control("pcCommand"));
    QList<int> enabledBeforeRequest;
    QObject::connect(&r.f.device, &SimDevice::requestReceived, &r.f.device,
                     [&](const SimRequest &) { enabledBeforeRequest << pages.enabledTimes; });
    // One click drives three 0x6012 exchanges.
    r.f.click("btnLynxSetDo");

    const QList<SimRequest> req = r.f.requests();
    QCOMPARE(req.size(), 3);
    for (const SimRequest &q : req)
        QCOMPARE(q.command, uint16_t(0x6012));
    // The first two requests carry the ASCII characters 01 and then 10, each followed by six zero
    // bytes; the third has no data and reads the outputs back.
    QCOMPARE(req[0].data, QByteArray("01") + QByteArray(6, '\0'));
    QCOMPARE(req[1].data, QByteArray("10") + QByteArray(6, '\0'));
    QVERIFY(req[2].data.isEmpty());
    // The pages never came back between the exchanges.
    QCOMPARE(enabledBeforeRequest, (QList<int>{0, 0, 0}));
    QVERIFY(r.f.enabled("pcCommand"));
    // The device's two outputs now match the boxes: 1 on, 2 off.
    QCOMPARE(r.lynx->outputs(), (std::array<bool, 2>{true, false}));
    QVERIFY(r.resultOk());
    QVERIFY(r.f.checked("chkLynxDo1"));
    QVERIFY(!r.f.checked("chkLynxDo2"));

    // A radio that does not answer the read-back: the action fails, the boxes stay.
    r.f.setChecked("chkLynxDo2", true);
    // With the log cleared and the device made silent for every request, all three exchanges are
    // still sent. The action fails, box 2 keeps the check that was just given and the pages are
    // enabled again.
    r.f.clearRequests();
    SimFaults silent;
    silent.silent = true;
    r.f.device.setFaults(silent);
    r.f.click("btnLynxSetDo");
    QCOMPARE(r.f.requests().size(), 3);
    QVERIFY(!r.resultOk());
    QVERIFY(r.f.checked("chkLynxDo2"));
    QVERIFY(r.f.enabled("pcCommand"));
}

void LynxPageTests::inputs()
{
    RadioFixture r(kLynx);
    // Inputs 2 and 3 are on; they are set before open so the device answers with them.
    r.lynx->setInputs({false, true, true, false});
    QVERIFY(r.open("tsLynx"));
    r.f.click("btnLynxGetDi");
    QCOMPARE(r.f.lastRequest().command, uint16_t(0x6013));
    QVERIFY(r.resultOk());
    const bool green[4] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        // A lamp counts as lit when its window colour has more green than red.
        const QColor c = r.f.control(QStringLiteral("shLynxDi%1").arg(i + 1))->palette().color(QPalette::Window);
        QCOMPARE(c.green() > c.red(), green[i]);
    }
}

// ---- Device information ------------------------------------------------------------------

void LynxPageTests::deviceInfo_data()
{
    // An information answer of 32 or 8 bytes is accepted; 20 bytes is refused.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ok");
    QTest::newRow("32 bytes") << 32 << true;
    QTest::newRow("8 bytes") << 8 << true;
    QTest::newRow("20 bytes") << 20 << false;
}

void LynxPageTests::deviceInfo()
{
    QFETCH(int, length);
    QFETCH(bool, ok);
    RadioFixture r(kLynx);
    // State 7, RSSI -60, PAN ID 0x1234 and channel 0x14 let each shown field be traced: 0x1234
    // shows as 4660 and 0x14 as 20.
    r.lynx->setState(7);
    r.lynx->setRssi(-60);
    r.lynx->setInfoLength(length);
    r.lynx->setRecord(LynxModel::kPanId, Hex("1234000000000000"));
    r.lynx->setRecord(LynxModel::kChannel, Hex("1400000000000000"));
    QVERIFY(r.open("tsLynx"));
    // A stale value in field 07 shows whether the answer rewrote it.
    r.f.setText("edtDeviceinfo07", "old");
    r.f.click("btnLynxGetDeviceInfo");
    QCOMPARE(r.f.lastRequest().command, uint16_t(0x6053));
    QCOMPARE(r.resultOk(), ok);
    // A refused answer leaves the page as it was: state 00 selected and field 07 still old.
    if (!ok) {
        QVERIFY(r.f.checked("rbtnDeviceState00"));
        QCOMPARE(r.f.text("edtDeviceinfo07"), QString("old"));
        return;
    }
    QVERIFY(r.f.checked("rbtnDeviceState07"));
    QCOMPARE(r.f.text("edtDeviceinfo06"), QString("20"));
    QCOMPARE(r.f.text("edtDeviceinfo05"), QString("4660"));
    QCOMPARE(r.f.text("edtDeviceinfo04").size(), 4);
    // The -60 and a 16-character field 03 appear only with the 32-byte answer; the 8-byte answer
    // leaves both empty.
    QCOMPARE(r.f.text("edtDeviceinfo07"), length == 32 ? QString("-60") : QString());
    QCOMPARE(r.f.text("edtDeviceinfo03").size(), length == 32 ? 16 : 0);
}

// ---- Raw radio data and LED boards --------------------------------------------------------

void LynxPageTests::radioTxAll_data()
{
    // The node either echoes the data or answers nothing.
    QTest::addColumn<bool>("silent");
    QTest::newRow("node echoes") << false;
    QTest::newRow("node silent") << true;
}

void LynxPageTests::radioTxAll()
{
    QFETCH(bool, silent);
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    // An empty reply leaves the node silent.
    if (silent)
        r.lynx->setRemoteReply(QByteArray());
    r.f.setText("edLynxRxData", "stale");
    // The spaces around the hex are dropped, so only 0A0B0C goes out.
    r.f.setText("edLynxTxData", " 0A0B0C ");
    r.f.click("btnLynxTxAll");
    // Send TX Data All makes no command frame; one raw radio packet carries the bytes.
    QVERIFY(r.f.requests().isEmpty());  // no command frame
    QCOMPARE(r.lynx->radioPackets().size(), 1);
    QVERIFY(r.lynx->radioPackets()[0].raw);
    QCOMPARE(r.lynx->radioPackets()[0].bytes, Hex("0A0B0C"));
    // The stale box is replaced by the echo, or emptied when nothing comes back, and silence fails
    // the action.
    QCOMPARE(r.f.text("edLynxRxData"), silent ? QString() : QString("0A0B0C"));
    QCOMPARE(r.resultOk(), !silent);
}

void LynxPageTests::radioTxOne()
{
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    r.lynx->setRemoteReply(Hex("06AA"));
    // Nothing is typed, yet one 0x60F3 request goes out with the same eight bytes as the LED
    // board's show request, and the node's reply 06AA is shown.
    r.f.click("btnLynxTxOne");
    QCOMPARE(r.f.lastRequest().command, uint16_t(0x60F3));
    QCOMPARE(r.f.lastRequest().data, Hex("0602E824FC030600"));
    QCOMPARE(r.f.text("edLynxRxDataOne"), QString("06AA"));
    QVERIFY(r.resultOk());
}

void LynxPageTests::velaMessage()
{
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    r.f.setText("edLEDDP1", "HELLO");
    r.f.click("btnLED1ShowOne");
    // There are two requests: the message, then the show command.
    const QList<SimRequest> req = r.f.requests();
    QCOMPARE(req.size(), 2);
    // Length 18 (itself, ten framing bytes, five letters, 03 06), padded to 24.
    QCOMPARE(req[0].command, uint16_t(0x60F3));
    QCOMPARE(req[0].data.toHex(), (Hex("1202E825FC0C232E222F23") + "HELLO" + Hex("0306") + QByteArray(6, '\0')).toHex());
    // The second request tells the board to show the message.
    QCOMPARE(req[1].data, Hex("0602E824FC030600"));
    QVERIFY(r.resultOk());
    QCOMPARE(r.lynx->velaText(), QByteArray("HELLO"));

    // "Test GB" then "Send All": the GB2312 sentence, raw, then the raw show packet.
    r.f.clearRequests();
    r.lynx->clearRadioPackets();
    r.f.click("btnLEDDPT1");
    r.f.click("btnLED1ShowAll");
    QVERIFY(r.f.requests().isEmpty());
    const auto packets = r.lynx->radioPackets();
    QCOMPARE(packets.size(), 2);
    QVERIFY(packets[0].raw && packets[1].raw);
    QCOMPARE(packets[0].bytes.left(10), Hex("02E825FC0C232E222F23"));
    // Ten framing bytes, then 32 bytes of GB2312 text, then two closing bytes.
    QCOMPARE(packets[0].bytes.size(), 10 + 32 + 2);
    QCOMPARE(packets[0].bytes.mid(10, 4), Hex("BBB6D3AD"));
    QCOMPARE(packets[1].bytes, Hex("02E824FC0306"));
    // The board holds all 32 text bytes and has been told to show them.
    QCOMPARE(r.lynx->velaText().size(), 32);
    QVERIFY(r.lynx->velaShown());
}

// Typed text goes out in the language's set; a character it lacks is refused.
void LynxPageTests::velaTextInLanguageSet()
{
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    // Neither character is in the default language's set, so the click is refused with a box that
    // names 门.
    r.f.setText("edLEDDP1", QString::fromUtf8("门禁"));
    r.f.click("btnLED1ShowOne");
    QVERIFY(r.f.requests().isEmpty());
    QCOMPARE(r.f.messageBoxes.size(), 1);
    QVERIFY2(r.f.messageBoxes[0].contains(QString::fromUtf8("门")), qPrintable(r.f.messageBoxes[0]));

    // After switching to Simplified, the page is opened again, which also clears the logs.
    r.f.action("mnuSimplified")->trigger();
    QVERIFY(r.open("tsLynx"));
    r.f.setText("edLEDDP1", QString::fromUtf8("门禁"));
    r.f.click("btnLED1ShowOne");
    QCOMPARE(r.f.requests().size(), 2);
    // The length byte 0x11 is 17: 13 for the length byte itself, the ten framing bytes and the
    // closing 03 06, plus the four GB2312 bytes of the two characters.
    QCOMPARE(r.f.requests()[0].data.left(15).toHex(), (Hex("1102E825FC0C232E222F23") + Hex("C3C5BDFB")).toHex());
}

void LynxPageTests::numberBoard()
{
    RadioFixture r(kLynx);
    QVERIFY(r.open("tsLynx"));
    // 123 goes out padded with spaces to eight characters.
    r.f.setText("edLED2Number", "123");
    r.f.setChecked("chkLED2Twinkling", true);
    r.f.click("btnLED2ShowOne");
    QCOMPARE(r.f.lastRequest().command, uint16_t(0x606B));
    QCOMPARE(r.f.lastRequest().data, QByteArray("123     "));
    QVERIFY(r.resultOk());
    QVERIFY(r.lynx->twinkling());

    r.f.clearRequests();
    // Show All clears the twinkling box and sends a raw packet instead of a command: 02, S2, the
    // padded number, then 03.
    r.f.click("btnLED2ShowAll");
    QVERIFY(!r.f.checked("chkLED2Twinkling"));
    QVERIFY(r.f.requests().isEmpty());
    QCOMPARE(r.lynx->radioPackets().last().bytes, Hex("02") + "S2123     " + Hex("03"));
    QCOMPARE(r.lynx->number(), QByteArray("123     "));
}

// ---- LynxD --------------------------------------------------------------------------------

void LynxPageTests::lynxdRows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("command");
    // An empty data column marks a refused row: nothing is sent and one message box appears.
    QTest::addColumn<QByteArray>("data");  // empty: refused, nothing sent
    QTest::addColumn<QString>("shown");

    // This page takes the PAN ID in decimal, so 4660 is 0x1234.
    QTest::newRow("pan id 4660") << "edZigbeePanID" << "4660" << "btnSetPanId" << 0x6051
                                 << Hex("1234000000000000") << "4660";
    QTest::newRow("pan id 65535") << "edZigbeePanID" << "65535" << "btnSetPanId" << 0x6051
                                  << Hex("FFFF000000000000") << "65535";
    // 70000 does not fit 16 bits, and 12a in the next row is not decimal. Both are refused, and
    // the box keeps what was typed.
    QTest::newRow("pan id 70000") << "edZigbeePanID" << "70000" << "btnSetPanId" << 0 << QByteArray() << "70000";
    QTest::newRow("pan id letters") << "edZigbeePanID" << "12a" << "btnSetPanId" << 0 << QByteArray() << "12a";
    QTest::newRow("channel 20") << "edZigbeeChannel" << "20" << "btnSetChannel" << 0x6054
                                << Hex("1400000000000000") << "20";
    // List index 2 goes out as 0x05, so the list maps items to codes rather than sending the
    // index.
    QTest::newRow("type dongle") << "cmbZigbeeDeviceType" << "2" << "btnSetDeviceType" << 0x6062
                                 << Hex("0500000000000000") << "Zigbee Dongle";
    QTest::newRow("role coordinator") << "cmbZigbeeDeviceMode" << "0" << "btnSetDeviceMode" << 0x6050
                                      << Hex("0000000000000000") << "Coordinator";
}

// These are the same steps as the Lynx rows, but a refused row stops after checking that nothing
// was sent.
void LynxPageTests::lynxdRows()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QString, shown);
    RadioFixture r(kLynxD);
    QVERIFY(r.open("tsLynxD"));
    if (control.startsWith(QLatin1String("cmb")))
        r.f.setIndex(control, typed.toInt());
    else
        r.f.setText(control, typed);
    r.f.click(button);
    if (data.isEmpty()) {
        QVERIFY(r.f.requests().isEmpty());
        QCOMPARE(r.f.messageBoxes.size(), 1);
        return;
    }
    QCOMPARE(int(r.f.lastRequest().command), command);
    QCOMPARE(r.f.lastRequest().data.toHex(), data.toHex());
    QVERIFY(r.resultOk());
    QCOMPARE(r.f.text(control), shown);
}

// ---- Orbit --------------------------------------------------------------------------------

void LynxPageTests::orbitGainSetAndGet()
{
    RadioFixture r(kOrbit);
    QVERIFY(r.open("tsOrbit"));
    // Gain level 7 is sent in a 32-byte block: a fixed 13-byte head, then zeros, with 0xBF at byte
    // 24. The device keeps 0xBF.
    r.f.control<QScrollBar>("sbGainLevel")->setValue(7);
    r.f.click("butGainLevel_SET");
    QCOMPARE(r.f.lastRequest().command, uint16_t(0x6030));
    QByteArray set = Hex("FFFD03BB0108088604220799 99") + QByteArray(19, '\0');
    set[24] = char(0xBF);
    QCOMPARE(r.f.lastRequest().data.toHex(), set.toHex());
    QVERIFY(r.resultOk());
    QCOMPARE(r.orbit->gain, uint8_t(0xBF));

    // Read back: 0x47 is level 9; a byte of no row is level 13.
    const std::pair<uint8_t, int> back[] = {{0x47, 9}, {0x00, 13}, {0x38, 1}};
    // The scroll bar is moved to 5 before each Get, so the level shown must come from the answer.
    // The Get block is the same 13-byte head plus three zero bytes.
    for (const auto &[byte, level] : back) {
        r.orbit->gain = byte;
        r.f.control<QScrollBar>("sbGainLevel")->setValue(5);
        r.f.click("btnGainLevel_GET");
        QCOMPARE(r.f.lastRequest().command, uint16_t(0x6031));
        QCOMPARE(r.f.lastRequest().data.toHex(), (Hex("FFFD03BB0108088604220799 99") + QByteArray(3, '\0')).toHex());
        QVERIFY(r.resultOk());
        QCOMPARE(r.f.control<QScrollBar>("sbGainLevel")->value(), level);
        QCOMPARE(r.f.text("pnGainLevel"), QString::number(level));
    }
}

void LynxPageTests::orbitRows()
{
    RadioFixture r(kOrbit);
    QVERIFY(r.open("tsOrbit"));
    // With boxes 1 and 3 cleared only box 2 is on, and it is sent at byte 15 as 0x02.
    r.f.setChecked("cbGuestVer1", false);
    r.f.setChecked("cbGuestVer3", false);
    r.f.click("btnGuestVer_SET");
    QCOMPARE(r.f.lastRequest().data.at(15), char(0x02));
    QCOMPARE(r.orbit->versionMask, uint8_t(0x02));
    // Checking box 1 before Get shows that Get replaces the boxes with the device's mask.
    r.f.setChecked("cbGuestVer1", true);
    r.f.click("btnGuestVer_GET");
    QVERIFY(!r.f.checked("cbGuestVer1") && r.f.checked("cbGuestVer2") && !r.f.checked("cbGuestVer3"));

    // Send mode index 0 goes out as the character 4, right after a 13-byte head.
    r.f.setIndex("cmbGuestSendmode", 0);
    r.f.click("btnGuestMode_SET");
    QCOMPARE(r.f.lastRequest().data.left(14), Hex("FFFF0100010000000000000000") + "4");
    QCOMPARE(r.orbit->sendMode, uint8_t('4'));

    // The third send mode has no item: no selection, and the result line says so.
    r.orbit->sendMode = '1';
    r.f.click("btnGuestMode_GET");
    QCOMPARE(r.f.index("cmbGuestSendmode"), -1);
    QVERIFY(!r.resultOk());

    // RSSI 200 is sent as byte 14 and is read back after the bar is set to 0.
    r.f.control<QScrollBar>("sbGuestRssi")->setValue(200);
    r.f.click("btnGuestRssi_SET");
    QCOMPARE(uint8_t(r.f.lastRequest().data.at(14)), uint8_t(200));
    r.f.control<QScrollBar>("sbGuestRssi")->setValue(0);
    r.f.click("btnGuestRssi_GET");
    QCOMPARE(r.f.control<QScrollBar>("sbGuestRssi")->value(), 200);
}

// QTEST_MAIN builds main for this class, and the moc include must follow the class that uses
// Q_OBJECT. The defaults tests defined below are members declared above, so they run like the
// rest.
QTEST_MAIN(LynxPageTests)
#include "lynx_page_tests.moc"

// ---- Default ------------------------------------------------------------------------------

void LynxPageTests::defaults_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("controls");  // name=value before, changed to something else first
    // One key is shared by the default rows of both pages.
    const QString key = QStringLiteral("5A3C96E1027BD48F6E19C2A7305B8D14");
    // The values are the defaults the button must restore: combos by index, check boxes as 0 or 1,
    // text boxes as text.
    QTest::newRow("Lynx") << int(kLynx) << "tsLynx"
                          << QStringList{"cmbLynxMode=0",       "cmbLynxChannel=0",     "edLynxPanId=1",
                                         "edLynxKey=" + key,    "cmbLynxTran=2",        "edLynxIdleTime=180",
                                         "edLynxComIdleTime=0", "cmbLynxConnectDev=0",  "cmbLynxRxEncrypt=0",
                                         "cmbLynxIdMode=0",     "chkLynxRxID=0",        "chkLynxRxSN=1",
                                         "chkLynxRxPIN=0",      "chkLynxRxBCC=0",       "chkLynxRxCRC=1"};
    QTest::newRow("LynxD") << int(kLynxD) << "tsLynxD"
                           << QStringList{"cmbZigbeeDeviceMode=1", "edZigbeeChannel=11", "edZigbeePanID=1",
                                          "edZigbeeAesKey=" + key};
}

// Default refills the page's inputs and sends nothing.
void LynxPageTests::defaults()
{
    QFETCH(int, model);
    QFETCH(QString, page);
    QFETCH(QStringList, controls);
    RadioFixture r{uint16_t(model)};
    QVERIFY(r.open(qPrintable(page)));
    // Every control is first moved off its default. A combo goes to 0 if its default is 1 and to 1
    // otherwise, a check box is flipped, and a text box gets 22, which matches none of the listed
    // texts.
    for (const QString &c : controls) {
        const QString name = c.section(QLatin1Char('='), 0, 0);
        const QString value = c.section(QLatin1Char('='), 1);
        if (name.startsWith(QLatin1String("cmb")))
            r.f.setIndex(name, value.toInt() == 1 ? 0 : 1);
        else if (name.startsWith(QLatin1String("chk")))
            r.f.setChecked(name, value == QLatin1String("0"));
        else
            r.f.setText(name, QStringLiteral("22"));
    }
    r.f.click("btnDefault");
    // After Default, every control must hold its listed value again, and no request may have been
    // sent.
    for (const QString &c : controls) {
        const QString name = c.section(QLatin1Char('='), 0, 0);
        const QString value = c.section(QLatin1Char('='), 1);
        if (name.startsWith(QLatin1String("cmb")))
            QCOMPARE(r.f.index(name), value.toInt());
        else if (name.startsWith(QLatin1String("chk")))
            QCOMPARE(r.f.checked(name), value == QLatin1String("1"));
        else
            QCOMPARE(r.f.text(name), value);
    }
    QVERIFY(r.f.requests().isEmpty());
}
