// Device texts on the pages that keep them, in the three languages: a door name and a
// Wi-Fi network name read from the device and written back unchanged go back byte for
// byte (also bytes the language's set does not define), and a typed character the set
// lacks is refused by name with nothing sent.
#include <QtTest>

#include "door_model.h"
#include "gui_fixture.h"
#include "ui/code_page_text.h"
#include "wifi_model.h"

namespace {

// Device ids handed to the fixture: the door name is kept on the controller, the network name on
// the Wi-Fi module.
constexpr uint16_t kController = 0x8901;
constexpr uint16_t kWiFiModule = 0x0711;
// Door number typed into edDoorDataNo, and the record whose name bytes the test stores and reads
// back.
constexpr int kDoor = 2;

enum class Field { DoorName, NetworkName };

// One page that keeps a device text: where the device holds it, and the buttons.
struct TextPage {
    // Attaches only the model that holds the chosen field. Language 1 and 2 are picked through the
    // menu; any other value leaves the window's starting language, which the rows use as English.
    explicit TextPage(Field field, int language)
        : field(field), f(ToolEdition::Shipped(), field == Field::DoorName ? kController : kWiFiModule)
    {
        if (field == Field::DoorName)
            door = &DoorModel::attach(f.device);
        else
            wifi = &WifiModel::attach(f.device);
        if (language == 1)
            f.window->mnuSimplifiedClick();
        else if (language == 2)
            f.window->mnuTraditionalClick();
    }
    // Clears the requests logged while connecting, identifying and showing the page, so sent()
    // sees only what the test's own clicks cause.
    bool open()
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QLatin1String(field == Field::DoorName ? "tsController" : "tsWiFi"));
        if (field == Field::DoorName)
            f.setText("edDoorDataNo", QString::number(kDoor));
        f.clearRequests();
        return true;
    }
    QString box() const { return field == Field::DoorName ? "edDoorDataName" : "edWiFiJoinSSID"; }
    // The door name takes bytes 80 to 87 of the door record, zero-filled: "54FC72" is stored as 54
    // FC 72 00 00 00 00 00. The network name goes into text slot 0 of the Wi-Fi model.
    void store(const QByteArray &bytes)
    {
        if (field == Field::DoorName) {
            QByteArray r = door->doorRecord(kDoor);
            r.replace(80, 8, bytes.leftJustified(8, '\0'));
            door->setDoorRecord(kDoor, r);
        } else {
            wifi->setText(0, bytes);
        }
    }
    void get() { f.click(field == Field::DoorName ? "btnGetDoorData" : "btnGetWiFiMode"); }
    void set() { f.click(field == Field::DoorName ? "btnSetDoorData" : "btnSetWiFiMode"); }
    // The text's bytes in the Set requests the device received, zero-filled as sent.
    QByteArray sent() const
    {
        for (const SimRequest &r : f.requests()) {
            if (field == Field::DoorName && r.command == 0x8031 && r.data.size() == 88)
                return r.data.mid(80, 8);
            if (field == Field::NetworkName && r.command == WifiModel::kText && r.data.size() == 40 && r.data[0] == 0)
                return r.data.mid(8, 32);
        }
        return {};
    }
    // Compares against the CommandOk text of the window's current language, so the check holds in
    // all three languages.
    bool ok() const { return f.message() == f.window->Text(TextId::CommandOk); }

    Field field;
    GuiFixture f;
    DoorModel *door = nullptr;
    WifiModel *wifi = nullptr;
};

}  // namespace

Q_DECLARE_METATYPE(Field)

class DeviceTextTests : public QObject {
    Q_OBJECT
private slots:
    void readAndWrittenBackUnchanged_data();
    void readAndWrittenBackUnchanged();
    void typedTextRefused_data();
    void typedTextRefused();
};

void DeviceTextTests::readAndWrittenBackUnchanged_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");

    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // Bytes with no character in the set are shown as UndefinedByteChar of that byte, so a Set can
    // give back the same byte.
    const auto undefined = [](uint8_t b) { return QString(QChar(UndefinedByteChar(b))); };
    QTest::newRow("door, English") << Field::DoorName << 0 << QByteArray::fromHex("54FC72") << u("Tür");
    QTest::newRow("door, Simplified, eight bytes") << Field::DoorName << 1 << QByteArray::fromHex("C3C5BDFB81204142")
                                                   << u("门禁") + undefined(0x81) + " AB";
    QTest::newRow("door, Traditional") << Field::DoorName << 2 << QByteArray::fromHex("AAF9A2A441") << u("門")
                                           + undefined(0xA2) + undefined(0xA4) + "A";
    QTest::newRow("network, English") << Field::NetworkName << 0 << QByteArray::fromHex("436166E9") << u("Café");
    QTest::newRow("network, Simplified, Western bytes")
        << Field::NetworkName << 1 << QByteArray::fromHex("436166E9") << "Caf" + undefined(0xE9);
    QTest::newRow("network, Traditional, 32 bytes")
        << Field::NetworkName << 2 << QByteArray::fromHex("AAF9B854").repeated(8) << u("門禁").repeated(8);
}

void DeviceTextTests::readAndWrittenBackUnchanged()
{
    QFETCH(Field, field);
    QFETCH(int, language);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    // The text is stored before open(), so the Get reads it from the device.
    TextPage p(field, language);
    p.store(stored);
    QVERIFY(p.open());
    p.get();
    QVERIFY(p.ok());
    QCOMPARE(p.f.text(p.box()), shown);

    // Drops the Get's requests, so sent() can only find the Set's.
    p.f.clearRequests();
    p.set();
    QVERIFY(p.ok());
    // The field widths: 8 bytes for a door name, 32 for a network name. A shorter stored text is
    // compared with its zero fill.
    const int size = field == Field::DoorName ? 8 : 32;
    // Hex with spaces, so a mismatch shows which byte differs.
    QCOMPARE(p.sent().toHex(' '), stored.leftJustified(size, '\0').toHex(' '));
    // The device's answer to the Set shows the same text again.
    QCOMPARE(p.f.text(p.box()), shown);
}

void DeviceTextTests::typedTextRefused_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("door, English, CJK") << Field::DoorName << 0 << u("Tor 门")
                                        << u("'门' cannot be sent in the windows-1252 character set");
    // Four two-byte characters and "A" make 9 bytes against the 8-byte field, so the refusal gives
    // byte counts and names no character.
    QTest::newRow("door, Simplified, nine bytes") << Field::DoorName << 1 << u("门禁门禁A")
                                                  << u("文字占 9 字节, 栏位只容 8 字节");
    QTest::newRow("network, Traditional, simplified") << Field::NetworkName << 2 << u("欢迎")
                                                      << u("'欢' 無法以 Big5 字元集傳送");
    QTest::newRow("network, English, emoji") << Field::NetworkName << 0 << u("Cafe 😀")
                                             << u("'😀' cannot be sent in the windows-1252 character set");
}

void DeviceTextTests::typedTextRefused()
{
    QFETCH(Field, field);
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TextPage p(field, language);
    QVERIFY(p.open());
    p.f.setText(p.box(), typed);
    p.set();
    // A refusal sends nothing at all, shows exactly one message box and leaves the typed text in
    // the box.
    QVERIFY(p.f.requests().isEmpty());
    QCOMPARE(p.f.messageBoxes, QStringList{message});
    QCOMPARE(p.f.text(p.box()), typed);
}

QTEST_MAIN(DeviceTextTests)
#include "device_text_tests.moc"
