// The NOVA, BT CARD and CE/FCC pages against a simulated panel and radio: the panel
// records set and read back, the refusal of a form typed wrong (nothing renamed, nothing
// reset), the controller-mode click, the BT card written and read with model, serial
// number and clock, and the certification test modes with their channel codes.
#include <QDateTime>
#include <QScrollBar>
#include <QtTest>

#include "controller_model.h"
#include "gui_fixture.h"
#include "nova_model.h"
#include "rf_test_model.h"

namespace {

// fromHex skips characters that are not hex digits, so the spaces in these records only group
// bytes.
QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

// Model code for the panel; the BT card answer shows it back as 0603.
constexpr uint16_t kWallBox = 0x0603;

// Ties a GuiFixture to the Nova and RF test models attached to its device, so a test can check
// what the simulated panel stored as well as what the page sent.
struct PanelFixture {
    explicit PanelFixture(ToolEdition edition = ToolEdition::Shipped(), uint16_t model = kWallBox)
        : f(edition, model), nova(&NovaModel::attach(f.device)), rf(&RfTestModel::attach(f.device))
    {
        // This serial comes back as the BT card's serial number, 00BC614E.
        f.device.setSerial(0x00BC614E);
    }
    bool open(const char *page)
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        // Requests are cleared after the page is shown so only the page's own exchanges are
        // checked; raw input lines are not cleared here.
        f.showPage(QLatin1String(page));
        f.clearRequests();
        return true;
    }
    // An exact match, so any text after Command ok. counts as a failure.
    bool resultOk() const { return f.message() == QLatin1String("Command ok."); }

    // f is declared before nova and rf, so it is built first and its device exists when their
    // initialisers attach the models.
    GuiFixture f;
    NovaModel *nova;
    RfTestModel *rf;
};

}  // namespace

class PanelPagesTests : public QObject {
    Q_OBJECT
private slots:
    void btOrbitSetAndGet();
    void btOrbitGain_data();
    void btOrbitGain();
    void formTypedWrongSendsNothing_data();
    void formTypedWrongSendsNothing();
    void diDoAndControllerMode();
    void touchSensor();
    void btCardWriteAndRead();
    void btCardAutoAdd();
    void rfTestModes_data();
    void rfTestModes();
    void rfTestAnswers_data();
    void rfTestAnswers();
};

// ---- Nova panel ---------------------------------------------------------------------------

void PanelPagesTests::btOrbitSetAndGet()
{
    PanelFixture p;
    QVERIFY(p.open("tsNova"));
    p.f.setText("edNovaBTNAME", "Door 7");
    p.f.setText("edNovaBTPIN", "12");
    p.f.setText("edNovaOrbitSame", "300");
    p.f.setText("edNovaOrbitExID2", "65535");
    p.f.click("btnSetNovaBtOrbit");
    // The Orbit and BT record goes out with 0x0206.
    QCOMPARE(p.f.lastRequest().command, uint16_t(0x0206));
    // OrbitSame 300 = 0x012C in bytes 2 and 3, ExID2 65535 = FFFF in bytes 14 and 15, PIN 12
    // completed to 1275, four zero bytes, then Door 7 and ten zeros to fill the sixteen-byte name.
    const QByteArray expected = Hex("00 78 012C 0D 00 0000 00 0000 32 02 00 FFFF") + "1275" + Hex("00000000") + "Door 7" +
                                QByteArray(10, '\0');
    // Comparing hex strings makes a mismatch print readable bytes.
    QCOMPARE(p.f.lastRequest().data.toHex(), expected.toHex());
    QVERIFY(p.resultOk());
    // The PIN box shows the completed PIN that was sent.
    QCOMPARE(p.f.text("edNovaBTPIN"), QString("1275"));

    // Read back into a page that forgot: name and PIN stop at their first zero byte.
    for (const char *box : {"edNovaBTNAME", "edNovaBTPIN", "edNovaOrbitSame", "edNovaOrbitExID2"})
        p.f.setText(box, QString());
    p.f.click("btnGetNovaBtOrbit");
    // The read sends only the command.
    QVERIFY(p.f.lastRequest().data.isEmpty());
    QVERIFY(p.resultOk());
    QCOMPARE(p.f.text("edNovaBTNAME"), QString("Door 7"));
    QCOMPARE(p.f.text("edNovaBTPIN"), QString("1275"));
    QCOMPARE(p.f.text("edNovaOrbitSame"), QString("300"));
    QCOMPARE(p.f.text("edNovaOrbitExID2"), QString("65535"));
    // Version byte 2 shows as BT 4.0.
    QCOMPARE(p.f.text("cmbBt3040"), QString("BT 4.0"));
}

void PanelPagesTests::btOrbitGain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sent");
    // Gain 0 and 20 go out as 13, while 13 and 1 are sent as typed.
    QTest::newRow("0") << "0" << 13;
    QTest::newRow("20") << "20" << 13;
    QTest::newRow("13") << "13" << 13;
    QTest::newRow("1") << "1" << 1;
}

void PanelPagesTests::btOrbitGain()
{
    QFETCH(QString, typed);
    QFETCH(int, sent);
    PanelFixture p;
    QVERIFY(p.open("tsNova"));
    p.f.setText("edNovaOrbitGain", typed);
    p.f.click("btnSetNovaBtOrbit");
    QCOMPARE(int(uint8_t(p.f.lastRequest().data.at(4))), sent);
    // The gain box is rewritten to the value sent, so a replaced 0 reads 13.
    QCOMPARE(p.f.text("edNovaOrbitGain"), QString::number(sent));
}

// One number typed wrong refuses the whole set: the panel keeps its name and fields.
void PanelPagesTests::formTypedWrongSendsNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    // 5O has the letter O, not a zero.
    QTest::newRow("same not a number") << "edNovaOrbitSame" << "5O" << "btnSetNovaBtOrbit";
    QTest::newRow("rssi past a byte") << "edNovaOrbitRSSI" << "300" << "btnSetNovaBtOrbit";
    QTest::newRow("negative gain") << "edNovaOrbitGain" << "-1" << "btnSetNovaBtOrbit";
    QTest::newRow("do time letters") << "edNovaDO3Time" << "x" << "btnSetNovaDIDO";
    QTest::newRow("bt card uid not hex") << "edBTCardUID" << "00000000000000ZZ" << "btnBTCard";
}

void PanelPagesTests::formTypedWrongSendsNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    PanelFixture p;
    // The record is taken before the page opens so any change from the refused set would show.
    const QByteArray before = p.nova->btOrbitRecord();
    // The BT card UID is on tsBTTest; every other box here is on tsNova.
    QVERIFY(p.open(button == QLatin1String("btnBTCard") ? "tsBTTest" : "tsNova"));
    p.f.setText(box, typed);
    p.f.click(button);
    QVERIFY(p.f.requests().isEmpty());
    QCOMPARE(p.f.messageBoxes.size(), 1);
    QCOMPARE(p.nova->btOrbitRecord(), before);
    // No BT card was added either.
    QVERIFY(p.nova->btCards().isEmpty());
}

void PanelPagesTests::diDoAndControllerMode()
{
    PanelFixture p;
    QVERIFY(p.open("tsNova"));
    // Both DO1 boxes start off Auto so the tick's effect shows.
    p.f.setIndex("cmbNovaRS485DO1", 2);
    p.f.setIndex("cmbNovaWieDO1", 1);
    p.f.click("chkNovaControllerMode");
    QCOMPARE(p.f.text("cmbNovaRS485DO1"), QString("Auto"));
    // Ticking controller mode puts both DO1 boxes on Auto, the Wiegand one at index 3.
    QCOMPARE(p.f.text("cmbNovaWieDO1"), QString("Auto"));
    QCOMPARE(p.f.index("cmbNovaWieDO1"), 3);
    p.f.click("chkNovaControllerMode");  // unchecking changes nothing
    QCOMPARE(p.f.index("cmbNovaWieDO1"), 3);
    // The tick is set again for the send below; none of these clicks sent anything.
    p.f.click("chkNovaControllerMode");
    QVERIFY(p.f.requests().isEmpty());

    p.f.setText("edNovaDO6Time", "999");
    p.f.click("btnSetNovaDIDO");
    QCOMPARE(p.f.lastRequest().command, uint16_t(0x0207));
    // Byte 0 = 1 for controller mode, byte 8 = 0 and byte 17 = 3 for the two Auto boxes, and 999 =
    // 0x03E7 as the sixth DO time.
    const QByteArray expected = Hex("01 00 00 00 00 00 0000 00 01 00 00 00000000 00 03 00 0000000000"
                                    "0032 0032 0032 0032 0032 03E7 00000000");
    QCOMPARE(p.f.lastRequest().data.toHex(), expected.toHex());
    QVERIFY(p.resultOk());
    // The panel stored exactly the record sent.
    QCOMPARE(p.nova->diDoRecord(), expected);

    // The page is changed before Get so the read must restore the tick and the DO time.
    p.f.setChecked("chkNovaControllerMode", false);
    p.f.setText("edNovaDO6Time", "1");
    p.f.click("btnGetNovaDIDO");
    QVERIFY(p.f.checked("chkNovaControllerMode"));
    QCOMPARE(p.f.text("edNovaDO6Time"), QString("999"));
}

void PanelPagesTests::touchSensor()
{
    PanelFixture p;
    QVERIFY(p.open("tsNova"));
    p.f.setIndex("cmbNovaRFIDMode", 4);
    p.f.setIndex("cmbNovaIRPower", 0);
    p.f.click("btnSetNovaTouchSensor");
    // RFID mode 4 in byte 0 and IR power 0 in byte 9; byte 8 holds 1.
    QCOMPARE(p.f.lastRequest().data.toHex(), Hex("04000000 00000000 0100 000000000000").toHex());
    QVERIFY(p.resultOk());

    // A list byte the panel should never send: no selection and the error shown.
    QByteArray odd = p.nova->touchRecord();
    // Byte 9 holds the IR power index; 7 is past its list.
    odd[9] = char(7);
    p.nova->setTouchRecord(odd);
    p.f.click("btnGetNovaTouchSensor");
    // The unreadable box is left with no selection while the other box still takes its value.
    QCOMPARE(p.f.index("cmbNovaIRPower"), -1);
    QCOMPARE(p.f.index("cmbNovaRFIDMode"), 4);
    QVERIFY(!p.resultOk());
    // The error names the byte as 0x07.
    QVERIFY2(p.f.message().endsWith(QStringLiteral(": 0x07 is not in the list")), qPrintable(p.f.message()));
}

// ---- BT card ----------------------------------------------------------------------------

void PanelPagesTests::btCardWriteAndRead()
{
    PanelFixture p;
    // The controller clock set here comes back in the card answer.
    ControllerModel::attach(p.f.device).setClock(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)));
    QVERIFY(p.open("tsBTTest"));
    p.f.setText("edBTCardUID", "1A");
    p.f.setText("edBTCardPIN", "1234");
    p.f.setChecked("chkBTCardAdmin", true);
    p.f.click("btnBTCard");
    const QByteArray d = p.f.lastRequest().data;
    // The card write goes out with 0x0105 in 32 bytes.
    QCOMPARE(p.f.lastRequest().command, uint16_t(0x0105));
    QCOMPARE(d.size(), 32);
    // The BT PIN box is left untouched, and 7526 goes out.
    QCOMPARE(d.left(8), Hex("01010100") + "7526");
    QCOMPARE(d.mid(8, 8), Hex("000000000000001A"));
    // The card PIN 1234 is padded with FF; byte 24 is the admin flag.
    QCOMPARE(d.mid(16, 8), Hex("1234FFFFFFFFFFFF"));
    QCOMPARE(d.at(24), char(1));
    QVERIFY(p.resultOk());
    QCOMPARE(p.nova->btCards().size(), 1);
    // The model box shows the panel's model code 0x0603, the serial box the serial set by
    // PanelFixture.
    QCOMPARE(p.f.text("edBTCardModel"), QString("0603"));
    QCOMPARE(p.f.text("edBTCardSN"), QString("00BC614E"));
    // Only the date, hour and minute are compared; the seconds are left free.
    QVERIFY2(p.f.text("edBTCardClock").startsWith(QLatin1String("2024/02/29 13:05:")), qPrintable(p.f.text("edBTCardClock")));
    // The bracketed number is the clock answer's last byte.
    QVERIFY(p.f.text("edBTCardClock").endsWith(QLatin1String(" (4)")));

    // The read sends nothing but the command; a silent panel leaves the boxes.
    for (const char *box : {"edBTCardModel", "edBTCardSN"})
        p.f.setText(box, QString());
    p.f.click("btnBTCardGet");
    // The read sends only the command.
    QVERIFY(p.f.lastRequest().data.isEmpty());
    QCOMPARE(p.f.text("edBTCardSN"), QString("00BC614E"));
    SimFaults silent;
    silent.silent = true;
    // The next exchange goes unanswered.
    p.f.device.setNextFaults(silent);
    p.f.setText("edBTCardSN", "kept");
    p.f.click("btnBTCardGet");
    QVERIFY(!p.resultOk());
    // A silent panel leaves the typed text in place.
    QCOMPARE(p.f.text("edBTCardSN"), QString("kept"));
}

void PanelPagesTests::btCardAutoAdd()
{
    PanelFixture p;
    QVERIFY(p.open("tsBTTest"));
    p.f.setText("edBTCardBTPIN", "");
    p.f.click("btnAutoAddCard");
    // Empty BT PIN becomes 7526; the 24 bytes after it are zero.
    QCOMPARE(p.f.lastRequest().data, Hex("01310100") + "7526" + QByteArray(24, '\0'));
    QVERIFY(p.resultOk());
    // The panel model counts one auto-add start.
    QCOMPARE(p.nova->autoAddStarts(), 1);
}

// ---- RF certification test ------------------------------------------------------------------

void PanelPagesTests::rfTestModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("modulation");
    QTest::addColumn<QString>("channel");  // button, or empty for the start position
    QTest::addColumn<int>("power");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("panel");
    // Rows: a mode button, a modulation button, a channel button or none, a power, the record
    // expected and the channel text the page shows; power goes out in byte 3, 255 as FF.
    QTest::newRow("tx mod high 255") << "rbCC2510TX" << "rbCC2510MOD" << "btnCC2510ChHigh" << 255
                                     << Hex("030130FF00000001") << "377";
    QTest::newRow("rx nomod low 0") << "rbCC2510RX" << "rbCC2510NOMOD" << "btnCC2510ChLow" << 0
                                    << Hex("0202100000000001") << "62";
    // With no channel button the page's start position is sent, and power 100 goes out as 0x64.
    QTest::newRow("start position mid") << "rbCC2510TX" << "rbCC2510MOD" << "" << 100
                                        << Hex("0301206400000001") << "220";
}

void PanelPagesTests::rfTestModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, modulation);
    QFETCH(QString, channel);
    QFETCH(int, power);
    QFETCH(QByteArray, data);
    QFETCH(QString, panel);
    PanelFixture p(ToolEdition::FromName(QStringLiteral("RfTest")), 0x0101);
    // Only the TCP link is opened; no identify is run.
    QVERIFY(p.f.connectTcp());
    // The certification edition brings its page to the front as soon as the link opens.
    QVERIFY(p.f.shown("tsCEFCC"));
    // The CC2530 group and the channel scroll bar are hidden in this edition.
    QVERIFY(!p.f.shown("gbCC2530"));
    QVERIFY(!p.f.shown("sbCC2510Ch"));
    p.f.clearRequests();
    p.f.click(mode);
    p.f.click(modulation);
    if (!channel.isEmpty())
        p.f.click(channel);
    // The channel buttons update the channel panel text.
    QCOMPARE(p.f.text("pnCC2510Ch"), panel);
    p.f.control<QScrollBar>("sbCC2510PA")->setValue(power);
    // The power panel echoes the scroll bar value.
    QCOMPARE(p.f.text("pnCC2510PA"), QString::number(power));
    // Nothing goes out until Set is clicked.
    QVERIFY(p.f.requests().isEmpty());
    p.f.click("btnCC2510Set");
    QCOMPARE(p.f.lastRequest().command, uint16_t(0x604F));
    QCOMPARE(p.f.lastRequest().data.toHex(), data.toHex());
    QVERIFY(p.resultOk());
    QVERIFY(p.rf->cc2510());
    // The simulated radio stored the power from byte 3.
    QCOMPARE(int(p.rf->cc2510()->power), power);
}

void PanelPagesTests::rfTestAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");  // forced answer data; null: the model's own
    QTest::addColumn<bool>("ok");
    QTest::newRow("no data") << QByteArray() << true;
    QTest::newRow("8 bytes") << Hex("0301200000000001") << true;
    QTest::newRow("4 bytes") << Hex("03012000") << false;
}

void PanelPagesTests::rfTestAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    PanelFixture p(ToolEdition::FromName(QStringLiteral("RfTest")), 0x0101);
    // The handler answers 0x604F with the row's data in place of the model's answer.
    p.f.device.setHandler(0x604F, [answer](const SimRequest &) { return SimAnswer{0, answer}; });
    QVERIFY(p.f.connectTcp());
    p.f.click("btnCC2510Set");
    // No data or eight bytes are accepted; four bytes are refused.
    QCOMPARE(p.resultOk(), ok);
}

QTEST_MAIN(PanelPagesTests)
#include "panel_pages_tests.moc"
