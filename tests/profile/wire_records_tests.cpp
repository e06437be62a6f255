// The settings records as they travel: every record belongs to a catalogue row and uses
// its command, its fields lie inside it, and the simulated device answers a Get with a
// record of its size and a Set of those bytes with the same bytes, which is what a
// settings copy relies on.
#include <QSet>
#include <QtTest>

#include "identify/model_table.h"
#include "pages/catalogue/catalogue_records.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "profile/profile.h"
#include "sim_device.h"
#include "sweep_values_support.h"

namespace {

// The record's name as a QString.
QString Name(const WireRecord &r) { return QString::fromUtf8(r.name); }

// A model whose pages offer the record; the controller for a page no model row shows.
uint16_t ModelFor(const WireRecord &r)
{
    // Returns the first model row whose record list holds this record. Records are matched by
    // address, since all of them live in one table.
    for (const ModelRow &row : ModelTable())
        for (const WireRecord *p : ProfileRecordsFor(row.code))
            if (p == &r)
                return row.code;
    return 0x8901;
}

// Runs one request directly on the device, with no transport.
std::optional<SimAnswer> Ask(SimDevice &d, uint16_t command, const QByteArray &data)
{
    SimRequest q;
    q.command = command;
    q.data = data;
    return d.execute(q);
}

}  // namespace

class WireRecordsTests : public QObject {
    Q_OBJECT
private slots:
    // For each record, checks four things. Its name is unique and finds the same table element. It
    // has a catalogue row with a Set, and it uses that row's Get or one of its Set commands. Its
    // fields are uniquely named and lie inside the record: a field at offset 7 of width 2 in an
    // 8-byte record ends at 9 and fails. Flags are one byte with a bit under 8, and numbers and
    // lists are at most 4 bytes.
    void recordsMatchTheCatalogue()
    {
        QSet<QString> names;
        for (const WireRecord &r : WireRecords()) {
            const QString name = Name(r);
            QVERIFY2(!names.contains(name), qPrintable(name + " twice"));
            names.insert(name);
            QCOMPARE(FindWireRecord(r.name), &r);

            const CatalogueRow *row = FindCatalogueRow(r.page, r.get);
            QVERIFY2(row, qPrintable(name + ": no catalogue row"));
            QVERIFY2(row->set, qPrintable(name + ": the row has no Set"));
            const bool isSet = std::find(row->setCommands.begin(), row->setCommands.end(), r.command) !=
                               row->setCommands.end();
            QVERIFY2(r.command == row->getCommand || isSet, qPrintable(name + ": not the row's command"));

            QSet<QString> fields;
            for (const WireField &f : r.fields) {
                const QString field = QString::fromUtf8(f.name);
                QVERIFY2(!fields.contains(field), qPrintable(name + ": field " + field + " twice"));
                fields.insert(field);
                QVERIFY2(f.width > 0 && f.offset + f.width <= r.size, qPrintable(name + ": " + field + " outside"));
                QVERIFY2(f.kind != WireKind::Flag || (f.width == 1 && f.bit < 8), qPrintable(name + ": " + field));
                QVERIFY2((f.kind != WireKind::Number && f.kind != WireKind::List) || f.width <= 4,
                         qPrintable(name + ": " + field));
            }
        }
        // An unknown name gives nullptr.
        QCOMPARE(FindWireRecord("no such record"), nullptr);
    }

    // A row that names per-unit controls has its per-unit record: what belongs to one
    // unit is never copied to the next device unless named.
    void perUnitFieldsHaveAPerUnitRecord()
    {
        for (const CatalogueRow &row : RecordCatalogue()) {
            // Only rows that can be set and have a non-empty per-unit text are checked.
            if (!row.set || !*row.perUnit)
                continue;
            const auto all = WireRecords();
            const bool rowHasRecords = std::any_of(all.begin(), all.end(), [&](const WireRecord &r) {
                return QLatin1String(r.page) == QLatin1String(row.page) && QLatin1String(r.get) == QLatin1String(row.get);
            });
            const bool perUnit = std::any_of(all.begin(), all.end(), [&](const WireRecord &r) {
                return r.perUnit && QLatin1String(r.page) == QLatin1String(row.page) &&
                       QLatin1String(r.get) == QLatin1String(row.get);
            });
            // A row with no records passes. A row with records must have at least one marked
            // per-unit.
            QVERIFY2(!rowHasRecords || perUnit, qPrintable(QStringLiteral("%1 %2").arg(row.page, row.get)));
        }
    }

    void everyCatalogueSetHasItsRecords()
    {
        for (const CatalogueRow &row : RecordCatalogue()) {
            if (!row.set)
                continue;
            for (uint16_t command : row.setCommands) {
                // A zero command slot is skipped.
                if (!command)
                    continue;
                const auto all = WireRecords();
                const bool found = std::any_of(all.begin(), all.end(), [&](const WireRecord &r) {
                    return r.command == command && QLatin1String(r.page) == QLatin1String(row.page) &&
                           QLatin1String(r.get) == QLatin1String(row.get);
                });
                // Or left out on purpose, with its reason.
                const auto out = WireRecordsLeftOut();
                // A left-out entry with command 0 covers every Set command of its row. It counts
                // only if it gives a non-empty reason.
                const bool leftOut = std::any_of(out.begin(), out.end(), [&](const WireLeftOut &o) {
                    return (!o.command || o.command == command) && QLatin1String(o.page) == QLatin1String(row.page) &&
                           QLatin1String(o.get) == QLatin1String(row.get) && *o.reason;
                });
                // Each Set command must be either covered by a record or left out, never both and
                // never neither.
                QVERIFY2(found != leftOut,
                         qPrintable(QStringLiteral("%1 %2 0x%3").arg(row.page, row.get).arg(command, 4, 16)));
            }
        }
    }

    // A model's records are those of the pages identification leaves shown for it.
    void recordsOfAModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("lacks");
        QTest::newRow("reader with keypad") << 0x0103 << QStringList{"COMM delays", "Card mode", "Keypad", "PIN error alarm"}
                                            << QStringList{"Module port format", "Wiegand IDs", "Nova touch sensor"};
        QTest::newRow("wall box") << 0x0601 << QStringList{"Nova touch sensor", "Nova DI/DO", "Keypad", "Card mode"}
                                  << QStringList{"Nova BT/Orbit"};
        QTest::newRow("wall box with BT") << 0x0603 << QStringList{"Nova BT/Orbit"} << QStringList{};
        QTest::newRow("LynxD without COMM.") << 0x8462 << QStringList{"LynxD role", "LynxD AES key"}
                                             << QStringList{"COMM delays", "Lynx role"};
        QTest::newRow("Wi-Fi module") << 0x0711 << QStringList{"Wi-Fi mode", "Wi-Fi SSID", "Wi-Fi PSK key"}
                                      << QStringList{"Module port format"};
        // An unknown model gets no records.
        QTest::newRow("unknown model") << 0x7777 << QStringList{} << QStringList{"COMM delays"};
    }

    void recordsOfAModel()
    {
        QFETCH(int, model);
        QFETCH(QStringList, has);
        QFETCH(QStringList, lacks);
        QStringList names;
        for (const WireRecord *r : ProfileRecordsFor(uint16_t(model)))
            names << Name(*r);
        for (const QString &name : has)
            QVERIFY2(names.contains(name), qPrintable(name));
        for (const QString &name : lacks)
            QVERIFY2(!names.contains(name), qPrintable(name));
        // In the table's order.
        for (qsizetype i = 1; i < names.size(); ++i)
            QVERIFY(FindWireRecord(names[i - 1].toStdString()) < FindWireRecord(names[i].toStdString()));
    }

    void simulatorAnswersSetWithGet_data()
    {
        QTest::addColumn<QString>("record");
        // One row per record, named after it.
        for (const WireRecord &r : WireRecords())
            QTest::newRow(r.name) << Name(r);
    }

    // A fresh device of a model that offers the record is asked for it. It must answer Ok with a
    // record of its size, and then accept those same bytes as a Set, answering Ok with the bytes
    // unchanged.
    void simulatorAnswersSetWithGet()
    {
        QFETCH(QString, record);
        const WireRecord &r = *FindWireRecord(record.toStdString());
        SimDevice d;
        d.setModel(ModelFor(r));
        AttachSimFamilies(d);
        const auto get = Ask(d, r.command, QByteArray::fromHex(r.getData));
        QVERIFY(get);
        QCOMPARE(get->status, uint16_t(SimStatus::Ok));
        QCOMPARE(get->data.size(), int(r.size));
        const auto set = Ask(d, r.command, get->data);
        QVERIFY(set);
        QCOMPARE(set->status, uint16_t(SimStatus::Ok));
        QCOMPARE(set->data, get->data);
    }
};

QTEST_GUILESS_MAIN(WireRecordsTests)
#include "wire_records_tests.moc"
