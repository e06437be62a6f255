// The record catalogue is the pages' own wiring: over the pages of every edition, each
// row's Get and Set button is there and bound through its row by the page kit (so a
// read clears what the row says it fills), and every Get button on a page has a row,
// unless it is one of the reads listed below that fill no settings record. A page that
// wires a Get by hand, a button renamed on one side only or a new Get without its row
// is named here.
#include <QAbstractButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include "gui_fixture.h"
#include "page_walk.h"
#include "pages/catalogue/catalogue_records.h"
#include "ui/device_values.h"

namespace {

// Buttons named as Gets that read no settings record: what they fill is a reading of the
// moment (a card, a log record, a clock, the inputs), the unit's identity (which
// identification fills and resets), or nothing at all.
const QSet<QString> kReadsWithoutRow = {
    QStringLiteral("btnGetSN"),              // identification: the identity panel
    QStringLiteral("btnGetVersion"),         // identification: the firmware version
    QStringLiteral("btnGetSN3"),             // FACTORY: identification of the unit being made
    QStringLiteral("btnBTCardGet"),          // the card last presented to the BT module
    QStringLiteral("btnControllerGetLog"),   // the log's next record
    QStringLiteral("btnControllerGetTime"),  // the controller's clock
    QStringLiteral("btnNovaTimezonGet"),     // a Nova timezone, by its number
    QStringLiteral("btnLynxGetDi"),          // the radio's inputs, shown as lamps
    QStringLiteral("btnGetMasterPIN"),       // no command: the button says so, sends nothing
    QStringLiteral("btnGetMasterUID"),       // likewise
};

// A Get by its name: btnGet..., ...Get..., ..._GET.
bool NamedAsGet(const QString &name)
{
    static const QRegularExpression get(QStringLiteral("^bu?t?n\\w*Get|_GET$"));
    return get.match(name).hasMatch();
}

// The catalogue rows naming `button` on the page it sits in (the page or a page above it).
const CatalogueRow *RowOf(const QAbstractButton *button, bool *isGet)
{
    const QByteArray name = button->objectName().toLatin1();
    for (const QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
        const QByteArray page = w->objectName().toLatin1();
        for (const CatalogueRow &row : RecordCatalogue()) {
            if (page != row.page)
                continue;
            if (name == row.get || (row.set && name == row.set)) {
                *isGet = name == row.get;
                return &row;
            }
        }
    }
    return nullptr;
}

}  // namespace

class SweepCatalogueBinding : public QObject {
    Q_OBJECT
private slots:
    void everyGetAndSetIsBoundThroughItsRow();
};

void SweepCatalogueBinding::everyGetAndSetIsBoundThroughItsRow()
{
    // The editions whose pages differ, each with a model that shows its own pages.
    const struct {
        const char *edition;
        uint16_t model;
    } editions[] = {
        {"AllPages", 0x0101},    {"Factory", 0x0101},          {"RfTest", 0x0101},
        {"LynxFactory", 0x8461}, {"NetModuleFactory", 0x0711}, {"Command", 0x8901},
    };
    QStringList faults;
    QSet<QString> seen;         // "page button" of every row button on a page
    QSet<QString> seenWithout;  // the reads without a row that are on a page
    for (const auto &e : editions) {
        GuiFixture f(ToolEdition::FromName(QLatin1String(e.edition)), e.model);
        QVERIFY2(f.connectTcp() && f.identify(), e.edition);
        QSet<const QAbstractButton *> checked;
        WalkPages(f.control<QTabWidget>(QStringLiteral("pcCommand")), [&](const QString &path, QWidget *page) {
            for (const QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
                if (button->isCheckable() || checked.contains(button))
                    continue;
                checked.insert(button);
                const QString name = button->objectName();
                bool isGet = false;
                const CatalogueRow *row = RowOf(button, &isGet);
                const QString where = QStringLiteral("%1, %2: %3").arg(QLatin1String(e.edition), path, name);
                if (!row) {
                    if (kReadsWithoutRow.contains(name))
                        seenWithout.insert(name);
                    else if (NamedAsGet(name))
                        faults << where + QStringLiteral(" has no row in the catalogue");
                    continue;
                }
                seen.insert(QLatin1String(row->page) + QLatin1Char(' ') + name);
                if (BoundRow(button) != row)
                    faults << where + QStringLiteral(" is not bound through its row");
            }
        });
    }
    // Every row's buttons were found on some edition's pages.
    for (const CatalogueRow &row : RecordCatalogue())
        for (const char *button : {row.get, row.set})
            if (button && !seen.contains(QLatin1String(row.page) + QLatin1Char(' ') + QLatin1String(button)))
                faults << QStringLiteral("%1: %2 of the catalogue is on no page")
                              .arg(QLatin1String(row.page), QLatin1String(button));
    // A read listed without a row that no page has any more is a stale entry.
    for (const QString &name : kReadsWithoutRow)
        if (!seenWithout.contains(name))
            faults << name + QStringLiteral(" is listed as a read without a row but is on no page");
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

QTEST_MAIN(SweepCatalogueBinding)
#include "sweep_catalogue_binding.moc"
