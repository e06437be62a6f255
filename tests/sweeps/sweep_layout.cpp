// Layouts that hold: every page and sub-page the window shows, for one model of every
// family the simulator serves, in the editions that show its pages and in the three
// languages, with the trace panel shown (the smallest page area any edition has). No
// control smaller than its minimum size hint or outside its parent, none overlapping
// another, every tab in sight at once. And for every model of the model table (one of
// the rows that name the same pages): the tabs it shows fit the tab bar without
// scrolling, in each language.
#include <QTabWidget>
#include <QtTest>

#include "gui_fixture.h"
#include "identify/model_table.h"
#include "page_walk.h"

namespace {

struct Language {
    const char *name;
    void (MainWindow::*choose)();
};

const Language kLanguages[] = {
    {"English", &MainWindow::mnuEnglishClick},
    {"Simplified Chinese", &MainWindow::mnuSimplifiedClick},
    {"Traditional Chinese", &MainWindow::mnuTraditionalClick},
};

// The language, then the link again (a language switch closes it) and the device's
// pages again.
bool ChooseLanguage(GuiFixture &f, const Language &language)
{
    (f.window->*language.choose)();
    return f.connectTcp() && f.identify();
}

QTabWidget *Pages(GuiFixture &f)
{
    return f.control<QTabWidget>(QStringLiteral("pcCommand"));
}

}  // namespace

class SweepLayout : public QObject {
    Q_OBJECT
private slots:
    void pagesHold_data();
    void pagesHold();
    void tabsInSight_data();
    void tabsInSight();
};

void SweepLayout::pagesHold_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("model");
    const struct {
        const char *family;
        const char *edition;
        int model;
    } rows[] = {
        {"125 kHz reader", "Command", 0x0101},
        {"multi-technology reader", "Command", 0x0107},
        {"reader with keypad, display and clock", "Command", 0x0122},
        {"reader with exciter", "Command", 0x0141},
        {"fingerprint reader", "Command", 0x0132},
        {"single-loop exciter", "Command", 0x0105},
        {"eight-channel exciter", "Command", 0x0218},
        {"Wiegand converter", "Command", 0x0311},
        {"DI/DO module", "Command", 0x0304},
        {"Nova panel", "Command", 0x0321},
        {"printer", "Command", 0x0401},
        {"Wi-Fi module", "Command", 0x0711},
        {"Wi-Fi module, net-module edition", "NetModuleFactory", 0x0711},
        {"door controller with reader", "Command", 0x8012},
        {"door controller with sub-models", "Command", 0x8701},
        {"networked door controller", "Command", 0x8901},
        {"wall box with fingerprint and display", "Command", 0x0678},
        {"UHF wall box", "Command", 0x06C8},
        {"Lynx transceiver, Lynx edition", "LynxFactory", 0x8461},
        {"LynxD node", "Command", 0x8462},
        {"Orbit receiver", "Command", 0x8472},
        {"reader, factory edition", "Factory", 0x0101},
        {"reader, CE/FCC edition", "RfTest", 0x0101},
        {"every page", "AllPages", 0x0101},
    };
    for (const auto &r : rows)
        QTest::newRow(r.family) << QString::fromLatin1(r.edition) << r.model;
}

void SweepLayout::pagesHold()
{
    QFETCH(QString, edition);
    QFETCH(int, model);
    const ToolEdition toolEdition = ToolEdition::FromName(edition);
    GuiFixture f(toolEdition, uint16_t(model));
    f.window->showTrace(true);
    QStringList faults;
    int faultyPages = 0;
    for (const Language &language : kLanguages) {
        QVERIFY2(ChooseLanguage(f, language), language.name);
        // The edition that shows every page whatever the model has no tab set to fit.
        if (!toolEdition.allPages())
            for (const QString &fault : TabFaults(Pages(f)))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(language.name), fault);
        WalkPages(Pages(f), [&](const QString &path, QWidget *page) {
            const QStringList found = LayoutFaults(page);
            faultyPages += found.isEmpty() ? 0 : 1;
            for (const QString &fault : found)
                faults << QStringLiteral("%1, %2: %3").arg(QLatin1String(language.name), path, fault);
        });
    }
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (page, language) pairs with layout faults, %2 faults")
                                              .arg(faultyPages)
                                              .arg(faults.size())));
}

void SweepLayout::tabsInSight_data()
{
    // Each edition that adds a page of its own to what the model shows: the shipped
    // edition shows a subset of theirs. Factory and CE/FCC together show both of theirs.
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("rfTest");
    QTest::newRow("factory and CE/FCC") << "Factory" << true;
    QTest::newRow("net-module factory") << "NetModuleFactory" << false;
    QTest::newRow("Lynx factory") << "LynxFactory" << false;
}

void SweepLayout::tabsInSight()
{
    QFETCH(QString, edition);
    QFETCH(bool, rfTest);
    ToolEdition toolEdition = ToolEdition::FromName(edition);
    toolEdition.IsRfTest = rfTest ? 1 : 0;
    GuiFixture f(toolEdition);
    QStringList faults;
    QSet<int> models;
    for (const Language &language : kLanguages) {
        (f.window->*language.choose)();
        QVERIFY(f.connectTcp());
        // Rows that name the same pages show the same tabs: one of them is enough.
        QSet<QString> pageSets;
        for (const ModelRow &row : ModelTable()) {
            if (!AcceptedByEdition(row.code, toolEdition.lynx(), toolEdition.netModule()))
                continue;
            const QString pages = QStringLiteral("%1|%2|%3").arg(QLatin1String(row.showPages), QLatin1String(row.hidePages))
                                      .arg(row.wallBox);
            if (pageSets.contains(pages))
                continue;
            pageSets.insert(pages);
            f.device.setModel(row.code);
            QVERIFY2(f.identify(), row.name);
            SettleLayouts();
            for (const QString &fault : TabFaults(Pages(f))) {
                faults << QStringLiteral("%1, %2: %3").arg(QLatin1String(language.name), QLatin1String(row.name), fault);
                models.insert(row.code);
            }
        }
    }
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 models with tabs out of sight").arg(models.size())));
}

QTEST_MAIN(SweepLayout)
#include "sweep_layout.moc"
