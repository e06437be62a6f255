// gen2tool's command line: which edition starts, what is answered on the terminal
// without a window, and what is refused.
#include <QProcess>
#include <QtTest>

#include "shell/start_options.h"

// Qt Test runs each slot once per row that its _data slot adds, and the slot fetches that row's
// columns by name.
class StartOptionsTests : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void program_data();
    void program();
};

void StartOptionsTests::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("edition");  // the edition that starts, for Run
    QTest::addColumn<QString>("text");     // a part of the text printed
    using A = StartOptions::Action;
    // ParseStartArguments is given Lynx as the built edition and 9.8 as the version, so a run with
    // no arguments starts Lynx and the version row expects 'gen2tool 9.8'.
    QTest::newRow("nothing: the built edition") << QStringList{} << int(A::Run) << "Lynx" << "";
    QTest::newRow("edition as next word") << QStringList{"--edition", "Factory"} << int(A::Run) << "Factory" << "";
    // The name after '=' matches NetModuleFactory regardless of case.
    QTest::newRow("edition after =, any case") << QStringList{"--edition=netmodulefactory"} << int(A::Run)
                                               << "NetModuleFactory" << "";
    QTest::newRow("shipped over a built edition") << QStringList{"--edition", "Shipped"} << int(A::Run) << "Shipped"
                                                  << "";
    QTest::newRow("Qt's own options left to Qt") << QStringList{"-platform", "offscreen", "--edition", "RfTest"}
                                                  << int(A::Run) << "RfTest" << "";
    // --help is chosen even after an edition that would otherwise be refused; its text shows the
    // option's usage.
    QTest::newRow("help wins over a bad edition") << QStringList{"--edition", "Nope", "--help"} << int(A::Help) << ""
                                                  << "--edition NAME";
    QTest::newRow("short help") << QStringList{"-h"} << int(A::Help) << "" << "LynxFactory";
    QTest::newRow("version") << QStringList{"--version"} << int(A::Version) << "" << "gen2tool 9.8";
    // A refusal lists the known edition names, so the row checks a run of them.
    QTest::newRow("unknown edition") << QStringList{"--edition", "Nope"} << int(A::Refuse) << ""
                                     << "Shipped, Command, Factory, AllPages, NetModule";
    QTest::newRow("edition without a name") << QStringList{"--edition"} << int(A::Refuse) << "" << "needs a name";
    QTest::newRow("empty edition") << QStringList{"--edition="} << int(A::Refuse) << "" << "unknown edition ''";
    QTest::newRow("unknown long option") << QStringList{"--model", "1"} << int(A::Refuse) << "" << "'--model'";
}

void StartOptionsTests::parse()
{
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, edition);
    QFETCH(QString, text);
    // The program name goes first, as argv[0] would.
    const StartOptions o = ParseStartArguments(QStringList{"gen2tool"} + args, QStringLiteral("Lynx"),
                                               QStringLiteral("9.8"));
    QCOMPARE(int(o.action), action);
    // An empty expected text is contained in any string, so rows with "" check only the action.
    QVERIFY2(o.text.contains(text), qPrintable(o.text));
    if (o.action != StartOptions::Action::Run)
        return;
    // The result is dereferenced without a check, so every Run row must name an edition that
    // EditionByName knows.
    const ToolEdition want = *EditionByName(edition);
    QCOMPARE(o.edition.IsFactory, want.IsFactory);
    QCOMPARE(o.edition.IsAllPages, want.IsAllPages);
    QCOMPARE(o.edition.IsNetModule, want.IsNetModule);
    QCOMPARE(o.edition.IsToolsTitle, want.IsToolsTitle);
    QCOMPARE(o.edition.IsLynx, want.IsLynx);
    QCOMPARE(o.edition.IsRfTest, want.IsRfTest);
}

void StartOptionsTests::program_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("onStdout");  // where the text goes
    QTest::addColumn<QString>("text");
    QTest::newRow("help") << QStringList{"--help"} << 0 << true << "--edition NAME";
    QTest::newRow("version") << QStringList{"--version"} << 0 << true << "gen2tool ";
    QTest::newRow("unknown edition") << QStringList{"--edition", "Nope"} << 2 << false << "RfTest";
}

void StartOptionsTests::program()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(bool, onStdout);
    QFETCH(QString, text);
    // No display of any kind: a window could not open, so only the command line answers.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed too, so nothing forces a platform such as offscreen; help,
    // version and refusals must be answered before any platform is needed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GEN2TOOL_PATH), args);
    // Returns false if the process fails to start or is still running after 30 seconds, so the row
    // fails instead of hanging.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2((onStdout ? out : err).contains(text), qPrintable(out + err));
    // The other stream must stay empty: help and version never write to stderr, and the refusal
    // never writes to stdout.
    QVERIFY2((onStdout ? err : out).isEmpty(), qPrintable(out + err));
}

// Builds a main with a QCoreApplication and no GUI. The .moc include supplies the Q_OBJECT code
// for a class defined in this .cpp.
QTEST_GUILESS_MAIN(StartOptionsTests)
#include "start_options_tests.moc"
