// Round trip over the Get/Set pairs of the record catalogue: the simulated device holds
// every field at its widest (5-digit 16-bit numbers, FFFF masks, the last item of each
// list, full-length texts); Get then Set must send back byte for byte what the device
// gave, so no page cuts, re-encodes or replaces a value on its way through the boxes,
// and sends no settings record the catalogue does not list.
//
// Beside it, every edit box of the window shows a text longer than its typing limit whole,
// and still takes no more than its limit when typed into.
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QtTest>

#include "pages/catalogue/catalogue_records.h"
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

}  // namespace

class SweepValuesRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyCatalogueRowIsSwept();
    void getThenSetSendsTheDevicesBytes_data();
    void getThenSetSendsTheDevicesBytes();
    void everyEditBoxShowsALongerValueWhole();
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

QTEST_MAIN(SweepValuesRoundTrip)
#include "sweep_values_round_trip.moc"
