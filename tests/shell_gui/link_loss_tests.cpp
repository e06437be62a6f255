// A link that goes away while nothing runs, and coming back: a pseudo-terminal whose
// simulator closes it and a TCP server that drops the connection are shown as "Lost"
// at once; with View > Reconnect automatically the link is opened again once the port
// or server is back (a pseudo-terminal under a symlink the test owns and re-points),
// identified before anything else is sent, and Close stops the tries. Also the serial
// port list that follows adapters plugged in and pulled out, and host names.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_fixture.h"
#include "shell/link_strip.h"

namespace {

constexpr uint16_t kGetDevice = 0x0001;

// A serial port path the test owns: a symlink to the simulator's pseudo-terminal, moved
// to a new one as a re-plugged adapter comes back under its old name.
struct PortLink {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("ttyGen2")); }
    bool pointTo(const QString &target) const
    {
        QFile::remove(path());
        return QFile::link(target, path());
    }
};

// Opens the link, serial through the symlink or TCP, and identifies the device.
bool OpenAndIdentify(GuiFixture &f, bool serial, PortLink &port)
{
    if (!serial)
        return f.connectTcp() && f.identify();
    f.pty = std::make_unique<SimPty>(&f.device);
    if (!f.pty->open() || !port.pointTo(f.pty->slavePath()))
        return false;
    f.showLinkPage(QStringLiteral("tsCom"));
    f.setText("cmbComPort", port.path());
    f.click("btnComOpen");
    return f.window->linkOpen() && f.identify();
}

// The device goes away while nothing runs. A pulled adapter's name is gone until it
// comes back: the symlink points nowhere (the system may hand the old pseudo-terminal's
// number to someone else meanwhile).
void Vanish(GuiFixture &f, bool serial, PortLink &port)
{
    if (serial) {
        f.pty->close();
        port.pointTo(port.dir.filePath(QStringLiteral("unplugged")));
    } else {
        f.server.dropClient();
    }
}

}  // namespace

class LinkLossTests : public QObject {
    Q_OBJECT
private slots:
    void lostWhileIdle_data();
    void lostWhileIdle();
    void reconnects_data();
    void reconnects();
    void closeStopsTheTries();
    void portListFollowsAdapters();
    void hostNames_data();
    void hostNames();
};


void LinkLossTests::lostWhileIdle_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("pseudo-terminal closed") << true;
    QTest::newRow("TCP server closes") << false;
}

void LinkLossTests::lostWhileIdle()
{
    QFETCH(bool, serial);
    GuiFixture f;
    PortLink port;
    QVERIFY(OpenAndIdentify(f, serial, port));
    f.clearRequests();
    Vanish(f, serial, port);
    // Noticed without any exchange, within a second.
    QTRY_COMPARE_WITH_TIMEOUT(f.text("lblLinkState"), QStringLiteral("Lost"), 1000);
    QVERIFY(f.requests().isEmpty());
    QVERIFY(!f.window->linkOpen());
    QVERIFY2(f.text("edStatus").startsWith(QStringLiteral("Port close (")), qPrintable(f.text("edStatus")));
    QCOMPARE(f.message(), QStringLiteral("Port close"));
    // The window stays usable: the link can be opened again by hand.
    QVERIFY(f.enabled(serial ? "btnComOpen" : "btnTcpServerConnect"));
    QVERIFY(!f.enabled("btnClose"));
    QVERIFY(!f.timer("tmrReconnect")->isActive());
}

void LinkLossTests::reconnects_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<bool>("otherDevice");  // the device that comes back has another serial number
    QTest::addColumn<QString>("message");
    QTest::newRow("pseudo-terminal, same device") << true << false << "Link back, same device.";
    QTest::newRow("TCP, same device") << false << false << "Link back, same device.";
    QTest::newRow("pseudo-terminal, another device") << true << true << "Another device is now connected! S/N 10010099 (10010001)";
    QTest::newRow("TCP, another device") << false << true << "Another device is now connected! S/N 10010099 (10010001)";
}

void LinkLossTests::reconnects()
{
    QFETCH(bool, serial);
    QFETCH(bool, otherDevice);
    QFETCH(QString, message);
    GuiFixture f;
    f.action("mnuReconnect")->trigger();
    QVERIFY(f.action("mnuReconnect")->isChecked());
    QCOMPARE(QSettings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools")).value("Reconnect").toBool(), true);
    PortLink port;
    QVERIFY(OpenAndIdentify(f, serial, port));
    f.showPage("tsReader");
    f.clearRequests();

    Vanish(f, serial, port);
    QTRY_COMPARE_WITH_TIMEOUT(f.text("lblLinkState"), QStringLiteral("Lost"), 1000);
    QVERIFY(f.timer("tmrReconnect")->isActive());
    QVERIFY(f.enabled("btnClose"));
    const QString said = f.text("edStatus");
    QVERIFY2(said.contains(QStringLiteral("every second")), qPrintable(said));
    if (otherDevice)
        f.device.setSerial(0x10010099);
    if (serial) {
        // Tries against the vanished path fail quietly: the message was said once.
        QTest::qWait(1300);
        QCOMPARE(f.text("edStatus"), said);
        QCOMPARE(f.text("lblLinkState"), QStringLiteral("Lost"));
        // The adapter comes back under its old name.
        f.pty = std::make_unique<SimPty>(&f.device);
        QVERIFY(f.pty->open());
        QVERIFY(port.pointTo(f.pty->slavePath()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(f.window->linkOpen(), 3000);
    QTRY_COMPARE(f.message(), message);
    QCOMPARE(f.text("lblLinkState"), serial ? QStringLiteral("Serial") : QStringLiteral("TCP"));
    QVERIFY(!f.timer("tmrReconnect")->isActive());
    // The identification is the first thing the link that is back carries.
    QVERIFY(!f.requests().isEmpty());
    QCOMPARE(f.requests().first().command, kGetDevice);
    QCOMPARE(f.text("pnDeviceSN"), otherDevice ? QStringLiteral("10010099") : QStringLiteral("10010001"));
    // The same device: back on its page; another one: on COMMON with its own pages.
    QCOMPARE(f.control<QTabWidget>("pcCommand")->currentWidget()->objectName(),
             otherDevice ? QStringLiteral("tsCommon") : QStringLiteral("tsReader"));
    QVERIFY(f.identify());
}

void LinkLossTests::closeStopsTheTries()
{
    GuiFixture f;
    f.action("mnuReconnect")->trigger();
    PortLink port;
    QVERIFY(OpenAndIdentify(f, true, port));
    Vanish(f, true, port);
    QTRY_VERIFY(f.timer("tmrReconnect")->isActive());
    f.click("btnClose");
    QVERIFY(!f.timer("tmrReconnect")->isActive());
    QCOMPARE(f.text("lblLinkState"), QStringLiteral("Closed"));
    QVERIFY(!f.enabled("btnClose"));
    // The port comes back, and the link stays closed.
    f.pty = std::make_unique<SimPty>(&f.device);
    QVERIFY(f.pty->open());
    QVERIFY(port.pointTo(f.pty->slavePath()));
    QTest::qWait(1300);
    QVERIFY(!f.window->linkOpen());

    // The next start remembers the choice; unticked, it is off again.
    {
        MainWindow again(ToolEdition::Shipped());
        QVERIFY(again.findChild<QAction *>(QStringLiteral("mnuReconnect"))->isChecked());
    }
    f.action("mnuReconnect")->trigger();
    QVERIFY(!QSettings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools")).value("Reconnect").toBool());
}

void LinkLossTests::portListFollowsAdapters()
{
    GuiFixture f;
    auto *strip = f.window->findChild<LinkStrip *>();
    QVERIFY(strip);
    QStringList ports{QStringLiteral("ttyS0")};
    strip->setPortSource([&ports] { return ports; });
    strip->refreshPorts();
    f.showLinkPage(QStringLiteral("tsCom"));
    auto *box = f.control<QComboBox>("cmbComPort");
    QCOMPARE(box->count(), 1);
    f.setText("cmbComPort", QStringLiteral("/dev/ttyUS"));  // half typed

    // An adapter plugged in shows up at the next look, the typed text stays.
    ports << QStringLiteral("ttyUSB0");
    QTRY_COMPARE_WITH_TIMEOUT(box->count(), 2, 2500);
    QCOMPARE(box->itemText(1), QStringLiteral("ttyUSB0"));
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyUS"));
    // Pulled out again: gone from the list.
    ports.removeLast();
    QTRY_COMPARE_WITH_TIMEOUT(box->count(), 1, 2500);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyUS"));

    // While a link is open the list stays as it is.
    QVERIFY(f.connectTcp());
    QVERIFY(!f.timer("tmrPortList")->isActive());
    f.click("btnClose");
    QVERIFY(f.timer("tmrPortList")->isActive());
}

void LinkLossTests::hostNames_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("opens");
    QTest::newRow("localhost") << "localhost" << true;
    QTest::newRow("name that does not resolve") << "gen2-no-such-host.invalid" << false;
}

void LinkLossTests::hostNames()
{
    QFETCH(QString, host);
    QFETCH(bool, opens);
    GuiFixture f;
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText("cmbTcpServerIP", host);
    f.setText("edTcpServerPort", QString::number(f.server.port()));
    f.click("btnTcpServerConnect");
    QCOMPARE(f.window->linkOpen(), opens);
    const QString where = host + QLatin1Char(':') + QString::number(f.server.port());
    if (opens) {
        QVERIFY(f.identify());
        QCOMPARE(f.text("edStatus"), QStringLiteral("Connect IP: ") + where);
        // Kept as typed, not as the address it stood for.
        QCOMPARE(QSettings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools")).value("NetIP").toString(), host);
    } else {
        // Refused with the resolver's reason.
        const QString status = f.text("edStatus");
        QVERIFY2(status.startsWith(where + QStringLiteral(": ")), qPrintable(status));
        QVERIFY2(status.size() > where.size() + 2 && !status.contains(QStringLiteral("invalid address")),
                 qPrintable(status));
        QVERIFY(f.requests().isEmpty());
    }
}

QTEST_MAIN(LinkLossTests)
#include "link_loss_tests.moc"
