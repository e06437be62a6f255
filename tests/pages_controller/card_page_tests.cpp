// The CARD page against a simulated controller: a card added, read back and deleted,
// adds by UID, the controller's refusals, clear-all, auto add, "Day", the longer
// get answers and the fallbacks of a form typed wrong.
#include <QDateTime>
#include <QLineEdit>
#include <QtTest>

#include "controller_fixture.h"

namespace {

// Turns a hex string into raw bytes so that expected records can be written as hex.
QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

// The page's default form with the given slot, UID and flags: the 96 bytes expected.
QByteArray DefaultRecord(const char *slot, const char *uid, const char *flags, const char *name = "")
{
    // The pieces in order are: an 8-byte header with byte 0 set to 1; the slot, most significant
    // byte first; the UID, least significant byte first; eight FF for an empty PIN; start 07D0 01
    // 01 00 00 (2000/1/1 00:00) and end 0814 01 01 00 00 (2068/1/1 00:00); one zero byte; access
    // 0FFF; five zero bytes; the flags; week FF; windows 00:00-23:59 and two zero windows; two
    // zero bytes; then the name in UTF-16, high byte first.
    QByteArray r = Hex("0100000000000000") + Hex(slot) + Hex(uid) + Hex("FFFFFFFFFFFFFFFF") +
                   Hex("07D001010000081401010000") + Hex("00") + Hex("0FFF") + Hex("0000000000") +
                   Hex(flags) + Hex("FF") + Hex("0000173B0000000000000000") + Hex("0000") + Hex(name);
    // Zero-pads to the 96-byte add record, so the name area after the given characters is zero.
    r.append(QByteArray(96 - r.size(), '\0'));
    return r;
}

}  // namespace

// Each slot builds its own ControllerFixture, so no controller state carries from one test to the
// next. Each _data slot feeds rows to the slot of the same name.
class CardPageTests : public QObject {
    Q_OBJECT
private slots:
    void addGetDeleteRoundTrip();
    void addByUid();
    void refusals_data();
    void refusals();
    void getAnswerLengths_data();
    void getAnswerLengths();
    void getFailureLeavesFieldsCleared();
    void clearAllAndAutoAdd();
    void formTypedWrong();
    void formRefusals_data();
    void formRefusals();
    void dayButton();
};

void CardPageTests::addGetDeleteRoundTrip()
{
    ControllerFixture c;
    QVERIFY(c.open("tsCard"));
    c.f.setText("edCardAddNo", "7");
    c.f.setText("edCardAddUID", "1A");
    c.f.setText("edCardAddPIN", "");
    c.f.setText("edCardAddText", QString::fromUtf8("张三丰"));
    c.f.setChecked("chkCardAddAdmin", true);
    c.f.setChecked("chkCardAddUser", true);

    // Command 0x8051 is the add. The name 张三丰 goes out as 5F20 4E09 4E30, and the flags byte 12
    // matches the admin row of the add-record tests even though User was also checked.
    c.f.click("btnCardAdd");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8051));
    QCOMPARE(c.f.lastRequest().data.toHex(), DefaultRecord("00000007", "1A00000000000000", "12", "5F204E094E30").toHex());
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
    // A successful add by NO leaves User unchecked even though it was checked before the click.
    QVERIFY(!c.f.checked("chkCardAddUser"));
    QVERIFY(c.ctl->card(7));
    QCOMPARE(c.ctl->card(7)->name(), QString::fromUtf8("张三丰"));

    // Forget what was typed, then read slot 7 back.
    for (const char *name : {"edCardAddUID", "edCardAddText", "edCardAccess", "edCardTE1"})
        c.f.setText(name, "");
    c.f.setChecked("chkCardAddAdmin", false);
    c.f.click("btnCardGet");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8052));
    // The get request is byte 0 = 1 followed by the slot in bytes 1-4, most significant byte
    // first, so slot 7 gives 00 00 00 07.
    QCOMPARE(c.f.lastRequest().data, Hex("0100000007000000"));
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
    QCOMPARE(c.f.text("edCardAddNo"), QString("7"));
    // The UID sent as 1A (low byte first) reads back as 16 hex digits with the most significant
    // digit first.
    QCOMPARE(c.f.text("edCardAddUID"), QString("000000000000001A"));
    QCOMPARE(c.f.text("edCardAddPIN"), QString(""));
    QCOMPARE(c.f.text("edCardAddText"), QString::fromUtf8("张三丰"));
    QCOMPARE(c.f.text("edCardAddStart"), QString("2000/01/01 00:00"));
    QCOMPARE(c.f.text("edCardAddEnd"), QString("2068/01/01 00:00"));
    // Access reads back as three hex digits and the week as two.
    QCOMPARE(c.f.text("edCardAccess"), QString("FFF"));
    QCOMPARE(c.f.text("edCardWeekH"), QString("FF"));
    QCOMPARE(c.f.text("edCardTE1"), QString("23:59"));
    QVERIFY(c.f.checked("chkCardAddAdmin"));
    QVERIFY(!c.f.checked("chkCardAddUser"));
    QVERIFY(!c.f.checked("chkCardAddDis"));

    // The delete uses the same 8-byte request as the get, only under command 0x8053.
    c.f.click("btnCardDel");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8053));
    QCOMPARE(c.f.lastRequest().data, Hex("0100000007000000"));
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
    QVERIFY(!c.ctl->card(7));

    // No such card: the exchange went through, the page says so in its message box.
    c.f.click("btnCardGet");
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edCardMsg"), QString("ERROR"));
    QCOMPARE(c.f.text("edCardAddUID"), QString("0000000000000000"));
    QCOMPARE(c.f.text("edCardAddText"), QString());
}

void CardPageTests::addByUid()
{
    ControllerFixture c;
    // The controller already holds a card in slot 1, so this card must land in the next free slot,
    // 2.
    c.ctl->putCard(1, 0x99);
    QVERIFY(c.open("tsCard"));
    c.f.setText("edCardAddNo", "42");
    c.f.setText("edCardAddUID", "0000000099B7B334");
    c.f.setChecked("chkCardAddBlack", true);
    c.f.setChecked("chkCardAddUser", true);
    c.f.click("btnCardAddUID");
    // Slot 42 was typed, yet the record carries slot 0. The UID goes out low byte first as
    // 34B3B799, and the flags byte is 15 with Black checked.
    QCOMPARE(c.f.lastRequest().data.toHex(), DefaultRecord("00000000", "34B3B79900000000", "15").toHex());
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
    QVERIFY(c.f.checked("chkCardAddUser"));  // only the add by NO sets it
    const auto card = c.ctl->cardByUid(0x99B7B334);
    QVERIFY(card);
    QCOMPARE(card->slot, 2u);

    c.f.click("btnCardDelUID");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8053));
    // The delete by UID is 16 bytes: the 8-byte header, then the UID low byte first in bytes 8-15.
    QCOMPARE(c.f.lastRequest().data, Hex("010000000000000034B3B79900000000"));
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
    QVERIFY(!c.ctl->cardByUid(0x99B7B334));
    // The card in slot 1 must survive a delete aimed at another UID.
    QVERIFY(c.ctl->card(1));
}

void CardPageTests::refusals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("uid");

    // The controller holds UID 1A in slot 1.
    QTest::newRow("same UID in another slot") << "btnCardAdd" << "2" << "1A";
    QTest::newRow("delete an empty slot") << "btnCardDel" << "3" << "1A";
    QTest::newRow("delete an unknown UID") << "btnCardDelUID" << "1" << "1B";
}

void CardPageTests::refusals()
{
    QFETCH(QString, button);
    QFETCH(QString, slot);
    QFETCH(QString, uid);

    ControllerFixture c;
    c.ctl->putCard(1, 0x1A);
    QVERIFY(c.open("tsCard"));
    // The stale text shows that the refusal overwrites the message box rather than leaving old
    // text.
    c.f.setText("edCardMsg", "stale");
    c.f.setText("edCardAddNo", slot);
    c.f.setText("edCardAddUID", uid);
    c.f.click(button);
    // The controller's refusal is an error on the result line too, not "Command ok."
    // beside "ERROR".
    QVERIFY(c.resultError());
    // 0xFFFF00 is the colour the result line takes for an error.
    QCOMPARE(c.f.messageColor(), 0xFFFF00u);
    QCOMPARE(c.f.text("edCardMsg"), QString("ERROR"));
    // The refusal must leave the controller's single card in place.
    QCOMPARE(c.ctl->cardCount(), 1);
}

void CardPageTests::getAnswerLengths_data()
{
    // The three answer lengths the page reads back as a card.
    QTest::addColumn<int>("length");
    QTest::newRow("88") << 88;
    QTest::newRow("104") << 104;
    QTest::newRow("136") << 136;
}

void CardPageTests::getAnswerLengths()
{
    QFETCH(int, length);
    ControllerFixture c;
    c.ctl->cardGetLength = length;
    // Flags 0x91 must check both Disable and User.
    c.ctl->putCard(5, 0x0102030405060708ull, QString::fromUtf8("李四"), 0x91);
    QVERIFY(c.open("tsCard"));
    c.f.setText("edCardAddNo", "5");
    c.f.click("btnCardGet");
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("edCardAddUID"), QString("0102030405060708"));
    QCOMPARE(c.f.text("edCardAddText"), QString::fromUtf8("李四"));
    QVERIFY(c.f.checked("chkCardAddDis"));
    QVERIFY(c.f.checked("chkCardAddUser"));
}

void CardPageTests::getFailureLeavesFieldsCleared()
{
    ControllerFixture c;
    c.ctl->putCard(1, 0x1A);
    QVERIFY(c.open("tsCard"));
    c.f.setText("edCardAddText", "Name");
    // A 96-byte answer is not one of the lengths a get accepts. The result line shows an error,
    // and the fields are emptied, message box included, instead of showing ERROR.
    c.answerOnce(0x8052, QByteArray(96, '\0'));
    c.f.click("btnCardGet");
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text("edCardMsg"), QString());
    QCOMPARE(c.f.text("edCardAddUID"), QString());
    QCOMPARE(c.f.text("edCardAddText"), QString());
}

void CardPageTests::clearAllAndAutoAdd()
{
    ControllerFixture c;
    c.ctl->putCard(1, 0x1A);
    c.ctl->putCard(2, 0x1B);
    QVERIFY(c.open("tsCard"));
    c.f.click("btnClearAllCard");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8053));
    // Clear-all reuses the delete command 0x8053 with the marker 55 AA in bytes 5-6 and a zero
    // byte 0.
    QCOMPARE(c.f.lastRequest().data, Hex("000000000055AA00"));
    QVERIFY(c.resultOk());
    QCOMPARE(c.ctl->cardCount(), 0);

    c.f.click("btnAutoAddCard2");
    // Auto add is command 0x8057, with byte 0 set to 2.
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8057));
    QCOMPARE(c.f.lastRequest().data, Hex("0200000000000000"));
    QVERIFY(c.resultOk());
    QVERIFY(c.ctl->autoAddActive());
}

void CardPageTests::formTypedWrong()
{
    ControllerFixture c;
    QVERIFY(c.open("tsCard"));
    c.f.setText("edCardAddNo", "NO");
    c.f.setText("edCardAddUID", "1A");
    c.f.setText("edCardAddStart", "abc");
    // Sixteen characters is the limit, so this name is sent whole as 32 bytes.
    c.f.setText("edCardAddText", "ABCDEFGHIJKLMNOP");
    c.f.click("btnCardAdd");
    // The slot and the start date keep their fallbacks: slot 1, 2000-01-01 00:00.
    QCOMPARE(c.f.lastRequest().data.toHex(),
             DefaultRecord("00000001", "1A00000000000000", "11",
                           "004100420043004400450046004700480049004A004B004C004D004E004F0050")
                 .toHex());
    QCOMPARE(c.f.text("edCardMsg"), QString("OK"));
}

void CardPageTests::formRefusals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Their fallbacks opened every door (access FFF, week FF, the all-day window), cut the
    // name to 16 characters, or sent the slot -1 as FFFFFFFF.
    QTest::newRow("access XYZ") << "btnCardAdd" << "edCardAccess" << "XYZ"
                                << "Access: 'XYZ' is not a valid integer value";
    QTest::newRow("access empty") << "btnCardAddUID" << "edCardAccess" << ""
                                  << "Access: '' is not a valid integer value";
    QTest::newRow("week G") << "btnCardAdd" << "edCardWeekH" << "G" << "WeekH: 'G' is not a valid integer value";
    QTest::newRow("one-digit hour") << "btnCardAdd" << "edCardTS1" << "7:30" << "Timer: '7:30' is not a time hh:mm";
    QTest::newRow("end time 24:00") << "btnCardAddUID" << "edCardTE3" << "24:00"
                                    << "Timer: '24:00' is not a time hh:mm";
    QTest::newRow("name of 17") << "btnCardAdd" << "edCardAddText" << "ABCDEFGHIJKLMNOPQ"
                                << "Name: 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters";
    QTest::newRow("slot -1, add") << "btnCardAdd" << "edCardAddNo" << "-1"
                                  << "NO: '-1' is not a number from 0 to 4294967295";
    QTest::newRow("slot -1, get") << "btnCardGet" << "edCardAddNo" << "-1"
                                  << "NO: '-1' is not a number from 0 to 4294967295";
    QTest::newRow("slot -1, delete") << "btnCardDel" << "edCardAddNo" << "-1"
                                     << "NO: '-1' is not a number from 0 to 4294967295";
}

void CardPageTests::formRefusals()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ControllerFixture c;
    QVERIFY(c.open("tsCard"));
    // The second button sends nothing, so the recorded requests are cleared first to check that.
    c.f.click("btnCardGet");  // a green "Command ok." the refusal must not leave on show
    QVERIFY(c.resultOk());
    c.f.clearRequests();
    c.f.setText(field, text);
    c.f.click(button);
    // A refused form sends no request, shows its error in yellow, raises exactly one message box,
    // moves focus to the wrong field, and stores no card.
    QVERIFY(c.f.requests().isEmpty());
    QVERIFY(c.resultError());
    QCOMPARE(c.f.messageColor(), 0xFFFF00u);
    QCOMPARE(c.f.messageBoxes, QStringList{message});
    QCOMPARE(c.f.window->focusWidget(), c.f.control(field));
    QCOMPARE(c.ctl->cardCount(), 0);
}

void CardPageTests::dayButton()
{
    ControllerFixture c;
    QVERIFY(c.open("tsCard"));
    // Reading the clock before and after the click lets the test pass even when the minute turns
    // over during the click.
    const QString before = QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm");
    c.f.click("btnCardAddDay");
    const QString after = QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm");
    const QString start = c.f.text("edCardAddStart");
    QVERIFY2(start == before || start == after, qPrintable(start));
    // The Day button sets the end equal to the start and sends nothing.
    QCOMPARE(c.f.text("edCardAddEnd"), start);
    QVERIFY(c.f.requests().isEmpty());
}

QTEST_MAIN(CardPageTests)
#include "card_page_tests.moc"
