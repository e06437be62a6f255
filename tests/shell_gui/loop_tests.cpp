// One loop at a time: while a loop runs, every other loop's start is off and a start
// asked for anyway changes nothing; after Stop every control of the window is exactly
// as it was before the loop.
#include <QAbstractButton>
#include <QTimer>
#include <QtTest>

#include "gui_fixture.h"
#include "ui/controls.h"

namespace {

// A reader with the READER, DI/DO and MIFARE Block pages, in the edition with FACTORY.
constexpr uint16_t kReader = 0x0122;

QList<QAbstractButton *> LoopStarts(QWidget *root)
{
    QList<QAbstractButton *> starts;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (IsLoopStart(b))
            starts << b;
    return starts;
}

}  // namespace

class LoopTests : public QObject {
    Q_OBJECT
private slots:
    void oneLoopAtATime_data();
    void oneLoopAtATime();
};

void LoopTests::oneLoopAtATime_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("start");
    QTest::newRow("MIFARE Block test") << "tsMifareBlock" << "btnRunReadBlock";
    QTest::newRow("READER Auto Read") << "tsReader" << "btnAutoRead";
    QTest::newRow("Auto DI/DO") << "tsDIDO" << "btnAutoDIDO";
    QTest::newRow("Auto Factory") << "tsFactory" << "btnFactoryAuto";
}

void LoopTests::oneLoopAtATime()
{
    QFETCH(QString, page);
    QFETCH(QString, start);
    GuiFixture f(ToolEdition::FromName("Factory"), kReader);
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.setText("edSetSN2", "10010009");
    f.showPage(page);
    const QList<QAbstractButton *> starts = LoopStarts(f.window);
    QCOMPARE(starts.size(), 5);  // the four above and WIEGAND's Auto Read
    const QMap<QString, bool> before = EnabledStates(f.window);

    // Should the loop never see its Stop, end it rather than hang the run.
    QTimer::singleShot(20000, f.window, [&] { f.control<QAbstractButton>("btnStop")->click(); });
    bool tried = false;
    QStringList stillOn;
    QList<bool> refusedStarts;
    QObject::connect(&f.device, &SimDevice::requestReceived, f.window, [&] {
        if (tried || !f.window->loopRunning())
            return;
        tried = true;
        for (QAbstractButton *b : starts) {
            if (b->isEnabled())
                stillOn << b->objectName();
            b->click();  // a disabled button does nothing
        }
        // A start that gets past its button is refused by the loop control.
        for (const char *other : {"tsReader", "tsDIDO", "tsMifareBlock", "tsFactory"})
            refusedStarts << !f.window->BeginLoop(f.control(QLatin1String(other)));
        f.control<QAbstractButton>("btnStop")->click();
    });
    f.click(start);  // returns when the loop has ended

    QVERIFY(tried);
    QCOMPARE(stillOn, QStringList());
    QCOMPARE(refusedStarts, (QList<bool>{true, true, true, true}));
    QVERIFY(!f.window->loopRunning());
    QVERIFY(!f.shown("pnStop"));
    QCOMPARE(EnabledStates(f.window), before);
}

QTEST_MAIN(LoopTests)
#include "loop_tests.moc"
