// The window against the simulated device: link strip, identification and the pages
// each model calls for, the result line, languages and settings.
#include <QtTest>

#include "gui_fixture.h"

class ShellGuiTests : public QObject {
    Q_OBJECT
private slots:
    void connectOverTcpAndIdentify()
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0101);
        QVERIFY(f.connectTcp());
        QCOMPARE(f.message(), QStringLiteral("Open communication port ok."));
        QVERIFY(f.identify());
        QCOMPARE(f.text("pnDeviceModel"), QStringLiteral("0101"));
        QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10010001"));
        QCOMPARE(f.text("edSN"), QStringLiteral("10010001"));
        QVERIFY(f.shown("tsReader"));
        QVERIFY(f.shown("tsDIDO"));
        QVERIFY(!f.shown("tsCard"));
        QCOMPARE(f.requests().size(), 2);  // identify, then the version read
        QCOMPARE(f.requests().at(1).command, uint16_t(0x0003));
    }
};

QTEST_MAIN(ShellGuiTests)
#include "shell_gui_tests.moc"
