// Round trip over the Get/Set pairs of the record catalogue: the simulated device holds
// every field at its widest (5-digit 16-bit numbers, FFFF masks, the last item of each
// list, full-length texts); Get then Set must send back byte for byte what the device
// gave, so no page cuts, re-encodes or replaces a value on its way through the boxes,
// and sends no settings record the catalogue does not list.
//
// Beside it, every edit box of the window shows a text longer than its typing limit whole,
// and still takes no more than its limit when typed into.
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QTabWidget>
#include <QtTest>

#include "pages/catalogue/catalogue_records.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "sweep_values_support.h"
#include "sweep_values_table.h"
#include "ui/device_values.h"

namespace {

// The Set of a row: the catalogue's, or the row's own where identification reads.
const char *SetOf(const ValueRead &r)
{
    if (!r.get)
        return r.set;
    const CatalogueRow *row = FindCatalogueRow(r.page, r.get);
    return row ? row->set : nullptr;
}

QString HexList(const QList<QByteArray> &records)
{
    QStringList hex;
    for (const QByteArray &r : records)
        hex << QString::fromLatin1(r.toHex().toUpper());
    return hex.join(QLatin1Char(' '));
}

// What the Set buttons send that is no settings record, so no catalogue row: actions and
// one-off writes. Any other command a Set sends must be a catalogue row's.
struct NotSettings {
    uint16_t command;
    const char *what;
};
const NotSettings kNotSettings[] = {
    {0x0001, "the serial number, written at the factory"},
    {0x0002, "the device ID, sent with the serial number it belongs to"},
    {0x0012, "an encryption key, loaded and never read back"},
    {0x003F, "the link PIN, derived from a seed"},
    {0x0201, "an access event the display shows"},
    {0x0501, "the clock, set to the computer's time"},
    {0x0512, "a text shown at once on the display"},
    {0x07F1, "the Wi-Fi module's debug and direct modes"},
    {0x1001, "the DI/DO outputs, switched"},
    {0x6012, "the radio module's outputs, switched"},
    {0x604F, "a radio transmit test"},
    {0x606F, "a radio transmit test"},
    {0x8056, "the anti-passback state of one card"},
};

bool IsNotSettings(uint16_t command)
{
    return std::any_of(std::begin(kNotSettings), std::end(kNotSettings),
                       [command](const NotSettings &n) { return n.command == command; });
}

// A Set button: by its name, as the Set of a catalogue row, or as the partner of a Get
// button of the same name ("btnAutoMode" beside "btnGetAutoMode").
bool IsSetButton(const QPushButton *b)
{
    const QString name = b->objectName();
    if (name.contains(QLatin1String("Set")) || name.contains(QLatin1String("SET")))
        return true;
    if (name.startsWith(QLatin1String("btn")) &&
        b->window()->findChild<QPushButton *>(QLatin1String("btnGet") + name.mid(3)))
        return true;
    return std::any_of(RecordCatalogue().begin(), RecordCatalogue().end(),
                       [&](const CatalogueRow &r) { return r.set && name == QLatin1String(r.set); });
}

}  // namespace

class SweepValuesRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyCatalogueRowIsSwept();
    void getThenSetSendsTheDevicesBytes_data();
    void getThenSetSendsTheDevicesBytes();
    void everyEditBoxShowsALongerValueWhole();
    void everyWireRecordIsTheRecordItsSetSends();
    void everySettingsRecordASetSendsIsCatalogued();
};

void SweepValuesRoundTrip::everyCatalogueRowIsSwept()
{
    // Each catalogue row has its widest values here, and each row here is a catalogue row.
    QMap<QString, int> pairs;  // per page: Get/Set pairs covered
    for (const CatalogueRow &row : RecordCatalogue()) {
        const bool swept = std::any_of(ValueReads().cbegin(), ValueReads().cend(), [&](const ValueRead &r) {
            return r.get && QLatin1String(r.page) == QLatin1String(row.page) &&
                   QLatin1String(r.get) == QLatin1String(row.get);
        });
        QVERIFY2(swept, row.get);
        if (row.set)
            ++pairs[QLatin1String(row.page)];
    }
    for (const ValueRead &r : ValueReads())
        QVERIFY2(!r.get || FindCatalogueRow(r.page, r.get), r.name);
    QStringList counts;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    qInfo("Get/Set pairs per page: %s", qPrintable(counts.join(QLatin1String(", "))));
}

void SweepValuesRoundTrip::getThenSetSendsTheDevicesBytes_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < ValueReads().size(); ++i)
        if (SetOf(ValueReads()[i]))
            QTest::newRow(ValueReads()[i].name) << i;
}

void SweepValuesRoundTrip::getThenSetSendsTheDevicesBytes()
{
    QFETCH(int, row);
    const ValueRead &r = ValueReads()[row];
    SweepWindow w(r.model);
    r.load(w.f.device);
    QVERIFY(w.open(r.page));
    if (r.get) {
        w.f.click(QLatin1String(r.get));
        QVERIFY2(w.resultOk(), qPrintable(w.f.message()));
    }
    w.f.clearRequests();
    w.f.click(QLatin1String(SetOf(r)));
    QVERIFY2(w.resultOk(), qPrintable(w.f.message()));
    QList<QByteArray> sent;
    for (const SimRequest &request : w.f.requests()) {
        // A page sends no settings record that the catalogue does not list.
        QVERIFY2(CatalogueHasSet(request.command), qPrintable(QString::number(request.command, 16)));
        sent << request.data;
    }
    QCOMPARE(HexList(sent), HexList(r.sent));
    QVERIFY(w.f.messageBoxes.isEmpty());
}

void SweepValuesRoundTrip::everyEditBoxShowsALongerValueWhole()
{
    // Every page built: all the window's edit boxes, limited or not.
    SweepWindow w(0x0101);
    auto *pages = w.f.control<QTabWidget>(QStringLiteral("pcCommand"));
    pages->setEnabled(true);  // as while a link is open: boxes take typing
    const QList<QLineEdit *> boxes = pages->findChildren<QLineEdit *>();
    int limited = 0;
    int whole = 0;
    for (QLineEdit *box : boxes) {
        const int limit = box->property("typingLimit").toInt();
        if (limit <= 0)
            continue;
        ++limited;
        const QString value = QString(limit + 3, QLatin1Char('7'));
        box->setText(value);  // the plain path, as any code may take it
        if (box->text() == value)
            ++whole;
        else
            qWarning("%s cuts %s to %s", qPrintable(box->objectName()), qPrintable(value), qPrintable(box->text()));
        ShowDevice(box, value + value);  // the kit's path
        if (box->text() != value + value)
            qWarning("%s: ShowDevice cuts", qPrintable(box->objectName()));
        QCOMPARE(box->text(), value + value);
        // Typing is still limited.
        if (box->isEnabled() && !box->isReadOnly()) {
            box->clear();
            QTest::keyClicks(box, value);
            QCOMPARE(box->text(), value.left(limit));
        }
    }
    qInfo("%d edit boxes on the pages, %d with a typing limit, %d of them show a longer value whole", int(boxes.size()),
          limited, whole);
    QVERIFY(limited > 0);
    QCOMPARE(whole, limited);
}

void SweepValuesRoundTrip::everyWireRecordIsTheRecordItsSetSends()
{
    // A settings copy sends a Get answer back with the Set: each record belongs to a
    // catalogue row whose Set sends its command, its fields lie inside it, and where the
    // round trip sweeps that row, the Set sent a record of exactly that size.
    for (const WireRecord &w : WireRecordsMore()) {
        const CatalogueRow *row = FindCatalogueRow(w.page, w.get);
        QVERIFY2(row && row->set, w.name);
        QVERIFY2(std::find(row->setCommands.begin(), row->setCommands.end(), w.command) != row->setCommands.end(),
                 w.name);
        QCOMPARE(QByteArray::fromHex(w.getData).toHex(), QByteArray(w.getData).toLower());
        for (const WireField &field : w.fields)
            QVERIFY2(field.offset + field.width <= w.size && field.bit < 8, field.name);
        for (const ValueRead &r : ValueReads())
            if (r.get && QLatin1String(r.page) == QLatin1String(w.page) && QLatin1String(r.get) == QLatin1String(w.get))
                QVERIFY2(std::any_of(r.sent.cbegin(), r.sent.cend(), [&](const QByteArray &b) { return b.size() == w.size; }),
                         w.name);
    }
}

void SweepValuesRoundTrip::everySettingsRecordASetSendsIsCatalogued()
{
    // Beyond the rows: every Set button of every page is pressed as the page stands, and
    // each request it sends with data, and each request the simulated device stored by
    // its Get/Set rule, must be a catalogue row's Set, or an action this table names.
    SweepWindow w(0x0101);
    QVERIFY(w.open("tsCommon"));
    auto *pages = w.f.control<QTabWidget>(QStringLiteral("pcCommand"));
    QStringList uncatalogued;
    int pressed = 0;
    for (QPushButton *b : pages->findChildren<QPushButton *>()) {
        if (!IsSetButton(b) || !b->isEnabled())
            continue;
        w.f.clearRequests();
        b->click();
        ++pressed;
        for (const SimRequest &request : w.f.requests()) {
            if (request.data.isEmpty() || CatalogueHasSet(request.command))
                continue;
            const bool stored = w.f.device.record(request.command) == request.data &&
                                request.data != QByteArray(request.data.size(), '\0');
            if (stored || !IsNotSettings(request.command))
                uncatalogued << QStringLiteral("%1 sends %2%3")
                                    .arg(b->objectName())
                                    .arg(request.command, 4, 16, QLatin1Char('0'))
                                    .arg(stored ? QStringLiteral(" (a record the device keeps)") : QString());
        }
    }
    uncatalogued.removeDuplicates();
    qInfo("%d Set buttons pressed", pressed);
    QVERIFY2(uncatalogued.isEmpty(), qPrintable(uncatalogued.join(QLatin1Char('\n'))));
}

QTEST_MAIN(SweepValuesRoundTrip)
#include "sweep_values_round_trip.moc"
