// Around the pages: the trace in every edition (View menu, local times, the lines kept,
// Save trace, Trace to file), the link state beside the link strip, the edition chosen
// on the command line, the About box's version, the tooltips, and the buttons the device
// has no command for.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_fixture.h"
#include "shell/start_options.h"
#include "shell/tool_tips.h"
#include "shell/trace_log.h"
#include "ui/controls.h"
#include "ui/ui_text.h"

namespace {

QStringList ReadLines(const QString &path)
{
    // A file that cannot be opened gives an empty list, the same as an empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The final newline would leave an empty last element; it is dropped so the count equals the
    // number of lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The fields after the timestamp; the timestamp checked to lie within [from, to].
QStringList FieldsAfterTime(const QString &line, const QDateTime &from, const QDateTime &to)
{
    // A trace line has tab-separated fields: the time, then "TX" or "RX", the bytes and, for
    // answers, a verdict.
    QStringList fields = line.split(QLatin1Char('\t'));
    const QDateTime when = QDateTime::fromString(fields.value(0), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // msecsTo(from) > 0 means the time is before from, and msecsTo(to) < 0 means it is after to.
    // Either case, or a time that does not parse, returns one "bad time" field so QCOMPARE shows
    // the bad time.
    if (!when.isValid() || when.msecsTo(from) > 0 || when.msecsTo(to) < 0)
        return {QStringLiteral("bad time: ") + fields.value(0)};
    fields.removeFirst();
    return fields;
}

// The kinds of answer savedTraceLines provokes. They are passed through the data table as int.
enum class Answer { Ok, Silent, Status, BadCrc };

}  // namespace

class ShellAroundTests : public QObject {
    Q_OBJECT
private slots:
    void viewMenuTogglesTheTrace_data();
    void viewMenuTogglesTheTrace();
    void savedTraceLines_data();
    void savedTraceLines();
    void everyAnswerInTheTrace_data();
    void everyAnswerInTheTrace();
    void traceToFileUntilTurnedOff();
    void traceKeepsTheLastLines();
    void traceFileThatCannotBeWritten_data();
    void traceFileThatCannotBeWritten();
    void linkState_data();
    void linkState();
    void editionFromTheCommandLine();
    void aboutNamesTheVersion();
    void toolTips_data();
    void toolTips();
    void buttonsWithoutDeviceCommand_data();
    void buttonsWithoutDeviceCommand();
};

void ShellAroundTests::viewMenuTogglesTheTrace_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("shownAtStart");
    // Only the Command edition shows the trace panel at start.
    QTest::newRow("shipped") << "Shipped" << false;
    QTest::newRow("command") << "Command" << true;
    QTest::newRow("factory") << "Factory" << false;
}

void ShellAroundTests::viewMenuTogglesTheTrace()
{
    QFETCH(QString, edition);
    QFETCH(bool, shownAtStart);
    // The pointer from EditionByName is dereferenced unchecked, so every name here must be a known
    // edition.
    GuiFixture f(*EditionByName(edition));
    QAction *view = f.action("mnuTrace");
    QCOMPARE(f.shown("pnResp"), shownAtStart);
    QCOMPARE(view->isChecked(), shownAtStart);
    QVERIFY(!view->shortcut().isEmpty());
    const int startHeight = f.window->height();

    view->trigger();
    QCOMPARE(f.shown("pnResp"), !shownAtStart);
    QCOMPARE(view->isChecked(), !shownAtStart);
    QCOMPARE(f.window->height() > startHeight, !shownAtStart);
    // The choice outlives a language switch, which lays the window out again.
    f.window->mnuSimplifiedClick();
    QCOMPARE(f.shown("pnResp"), !shownAtStart);
    f.window->mnuEnglishClick();

    view->trigger();
    QCOMPARE(f.shown("pnResp"), shownAtStart);
    QCOMPARE(f.window->height(), startHeight);
}

void ShellAroundTests::savedTraceLines_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("withBytes");
    QTest::newRow("ok") << int(Answer::Ok) << "ok" << true;
    QTest::newRow("time-out") << int(Answer::Silent) << "time-out" << false;
    QTest::newRow("status code") << int(Answer::Status) << "status 0x3000 Command Error!" << true;
    QTest::newRow("CRC error") << int(Answer::BadCrc) << "CRC error" << true;
}

void ShellAroundTests::savedTraceLines()
{
    QFETCH(int, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, withBytes);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    SimFaults faults;
    switch (Answer(answer)) {
    case Answer::Ok: break;
    case Answer::Silent: faults.silent = true; break;
    case Answer::Status: faults.status = 0x3000; break;
    case Answer::BadCrc:
        // chkCRC is ticked before the CRC is corrupted, so the window's verdict is "CRC error".
        f.setChecked("chkCRC", true);
        faults.corruptCrc = true;
        break;
    }
    f.device.setNextFaults(faults);
    // before and after bracket the click; both trace lines must carry a time between them.
    const QDateTime before = QDateTime::currentDateTime();
    f.click("btnGetVersion");
    const QDateTime after = QDateTime::currentDateTime();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    QVERIFY(f.window->saveTrace(path));
    const QStringList lines = ReadLines(path);
    // Exactly one TX line and one RX line. A time-out still writes an RX line, with no bytes.
    QCOMPARE(lines.size(), 2);
    // The request's bytes as sent; the answer's as the panel shows them, or none.
    QCOMPARE(FieldsAfterTime(lines[0], before, after),
             (QStringList{QStringLiteral("TX"), f.text("edRequest").trimmed()}));
    const QStringList rx = FieldsAfterTime(lines[1], before, after);
    QCOMPARE(rx.size(), 3);
    QCOMPARE(rx[0], QStringLiteral("RX"));
    QCOMPARE(rx[2], verdict);
    if (withBytes) {
        QVERIFY(!rx[1].isEmpty());
        // The panel shows more after the bytes, so only the prefix plus a space is compared.
        QVERIFY2(f.text("edResponse").startsWith(rx[1] + QLatin1Char(' ')), qPrintable(rx[1]));
    } else {
        QCOMPARE(rx[1], QString());
    }
    // The fixed-width time format sorts as text, so TX comes before RX unless the first 23
    // characters, the whole time, are equal.
    QVERIFY(lines[0] < lines[1] || lines[0].left(23) == lines[1].left(23));
    // mid(11, 12) skips the 10-character date and the space, leaving HH:mm:ss.zzz, which the
    // request-time label must match.
    QCOMPARE(f.text("lblRequestTime"), lines[0].mid(11, 12));
    QVERIFY(f.messageBoxes.isEmpty());
}

void ShellAroundTests::everyAnswerInTheTrace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("exchanges");
    // Get S/N takes two exchanges, the others one. Each exchange is a TX line and an RX line.
    QTest::newRow("COMMON Get S/N") << "btnGetSN" << 2;
    QTest::newRow("COMMON Get Version") << "btnGetVersion" << 1;
    QTest::newRow("COMMON Get ID") << "btnGetID" << 1;
}

void ShellAroundTests::everyAnswerInTheTrace()
{
    // Whichever page asked, each answer's bytes are in the trace's lines as the panel
    // showed them.
    QFETCH(QString, button);
    QFETCH(int, exchanges);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    // Keeping exactly 2 × exchanges lines drops the identification's lines and leaves only this
    // click's.
    f.window->traceLog().setMaxLines(2 * exchanges);
    f.click(button);
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
    const QStringList lines = f.window->traceLog().lines();
    QCOMPARE(lines.size(), 2 * exchanges);
    for (int i = 0; i < lines.size(); i += 2) {
        const QStringList tx = lines[i].split(QLatin1Char('\t'));
        const QStringList rx = lines[i + 1].split(QLatin1Char('\t'));
        QCOMPARE(tx.value(1), QStringLiteral("TX"));
        QCOMPARE(rx.value(1), QStringLiteral("RX"));
        // Each answer's bytes are expected to begin with "06 00", whatever the page.
        QVERIFY2(rx.value(2).startsWith(QStringLiteral("06 00")), qPrintable(lines[i + 1]));
        QCOMPARE(rx.value(3), QStringLiteral("ok"));
    }
    // The panel shows the last answer.
    QVERIFY(f.text("edResponse").startsWith(lines.last().split(QLatin1Char('\t')).value(2)));
}

void ShellAroundTests::traceToFileUntilTurnedOff()
{
    GuiFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.txt"));
    QVERIFY(f.connectTcp());
    QVERIFY(f.window->traceToFile(path));
    QVERIFY(f.action("mnuTraceToFile")->isChecked());
    f.click("btnGetVersion");
    f.click("btnGetID");
    // Each frame is in the file as soon as it is traced, not when the file is closed.
    QCOMPARE(ReadLines(path), f.window->traceLog().lines());
    QCOMPARE(ReadLines(path).size(), 4);

    // An empty path turns tracing to file off; it returns false and unticks the menu item.
    QVERIFY(!f.window->traceToFile(QString()));
    QVERIFY(!f.action("mnuTraceToFile")->isChecked());
    f.click("btnGetVersion");
    QCOMPARE(ReadLines(path).size(), 4);
    // The file stays at 4 lines while memory goes on to 6.
    QCOMPARE(f.window->traceLog().lines().size(), 6);

    // Turned on again, the file grows on.
    QVERIFY(f.window->traceToFile(path));
    f.click("btnGetID");
    // The file is appended to, not truncated: 4 + 2 = 6 lines.
    QCOMPARE(ReadLines(path).size(), 6);

    // The history window shows the lines in memory and follows new ones.
    f.action("mnuTraceHistory")->trigger();
    auto *history = f.window->findChild<QPlainTextEdit *>(QStringLiteral("moTraceHistory"));
    QVERIFY(history);
    QCOMPARE(history->toPlainText().split(QLatin1Char('\n')), f.window->traceLog().lines());
    f.click("btnGetVersion");
    QCOMPARE(history->toPlainText().split(QLatin1Char('\n')), f.window->traceLog().lines());
}

void ShellAroundTests::traceKeepsTheLastLines()
{
    GuiFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.txt"));
    QVERIFY(f.connectTcp());
    // Memory keeps the last 3 lines. The file is not limited and gets all 6 lines of the three
    // clicks.
    f.window->traceLog().setMaxLines(3);
    QVERIFY(f.window->traceToFile(path));
    for (const char *button : {"btnGetVersion", "btnGetID", "btnGetVersion"})
        f.click(QLatin1String(button));
    const QStringList all = ReadLines(path);
    QCOMPARE(all.size(), 6);
    QCOMPARE(f.window->traceLog().lines(), all.mid(3));
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    // saveTrace writes the lines in memory, not the whole history.
    QVERIFY(f.window->saveTrace(saved));
    QCOMPARE(ReadLines(saved), all.mid(3));
}

void ShellAroundTests::traceFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("path");
    // The no-such-folder path fails at open, so it gets a box and traceToFile returns false.
    // /dev/full opens but fails at the first write, which is reported on the status line instead.
    QTest::addColumn<bool>("opens");  // the failure comes at the first write, not at the open
    QTest::newRow("no such folder") << "/nonexistent-folder-of-the-test/trace.txt" << false;
    QTest::newRow("device full") << "/dev/full" << true;
}

void ShellAroundTests::traceFileThatCannotBeWritten()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);
    if (opens && !QFile::exists(path))
        QSKIP("no /dev/full on this system");
    GuiFixture f;
    QVERIFY(f.connectTcp());
    // The return value says whether the file opened.
    QCOMPARE(f.window->traceToFile(path), opens);
    QCOMPARE(f.messageBoxes.size(), opens ? 0 : 1);
    f.click("btnGetVersion");
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
    // Either way, tracing to file is off after the first exchange.
    QVERIFY(!f.action("mnuTraceToFile")->isChecked());
    if (opens)
        QVERIFY2(f.text("edStatus").startsWith(QStringLiteral("Trace file cannot be written: /dev/full")),
                 qPrintable(f.text("edStatus")));
    // Said once: the exchanges after it say nothing more, and the tool goes on.
    f.window->ShowStatus(QString());
    f.click("btnGetID");
    QCOMPARE(f.message(), QStringLiteral("Command ok."));
    QCOMPARE(f.text("edStatus"), QString());
    QCOMPARE(f.messageBoxes.size(), opens ? 0 : 1);
    // The lines in memory are kept regardless: two exchanges, four lines.
    QCOMPARE(f.window->traceLog().lines().size(), 4);

    // Saving there fails with one box and keeps the lines.
    f.messageBoxes.clear();
    // A failed save gives exactly one box and leaves memory untouched.
    QVERIFY(!f.window->saveTrace(QStringLiteral("/nonexistent-folder-of-the-test/saved.txt")));
    QCOMPARE(f.messageBoxes.size(), 1);
    QCOMPARE(f.window->traceLog().lines().size(), 4);
}

void ShellAroundTests::linkState_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("pseudo-terminal") << true;
}

void ShellAroundTests::linkState()
{
    QFETCH(bool, serial);
    GuiFixture f;
    // Nothing was tried yet: no failure on the result line.
    QCOMPARE(f.text("lblLinkState"), QStringLiteral("Closed"));
    QCOMPARE(f.message(), QStringLiteral("Message"));
    QVERIFY(f.messageColor() != kYellow);

    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    const QString open = serial ? QStringLiteral("Serial") : QStringLiteral("TCP");
    QCOMPARE(f.text("lblLinkState"), open);
    // The tooltip names the endpoint: the pseudo-terminal's path or the loopback address.
    QVERIFY(f.control("lblLinkState")->toolTip().contains(serial ? f.pty->slavePath() : QStringLiteral("127.0.0.1")));
    // Results and status texts go elsewhere.
    f.device.setNextFaults([] { SimFaults s; s.silent = true; return s; }());
    f.click("btnGetVersion");
    QCOMPARE(f.message(), QStringLiteral("Command error!"));
    QCOMPARE(f.text("lblLinkState"), open);
    f.window->mnuSimplifiedClick();  // the switch closes the link, and says so
    QCOMPARE(f.text("lblLinkState"), QString::fromUtf8("关闭"));
    QCOMPARE(f.message(), QString::fromUtf8("语言已切换：连接阜已关闭。"));
    // The link is already closed, so switching back must not repeat the closing message.
    f.window->mnuEnglishClick();  // no link to close
    QVERIFY(f.message() != QStringLiteral("Language changed: the link is closed."));

    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    f.click("btnClose");
    QCOMPARE(f.text("lblLinkState"), QStringLiteral("Closed"));
    QCOMPARE(f.message(), QStringLiteral("Port close"));

    QVERIFY(serial ? f.connectSerial() : f.connectTcp());
    // The device vanishes while an exchange waits for it.
    f.device.setNextFaults([] { SimFaults s; s.delayMs = 800; return s; }());
    f.onNextRequest([&] { f.device.dropLink(); });
    f.click("btnGetVersion");
    QTRY_COMPARE(f.text("lblLinkState"), QStringLiteral("Lost"));
    QVERIFY(!f.window->linkOpen());
}

void ShellAroundTests::editionFromTheCommandLine()
{
    // The list stands for argv. "Shipped" is the default edition and "0.1" the version to print;
    // --edition must override the default and leave the action Run.
    const StartOptions start =
        ParseStartArguments({"gen2tool", "--edition", "Factory"}, QStringLiteral("Shipped"), QStringLiteral("0.1"));
    QCOMPARE(int(start.action), int(StartOptions::Action::Run));
    GuiFixture f(start.edition);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Gen2 Factory Tools D0816"));
    QVERIFY(f.shown("tsFactory"));
}

void ShellAroundTests::buttonsWithoutDeviceCommand_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    // Rows are named after their buttons. Each button must answer locally without touching the
    // link.
    for (const char *b : {"btnSetMasterPIN", "btnGetMasterPIN", "btnSetMasterUID", "btnGetMasterUID"})
        QTest::newRow(b) << "tsClock" << b;
    for (const char *b : {"btnPrintData", "btnPrintCode", "btnPrintStatus"})
        QTest::newRow(b) << "tsPrint" << b;
    for (const char *b : {"btnRepStatus", "btnRepData"})
        QTest::newRow(b) << "tsRepeater" << b;
}

void ShellAroundTests::buttonsWithoutDeviceCommand()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    // The AllPages edition is used so every page named in the data exists.
    GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")));
    QVERIFY(f.connectTcp());
    f.showPage(page);
    // Cleared right before the click, so any request the button sent would show.
    f.clearRequests();
    f.click(button);
    // Said as the Nova time-zone Set says it, and nothing sent.
    QCOMPARE(f.message(), QStringLiteral("No device command for this record!"));
    QCOMPARE(f.messageColor(), kYellow);
    QVERIFY(f.requests().isEmpty());
}

// The About box keeps its text and names the version that `gen2tool --version` prints.
void ShellAroundTests::aboutNamesTheVersion()
{
    GuiFixture f;
    f.action("mnuAbout")->trigger();
    // The box is the About text, two newlines and GEN2_VERSION after the program name.
    // messageBoxes must hold only this one box.
    QCOMPARE(f.messageBoxes, QStringList{Text(TextId::AboutText, 0) + QStringLiteral("\n\ngen2tool " GEN2_VERSION)});
}

void ShellAroundTests::toolTips_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Simplified Chinese") << 1;
    QTest::newRow("Traditional Chinese") << 2;
}

void ShellAroundTests::toolTips()
{
    QFETCH(int, language);
    GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")));
    if (language == 1)
        f.window->mnuSimplifiedClick();
    if (language == 2)
        f.window->mnuTraditionalClick();
    // Every row names a control of the window and puts its sentence on it.
    for (const ToolTipRow &row : ToolTipList()) {
        QWidget *w = f.control(QLatin1String(row.control));
        QVERIFY2(w, row.control);
        // A missing sc or tc falls back to the English sentence.
        const char *want = language == 1 && row.sc ? row.sc : language == 2 && row.tc ? row.tc : row.en;
        QCOMPARE(w->toolTip(), QString::fromUtf8(want));
    }
    // Every button of the COMMON page and of the link strip has one.
    for (const char *parent : {"tsCommon", "pcPort"}) {
        const auto buttons = f.control(QLatin1String(parent))->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
    }
}

QTEST_MAIN(ShellAroundTests)
#include "shell_around_tests.moc"
