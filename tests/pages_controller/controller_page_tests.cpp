// The CONTROLLER page against a simulated controller that keeps doors, anti-passback
// and its own records: one round trip per record, the exact request bytes, what the
// sub-pages show, the per-card APB commands taking the CARD page's UID, "No Card !"
// giving the link's state back, answers that do not fit, and fields typed wrong that
// send nothing.
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "door_fixture.h"

namespace {

// Turns hex text into bytes; literals written side by side join first, so Hex("0200" "0003") gives
// four bytes 02 00 00 03.
QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

QByteArray Zeros(int n) { return QByteArray(n, '\0'); }

// Masks off the alpha byte so the colour compares directly with values such as 0xFFFF00 for
// yellow.
unsigned BaseColor(GuiFixture &f, const char *name)
{
    return f.control<QLineEdit>(QLatin1String(name))->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
}

}  // namespace

// Each slot is one QtTest case; a slot ending in _data supplies rows, and its partner runs once
// per row.
class ControllerPageTests : public QObject {
    Q_OBJECT
private slots:
    void doorDataRoundTrip();
    void doorSettingsRoundTrip();
    void apbResetTimes();
    void apbAllCards_data();
    void apbAllCards();
    void apbAllCardsRefused();
    void apbOneCard_data();
    void apbOneCard();
    void noCardNoticeGivesStatusBack();
    void remoteDoorAndOutputs();
    void wrongAnswerLengthChangesNothing();
    void parameterRecordAndMode();
    void modeSwitches_data();
    void modeSwitches();
    void typedWrongSendsNothing_data();
    void typedWrongSendsNothing();
};

void ControllerPageTests::doorDataRoundTrip()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setText("edDoorDataNo", "2");
    c.f.setText("edDoorLockDO", "0003");
    c.f.setText("edDoorLockTime", "300");
    c.f.setText("edDoorButtonDI", "0010");
    c.f.setText("edDoorSensorDI", "0100");
    c.f.setChecked("chkDoorButtonLog", true);
    c.f.setChecked("chkDoorDataDisable", true);
    c.f.setText("edDoorDataName", "Gate");
    c.f.click("btnSetDoorData");

    // Door 2 in byte 0, output mask 0003, lock time 300 as 012C, button mask 0010 then the log
    // flag 01, sensor mask 0100, the disable flag at byte 71, and the name from byte 80,
    // zero-padded to eight bytes: 88 bytes in all.
    QByteArray expected = Hex("0200" "0003" "012C") + Zeros(7) + Hex("0010" "01") + Zeros(8) +
                          Hex("FFFFFFFFFFFF") + Zeros(2) + Hex("0100" "00") + Zeros(36) + Hex("01") +
                          Hex("FFFFFFFFFFFFFFFF") + QByteArray("Gate") + Zeros(4);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8031));
    // Comparing hex strings makes a failure print both sides in readable form.
    QCOMPARE(c.f.lastRequest().data.toHex(), expected.toHex());
    QVERIFY(c.resultOk());
    QCOMPARE(c.door->doorName(2), QByteArray("Gate"));
    QVERIFY(c.door->doorDisabled(2));

    // A name of all eight bytes comes back whole; door 3's own output is bit 2.
    QByteArray full = c.door->doorRecord(3);
    // Bytes 80-87 hold the name; filling all eight leaves no zero after it, and the page must
    // still show all eight characters.
    full.replace(80, 8, "ABCDEFGH");
    c.door->setDoorRecord(3, full);
    c.f.setText("edDoorDataNo", "3");
    c.f.click("btnGetDoorData");
    // A read request carries only the door number in byte 0, followed by seven zeros.
    QCOMPARE(c.f.lastRequest().data, Hex("0300000000000000"));
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edDoorDataName"), QString("ABCDEFGH"));
    // The simulation's own record for door 3 comes back: output 0004, lock time 50, button 0004,
    // sensor 0000, both flags clear.
    QCOMPARE(c.f.text("edDoorLockDO"), QString("0004"));
    QCOMPARE(c.f.text("edDoorLockTime"), QString("50"));
    QCOMPARE(c.f.text("edDoorButtonDI"), QString("0004"));
    QCOMPARE(c.f.text("edDoorSensorDI"), QString("0000"));
    QVERIFY(!c.f.checked("chkDoorButtonLog"));
    QVERIFY(!c.f.checked("chkDoorDataDisable"));

    // A door number that is no number reads door 1.
    c.f.setText("edDoorDataNo", "x");
    // Unlike "300" in typedWrongSendsNothing, which sends nothing, text that is no number still
    // sends a read, for door 1, and fills in that door's default name.
    c.f.click("btnGetDoorData");
    QCOMPARE(c.f.lastRequest().data, Hex("0100000000000000"));
    QCOMPARE(c.f.text("edDoorDataName"), QString("Door 1"));
}

void ControllerPageTests::doorSettingsRoundTrip()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));

    c.f.setText("edDoorDisableNo", "2");
    c.f.click("btnDoorDisable");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8038));
    // Door 2 in byte 0 and 01 in byte 1 for disabling.
    QCOMPARE(c.f.lastRequest().data, Hex("0201000000000000"));
    QVERIFY(c.resultOk());
    QVERIFY(c.door->doorDisabled(2));

    c.f.setText("edDoorAccessNumberNo", "2");
    c.f.setText("edDoorAccessNumber", "100");
    c.f.setText("edDoorCurrentNumber", "5");
    c.f.click("btnSetDoorAccessNumber");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8039));
    // Door 2, 01 for both numbers, access number 100 as 0064 and current number 5 as 0005, each
    // two bytes with the high byte first.
    QCOMPARE(c.f.lastRequest().data, Hex("0201006400050000"));
    // The current number alone: the access field goes out as zero whatever the box holds.
    c.f.setText("edDoorAccessNumber", "999");
    c.f.setText("edDoorCurrentNumber", "7");
    c.f.click("btnSetDoorCurrentNumber");
    // Byte 1 turns to 02 for the current number alone, with 7 as 0007 at bytes 4-5.
    QCOMPARE(c.f.lastRequest().data, Hex("0202000000070000"));
    QVERIFY(c.resultOk());
    // The boxes are emptied first so the Get must fill them from the answer rather than keep what
    // was typed.
    c.f.setText("edDoorAccessNumber", "");
    c.f.setText("edDoorCurrentNumber", "");
    c.f.click("btnGetDoorAccessNumber");
    QCOMPARE(c.f.lastRequest().data, Hex("0200000000000000"));
    QCOMPARE(c.f.text("edDoorAccessNumber"), QString("100"));
    QCOMPARE(c.f.text("edDoorCurrentNumber"), QString("7"));

    c.f.setText("edDoorTimezoneNo", "3");
    c.f.setText("edDoorTimezoneMode", "2");
    c.f.setText("edDoorWeek", "7F");
    c.f.setText("edDoorTimezoneT1", "08:30");
    c.f.setText("edDoorTimezoneT2", "17:45");
    c.f.click("btnSetDoorTimezoneNo");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8037));
    // Door 3, mode 2, week mask 7F, then 08:30 as 08 1E and 17:45 as 11 2D at bytes 8-11, padded
    // to 40 bytes.
    QCOMPARE(c.f.lastRequest().data.toHex(), (Hex("03027F0000000000081E112D") + Zeros(28)).toHex());
    QVERIFY(c.resultOk());
    // Cleared so the Get below has to refill every field.
    for (const char *name : {"edDoorTimezoneMode", "edDoorWeek", "edDoorTimezoneT1", "edDoorTimezoneT2"})
        c.f.setText(name, "");
    c.f.click("btnGetDoorTimezoneNo");
    QCOMPARE(c.f.lastRequest().data, Hex("0300000000000000"));
    QCOMPARE(c.f.text("edDoorTimezoneMode"), QString("2"));
    QCOMPARE(c.f.text("edDoorWeek"), QString("7F"));
    QCOMPARE(c.f.text("edDoorTimezoneT1"), QString("08:30"));
    QCOMPARE(c.f.text("edDoorTimezoneT2"), QString("17:45"));
}

void ControllerPageTests::apbResetTimes()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setChecked("chkApbEnable", true);
    c.f.setChecked("chkApbTSC3", true);
    c.f.setText("edApbTS3", "07:30");
    c.f.setText("edApbTS5", "12:00");
    c.f.click("btnSetApbReset");
    // Time 3 enabled at byte 6, seven thirty at bytes 28-29, twelve o'clock at 32-33.
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8034));
    // Times start at byte 24, two bytes each with the hour first, so time n sits at 24+2(n-1):
    // time 3 at 28 as 07 1E, time 5 at 32 as 0C 00; the record is 40 bytes.
    QCOMPARE(c.f.lastRequest().data.toHex(), (Hex("01001E3C" "0000010000000000") + QByteArray(12, '\x01') +
                                              Hex("00000000071E00000C00000000000000")).toHex());
    QVERIFY(c.resultOk());
    // The simulation stored exactly the bytes that were sent.
    QCOMPARE(c.door->apbResetTimes().toHex(), c.f.lastRequest().data.toHex());

    // The answer to Set updates the switch and times 1-4 only.
    QByteArray answer = c.door->apbResetTimes();
    // Byte 0 cleared turns the switch off, bytes 24-25 make time 1 01:02, and bytes 32-33 alter
    // time 5, which the page must leave as typed.
    answer[0] = 0;
    answer[24] = 1;
    answer[25] = 2;
    answer[32] = 5;
    answer[33] = 6;
    // This fixed answer never reaches the model, so the record it keeps is still the one from the
    // first Set.
    c.answerOnce(0x8034, answer);
    c.f.click("btnSetApbReset");
    QVERIFY(c.resultOk());
    QVERIFY(!c.f.checked("chkApbEnable"));
    QCOMPARE(c.f.text("edApbTS1"), QString("01:02"));
    QCOMPARE(c.f.text("edApbTS5"), QString("12:00"));

    // Get fills every time and its enable box.
    c.f.setChecked("chkApbTSC3", false);
    c.f.setText("edApbTS3", "");
    c.f.setText("edApbTS5", "");
    // The Get is answered by the model again, so the first Set's values return: enable on, time 3
    // on at 07:30, time 5 at 12:00.
    c.f.click("btnGetApbReset");
    // The Get sends no data.
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QVERIFY(c.f.checked("chkApbEnable"));
    QVERIFY(c.f.checked("chkApbTSC3"));
    QVERIFY(!c.f.checked("chkApbTSC4"));
    QCOMPARE(c.f.text("edApbTS3"), QString("07:30"));
    QCOMPARE(c.f.text("edApbTS5"), QString("12:00"));

    // BitBtn1 sends command 0x8035 with eight zero bytes, and the model counts each one it
    // receives.
    c.f.click("BitBtn1");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8035));
    QCOMPARE(c.f.lastRequest().data, Zeros(8));
    QVERIFY(c.resultOk());
    QCOMPARE(c.door->apbResets(), 1);
}

void ControllerPageTests::apbAllCards_data()
{
    // Each row gives the button, the text of the level box, and the 8-byte request, or an empty
    // request when the click must send nothing.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QByteArray>("request");
    // Byte 0 is 01 in every row; byte 1 is 06 to reset, 05 to enable, 04 to disable.
    QTest::newRow("reset") << "btnApbResetAll" << "0" << Hex("0106000000000000");
    QTest::newRow("enable") << "btnApbEnabledAll" << "0" << Hex("0105000000000000");
    QTest::newRow("disable") << "btnApbDisableAll" << "0" << Hex("0104000000000000");
    // Level 5 is the same request as "enable".
    QTest::newRow("level 5") << "btnApbLevel1All" << "5" << Hex("0105000000000000");
    // A level typed wrong is refused: it went out as level 0 for every card.
    QTest::newRow("level not a number") << "btnApbLevel1All" << "x" << QByteArray();
}

void ControllerPageTests::apbAllCards()
{
    QFETCH(QString, button);
    QFETCH(QString, level);
    QFETCH(QByteArray, request);
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setText("edApbLevel", level);
    c.f.click(button);
    // An empty expected request means nothing goes out, one message box quotes the text as typed,
    // and the result shows an error.
    if (request.isEmpty()) {
        QVERIFY(c.f.requests().isEmpty());
        QCOMPARE(c.f.messageBoxes.size(), 1);
        QVERIFY2(c.f.messageBoxes.first().endsWith(QStringLiteral(": 'x' is not a valid integer value")),
                 qPrintable(c.f.messageBoxes.first()));
        QVERIFY(c.resultError());
        return;
    }
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8056));
    QCOMPARE(c.f.lastRequest().data, request);
    QVERIFY(c.resultOk());
}

void ControllerPageTests::apbAllCardsRefused()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    // The exchange completes, but an answer of eight zero bytes is shown as an error.
    c.answerOnce(0x8056, Zeros(8));
    c.f.click("btnApbResetAll");
    QVERIFY(c.resultError());
}

void ControllerPageTests::apbOneCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("request");
    // The CARD page holds 11223344, the APB page's own box AABBCCDD: only "Card APB Set"
    // uses the APB page's box.
    QTest::newRow("reset") << "btnApbResetUid" << Hex("01060000000000004433221100000000");
    QTest::newRow("enable") << "btnApbEnabledUid" << Hex("01050000000000004433221100000000");
    QTest::newRow("disable") << "btnApbDisableUid" << Hex("01040000000000004433221100000000");
    // Byte 1 is 03 here, the same as the level 3 typed in apbOneCard.
    QTest::newRow("set level") << "btnApbSetUid" << Hex("0103000000000000DDCCBBAA00000000");
}

void ControllerPageTests::apbOneCard()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, request);
    DoorFixture c;
    // Both UIDs exist in the model, so every row finds its card and the status box keeps its text.
    c.ctl->putCard(1, 0x11223344);
    c.ctl->putCard(2, 0xAABBCCDD);
    QVERIFY(c.open("tsController"));
    c.f.setText("edCardAddUID", "0000000011223344");
    c.f.setText("edApbResetUid", "00000000AABBCCDD");
    c.f.setText("edApbLevel", "3");
    // Saved so the check below proves the click left the link status alone.
    const QString status = c.f.text("edStatus");
    c.f.click(button);
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8056));
    QCOMPARE(c.f.lastRequest().data.toHex(), request.toHex());
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edStatus"), status);
}

void ControllerPageTests::noCardNoticeGivesStatusBack()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    const QString linkState = c.f.text("edStatus");
    // The link state must not be empty, or restoring it could not be told apart from clearing the
    // box.
    QVERIFY(!linkState.isEmpty());
    c.f.setText("edCardAddUID", "0000000012345678");
    c.f.click("btnApbDisableUid");
    // The exchange itself went through; the controller has no such card.
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edStatus"), QString("No Card !"));
    // The notice turns the box's background yellow.
    QCOMPARE(BaseColor(c.f, "edStatus"), 0xFFFF00u);
    QTimer *t = c.f.timer("tmrStatus");
    QVERIFY(t->isActive());
    QCOMPARE(t->interval(), 2000);
    // Emitting the signal directly runs the timeout handler at once instead of waiting two
    // seconds.
    QMetaObject::invokeMethod(t, "timeout");
    QCOMPARE(c.f.text("edStatus"), linkState);
    QVERIFY(BaseColor(c.f, "edStatus") != 0xFFFF00u);
    // The timer stops after one firing, so the notice is not restored twice.
    QVERIFY(!t->isActive());

    // The link closes while the notice is up: its new state is what comes back.
    c.f.click("btnApbDisableUid");
    QCOMPARE(c.f.text("edStatus"), QString("No Card !"));
    c.f.click("btnClose");
    // Closing does not replace the notice while it is up.
    QCOMPARE(c.f.text("edStatus"), QString("No Card !"));
    QMetaObject::invokeMethod(t, "timeout");
    // What comes back is read when the timer fires, not saved when the notice appeared, so it is
    // the closed-port text.
    QCOMPARE(c.f.text("edStatus"), c.f.window->Text(TextId::PortClose));
}

void ControllerPageTests::remoteDoorAndOutputs()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setIndex("cmbRemoteDoor", 1);
    c.f.setText("edRemoteDoor", "2");
    c.f.setText("edRemoteDoorTime", "50");
    c.f.click("btnControllerDoor");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8071));
    // Door 2 goes out as 0002 and the time 50 as 0032 at bytes 4-5.
    QCOMPARE(c.f.lastRequest().data, Hex("0101000200320000"));
    QVERIFY(c.resultOk());
    QVERIFY(c.door->lastDoorOperation());
    QCOMPARE(c.door->lastDoorOperation()->door, uint8_t(2));

    // Doors 1 and 3: bit 0 is the leftmost character.
    c.ctl->doorState = 0x0005;
    c.f.click("btnControllerDoorStatus");
    // The status request sends no data.
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QCOMPARE(c.f.text("edControllerDoorStatus"), QString("101000000000"));

    c.f.setIndex("cmbRemoteDO", 0);
    c.f.setText("edRemoteDOID", "2");
    c.f.setText("edRemoteDOCH", "3");
    c.f.setText("edRemoteDOTime", "50");
    // Outputs start at zero so the status string shows only the switches made below; module 2's
    // inputs 0x8001 set bits 0 and 15.
    c.ctl->doState = 0;
    c.door->setModuleInputs(2, 0x8001);
    c.f.click("btnControllerDO");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8072));
    // Module 2 in byte 1, channel 3 in byte 3, and the time 50 as 0032 in bytes 6-7.
    QCOMPARE(c.f.lastRequest().data, Hex("0002010300000032"));
    QVERIFY(c.resultOk());
    QCOMPARE(c.door->lastOutputSwitch()->channel, uint8_t(3));

    c.f.setIndex("cmbRemoteDO", 1);
    c.f.click("btnControllerDO");
    c.f.setText("edRemoteDIID", "2");
    c.f.click("btnControllerDI");
    QCOMPARE(c.f.lastRequest().data, Hex("0002020000000000"));
    // Bits 0 and 15 of 0x8001 show at the two ends, bit 0 leftmost as for doors.
    QCOMPARE(c.f.text("edRemoteDIStatus"), QString("1000000000000001"));
    // After the two switches on channel 3, the output string has one mark, at the third character.
    QCOMPARE(c.f.text("edRemoteDOStatus"), QString("0010000000000000"));

    c.f.click("btnClearHoliday");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8021));
    // Clearing holidays sends command 0x8021 with 48 zero bytes.
    QCOMPARE(c.f.lastRequest().data, Zeros(48));
    QVERIFY(c.resultOk());
}

void ControllerPageTests::wrongAnswerLengthChangesNothing()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    // The status read shares command 0x8071 with the door action; a seven-byte answer is refused
    // and the string keeps its twelve zeros.
    c.answerOnce(0x8071, Hex("FFFF0000000000"));
    c.f.click("btnControllerDoorStatus");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text("edControllerDoorStatus"), QString("000000000000"));

    c.f.setText("edDoorTimezoneT1", "01:02");
    // 39 bytes, one short of the 40-byte time-zone record, is refused and leaves the typed time.
    c.answerOnce(0x8037, Zeros(39));
    c.f.click("btnGetDoorTimezoneNo");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text("edDoorTimezoneT1"), QString("01:02"));

    c.f.setText("edApbTS1", "03:04");
    // 41 bytes, one more than the 40-byte APB record, is refused as well.
    c.answerOnce(0x8034, Zeros(41));
    c.f.click("btnGetApbReset");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text("edApbTS1"), QString("03:04"));
}

void ControllerPageTests::parameterRecordAndMode()
{
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setChecked("chkCtrlShowAscii", true);
    c.f.setText("edControllerWie1", "26");
    c.f.setText("edControllerWie2", "34");
    c.f.setText("edControllerWie3", "8");
    c.f.setText("edControllerWie4", "0");
    c.f.setText("edDiLog", "FFFF");
    c.f.setText("edDoLog", "12");
    c.f.click("btnSetControllerData");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8012));
    // Wiegand values 26, 34, 8, 0 as 1A 22 08 00 at bytes 16-19, the DI mask at 20-21, and the DO
    // mask 12 padded to 0012 at 22-23: 40 bytes in all.
    QCOMPARE(c.f.lastRequest().data.toHex(),
             (Hex("001E000001000001") + Zeros(8) + Hex("1A220800" "FFFF" "0012") + Zeros(16)).toHex());
    QVERIFY(c.resultOk());

    for (const char *name : {"edControllerWie1", "edControllerWie2", "edDiLog", "edDoLog"})
        c.f.setText(name, "");
    c.f.setChecked("chkCtrlShowAscii", false);
    c.f.click("btnGetControllerData");
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QVERIFY(c.f.checked("chkCtrlShowAscii"));
    QCOMPARE(c.f.text("edControllerWie1"), QString("26"));
    QCOMPARE(c.f.text("edControllerWie2"), QString("34"));
    QCOMPARE(c.f.text("edDiLog"), QString("FFFF"));
    // The DO mask comes back as four hex digits even though two were typed.
    QCOMPARE(c.f.text("edDoLog"), QString("0012"));

    c.f.setIndex("cmbControllerMode", 2);
    c.f.click("btnSetControllerMode");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8011));
    // Index 2 goes out as mode 03 in byte 0, and 55AA fills the last two bytes.
    QCOMPARE(c.f.lastRequest().data, Hex("030000000000" "55AA"));
    QCOMPARE(c.door->controllerMode, uint8_t(3));
    c.f.setIndex("cmbControllerMode", 0);
    c.f.click("btnGetControllerMode");
    // The Get reads mode 3 back and selects index 2 again.
    QCOMPARE(c.f.index("cmbControllerMode"), 2);

    // A mode the list does not have: no selection, and an error.
    for (const char *mode : {"00", "05"}) {
        // Each bad mode arrives as its own byte followed by seven zeros.
        c.answerOnce(0x8011, Hex(mode) + Zeros(7));
        c.f.click("btnGetControllerMode");
        QVERIFY(c.resultError());
        // Index -1 means the selection is cleared rather than left at index 2.
        QCOMPARE(c.f.index("cmbControllerMode"), -1);
        QVERIFY2(c.f.message().endsWith(QStringLiteral(": 0x%1 is not in the list").arg(QLatin1String(mode))),
                 qPrintable(c.f.message()));
    }
}

void ControllerPageTests::modeSwitches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("request");
    // All rows use command 0x8079: byte 1 picks the switch (03 adding cards, 01 plug and play, 02
    // engineer mode) and byte 2 is 01 to start or 00 to stop.
    QTest::newRow("add cards") << "btnControllerAddCard" << Hex("0003010000000000");
    QTest::newRow("stop adding") << "btnControllerStopAddCard" << Hex("0003000000000000");
    QTest::newRow("plug and play") << "btnControllerModulePnP" << Hex("0001000000000000");
    // The controller's own engineer mode, not the reader's engineer command.
    QTest::newRow("engineer mode") << "btnControllerEngineer" << Hex("0002010000000000");
}

void ControllerPageTests::modeSwitches()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, request);
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.click(button);
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8079));
    QCOMPARE(c.f.lastRequest().data, request);
    QVERIFY(c.resultOk());
}

void ControllerPageTests::typedWrongSendsNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // Each row types one bad value into a field and clicks a button that reads that field.
    QTest::newRow("lock time past 16 bits") << "edDoorLockTime" << "70000" << "btnSetDoorData";
    QTest::newRow("door mask not hex") << "edDoorButtonDI" << "00G1" << "btnSetDoorData";
    QTest::newRow("door read past a byte") << "edDoorDataNo" << "300" << "btnGetDoorData";
    QTest::newRow("disable door past a byte") << "edDoorDisableNo" << "-1" << "btnDoorDisable";
    QTest::newRow("access number past 16 bits") << "edDoorAccessNumber" << "70000" << "btnSetDoorAccessNumber";
    QTest::newRow("current number negative") << "edDoorCurrentNumber" << "-1" << "btnSetDoorCurrentNumber";
    QTest::newRow("time-zone window one-digit hour") << "edDoorTimezoneT1" << "7:30" << "btnSetDoorTimezoneNo";
    QTest::newRow("time-zone mode past a byte") << "edDoorTimezoneMode" << "256" << "btnSetDoorTimezoneNo";
    QTest::newRow("APB time typed wrong") << "edApbTS3" << "7:30" << "btnSetApbReset";
    QTest::newRow("APB UID not hex") << "edApbResetUid" << "XYZ" << "btnApbSetUid";
    // The CARD page's UID box is read by the per-card APB buttons, so a bad value there stops this
    // APB command too.
    QTest::newRow("CARD page UID not hex") << "edCardAddUID" << "12QQ" << "btnApbResetUid";
    QTest::newRow("door action time past 16 bits") << "edRemoteDoorTime" << "70000" << "btnControllerDoor";
    QTest::newRow("output channel past a byte") << "edRemoteDOCH" << "300" << "btnControllerDO";
    QTest::newRow("module past a byte") << "edRemoteDIID" << "256" << "btnControllerDI";
    QTest::newRow("Wiegand value past a byte") << "edControllerWie2" << "300" << "btnSetControllerData";
    QTest::newRow("log mask not hex") << "edDoLog" << "XY" << "btnSetControllerData";
}

void ControllerPageTests::typedWrongSendsNothing()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, button);
    DoorFixture c;
    QVERIFY(c.open("tsController"));
    c.f.setText(control, text);
    c.f.click(button);
    // Checking happens before anything is built, so not a single request goes out.
    QVERIFY(c.f.requests().isEmpty());
    // The field named by its caption, what was typed quoted as typed, the focus on it.
    QCOMPARE(c.f.messageBoxes.size(), 1);
    QVERIFY2(c.f.messageBoxes.first().contains(QStringLiteral(": '%1' ").arg(text)), qPrintable(c.f.messageBoxes.first()));
    // The message must open with the field's caption, not with the quoted text.
    QVERIFY(!c.f.messageBoxes.first().startsWith(QLatin1Char('\'')));
    // The result line shows the command error as well.
    QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
    // Focus moves to the field that was typed wrong, ready to be corrected.
    QCOMPARE(c.f.window->focusWidget(), c.f.control(control));
}

QTEST_MAIN(ControllerPageTests)
#include "controller_page_tests.moc"
