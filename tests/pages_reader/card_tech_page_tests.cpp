// The MIFARE, ISO15693 and MIFARE Block pages against a simulated reader with a MIFARE
// card, a vicinity card and a display: exact request bytes, what the pages show, and
// the block test's loop with its stop, a silent reader and a lost link.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "card_script.h"
#include "card_tech_model.h"
#include "identify/model_table.h"
#include "display_model.h"
#include "gui_fixture.h"
#include "reader_model.h"

namespace {

// Drives the card technology pages of a connected window against the simulator, and checks both
// the exact request bytes it receives and what the pages show afterwards. CardFixture attaches the
// card, reader and display models to the simulated device, connects and identifies, brings the
// named page to the front and clears the requests, so each test counts only its own traffic. The
// block test runs as a loop inside the window. runBlockTest hooks every request the simulator
// receives, so a test can press Stop, inject a fault or close the window at a chosen request
// count. The recorded command sequence is then compared against kPoll, kRead and kGreet.
constexpr uint16_t kPoll = 0x0101;
constexpr uint16_t kRead = 0x0403;
constexpr uint16_t kGreet = 0x0512;
// A reader with MIFARE, ISO15693, the block test and the APDU pages.
constexpr uint16_t kModel = 0x0122;

// Same value that Default puts back into edM1Key, so requests built with it can be compared byte
// for byte.
const QByteArray kKey = QByteArray::fromHex("A0B1C2D3E4F5");

QList<uint16_t> Commands(const QList<SimRequest> &requests)
{
    QList<uint16_t> c;
    for (const auto &r : requests)
        c << r.command;
    return c;
}

QStringList Lines(GuiFixture &f, const char *memo)
{
    const QString text = f.control<QPlainTextEdit>(QLatin1String(memo))->toPlainText();
    // QString::split on empty text would give one empty line, so empty text becomes an empty list
    // and a cleared memo compares as having no lines.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A connected window with the card technologies behind it, the named page in front.
struct CardFixture {
    explicit CardFixture(const char *page) : f(ToolEdition::Shipped(), kModel)
    {
        cards = &CardTechModel::attach(f.device);
        reader = &ReaderModel::attach(f.device);
        display = &DisplayModel::attach(f.device);
        // opened keeps the result of connecting and identifying rather than failing here, so each
        // test checks it itself; clearRequests drops that setup traffic so request counts start at
        // zero.
        opened = f.connectTcp() && f.identify();
        f.showPage(QLatin1String(page));
        f.clearRequests();
    }
    void setScroll(const char *name, int v) { f.control<QScrollBar>(QLatin1String(name))->setValue(v); }
    void stop() { f.control<QAbstractButton>("btnStop")->click(); }
    // Runs the block test; `onRequest` sees every request the simulator receives.
    void runBlockTest(std::function<void(const QList<SimRequest> &)> onRequest)
    {
        // The callback gets the whole recorded list rather than the new request, so tests act on
        // its size; the device as context removes the connection when the device goes away.
        QObject::connect(&f.device, &SimDevice::requestReceived, &f.device,
                         [this, onRequest](const SimRequest &) { onRequest(f.requests()); });
        // Should the loop never see its Stop, end it rather than hang the run.
        QTimer::singleShot(20000, f.window, [this] { stop(); });
        // Tests read the results right after this call, so the click comes back only once the loop
        // has ended, whether by Stop, a lost link or the closing window.
        f.click("btnRunReadBlock");
    }

    GuiFixture f;
    CardTechModel *cards = nullptr;
    ReaderModel *reader = nullptr;
    DisplayModel *display = nullptr;
    bool opened = false;
};

}  // namespace

// Each private slot is one test run by QtTest; a slot ending in _data supplies the rows for the
// slot of the same name without it.
class CardTechPageTests : public QObject {
    Q_OBJECT
private slots:
    // ---- MIFARE Block ---------------------------------------------------------------

    // What gen2sim --cards presents for this model reaches the block test: its MIFARE
    // cards are listed with their block data, its other reads pass by unshown.
    void blockTestShowsTheSimulatorsCards()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        // The script plays the reads made by the model's shown pages against the simulator's
        // cards.
        CardScript script(c.f.device, CardScript::ReadsForPages(FindModel(kModel)->showPages));
        script.start(100);
        // Two logged cards, each a UID line and a DATA line, are enough to stop.
        c.runBlockTest([&](const QList<SimRequest> &) {
            if (Lines(c.f, "moRunReadLog").size() >= 4)
                c.stop();
        });
        const QStringList lines = Lines(c.f, "moRunReadLog");
        QVERIFY2(lines.size() >= 4, qPrintable(lines.join(' ')));
        // A UID is 0004A1B2C3D4 and four more hex digits; a data line is 32 hex digits, one
        // 16-byte block.
        const QRegularExpression uid(QStringLiteral("^UID:0004A1B2C3D4[0-9A-F]{4}$"));
        const QRegularExpression data(QStringLiteral("^DATA:[0-9A-F]{32}$"));
        // Lines are checked as UID/DATA pairs; the i + 1 bound skips a trailing unpaired line.
        for (int i = 0; i + 1 < lines.size(); i += 2) {
            QVERIFY2(uid.match(lines[i]).hasMatch(), qPrintable(lines[i]));
            QVERIFY2(data.match(lines[i + 1]).hasMatch(), qPrintable(lines[i + 1]));
        }
    }

    void blockTestReadsTwoCardsGreetsEachAndStops()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        // Block 1 of sector 2 holds the data both cards will show, and the card's key B for sector
        // 2 is kKey, the key the read must carry.
        c.cards->setBlock(2, 1, QByteArray::fromHex("00112233445566778899AABBCCDDEEFF"));
        c.setScroll("sbRunReadSector", 2);
        c.setScroll("sbRunReadBlock", 1);
        c.f.click("rbRunReadKeyB");
        c.cards->setSectorKeys(2, QByteArray(6, '\xFF'), kKey);
        // The blanks around the text are trimmed before sending: the greeting carries "Welcome
        // in", 10 characters, the 0x0A in its header.
        c.f.setText("edRunReadMessageT1", "  Welcome in  ");
        c.f.setChecked("chkMsgGreen2", false);
        c.f.setChecked("chkMsgRed2", true);
        c.cards->presentMifare(0x0102030405060708ull);
        c.cards->presentMifare(0x1112131415161718ull);

        struct During {
            bool runEnabled, readerCardEnabled, linkStripEnabled, defaultEnabled, keyEnabled, stopShown;
        };
        QList<During> during;
        c.runBlockTest([&](const QList<SimRequest> &req) {
            during << During{c.f.enabled("btnRunReadBlock"), c.f.enabled("pnReaderCard"), c.f.enabled("pcPort"),
                             c.f.enabled("btnDefault"),      c.f.enabled("edRunReadKey"), c.f.shown("pnStop")};
            // The seventh request is the second greeting; stopping there still lets the eighth,
            // its removal, go out.
            if (req.size() == 7)
                c.stop();  // during the second greeting
        });

        // Two cycles of poll, block read, greeting and its removal: Stop cuts the pause
        // short, the greeting still comes off, and no poll follows.
        const QList<SimRequest> req = c.f.requests();
        QCOMPARE(Commands(req), (QList<uint16_t>{kPoll, kRead, kGreet, kGreet, kPoll, kRead, kGreet, kGreet}));
        // Key B as 0x61, sector 2, block 1, 13 zero bytes, the six-byte key and two zero bytes:
        // the same layout as the MIFARE page's read.
        const QByteArray read = QByteArray::fromHex("610201") + QByteArray(13, '\0') + kKey + QByteArray(2, '\0');
        const QByteArray greeting = QByteArray::fromHex("0003000500" "0A0000") + "Welcome in";
        // The removal repeats the greeting's first five bytes with a zero length and no text.
        const QByteArray off = QByteArray::fromHex("0003000500000000");
        // Each cycle is four requests, starting at 0 and 4; a poll carries no data.
        for (int cycle : {0, 4}) {
            QVERIFY(req[cycle].data.isEmpty());
            QCOMPARE(req[cycle + 1].data, read);
            QCOMPARE(req[cycle + 2].data, greeting);
            QCOMPARE(req[cycle + 3].data, off);
        }

        // The panels keep the last card read, while the log keeps both.
        QCOMPARE(c.f.text("pnRunReadID"), QStringLiteral("1112131415161718"));
        QCOMPARE(c.f.text("pnRunReadData"), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
        QCOMPARE(Lines(c.f, "moRunReadLog"),
                 (QStringList{"UID:0102030405060708", "DATA:00112233445566778899AABBCCDDEEFF",
                              "UID:1112131415161718", "DATA:00112233445566778899AABBCCDDEEFF"}));
        QVERIFY(Lines(c.f, "moRunTimeoutLog").isEmpty());
        QCOMPARE(c.f.message(), QStringLiteral("Command ok."));

        // While it ran: the start button, the READER page's card type, the link strip
        // and Default were off; the key stayed editable; the stop panel was up.
        QCOMPARE(during.size(), 8);
        // One snapshot was taken per received request, so these cover the whole run.
        for (const During &d : during) {
            QVERIFY(!d.runEnabled);
            QVERIFY(!d.readerCardEnabled);
            QVERIFY(!d.linkStripEnabled);
            QVERIFY(!d.defaultEnabled);
            QVERIFY(d.keyEnabled);
            QVERIFY(d.stopShown);
        }
        // Afterwards every control is back.
        QVERIFY(!c.f.window->loopRunning());
        QVERIFY(!c.f.shown("pnStop"));
        for (const char *name : {"btnRunReadBlock", "pnReaderCard", "pcPort", "btnDefault", "btnRunReadClear"})
            QVERIFY2(c.f.enabled(QLatin1String(name)), name);

        c.f.click("btnRunReadClear");
        QVERIFY(Lines(c.f, "moRunReadLog").isEmpty());
    }

    void blockTestShowsNothingForAnotherCardAndTheTimeEveryFourthCycle()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        c.f.setChecked("chkRunTitleChange", true);
        // With the delay at 0 the cycles follow each other directly.
        c.f.setText("edRunDelay", "0");
        c.reader->pushCard(0x55, ReaderModel::kTypeCard);  // a 125 kHz card: not read
        c.runBlockTest([&](const QList<SimRequest> &req) {
            if (req.size() == 8)
                c.stop();
        });

        const QList<SimRequest> req = c.f.requests();
        // The 125 kHz card is polled but never read, and with chkRunTitleChange set a time message
        // goes out after every third poll.
        QCOMPARE(Commands(req), (QList<uint16_t>{kPoll, kPoll, kPoll, kGreet, kPoll, kPoll, kPoll, kGreet}));
        const QRegularExpression time(QStringLiteral("^Now:\\d\\d:\\d\\d:\\d\\d \\d{1,3}$"));
        for (int at : {3, 7}) {
            // The message has eight zero header bytes and then text such as "Now:12:34:56 789".
            QCOMPARE(req[at].data.left(8), QByteArray(8, '\0'));
            QVERIFY2(time.match(QString::fromLatin1(req[at].data.mid(8))).hasMatch(), req[at].data.constData());
        }
        // Nothing from the unread card reaches the ID panel or the log, and the run still ends
        // with "Command ok.".
        QCOMPARE(c.f.text("pnRunReadID"), QString());
        QVERIFY(Lines(c.f, "moRunReadLog").isEmpty());
        QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
    }

    void blockTestLogsASilentReaderUntilStop()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        // The time-out and delay boxes take plain numbers; a negative delay is accepted.
        c.f.setText("edRunTimeout", "60");
        c.f.setText("edRunDelay", "-5");  // no pause at all, and still stoppable
        SimFaults silent;
        silent.silent = true;
        c.f.device.setFaults(silent);
        c.runBlockTest([&](const QList<SimRequest> &req) {
            if (req.size() == 3)
                c.stop();  // while the third poll waits for its time-out
        });

        QCOMPARE(Commands(c.f.requests()), (QList<uint16_t>{kPoll, kPoll, kPoll}));
        const QStringList lines = Lines(c.f, "moRunTimeoutLog");
        // Each timed-out poll adds one dated line, so three polls give three lines; the third is
        // logged although Stop came while it waited.
        QCOMPARE(lines.size(), 3);
        const QRegularExpression stamp(QStringLiteral("^Timeout:\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        for (const QString &line : lines)
            QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
        // The failure shows on the result line only; no message box interrupts the loop.
        QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
        QVERIFY(c.f.messageBoxes.isEmpty());
        QVERIFY(c.f.enabled("btnRunReadBlock"));
        QVERIFY(!c.f.window->loopRunning());
    }

    void blockTestEndsWhenTheLinkIsLost()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        c.runBlockTest([&](const QList<SimRequest> &req) {
            if (req.size() == 2) {
                // The fault applies only to the next request, which is the third poll.
                SimFaults drop;
                drop.dropLink = true;
                c.f.device.setNextFaults(drop);
            }
        });
        // The poll that lost its link is the last; the loop ended without Stop.
        QCOMPARE(Commands(c.f.requests()), (QList<uint16_t>{kPoll, kPoll, kPoll}));
        QVERIFY(!c.f.window->loopRunning());
        QVERIFY(!c.f.shown("pnStop"));
        // The link strip comes back on once the loop has ended by itself.
        QVERIFY(c.f.enabled("pcPort"));
    }

    void closingTheWindowEndsTheBlockTestAtOnce()
    {
        CardFixture c("tsMifareBlock");
        QVERIFY(c.opened);
        c.cards->presentMifare(0x42);
        c.runBlockTest([&](const QList<SimRequest> &req) {
            if (req.size() == 1)
                c.f.window->close();  // while the card's poll is on its way
        });
        // No block read, no greeting, no further poll once the window is closing.
        QCOMPARE(Commands(c.f.requests()), (QList<uint16_t>{kPoll}));
        QVERIFY(!c.f.window->loopRunning());
        // The window may hide only after the close is processed, so the check is retried until it
        // holds.
        QTRY_VERIFY(!c.f.window->isVisible());
    }

    // ---- MIFARE ---------------------------------------------------------------------

    void blockReadAndWriteRequestsFollowEepromAndKey_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("eeprom");
        QTest::addColumn<bool>("keyB");
        QTest::addColumn<QByteArray>("request");
        // Key A as 0x60, sector 5, block 1 and 13 zero bytes make 16; a typed key adds its six
        // bytes and two zero bytes (24), and a write appends the 16-byte block (32 or 40).
        const QByteArray head = QByteArray::fromHex("600501") + QByteArray(13, '\0');
        const QByteArray headB = QByteArray::fromHex("610501") + QByteArray(13, '\0');
        const QByteArray key = kKey + QByteArray(2, '\0');
        const QByteArray data = QByteArray::fromHex("0123456789ABCDEF0123456789ABCDEF");
        QTest::newRow("read, key typed: 24") << false << false << false << head + key;
        QTest::newRow("read, EEPROM: 16") << false << true << false << head;
        QTest::newRow("write, key typed: 40") << true << false << false << head + key + data;
        QTest::newRow("write, EEPROM: 32") << true << true << false << head + data;
        QTest::newRow("read, key B") << false << false << true << headB + key;
    }
    void blockReadAndWriteRequestsFollowEepromAndKey()
    {
        QFETCH(bool, write);
        QFETCH(bool, eeprom);
        QFETCH(bool, keyB);
        QFETCH(QByteArray, request);
        CardFixture c("tsMifare");
        QVERIFY(c.opened);
        // The card takes kKey for sector 5 with either key, and the EEPROM key is stored under the
        // chosen letter, so every row succeeds.
        c.cards->setBlock(5, 1, QByteArray::fromHex("FEDCBA9876543210FEDCBA9876543210"));
        c.cards->setSectorKeys(5, kKey, kKey);
        c.cards->setEepromKey(5, keyB, kKey);
        c.setScroll("sbM1Sector", 5);
        c.setScroll("sbM1Block", 1);
        QCOMPARE(c.f.text("pnM1Sector"), QStringLiteral("5"));
        c.f.click(keyB ? "rbM1RWKeyB" : "rbM1RWKeyA");
        if (eeprom) {
            c.f.click("chkEEPROM");
            QVERIFY(!c.f.enabled("edM1RWKey"));
            c.f.setText("edM1RWKey", "not a key");  // not read with the EEPROM's key
        }
        // Lower-case digits are typed; after a write the read box shows the written data in upper
        // case.
        c.f.setText("edM1Write", "0123456789abcdef0123456789ABCDEF");
        c.f.setText("edM1Read", "stale");
        c.f.click(write ? "btnM1Write" : "btnM1Read");

        // 0x0404 is the write, 0x0403 the read.
        QCOMPARE(c.f.lastRequest().command, uint16_t(write ? 0x0404 : 0x0403));
        QCOMPARE(c.f.lastRequest().data, request);
        QCOMPARE(c.f.text("edM1Read"), write ? QStringLiteral("0123456789ABCDEF0123456789ABCDEF")
                                             : QStringLiteral("FEDCBA9876543210FEDCBA9876543210"));
        QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
    }

    void blockAccessThatCannotBeBuiltOrFailsLeavesTheReadBoxEmpty_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("sent");
        QTest::newRow("key not hexadecimal") << "A0B1C2D3E4GG" << "00" << false;
        QTest::newRow("key too short") << "A0B1C2" << "00" << false;
        QTest::newRow("wrong key: card refuses") << "000000000000" << "00" << true;
    }
    void blockAccessThatCannotBeBuiltOrFailsLeavesTheReadBoxEmpty()
    {
        QFETCH(QString, key);
        QFETCH(QString, data);
        QFETCH(bool, sent);
        CardFixture c("tsMifare");
        QVERIFY(c.opened);
        c.f.setText("edM1RWKey", key);
        c.f.setText("edM1Read", "stale");
        c.f.click("btnM1Read");
        // Keys that do not convert send nothing, while a well-formed wrong key is sent and refused
        // by the card; each case clears the stale read text.
        QCOMPARE(c.f.requests().size(), sent ? 1 : 0);
        QCOMPARE(c.f.text("edM1Read"), QString());
        QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
        // These errors go to the result line, not to a message box.
        QVERIFY(c.f.messageBoxes.isEmpty());
    }

    void writeIsOffForTheSectorTrailer()
    {
        CardFixture c("tsMifare");
        QVERIFY(c.opened);
        // Block 3 is the sector trailer; going back to 2 checks that Write comes on again.
        for (int block : {0, 1, 2, 3, 2}) {
            c.setScroll("sbM1Block", block);
            QCOMPARE(c.f.enabled("btnM1Write"), block != 3);
        }
    }

    void keyToEepromAndIdSector()
    {
        CardFixture c("tsMifare");
        QVERIFY(c.opened);
        c.f.click("rbM1KeyB");
        c.setScroll("sbM1E2Sector", 39);
        c.f.setText("edM1Key", "112233445566");
        c.f.click("btnM1Key");
        QCOMPARE(c.f.lastRequest().command, uint16_t(0x0402));
        // 0x61 selects key B and 0x27 is sector 39; the six key bytes follow.
        QCOMPARE(c.f.lastRequest().data, QByteArray::fromHex("6127112233445566"));
        QCOMPARE(c.cards->eepromKey(39, true), QByteArray::fromHex("112233445566"));
        QCOMPARE(c.f.message(), QStringLiteral("Command ok."));

        // A key that does not convert: the conversion message, nothing sent.
        c.f.clearRequests();
        c.f.setText("edM1Key", "1122334455ZZ");
        c.f.click("btnM1Key");
        QVERIFY(c.f.requests().isEmpty());
        // Unlike the block access errors, a key that does not convert is reported in a message
        // box.
        QCOMPARE(c.f.messageBoxes.size(), 1);

        // Set ID Sector sends the scroll bars; the answer selects Key B and refills them.
        c.f.click("rbM1IDKeyB");
        c.setScroll("sbM1IDSector", 7);
        c.setScroll("sbM1IDBlock", 2);
        c.setScroll("sbM1IDStart", 3);
        c.setScroll("sbM1IDByte", 8);
        c.f.setChecked("sbM1IDReverse", true);
        c.f.setIndex("cmbM1IDKeyErr", 3);
        c.f.click("btnM1IDSector");
        // Key B as 01, then sector 7, block 2, start 3, byte 8, reverse 1 and key-error index 3,
        // one byte each, with a trailing zero.
        QCOMPARE(c.f.lastRequest().data, QByteArray::fromHex("0107020308010300"));

        // The answer uses the same layout: key A, sector 1, block 3, start 0, byte 2, no reverse
        // and key-error index 0.
        c.f.device.setRecord(0x0401, QByteArray::fromHex("0001030002000000"));
        c.f.click("btnGetM1IDSector");
        QVERIFY(c.f.lastRequest().data.isEmpty());
        QVERIFY(c.f.checked("rbM1IDKeyA"));
        QCOMPARE(c.f.text("pnM1IDSector"), QStringLiteral("1"));
        QCOMPARE(c.f.text("pnM1IDBlock"), QStringLiteral("3"));
        QCOMPARE(c.f.text("pnM1IDStart"), QStringLiteral("0"));
        QCOMPARE(c.f.text("pnM1IDByte"), QStringLiteral("2"));
        QVERIFY(!c.f.checked("sbM1IDReverse"));
        QCOMPARE(c.f.index("cmbM1IDKeyErr"), 0);

        // A key-error byte outside its list: the rest of the answer is shown, the list
        // selects nothing and the result line names the field and the byte.
        c.f.device.setRecord(0x0401, QByteArray::fromHex("0002010004000400"));
        c.f.click("btnGetM1IDSector");
        QCOMPARE(c.f.text("pnM1IDSector"), QStringLiteral("2"));
        QCOMPARE(c.f.text("pnM1IDByte"), QStringLiteral("4"));
        // Key-error byte 4 has no entry, so the list selects nothing and reads -1.
        QCOMPARE(c.f.index("cmbM1IDKeyErr"), -1);
        QVERIFY2(c.f.message().startsWith(QStringLiteral("Command error! ")) &&
                     c.f.message().endsWith(QStringLiteral(": 0x04 is not in the list")),
                 qPrintable(c.f.message()));
    }

    void defaultRefillsTheMifarePage()
    {
        CardFixture c("tsMifare");
        QVERIFY(c.opened);
        c.f.setText("edM1Key", "000000000000");
        c.f.setText("edM1Write", "00");
        c.f.click("rbM1RWKeyB");
        c.f.click("chkEEPROM");
        c.f.setIndex("cmbM1IDKeyErr", 0);
        // Default only refills the page's controls; no request goes out.
        c.f.click("btnDefault");
        QCOMPARE(c.f.text("edM1Key"), QStringLiteral("A0B1C2D3E4F5"));
        // 32 F digits are one block of 0xFF bytes.
        QCOMPARE(c.f.text("edM1Write"), QString(32, QLatin1Char('F')));
        QVERIFY(c.f.checked("rbM1RWKeyA"));
        QVERIFY(!c.f.checked("chkEEPROM"));
        QVERIFY(c.f.enabled("edM1RWKey"));
        // The key-error list returns to index 1, not to the 0 set above.
        QCOMPARE(c.f.index("cmbM1IDKeyErr"), 1);
        QVERIFY(c.f.requests().isEmpty());
    }

    // ---- ISO15693 -------------------------------------------------------------------

    void vicinityRequestLengthFollowsTheBlockCount_data()
    {
        QTest::addColumn<int>("countIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("request");
        // The count index is blocks minus one, and each block is four bytes: index 0 sends the
        // first 8 typed digits and drops the rest, and index 7 sends 32 bytes.
        QTest::newRow("one block, digits beyond it not sent")
            << 0 << "0A0B0C0DFFFF" << QByteArray::fromHex("0300000000000000" "0A0B0C0D");
        QTest::newRow("eight blocks") << 7 << QString(64, QLatin1Char('E'))
                                      << QByteArray::fromHex("0307000000000000") + QByteArray(32, '\xEE');
    }
    void vicinityRequestLengthFollowsTheBlockCount()
    {
        QFETCH(int, countIndex);
        QFETCH(QString, typed);
        QFETCH(QByteArray, request);
        CardFixture c("ts15693");
        QVERIFY(c.opened);
        c.cards->setVicinityUid(QByteArray::fromHex("E004010203040506"));
        c.setScroll("sb15693Block", 3);
        c.setScroll("sb15693Number", countIndex);
        // The panel shows the index as it stands, not the block count.
        QCOMPARE(c.f.text("pn15693Number"), QString::number(countIndex));
        c.f.setText("ed15693Write", typed);
        c.f.click("btn15693Write");
        QCOMPARE(c.f.lastRequest().command, uint16_t(0x0412));
        QCOMPARE(c.f.lastRequest().data, request);
        QCOMPARE(c.f.text("ed15693UID"), QStringLiteral("E004010203040506"));
        // After a write the read box shows the data that was sent, and the UID box shows the
        // card's UID.
        QCOMPARE(c.f.text("ed15693Read"), QString::fromLatin1(request.mid(8).toHex().toUpper()));

        c.f.click("btn15693Read");
        // A read sends only the eight header bytes, with block 3 and the count, and shows the
        // block data just written.
        QCOMPARE(c.f.lastRequest().data, request.left(8));
        QCOMPARE(c.f.text("ed15693Read"), QString::fromLatin1(request.mid(8).toHex().toUpper()));
        QCOMPARE(c.f.message(), QStringLiteral("Command ok."));
    }

    void vicinityWriteTooShortSendsNothing()
    {
        CardFixture c("ts15693");
        QVERIFY(c.opened);
        c.f.click("btn15693Read");
        // The read fills the UID box first, so the refused write can be seen to clear it.
        QVERIFY(!c.f.text("ed15693UID").isEmpty());
        c.f.clearRequests();
        c.setScroll("sb15693Number", 2);  // three blocks: 24 digits
        // Three blocks need 24 digits; 22 are refused before anything is sent.
        c.f.setText("ed15693Write", QString(22, QLatin1Char('1')));
        c.f.click("btn15693Write");
        QVERIFY(c.f.requests().isEmpty());
        QCOMPARE(c.f.text("ed15693Read"), QString());
        QCOMPARE(c.f.text("ed15693UID"), QString());
        QVERIFY(c.f.message().startsWith(QStringLiteral("Command error!")));
        QVERIFY(c.f.messageBoxes.isEmpty());
    }
};

// QTEST_MAIN provides main for the test class; the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(CardTechPageTests)
#include "card_tech_page_tests.moc"
