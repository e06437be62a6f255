// The LOG and CLOCK/MASTER pages against a simulated controller: the clock in both
// formats, the four log reads with the controller's cursor, empty and short answers,
// delete-all, the capacity counters, the PC clock display and the master defaults.
#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include "controller_fixture.h"

namespace {

// Expected request bytes are written as hex text.
QByteArray Hex(const char *s) { return QByteArray::fromHex(s); }

// Only the index varies between events; the other fields give the panel texts checked in
// logRecordPanels, with the UID stored so that its bytes read 01 to 08, least significant first.
ControllerModel::LogEvent Event(uint32_t index)
{
    ControllerModel::LogEvent e;
    e.index = index;
    e.type = 7;
    e.format = 2;
    e.time = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    e.uid = 0x0807060504030201ull;
    e.readerId = 3;
    e.channel = 2;
    e.status = 0xBEEF;
    return e;
}

}  // namespace

class LogClockPageTests : public QObject {
    Q_OBJECT
private slots:
    void logReads_data();
    void logReads();
    void logRecordPanels();
    void logAnswerLengths_data();
    void logAnswerLengths();
    void logReadFailureLeavesNoRecord();
    void deleteAllLog();
    void capacity();
    void clock_data();
    void clock();
    void pcClockDisplay();
    void clockPageDefaults();
};

// Each row stores `events` events from firstIndex, types N and the index, clicks one button, and
// gives the request, the index shown and the controller's log cursor afterwards.
void LogClockPageTests::logReads_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("events");  // stored before the read, indexes firstIndex, +1
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("shownIndex");
    QTest::addColumn<int>("cursorAfter");

    // A get-and-next read returns the first event (index 1) and moves the cursor to 1, while a
    // plain get (Button1) leaves it at 0.
    QTest::newRow("get and next") << "btnControllerGetLog" << "1" << "1" << 2 << 1
                                  << Hex("0101000000000000") << "1" << 1;
    QTest::newRow("get stays") << "Button1" << "5" << "1" << 2 << 1 << Hex("0205000000000000")
                               << "1" << 0;
    // N typed as "x" falls back to 1; the next read moves on first and so shows the second event,
    // index 2.
    QTest::newRow("next, N typed wrong") << "Button2" << "x" << "1" << 2 << 1
                                         << Hex("0401000000000000") << "2" << 1;
    // 70000 = 0x00011170 fills bytes 2-5; the events are 69999 and 70000, so the one asked for
    // exists.
    QTest::newRow("by index 70000") << "btnControllerGetLogIndex" << "1" << "70000" << 2 << 69999
                                    << Hex("0301000111700000") << "70000" << 1;
    // "7O" has a letter O, so the index falls back to 0; the read is still sent, and "0" is shown
    // as not found.
    QTest::newRow("by index typed wrong") << "btnControllerGetLogIndex" << "1" << "7O" << 2 << 1
                                          << Hex("0301000000000000") << "0" << 0;
    QTest::newRow("empty log") << "btnControllerGetLog" << "1" << "1" << 0 << 1
                               << Hex("0101000000000000") << "0" << 0;
}

// One click must send exactly one 0x8061 request; a shown index of "0" means no record, and the
// date panel then reads "No LOG!".
void LogClockPageTests::logReads()
{
    QFETCH(QString, button);
    QFETCH(QString, number);
    QFETCH(QString, index);
    QFETCH(int, events);
    QFETCH(int, firstIndex);
    QFETCH(QByteArray, request);
    QFETCH(QString, shownIndex);
    QFETCH(int, cursorAfter);

    ControllerFixture c;
    for (int i = 0; i < events; ++i)
        c.ctl->addEvent(Event(uint32_t(firstIndex + i)));
    QVERIFY(c.open("tsLog"));
    c.f.setText("edLogNumber", number);
    c.f.setText("edLogGetIndex", index);
    c.f.click(button);

    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8061));
    QCOMPARE(c.f.lastRequest().data, request);
    QVERIFY(c.resultOk());
    QCOMPARE(c.f.text("pnLogIndex"), shownIndex);
    const bool found = shownIndex != "0";
    QCOMPARE(c.f.text("pnLogDateTime"), found ? QString("2026/12/31 23:59:58") : QString("No LOG!"));
    QCOMPARE(c.ctl->logCursor(), cursorAfter);
}

void LogClockPageTests::logRecordPanels()
{
    ControllerFixture c;
    // The door, DI and DO states come from the controller's live state, not from the stored event,
    // and they appear in the record header.
    c.ctl->doorState = 0x000F;
    c.ctl->diState = 0xA55A;
    c.ctl->doState = 0x1234;
    c.ctl->addEvent(Event(70000));
    QVERIFY(c.open("tsLog"));
    c.f.click("Button1");
    QVERIFY(c.resultOk());
    const QList<QPair<const char *, const char *>> shown = {
        {"pnLogType", "7"},     {"pnLogRet", "1"},       {"pnLogIndex", "70000"},
        {"pnLogTotal", "1"},    {"pnLogDoor", "000F"},   {"pnLogDI", "A55A"},
        {"pnLogDO", "1234"},    {"pnLogFormat", "2"},    {"pnLogDateTime", "2026/12/31 23:59:58"},
        // Sent least significant byte first: 01 02 ... 08.
        {"pnLogUID", "0807060504030201"}, {"pnLogID", "3"}, {"pnLogCH", "2"},
        {"pnLogStatus", "BEEF"},
    };
    for (const auto &[name, text] : shown)
        QCOMPARE(c.f.text(name), QString(text));
}

void LogClockPageTests::logAnswerLengths_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("door");

    // Bytes 2-5 carry the index, so byte 5 = 5 shows "5"; byte 17 = 0xAA is the low door byte,
    // shown as "00AA".
    QByteArray header(24, '\0');
    header[5] = 5;
    header[7] = 9;
    header[17] = char(0xAA);
    // A 24-byte header alone is an empty log: the read succeeds and shows the header fields, but
    // no record fields.
    QTest::newRow("24 bytes: empty log") << header << true << "5" << "No LOG!" << "00AA";
    // A wrong length leaves every panel blank: door, DI and DO of the last record too.
    QTest::newRow("30 bytes") << (header + QByteArray(6, '\x11')) << false << "" << "" << "";
}

// The first read fills every panel from a real event, so the blank panels afterwards prove the
// second answer cleared them.
void LogClockPageTests::logAnswerLengths()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QString, index);
    QFETCH(QString, dateTime);
    QFETCH(QString, door);

    ControllerFixture c;
    c.ctl->addEvent(Event(1));
    QVERIFY(c.open("tsLog"));
    c.f.click("Button1");
    QCOMPARE(c.f.text("pnLogUID"), QString("0807060504030201"));

    // Only the next 0x8061 answer is replaced; later reads go back to the simulated controller.
    c.answerOnce(0x8061, answer);
    c.f.click("Button1");
    QCOMPARE(c.resultOk(), ok);
    QCOMPARE(c.resultError(), !ok);
    QCOMPARE(c.f.text("pnLogIndex"), index);
    QCOMPARE(c.f.text("pnLogDateTime"), dateTime);
    QCOMPARE(c.f.text("pnLogDoor"), door);
    for (const char *blank : {"pnLogUID", "pnLogFormat", "pnLogID", "pnLogCH", "pnLogStatus"})
        QCOMPARE(c.f.text(blank), QString());
}

void LogClockPageTests::logReadFailureLeavesNoRecord()
{
    ControllerFixture c;
    c.ctl->addEvent(Event(1));
    QVERIFY(c.open("tsLog"));
    c.f.click("Button1");
    // After silentOnce the second read ends in error, and the panels filled by the first read must
    // be blanked.
    c.silentOnce();
    c.f.click("Button1");
    QVERIFY(c.resultError());
    // No earlier record stands under the new request.
    for (const char *blank : {"pnLogIndex", "pnLogUID", "pnLogDoor", "pnLogDI", "pnLogDO"})
        QCOMPARE(c.f.text(blank), QString());
}

void LogClockPageTests::deleteAllLog()
{
    ControllerFixture c;
    for (uint32_t i = 1; i <= 3; ++i)
        c.ctl->addEvent(Event(i));
    QVERIFY(c.open("tsLog"));
    c.f.click("btnControllerDelAllLog");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8061));
    // Sub-command 5 with N = 1 is followed by a fixed four-byte sequence; the controller then
    // holds no events.
    QCOMPARE(c.f.lastRequest().data, Hex("050155AA33990000"));
    QVERIFY(c.resultOk());
    QCOMPARE(c.ctl->eventCount(), 0);
}

void LogClockPageTests::capacity()
{
    ControllerFixture c;
    // The 32-bit capacity is read as signed, so 0xFFFFFFFF appears as -1.
    c.ctl->logCapacity = 0xFFFFFFFF;  // shown signed
    c.ctl->addEvent(Event(41));
    c.ctl->putCard(1, 0x1A);
    c.ctl->putCard(2, 0x1B);
    c.ctl->cardCapacity = 20000;
    c.ctl->cardGroups = 64;
    c.ctl->doors = 4;
    c.ctl->doorType = 2;
    c.ctl->floors = 200;
    QVERIFY(c.open("tsLog"));
    c.f.click("btnControllerActiveLog");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x8062));
    // The capacity read uses command 0x8062 with byte 1 set to 1.
    QCOMPARE(c.f.lastRequest().data, Hex("0001000000000000"));
    QVERIFY(c.resultOk());
    const QList<QPair<const char *, const char *>> shown = {
        {"edActiveLOGMAX", "-1"},      {"edActiveLOGINDEX", "41"},  {"edActiveLOGTOTAL", "1"},
        {"edActiveCARDMAX", "20000"},  {"edActiveCARDUSE", "2"},    {"edActiveCARDGROUP", "64"},
        {"edActiveDOORMAX", "4"},      {"edActiveDOORTYPE", "2"},   {"edActiveFLOOR", "200"},
    };
    for (const auto &[name, text] : shown)
        QCOMPARE(c.f.text(name), QString(text));
}

// Both pages read and set the same device clock, but the LOG page shows dates with '-' and the
// CLOCK page with '/'.
void LogClockPageTests::clock_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("getButton");
    QTest::addColumn<QString>("setButton");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("dateFormat");

    QTest::newRow("LOG") << "tsLog" << "btnControllerGetTime" << "btnControllerSetTime"
                         << "edControllerDateTime" << "yyyy-MM-dd HH:mm:ss";
    QTest::newRow("CLOCK") << "tsClock" << "btnGetClock" << "btnSetClock" << "edGetClock"
                           << "yyyy/MM/dd HH:mm:ss";
}

void LogClockPageTests::clock()
{
    QFETCH(QString, page);
    QFETCH(QString, getButton);
    QFETCH(QString, setButton);
    QFETCH(QString, edit);
    QFETCH(QString, dateFormat);

    ControllerFixture c;
    QVERIFY(c.open(page.toLatin1().constData()));

    // Get: no data; the device's record with its extra byte in parentheses.
    const QDateTime deviceTime(QDate(2030, 5, 6), QTime(7, 8, 9));
    // The extra byte is computed from the device time by the model, and the page shows it in
    // parentheses after the time.
    c.ctl->setClock(deviceTime);
    c.f.click(getButton);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x0501));
    QCOMPARE(c.f.lastRequest().data, QByteArray());
    QVERIFY(c.resultOk());
    const QString expected = deviceTime.toString(dateFormat) + " (" +
                             QString::number(ControllerModel::clockExtra(deviceTime)) + ")";
    QCOMPARE(c.f.text(edit), expected);

    // Set: the PC's time with extra byte 0; the device's echo is shown.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    c.f.click(setButton);
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray sent = c.f.lastRequest().data;
    QCOMPARE(sent.size(), 8);
    QCOMPARE(sent[7], '\0');
    // The request is year high byte first, then month, day, hour, minute and second, with the
    // extra byte 0 last.
    const QDateTime sentTime(QDate((uint8_t(sent[0]) << 8) | uint8_t(sent[1]), sent[2], sent[3]),
                             QTime(sent[4], sent[5], sent[6]));
    QVERIFY2(sentTime >= before && sentTime <= after, qPrintable(sentTime.toString()));
    QVERIFY(c.resultOk());
    // After the set, the simulated clock stands within two seconds of the PC clock.
    QVERIFY(qAbs(c.ctl->clock().secsTo(QDateTime::currentDateTime())) <= 2);
    // Only the first 11 characters (the date and the space) must match the sent time; the rest of
    // the echo is any time followed by a one-digit extra byte.
    const QRegularExpression shown(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(sentTime.toString(dateFormat).left(11)) + ".* \\(\\d\\)"));
    QVERIFY2(shown.match(c.f.text(edit)).hasMatch(), qPrintable(c.f.text(edit)));

    // Anything but 8 bytes is a failure and leaves the box blank: the earlier time is
    // not the device's answer to this read.
    c.answerOnce(0x0501, Hex("07EA0304050607"));
    c.f.click(getButton);
    QVERIFY(c.resultError());
    QCOMPARE(c.f.text(edit), QString());
}

void LogClockPageTests::pcClockDisplay()
{
    ControllerFixture c;
    QVERIFY(c.open("tsClock"));
    const QRegularExpression format(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    // QTRY_VERIFY retries until the text matches, as the edit need not be filled the moment the
    // page opens.
    QTRY_VERIFY(format.match(c.f.text("edClock")).hasMatch());
    const QDateTime shown = QDateTime::fromString(c.f.text("edClock"), "yyyy/MM/dd HH:mm:ss");
    QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);
}

void LogClockPageTests::clockPageDefaults()
{
    ControllerFixture c;
    QVERIFY(c.open("tsClock"));
    for (const char *name : {"btnSetMasterPIN", "btnGetMasterPIN", "btnSetMasterUID", "btnGetMasterUID"})
        QVERIFY2(c.f.control(name), name);
    c.f.setText("edMasterNo", "5");
    c.f.setText("edMasterPIN", "9999");
    c.f.setText("edMasterUID", "1A");
    // The default button resets the master number, PIN and UID to 1, 5101 and sixteen zeros, and
    // it sends no request.
    c.f.click("btnDefault");
    QCOMPARE(c.f.text("edMasterNo"), QString("1"));
    QCOMPARE(c.f.text("edMasterPIN"), QString("5101"));
    QCOMPARE(c.f.text("edMasterUID"), QString("0000000000000000"));
    QVERIFY(c.f.requests().isEmpty());
}

QTEST_MAIN(LogClockPageTests)
#include "log_clock_page_tests.moc"
