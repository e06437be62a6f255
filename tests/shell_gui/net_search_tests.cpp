// NET Search and Web Config on the TCP page, on loopback only: the search is aimed at a
// simulated module on 127.0.0.1 (typed into the target box, or set by the test) instead
// of the broadcast address, and the browser is a URL handler of the test.
#include <QComboBox>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "search_responder.h"
#include "shell/net_search.h"

namespace {

// The window's search.
NetSearch *SearchOf(GuiFixture &f)
{
    return f.window->findChild<NetSearch *>();
}

}  // namespace

// Stands in for the browser: records what it was asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

class NetSearchTests : public QObject {
    Q_OBJECT
private slots:
    void destination_data();
    void destination();
    void repliesOnLoopback();
    void typedTargetFindsTheSimulatorOnce();
    void targetText_data();
    void targetText();
    void targetThatIsNoAddressIsRefused_data();
    void targetThatIsNoAddressIsRefused();
    void searchSaysWhatItFound_data();
    void searchSaysWhatItFound();
    void occupiedPortFallsBackToAnyPort();
    void noLocalAddressGivesTheWindowBack();
    void webConfigOpensOnlyAnAddress_data();
    void webConfigOpensOnlyAnAddress();
};

void NetSearchTests::destination_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::newRow("leading zeros") << "10.0.5.7" << "010.000.005.255" << "10.0.5.255";
    QTest::newRow("octal-looking octets") << "172.16.8.99" << "172.016.008.255" << "172.16.8.255";
    QTest::newRow("usual LAN") << "192.168.1.14" << "192.168.001.255" << "192.168.1.255";
}

void NetSearchTests::destination()
{
    QFETCH(QString, local);
    QFETCH(QString, text);
    QFETCH(QString, address);
    // Built only: a test never sends to a broadcast address.
    QCOMPARE(NetSearch::DestinationText(QHostAddress(local)), text);
    QCOMPARE(NetSearch::BroadcastFor(QHostAddress(local)).toString(), address);
}

void NetSearchTests::repliesOnLoopback()
{
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    SearchResponder module;
    QVERIFY(module.listen(QHostAddress::LocalHost, 0));
    module.setReplies({SearchResponder::DefaultReply(), SearchResponder::DefaultReply()});  // answers twice
    search->setBindPort(0);
    search->setTarget(QHostAddress::LocalHost, module.port());
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    QVERIFY(f.shown("moNote"));

    QSignalSpy sent(search, &NetSearch::searchSent);
    f.click("btnSearch");
    QVERIFY(!f.window->isEnabled());  // no input until the datagram has left
    QVERIFY(sent.wait());
    QCOMPARE(sent.first().first().toBool(), true);
    QVERIFY(f.window->isEnabled());
    // Sent three times; the module answered each twice and is listed once.
    QTRY_COMPARE(module.searches(), NetSearch::kSends);
    QTRY_COMPARE(search->found(), QStringList{QStringLiteral("127.0.0.1")});
    const quint16 searchPort = search->boundPort();

    // A short reply from the module port, a full one from another port: both ignored.
    module.sendTo(QHostAddress::LocalHost, searchPort, QByteArray("1234567"));
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    stranger.writeDatagram(SearchResponder::DefaultReply(), QHostAddress::LocalHost, searchPort);
    // A second module answers late, after the search: still listed. Its reply comes
    // after the ignored ones, so once it is listed they have been read.
    SearchResponder late;
    QVERIFY(late.listen(QHostAddress(QStringLiteral("127.0.0.2")), module.port()));
    late.sendTo(QHostAddress::LocalHost, searchPort, SearchResponder::DefaultReply());
    QTRY_COMPARE(search->found(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}));
    auto *box = f.control<QComboBox>("cmbTcpServerIP");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("127.0.0.1"));

    // The next search starts from an empty list; the socket stays the one bound first.
    module.setReplies({});
    f.click("btnSearch");
    QVERIFY(sent.wait());
    QTRY_COMPARE(module.searches(), 2 * NetSearch::kSends);
    QCOMPARE(box->count(), 0);
    QVERIFY(search->found().isEmpty());
    QCOMPARE(search->boundPort(), searchPort);
}

// What the README shows: the search typed at the simulator's search port on 127.0.0.1.
void NetSearchTests::typedTargetFindsTheSimulatorOnce()
{
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    SearchResponder module;
    QVERIFY(module.listen(QHostAddress::LocalHost, 0));
    search->setBindPort(0);
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText("edSearchTarget", QStringLiteral(" 127.0.0.1:%1 ").arg(module.port()));

    QSignalSpy sent(search, &NetSearch::searchSent);
    f.click("btnSearch");
    QVERIFY(!f.window->isEnabled());
    QVERIFY(sent.wait());
    QCOMPARE(sent.first().first().toBool(), true);
    QVERIFY(f.window->isEnabled());
    QTRY_COMPARE(module.searches(), NetSearch::kSends);
    QTRY_COMPARE(search->found(), QStringList{QStringLiteral("127.0.0.1")});
    QCOMPARE(f.control<QComboBox>("cmbTcpServerIP")->count(), 1);
    QCOMPARE(f.text("edStatus"), QStringLiteral("NET Search: 127.0.0.1:%1").arg(module.port()));
}

void NetSearchTests::targetText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");  // empty: refused
    QTest::addColumn<int>("port");
    QTest::newRow("address") << "192.168.1.20" << "192.168.1.20" << 988;
    QTest::newRow("broadcast and port") << "192.168.1.255:1988" << "192.168.1.255" << 1988;
    QTest::newRow("leading zeros") << "010.000.000.001:00988" << "10.0.0.1" << 988;
    QTest::newRow("blanks around") << "  127.0.0.1:5  " << "127.0.0.1" << 5;
    QTest::newRow("host name") << "module.local" << "module.local" << 988;
    QTest::newRow("host name and port") << "localhost:9988" << "localhost" << 9988;
    QTest::newRow("name ending in a number") << "module.1" << "" << 0;
    QTest::newRow("octet too large") << "256.0.0.1" << "" << 0;
    QTest::newRow("three octets") << "10.0.1" << "" << 0;
    QTest::newRow("port 0") << "10.0.0.1:0" << "" << 0;
    QTest::newRow("port too large") << "10.0.0.1:65536" << "" << 0;
    QTest::newRow("empty port") << "10.0.0.1:" << "" << 0;
    QTest::newRow("signed port") << "10.0.0.1:+5" << "" << 0;
    QTest::newRow("IPv6") << "::1" << "" << 0;
}

void NetSearchTests::targetText()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    const auto t = NetSearch::ParseTarget(text);
    QCOMPARE(t.has_value(), !address.isEmpty());
    if (!t)
        return;
    // A name is kept as a name, resolved when the search starts.
    QCOMPARE(t->name.isEmpty() ? t->address.toString() : t->name, address);
    QVERIFY(t->name.isEmpty() != t->address.isNull());
    QCOMPARE(int(t->port), port);
}

void NetSearchTests::targetThatIsNoAddressIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "my module";
    QTest::newRow("port out of range") << "127.0.0.1:99999";
}

void NetSearchTests::targetThatIsNoAddressIsRefused()
{
    QFETCH(QString, text);
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    search->setBindPort(0);
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText("edSearchTarget", text);
    QSignalSpy sent(search, &NetSearch::searchSent);
    f.click("btnSearch");
    // Nothing is sent and the window stays usable; the status line says why.
    QVERIFY(f.window->isEnabled());
    QVERIFY(!search->tmeSearch.isActive());
    QCOMPARE(search->boundPort(), quint16(0));
    QCOMPARE(sent.size(), 0);
    QVERIFY2(f.text("edStatus").contains(QStringLiteral("is not an address")), qPrintable(f.text("edStatus")));
    QVERIFY(f.text("edStatus").contains(text));
}

void NetSearchTests::searchSaysWhatItFound_data()
{
    QTest::addColumn<QString>("host");   // typed before ":PORT"
    QTest::addColumn<bool>("answers");   // a module listens there, or a silent socket
    QTest::addColumn<QString>("message");
    QTest::newRow("the simulator") << "127.0.0.1" << true << "1 module found";
    QTest::newRow("the simulator by name") << "localhost" << true << "1 module found";
    QTest::newRow("silent port") << "127.0.0.1" << false << "No module answered";
}

void NetSearchTests::searchSaysWhatItFound()
{
    QFETCH(QString, host);
    QFETCH(bool, answers);
    QFETCH(QString, message);
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    search->setBindPort(0);
    SearchResponder module;
    QUdpSocket silent;
    quint16 port = 0;
    if (answers) {
        QVERIFY(module.listen(QHostAddress::LocalHost, 0));
        port = module.port();
    } else {
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        port = silent.localPort();
    }
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText("edSearchTarget", host + QLatin1Char(':') + QString::number(port));
    QSignalSpy sent(search, &NetSearch::searchSent);
    QSignalSpy reported(search, &NetSearch::searchReported);
    f.click("btnSearch");
    QVERIFY(sent.wait());
    // Nothing is said before the listening window after the last send is over.
    QCOMPARE(reported.size(), 0);
    QVERIFY(reported.wait(NetSearch::kListenMs + 2000));
    QCOMPARE(reported.first().first().toInt(), answers ? 1 : 0);
    QCOMPARE(f.message(), message);
    QCOMPARE(f.messageColor(), answers ? kGreen : kYellow);
    QCOMPARE(search->found().size(), answers ? 1 : 0);
    if (!answers)
        QVERIFY(silent.hasPendingDatagrams());  // the search did reach it
}

void NetSearchTests::occupiedPortFallsBackToAnyPort()
{
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    // Stands for port 988 without the rights to bind it.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
    SearchResponder module;
    QVERIFY(module.listen(QHostAddress::LocalHost, 0));
    search->setBindPort(holder.localPort());
    search->setTarget(QHostAddress::LocalHost, module.port());
    f.showLinkPage(QStringLiteral("tsTcpServer"));

    QSignalSpy sent(search, &NetSearch::searchSent);
    f.click("btnSearch");
    QVERIFY(sent.wait());
    QVERIFY(search->boundPort() != holder.localPort());
    QVERIFY2(f.text("edStatus").contains(QString::number(holder.localPort())), qPrintable(f.text("edStatus")));
    QVERIFY(f.text("edStatus").contains(QString::number(search->boundPort())));
    // The module answers the sender, so the search still finds it.
    QTRY_COMPARE(search->found(), QStringList{QStringLiteral("127.0.0.1")});
}

void NetSearchTests::noLocalAddressGivesTheWindowBack()
{
    GuiFixture f;
    NetSearch *search = SearchOf(f);
    search->setBindPort(0);
    search->setLocalAddressSource([] { return std::optional<QHostAddress>(); });
    f.showLinkPage(QStringLiteral("tsTcpServer"));

    QSignalSpy sent(search, &NetSearch::searchSent);
    f.click("btnSearch");
    QVERIFY(!f.window->isEnabled());
    QVERIFY(sent.wait(NetSearch::kLocalAddressTries * 200 + 2000));
    QCOMPARE(sent.first().first().toBool(), false);
    QVERIFY(f.window->isEnabled());
    QVERIFY(!search->tmeSearch.isActive());
    QVERIFY(!f.text("edStatus").isEmpty());
}

void NetSearchTests::webConfigOpensOnlyAnAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");  // empty: nothing opened
    QTest::newRow("address") << "192.168.1.14" << "http://192.168.1.14/";
    QTest::newRow("blanks and leading zeros") << " 192.168.001.014 " << "http://192.168.1.14/";
    QTest::newRow("host name") << "module-7.local" << "http://module-7.local/";
    QTest::newRow("IPv6") << "fe80::1" << "http://[fe80::1]/";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("path") << "192.168.1.14/admin" << "";
    QTest::newRow("port") << "192.168.1.14:8080" << "";
    QTest::newRow("other scheme") << "file:///etc/passwd" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("full URL") << "http://example.com/x" << "";
    QTest::newRow("octet too large") << "256.1.1.1" << "";
    QTest::newRow("three octets") << "192.168.1" << "";
}

void NetSearchTests::webConfigOpensOnlyAnAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    GuiFixture f;
    SearchOf(f);
    Browser browser;
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "open");
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText("cmbTcpServerIP", text);
    f.click("btnWebConfig");
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(browser.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

QTEST_MAIN(NetSearchTests)
#include "net_search_tests.moc"
