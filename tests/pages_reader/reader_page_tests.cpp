// The READER page against a simulated reader: the card test loop, the sub-page that
// decides the card-type word, a settings round trip and the Default values.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QLineEdit>
#include <QtTest>

#include "gui_fixture.h"
#include "reader_model.h"
#include "ui/widget_lookup.h"

namespace {

// Command codes of the read poll and of the acknowledge that follows a shown read.
constexpr uint16_t kPoll = 0x0101;
constexpr uint16_t kAck = 0x0201;

// Only the low 24 bits of the window colour are compared, so alpha plays no part.
bool Yellow(QWidget *w) { return (w->palette().color(QPalette::Window).rgb() & 0xFFFFFF) == 0xFFFF00; }

// What the page showed when the simulator received a request.
struct Seen {
    uint16_t command = 0;
    qint64 atMs = 0;
    QString id, type, di, caption;
    bool yellow = false;
    bool setCardModeEnabled = true, readerCardEnabled = true, linkStripEnabled = true, messageEnabled = false;
};

// A connected window on the READER page with a reader behind it.
struct ReaderFixture {
    // Model 0x0101 unless a test picks another, as the Default test does to compare LED choices.
    explicit ReaderFixture(uint16_t model = 0x0101) : f(ToolEdition::Shipped(), model)
    {
        reader = &ReaderModel::attach(f.device);
    }
    bool open()
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage("tsReader");
        f.clearRequests();
        return true;
    }
    // Records what the page shows at every request; `then` runs after each record.
    void watch(std::function<void(const QList<Seen> &)> then)
    {
        // Times are measured from the call to watch. Each record is taken inside the
        // requestReceived handler, and then runs with the full list so a test can click Stop at a
        // chosen request.
        clock.start();
        QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [this, then](const SimRequest &r) {
            Seen s;
            s.command = r.command;
            s.atMs = clock.elapsed();
            s.id = f.text("pnReadID");
            s.type = f.text("pnReadType");
            s.di = f.text("pnReadDI");
            s.caption = f.text("btnAutoRead");
            s.yellow = Yellow(f.control("pnReadID")) && Yellow(f.control("pnReadType"));
            s.setCardModeEnabled = f.enabled("btnSetCardMode");
            s.readerCardEnabled = f.enabled("pnReaderCard");
            s.linkStripEnabled = f.enabled("pcPort");
            s.messageEnabled = f.enabled("cmbMessage");
            seen << s;
            then(seen);
        });
        // Should the loop never see its Stop, end it rather than hang the run.
        QTimer::singleShot(20000, f.window, [this] { f.control<QAbstractButton>("btnStop")->click(); });
    }
    void stop() { f.control<QAbstractButton>("btnStop")->click(); }

    GuiFixture f;
    ReaderModel *reader = nullptr;
    QElapsedTimer clock;
    QList<Seen> seen;
};

QList<uint16_t> Commands(const QList<SimRequest> &requests)
{
    QList<uint16_t> c;
    for (const auto &r : requests)
        c << r.command;
    return c;
}

}  // namespace

class ReaderPageTests : public QObject {
    Q_OBJECT
private slots:
    void cardTestShowsAndAcknowledgesEachRead()
    {
        ReaderFixture rf;
        QVERIFY(rf.open());
        // Inputs 0x0005 have bits 0 and 2 set, and the DI panel shows them as "1010", lowest input
        // first.
        rf.reader->setInputs(0x0005);
        rf.reader->pushCard(0x1122334455667788);
        rf.reader->pushEvent(ReaderModel::kTypeEventCard, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)), 123456, 16);
        rf.reader->pushLongCard(0x1122334455667788, 0x0102030405060708);
        rf.reader->pushKeys("1234#");
        // With "Message Scan" each read is acknowledged. The stop rule below waits for an
        // acknowledge with nothing left queued.
        rf.f.setIndex("cmbMessage", 4);  // "Message Scan" answers every read
        rf.watch([&](const QList<Seen> &seen) {
            if (seen.last().command == kAck && rf.reader->pending() == 0)
                rf.stop();
        });
        rf.f.click("btnAutoRead");

        // Each read is answered after its display; the event is not; Stop ends the
        // loop before another poll.
        const QList<SimRequest> req = rf.f.requests();
        // Trace: poll gets the card, ack. Poll gets the event, no ack. Poll gets the long card,
        // ack. Poll gets the keys, ack. After the third ack pending() is 0 and Stop is clicked, so
        // no eighth request follows. Every ack carries 0004 and six zero bytes.
        QCOMPARE(Commands(req), (QList<uint16_t>{kPoll, kAck, kPoll, kPoll, kAck, kPoll, kAck}));
        for (const auto &r : req) {
            if (r.command == kAck)
                QCOMPARE(r.data, QByteArray::fromHex("0004000000000000"));
            else
                QVERIFY(r.data.isEmpty());
        }

        const QList<Seen> &s = rf.seen;
        struct Shown {
            int at;
            const char *id, *type, *caption;
            bool yellow;
        };
        // Indexes are request positions. The event shows at the poll after it with type 7001 and
        // no yellow, and its time stays in the caption afterwards. The long card shows as the
        // second value, a dash, then the first value.
        const Shown shown[] = {
            {1, "1122334455667788", "0101", "Auto Read", true},
            {3, "123456", "7001", "2025/12/31 23:59:58", false},  // at the next poll
            {4, "0102030405060708 - 1122334455667788", "0101", "2025/12/31 23:59:58", true},
            {6, "KEY : 1234#", "1001", "2025/12/31 23:59:58", true},
        };
        for (const Shown &e : shown) {
            QCOMPARE(s[e.at].id, QString::fromLatin1(e.id));
            QCOMPARE(s[e.at].type, QString::fromLatin1(e.type));
            QCOMPARE(s[e.at].caption, QString::fromLatin1(e.caption));
            QCOMPARE(s[e.at].di, QStringLiteral("1010"));
            QCOMPARE(s[e.at].yellow, e.yellow);
        }
        // The colours go back before the next poll.
        QVERIFY(!s[2].yellow);
        QVERIFY(!s[5].yellow);
        // At least 190 ms pass between a poll and its ack, so each read stays on show that long
        // before it is acknowledged.
        for (int ack : {1, 4, 6})
            QVERIFY2(s[ack].atMs - s[ack - 1].atMs >= 190, qPrintable(QString::number(s[ack].atMs - s[ack - 1].atMs)));
        // While it runs: settings buttons, sub-pages and link strip off, message choice on.
        for (const Seen &e : s) {
            QVERIFY(!e.setCardModeEnabled);
            QVERIFY(!e.readerCardEnabled);
            QVERIFY(!e.linkStripEnabled);
            QVERIFY(e.messageEnabled);
        }

        // Afterwards everything is back.
        QCOMPARE(rf.f.text("btnAutoRead"), QStringLiteral("Auto Read"));
        QCOMPARE(rf.f.message(), QStringLiteral("Command ok."));
        QVERIFY(!Yellow(rf.f.control("pnReadID")));
        QVERIFY(!rf.f.shown("pnStop"));
        for (const char *name : {"btnAutoRead", "btnSetCardMode", "btnGetInterface", "pnReaderCard", "pcPort", "btnDefault"})
            QVERIFY2(rf.f.enabled(name), name);
        QVERIFY(!rf.f.window->loopRunning());
    }

    void cardTestOutlivesASilentReaderUntilStop()
    {
        ReaderFixture rf;
        QVERIFY(rf.open());
        // One card, then silence after its ack. The two later polls get no answer, and Stop is
        // clicked at the fourth request.
        rf.reader->pushCard(0xAB);
        rf.watch([&](const QList<Seen> &seen) {
            // After the acknowledge the reader falls silent; two polls go unanswered.
            if (seen.last().command == kAck) {
                SimFaults silent;
                silent.silent = true;
                rf.f.device.setFaults(silent);
            }
            if (seen.size() == 4)
                rf.stop();
        });
        rf.f.click("btnAutoRead");

        QCOMPARE(Commands(rf.f.requests()), (QList<uint16_t>{kPoll, kAck, kPoll, kPoll}));
        // The last read stays on show, the run counts as ok, nothing was reported.
        QCOMPARE(rf.f.text("pnReadID"), QStringLiteral("00000000000000AB"));
        QCOMPARE(rf.f.message(), QStringLiteral("Command ok."));
        QVERIFY(rf.f.messageBoxes.isEmpty());
        QVERIFY(rf.f.enabled("btnAutoRead"));
    }

    void closingTheWindowEndsTheCardTestAtOnce()
    {
        ReaderFixture rf;
        QVERIFY(rf.open());
        rf.reader->pushCard(0x42);
        rf.watch([&](const QList<Seen> &seen) {
            // Closing at the first poll, before its answer arrives, must stop both the ack and any
            // further poll.
            if (seen.size() == 1)
                rf.f.window->close();  // while the read is on its way
        });
        rf.f.click("btnAutoRead");

        // No acknowledge and no further poll once the window is closing.
        QCOMPARE(Commands(rf.f.requests()), (QList<uint16_t>{kPoll}));
        QVERIFY(!rf.f.window->loopRunning());
        // QTRY_VERIFY keeps processing events until the window is hidden.
        QTRY_VERIFY(!rf.f.window->isVisible());
    }

    void setCardModeSendsTheWordOfTheSubPageInFront_data()
    {
        QTest::addColumn<QString>("subPage");
        QTest::addColumn<QByteArray>("record");
        // Every box of every sub-page ticked, EM on "OFF".
        QTest::newRow("EM") << "tsCardEM" << QByteArray::fromHex("0004000A00030000");
        QTest::newRow("M1") << "tsCardM1" << QByteArray::fromHex("0007000A00030000");
        QTest::newRow("MIC") << "tsCardMIC" << QByteArray::fromHex("0077000A00030000");
        QTest::newRow("Orbit") << "tsCardOrbit" << QByteArray::fromHex("0001000A00030000");
    }
    void setCardModeSendsTheWordOfTheSubPageInFront()
    {
        QFETCH(QString, subPage);
        QFETCH(QByteArray, record);
        ReaderFixture rf;
        QVERIFY(rf.open());
        auto *tabs = rf.f.control<QTabWidget>("pnReaderCard");
        // All four sub-pages are made visible so any of them can be brought to the front.
        for (const char *name : {"tsCardEM", "tsCardM1", "tsCardMIC", "tsCardOrbit"})
            SetShown(rf.f.window, QLatin1String(name), true);
        tabs->setCurrentWidget(rf.f.control(subPage));
        rf.f.setIndex("cmbCardMode", 3);
        // Every box on every sub-page is ticked, so the word can differ only by which page is in
        // front.
        for (const char *name : {"chkM1UID", "chkM1Block", "chkM1Type7Byte", "chkCardTypeA", "chkCardTypeABlock",
                                 "chkCardType7Byte", "chkCardType15693", "chkCardTypeB", "chkCardTypeBG"})
            rf.f.setChecked(QLatin1String(name), true);

        rf.f.click("btnSetCardMode");
        QCOMPARE(rf.f.lastRequest().command, uint16_t(0x0203));
        QCOMPARE(rf.f.lastRequest().data, record);
        QCOMPARE(rf.f.message(), QStringLiteral("Command ok."));
    }

    void cardModeSetThenGet()
    {
        ReaderFixture rf;
        QVERIFY(rf.open());
        rf.f.setIndex("cmbCardMode", 2);  // SECURITY
        rf.f.setText("edSameCard", "$19");
        rf.f.setChecked("chkGreenMode", false);
        rf.f.click("btnSetCardMode");
        // "$19" is read as hexadecimal 25. After sending, the box is rewritten as the decimal
        // "25", and the simulator keeps the record for later reads.
        QCOMPARE(rf.f.lastRequest().data, QByteArray::fromHex("0003001900020000"));
        QCOMPARE(rf.f.device.record(0x0203), QByteArray::fromHex("0003001900020000"));
        QCOMPARE(rf.f.text("edSameCard"), QStringLiteral("25"));

        rf.f.setIndex("cmbCardMode", 0);
        rf.f.setText("edSameCard", "1");
        rf.f.setChecked("chkGreenMode", true);
        rf.f.setChecked("chkResetMode", false);
        rf.f.click("btnGetCardMode");
        // The get sends no data and overwrites the mode, delay and both ticks from the stored
        // record.
        QVERIFY(rf.f.lastRequest().data.isEmpty());
        QCOMPARE(rf.f.text("cmbCardMode"), QStringLiteral("SECURITY"));
        QCOMPARE(rf.f.text("edSameCard"), QStringLiteral("25"));
        QVERIFY(!rf.f.checked("chkGreenMode"));
        QVERIFY(rf.f.checked("chkResetMode"));
        QCOMPARE(rf.f.message(), QStringLiteral("Command ok."));

        // An answer that is not 8 bytes leaves the page as typed.
        rf.f.device.setRecord(0x0203, QByteArray::fromHex("00010002"));
        rf.f.setText("edSameCard", "7");
        rf.f.click("btnGetCardMode");
        QCOMPARE(rf.f.text("edSameCard"), QStringLiteral("7"));
        QVERIFY(rf.f.message().startsWith(QStringLiteral("Command error!")));
    }

    // A delay typed wrong: not a number falls back for that delay alone; a number
    // that does not fit 16 bits is refused and nothing is sent.
    void delaysTypedWrong_data()
    {
        // In refused rows, sent is empty. Text that is no number lets the record go out: the
        // same-card delay falls back to 10 (000A), and the LED-delay row carries 001E (30) next to
        // the beep's 0014 (20).
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("sent");  // empty: refused
        QTest::newRow("same card, not a number") << "edSameCard" << "x" << "btnSetCardMode"
                                                 << QByteArray::fromHex("0003000A00030000");
        QTest::newRow("same card, -1") << "edSameCard" << "-1" << "btnSetCardMode" << QByteArray();
        QTest::newRow("same card, 70000") << "edSameCard" << "70000" << "btnSetCardMode" << QByteArray();
        QTest::newRow("LED delay, not a number") << "edMessageLedDelay" << "x" << "btnSetMessageMode"
                                                 << QByteArray::fromHex("0083001E00140000");
        QTest::newRow("LED delay, -1") << "edMessageLedDelay" << "-1" << "btnSetMessageMode" << QByteArray();
        QTest::newRow("beep delay, 65536") << "edMessageBeepDelay" << "65536" << "btnSetMessageMode" << QByteArray();
    }
    void delaysTypedWrong()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QByteArray, sent);
        ReaderFixture rf;
        QVERIFY(rf.open());
        rf.f.setIndex("cmbCardMode", 2);  // SECURITY, Green and Reset Mode ticked
        rf.f.setChecked("chkGreenMode", true);
        rf.f.setChecked("chkResetMode", true);
        rf.f.setIndex("cmbMessageLed", 3);
        rf.f.setChecked("chkActiveLed", true);
        rf.f.setText("edMessageLedDelay", "20");
        rf.f.setText("edMessageBeepDelay", "20");
        // The box is widened to 10 characters so "70000" and "65536" stay whole and appear
        // unchanged in the message.
        rf.f.control<QLineEdit>(box)->setMaxLength(10);
        rf.f.setText(box, text);
        rf.f.click(button);
        if (sent.isEmpty()) {
            QVERIFY(rf.f.requests().isEmpty());
            // The message is prefixed with the caption of the box at fault, not its object name.
            const QString caption = box == QLatin1String("edSameCard")          ? QStringLiteral("Same Card Delay")
                                    : box == QLatin1String("edMessageLedDelay") ? QStringLiteral("Card LED")
                                                                                : QStringLiteral("Card BEEP");
            QCOMPARE(rf.f.messageBoxes,
                     QStringList{QStringLiteral("%1: '%2' is not a number from 0 to 65535").arg(caption, text)});
            // After a refusal, focus is moved to the box at fault.
            QCOMPARE(rf.f.window->focusWidget(), rf.f.control(box));
        } else {
            QCOMPARE(rf.f.requests().size(), 1);
            QCOMPARE(rf.f.lastRequest().data, sent);
        }
    }

    void defaultPicksTheModelsMessageLed_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("led");
        // Default picks the message LED by model: 0x0101 and 0x0144 get index 4, 0x0103 index 3.
        QTest::newRow("0x0101 dim red") << 0x0101 << 4;
        QTest::newRow("0x0144 dim red") << 0x0144 << 4;
        QTest::newRow("0x0103 blue") << 0x0103 << 3;
    }
    void defaultPicksTheModelsMessageLed()
    {
        QFETCH(int, model);
        QFETCH(int, led);
        ReaderFixture rf{uint16_t(model)};
        QVERIFY(rf.open());
        rf.f.setIndex("cmbMessageLed", 0);
        rf.f.setText("edSameCard", "99");
        rf.f.setChecked("chkCardType15693", false);
        rf.f.click("btnDefault");
        // Default only sets the page: the LED index, same-card delay 10 and the 15693 tick,
        // without sending any request.
        QCOMPARE(rf.f.index("cmbMessageLed"), led);
        QCOMPARE(rf.f.text("edSameCard"), QStringLiteral("10"));
        QVERIFY(rf.f.checked("chkCardType15693"));
        QVERIFY(rf.f.requests().isEmpty());
    }
};

QTEST_MAIN(ReaderPageTests)
#include "reader_page_tests.moc"
