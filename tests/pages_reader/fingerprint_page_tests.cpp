// The FINGERPRINT page against a simulated fingerprint reader: slots and UIDs on the
// wire, a template written and read back, and what is refused before anything is sent.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "fingerprint_model.h"
#include "gui_fixture.h"

namespace {

// Device model handed to GuiFixture for every test in this file.
constexpr uint16_t kFingerprintReader = 0x0131;
// Colour of the result line after a command that succeeded, compared as a 24-bit RGB value.
constexpr unsigned kResultGreen = 0x008000;

struct FingerFixture {
    FingerFixture() : f(ToolEdition::Shipped(), kFingerprintReader)
    {
        // The simulated reader sits on the fixture's device. Its pointer is kept so tests can
        // switch readiness and inspect what each slot holds.
        reader = &FingerprintModel::attach(f.device);
    }
    // Returns false when connecting or identifying fails, so QVERIFY stops the test before any
    // click. Clearing the requests last means requests() and lastRequest() see only what the test
    // itself causes.
    bool open()
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QStringLiteral("tsFingerprint"));
        f.clearRequests();
        return true;
    }
    // The slot is chosen through the scroll bar, and the pnFingerNo label follows it: 2000 shows
    // as "2000".
    void setSlot(int n) { f.control<QScrollBar>("sbFingerNo")->setValue(n); }
    QPlainTextEdit *memo() { return f.control<QPlainTextEdit>("moFingerTemp"); }

    GuiFixture f;
    FingerprintModel *reader = nullptr;
};

}  // namespace

class FingerprintPageTests : public QObject {
    Q_OBJECT
private slots:
    // Expected 8-byte store requests: a subcommand word, the slot as four bytes, then a flag word.
    // 0x07D0 is 2000. Only add and set UID carry the duress tick as 0002. Delete and get UID send
    // 0000 even with duress ticked. Delete all and ready? send slot 1 whatever slot is chosen. Set
    // UID appends the UID "1234" least significant byte first, so 34 12 and then six zeros.
    void storeRequestsCarryTheSlotAndUid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("sent");
        // Slot 2000, UID "1234", duress.
        QTest::newRow("add") << "btnAddFinger" << QByteArray::fromHex("0001000007D00002");
        QTest::newRow("delete") << "btnDelFinger" << QByteArray::fromHex("0002000007D00000");
        QTest::newRow("set UID") << "btnSetFingerID" << QByteArray::fromHex("0003000007D00002" "3412000000000000");
        QTest::newRow("get UID") << "btnGetFingerID" << QByteArray::fromHex("0004000007D00000");
        QTest::newRow("delete all") << "btnDelAllFinger" << QByteArray::fromHex("0005000000010000");
        QTest::newRow("ready?") << "btnCheckFinger" << QByteArray::fromHex("0000000000010001");
    }
    // Every store button goes out as command 0x0601. Only the data differs, and each answered
    // request turns the result line green.
    void storeRequestsCarryTheSlotAndUid()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, sent);
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.setSlot(2000);
        QCOMPARE(ff.f.text("pnFingerNo"), QStringLiteral("2000"));
        ff.f.setText("edFingerUID", "1234");
        ff.f.setChecked("chkFingerDuress", true);
        ff.f.click(button);
        QCOMPARE(ff.f.lastRequest().command, uint16_t(0x0601));
        QCOMPARE(ff.f.lastRequest().data, sent);
        QCOMPARE(ff.f.messageColor(), kResultGreen);
    }

    // The set stores 0x1234 in the model's slot 7 while the duress box is unticked. The get then
    // overwrites "FFFF" with the 16-digit zero-padded UID and clears the tick made just before it.
    void uidSetThenGetComesBackMostSignificantFirst()
    {
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.setSlot(7);
        ff.f.setText("edFingerUID", "1234");
        ff.f.click("btnSetFingerID");
        QCOMPARE(ff.reader->slot(7)->uid, uint64_t(0x1234));
        ff.f.setText("edFingerUID", "FFFF");
        ff.f.setChecked("chkFingerDuress", true);
        ff.f.click("btnGetFingerID");
        QCOMPARE(ff.f.text("edFingerUID"), QStringLiteral("0000000000001234"));
        QVERIFY(!ff.f.checked("chkFingerDuress"));
    }

    // The ready answer gives "Is Ready." in green. The not-ready answer gives "Not ready!" in any
    // colour but green.
    void readinessShowsOnTheResultLine_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("green");
        QTest::newRow("ready") << true << "Is Ready." << true;
        QTest::newRow("not ready") << false << "Not ready!" << false;
    }
    void readinessShowsOnTheResultLine()
    {
        QFETCH(bool, ready);
        QFETCH(QString, text);
        QFETCH(bool, green);
        FingerFixture ff;
        QVERIFY(ff.open());
        // Taken before the click so the test can show that readiness is reported on the result
        // line and never replaces the link status.
        const QString linkState = ff.f.text("edStatus");
        ff.reader->ready = ready;
        ff.f.click("btnCheckFinger");
        QCOMPARE(ff.f.message(), text);
        QCOMPARE(ff.f.messageColor() == kResultGreen, green);
        QCOMPARE(ff.f.text("edStatus"), linkState);  // the link's state stays in view
    }

    void templateRoundTrip()
    {
        FingerFixture ff;
        QVERIFY(ff.open());
        // Bytes run 255 - i % 251: byte 0 is 255, byte 250 is 5, and byte 251 starts again at 255.
        QByteArray templ(504, '\0');
        for (int i = 0; i < templ.size(); ++i)
            templ[i] = char(255 - i % 251);
        // Pasted in lines of pairs with blanks between them.
        QString typed;
        // Each byte becomes an uppercase pair followed by a blank, with a line break after every
        // 16th byte, e.g. "FF FE FD ...".
        for (int i = 0; i < templ.size(); ++i)
            typed += QString::fromLatin1(templ.mid(i, 1).toHex().toUpper()) + ((i % 16) == 15 ? "\n" : " ");
        ff.setSlot(2000);
        ff.f.setText("edFingerUID", "1234");
        ff.f.setChecked("chkFingerDuress", true);
        ff.memo()->setPlainText(typed);
        ff.f.click("btnPutTemplate");
        // Template writes use command 0x0611. The data is a 16-byte head (slot 2000 as 000007D0,
        // duress 0002, a zero word, then UID 34 12 and six zeros) followed by the 504 raw bytes.
        QCOMPARE(ff.f.lastRequest().command, uint16_t(0x0611));
        QCOMPARE(ff.f.lastRequest().data,
                 QByteArray::fromHex("000007D000020000" "3412000000000000") + templ);
        QCOMPARE(ff.f.message(), QStringLiteral("Command ok."));
        QCOMPARE(ff.reader->slot(2000)->templ, templ);

        // The memo, UID and duress are all set to other values so the read must overwrite each of
        // them.
        ff.memo()->setPlainText("stale");
        ff.f.setText("edFingerUID", "0");
        ff.f.setChecked("chkFingerDuress", false);
        ff.f.click("btnGetTemplate");
        // The read request is only the slot's four bytes and four zeros. The UID and duress on the
        // page are not sent.
        QCOMPARE(ff.f.lastRequest().data, QByteArray::fromHex("000007D000000000"));
        // The memo comes back as one unbroken uppercase hex run, not in the blank-and-line layout
        // that was typed.
        QCOMPARE(ff.memo()->toPlainText(), QString::fromLatin1(templ.toHex().toUpper()));
        QCOMPARE(ff.f.text("edFingerUID"), QStringLiteral("0000000000001234"));
        QVERIFY(ff.f.checked("chkFingerDuress"));
    }

    // Slot 5 was never written. The reader's error clears the memo rather than leaving "AA BB",
    // and the result line reports an error.
    void emptySlotLeavesTheMemoEmpty()
    {
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.setSlot(5);
        ff.memo()->setPlainText("AA BB");
        ff.f.click("btnGetTemplate");
        QVERIFY(ff.memo()->toPlainText().isEmpty());
        QVERIFY(ff.f.message().startsWith(QStringLiteral("Command error!")));
    }

    void emptyMemoWritesAZeroTemplate()
    {
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.f.click("btnPutTemplate");
        // On a fresh page the slot is 1 and duress is off (0001). The UID's 8 zero bytes and the
        // 504 zero template bytes make the 512 zeros after the head.
        QCOMPARE(ff.f.lastRequest().data, QByteArray::fromHex("0000000100010000") + QByteArray(512, '\0'));
    }

    // Two bad template texts and one bad UID. In every row the other field is valid, so only the
    // named fault can cause the refusal.
    void corruptTextIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("memo");
        QTest::newRow("template pair") << "1234" << "0A 1G 22";
        QTest::newRow("template odd digit") << "1234" << "0A 1 22";
        QTest::newRow("UID pair") << "12X4" << "0A";
    }
    // Refusal happens before sending: no request, exactly one message box, slot 1 never created in
    // the model, and the memo text left as typed.
    void corruptTextIsRefusedAndNothingWritten()
    {
        QFETCH(QString, uid);
        QFETCH(QString, memo);
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.f.setText("edFingerUID", uid);
        ff.memo()->setPlainText(memo);
        ff.f.click("btnPutTemplate");
        QVERIFY(ff.f.requests().isEmpty());
        QCOMPARE(ff.f.messageBoxes.size(), 1);
        QVERIFY(!ff.reader->slot(1));
        QCOMPARE(ff.memo()->toPlainText(), memo);
    }

    void facilityCodeBothWays()
    {
        FingerFixture ff;
        QVERIFY(ff.open());
        ff.f.setText("edFingerFacility", "A1B2");
        ff.f.click("btnFingerFacility");
        QCOMPARE(ff.f.lastRequest().command, uint16_t(0x0602));
        // Facility command 0x0602 carries "A1B2" least significant byte first (B2 A1) in a 16-byte
        // record.
        QCOMPARE(ff.f.lastRequest().data, QByteArray::fromHex("B2A1000000000000") + QByteArray(8, '\0'));
        // The box is emptied so the read must refill it. The read sends no data and shows the code
        // as 16 zero-padded digits.
        ff.f.setText("edFingerFacility", "");
        ff.f.click("btnGetFingerFacility");
        QVERIFY(ff.f.lastRequest().data.isEmpty());
        QCOMPARE(ff.f.text("edFingerFacility"), QStringLiteral("000000000000A1B2"));
    }
};

QTEST_MAIN(FingerprintPageTests)
#include "fingerprint_page_tests.moc"
