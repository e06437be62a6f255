// COMMON, COMM. and COMMAND against the simulated device: the bytes the device
// received and what the window shows.
#include <QProgressBar>
#include <QtTest>

#include "gui_fixture.h"

namespace {

// Turns hex text such as "0102" into the bytes 01 02, so expected records can be written the way
// they travel.
QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

// Wraps data in an Ok answer for a handler of the simulated device; an empty array gives an Ok
// answer without data, as the restart tests need.
SimAnswer Answer(const QByteArray &data) { return SimAnswer{SimStatus::Ok, data}; }

// A connected, identified window; requests of the identification are forgotten.
struct Connected {
    // ok is true only when both connecting and identifying succeed; && skips identify when the TCP
    // link fails. The requests and message boxes of identification are then cleared, so a test
    // that clicks once can expect exactly one request.
    explicit Connected(uint16_t model = 0x0101, const ToolEdition &edition = ToolEdition::Shipped())
        : f(edition, model)
    {
        ok = f.connectTcp() && f.identify();
        f.clearRequests();
        f.messageBoxes.clear();
    }
    // Declared before ok, so the fixture exists before the body runs; ok's default false is
    // overwritten by the body's result.
    GuiFixture f;
    // Every test checks this first, because compares on a window that never connected or
    // identified would mean nothing.
    bool ok = false;
};

}  // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that the slot of
// the same name fetches with QFETCH.
class CommonPagesGuiTests : public QObject {
    Q_OBJECT
private slots:
    void getVersion_data();
    void getVersion();
    void setId_data();
    void setId();
    void setIdThroughControllerKeepsEdId();
    void getDeviceOnNetworkModuleEdition();
    void getIdAndMemory();
    void memoryFailureEmptiesPanels();
    void restartActions_data();
    void restartActions();
    void restartAnsweredWithDataFails();
    void initialSetsClockWhenTicked();
    void closingDuringInitialWaitEndsTheWaitFirst();
    void serialSettings();
    void commDelay();
    void getAutoMode();
    void scanDevice();
    void freeCommand_data();
    void freeCommand();
    void freeCommandConversionErrorSendsNothing_data();
    void freeCommandConversionErrorSendsNothing();
};

// A 12-character name fills the whole name field with no terminator in it, the longest name the
// version answer can carry.
void CommonPagesGuiTests::getVersion_data()
{
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short name") << QByteArray("RDR-01") << "RDR-01";
    QTest::newRow("12 characters") << QByteArray("ABCDEFGHIJKL") << "ABCDEFGHIJKL";
}

// Sets the simulated identity's name and version 0x012A, clicks Get Version and checks one request
// of command 0x0003 with no data. The name and the version, shown as four zero-padded hex digits,
// must then appear on the COMMON panels and on the FACTORY page's copies.
void CommonPagesGuiTests::getVersion()
{
    QFETCH(QByteArray, firmware);
    QFETCH(QString, shown);
    Connected c;
    QVERIFY(c.ok);
    SimIdentity id = c.f.device.identity();
    id.firmwareName = firmware;
    id.version = 0x012A;
    c.f.device.setIdentity(id);

    c.f.click("btnGetVersion");
    // edRequest shows the request as sent, as hex pairs each followed by a blank, including the
    // last.
    QCOMPARE(c.f.text("edRequest"), QStringLiteral("05 00 04 80 00 00 03 "));
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x0003));
    QVERIFY(c.f.lastRequest().data.isEmpty());
    QCOMPARE(c.f.text("pnDevicelName"), shown);
    QCOMPARE(c.f.text("pnDeviceVER"), QStringLiteral("012A"));
    // The FACTORY page's copies.
    QCOMPARE(c.f.text("pnModelName2"), shown);
    QCOMPARE(c.f.text("pnDeviceVER2"), QStringLiteral("012A"));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
}

// sent is the expected request data, and a null QByteArray means nothing may be sent. ok says
// whether the device accepts the request. shownId is what both pnDeviceID and edID must show
// afterwards.
void CommonPagesGuiTests::setId_data()
{
    QTest::addColumn<QString>("idText");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shownId");
    // "12" gives the identified serial 10010001 in bytes 0-3, then ID 000C, then two zero bytes.
    QTest::newRow("new ID 12") << "12" << Hex("10010001000C0000") << true << "12";
    // Not a number: serial 0 and ID 1, which this device (serial 10010001) refuses.
    QTest::newRow("not a number") << "x1" << Hex("0000000000010000") << false << "1";
    // Does not fit the 16-bit ID: refused with the conversion message, nothing sent.
    QTest::newRow("negative") << "-1" << QByteArray() << false << "1";
}

// The branch tells a refusal before sending, with no request, one message box naming the field by
// its caption and an error status, from a request that was sent. In both failing rows the ID
// panels still show 1.
void CommonPagesGuiTests::setId()
{
    QFETCH(QString, idText);
    QFETCH(QByteArray, sent);
    QFETCH(bool, ok);
    QFETCH(QString, shownId);
    Connected c;
    QVERIFY(c.ok);
    c.f.setText("edSetID", idText);
    c.f.click("btnSetID");
    // Only the "negative" row passes a default-constructed QByteArray, which is null; the Hex rows
    // are not null.
    if (sent.isNull()) {
        QVERIFY(c.f.requests().isEmpty());
        QCOMPARE(c.f.messageBoxes, QStringList{QStringLiteral("ID: '-1' is not a number from 0 to 65535")});
        QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
    } else {
        QCOMPARE(c.f.lastRequest().command, uint16_t(0x0002));
        QCOMPARE(c.f.lastRequest().data.toHex(), sent.toHex());
        QCOMPARE(c.f.message().startsWith(QStringLiteral("Command ok.")), ok);
    }
    QCOMPARE(c.f.text("pnDeviceID"), shownId);
    // Direct addressing follows the new ID.
    QCOMPARE(c.f.text("edID"), shownId);
    // Setting the ID leaves the serial panel at the identified device's number.
    QCOMPARE(c.f.text("pnDeviceSN"), QStringLiteral("10010001"));
}

// On controller 0x8901, rbMd4A addresses the device behind it by the serial in edSN. The new ID 7
// must reach that routed device, and the panels must then show its serial and ID. edID keeps the
// controller's own 1.
void CommonPagesGuiTests::setIdThroughControllerKeepsEdId()
{
    Connected c(0x8901);
    QVERIFY(c.ok);
    c.f.setChecked("rbMd4A", true);
    c.f.setText("edSN", "10020001");  // the device behind the controller
    c.f.setText("edSetID", "7");
    c.f.click("btnSetID");
    QCOMPARE(c.f.device.routedDevice().identity().id, uint16_t(7));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
    QCOMPARE(c.f.text("pnDeviceSN"), QStringLiteral("10020001"));
    QCOMPARE(c.f.text("pnDeviceID"), QStringLiteral("7"));
    // The routed device is addressed by edMdID; the controller's edID stays.
    QCOMPARE(c.f.text("edID"), QStringLiteral("1"));
}

// The fixture is built directly rather than through Connected, because edSN has to be typed before
// identification. After identification chkSN is ticked, the first request is 0x0001 addressed to
// serial 0, and the panel shows the device's real serial 10010001 rather than the typed 12345678.
void CommonPagesGuiTests::getDeviceOnNetworkModuleEdition()
{
    GuiFixture f(ToolEdition::FromName(QStringLiteral("NetModule")), 0x0702);
    QVERIFY(f.connectTcp());
    f.setText("edSN", "12345678");
    QVERIFY(f.identify());
    // The module is woken with raw text first, then identified by serial number 0.
    QVERIFY(f.checked("chkSN"));
    QCOMPARE(f.requests().first().command, uint16_t(0x0001));
    QCOMPARE(f.requests().first().serial, std::optional<uint32_t>(0));
    QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10010001"));
}

// Get ID sends no data and shows the serial, the ID in decimal and the special word as four hex
// digits, and edID follows the new ID 10. Memory (0x001F) then shows FRAM and FLASH sizes as eight
// hex digits each.
void CommonPagesGuiTests::getIdAndMemory()
{
    Connected c;
    QVERIFY(c.ok);
    SimIdentity id = c.f.device.identity();
    id.id = 10;
    id.special = 0xBEEF;
    c.f.device.setIdentity(id);

    c.f.click("btnGetID");
    QVERIFY(c.f.lastRequest().data.isEmpty());
    QCOMPARE(c.f.text("pnDeviceSN"), QStringLiteral("10010001"));
    QCOMPARE(c.f.text("pnDeviceID"), QStringLiteral("10"));
    QCOMPARE(c.f.text("pnSpecial"), QStringLiteral("BEEF"));
    QCOMPARE(c.f.text("edID"), QStringLiteral("10"));

    c.f.click("btnMemory");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x001F));
    QCOMPARE(c.f.text("pnFRAM"), QStringLiteral("00008000"));
    QCOMPARE(c.f.text("pnFLASH"), QStringLiteral("00200000"));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
}

// A good answer first fills pnFRAM, so the later empty panel proves it was cleared rather than
// never filled.
void CommonPagesGuiTests::memoryFailureEmptiesPanels()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.click("btnMemory");
    QCOMPARE(c.f.text("pnFRAM"), QStringLiteral("00008000"));
    // Replaces the device's answer to 0x001F with two bytes, shorter than the eight-byte memory
    // record, so decoding fails.
    c.f.device.setHandler(0x001F, [](const SimRequest &) { return std::optional(Answer(Hex("0102"))); });
    c.f.click("btnMemory");
    QCOMPARE(c.f.text("pnFRAM"), QString());
    QCOMPARE(c.f.text("pnFLASH"), QString());
    QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
}

// Each button carries its action byte, 1 to 5.
void CommonPagesGuiTests::restartActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action");
    QTest::newRow("warm start") << "btnWarmStart" << 1;
    QTest::newRow("initial") << "btnInitial" << 2;
    QTest::newRow("net initial") << "btnNetInitial" << 3;
    QTest::newRow("net clear") << "btnNetFactory2" << 4;
    QTest::newRow("net save") << "btnNetSave2" << 5;
}

// Model 0x0702 is a network module, so identification shows the NET buttons. The record is the
// serial 10010001 followed by zeros, with the action in byte 7: btnNetSave2 sends
// 1001000100000005. The device must log exactly that one action.
void CommonPagesGuiTests::restartActions()
{
    QFETCH(QString, button);
    QFETCH(int, action);
    Connected c(0x0702);  // a network module: identification shows the NET buttons
    QVERIFY(c.ok);
    QVERIFY(c.f.shown(button));
    c.f.click(button);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x000F));
    QByteArray expected = Hex("1001000100000000");
    expected[7] = char(action);
    QCOMPARE(c.f.lastRequest().data.toHex(), expected.toHex());
    QCOMPARE(c.f.device.restartActions(), QList<uint8_t>{uint8_t(action)});
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
}

// A restart must be answered without data. A one-byte answer is an error, and exactly one request
// shows that nothing else was sent after it.
void CommonPagesGuiTests::restartAnsweredWithDataFails()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.device.setHandler(0x000F, [](const SimRequest &) { return std::optional(Answer(Hex("00"))); });
    c.f.click("btnWarmStart");
    QCOMPARE(c.f.requests().size(), 1);
    QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
}

// Controller 0x8001 ticks chkSetClock when identified. Initial then sends the restart record and
// afterwards the clock (0x0501). Progress-bar steps sample whether the pages are enabled during
// the wait.
void CommonPagesGuiTests::initialSetsClockWhenTicked()
{
    Connected c(0x8001);  // a controller: identification ticks chkSetClock
    QVERIFY(c.ok);
    QVERIFY(c.f.checked("chkSetClock"));
    // With edSN empty the restart record reads 0000000000000002: serial 0, action Initial.
    c.f.setText("edSN", "");  // not a number: the record names serial 0
    c.f.device.setHandler(0x000F, [](const SimRequest &) { return std::optional(Answer({})); });
    // Restart, wait and clock are one action: the pages stay disabled until its end.
    QList<bool> pagesEnabled;
    // The window is the connection's context object, so the lambda is disconnected if the window
    // is destroyed.
    QObject::connect(c.f.control<QProgressBar>("pbMain"), &QProgressBar::valueChanged, c.f.window,
                     [&] { pagesEnabled << c.f.enabled("pcCommand"); });
    c.f.click("btnInitial");
    // Without at least one sample, the check that no sample was enabled would pass without the
    // wait ever running.
    QVERIFY(!pagesEnabled.isEmpty());
    QVERIFY(!pagesEnabled.contains(true));
    QVERIFY(c.f.enabled("pcCommand"));
    const QList<SimRequest> r = c.f.requests();
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].data.toHex(), QByteArray("0000000000000002"));
    QCOMPARE(r[1].command, uint16_t(0x0501));
    const QByteArray clock = r[1].data;
    QCOMPARE(clock.size(), 8);
    QCOMPARE(clock[7], '\0');
    const auto *b = reinterpret_cast<const uint8_t *>(clock.constData());
    // The clock record puts the year in bytes 0-1, high byte first, and then month, day, hour,
    // minute and second one byte each.
    const QDateTime sent(QDate(b[0] << 8 | b[1], b[2], b[3]), QTime(b[4], b[5], b[6]));
    QVERIFY(sent.isValid());
    // Thirty seconds allows for the wait and for a slow run.
    QVERIFY(qAbs(sent.secsTo(QDateTime::currentDateTime())) < 30);
    QCOMPARE(c.f.text("pnInitial2"), QStringLiteral("OK."));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
}

// At the wait's first progress step the window is asked to close once. The close must be held back
// until the action ends: the window is still visible right after close(), and the wait stops
// before step 2. The window then closes and the link is shut.
void CommonPagesGuiTests::closingDuringInitialWaitEndsTheWaitFirst()
{
    Connected c(0x8001);
    QVERIFY(c.ok);
    c.f.device.setHandler(0x000F, [](const SimRequest &) { return std::optional(Answer({})); });
    bool closeAsked = false;
    bool stillOpen = false;
    QList<int> steps;  // the wait's progress, one step per 50 ms
    QObject::connect(c.f.control<QProgressBar>("pbMain"), &QProgressBar::valueChanged, c.f.window, [&](int value) {
        steps << value;
        // closeAsked keeps later steps from calling close() again.
        if (value != 1 || closeAsked)
            return;
        closeAsked = true;
        c.f.window->close();
        stillOpen = c.f.window->isVisible();
    });
    c.f.click("btnInitial");
    QVERIFY(closeAsked);
    // The close waited for the action, whose 5-second wait ended at the next step.
    QVERIFY(stillOpen);
    // On failure the message prints how many steps were seen.
    QVERIFY2(!steps.contains(2), qPrintable(QString::number(steps.size())));
    // QTRY_VERIFY keeps the event loop running and polls, because the window only closes once the
    // action has unwound.
    QTRY_VERIFY(!c.f.window->isVisible());
    QVERIFY(!c.f.window->linkOpen());
}

// The 115200 preset selects baud index 14. Indexes 10, 2, 1 and 0 then go out as 0A 02 08 01. The
// data and stop lists start at 7 bits and 1 stop bit, so index 1 sends 8 and index 0 sends 1.
void CommonPagesGuiTests::serialSettings()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.click("btnComm115200");
    QCOMPARE(c.f.index("cmbSetBaud"), 14);
    c.f.setIndex("cmbSetBaud", 10);
    c.f.setIndex("cmbSetParity", 2);
    c.f.setIndex("cmbSetData", 1);
    c.f.setIndex("cmbSetStop", 0);
    c.f.click("btnSetBaudrate");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x0004));
    QCOMPARE(c.f.lastRequest().data.toHex(), QByteArray("0a02080100000000"));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));

    // A 16-byte answer of a device with two ports.
    c.f.device.setRecord(0x0004, Hex("0E00070200000000") + Hex("0A02080100000000"));
    // Only the first eight bytes are shown: 0E gives baud 14, parity 0 gives index 0, 07 data bits
    // give index 0 and 02 stop bits give index 1.
    c.f.click("btnGetBaudrate");
    QVERIFY(c.f.lastRequest().data.isEmpty());
    QCOMPARE(c.f.index("cmbSetBaud"), 14);
    QCOMPARE(c.f.index("cmbSetParity"), 0);
    QCOMPARE(c.f.index("cmbSetData"), 0);
    QCOMPARE(c.f.index("cmbSetStop"), 1);

    // A value the list does not hold selects nothing and is named; the rest is shown.
    c.f.device.setRecord(0x0004, Hex("1002080100000000"));
    // Baud 0x10 is past the last index 14, so the baud list selects nothing. The message ends by
    // naming the value, and parity and data are still shown.
    c.f.click("btnGetBaudrate");
    QCOMPARE(c.f.index("cmbSetBaud"), -1);
    QCOMPARE(c.f.index("cmbSetParity"), 2);
    QCOMPARE(c.f.index("cmbSetData"), 1);
    QVERIFY2(c.f.message().startsWith(QStringLiteral("Command error! ")) &&
                 c.f.message().endsWith(QStringLiteral(": 0x10 is not in the list")),
             qPrintable(c.f.message()));
}

// 300 goes out as 012C, and 5 and 6 as 16-bit words. "d" and "0a" are read as hex characters and
// are written back into their boxes as two upper-case digits.
void CommonPagesGuiTests::commDelay()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.setText("edCommTimeout", "300");
    c.f.setText("edCommTxDelay", "5");
    c.f.setText("edCommRxDelay", "6");
    c.f.setText("edCommEof1", "d");
    c.f.setText("edCommEof2", "0a");
    c.f.click("btnSetCommDelay");
    QCOMPARE(c.f.lastRequest().data.toHex(), QByteArray("012c000500060d0a"));
    QCOMPARE(c.f.text("edCommEof1"), QStringLiteral("0D"));
    QCOMPARE(c.f.text("edCommEof2"), QStringLiteral("0A"));
    QCOMPARE(c.f.text("edCommTimeout"), QStringLiteral("300"));
}

// chkAutoSN is ticked beforehand, so the test shows that Get also clears boxes the word lacks.
// Word 8821 ticks EN, ID and CRC and selects AES-128; 000A is the delay 10 and 0032 the heartbeat
// 50.
void CommonPagesGuiTests::getAutoMode()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.setChecked("chkAutoSN", true);
    c.f.device.setRecord(0x0110, Hex("8821000A00320000"));
    c.f.click("btnGetAutoMode");
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x0110));
    for (const char *name : {"chkAutoEN", "chkAutoID", "chkAutoCRC"})
        QVERIFY2(c.f.checked(name), name);
    for (const char *name : {"chkAutoTIME", "chkAutoDI", "chkAutoSN", "chkAutoPIN", "chkAutoASC",
                             "chkAutoEXIT", "chkAutoCLR", "chkAutoBCC"})
        QVERIFY2(!c.f.checked(name), name);
    QCOMPARE(c.f.text("cmbAutoEncrypt"), QStringLiteral("AES-128"));
    QCOMPARE(c.f.text("edAutoModeDelay"), QStringLiteral("10"));
    QCOMPARE(c.f.text("edAutoHeartbeat"), QStringLiteral("50"));

    // And back: the same controls send the same word.
    c.f.click("btnAutoMode");
    QCOMPARE(c.f.lastRequest().data.toHex(), QByteArray("8821000a00320000"));
}

// Scan index 1 goes out as 0002 after the mask. The answer is shown as 4, 8 and 4 hex digits
// separated by blanks.
void CommonPagesGuiTests::scanDevice()
{
    Connected c;
    QVERIFY(c.ok);
    c.f.setText("edScanMask", "1001FFFF");
    c.f.setIndex("cmbScan", 1);
    c.f.click("btnScanDevice");
    QCOMPARE(c.f.lastRequest().data.toHex(), QByteArray("1001ffff00020000"));
    QCOMPARE(c.f.text("edScanDevice"), QStringLiteral("0001 10010001 0101"));
}

// With chkData unticked the data text is ignored and no data is sent. answer is both the device's
// data and, in upper-case hex, what edRecvData must show. Seven characters "01 02 0" send two
// bytes.
void CommonPagesGuiTests::freeCommand_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("dataText");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("no data") << false << "01 02 03" << QByteArray() << Hex("A1B2C3");
    QTest::newRow("three pairs") << true << "01 02 03" << Hex("010203") << Hex("FF");
    QTest::newRow("last digit missing") << true << "01 02 0" << Hex("0102") << QByteArray();
    // Digits run together are consecutive bytes, as SECURITY's Default leaves them.
    QTest::newRow("pairs run together") << true << "010203" << Hex("010203") << Hex("FF");
    QTest::newRow("SECURITY default") << true << "0000000000000000" << Hex("0000000000000000") << QByteArray();
    // Longer than the box's 64 characters: shown whole.
    QTest::newRow("40-byte answer") << false << "" << QByteArray() << QByteArray(40, '\x5A');
}

// edRecvData starts as "old", so an empty answer proves the box is overwritten. The lambda keeps
// its own copy of answer. "1234" is read as hex, giving command 0x1234.
void CommonPagesGuiTests::freeCommand()
{
    QFETCH(bool, withData);
    QFETCH(QString, dataText);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    Connected c;
    QVERIFY(c.ok);
    c.f.device.setHandler(0x1234, [answer](const SimRequest &) { return std::optional(Answer(answer)); });
    c.f.setText("edRecvData", "old");
    c.f.setText("edCommand", "1234");
    c.f.setChecked("chkData", withData);
    c.f.setText("edData", dataText);
    c.f.click("btnCommand");
    QCOMPARE(c.f.requests().size(), 1);
    QCOMPARE(c.f.lastRequest().command, uint16_t(0x1234));
    QCOMPARE(c.f.lastRequest().data.toHex(), sent.toHex());
    QCOMPARE(c.f.text("edRecvData"), QString::fromLatin1(answer.toHex().toUpper()));
    QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
}

// chkData is ticked only for rows whose data text is not empty, and shown is the one message box
// expected.
void CommonPagesGuiTests::freeCommandConversionErrorSendsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dataText");  // sent along when not empty
    QTest::addColumn<QString>("shown");
    // The field named by its caption, what was typed quoted as typed (never "0x0Z").
    QTest::newRow("bad pair") << "0001" << "01 0Z 03" << "Data: '0Z' is not a pair of hexadecimal digits";
    QTest::newRow("pairs run into each other")
        << "0001" << "01 0203" << "Data: '020' runs on into the next pair: a blank goes between pairs";
    QTest::newRow("odd run of digits") << "0001" << "01020" << "Data: '0' is not a pair of hexadecimal digits";
    // The literal is split after \xA4 so that "0" is not read as part of the hex escape. In UTF-8,
    // ä is the two bytes C3 A4, which fill one pair, and the message quotes the whole character.
    QTest::newRow("pair of a non-ASCII character")
        << "0001" << QString::fromUtf8("01 \xC3\xA4" "0") << QString::fromUtf8("Data: '\xC3\xA4' is not a pair of hexadecimal digits");
    // Used to send Get S/N (0x0001) and say "Command ok.".
    QTest::newRow("command not hexadecimal") << "zz9q" << "" << "Command Code: 'zz9q' is not a valid integer value";
}

// Nothing may be sent, exactly one message box appears, and the status must read exactly "Command
// error!" with its colour.
void CommonPagesGuiTests::freeCommandConversionErrorSendsNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, dataText);
    QFETCH(QString, shown);
    Connected c;
    QVERIFY(c.ok);
    c.f.setText("edCommand", command);
    c.f.setChecked("chkData", !dataText.isEmpty());
    c.f.setText("edData", dataText);
    c.f.click("btnCommand");
    QVERIFY(c.f.requests().isEmpty());
    QCOMPARE(c.f.messageBoxes, QStringList{shown});
    // The identification's green "Command ok." does not stay on show beside a refusal.
    QCOMPARE(c.f.message(), QStringLiteral("Command error!"));
    QCOMPARE(c.f.messageColor(), 0xFFFF00u);
}

// QTEST_MAIN supplies main for this class. The .moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(CommonPagesGuiTests)
#include "common_pages_gui_tests.moc"
