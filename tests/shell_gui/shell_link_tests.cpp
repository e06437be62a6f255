// The link strip: opening and closing over TCP and a pseudo-terminal, failed opens,
// the settings kept between runs, and what each edition shows.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "ui/widget_lookup.h"
#include "shell_gui_tests.h"

namespace {

// Builds a fresh QSettings on the store the default edition writes, under the same organisation
// and application names the window uses; failedOpen and openSavesLinkSettings read its keys
// straight from it.
QSettings CommandToolsSettings()
{
    return QSettings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools"));
}

// Gives the object name of the page the command tab widget shows, which the tests compare with the
// page an open is expected to switch to.
QString CurrentPage(GuiFixture &f)
{
    return f.control<QTabWidget>("pcCommand")->currentWidget()->objectName();
}

// A control of a window made without the fixture.
template <class T>
T *Named(QWidget *window, const char *name)
{
    // qobject_cast yields null when FindControl finds nothing or the control is of another type;
    // every caller dereferences the result at once, so the name and type must match.
    return qobject_cast<T *>(FindControl(window, QLatin1String(name)));
}

}  // namespace

// Gives one row per transport, so openLink runs the same open, identify and close sequence over
// TCP and over a pseudo-terminal.
void ShellGuiTests::openLink_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("pseudo-terminal") << true;
}

void ShellGuiTests::openLink()
{
    QFETCH(bool, serial);
    GuiFixture f;
    VerifyClosedState(f);
    QCOMPARE(f.text("edStatus"), QStringLiteral("Port close"));

    // connectSerial and connectTcp return whether the fixture's link came up; the serial status
    // carries the pseudo-terminal's slave path and the framing 19200,E,8,1, while TCP shows the
    // loopback address and the fixture server's port.
    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    const QString status = serial ? QStringLiteral("Port open ") + f.pty->slavePath() + QStringLiteral(" 19200,E,8,1")
                                  : QStringLiteral("Connect IP: 127.0.0.1:") + QString::number(f.server.port());
    QCOMPARE(f.text("edStatus"), status);
    QCOMPARE(f.message(), QStringLiteral("Open communication port ok."));
    QCOMPARE(f.messageColor(), kGreen);
    // A successful open starts the timer that clears the message, so the green text does not stay.
    QVERIFY(f.timer("tmrMsgClear")->isActive());
    VerifyOpenState(f);
    // Right after opening, the link strip stays disabled until the first exchange, checked just
    // below.
    QVERIFY(!f.enabled("pcPort"));
    QVERIFY(f.shown("btnNetSave2"));
    // Opening switches the command tabs to the common page in this edition; editions checks the
    // others.
    QCOMPARE(CurrentPage(f), QStringLiteral("tsCommon"));

    // After the first exchange the strip is usable again, yet the link cannot be
    // opened a second time without closing it.
    QVERIFY(f.identify());
    QVERIFY(f.enabled("pcPort"));
    QVERIFY(!f.enabled("btnComOpen"));
    QVERIFY(!f.enabled("btnTcpServerConnect"));

    // Showing the reader page before closing lets the check after the close prove that closing
    // hides it again.
    f.showPage("tsReader");
    f.click("btnClose");
    VerifyClosedState(f);
    QCOMPARE(f.text("edStatus"), QStringLiteral("Port close"));
    QCOMPARE(f.message(), QStringLiteral("Port close"));
    QCOMPARE(f.messageColor(), kYellow);
    QVERIFY(!f.shown("tsReader"));
    // Only TCP has a server to watch; QTRY_VERIFY polls because the server sees the peer go only
    // once the event loop runs.
    if (!serial)
        QTRY_VERIFY(!f.server.hasClient());

    // Closing again with nothing open still resets the window.
    f.window->CloseLink();
    VerifyClosedState(f);
    QCOMPARE(f.text("edStatus"), QStringLiteral("Port close"));
}

// Lists three ways an open can fail. An empty 'where' makes the test use a port that was listening
// a moment ago and is closed, so the refusal comes from the system.
void ShellGuiTests::failedOpen_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("where");   // port name, or TCP port text (empty: a closed port)
    QTest::addColumn<QString>("reason");  // what the status box says after the port
    QTest::newRow("tcp, nothing listening") << false << QString() << "Connection refused";
    QTest::newRow("tcp, port not a number") << false << QStringLiteral("abc") << "invalid address";
    QTest::newRow("serial, no such device") << true << QStringLiteral("/dev/gen2-no-such-port")
                                            << "No such file or directory";
}

void ShellGuiTests::failedOpen()
{
    QFETCH(bool, serial);
    QFETCH(QString, where);
    QFETCH(QString, reason);
    GuiFixture f;
    if (serial) {
        f.showLinkPage(QStringLiteral("tsCom"));
        f.setText("cmbComPort", where);
        f.click("btnComOpen");
    } else {
        if (where.isEmpty()) {
            // Listening on port 0 lets the system pick a free port; 'gone' is destroyed when this
            // block ends, so connecting to that port afterwards is refused.
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
            where = QString::number(gone.serverPort());
        }
        f.showLinkPage(QStringLiteral("tsTcpServer"));
        f.setText("cmbTcpServerIP", QStringLiteral("127.0.0.1"));
        f.setText("edTcpServerPort", where);
        f.click("btnTcpServerConnect");
    }
    // Every failure ends in the same error message, yellow colour and clear timer; only the status
    // box differs by transport.
    QCOMPARE(f.message(), QStringLiteral("Open communication port error!"));
    QCOMPARE(f.messageColor(), kYellow);
    QVERIFY(f.timer("tmrMsgClear")->isActive());
    // The status box names the port and what the system said about it.
    const QString port = serial ? where : QStringLiteral("127.0.0.1:") + where;
    QVERIFY2(f.text("edStatus").startsWith(port + QStringLiteral(": ")), qPrintable(f.text("edStatus")));
    // The match ignores case, so 'connection refused' and 'Connection refused' both pass.
    QVERIFY2(f.text("edStatus").contains(reason, Qt::CaseInsensitive), qPrintable(f.text("edStatus")));
    VerifyClosedState(f);
    // Only a successful open keeps the settings.
    QVERIFY(!CommandToolsSettings().contains(QStringLiteral("TYPE")));
}

// Calls OpenLink directly instead of clicking, because after the first exchange the connect
// buttons stay disabled, as openLink shows.
void ShellGuiTests::openingWhileOpenClosesFirst()
{
    GuiFixture f;
    QVERIFY(f.connectTcp());
    // Waits until the server has accepted the first connection, so the later check that it has no
    // client proves the old link was dropped.
    QTRY_VERIFY(f.server.hasClient());

    // A second TCP open replaces the first connection.
    f.window->OpenLink();
    QVERIFY(f.window->linkOpen());
    // A working identify shows that the replacing link carries exchanges.
    QVERIFY(f.identify());

    // A failed second open leaves the tool closed, not on the old link.
    f.showLinkPage(QStringLiteral("tsCom"));
    f.setText("cmbComPort", QStringLiteral("/dev/gen2-no-such-port"));
    // The serial page now names a device that does not exist, so this second open must fail.
    f.window->OpenLink();
    QCOMPARE(f.message(), QStringLiteral("Open communication port error!"));
    VerifyClosedState(f);
    // The earlier TCP connection must be gone as well: a failed open does not fall back to the
    // link that was open before it.
    QTRY_VERIFY(!f.server.hasClient());
}

// The damaged row fills the settings file with junk before the window saves, to show that a save
// over an unreadable file still leaves exactly the five link keys.
void ShellGuiTests::openSavesLinkSettings_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<bool>("damaged");  // the settings file is junk when the link opens
    QTest::newRow("tcp") << false << false;
    QTest::newRow("pseudo-terminal") << true << false;
    QTest::newRow("tcp, over a damaged file") << false << true;
}

void ShellGuiTests::openSavesLinkSettings()
{
    QFETCH(bool, serial);
    QFETCH(bool, damaged);
    GuiFixture f;
    if (damaged) {
        // Takes the path from QSettings itself, so the junk lands in the very file the window
        // reads and writes.
        const QString path = CommandToolsSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile conf(path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // Writes with an explicit length of 11, the whole literal without its terminating zero
        // byte.
        conf.write(QByteArray("\x01\x02junk=\x03\n[\n", 11));
    }
    // Values typed on the page that is not used are not the link's: the saved ones stay.
    if (serial) {
        f.setText("edTcpServerPort", QStringLiteral("6000"));
        f.click("btn115200");
        // btn115200 is expected to move the baud box to index 14 and parity to index 0, which the
        // saved '115200,N,8,1' and the status suffix then reflect.
        QCOMPARE(f.index("cmbComBaud"), 14);
        QCOMPARE(f.index("cmbComParity"), 0);
        QVERIFY(f.connectSerial());
        QVERIFY(f.text("edStatus").endsWith(QStringLiteral(" 115200,N,8,1")));
    } else {
        // On the TCP path the baud box is moved to index 14, yet the saved ComBaudRate below stays
        // '19200,E,8,1', since the serial page was not the one opened.
        f.setIndex("cmbComBaud", 14);
        QVERIFY(f.connectTcp());
    }
    {
        QSettings s = CommandToolsSettings();
        QCOMPARE(s.value(QStringLiteral("TYPE")).toInt(), serial ? 0 : 1);
        QCOMPARE(s.value(QStringLiteral("ComPortName")).toString(),
                 serial ? f.pty->slavePath() : QStringLiteral("COM1"));
        QCOMPARE(s.value(QStringLiteral("ComBaudRate")).toString(),
                 serial ? QStringLiteral("115200,N,8,1") : QStringLiteral("19200,E,8,1"));
        QCOMPARE(s.value(QStringLiteral("NetIP")).toString(),
                 serial ? QStringLiteral("192.168.1.101") : QStringLiteral("127.0.0.1"));
        QCOMPARE(s.value(QStringLiteral("NetPort")).toString(),
                 serial ? QStringLiteral("5001") : QString::number(f.server.port()));
        // Exactly five keys remain, so nothing from the damaged file survives the save.
        QCOMPARE(s.allKeys().size(), 5);
    }

    // The next start comes back to the same link page and values.
    MainWindow again(ToolEdition::Shipped());
    // A second window built from the same store must restore the page and the fields. Parity index
    // 2 goes with the TCP row's '19200,E,8,1', and index 0 with '115200,N,8,1'.
    QCOMPARE(Named<QTabWidget>(&again, "pcPort")->currentWidget()->objectName(),
             serial ? QStringLiteral("tsCom") : QStringLiteral("tsTcpServer"));
    QCOMPARE(Named<QComboBox>(&again, "cmbComBaud")->currentText(),
             serial ? QStringLiteral("115200") : QStringLiteral("19200"));
    QCOMPARE(Named<QComboBox>(&again, "cmbComParity")->currentIndex(), serial ? 0 : 2);
    QCOMPARE(Named<QComboBox>(&again, "cmbTcpServerIP")->currentText(),
             serial ? QStringLiteral("192.168.1.101") : QStringLiteral("127.0.0.1"));
    QCOMPARE(Named<QLineEdit>(&again, "edTcpServerPort")->text(),
             serial ? QStringLiteral("5001") : QString::number(f.server.port()));
    // A device path the system list does not show (here a pseudo-terminal) comes back
    // as it was typed.
    if (serial)
        QCOMPARE(Named<QComboBox>(&again, "cmbComPort")->currentText(), f.pty->slavePath());
}

// Each row writes a raw settings file and lists what a fresh window shows. A readable file without
// NetPort gives 5003 ('key without NetPort', 'values not understood'), while no readable file
// gives the first-start 5001.
void ShellGuiTests::settingsAtStart_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no settings at all
    QTest::addColumn<QString>("baud");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("tcpPage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comPort");  // the port box's text; empty: the first port listed

    // Rows expect this English title unless the language flag picks the traditional Chinese one.
    const QString english = QStringLiteral("Gen2 Tools D0816");
    QTest::newRow("first start") << QByteArray() << "19200" << 2 << 1 << 0 << "192.168.1.101" << "5001" << false
                                 << english << QString();
    QTest::newRow("key without NetPort")
        << QByteArray("[General]\nTYPE=1\nNetIP=10.1.2.3\n") << "19200" << 2 << 1 << 0 << "10.1.2.3" << "5003"
        << true << english << QString();
    QTest::newRow("saved serial settings")
        << QByteArray("[General]\nTYPE=0\nComBaudRate=\"115200,O,7,2\"\nNetPort=6000\n") << "115200" << 1 << 0 << 1
        << "192.168.1.101" << "6000" << false << english << QString();
    // TYPE=7 also opens on the TCP page, the unreadable baud string falls back to 19200, and the
    // unknown port name NOPE is kept as text.
    QTest::newRow("values not understood")
        << QByteArray("[General]\nTYPE=7\nComBaudRate=\"12345,X,9,3\"\nComPortName=NOPE\n") << "19200" << 2 << 1 << 1
        << "192.168.1.101" << "5003" << true << english << QStringLiteral("NOPE");
    // A language flag spelled in another case than the window expects leaves the English title.
    QTest::newRow("language flag in another case")
        << QByteArray("[General]\nLanguageFlag=chinesegb\nNetPort=5001\n") << "19200" << 2 << 1 << 0
        << "192.168.1.101" << "5001" << false << english << QString();
    QTest::newRow("traditional Chinese")
        << QByteArray("[General]\nLanguageFlag=ChineseBIG5\nNetPort=5001\n") << "19200" << 2 << 1 << 0
        << "192.168.1.101" << "5001" << false << QString::fromUtf8("Gen2工具 D0816") << QString();
    // sizeof minus one keeps the embedded zero bytes and drops only the literal's terminator; a
    // QByteArray built from the pointer alone would stop at the first zero. The TYPE and NetPort
    // lines inside it must not be taken.
    static const char damaged[] = "\x00\xff\xfe[Gen\x01\nTYPE=1\n\x00NetPort=\"7\n[\n=\n";
    QTest::newRow("damaged file")
        << QByteArray(damaged, sizeof damaged - 1) << "19200" << 2 << 1 << 0
        << "192.168.1.101" << "5001" << false << english << QString();
    QTest::newRow("zero-filled file") << QByteArray(64, '\0') << "19200" << 2 << 1 << 0 << "192.168.1.101" << "5001"
                                      << false << english << QString();
    // Without its closing bracket the header spoils the file, so TYPE=1 and NetPort=6000 are
    // ignored and the first-start values show.
    QTest::newRow("broken section header")
        << QByteArray("[General\nTYPE=1\nNetPort=6000\n") << "19200" << 2 << 1 << 0 << "192.168.1.101" << "5001"
        << false << english << QString();
    QTest::newRow("typed device path")
        << QByteArray("[General]\nTYPE=0\nComPortName=/dev/pts/77\nNetPort=5001\n") << "19200" << 2 << 1 << 0
        << "192.168.1.101" << "5001" << false << english << QStringLiteral("/dev/pts/77");
}

void ShellGuiTests::settingsAtStart()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, baud);
    QFETCH(int, parity);
    QFETCH(int, data);
    QFETCH(int, stop);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(bool, tcpPage);
    QFETCH(QString, title);
    QFETCH(QString, comPort);

    // Settings go into a fresh temporary directory, so each row starts from exactly the file it
    // writes and leaves nothing for the next row.
    QTemporaryDir dir;
    GuiFixture::isolateSettings(dir.path());
    // A null array means no file at all; QByteArray() is null, unlike an empty array.
    if (!file.isNull()) {
        // The path is the organisation directory with the application name plus '.conf', where
        // QSettings keeps native-format settings on Unix.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Corvid")));
        QFile conf(dir.filePath(QStringLiteral("Corvid/Gen1CommandTools.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(file);
    }
    MainWindow w(ToolEdition::Shipped());

    // The ports of this machine, the first one selected when the saved one is not there;
    // a saved name the list does not have was typed, and comes back as typed.
    auto *comPortBox = Named<QComboBox>(&w, "cmbComPort");
    // At least one entry must be listed, and index 0 is current in every row: a typed name saved
    // earlier is expected at the top, and the first listed port otherwise.
    QVERIFY(comPortBox->count() > 0);
    QCOMPARE(comPortBox->currentIndex(), 0);
    if (!comPort.isEmpty())
        QCOMPARE(comPortBox->currentText(), comPort);
    // Every port QSerialPortInfo reports must appear in the box; QVERIFY2 names the one that is
    // missing.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        QVERIFY2(comPortBox->findText(info.portName()) >= 0, qPrintable(info.portName()));

    QCOMPARE(Named<QComboBox>(&w, "cmbComBaud")->currentText(), baud);
    QCOMPARE(Named<QComboBox>(&w, "cmbComParity")->currentIndex(), parity);
    QCOMPARE(Named<QComboBox>(&w, "cmbComData")->currentIndex(), data);
    QCOMPARE(Named<QComboBox>(&w, "cmbComStop")->currentIndex(), stop);
    QCOMPARE(Named<QComboBox>(&w, "cmbTcpServerIP")->currentText(), ip);
    QCOMPARE(Named<QLineEdit>(&w, "edTcpServerPort")->text(), port);
    QCOMPARE(Named<QTabWidget>(&w, "pcPort")->currentWidget()->objectName(),
             tcpPage ? QStringLiteral("tsTcpServer") : QStringLiteral("tsCom"));
    QCOMPARE(w.windowTitle(), title);
    // The English menu action is checked exactly when the English title is shown.
    QCOMPARE(w.findChild<QAction *>(QStringLiteral("mnuEnglish"))->isChecked(),
             title == QLatin1String("Gen2 Tools D0816"));
    // Starting from saved settings leaves the link closed.
    QVERIFY(!w.linkOpen());
}

// ownPage is empty for editions without a page of their own. moduleOptions marks the editions that
// also hide the security page and the About action.
void ShellGuiTests::editions_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("traceShown");
    QTest::addColumn<QString>("ownPage");  // tsFactory or tsCEFCC, shown from the start
    QTest::addColumn<bool>("moduleOptions");

    QTest::newRow("shipped") << "Shipped" << "Gen2 Tools D0816" << false << "" << false;
    QTest::newRow("command") << "Command" << "Gen2 Command Tools D0816" << true << "" << false;
    QTest::newRow("factory") << "Factory" << "Gen2 Factory Tools D0816" << false << "tsFactory" << false;
    QTest::newRow("all pages") << "AllPages" << "Gen2 Command Tools D0816" << true << "" << false;
    QTest::newRow("lynx") << "Lynx" << "Lynx Tools D0816" << false << "" << true;
    QTest::newRow("lynx factory") << "LynxFactory" << "Lynx Factory Tools D0816" << false << "tsFactory" << true;
    QTest::newRow("net module") << "NetModule" << "ZIRIRE/DUVIVO/DID3O Tools D0816" << false << "" << true;
    QTest::newRow("rf test") << "RfTest" << "Gen2 Command Tools D0816 --- CE/FCC" << true << "tsCEFCC" << false;
}

void ShellGuiTests::editions()
{
    QFETCH(QString, edition);
    QFETCH(QString, title);
    QFETCH(bool, traceShown);
    QFETCH(QString, ownPage);
    QFETCH(bool, moduleOptions);
    // FromName turns the row's name into an edition, and the fixture builds its window for that
    // edition.
    const ToolEdition e = ToolEdition::FromName(edition);
    GuiFixture f(e);

    QCOMPARE(f.window->windowTitle(), title);
    QCOMPARE(f.shown("pnResp"), traceShown);
    QCOMPARE(f.shown("tsFactory"), ownPage == QLatin1String("tsFactory"));
    QCOMPARE(f.shown("tsCEFCC"), ownPage == QLatin1String("tsCEFCC"));
    QVERIFY(f.shown("tsCommon"));
    QVERIFY(f.shown("tsComm"));
    // Device pages wait for identification unless the edition keeps them all.
    QCOMPARE(f.shown("tsReader"), e.allPages());
    QCOMPARE(f.shown("tsCard"), e.allPages());
    QCOMPARE(f.shown("tsSecurity"), !moduleOptions);
    // Module editions address their devices by serial number, with CRC, at 115200.
    QCOMPARE(f.checked("chkSN"), moduleOptions);
    QCOMPARE(f.checked("chkCRC"), moduleOptions);
    QCOMPARE(f.action("mnuAbout")->isVisible(), !moduleOptions);
    // Reads the baud box's text through the fixture, so a module edition must start at 115200
    // before anything is loaded or typed.
    QCOMPARE(f.text("cmbComBaud"), moduleOptions ? QStringLiteral("115200") : QStringLiteral("19200"));

    QVERIFY(f.connectTcp());
    // After a TCP open the tabs move to the edition's own page when it has one and to the common
    // page otherwise; the RF test row, for example, must land on tsCEFCC.
    QCOMPARE(CurrentPage(f), ownPage.isEmpty() ? QStringLiteral("tsCommon") : ownPage);
    // Each edition keeps its own settings key.
    const QString key = e.lynx() ? QStringLiteral("LynxTools")
                        : e.netModule() ? QStringLiteral("Gen1NMTools")
                                        : QStringLiteral("Gen1CommandTools");
    // The chained conditional tests lynx first, then netModule, and otherwise falls back to the
    // default key; TYPE=1 there records the TCP open under that edition's key.
    QCOMPARE(QSettings(QStringLiteral("Corvid"), key).value(QStringLiteral("TYPE")).toInt(), 1);
}
