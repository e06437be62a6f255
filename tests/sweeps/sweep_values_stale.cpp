// No stale values, over the reads of the record catalogue: the boxes a Get fills are
// the row's fields and hold the device's mark (they went through the page kit), a Get
// whose exchange fails leaves none of the previous answer on show, and identifying a
// device (answering or not) gives every box the previous device filled back its value
// from before the read or the page's own (or leaves it blank).
#include <QLabel>
#include <QtTest>

#include "pages/catalogue/catalogue_records.h"
#include "sweep_values_support.h"
#include "sweep_values_table.h"
#include "ui/device_values.h"

namespace {

// The boxes of the page that changed between two snapshots, with their new values.
QList<ShownValue> Changed(const QList<ShownValue> &before, const QList<ShownValue> &after)
{
    QList<ShownValue> changed;
    for (int i = 0; i < after.size(); ++i)
        if (i < before.size() && before[i].box == after[i].box && before[i].value != after[i].value)
            changed << after[i];
    return changed;
}

QString Names(const QList<ShownValue> &values)
{
    QStringList names;
    for (const ShownValue &v : values)
        names << Describe(v);
    return names.join(QLatin1String(", "));
}

// Boxes identification itself fills from the device it identifies.
const QStringList kFilledByIdentification = {QStringLiteral("edWieId1"), QStringLiteral("pnWieSn1"),
                                             QStringLiteral("pnWieSn2"), QStringLiteral("pnWieSn3"),
                                             QStringLiteral("pnWieSn4")};

void Silence(SimDevice &device)
{
    SimFaults silent;
    silent.silent = true;
    device.setFaults(silent);
}

// The row's Get answered: the page before it, and the boxes the catalogue says its answer
// fills, as the answer left them.
struct Filled {
    QList<ShownValue> before;  // the whole page before the Get
    QList<ShownValue> boxes;   // the row's fields after it
    QList<ShownValue> changed; // every box of the page the answer changed
};

std::optional<Filled> ReadOnce(SweepWindow &w, const ValueRead &r)
{
    QWidget *page = w.f.control(QLatin1String(r.page));
    const CatalogueRow *row = FindCatalogueRow(r.page, r.get);
    if (!row)
        return std::nullopt;
    Filled filled;
    filled.before = ShownValues(page);
    w.f.click(QLatin1String(r.get));
    if (!w.resultOk()) {
        qWarning("%s: %s", r.get, qPrintable(w.f.message()));
        return std::nullopt;
    }
    filled.changed = Changed(filled.before, ShownValues(page));
    for (const QString &field : QString::fromLatin1(row->fields).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (QWidget *box = w.f.control(field))
            filled.boxes << ShownValue{box, ValueOf(box)};
    return filled;
}

}  // namespace

class SweepValuesStale : public QObject {
    Q_OBJECT
private slots:
    void failedReadLeavesNoPreviousValue_data();
    void failedReadLeavesNoPreviousValue();
    void newDeviceLeavesNoValueOfThePrevious_data();
    void newDeviceLeavesNoValueOfThePrevious();
};

void SweepValuesStale::failedReadLeavesNoPreviousValue_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < ValueReads().size(); ++i)
        if (ValueReads()[i].get)
            QTest::newRow(ValueReads()[i].name) << i;
}

void SweepValuesStale::failedReadLeavesNoPreviousValue()
{
    QFETCH(int, row);
    const ValueRead &r = ValueReads()[row];
    SweepWindow w(r.model);
    r.load(w.f.device);
    QVERIFY(w.open(r.page));
    const auto filled = ReadOnce(w, r);
    QVERIFY(filled);
    // The catalogue lists every box the read fills (and each is there), and each of them
    // went through the kit.
    const CatalogueRow *catalogued = FindCatalogueRow(r.page, r.get);
    const QStringList fields = QString::fromLatin1(catalogued->fields).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(filled->boxes.size(), fields.size());
    QList<ShownValue> unlisted;
    for (const ShownValue &v : filled->changed)
        if (!fields.contains(v.box->objectName()))
            unlisted << v;
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("not in the catalogue: ") + Names(unlisted)));
    for (const ShownValue &v : filled->boxes)
        QVERIFY2(HoldsDeviceValue(v.box), qPrintable(v.box->objectName() + QStringLiteral(" not shown by the kit")));

    Silence(w.f.device);
    w.f.click(QLatin1String(r.get));
    QVERIFY(!w.resultOk());
    QList<ShownValue> stale;
    for (const ShownValue &v : filled->boxes)
        if (!IsBlank(v.box))
            stale << ShownValue{v.box, ValueOf(v.box)};
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("still shown: ") + Names(stale)));
}

void SweepValuesStale::newDeviceLeavesNoValueOfThePrevious_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answers");
    for (int i = 0; i < ValueReads().size(); ++i) {
        if (!ValueReads()[i].get)
            continue;
        QTest::addRow("%s, next device answers", ValueReads()[i].name) << i << true;
        QTest::addRow("%s, next device silent", ValueReads()[i].name) << i << false;
    }
}

void SweepValuesStale::newDeviceLeavesNoValueOfThePrevious()
{
    QFETCH(int, row);
    QFETCH(bool, answers);
    const ValueRead &r = ValueReads()[row];
    SweepWindow w(r.model);
    r.load(w.f.device);
    // What the row's boxes show before any device: the page's own values.
    QList<ShownValue> own;
    for (const QString &field :
         QString::fromLatin1(FindCatalogueRow(r.page, r.get)->fields).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (QWidget *box = w.f.control(field))
            own << ShownValue{box, ValueOf(box)};
    QVERIFY(w.open(r.page));
    const auto filled = ReadOnce(w, r);
    QVERIFY(filled);

    // Another unit of the same model.
    w.f.device.setSerial(w.f.device.identity().serial + 1);
    if (!answers)
        Silence(w.f.device);
    QCOMPARE(w.f.identify(), answers);

    QList<ShownValue> left;
    for (const ShownValue &v : filled->boxes) {
        if (answers && kFilledByIdentification.contains(v.box->objectName()))
            continue;
        const auto before = std::find_if(filled->before.cbegin(), filled->before.cend(),
                                         [&](const ShownValue &b) { return b.box == v.box; });
        const auto first = std::find_if(own.cbegin(), own.cend(), [&](const ShownValue &b) { return b.box == v.box; });
        const bool given = (before != filled->before.cend() && ValueOf(v.box) == before->value) ||
                           (first != own.cend() && ValueOf(v.box) == first->value) || IsBlank(v.box);
        if (!given || HoldsDeviceValue(v.box))
            left << ShownValue{v.box, ValueOf(v.box)};
    }
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left from the previous device: ") + Names(left)));
    if (!answers) {
        // A failed identification leaves no identity on show.
        for (const char *panel :
             {"pnDeviceModel", "pnModelName", "pnDeviceSN", "pnDeviceID", "pnDevicelName", "pnDeviceVER"})
            QVERIFY2(w.f.text(QLatin1String(panel)).isEmpty(), panel);
        QCOMPARE(w.f.window->Identity().model, uint16_t(0));
    }
}

QTEST_MAIN(SweepValuesStale)
#include "sweep_values_stale.moc"
