// The APDU and DISPLAY pages against a simulated reader with an ISO14443A card and a
// text display: exact request bytes, the answers shown from their own count, the
// title mode sent before a title, the volume pair, texts in UTF-16 and the UID orders
// of the access events.
#include <QtTest>

#include "apdu_model.h"
#include "display_model.h"
#include "gui_fixture.h"
#include "reader_model.h"

namespace {

constexpr uint16_t kModel = 0x0122;  // a reader with a display and the APDU page
// The command codes used for display parameters and display texts, as the requests below show.
constexpr uint16_t kParameter = 0x0502;
constexpr uint16_t kText = 0x0511;

// Collects the command codes in the order they were sent, so a test can check a whole sequence at
// once.
QList<uint16_t> Commands(const QList<SimRequest> &requests)
{
    QList<uint16_t> c;
    for (const auto &r : requests)
        c << r.command;
    return c;
}

// Text as the display carries it: UTF-16 units, high byte first, zero-filled.
QByteArray Utf16Field(const QString &text, int units)
{
    // The field is 2×units bytes of zeros, and characters past `units` are dropped. Each QChar is
    // one unit, high byte first. For example, "Hi" in 64 units gives 00 48 00 69 followed by 124
    // zeros.
    QByteArray b(2 * units, '\0');
    for (int i = 0; i < text.size() && i < units; ++i) {
        b[2 * i] = char(text[i].unicode() >> 8);
        b[2 * i + 1] = char(text[i].unicode() & 0xFF);
    }
    return b;
}

struct PageFixture {
    // The three models are attached to the simulated device before connecting. The fixture then
    // connects over TCP, identifies the reader and shows the page. Requests are cleared last, so a
    // test sees only the requests it caused itself.
    explicit PageFixture(const char *page) : f(ToolEdition::Shipped(), kModel)
    {
        apdu = &ApduModel::attach(f.device);
        display = &DisplayModel::attach(f.device);
        reader = &ReaderModel::attach(f.device);
        opened = f.connectTcp() && f.identify();
        f.showPage(QLatin1String(page));
        f.clearRequests();
    }
    GuiFixture f;
    ApduModel *apdu = nullptr;
    DisplayModel *display = nullptr;
    ReaderModel *reader = nullptr;
    // True only if both the connect and the identify succeeded. Every test checks this first.
    bool opened = false;
};

}  // namespace

// Each slot builds its own PageFixture, so no reader or page state carries over from one test to
// the next.
class ApduDisplayPageTests : public QObject {
    Q_OBJECT
private slots:
    // ---- APDU -----------------------------------------------------------------------

    void passThroughSendsTheCountAndShowsTheCardsAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("commandBox");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // The first byte of each answer is the count the reader reports; the data follows it.
        QTest::addColumn<QByteArray>("answer");  // count byte included
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        // The request is a count byte followed by the typed bytes, for example 02 E0 00. Each
        // shown byte ends with a blank. A trailing blank in the typed text adds no byte. The
        // DESFire button uses command 0x0437 with count 09. If the count says 05 but only AA BB
        // arrive, those two are shown and the status line reports an error.
        QTest::newRow("RATS") << "btnSendRATS" << "edRATS_SEND" << "edRATS_DATA" << "E0 00" << QByteArray::fromHex("05057880700290")
                              << 0x0432 << QByteArray::fromHex("02E000") << "05 78 80 70 02 " << true;
        QTest::newRow("trailing blank still two bytes")
            << "btnSendAPDU" << "edAPDUSend" << "edAPDURecv" << "AB 00 " << QByteArray::fromHex("029000") << 0x0432
            << QByteArray::fromHex("02AB00") << "90 00 " << true;
        QTest::newRow("DESFire wrapped command")
            << "btnReaderDesfireCmd1" << "edReaderDesfireCmd1" << "edReaderDesfireRes1" << "90 5A 00 00 03 01 00 00 00"
            << QByteArray::fromHex("029100") << 0x0437 << QByteArray::fromHex("09905A000003010000" "00")
            << "91 00 " << true;
        QTest::newRow("empty answer is ok and empty")
            << "btnSendPPS" << "edPPS_SEND" << "edPPS_DATA" << "D0 01" << QByteArray::fromHex("00") << 0x0432
            << QByteArray::fromHex("02D001") << "" << true;
        QTest::newRow("count beyond the data: what arrived, and an error")
            << "btnAPDU_Cmd1" << "edAPDU_Cmd1_SEND" << "edAPDU_Cmd1" << "0A 00" << QByteArray::fromHex("05AABB") << 0x0432
            << QByteArray::fromHex("020A00") << "AA BB " << false;
        QTest::newRow("no data at all: nothing shown, an error")
            << "btnAPDU_Cmd2" << "edAPDU_Cmd2_SEND" << "edAPDU_Cmd2" << "0B 00" << QByteArray() << 0x0432 << QByteArray::fromHex("020B00")
            << "" << false;
    }
    void passThroughSendsTheCountAndShowsTheCardsAnswer()
    {
        QFETCH(QString, button);
        QFETCH(QString, commandBox);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QByteArray, answer);
        QFETCH(int, command);
        QFETCH(QByteArray, request);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        PageFixture p("tsAPDU");
        QVERIFY(p.opened);
        p.f.setText(commandBox, typed);
        // The answer box starts with old text, so the test proves the box is replaced, and emptied
        // when nothing came.
        p.f.setText(box, "earlier answer");
        p.apdu->pushRawAnswer(answer);
        p.f.click(button);

        QCOMPARE(p.f.requests().size(), 1);
        QCOMPARE(p.f.lastRequest().command, uint16_t(command));
        QCOMPARE(p.f.lastRequest().data, request);
        QCOMPARE(p.f.text(box), shown);
        // Success is judged only by the start of the status line.
        QCOMPARE(p.f.message().startsWith(QStringLiteral("Command ok.")), ok);
    }

    void commandsBeyondTheRequestAreaOrNotHexadecimalSendNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");  // the message after the caption
        // 67 bytes go past the 66-byte request area. The reason quotes the typed text cut short
        // with "...".
        QStringList bytes67;
        for (int i = 0; i < 67; ++i)
            bytes67 << QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0'));
        // The request area's limit is told, not only "Command error!".
        QTest::newRow("67 bytes") << bytes67.join(' ')
                                  << "'00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0...' holds more than 66 bytes";
        // Pairs are read at fixed positions, so a leading blank makes the first pair ' E'. Any
        // character that is not a hex digit is quoted back in the message.
        QTest::newRow("leading blank shifts the pairs") << " E0 00" << "' E' is not a pair of hexadecimal digits";
        QTest::newRow("not hexadecimal") << "E0 ZZ" << "'ZZ' is not a pair of hexadecimal digits";
        QTest::newRow("a character's pair") << QString::fromUtf8("E0 \xC3\xA4") << QString::fromUtf8("'\xC3\xA4' is not a pair of hexadecimal digits");
    }
    void commandsBeyondTheRequestAreaOrNotHexadecimalSendNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        PageFixture p("tsAPDU");
        QVERIFY(p.opened);
        p.f.setText("edAPDUSend", typed);
        p.f.click("btnSendAPDU");
        // Nothing is sent, exactly one message box appears, and it ends with ": " and the reason.
        QVERIFY(p.f.requests().isEmpty());
        QCOMPARE(p.f.messageBoxes.size(), 1);
        QVERIFY2(p.f.messageBoxes.first().endsWith(QStringLiteral(": ") + reason), qPrintable(p.f.messageBoxes.first()));
        QVERIFY(p.f.message().startsWith(QStringLiteral("Command error!")));
    }

    void activationThenUidAfterThePause()
    {
        PageFixture p("tsAPDU");
        QVERIFY(p.opened);
        // A UID click first sends the activation, 0x0431 with eight data bytes, and then the UID
        // request, 0x0433 with no data.
        p.apdu->setUidAnswer(QByteArray::fromHex("0408123456789ABC"));
        p.f.click("btnISO14443A_UID");
        const QList<SimRequest> req = p.f.requests();
        QCOMPARE(Commands(req), (QList<uint16_t>{0x0431, 0x0433}));
        QCOMPARE(req[0].data, QByteArray::fromHex("0100000000000000"));
        QVERIFY(req[1].data.isEmpty());
        QCOMPARE(p.f.text("edISO14443A_UID"), QStringLiteral("04 08 12 34 56 78 9A BC "));
        QCOMPARE(p.f.message(), QStringLiteral("Command ok."));

        // No card: the activation fails, no UID is asked for, the old one is gone.
        p.f.clearRequests();
        // Without a card the activation fails, so the UID request is never sent and the box is
        // emptied rather than left holding the old UID.
        p.apdu->setCardInField(false);
        p.f.click("btnISO14443A_UID");
        QCOMPARE(Commands(p.f.requests()), (QList<uint16_t>{0x0431}));
        QCOMPARE(p.f.text("edISO14443A_UID"), QString());
        QVERIFY(p.f.message().startsWith(QStringLiteral("Command error!")));
    }

    void desfireSelectShowsSevenOfEightBytes()
    {
        PageFixture p("tsAPDU");
        QVERIFY(p.opened);
        // The answer has eight bytes, but only the first seven are shown.
        p.apdu->setDesfireSelectAnswer(QByteArray::fromHex("0102030405060708"));
        p.f.click("btnReaderDesfireSelect");
        QCOMPARE(p.f.lastRequest().command, uint16_t(0x0436));
        QCOMPARE(p.f.text("edDesfireSelect"), QStringLiteral("01 02 03 04 05 06 07 "));
    }

    // ---- DISPLAY --------------------------------------------------------------------

    void titleInAutoModeSendsTheModeFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("mode");
        // Each row gives a title's button and box, the text slot it writes and the title mode byte
        // it sets.
        QTest::newRow("title #1") << "btnSetTitle" << "edTitle" << 0 << 1;
        QTest::newRow("title #2") << "btnSetTitle2" << "edTitle2" << 1 << 2;
    }
    void titleInAutoModeSendsTheModeFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(int, slot);
        QFETCH(int, mode);
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // The Chinese characters check that the UTF-16 encoding goes beyond ASCII. With Auto
        // chosen, the page first sets parameter 17 (0x11) to the mode and only then sends the
        // text.
        const QString title = QString::fromUtf8("門禁 Welcome");
        p.f.setText(edit, title);
        QCOMPARE(p.f.index("cmbTitleMode"), 0);  // "Auto"
        p.f.click(button);

        const QList<SimRequest> req = p.f.requests();
        QCOMPARE(Commands(req), (QList<uint16_t>{kParameter, kText}));
        // In a parameter request, byte 0 is 01 to set and 00 to get, byte 1 is the parameter
        // number and byte 3 is the value. In a text request, byte 1 is the slot and the 16-unit
        // text follows the 8-byte head.
        QCOMPARE(req[0].data, QByteArray::fromHex("011100") + QByteArray(1, char(mode)) + QByteArray(4, '\0'));
        QCOMPARE(req[1].data, QByteArray(1, '\0') + QByteArray(1, char(slot)) + QByteArray(6, '\0') + Utf16Field(title, 16));
        // The mode list switches to the title's own mode, so Auto is gone and the next click sends
        // only the text.
        QCOMPARE(p.f.index("cmbTitleMode"), mode);
        QCOMPARE(p.display->parameter(17), std::optional<uint8_t>(uint8_t(mode)));
        QCOMPARE(p.display->text(slot), title);
        QCOMPARE(p.f.text(edit), title);
        QCOMPARE(p.f.message(), QStringLiteral("Command ok."));

        // Out of Auto, the title goes alone.
        p.f.clearRequests();
        p.f.click(button);
        QCOMPARE(Commands(p.f.requests()), (QList<uint16_t>{kText}));
    }

    void titleReadBackEndsWhereTheAnswerEnds()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // Sixteen characters come back whole; a text of 5 stops at its zero unit.
        p.display->setText(0, QStringLiteral("ABCDEFGHIJKLMNOP"));
        p.f.click("btnGetTitle");
        QCOMPARE(p.f.lastRequest().data, QByteArray(8, '\0'));
        QCOMPARE(p.f.text("edTitle"), QStringLiteral("ABCDEFGHIJKLMNOP"));
        p.display->setText(2, QStringLiteral("Hello"));
        p.f.click("btnGetTitle3");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0002000000000000"));
        QCOMPARE(p.f.text("edTitle3"), QStringLiteral("Hello"));
    }

    // A text longer than the display's slot is refused with the field named, never cut;
    // one that fills the slot exactly goes.
    void textsLongerThanTheirSlotAreRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("units");
        // Slot sizes in UTF-16 units: 16 for the titles, 64 for the message texts, 32 for the
        // holder name.
        QTest::newRow("title #1") << "btnSetTitle" << "edTitle" << 16;
        QTest::newRow("title message") << "btnSetTitle3" << "edTitle3" << 64;
        QTest::newRow("real-time title") << "btnSetRealTitle" << "edRealTitle" << 16;
        QTest::newRow("pop-up message") << "btnShowMessage" << "edShowMessage" << 64;
        QTest::newRow("holder name") << "btnDisplayName" << "edDisplayName" << 32;
    }
    void textsLongerThanTheirSlotAreRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(int, units);
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // Title mode is taken out of Auto, so the title buttons send their text alone.
        p.f.setIndex("cmbTitleMode", 1);
        p.f.setText(edit, QString(units + 1, QLatin1Char('W')));
        p.f.clearRequests();
        p.f.click(button);
        QVERIFY(p.f.requests().isEmpty());
        QCOMPARE(p.f.messageBoxes.size(), 1);
        QVERIFY2(p.f.messageBoxes.last().contains(QStringLiteral("is longer than %1 characters").arg(units)),
                 qPrintable(p.f.messageBoxes.last()));
        QVERIFY(p.f.message().startsWith(QStringLiteral("Command error!")));

        // A text exactly `units` characters long fits its slot and is sent.
        p.f.setText(edit, QString(units, QLatin1Char('W')));
        p.f.click(button);
        QVERIFY(!p.f.requests().isEmpty());
        QCOMPARE(p.f.message(), QStringLiteral("Command ok."));
    }

    void volumePairWithItsPause()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // The sound index 3 is written as the value of parameter 4, and the alarm index 7 as the
        // value of parameter 5. That makes two parameter requests in this order.
        p.f.setIndex("cmbSound", 3);
        p.f.setIndex("cmbAlarm", 7);
        p.f.click("btnSetVolume");
        QList<SimRequest> req = p.f.requests();
        QCOMPARE(Commands(req), (QList<uint16_t>{kParameter, kParameter}));
        QCOMPARE(req[0].data, QByteArray::fromHex("0104000300000000"));
        QCOMPARE(req[1].data, QByteArray::fromHex("0105000700000000"));
        QCOMPARE(p.display->parameter(4), std::optional<uint8_t>(3));
        QCOMPARE(p.display->parameter(5), std::optional<uint8_t>(7));
        QCOMPARE(p.f.message(), QStringLiteral("Command ok."));

        // Get reads both back; a first exchange that fails sends no second one.
        p.display->setParameter(4, 1);
        p.display->setParameter(5, 2);
        p.f.clearRequests();
        p.f.click("btnGetVolume");
        req = p.f.requests();
        QCOMPARE(req[0].data, QByteArray::fromHex("0004000000000000"));
        QCOMPARE(req[1].data, QByteArray::fromHex("0005000000000000"));
        QCOMPARE(p.f.index("cmbSound"), 1);
        QCOMPARE(p.f.index("cmbAlarm"), 2);

        p.f.clearRequests();
        // Status 0x4000 on the first get fails it, so the second parameter is never asked for.
        SimFaults refused;
        refused.status = 0x4000;
        p.f.device.setNextFaults(refused);
        p.f.click("btnGetVolume");
        QCOMPARE(p.f.requests().size(), 1);
        QVERIFY(p.f.message().startsWith(QStringLiteral("Command error!")));
    }

    void showDelayFallsBackOrRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("request");  // empty: nothing sent
        // Delay 45 is sent as 2D in parameter 0x15. Text that is not a number falls back to 30
        // (1E). 300 and -1 are refused with one message box, and nothing is sent.
        QTest::newRow("typed") << "45" << QByteArray::fromHex("0115002D00000000");
        QTest::newRow("not a number: 30") << "x" << QByteArray::fromHex("0115001E00000000");
        QTest::newRow("300 does not fit a byte") << "300" << QByteArray();
        QTest::newRow("-1") << "-1" << QByteArray();
    }
    void showDelayFallsBackOrRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, request);
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        p.f.setText("edShowDelay", typed);
        p.f.click("btnShowDelay");
        if (request.isEmpty()) {
            QVERIFY(p.f.requests().isEmpty());
            QCOMPARE(p.f.messageBoxes.size(), 1);
        } else {
            QCOMPARE(p.f.lastRequest().data, request);
            QCOMPARE(p.f.message(), QStringLiteral("Command ok."));
        }
    }

    void accessEventsCarryTheUidInTheirOwnOrder()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        p.f.setIndex("cmbDisplayAction", 3);  // "Invalid Card"
        p.f.setText("edDisplayHolder", "1A2B");
        p.f.setText("edDisplayUID", "1234");
        p.f.setText("edDisplayName", QString::fromUtf8("王小明"));
        // All five clicks reuse this 8-byte head, and the holder's hex text fills its last two
        // bytes in the typed order.
        const QByteArray head = QByteArray::fromHex("0012000500001A2B");

        p.f.click("btnDisplayHolder");
        // The holder event sends eight zero bytes after the head.
        QCOMPARE(p.f.lastRequest().data, head + QByteArray(8, '\0'));
        p.f.click("btnDisplayUID");
        // The UID event puts "1234" into the last two bytes reversed, as 34 12.
        QCOMPARE(p.f.lastRequest().data, head + QByteArray::fromHex("0000000000003412"));
        p.f.click("btnDisplayName");
        // The name event carries the UID first, as 12 34, followed by the name in 32 units.
        QCOMPARE(p.f.lastRequest().data,
                 head + QByteArray::fromHex("1234000000000000") + Utf16Field(QString::fromUtf8("王小明"), 32));
        p.f.setText("edDisplayHolder", "not hex");
        p.f.click("btnDisplayHolder");
        // A holder that is not hex falls back to 0001. The event is still sent.
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0012000500000001") + QByteArray(8, '\0'));
        p.f.click("btnApbReset");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0031000000000000"));
        // All five events go out as command 0x0201.
        QCOMPARE(Commands(p.f.requests()), QList<uint16_t>(5, 0x0201));
        QCOMPARE(p.f.message(), QStringLiteral("Command ok."));
    }

    void messagesAndRealTitle()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // The message header bytes are compared whole, including the beeper and colour flags.
        // Closing the pop-up sends only the 8-byte head, with zeros after the first word.
        p.f.setText("edShowMessage", QStringLiteral("Hi"));
        p.f.setChecked("chkMsgBeeper", false);
        p.f.setChecked("chkMsgRed", true);  // green stays on
        p.f.click("btnShowMessage");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("00030006012C0000") + Utf16Field("Hi", 64));
        QVERIFY(p.display->popupShown());
        p.f.click("btnOffMessage");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0003000000000000"));
        QVERIFY(!p.display->popupShown());

        p.f.setChecked("chkRealLed", true);
        p.f.click("btnSetRealTitle");
        QCOMPARE(p.f.lastRequest().command, uint16_t(0x0512));
        // The real-time title uses command 0x0512. "HELLO" is the box's own text, because the test
        // never sets it.
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0001000200000000") + Utf16Field("HELLO", 16));

        p.display->setText(2, QStringLiteral("Old notice"));
        p.f.click("btnClrTitle3");
        // Clearing slot 2 sends 64 zero units (128 bytes) and empties the display's slot. The box
        // is refilled with "Meeting Notice", not with the display's old text.
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0002000000000000") + QByteArray(128, '\0'));
        QCOMPARE(p.display->text(2), QString());
        QCOMPARE(p.f.text("edTitle3"), QStringLiteral("Meeting Notice"));
    }

    void parametersSetAndGet()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        // Hour index 1 is sent as value 1 of parameter 3. A read of 0 selects index 0.
        p.f.setIndex("cmbHour", 1);
        p.f.click("btnSetHour");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0103000100000000"));
        p.display->setParameter(3, 0);
        p.f.click("btnGetHour");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0003000000000000"));
        QCOMPARE(p.f.index("cmbHour"), 0);
        // A byte outside the list: no selection, and the result line names field and byte.
        p.display->setParameter(3, 2);
        p.f.click("btnGetHour");
        QCOMPARE(p.f.index("cmbHour"), -1);
        QVERIFY2(p.f.message().startsWith(QStringLiteral("Command error! ")) &&
                     p.f.message().endsWith(QStringLiteral(": 0x02 is not in the list")),
                 qPrintable(p.f.message()));

        // With status off and orbit on, the value is 2. Reading back 1 sets status on and orbit
        // off.
        p.f.setChecked("chkStatusShow", false);
        p.f.setChecked("chkShowOrbit", true);
        p.f.click("btnSetShowStatus");
        QCOMPARE(p.f.lastRequest().data, QByteArray::fromHex("0113000200000000"));
        p.display->setParameter(19, 1);
        p.f.click("btnGetShowStatus");
        QVERIFY(p.f.checked("chkStatusShow"));
        QVERIFY(!p.f.checked("chkShowOrbit"));

        // The delay is read back as decimal text, so 200 is shown as "200".
        p.display->setParameter(21, 200);
        p.f.click("btnGetShowDelay");
        QCOMPARE(p.f.text("edShowDelay"), QStringLiteral("200"));
    }

    void defaultRefillsTheDisplayParameters()
    {
        PageFixture p("tsDisplay");
        QVERIFY(p.opened);
        for (const char *list : {"cmbLanguage", "cmbEncode", "cmbHour", "cmbSound", "cmbAlarm"})
            p.f.setIndex(QLatin1String(list), 1);
        // Default resets the five lists to indexes 0, 0, 0, 5 and 9 on the page alone; no request
        // is sent.
        p.f.click("btnDefault");
        QCOMPARE(p.f.index("cmbLanguage"), 0);
        QCOMPARE(p.f.index("cmbEncode"), 0);
        QCOMPARE(p.f.index("cmbHour"), 0);
        QCOMPARE(p.f.index("cmbSound"), 5);
        QCOMPARE(p.f.index("cmbAlarm"), 9);
        QVERIFY(p.f.requests().isEmpty());
    }
};

QTEST_MAIN(ApduDisplayPageTests)
#include "apdu_display_page_tests.moc"
