// The KEYPAD and SECURITY pages against a simulated keypad reader: the records they
// send, what they show of the answers, the PIN that the following frames carry, and a
// loaded AES-128 key that the link then encrypts with.
#include <QtTest>

#include "gui_fixture.h"
#include "reader_modules.h"
#include "security_model.h"

namespace {

constexpr uint16_t kKeypadModel = 0x0103;  // a reader whose row shows KEYPAD
// The message colour expected once the encrypted PIN read succeeds.
constexpr unsigned kResultGreen = 0x008000;

// Builds the GUI fixture for the shipped edition with a simulated keypad reader, then attaches the
// reader modules and the security model to that same device; the model pointer lets a test preload
// the records the device answers with and read back what a set stored.
struct SecurityFixture {
    SecurityFixture() : f(ToolEdition::Shipped(), kKeypadModel)
    {
        AttachReaderModules(f.device);
        security = &SecurityModel::attach(f.device);
    }
    // Connects over TCP and identifies first, returning false so the caller's QVERIFY stops the
    // test if either fails; clearing requests after showing the page leaves only the frames the
    // test's own clicks cause.
    bool open(const char *page)
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QLatin1String(page));
        f.clearRequests();
        return true;
    }
    GuiFixture f;
    SecurityModel *security = nullptr;
};

// Turns hex text into a 16-byte key for comparison with the device identity; bytes the text does
// not supply stay zero, so the text must give at most 16 bytes.
std::array<uint8_t, 16> KeyBytes(const char *hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    std::array<uint8_t, 16> key{};
    std::copy(b.begin(), b.end(), key.begin());
    return key;
}

}  // namespace

class SecurityPageTests : public QObject {
    Q_OBJECT
private slots:
    // The keypad record holds key number, key mode, status number, status delay, touch level and
    // back-light delay in bytes 0-5: the first row sends the typed 6, mode 3, status number 0,
    // status delay 5, touch level 2 and 0x1E, that is 30. A touch level that is no number goes out
    // as 1 and an empty back-light delay as 30, while 300 does not fit its byte and -1 is below
    // zero, so both are refused.
    void setKeypadSendsTheRecord_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");  // empty: refused, nothing sent
        // The boxes hold their defaults except the one typed; key mode "Disable".
        QTest::newRow("as typed") << "edKeyNumber" << "6" << QByteArray::fromHex("06030005021E0000");
        QTest::newRow("touch level no number") << "edTouchLevel" << "x" << QByteArray::fromHex("04030005011E0000");
        QTest::newRow("back-light no number") << "edBackDelay" << "" << QByteArray::fromHex("04030005021E0000");
        QTest::newRow("back-light 300") << "edBackDelay" << "300" << QByteArray();
        QTest::newRow("status delay -1") << "edStatusDelay" << "-1" << QByteArray();
    }
    void setKeypadSendsTheRecord()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        SecurityFixture sf;
        QVERIFY(sf.open("tsKeypad"));
        // Index 3 of the key-mode list goes out as 3 in byte 1.
        sf.f.setIndex("cmbKeyMode", 3);
        sf.f.setText(field, typed);
        sf.f.click("btnSetKeypad");
        // A refused value sends no frame and opens exactly one message box that quotes the text as
        // typed.
        if (sent.isEmpty()) {
            QVERIFY(sf.f.requests().isEmpty());
            QCOMPARE(sf.f.messageBoxes.size(), 1);
            QVERIFY(sf.f.messageBoxes[0].contains(typed));
            return;
        }
        // 0x0301 is the set-keypad command, and the simulated device stores the record it
        // received.
        QCOMPARE(sf.f.lastRequest().command, uint16_t(0x0301));
        QCOMPARE(sf.f.lastRequest().data, sent);
        QCOMPARE(sf.security->keypadRecord(), sent);
        // The answer refills the boxes: a fallback shows what went out.
        QCOMPARE(sf.f.text("edTouchLevel"), QString::number(uint8_t(sent[4])));
        QCOMPARE(sf.f.text("edBackDelay"), QString::number(uint8_t(sent[5])));
        QCOMPARE(sf.f.index("cmbKeyMode"), 3);
        QCOMPARE(sf.f.message(), QStringLiteral("Command ok."));
    }

    // The Get request carries no data and the preloaded answer fills every box as it stands; a key
    // mode byte of 0x07 leaves the combo box with no selection (-1) and turns the result line
    // yellow.
    void getKeypadShowsAnswersWhole()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsKeypad"));
        // A status number of 12 in a box typed with one digit, a key mode outside the list.
        sf.security->setKeypadRecord(QByteArray::fromHex("0C070C0F03FF0000"));
        sf.f.click("btnGetKeypad");
        QVERIFY(sf.f.lastRequest().data.isEmpty());
        QCOMPARE(sf.f.text("edKeyNumber"), QStringLiteral("12"));
        QCOMPARE(sf.f.index("cmbKeyMode"), -1);
        QCOMPARE(sf.f.text("edStatusNumber"), QStringLiteral("12"));
        QCOMPARE(sf.f.text("edStatusDelay"), QStringLiteral("15"));
        QCOMPARE(sf.f.text("edTouchLevel"), QStringLiteral("3"));
        QCOMPARE(sf.f.text("edBackDelay"), QStringLiteral("255"));
        // The other fields are shown; the key mode is named with its byte.
        QCOMPARE(sf.f.message(), QStringLiteral("Command error! Key Mode: 0x07 is not in the list"));
        QCOMPARE(sf.f.messageColor(), 0xFFFF00u);
    }

    // The PIN-error record holds the error count big-endian in bytes 0-1, the delay big-endian in
    // bytes 2-3 and the alarm in byte 5, with byte 4 ignored; 01 00 and 0E 10 read as 256 and
    // 3600.
    void pinErrorAlarmFollowsByteFive_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("delay");
        QTest::newRow("byte 5 set") << QByteArray::fromHex("0003003C00010000") << true << "3" << "60";
        QTest::newRow("byte 4 only") << QByteArray::fromHex("0003003C01000000") << false << "3" << "60";
        QTest::newRow("16-bit delay") << QByteArray::fromHex("01000E1000020000") << true << "256" << "3600";
    }
    void pinErrorAlarmFollowsByteFive()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, alarm);
        QFETCH(QString, times);
        QFETCH(QString, delay);
        SecurityFixture sf;
        QVERIFY(sf.open("tsKeypad"));
        // Starts the box opposite to the expected value, so a pass proves the answer set it.
        sf.f.setChecked("chkPinErrorAlarm", !alarm);
        sf.security->setPinErrorRecord(record);
        sf.f.click("btnGetPinError");
        QCOMPARE(sf.f.checked("chkPinErrorAlarm"), alarm);
        QCOMPARE(sf.f.text("edPinErrorTime"), times);
        QCOMPARE(sf.f.text("edPinErrorDelay"), delay);
    }

    // Command 0x0522 sends 12 as 000C, the fallback delay 30 as 001E and the ticked alarm as 01 in
    // byte 5, then writes 30 back into the delay box.
    void setPinErrorSendsNumbersBigEndian()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsKeypad"));
        sf.f.setText("edPinErrorTime", "12");
        sf.f.setText("edPinErrorDelay", "ab");  // not a number: 30
        sf.f.setChecked("chkPinErrorAlarm", true);
        sf.f.click("btnSetPinError");
        QCOMPARE(sf.f.lastRequest().command, uint16_t(0x0522));
        QCOMPARE(sf.f.lastRequest().data, QByteArray::fromHex("000C001E00010000"));
        QCOMPARE(sf.f.text("edPinErrorDelay"), QStringLiteral("30"));
    }

    // Command 0x003F; while chkPIN is clear the frame carries no PIN. The answer 0x00AB shows as
    // four hex digits in both boxes and ticks chkPIN, so the second Get goes out with that PIN
    // attached.
    void getPinFillsBothBoxesAndTheNextFrameCarriesIt()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.device.setPin(0x00AB);
        QVERIFY(!sf.f.checked("chkPIN"));
        sf.f.click("btnGetPIN");
        QCOMPARE(sf.f.lastRequest().command, uint16_t(0x003F));
        QVERIFY(!sf.f.lastRequest().pin);
        QCOMPARE(sf.f.text("edGetPIN"), QStringLiteral("00AB"));
        QCOMPARE(sf.f.text("edPIN"), QStringLiteral("00AB"));
        QVERIFY(sf.f.checked("chkPIN"));

        sf.f.click("btnGetPIN");
        QCOMPARE(sf.f.lastRequest().pin, std::optional<uint16_t>(0x00AB));
        QCOMPARE(sf.f.message(), QStringLiteral("Command ok."));
    }

    // The set-PIN record puts the serial number shown in edSN, as four bytes, ahead of the
    // one-byte seed: 10010001 and 5A give 10 01 00 01 5A, after which the simulated device holds
    // PIN 0x005A and both boxes and chkPIN follow.
    void setPinNamesTheDeviceBySerialNumber()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        QCOMPARE(sf.f.text("edSN"), QStringLiteral("10010001"));
        sf.f.setText("edSetPIN", "5A");
        sf.f.click("btnSetPIN");
        QCOMPARE(sf.f.lastRequest().data, QByteArray::fromHex("100100015A000000"));
        QCOMPARE(sf.f.device.identity().pin, uint16_t(0x005A));
        QCOMPARE(sf.f.text("edGetPIN"), QStringLiteral("005A"));
        QCOMPARE(sf.f.text("edPIN"), QStringLiteral("005A"));
        QVERIFY(sf.f.checked("chkPIN"));

        // A seed that is not one hexadecimal byte sends nothing.
        sf.f.clearRequests();
        sf.f.setText("edSetPIN", "G1");
        sf.f.click("btnSetPIN");
        QVERIFY(sf.f.requests().isEmpty());
        QCOMPARE(sf.f.messageBoxes, QStringList{QStringLiteral("PIN: 'G1' is not a valid integer value")});
    }

    // The radio buttons map to type bytes None 0, SES-Corvid 1 and AES-128 2.
    void setEncryptTypeSendsTheChosenType_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("type");
        QTest::newRow("None") << "rbEncNone" << 0;
        QTest::newRow("AES-128") << "rbEncAES" << 2;
        QTest::newRow("SES-Corvid") << "rbEncSES" << 1;
    }
    void setEncryptTypeSendsTheChosenType()
    {
        QFETCH(QString, radio);
        QFETCH(int, type);
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.setChecked(radio, true);
        sf.f.click("btnEncType");
        QByteArray sent(8, '\0');
        sent[0] = char(type);
        // Command 0x0011 carries the type alone in byte 0, and the model records it.
        QCOMPARE(sf.f.lastRequest().command, uint16_t(0x0011));
        QCOMPARE(sf.f.lastRequest().data, sent);
        QCOMPARE(sf.security->encryptionType(), uint8_t(type));
        QCOMPARE(sf.f.message(), QStringLiteral("Command ok."));
    }

    // The device accepts the type with an answer carrying no data, so this handler's eight data
    // bytes make the page report an error even with status Ok.
    void encryptTypeAnswerWithDataIsAnError()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.device.setHandler(0x0011, [](const SimRequest &) {
            return std::optional(SimAnswer{SimStatus::Ok, QByteArray(8, '\0')});
        });
        sf.f.click("btnEncType");
        QVERIFY(sf.f.message().startsWith(QStringLiteral("Command error!")));
    }

    // Command 0x0012 sends an eight-byte header with type 2 followed by the sixteen key bytes, and
    // the simulated device adopts that key.
    void loadedAesKeyIsTheKeyTheLinkUses()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        const char *newKey = "00112233445566778899AABBCCDDEEFF";
        sf.f.setText("edAESKey", QLatin1String(newKey));
        sf.f.click("btnSetAES");
        QCOMPARE(sf.f.lastRequest().command, uint16_t(0x0012));
        QCOMPARE(sf.f.lastRequest().data, QByteArray::fromHex("0200000000000000") + QByteArray::fromHex(newKey));
        QCOMPARE(sf.f.message(), QStringLiteral("Command ok."));
        QCOMPARE(sf.f.device.identity().aesKey, KeyBytes(newKey));

        // With AES-128 ticked, the next exchanges go encrypted with the loaded key.
        sf.f.setChecked("chkAES", true);
        // Once chkAES is ticked the PIN read goes out encrypted, arrives with frame status 0 and
        // shows 1234 in green.
        sf.f.device.setPin(0x1234);
        sf.f.click("btnGetPIN");
        QVERIFY(sf.f.lastRequest().aes);
        QCOMPARE(sf.f.lastRequest().frameStatus, uint16_t(0));
        QCOMPARE(sf.f.text("edGetPIN"), QStringLiteral("1234"));
        QCOMPARE(sf.f.messageColor(), kResultGreen);

        // The link reads the key box for every frame: another key text no longer
        // reaches the device.
        sf.f.setText("edAESKey", QLatin1String(kSimDefaultAesKeyText));
        // The box is set to 0000 so a failed read stays visible: the link now encrypts under the
        // default key text while the device holds the loaded key, so the exchange fails and the
        // box is not refilled.
        sf.f.setText("edGetPIN", "0000");
        sf.f.click("btnGetPIN");
        QVERIFY(sf.f.message().startsWith(QStringLiteral("Command error!")));
        QCOMPARE(sf.f.text("edGetPIN"), QStringLiteral("0000"));
    }

    // btnClearAES first writes the default key text into the box and then sends that key, so the
    // typed FF key never leaves; one key load is recorded.
    void defaultAesOverwritesTheTypedKeyBeforeSending()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.setText("edAESKey", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
        sf.f.click("btnClearAES");
        QCOMPARE(sf.f.text("edAESKey"), QLatin1String(kSimDefaultAesKeyText));
        QCOMPARE(sf.f.lastRequest().data.mid(8), QByteArray::fromHex(kSimDefaultAesKeyText));
        QCOMPARE(sf.security->keyLoads(), 1);
    }

    // btnClearSES replaces the typed SES key with its default text and sends type 1, then the key,
    // then the public key; the model keeps the public key that went out.
    void sesKeysGoOutKeyThenPublicKey()
    {
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.setText("edSESKey", "0102030405060708");
        sf.f.click("btnClearSES");
        QCOMPARE(sf.f.text("edSESKey"), QStringLiteral("7C41E9B25A0D36F8"));
        QCOMPARE(sf.f.lastRequest().data,
                 QByteArray::fromHex("0100000000000000" "7C41E9B25A0D36F8" "D28A4F1C6E93B507"));
        QCOMPARE(sf.security->sesPublicKey(), QByteArray::fromHex("D28A4F1C6E93B507"));
    }

    // Each row breaks one key text: a short AES key, a non-hex last pair, a short SES key and a
    // blank inside an SES public-key pair.
    void keyTextThatIsNotAWholeKeyIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::newRow("AES short") << "edAESKey" << "E5D1826659A87CCA763E6E1690F17C" << "btnSetAES";
        QTest::newRow("AES bad pair") << "edAESKey" << "E5597F9S25K8T63L83Y1C9V4Q7I3C8W1" << "btnSetAES";
        QTest::newRow("SES key short") << "edSESKey" << "7C41E9B25A0D36F" << "btnSetSES";
        QTest::newRow("SES public bad pair") << "edSESPub" << "D28A4F1C6E93B5 7" << "btnSetSES";
    }
    // A refused key sends no frame, opens one message box, records no key load and leaves the
    // device on its default AES key.
    void keyTextThatIsNotAWholeKeyIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        SecurityFixture sf;
        QVERIFY(sf.open("tsSecurity"));
        sf.f.setText(field, typed);
        sf.f.click(button);
        QVERIFY(sf.f.requests().isEmpty());
        QCOMPARE(sf.f.messageBoxes.size(), 1);
        QCOMPARE(sf.security->keyLoads(), 0);
        QCOMPARE(sf.f.device.identity().aesKey, SimIdentity::defaultAesKey());
    }
};

// QTEST_MAIN creates the Qt application object and runs each private slot, feeding every *_data
// slot's rows to the slot of the same name without the suffix.
QTEST_MAIN(SecurityPageTests)
#include "security_page_tests.moc"
