// gen2ctl keeps its word: the exit status of each case of its table, numbers and texts
// in the JSON of every command, and --reconnect going on where a lost link stopped.
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include "ctl_fixture.h"

namespace {

// Splits standard output into lines, skipping empty ones, and parses each line on its own. A line
// that is not a JSON object still yields an entry, an empty QJsonObject, so plain text mixed into
// --json output is caught by the caller's non-empty check instead of being dropped unseen.
QList<QJsonObject> JsonLines(const QString &out)
{
    QList<QJsonObject> objects;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(line.toUtf8(), &e);
        objects << (e.error == QJsonParseError::NoError && d.isObject() ? d.object() : QJsonObject());
    }
    return objects;
}

// Ctrl-C once the device has taken this many polls for reads.
void InterruptAfterPolls(CtlFixture &f, int polls)
{
    // The lambda holds the reader pointer, not the fixture, and the device is the connection's
    // context, so the connection ends with the device. It fires on every request: once polls()
    // reaches the count, each later request asks for the interrupt again.
    ReaderModel *reader = f.reader;
    QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [reader, polls] {
        if (reader->polls() >= polls)
            CtlInterrupt::request();
    });
}

// Chooses what exitStatusOfRuns does to the fixture before the run: Log5 fills 5 log records,
// Cards3 fills 3 cards, Poll3 arms a Ctrl-C after 3 reader polls, and None leaves the simulator as
// the fixture made it.
enum class Setup { None, Log5, Cards3, Poll3 };

// The header names the card columns whose JSON kinds jsonOfEveryCommand checks. Row 1 has uid 1A
// and pin 12, and row 2 has uid 1B and admin 1. bad.csv appends a row 3 with an empty uid.
const char *const kCardFile = "no,uid,pin,start,end,access,week,ts1,te1,ts2,te2,ts3,te3,admin,disabled,black,name\n"
                              "1,1A,12,,,,,,,,,,,0,0,0,A\n2,1B,,,,,,,,,,,,1,0,0,B\n";

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// slot with the same name.
class CtlWordTests : public QObject {
    Q_OBJECT
private slots:
    // Cases of the exit-status table that need a device behind the link.
    void exitStatusOfRuns_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        // This is matched with contains(), so the empty text in the identify row matches any
        // standard error, and that row checks only the exit status.
        QTest::addColumn<QString>("err");  // part of what standard error says
        QTest::newRow("identify") << int(Setup::None) << QStringList{"identify"} << 0 << "";
        // With --interval 0 monitor polls without pause and ends only through the interrupt armed
        // by Poll3, which must give exit 1 and the word "interrupted".
        QTest::newRow("monitor ended by Ctrl-C") << int(Setup::Poll3) << QStringList{"monitor", "--interval", "0"} << 1
                                                 << "interrupted";
        QTest::newRow("log dump from past the end") << int(Setup::Log5) << QStringList{"log", "dump", "--from", "9"} << 1
                                                    << "no log record with index 9";
        QTest::newRow("log dump of an empty log") << int(Setup::None) << QStringList{"log", "dump"} << 0 << "the log is empty";
        QTest::newRow("log dump whole") << int(Setup::Log5) << QStringList{"log", "dump"} << 0 << "5 records";
        // The fill holds 3 cards, so slot 70000 is past the table and must fail with exit 1 rather
        // than write nothing and succeed.
        QTest::newRow("cards export from past the table") << int(Setup::Cards3)
                                                          << QStringList{"cards", "export", "--from", "70000"} << 1
                                                          << "no slot 70000";
        QTest::newRow("cards export of an empty table") << int(Setup::None) << QStringList{"cards", "export"} << 0
                                                        << "0 cards written";
        // The device's answer to this command is reported with its status word on standard error,
        // and the run exits 1.
        QTest::newRow("refused command") << int(Setup::None) << QStringList{"send", "8061", "05"} << 1 << "status 0x4000";
    }

    void exitStatusOfRuns()
    {
        QFETCH(int, setup);
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QString, err);
        // Each row gets a fresh fixture, so a fill or an armed interrupt from one row never
        // reaches the next.
        CtlFixture f;
        if (Setup(setup) == Setup::Log5)
            f.ctl->fillLog(5);
        if (Setup(setup) == Setup::Cards3)
            f.ctl->fillCards(3);
        if (Setup(setup) == Setup::Poll3)
            InterruptAfterPolls(f, 3);
        // run() returns the exit status and leaves the captured output in f.out and f.err.
        QCOMPARE(f.run(args), exit);
        QVERIFY2(f.err.contains(err), qPrintable(f.err));
    }

    // A host name reaches the simulator as its address does.
    void hostName()
    {
        CtlFixture f;
        // The --tcp target is built here with the name localhost and the fixture's ephemeral port,
        // instead of the address the fixture uses itself. The check is on the aligned plain-text
        // line.
        QCOMPARE(f.run({"--tcp", QStringLiteral("localhost:%1").arg(f.server.port()), "identify"}, false), 0);
        QVERIFY(f.out.contains(QStringLiteral("serial    10010001")));
    }

    // Every command's JSON: each key always of one kind, numbers as numbers.
    void jsonOfEveryCommand()
    {
        // Each kind picks one QJsonValue test. Number uses isDouble because QJsonValue keeps every
        // JSON number as a double.
        enum Kind { Number, Text, Bool, Array };
        const QMap<QString, Kind> kinds{
            // identify, send, clock
            {"model", Text}, {"name", Text}, {"serial", Text}, {"id", Number}, {"firmware", Text}, {"version", Text},
            {"command", Text}, {"ok", Bool}, {"result", Text}, {"status", Text}, {"data", Text},
            {"clock", Text}, {"extra", Number},
            // log rows and summary
            {"index", Number}, {"date_time", Text}, {"type", Text}, {"card", Text}, {"door", Number},
            {"channel", Number}, {"raw", Text}, {"records", Number}, {"first", Number}, {"last", Number}, {"csv", Text},
            // card rows and summaries
            {"no", Number}, {"uid", Text}, {"pin", Text}, {"start", Text}, {"end", Text}, {"access", Text},
            {"week", Text}, {"ts1", Text}, {"te1", Text}, {"ts2", Text}, {"te2", Text}, {"ts3", Text}, {"te3", Text},
            {"admin", Number}, {"disabled", Number}, {"black", Number}, {"cards", Number}, {"rows", Number},
            {"added", Number}, {"refused", Array}, {"sent", Number}, {"problems", Array},
            // monitor
            {"time", Text}, {"kind", Text}, {"text", Text}, {"di", Text}, {"event_time", Text}};
        // The log's record type is a number in a log row and a text ("0101") in a read.
        const QMap<QString, Kind> logRow{{"type", Number}};

        // One fixture serves every run below, so the log, the cards, both CSV files and the
        // reader's queued card, PIN and event are all set up once before the loop.
        CtlFixture f;
        f.ctl->fillLog(3);
        f.ctl->fillCards(2);
        f.write("cards.csv", kCardFile);
        f.write("bad.csv", QByteArray(kCardFile) + "3,,,,,,,,,,,,,0,0,0,C\n");
        f.reader->pushCard(0x1234);
        f.reader->pushPin("5678");
        f.reader->pushEvent(ReaderModel::kTypeEventCard, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)), 77, 16);
        // logRows marks the run whose objects are log rows, where "type" must be a number rather
        // than text.
        struct Run {
            QStringList args;
            bool logRows;
        };
        const QList<Run> runs{
            {{"identify"}, false},
            {{"send", "0003"}, false},
            {{"send", "8061", "05"}, false},
            {{"clock", "set", "2026-03-04 05:06:07"}, false},
            {{"clock", "get"}, false},
            {{"log", "dump"}, true},
            {{"log", "dump", "--csv", f.path("log.csv")}, false},
            {{"cards", "export"}, false},
            {{"cards", "export", "--csv", f.path("out.csv")}, false},
            {{"cards", "import", "--csv", f.path("cards.csv")}, false},
            {{"cards", "import", "--csv", f.path("bad.csv")}, false},
            {{"monitor", "--interval", "0"}, false},
        };
        // Armed once for the whole loop. The monitor run is ended by this Ctrl-C.
        InterruptAfterPolls(f, 3);
        QSet<QString> seen;
        for (const Run &run : runs) {
            // Once the poll count is reached the handler keeps asking for the interrupt, so a
            // request left over from one run is cleared before the next run starts.
            CtlInterrupt::clear();
            f.run(QStringList{"--json"} + run.args);
            const QList<QJsonObject> objects = JsonLines(f.out);
            QVERIFY2(!objects.isEmpty(), qPrintable(run.args.join(' ')));
            for (const QJsonObject &o : objects) {
                // An empty object here means a line that was not a JSON object, and the whole
                // output is printed to show it.
                QVERIFY2(!o.isEmpty(), qPrintable(run.args.join(' ') + QStringLiteral(": ") + f.out));
                for (auto it = o.begin(); it != o.end(); ++it) {
                    const QString where = run.args.join(' ') + QStringLiteral(": ") + it.key();
                    // Any key missing from kinds fails the check, so every new key a command
                    // prints has to be added to the table with its kind.
                    QVERIFY2(kinds.contains(it.key()), qPrintable(where));
                    // For example, "type" must be a number in a "log dump" run, but in any other
                    // run it takes kinds' Text entry, such as "0101".
                    const Kind want = run.logRows && logRow.contains(it.key()) ? logRow[it.key()] : kinds[it.key()];
                    const bool ok = want == Number ? it->isDouble()
                                    : want == Text ? it->isString()
                                    : want == Bool ? it->isBool()
                                                   : it->isArray();
                    QVERIFY2(ok, qPrintable(where));
                    seen << it.key();
                }
            }
        }
        // Every kind above was met, so none of the rows is a dead letter.
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            QVERIFY2(seen.contains(it.key()), qPrintable(it.key()));
    }

    // The device drops the link once during the run; with --reconnect the run opens it
    // again and ends complete, nothing twice, nothing missed.
    void reconnectGoesOn_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::newRow("log dump") << QStringList{"log", "dump"} << 0;
        QTest::newRow("cards export") << QStringList{"cards", "export"} << 0;
        // Monitor is ended by the interrupt requested in the handler below, so its expected exit
        // status is 1.
        QTest::newRow("monitor") << QStringList{"monitor", "--interval", "0"} << 1;  // Ctrl-C at the end
    }

    void reconnectGoesOn()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        CtlFixture f;
        // The log and the card table each get 8 entries and the reader gets 4 cards. That gives
        // every kind of run more than three requests, so the fourth request, the one that drops,
        // falls inside the run.
        f.ctl->fillLog(8);
        f.ctl->fillCards(8);
        for (uint64_t card = 1; card <= 4; ++card)
            f.reader->pushCard(card);
        // The fourth request of the run's own kind is not answered: the link drops.
        const uint16_t command = args[0] == "log" ? 0x8061 : args[0] == "cards" ? 0x8052 : 0x0101;
        int n = 0;
        SimDevice *device = &f.device;
        ControllerModel *ctl = f.ctl;
        ReaderModel *reader = f.reader;
        f.device.setHandler(command, [&n, device, ctl, reader, command](const SimRequest &r) -> std::optional<SimAnswer> {
            // n keeps counting across the reconnection, so only the fourth request drops the link.
            // Every later request, including the one repeated after reopening, is answered.
            if (++n == 4) {
                device->dropLink();
                return std::nullopt;
            }
            // In the monitor run, once the reader has no cards left, the interrupt is requested,
            // so the run stops after the 4 queued cards.
            if (command == 0x0101 && reader->pending() == 0)
                CtlInterrupt::request();
            return command == 0x0101 ? reader->handle(r) : ctl->handle(r);
        });
        QCOMPARE(f.run(QStringList{"--reconnect"} + args), exit);
        // Exactly one retry notice must appear, matching the single drop, and the reopening must
        // be reported as well.
        QCOMPARE(f.err.count(QStringLiteral("again every second")), 1);
        QVERIFY2(f.err.contains(QStringLiteral("open again")), qPrintable(f.err));
        const QStringList lines = f.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (args[0] == "monitor") {
            // Four lines, ending in card numbers 1 to 4 in order, show that no card was lost or
            // repeated across the drop.
            QCOMPARE(lines.size(), 4);
            for (int i = 0; i < 4; ++i)
                QVERIFY2(lines[i].endsWith(QString::number(i + 1)), qPrintable(lines[i]));
            return;
        }
        QCOMPARE(lines.size(), 1 + 8);  // header and every record once, in order
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(lines[i].section(QLatin1Char(','), 0, 0).toInt(), i);
    }

    // Without --reconnect the same drop ends the run with the link's status.
    void withoutReconnectTheRunStops()
    {
        CtlFixture f;
        f.ctl->fillLog(8);
        int n = 0;
        SimDevice *device = &f.device;
        ControllerModel *ctl = f.ctl;
        f.device.setHandler(0x8061, [&n, device, ctl](const SimRequest &r) -> std::optional<SimAnswer> {
            // The fourth 0x8061 request drops the link with no answer, as in reconnectGoesOn, but
            // here nothing reopens it.
            if (++n == 4) {
                device->dropLink();
                return std::nullopt;
            }
            return ctl->handle(r);
        });
        // The drop ends the run with exit status 3, and standard error must name --from 4 as the
        // point to go on from.
        QCOMPARE(f.run({"log", "dump"}), 3);
        QVERIFY2(f.err.contains(QStringLiteral("resume with --from 4")), qPrintable(f.err));
    }
};

// This gives a QCoreApplication main with no GUI. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(CtlWordTests)
#include "ctl_word_tests.moc"
