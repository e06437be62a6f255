// Language switching, and exchanges interrupted by the window closing, the link
// closing, a language switch or the link vanishing.
#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include "gui_fixture.h"
#include "shell_gui_tests.h"

namespace {

SimFaults Delayed(int ms)
{
    SimFaults faults;
    faults.delayMs = ms;
    return faults;
}

}  // namespace

void ShellGuiTests::languageSwitch_data()
{
    QTest::addColumn<QStringList>("menuItems");  // triggered in this order
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("closeCaption");
    QTest::addColumn<QString>("commonCaption");

    QTest::newRow("simplified") << QStringList{"mnuSimplified"} << QString::fromUtf8("Gen2工具 D0816")
                                << "ChineseGB" << QString::fromUtf8("关闭") << QString::fromUtf8("基本");
    QTest::newRow("traditional") << QStringList{"mnuTraditional"} << QString::fromUtf8("Gen2工具 D0816")
                                 << "ChineseBIG5" << QString::fromUtf8("關閉") << QString::fromUtf8("基本");
    QTest::newRow("back to English") << QStringList{"mnuSimplified", "mnuEnglish"} << "Gen2 Tools D0816"
                                     << "English" << "Close" << "COMMON";
}

void ShellGuiTests::languageSwitch()
{
    QFETCH(QStringList, menuItems);
    QFETCH(QString, title);
    QFETCH(QString, flag);
    QFETCH(QString, closeCaption);
    QFETCH(QString, commonCaption);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.showPage("tsReader");

    for (const QString &name : menuItems)
        f.window->findChild<QAction *>(name)->trigger();

    QCOMPARE(f.window->windowTitle(), title);
    // The language items name themselves in their own script; only the chosen one is ticked.
    QCOMPARE(f.action("mnuEnglish")->text(), QStringLiteral("&English"));
    QCOMPARE(f.action("mnuSimplified")->text(), QString::fromUtf8("&Simplified Chinese(简体)"));
    QCOMPARE(f.action("mnuTraditional")->text(), QString::fromUtf8("&Traditional Chinese(繁體)"));
    const QString ticked = menuItems.last();
    for (QAction *a : {f.action("mnuEnglish"), f.action("mnuSimplified"), f.action("mnuTraditional")})
        QCOMPARE(a->isChecked(), a->objectName() == ticked);
    QCOMPARE(f.text("btnClose"), closeCaption);
    QWidget *common = f.control("tsCommon");
    QCOMPARE(f.control<QTabWidget>("pcCommand")->tabText(f.control<QTabWidget>("pcCommand")->indexOf(common)), commonCaption);

    // The switch closed the link and went back to COMMON with the device pages hidden.
    VerifyClosedState(f);
    QVERIFY(!f.shown("tsReader"));
    QTRY_VERIFY(!f.server.hasClient());

    QCOMPARE(QSettings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools"))
                 .value(QStringLiteral("LanguageFlag"))
                 .toString(),
             flag);
    MainWindow again(ToolEdition::Shipped());
    QCOMPARE(again.windowTitle(), title);
}

void ShellGuiTests::interruptedExchange_data()
{
    QTest::addColumn<QString>("button");    // starts the exchange
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");   // result line when the button has returned, if it matters
    QTest::addColumn<QString>("response");  // response trace, if it matters

    // The answer still arrives in time; the window closes once the exchange is over.
    QTest::newRow("window closed") << "btnGetVersion" << "close" << "Command ok." << "";
    // The exchange waits on the closed link until its time-out.
    QTest::newRow("link closed") << "btnGetVersion" << "btnClose" << "Command error!" << "Communication timeout!";
    QTest::newRow("language switched") << "btnGetVersion" << "mnuSimplified" << QString::fromUtf8("指令错误!")
                                       << QString::fromUtf8("通讯逾时!");
    // The card test is a loop: it ends on the closed link and gives back what it took;
    // the window closes once the loop has returned. (Close is disabled while a loop
    // runs; the link vanishing under a loop is in droppedLinkIsReportedAndCanBeReopened.)
    QTest::newRow("language switched in the card test") << "btnAutoRead" << "mnuTraditional" << "" << "";
    QTest::newRow("window closed in the card test") << "btnAutoRead" << "close" << "" << "";
}

void ShellGuiTests::interruptedExchange()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QString, response);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.showPage(button == QLatin1String("btnAutoRead") ? "tsReader" : "tsCommon");
    // Should a loop never end by itself, stop it rather than hang the run.
    QTimer::singleShot(20000, f.window, [&] { f.control<QAbstractButton>("btnStop")->click(); });
    f.device.setNextFaults(Delayed(800));
    bool acted = false;
    bool visibleAfterClose = false;
    f.onNextRequest([&] {
        acted = true;
        if (action == QLatin1String("close")) {
            f.window->close();
            visibleAfterClose = f.window->isVisible();
        } else if (action == QLatin1String("btnClose")) {
            f.click("btnClose");
        } else {
            f.window->findChild<QAction *>(action)->trigger();
        }
    });
    f.click(button);
    QVERIFY(acted);
    if (!message.isEmpty())
        QCOMPARE(f.message(), message);
    if (!response.isEmpty())
        QCOMPARE(f.text("edResponse"), response);

    if (action == QLatin1String("close")) {
        QVERIFY(visibleAfterClose);  // not while the exchange was still on the stack
        QTRY_VERIFY(!f.window->isVisible());
        QVERIFY(!f.window->linkOpen());
    } else {
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->loopRunning());
        QVERIFY(!f.shown("pnStop"));
        VerifyClosedState(f);
    }
    QTRY_VERIFY(!f.server.hasClient());
}

void ShellGuiTests::droppedLinkIsReportedAndCanBeReopened_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("button");
    QTest::newRow("tcp") << false << "btnGetVersion";
    QTest::newRow("pseudo-terminal") << true << "btnGetVersion";
    // A loop ends on a vanished link as on a closed one; it does not poll a dead link.
    QTest::newRow("tcp, card test") << false << "btnAutoRead";
    QTest::newRow("pseudo-terminal, card test") << true << "btnAutoRead";
}

void ShellGuiTests::droppedLinkIsReportedAndCanBeReopened()
{
    QFETCH(bool, serial);
    QFETCH(QString, button);
    GuiFixture f;
    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    QVERIFY(f.identify());
    f.showPage(button == QLatin1String("btnAutoRead") ? "tsReader" : "tsCommon");
    f.clearRequests();
    bool stopped = false;
    QTimer::singleShot(10000, f.window, [&] {
        stopped = true;
        f.control<QAbstractButton>("btnStop")->click();
    });
    f.device.setNextFaults(Delayed(800));
    f.onNextRequest([&] { f.device.dropLink(); });
    f.click(button);
    QVERIFY(!stopped);
    QCOMPARE(f.requests().size(), 1);
    QCOMPARE(f.text("edResponse"), QStringLiteral("Communication timeout!"));

    // The lost link is reported and the window goes to the closed state.
    QTRY_VERIFY(!f.window->linkOpen());
    QVERIFY2(f.text("edStatus").startsWith(QStringLiteral("Port close (")), qPrintable(f.text("edStatus")));
    VerifyClosedState(f);

    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    QVERIFY(f.identify());
    QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10010001"));
}
