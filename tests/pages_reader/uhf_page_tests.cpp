// The UHF page against a simulated UHF reader: the text commands carried in frames,
// the read answer shown by its own count, power and band, the ID-block record.
#include <QAbstractButton>
#include <QtTest>

#include "gui_fixture.h"
#include "uhf_model.h"

namespace {

constexpr uint16_t kUhfReader = 0x0681;
constexpr uint16_t kText = 0x0222;

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected
// frames only group the count, the text and the padding.
QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

struct UhfFixture {
    // The model is attached in the constructor, before open() connects, so it is in place to
    // answer from the first exchange.
    UhfFixture() : f(ToolEdition::Shipped(), kUhfReader) { uhf = &UhfModel::attach(f.device); }
    // Returns false if the TCP connection or identification fails; on success the request log is
    // cleared so lastRequest() and requests() see only what the test's own clicks send.
    bool open()
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QStringLiteral("tsUHF"));
        f.clearRequests();
        return true;
    }
    GuiFixture f;
    // Not owned; points at the model attach() returned for f.device.
    UhfModel *uhf = nullptr;
};

}  // namespace

class UhfPageTests : public QObject {
    Q_OBJECT
private slots:
    void readBlockShowsTheTagData();
    void writeBlock_data();
    void writeBlock();
    void powerAsTheListIndexInHex();
    void idBlockRoundTrip();
};

void UhfPageTests::readBlockShowsTheTagData()
{
    UhfFixture u;
    QVERIFY(u.open());
    // A stale value in the data box lets the test see the read replace it, and later see the
    // refused read clear it.
    u.f.setText(QStringLiteral("edUHF_ReadData"), QStringLiteral("stale"));
    u.f.click(QStringLiteral("btnUHF_ReadBlock"));
    QCOMPARE(u.f.lastRequest().command, kText);
    // Count 7, "R1,2,4" and CR, zeros to 16 bytes.
    QCOMPARE(u.f.lastRequest().data, Hex("0007 52312C322C340D 00000000000000"));
    // The shown text comes from the simulated tag's answer, not from the stale text.
    QCOMPARE(u.f.text(QStringLiteral("edUHF_ReadData")), QStringLiteral("E2003412013AF000"));
    QCOMPARE(u.f.message(), QStringLiteral("Command ok."));

    // The TID bank at a three-digit address the tag does not have: refused, and the
    // stale text is gone.
    u.f.control<QAbstractButton>(QStringLiteral("rbUHF_Tid"))->setChecked(true);
    // Set through the spin box's value property; the pnUHF_WriteAddr panel then shows 100.
    u.f.control<QWidget>(QStringLiteral("sbUHF_WriteAddr"))->setProperty("value", 100);
    QCOMPARE(u.f.text(QStringLiteral("pnUHF_WriteAddr")), QStringLiteral("100"));
    u.f.click(QStringLiteral("btnUHF_ReadBlock"));
    // Count 9 is "R2,100,4" and CR; 2 + 9 = 11 bytes, so five zeros pad the frame to 16.
    QCOMPARE(u.f.lastRequest().data, Hex("0009 52322C3130302C340D 0000000000"));
    QCOMPARE(u.f.text(QStringLiteral("edUHF_ReadData")), QString());
    QVERIFY(u.f.message().startsWith(QStringLiteral("Command error!")));
}

void UhfPageTests::writeBlock_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("sent");  // empty: refused before sending
    // "W1,2,4," (7 characters) + 16 hex digits + CR = 24 = 0x18; 2 + 24 = 26 bytes, padded with
    // six zeros to 32.
    QTest::newRow("eight bytes") << "0011223344556677"
                                 << Hex("0018 57312C322C342C30303131323233333434353536363737 0D 000000000000");
    QTest::newRow("comma would add a field") << "00,1" << QByteArray();
    QTest::newRow("not hexadecimal") << "00GG" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void UhfPageTests::writeBlock()
{
    QFETCH(QString, data);
    QFETCH(QByteArray, sent);
    UhfFixture u;
    QVERIFY(u.open());
    u.f.setText(QStringLiteral("edUHF_WriteData"), data);
    u.f.click(QStringLiteral("btnUHF_WriteBlock"));
    if (sent.isEmpty()) {
        // A refused row sends nothing and raises exactly one message box.
        QVERIFY(u.f.requests().isEmpty());
        QCOMPARE(u.f.messageBoxes.size(), 1);
        return;
    }
    QCOMPARE(u.f.lastRequest().data, sent);
    // Address 2 and length 4 put the eight written bytes at byte offset 4 of the simulated EPC
    // bank.
    QCOMPARE(u.uhf->memory(UhfModel::Epc).mid(4, 8), Hex("0011223344556677"));
    QCOMPARE(u.f.message(), QStringLiteral("Command ok."));
}

void UhfPageTests::powerAsTheListIndexInHex()
{
    UhfFixture u;
    QVERIFY(u.open());
    u.f.setIndex(QStringLiteral("cmbPower"), 27);  // 25 dBm
    u.f.click(QStringLiteral("btnSetPower"));
    // Index 27 goes out in hexadecimal as "1B"; "N1,1B" and CR are 6 bytes, which with the 2-byte
    // count fill 8 with no padding.
    QCOMPARE(u.f.lastRequest().data, Hex("0006 4E312C31420D"));
    QCOMPARE(u.uhf->power(), 27);
    QCOMPARE(u.f.message(), QStringLiteral("Command ok."));

    // Changing the model directly shows that Get reads the module rather than echoing the list.
    u.uhf->setPower(12);
    u.f.click(QStringLiteral("btnGetPower"));
    QCOMPARE(u.f.lastRequest().data, Hex("0006 4E302C30300D"));
    // The list item at index 12 reads "10".
    QCOMPARE(u.f.text(QStringLiteral("cmbPower")), QStringLiteral("10"));
}

void UhfPageTests::idBlockRoundTrip()
{
    UhfFixture u;
    QVERIFY(u.open());
    u.f.setIndex(QStringLiteral("cmbUHF_Auto"), 3);
    u.f.setChecked(QStringLiteral("chkUHF_Reverse"), true);
    u.f.setChecked(QStringLiteral("chkUHF_IdCheck"), true);
    u.f.click(QStringLiteral("btnUHF_SetAutoBlock"));
    // Both boxes ticked: the reader takes Reverse (flags 1).
    QCOMPARE(u.f.lastRequest().data, Hex("0302040008010132"));
    // After Set the boxes show what was sent: Reverse stays ticked and ID check is cleared.
    QVERIFY(u.f.checked(QStringLiteral("chkUHF_Reverse")));
    QVERIFY(!u.f.checked(QStringLiteral("chkUHF_IdCheck")));

    // Record bytes: auto mode 0, address 5, length 4, start 3, byte count 0x10 = 16, flags 2 (ID
    // check only), message 2, same 0x40 = 64.
    u.uhf->setIdBlockRecord(Hex("0005040310020240"));
    u.f.click(QStringLiteral("btnUHF_GetAutoBlock"));
    // Get sends no data.
    QCOMPARE(u.f.lastRequest().data, QByteArray());
    // Byte 0 of the answer is 0, yet the auto-mode list keeps its index.
    QCOMPARE(u.f.index(QStringLiteral("cmbUHF_Auto")), 3);  // kept
    QCOMPARE(u.f.text(QStringLiteral("pnUHF_AutoAddr")), QStringLiteral("5"));
    QCOMPARE(u.f.text(QStringLiteral("pnUHF_AutoStart")), QStringLiteral("3"));
    QCOMPARE(u.f.text(QStringLiteral("pnUHF_AutoByte")), QStringLiteral("16"));
    QVERIFY(!u.f.checked(QStringLiteral("chkUHF_Reverse")));
    QVERIFY(u.f.checked(QStringLiteral("chkUHF_IdCheck")));
    QCOMPARE(u.f.text(QStringLiteral("pnUHF_AutoSame")), QStringLiteral("64"));
    QCOMPARE(u.f.message(), QStringLiteral("Command ok."));
}

QTEST_MAIN(UhfPageTests)
#include "uhf_page_tests.moc"
