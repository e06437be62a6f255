// Device settings profiles in the window, against the simulator: File > Save device
// settings... reads every record of the model, Compare with file... shows exactly the
// fields that differ on a second device, Apply settings file... writes only the ticked
// records (per-unit ones unticked) and reads each back; a file of another model or a
// broken file is refused before anything is sent; a link lost or Stop pressed mid-apply
// says which records were written. Checks the bytes the simulated device received.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_fixture.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "profile/profile.h"
#include "shell/profile_actions.h"
#include "shell/profile_dialog.h"

namespace {

// A Wiegand converter: the keypad's records and its channel IDs, which are per unit.
constexpr uint16_t kModel = 0x0201;
// The three records of kModel that these tests change. The rest of the model's records stay zero
// on both devices, so they never differ. kWiegandIds is the per-unit record, which the apply
// dialog offers unticked.
constexpr uint16_t kKeypad = 0x0301;
constexpr uint16_t kPinError = 0x0522;
constexpr uint16_t kWiegandIds = 0x0211;
// These must equal the WireRecord names the dialog shows. tickedRecords, setTicked, shownRecords
// and the result rows are all compared against these strings, and applyWritesOnlyTheTickedRecords
// matches them to QString::fromUtf8(r->name).
const QString kKeypadName = QStringLiteral("Keypad");
const QString kPinErrorName = QStringLiteral("PIN error alarm");
const QString kWiegandIdsName = QStringLiteral("Wiegand IDs");

using Records = QMap<uint16_t, QByteArray>;

// Device A: key number 4, alarm after 3 wrong PINs for 10 s, channel IDs 1 to 4.
const Records kDeviceA = {
    {kKeypad, QByteArray::fromHex("0401020305060000")},
    {kPinError, QByteArray::fromHex("0003000A00010000")},
    {kWiegandIds, QByteArray::fromHex("0001000200030004")},
};

// Every record of the model set on the simulated device: the given ones, the others
// zero, so both devices answer each record with its size.
void Prepare(SimDevice &device, uint32_t serial, const Records &records)
{
    // Replugging with a new identity is how one simulator plays both devices on one link. Only the
    // serial tells device A (0x10010001) from device B (0x10010002).
    SimIdentity identity;
    identity.model = kModel;
    identity.serial = serial;
    device.replug(identity);
    // A record missing from records gets r->size zero bytes, so every record in
    // ProfileRecordsFor(kModel) has data of its own size on either device.
    for (const WireRecord *r : ProfileRecordsFor(kModel))
        device.setRecord(r->command, records.value(r->command, QByteArray(r->size, '\0')));
}

// A GuiFixture for the Shipped edition and kModel, with a temporary folder for the saved file and
// helpers to reach the profile actions and the dialog's controls.
struct Fixture : GuiFixture {
    // dir must be declared before fileA, because members are initialised in declaration order and
    // fileA's initialiser calls dir.filePath.
    QTemporaryDir dir;
    QString fileA = dir.filePath(QStringLiteral("a.json"));

    Fixture() : GuiFixture(ToolEdition::Shipped(), kModel) {}

    // Goes through window->profileActions() every time, so it always reaches the window's current
    // object.
    ProfileActions &profiles() { return *window->profileActions(); }
    // The file name is set before the trigger so that the triggered action works on that file.
    void trigger(const char *item, const QString &file)
    {
        // Each trigger call sets this again; the three actions share it.
        profiles().setNextFileName(file);
        // The action is looked up by its object name, e.g. "mnuSaveProfile".
        action(QLatin1String(item))->trigger();
    }
    // Connects to device A, identifies it and saves its settings to fileA.
    bool saveA()
    {
        // Device A is set up before the link opens, so identify() reports serial 0x10010001 and
        // the saved file carries it.
        Prepare(device, 0x10010001, kDeviceA);
        // Returns false before saving if either step fails, so a failing QVERIFY(f.saveA()) can
        // also mean a failed connect or identify.
        if (!connectTcp() || !identify())
            return false;
        // Success is judged only by the file existing; what the file holds is checked in
        // saveReadsEveryRecordOnce.
        trigger("mnuSaveProfile", fileA);
        return QFile::exists(fileA);
    }
    // Device B on the same link, identified.
    bool becomeB(const Records &records)
    {
        // The link stays open; only the identity and the records change. identify() must then run
        // again so the window sees the new serial.
        Prepare(device, 0x10010002, records);
        return identify();
    }
    // Null when the action refused the file; refusedBeforeAnythingIsSent relies on that.
    ProfileDialog *dialog() { return profiles().dialog(); }
    // The dialog's controls (a closed dialog waits for its deletion meanwhile).
    QTableWidget *table(const char *name) { return dialog()->findChild<QTableWidget *>(QLatin1String(name)); }
    // Controls are found by object name, so renaming one in the dialog breaks these lookups.
    QWidget *inDialog(const char *name) { return dialog()->findChild<QWidget *>(QLatin1String(name)); }
    QString dialogText(const char *name) { return dialog()->findChild<QLabel *>(QLatin1String(name))->text(); }
    // The table's rows as "record|field|file|device".
    QStringList rows()
    {
        // Builds one string per row, joined with '|', e.g. "Keypad|Key Number|4|6".
        QStringList out;
        QTableWidget *t = table("sgProfile");
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            // Only the columns from ColRecord through the last one are joined.
            for (int c = ProfileDialog::ColRecord; c < ProfileDialog::ColumnCount; ++c)
                cells << t->item(r, c)->text();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList results()
    {
        // Each result row becomes "name|outcome", e.g. "Keypad|Written and verified". The third
        // column, the reason, is read on its own in refusedRecordIsReportedAndTheOthersGoOn.
        QStringList out;
        QTableWidget *t = table("sgProfileResult");
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, 0)->text() + QLatin1Char('|') + t->item(r, 1)->text();
        return out;
    }
};

// The (command, data) pairs the device received.
QList<std::pair<uint16_t, QByteArray>> Sent(const QList<SimRequest> &requests)
{
    // Keeps only command and data, so whole exchanges can be compared with QCOMPARE. The expected
    // lists write a read-back as the command with an empty QByteArray.
    QList<std::pair<uint16_t, QByteArray>> out;
    for (const SimRequest &r : requests)
        out.append({r.command, r.data});
    return out;
}

}  // namespace

// Each slot ending in _data supplies rows that the slot of the same name reads with QFETCH.
class ProfileWindowTests : public QObject {
    Q_OBJECT
private slots:
    void offeredOnlyForAnIdentifiedDevice_data();
    void offeredOnlyForAnIdentifiedDevice();
    void saveReadsEveryRecordOnce();
    void saveReportsRecordsNotRead();
    void compareShowsExactlyTheDifferingFields();
    void applyWritesOnlyTheTickedRecords_data();
    void applyWritesOnlyTheTickedRecords();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void refusedRecordIsReportedAndTheOthersGoOn();
    void cutShortMidApplySaysWhatWasWritten_data();
    void cutShortMidApplySaysWhatWasWritten();
    void texts_data();
    void texts();
};

void ProfileWindowTests::offeredOnlyForAnIdentifiedDevice_data()
{
    // Every row must show the same behaviour: the profile items depend on the link and the
    // identification, not on the edition.
    QTest::addColumn<QString>("edition");
    for (const char *e : {"Shipped", "Command", "Factory", "AllPages"})
        QTest::newRow(e) << QString::fromLatin1(e);
}

void ProfileWindowTests::offeredOnlyForAnIdentifiedDevice()
{
    QFETCH(QString, edition);
    GuiFixture f(ToolEdition::FromName(edition), kModel);
    // Returns 1 when all three items are enabled and 0 when none are. It returns -1 when some are,
    // so a partly enabled menu fails every QCOMPARE below.
    const auto offered = [&f] {
        const bool save = f.action(QStringLiteral("mnuSaveProfile"))->isEnabled();
        const bool compare = f.action(QStringLiteral("mnuCompareProfile"))->isEnabled();
        const bool apply = f.action(QStringLiteral("mnuApplyProfile"))->isEnabled();
        return save && compare && apply ? 1 : !save && !compare && !apply ? 0 : -1;
    };
    // The sequence is: no link 0, link but not identified 0, identified 1, failed identify 0,
    // identified again 1, link closed 0.
    QCOMPARE(offered(), 0);
    QVERIFY(f.connectTcp());
    QCOMPARE(offered(), 0);
    QVERIFY(f.identify());
    QCOMPARE(offered(), 1);
    // An identification that finds nobody takes them back.
    f.device.unplug();
    QVERIFY(!f.identify());
    QCOMPARE(offered(), 0);
    // Replugs the identity the device already has, so the same device comes back.
    f.device.replug(f.device.identity());
    QVERIFY(f.identify());
    QCOMPARE(offered(), 1);
    f.click(QStringLiteral("btnClose"));
    QVERIFY(!f.window->linkOpen());
    QCOMPARE(offered(), 0);
}

void ProfileWindowTests::saveReadsEveryRecordOnce()
{
    Fixture f;
    Prepare(f.device, 0x10010001, kDeviceA);
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    // Clearing after identify leaves only the save's exchanges in requests().
    f.clearRequests();
    // While it runs, the pages and the menu items wait and Stop is offered.
    bool heldWhileRunning = false;
    // This runs when the first save request reaches the device, so it samples the window in the
    // middle of the save, not before it or after it.
    f.onNextRequest([&f, &heldWhileRunning] {
        heldWhileRunning = !f.enabled(QStringLiteral("pcCommand")) &&
                           !f.action(QStringLiteral("mnuSaveProfile"))->isEnabled() &&
                           f.shown(QStringLiteral("btnStop"));
    });
    f.trigger("mnuSaveProfile", f.fileA);

    // One read per record, in ProfileRecordsFor order, each carrying the record's getData bytes. A
    // record read twice or out of order fails the compare.
    QList<std::pair<uint16_t, QByteArray>> expected;
    for (const WireRecord *r : ProfileRecordsFor(kModel))
        expected.append({r->command, QByteArray::fromHex(r->getData)});
    QCOMPARE(Sent(f.requests()), expected);
    QVERIFY(heldWhileRunning);
    QVERIFY(f.enabled(QStringLiteral("pcCommand")));
    QVERIFY(f.action(QStringLiteral("mnuSaveProfile"))->isEnabled());
    // startsWith lets the line go on after the file name. saveReportsRecordsNotRead checks that
    // tail.
    QVERIFY2(f.message().startsWith(QStringLiteral("Settings saved: a.json")), qPrintable(f.message()));

    QFile file(f.fileA);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // ReadProfile returns either a Profile or a ProfileFileError; holds_alternative fails the test
    // on the error.
    const auto read = ReadProfile(file.readAll());
    QVERIFY(std::holds_alternative<Profile>(read));
    const Profile &p = std::get<Profile>(read);
    QCOMPARE(p.model, kModel);
    QCOMPARE(p.serial, 0x10010001u);
    // The records not in kDeviceA hold zeros and are not checked here.
    for (const ProfileEntry &e : p.entries)
        if (kDeviceA.contains(e.command))
            QCOMPARE(e.bytes, kDeviceA.value(e.command));
}

void ProfileWindowTests::saveReportsRecordsNotRead()
{
    Fixture f;
    Prepare(f.device, 0x10010001, kDeviceA);
    // Every request for kPinError gets CommandError with no data, so that one record cannot be
    // read while the others can.
    f.device.setHandler(kPinError, [](const SimRequest &) { return std::optional(SimAnswer{SimStatus::CommandError, {}}); });
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.trigger("mnuSaveProfile", f.fileA);

    // Named on the result line and in a box with the reason; listed in the file as not read.
    QVERIFY2(f.message().endsWith(QStringLiteral("; Records not read: PIN error alarm")), qPrintable(f.message()));
    // Exactly one box for the whole save, even with a record failing.
    QCOMPARE(f.messageBoxes.size(), 1);
    // CommandError is expected to show as "status 0x3000" after the record's name.
    QVERIFY2(f.messageBoxes[0].contains(QStringLiteral("PIN error alarm: status 0x3000")), qPrintable(f.messageBoxes[0]));
    QFile file(f.fileA);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto read = ReadProfile(file.readAll());
    QVERIFY(std::holds_alternative<Profile>(read));
    // The failed record stays in the file with read false and empty bytes; every other entry has
    // read true and bytes.
    for (const ProfileEntry &e : std::get<Profile>(read).entries) {
        QCOMPARE(e.read, e.command != kPinError);
        QCOMPARE(e.bytes.isEmpty(), e.command == kPinError);
    }
}

void ProfileWindowTests::compareShowsExactlyTheDifferingFields()
{
    Fixture f;
    QVERIFY(f.saveA());
    // B differs from A in two records, one field each. PIN error alarm stays equal and must not
    // appear.
    Records b = kDeviceA;
    b[kKeypad] = QByteArray::fromHex("0601020305060000");      // Key Number 4 -> 6
    b[kWiegandIds] = QByteArray::fromHex("0009000200030004");  // ID CH1 1 -> 9
    QVERIFY(f.becomeB(b));
    f.clearRequests();
    f.trigger("mnuCompareProfile", f.fileA);

    QVERIFY(f.dialog());
    QCOMPARE(f.dialog()->mode(), ProfileDialog::Mode::Compare);
    // One row per differing field, not per record. The per-unit record carries " (per unit)" after
    // its name. The columns are record, field, value in the file, value on the device.
    QCOMPARE(f.rows(), (QStringList{QStringLiteral("Keypad|Key Number|4|6"),
                                    QStringLiteral("Wiegand IDs (per unit)|ID CH1|1|9")}));
    // Compare mode never offers writing.
    QVERIFY(f.inDialog("btnProfileApply")->isHidden());
    // One read of each record, nothing written.
    for (const SimRequest &r : f.requests())
        QVERIFY2(r.data.isEmpty(), qPrintable(QString::number(r.command, 16)));
    QCOMPARE(f.requests().size(), ProfileRecordsFor(kModel).size());
    // The device still holds B's bytes.
    QCOMPARE(f.device.record(kKeypad), b[kKeypad]);

    // The same device's settings: nothing differs.
    f.dialog()->close();
    // Device B now holds A's records, so the file and the device are equal.
    QVERIFY(f.becomeB(kDeviceA));
    f.trigger("mnuCompareProfile", f.fileA);
    QCOMPARE(f.rows(), QStringList());
    QCOMPARE(f.dialogText("lblProfileSummary"), QStringLiteral("The device has the file's settings."));
}

void ProfileWindowTests::applyWritesOnlyTheTickedRecords_data()
{
    // tick and untick are applied on top of what the dialog offers. written lists the records
    // expected to reach the device.
    QTest::addColumn<QStringList>("tick");
    QTest::addColumn<QStringList>("untick");
    QTest::addColumn<QStringList>("written");
    // The first row tests what the dialog offers by default: Keypad ticked, the per-unit Wiegand
    // IDs shown but unticked.
    QTest::newRow("as offered: per unit unticked") << QStringList() << QStringList() << QStringList{kKeypadName};
    QTest::newRow("per unit ticked") << QStringList{kWiegandIdsName} << QStringList()
                                     << QStringList{kKeypadName, kWiegandIdsName};
    QTest::newRow("only the per-unit one") << QStringList{kWiegandIdsName} << QStringList{kKeypadName}
                                           << QStringList{kWiegandIdsName};
}

void ProfileWindowTests::applyWritesOnlyTheTickedRecords()
{
    QFETCH(QStringList, tick);
    QFETCH(QStringList, untick);
    QFETCH(QStringList, written);
    Fixture f;
    QVERIFY(f.saveA());
    Records b = kDeviceA;
    b[kKeypad] = QByteArray::fromHex("0601020305060000");
    b[kWiegandIds] = QByteArray::fromHex("0009000200030004");
    QVERIFY(f.becomeB(b));
    f.trigger("mnuApplyProfile", f.fileA);
    QVERIFY(f.dialog());
    // PIN error alarm is equal on both devices, so it is not offered. Wiegand IDs differs but is
    // per unit, so it is left unticked.
    QCOMPARE(f.dialog()->tickedRecords(), QStringList{kKeypadName});
    for (const QString &r : tick)
        f.dialog()->setTicked(r, true);
    for (const QString &r : untick)
        f.dialog()->setTicked(r, false);
    f.clearRequests();
    qobject_cast<QPushButton *>(f.inDialog("btnProfileApply"))->click();

    // Each ticked record written with the file's bytes and read back, in the file's order.
    QList<std::pair<uint16_t, QByteArray>> expected;
    QStringList results;
    for (const WireRecord *r : ProfileRecordsFor(kModel)) {
        const QString name = QString::fromUtf8(r->name);
        if (!written.contains(name))
            continue;
        expected.append({r->command, kDeviceA.value(r->command)});
        expected.append({r->command, QByteArray()});
        results << name + QStringLiteral("|Written and verified");
    }
    QCOMPARE(Sent(f.requests()), expected);
    QCOMPARE(f.results(), results);
    // PIN error alarm is equal on A and B, so either branch gives the same bytes; it is listed to
    // prove nothing else changed.
    const QMap<uint16_t, QString> names{{kKeypad, kKeypadName}, {kPinError, kPinErrorName}, {kWiegandIds, kWiegandIdsName}};
    for (uint16_t command : names.keys())
        QCOMPARE(f.device.record(command), written.contains(names[command]) ? kDeviceA.value(command) : b.value(command));
    // Names are joined with ", ", e.g. "Written: Keypad, Wiegand IDs" for the second row.
    QCOMPARE(f.message(), QStringLiteral("Written: ") + written.join(QStringLiteral(", ")));

    // A second apply offers what is left: the records not written, the per-unit one unticked.
    f.dialog()->close();
    f.clearRequests();
    f.trigger("mnuApplyProfile", f.fileA);
    QVERIFY(f.dialog());
    QStringList left;
    for (const QString &name : {kKeypadName, kWiegandIdsName})
        if (!written.contains(name))
            left << name;
    QCOMPARE(f.dialog()->shownRecords(), left);
    left.removeAll(kWiegandIdsName);
    QCOMPARE(f.dialog()->tickedRecords(), left);
    QCOMPARE(f.inDialog("btnProfileApply")->isEnabled(), !f.dialog()->shownRecords().isEmpty());
    // Opening the dialog only reads the device; it never writes.
    for (const SimRequest &r : f.requests())
        QVERIFY(r.data.isEmpty());
}

void ProfileWindowTests::refusedBeforeAnythingIsSent_data()
{
    // The rows: another model leaves the file as saved and changes the device's model instead. not
    // JSON replaces the first "{" so the file cannot be parsed. unknown record renames one record
    // in the file so that parsing fails on a known line.
    QTest::addColumn<uint16_t>("model");     // the device's model
    QTest::addColumn<QByteArray>("from");    // replaced in the saved file ...
    QTest::addColumn<QByteArray>("to");      // ... by this
    QTest::addColumn<QString>("message");    // the box starts with this
    QTest::addColumn<bool>("namesLine");     // and names the line of the fault
    QTest::newRow("another model") << uint16_t(0x0101) << QByteArray() << QByteArray()
                                   << QStringLiteral("The file is for another model; this device lacks: ") << false;
    QTest::newRow("not JSON") << kModel << QByteArray("{") << QByteArray("not JSON")
                              << QStringLiteral("Settings file refused: a.json") << false;
    QTest::newRow("unknown record") << kModel << QByteArray("\"PIN error alarm\"") << QByteArray("\"PIN alarm\"")
                                    << QStringLiteral("Settings file refused: a.json, line ") << true;
}

void ProfileWindowTests::refusedBeforeAnythingIsSent()
{
    QFETCH(uint16_t, model);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QFETCH(bool, namesLine);
    Fixture f;
    QVERIFY(f.saveA());
    QFile file(f.fileA);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // readAll moves the position to the end. That is why the file is truncated with resize(0) and
    // rewound with seek(0) before the edited text is written.
    QByteArray json = file.readAll();
    if (!from.isEmpty()) {
        QVERIFY(json.contains(from));
        // Only the first occurrence of from is replaced.
        json.replace(json.indexOf(from), from.size(), to);
        file.resize(0);
        file.seek(0);
        file.write(json);
    }
    file.close();
    // The window passes on where the file reader found the fault.
    const auto read = ReadProfile(json);
    const int line = std::holds_alternative<ProfileFileError>(read) ? std::get<ProfileFileError>(read).line : 0;
    // The model changes only after saveA, so the file keeps kModel. The new identify tells the
    // window the device's model.
    f.device.setModel(model);
    QVERIFY(f.identify());
    // Compare and Apply must both refuse. Requests and boxes are cleared for each item so the
    // counts hold per item.
    for (const char *item : {"mnuCompareProfile", "mnuApplyProfile"}) {
        f.clearRequests();
        f.messageBoxes.clear();
        f.trigger(item, f.fileA);
        // Refusal comes before any exchange: nothing is sent, no dialog opens, and exactly one box
        // appears.
        QVERIFY(f.requests().isEmpty());
        QVERIFY(!f.dialog());
        QCOMPARE(f.messageBoxes.size(), 1);
        QVERIFY2(f.messageBoxes[0].startsWith(message), qPrintable(f.messageBoxes[0]));
        if (namesLine) {
            QVERIFY(line > 0);
            // For example "Settings file refused: a.json, line N: unknown record 'PIN alarm'",
            // with N from the reader.
            QCOMPARE(f.messageBoxes[0], message + QString::number(line) + QStringLiteral(": unknown record 'PIN alarm'"));
        }
        // For another model, the box lists every record of the file that the device lacks.
        if (model != kModel)
            for (const QString &name : {kKeypadName, kPinErrorName, kWiegandIdsName})
                QVERIFY2(f.messageBoxes[0].contains(name), qPrintable(f.messageBoxes[0]));
        // The result line carries the same text as the box.
        QCOMPARE(f.message(), f.messageBoxes[0]);
    }
}

void ProfileWindowTests::refusedRecordIsReportedAndTheOthersGoOn()
{
    Fixture f;
    QVERIFY(f.saveA());
    // B differs in Keypad and PIN error alarm, so both are offered ticked. Wiegand IDs is equal
    // here.
    Records b = kDeviceA;
    b[kKeypad] = QByteArray::fromHex("0601020305060000");
    b[kPinError] = QByteArray::fromHex("0005000A00010000");
    QVERIFY(f.becomeB(b));
    // This keypad takes no settings: a Set is answered with the data error.
    f.device.setHandler(kKeypad, [&b](const SimRequest &r) {
        return std::optional(r.data.isEmpty() ? SimAnswer{SimStatus::Ok, b[kKeypad]} : SimAnswer{SimStatus::DataError, {}});
    });
    f.trigger("mnuApplyProfile", f.fileA);
    QVERIFY(f.dialog());
    QCOMPARE(f.dialog()->tickedRecords(), (QStringList{kKeypadName, kPinErrorName}));
    f.clearRequests();
    qobject_cast<QPushButton *>(f.inDialog("btnProfileApply"))->click();

    // The refused Keypad write gets no read-back, and PIN error alarm is still written and read
    // back after it. The order follows the ticked records.
    QCOMPARE(Sent(f.requests()), (QList<std::pair<uint16_t, QByteArray>>{
                                     {kKeypad, kDeviceA[kKeypad]},
                                     {kPinError, kDeviceA[kPinError]},
                                     {kPinError, QByteArray()}}));
    QCOMPARE(f.results(), (QStringList{kKeypadName + QStringLiteral("|Refused by the device"),
                                       kPinErrorName + QStringLiteral("|Written and verified")}));
    // DataError is expected to show as "status 0x4000" in the reason column of the refused row.
    QVERIFY2(f.table("sgProfileResult")->item(0, 2)->text().startsWith(QStringLiteral("status 0x4000")),
             qPrintable(f.table("sgProfileResult")->item(0, 2)->text()));
    QCOMPARE(f.device.record(kPinError), kDeviceA[kPinError]);
    // Only records actually written are named on the result line.
    QCOMPARE(f.message(), QStringLiteral("Written: ") + kPinErrorName);
}

void ProfileWindowTests::cutShortMidApplySaysWhatWasWritten_data()
{
    QTest::addColumn<bool>("lose");  // the link goes; else Stop is pressed
    // With the link lost there are three requests: the first write, its read-back and the second
    // write. With Stop there are two: the first write and its read-back.
    QTest::addColumn<int>("sent");   // requests the device took
    QTest::addColumn<QString>("summary");
    // The write of the second record is carried out, but the link goes instead of its answer.
    QTest::newRow("link lost") << true << 3 << QStringLiteral("The link was lost; written: ");
    // Stop while the first record is read back: the second is never sent.
    QTest::newRow("Stop") << false << 2 << QStringLiteral("Stopped; written: ");
}

void ProfileWindowTests::cutShortMidApplySaysWhatWasWritten()
{
    QFETCH(bool, lose);
    QFETCH(int, sent);
    QFETCH(QString, summary);
    Fixture f;
    QVERIFY(f.saveA());
    Records b = kDeviceA;
    b[kKeypad] = QByteArray::fromHex("0601020305060000");
    b[kPinError] = QByteArray::fromHex("0005000A00010000");
    // All three records differ, so ticking Wiegand IDs below gives three ticked records.
    b[kWiegandIds] = QByteArray::fromHex("0009000200030004");
    QVERIFY(f.becomeB(b));
    f.trigger("mnuApplyProfile", f.fileA);
    QVERIFY(f.dialog());
    f.dialog()->setTicked(kWiegandIdsName, true);
    const QStringList ticked = f.dialog()->tickedRecords();
    QCOMPARE(ticked.size(), 3);
    f.clearRequests();
    int seen = 0;
    // f.window is the context object, so the connection ends with the window. seen counts the
    // requests of the apply, and the second one is the first record's read-back.
    QObject::connect(&f.device, &SimDevice::requestReceived, f.window, [&f, &seen, lose] {
        if (++seen != 2)
            return;
        if (lose) {
            SimFaults drop;
            drop.dropLink = true;
            // The faults go on the next request, the second record's write. The device takes that
            // write but the link drops instead of its answer.
            f.device.setNextFaults(drop);
        } else {
            // Stop is pressed while the read-back is in flight. The read still finishes and
            // verifies, and nothing more is sent.
            f.click(QStringLiteral("btnStop"));
        }
    });
    qobject_cast<QPushButton *>(f.inDialog("btnProfileApply"))->click();
    // The loss is noticed asynchronously, so the test waits for the link to close before checking.
    if (lose)
        QTRY_VERIFY(!f.window->linkOpen());

    QCOMPARE(f.requests().size(), sent);
    // The first request is a write of the first ticked record with the file's bytes.
    QCOMPARE(f.requests()[0].data, kDeviceA.value(f.requests()[0].command));
    // Even when the second write reached the device, it is reported Not tried, because no answer
    // confirmed it.
    const QStringList expected{ticked[0] + QStringLiteral("|Written and verified"),
                               ticked[1] + QStringLiteral("|Not tried"), ticked[2] + QStringLiteral("|Not tried")};
    QCOMPARE(f.results(), expected);
    QCOMPARE(f.dialogText("lblProfileSummary"), summary + ticked[0]);
    QVERIFY(f.inDialog("btnProfileApply")->isHidden());
    // A lost link leaves the apply item and the pages disabled. After Stop, with the link still
    // open, they come back.
    QCOMPARE(f.action(QStringLiteral("mnuApplyProfile"))->isEnabled(), !lose);
    QCOMPARE(f.enabled(QStringLiteral("pcCommand")), !lose);
}

void ProfileWindowTests::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Simplified Chinese") << 1;
    QTest::newRow("Traditional Chinese") << 2;
}

void ProfileWindowTests::texts()
{
    // Every caption of the items and the dialog in the language, and the dialog holds them.
    QFETCH(int, language);
    Fixture f;
    QVERIFY(f.saveA());
    // Switching language closes the link (see linkState in shell_around_tests), so the link is
    // opened again below.
    language == 1 ? f.window->mnuSimplifiedClick() : f.window->mnuTraditionalClick();
    QVERIFY(f.connectTcp());
    // An empty map makes every record of B zero, so all three differ from A and are shown.
    QVERIFY(f.becomeB({}));
    for (const char *item : {"mnuSaveProfile", "mnuCompareProfile", "mnuApplyProfile"}) {
        const QString t = f.action(QLatin1String(item))->text();
        // The captions must not contain these English words; this shows they are translated.
        QVERIFY2(!t.contains(QStringLiteral("settings")) && !t.contains(QStringLiteral("file")), qPrintable(t));
    }
    f.trigger("mnuApplyProfile", f.fileA);
    QVERIFY(f.dialog());
    QTableWidget *t = f.table("sgProfile");
    // The headers from ColWrite onward must not contain the letter 'e', which no translated header
    // should have.
    for (int c = ProfileDialog::ColWrite; c < ProfileDialog::ColumnCount; ++c)
        QVERIFY2(!t->horizontalHeaderItem(c)->text().contains(QLatin1Char('e')),
                 qPrintable(t->horizontalHeaderItem(c)->text()));
    QVERIFY(!qobject_cast<QPushButton *>(f.inDialog("btnProfileApply"))->text().contains(QStringLiteral("Apply")));
    const QString perUnit = language == 1 ? QString::fromUtf8("单机专属") : QString::fromUtf8("單機專屬");
    // The per-unit label follows the English record name, so the row reads "Wiegand IDs ("
    // followed by the translated label.
    QVERIFY2(f.rows().join(QLatin1Char('\n')).contains(kWiegandIdsName + QStringLiteral(" (") + perUnit),
             qPrintable(f.rows().join(QLatin1Char('\n'))));
    // The dialog must be at least as large as its minimum size hint in both directions, so the
    // longer translated texts fit.
    QVERIFY(f.dialog()->minimumSizeHint().width() <= f.dialog()->width());
    QVERIFY(f.dialog()->minimumSizeHint().height() <= f.dialog()->height());
}

QTEST_MAIN(ProfileWindowTests)
#include "profile_window_tests.moc"
