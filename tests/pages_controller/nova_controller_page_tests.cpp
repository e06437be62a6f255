// The Nova Controller page against a simulated controller: the 128-byte door record
// set and read back into every list, box and check box, an answer byte that names no
// list item, fields typed wrong, and the time-zone group that has no device command.
#include <QtTest>

#include "door_fixture.h"

namespace {

QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

// The Nova page is shown by no model row; the edition that shows every page has it.
struct NovaFixture : DoorFixture {
    NovaFixture() : DoorFixture(ToolEdition::FromName(QStringLiteral("AllPages"))) {}
};

}  // namespace

class NovaControllerPageTests : public QObject {
    Q_OBJECT
private slots:
    void setAndGetRoundTrip();
    void answerByteOutsideList();
    void wrongLengthChangesNothing();
    void typedWrongSendsNothing_data();
    void typedWrongSendsNothing();
    void timezoneGroup();
};

void NovaControllerPageTests::setAndGetRoundTrip()
{
    NovaFixture c;
    QVERIFY(c.open("tsControllerNova"));
    c.f.setIndex("cmbNovaLockDO", 2);
    c.f.setIndex("cmbNovaSensorDI", 5);
    c.f.setChecked("chkNovaSensorLOG", true);
    c.f.setChecked("chkNovaButtonTimezone", true);
    c.f.setChecked("chkNovaForceEnable", true);
    c.f.setIndex("cmbNovaForceDO", 4);
    c.f.setIndex("cmbNovaForceMSG", 2);  // "Alarm"
    c.f.setText("edNovaTimeoutTime", "300");
    c.f.setIndex("cmbNovaTimeoutDO", 3);
    c.f.setIndex("cmbNovaTimeoutMSG", 1);
    c.f.setIndex("cmbNovaDuressDO", 1);
    c.f.setText("edNovaDuressPIN", "123");
    c.f.setIndex("cmbNovaBlackDO", 2);
    c.f.setIndex("cmbNovaBlackMSG", 1);
    c.f.click("btnNovaDoorDataSet");

    QByteArray expected(128, '\0');
    expected.replace(0, 8, Hex("0201010002010001"));
    expected.replace(8, 8, Hex("123FFFFFFFFFFFFF"));
    expected.replace(16, 5, Hex("0501010402"));
    expected.replace(24, 4, Hex("012C0301"));
    expected.replace(40, 8, Hex("FFFFFFFFFFFFFFFF"));
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8031));
    QCOMPARE(c.f.lastRequest().data.toHex(), expected.toHex());
    QVERIFY(c.resultOk());
    QCOMPARE(c.door->novaRecord().toHex(), expected.toHex());

    // Back to the form defaults, then read the controller's record into every control.
    for (const char *list : {"cmbNovaSensorDI", "cmbNovaForceDO", "cmbNovaForceMSG", "cmbNovaTimeoutDO",
                             "cmbNovaTimeoutMSG", "cmbNovaDuressDO", "cmbNovaBlackDO", "cmbNovaBlackMSG"})
        c.f.setIndex(list, 0);
    c.f.setIndex("cmbNovaLockDO", 1);
    for (const char *box : {"chkNovaSensorLOG", "chkNovaButtonTimezone", "chkNovaForceEnable"})
        c.f.setChecked(box, false);
    c.f.setText("edNovaTimeoutTime", "0");
    c.f.setText("edNovaDuressPIN", "");
    c.f.click("btnNovaDoorDataGet");
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.index("cmbNovaLockDO"), 2);
    QCOMPARE(c.f.index("cmbNovaButtonDI"), 1);
    QCOMPARE(c.f.index("cmbNovaSensorDI"), 5);
    QCOMPARE(c.f.index("cmbNovaForceDO"), 4);
    QCOMPARE(c.f.text("cmbNovaForceMSG"), QString("Alarm"));
    QCOMPARE(c.f.index("cmbNovaTimeoutDO"), 3);
    QCOMPARE(c.f.index("cmbNovaTimeoutMSG"), 1);
    QCOMPARE(c.f.index("cmbNovaDuressDO"), 1);
    QCOMPARE(c.f.index("cmbNovaBlackDO"), 2);
    QCOMPARE(c.f.index("cmbNovaBlackMSG"), 1);
    QVERIFY(c.f.checked("chkNovaSensorLOG"));
    QVERIFY(c.f.checked("chkNovaButtonTimezone"));
    QVERIFY(c.f.checked("chkNovaForceEnable"));
    QVERIFY(!c.f.checked("chkNovaButtonLog"));
    QCOMPARE(c.f.text("edNovaTimeoutTime"), QString("300"));
    QCOMPARE(c.f.text("edNovaDuressPIN"), QString("123"));
}

void NovaControllerPageTests::answerByteOutsideList()
{
    NovaFixture c;
    QVERIFY(c.open("tsControllerNova"));
    QByteArray answer = c.door->novaRecord();
    answer[19] = 9;  // forced-open output: the list has five items
    answer[24] = 0;
    answer[25] = 42;
    c.answerOnce(0x8031, answer);
    c.f.click("btnNovaDoorDataGet");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.index("cmbNovaForceDO"), -1);
    // The rest of the answer is still shown.
    QCOMPARE(c.f.text("edNovaTimeoutTime"), QString("42"));
    QCOMPARE(c.f.index("cmbNovaLockDO"), 1);
}

void NovaControllerPageTests::wrongLengthChangesNothing()
{
    NovaFixture c;
    QVERIFY(c.open("tsControllerNova"));
    c.f.setText("edNovaTimeoutTime", "7");
    c.answerOnce(0x8031, QByteArray(88, '\0'));  // a door record, not the Nova record
    c.f.click("btnNovaDoorDataGet");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text("edNovaTimeoutTime"), QString("7"));
    QCOMPARE(c.f.index("cmbNovaLockDO"), 1);
}

void NovaControllerPageTests::typedWrongSendsNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("badText");
    QTest::newRow("timeout negative") << "edNovaTimeoutTime" << "-1" << "-1";
    QTest::newRow("timeout no number") << "edNovaTimeoutTime" << "1x" << "1x";
    QTest::newRow("duress PIN pair not hex") << "edNovaDuressPIN" << "12G4" << "G4";
}

void NovaControllerPageTests::typedWrongSendsNothing()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, badText);
    NovaFixture c;
    QVERIFY(c.open("tsControllerNova"));
    c.f.setText(control, text);
    c.f.click("btnNovaDoorDataSet");
    QVERIFY(c.f.requests().isEmpty());
    QCOMPARE(c.f.messageBoxes.size(), 1);
    QVERIFY2(c.f.messageBoxes.first().contains(QStringLiteral(": '%1' ").arg(badText)), qPrintable(c.f.messageBoxes.first()));
    QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
}

void NovaControllerPageTests::timezoneGroup()
{
    NovaFixture c;
    QVERIFY(c.open("tsControllerNova"));
    // Set has no device command: it says so and sends nothing, although the last answer
    // (identification's Get Version) has the record's 16 bytes.
    c.f.click("btnNovaTimezonSet");
    QVERIFY(c.f.requests().isEmpty());
    QCOMPARE(c.f.message(), c.f.window->Text(TextId::NoDeviceCommand));
    QCOMPARE(c.f.messageColor(), 0xFFFF00u);

    // Get reads the anti-passback reset times into the CONTROLLER page.
    QByteArray times = c.door->apbResetTimes();
    times[24] = 6;
    times[25] = 15;
    times[4] = 1;
    c.door->setApbResetTimes(times);
    c.f.click("btnNovaTimezonGet");
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8034));
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edApbTS1"), QString("06:15"));
    QVERIFY(c.f.checked("chkApbTSC1"));
    QCOMPARE(c.f.text("edNovaTimezoneStart1"), QString("00:00"));
}

QTEST_MAIN(NovaControllerPageTests)
#include "nova_controller_page_tests.moc"
