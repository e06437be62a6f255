// gen2ctl end to end against the simulated controller: the bytes the device received,
// what the commands print, the files they write and their exit statuses.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "ctl_fixture.h"
#include "identify/model_table.h"

namespace {

QJsonObject Json(const QString &line)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(line.toUtf8(), &e);
    // A parse error yields an empty object, so later value() lookups return defaults and the
    // compares fail instead of crashing.
    return e.error == QJsonParseError::NoError ? d.object() : QJsonObject();
}

QStringList Lines(const QByteArray &bytes)
{
    // SkipEmptyParts drops the empty piece after the final newline, so the count equals the
    // written lines.
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Column order that log dump --csv writes on its first line.
const char *const kLogHeader = "index,date_time,type,card,door,channel,status,raw";
// Column order that cards export writes and cards import reads.
const char *const kCardHeader = "no,uid,pin,start,end,access,week,ts1,te1,ts2,te2,ts3,te3,admin,disabled,black,name";

}  // namespace

class CtlRunTests : public QObject {
    Q_OBJECT
private slots:
    void identify()
    {
        CtlFixture f;
        QVERIFY(f.listening);
        QCOMPARE(f.run({QStringLiteral("identify")}), 0);
        // The name comes from the model table, so the check follows the table rather than a fixed
        // string.
        const QString name = QString::fromLatin1(FindModel(0x8901)->name);
        QVERIFY2(f.out.contains(QStringLiteral("model     0x8901 ") + name), qPrintable(f.out));
        QVERIFY(f.out.contains(QStringLiteral("serial    10010001")));
        QVERIFY(f.out.contains(QStringLiteral("firmware  GEN2-SIM 0816")));
        // Identify sends only the two identification commands.
        QCOMPARE(f.commands(), (QList<uint16_t>{0x0001, 0x0003}));

        QCOMPARE(f.run({QStringLiteral("--json"), QStringLiteral("identify")}), 0);
        const QJsonObject o = Json(f.out);
        QCOMPARE(o.value(QStringLiteral("model")).toString(), QStringLiteral("0x8901"));
        QCOMPARE(o.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(o.value(QStringLiteral("serial")).toString(), QStringLiteral("10010001"));
        QCOMPARE(o.value(QStringLiteral("id")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("firmware")).toString(), QStringLiteral("GEN2-SIM"));
        QCOMPARE(o.value(QStringLiteral("version")).toString(), QStringLiteral("0816"));
    }

    void send_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QByteArray>("sent");  // data of the one request; empty: none sent
        QTest::addColumn<QString>("err");
        // The raw 16-byte answer to 0003, in the spaced upper-case hex that send prints.
        const QString version = QStringLiteral("47 45 4E 32 2D 53 49 4D 00 00 00 00 08 16 00 00\n");
        QTest::newRow("no data") << QStringList{"send", "0003"} << 0 << version << QByteArray() << QString();
        // A 0x prefix is accepted, and the data arguments are joined with spaces removed: "02 01"
        // and "000000000000" give 0201000000000000.
        QTest::newRow("data in pieces") << QStringList{"send", "0x8061", "02 01", "000000000000"} << 0
                                        << QString() << QByteArray::fromHex("0201000000000000") << QString();
        // The device answers this one-byte request with status 0x4000; send exits 1 and names the
        // status on stderr.
        QTest::newRow("refused with its status") << QStringList{"send", "8061", "05"} << 1 << QString()
                                                 << QByteArray::fromHex("05") << "status 0x4000 Data Error";
        // A code shorter than four digits is accepted; 3 gets the same version answer as 0003.
        QTest::newRow("with CRC and ID") << QStringList{"--crc", "--id", "1", "send", "3"} << 0 << version
                                         << QByteArray() << QString();
        QTest::newRow("code too long") << QStringList{"send", "12345"} << 2 << QString() << QByteArray() << "bad command code";
        QTest::newRow("odd digit") << QStringList{"send", "0003", "123"} << 2 << QString() << QByteArray() << "bad data '123'";
    }

    void send()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QString, out);
        QFETCH(QByteArray, sent);
        QFETCH(QString, err);
        CtlFixture f;
        QCOMPARE(f.run(args), exit);
        // An empty expected output means that stdout is not checked.
        if (!out.isEmpty())
            QCOMPARE(f.out, out);
        // Every string contains the empty string, so rows without an expected error pass this
        // check.
        QVERIFY2(f.err.contains(err), qPrintable(f.err));
        // Exit 2 is a usage error, found before anything is sent.
        if (exit == 2) {
            QVERIFY(f.device.requests().isEmpty());
            return;
        }
        QCOMPARE(f.device.requests().size(), 1);
        const SimRequest &r = f.device.requests().first();
        QCOMPARE(r.data, sent);
        const bool crc = args.contains(QStringLiteral("--crc"));
        // --crc sets flag bit 0x0001 and gives the request an id; without it neither is present.
        QCOMPARE(bool(r.flags & 0x0001), crc);
        QCOMPARE(r.id.has_value(), crc);
    }

    void clock()
    {
        CtlFixture f;
        QCOMPARE(f.run({QStringLiteral("clock"), QStringLiteral("set"), QStringLiteral("2026-02-03 04:05:06")}), 0);
        // The set request carries the year as two big-endian bytes (2026 = 0x07EA), then month,
        // day, hour, minute and second, then a zero byte.
        QCOMPARE(f.device.requests().last().data, QByteArray::fromHex("07EA020304050600"));
        QCOMPARE(f.out, QStringLiteral("2026-02-03 04:05:06\n"));
        QCOMPARE(f.run({QStringLiteral("--json"), QStringLiteral("clock"), QStringLiteral("get")}), 0);
        QVERIFY(f.device.requests().last().data.isEmpty());
        const QDateTime got = QDateTime::fromString(Json(f.out).value(QStringLiteral("clock")).toString(),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(got.isValid());
        // secsTo at or below zero means that the time read back is not earlier than the time that
        // was set, so the simulated clock runs on from the set time.
        QVERIFY(got.secsTo(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6))) <= 0);
        QCOMPARE(Json(f.out).value(QStringLiteral("extra")).toInt(), 2);  // a Tuesday

        // A day that does not exist is not sent.
        f.device.clearRequests();
        // 30 February fails to parse, so the run exits 2 and sends nothing.
        QCOMPARE(f.run({QStringLiteral("clock"), QStringLiteral("set"), QStringLiteral("2026-02-30 00:00:00")}), 2);
        QVERIFY(f.device.requests().isEmpty());
        QCOMPARE(f.run({QStringLiteral("clock"), QStringLiteral("set"), QStringLiteral("now")}), 0);
        // "now" is sent in the same 8-byte layout.
        QCOMPARE(f.device.requests().last().data.size(), 8);
    }

    void logDump_data()
    {
        QTest::addColumn<int>("firstIndex");  // of the filled log; 0: an empty log
        QTest::addColumn<QStringList>("args");
        // from and to are the first and last index expected in the CSV; to = -1 with from = 0
        // makes to - from + 1 zero rows.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("exit");
        QTest::newRow("whole log") << 1 << QStringList() << 1 << 25 << 0;
        QTest::newRow("from and count") << 1 << QStringList{"--from", "10", "--count", "5"} << 10 << 14 << 0;
        // One event at 100 plus 24 more makes indexes 100 to 124.
        QTest::newRow("after a delete") << 100 << QStringList() << 100 << 124 << 0;
        // Nothing from where the run was asked to start: the script hears it.
        QTest::newRow("past the end") << 1 << QStringList{"--from", "30"} << 0 << -1 << 1;
        QTest::newRow("empty log") << 0 << QStringList() << 0 << -1 << 0;
    }

    void logDump()
    {
        QFETCH(int, firstIndex);
        QFETCH(QStringList, args);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, exit);
        CtlFixture f;
        if (firstIndex > 0) {
            // The controller numbers on after a deleted log.
            ControllerModel::LogEvent e;
            e.index = uint32_t(firstIndex);
            e.uid = 0x42;
            f.ctl->addEvent(e);
            // One event with a chosen index plus 24 filled ones gives 25 events, numbered on from
            // firstIndex.
            f.ctl->fillLog(24);
        }
        QCOMPARE(f.run(QStringList{"log", "dump", "--csv", f.path("log.csv")} + args), exit);
        const QStringList lines = Lines(f.read("log.csv"));
        // The header is written even when no rows follow.
        QCOMPARE(lines.value(0), QLatin1String(kLogHeader));
        // For example, --from 10 --count 5 gives 14 - 10 + 1 = 5 rows.
        QCOMPARE(lines.size() - 1, to - from + 1);
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i].section(QLatin1Char(','), 0, 0).toInt(), from + i - 1);
        if (firstIndex == 1 && from == 1) {
            // The second stored event, field by field, and the whole answer behind it.
            QCOMPARE(lines[2], QStringLiteral(
                "2,2026/01/01 08:00:00,1,100000009E3779B1,1,1,0000,"
                "010100000002001900000000000000000001000000000000" "0107EA0101080000B179379E000000100101000000000000"));
        }
        if (firstIndex == 1 && args.isEmpty()) {
            // The oldest record by its index, then Next until the log ends.
            const QList<SimRequest> &req = f.device.requests();
            QCOMPARE(req[0].command, uint16_t(0x8062));
            QCOMPARE(req[1].data, QByteArray::fromHex("0301000000010000"));
            QCOMPARE(req[2].data, QByteArray::fromHex("0401000000000000"));
            // 27 requests: the 0x8062 request, the by-index read of record 1, 24 Next reads for
            // records 2 to 25 and one more Next that meets the end of the log.
            QCOMPARE(req.size(), 2 + 25);
        }
    }

    void logDumpRecoversALostAnswer()
    {
        // The fourth log answer never comes although the controller moved on: the
        // dump sets the cursor back and misses nothing, twice nothing.
        CtlFixture f;
        f.ctl->fillLog(25);
        int n = 0;
        ControllerModel *ctl = f.ctl;
        // The model still handles the fourth 0x8061 request and moves its cursor on, but that
        // answer is withheld.
        f.device.setHandler(0x8061, [ctl, &n](const SimRequest &r) {
            const auto a = ctl->handle(r);
            return ++n == 4 ? std::nullopt : a;
        });
        // A short timeout keeps the wait for the missing answer brief.
        QCOMPARE(f.run({"--timeout", "150", "log", "dump", "--csv", f.path("log.csv")}), 0);
        const QStringList lines = Lines(f.read("log.csv"));
        // Header plus 25 rows, with indexes 1 to 25 in order: none missing and none read twice.
        QCOMPARE(lines.size(), 26);
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i].section(QLatin1Char(','), 0, 0).toInt(), i);
    }

    void logDumpJsonRows()
    {
        CtlFixture f;
        f.ctl->fillLog(3);
        // With --json and no --csv, each record is printed to stdout as one JSON object per line.
        QCOMPARE(f.run({"--json", "log", "dump"}), 0);
        const QStringList lines = f.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(Json(lines[2]).value(QStringLiteral("index")).toInteger(), 3);
        QCOMPARE(Json(lines[2]).value(QStringLiteral("card")).toString(), QStringLiteral("10000001DAA66D13"));
    }

    void cardsImportRefusesABadFileWholly()
    {
        CtlFixture f;
        f.write("cards.csv", QByteArray(kCardHeader) + "\n1,1A,,,,,,,,,,,,0,0,0,A\n2,1B,,2026/13/01,,,,,,,,,,0,0,0,B\n"
                                                        "3,1C,,,,,,,,,,,,0,0,0,C\n4,1D,,,,,,,,,,,,0,0,9,D\n");
        QCOMPARE(f.run({"--json", "cards", "import", "--csv", f.path("cards.csv")}), 2);
        // One bad row stops the whole file: no request is sent and no card is stored.
        QVERIFY(f.device.requests().isEmpty());
        QCOMPARE(f.ctl->cardCount(), 0);
        QVERIFY2(f.err.contains(f.path("cards.csv") + QStringLiteral(":3: start:")), qPrintable(f.err));
        QVERIFY(f.err.contains(f.path("cards.csv") + QStringLiteral(":5: black:")));
        // Both problems are reported, in file order, and not only the first.
        const QJsonArray problems = Json(f.out).value(QStringLiteral("problems")).toArray();
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems[0].toObject().value(QStringLiteral("line")).toInt(), 3);
        QCOMPARE(problems[1].toObject().value(QStringLiteral("line")).toInt(), 5);
    }

    void cardsImportGoesOnPastARefusal_data()
    {
        QTest::addColumn<bool>("status");  // refused with a status code, or with the verdict byte
        QTest::newRow("verdict") << false;
        QTest::newRow("status code") << true;
    }

    void cardsImportGoesOnPastARefusal()
    {
        QFETCH(bool, status);
        CtlFixture f;
        ControllerModel *ctl = f.ctl;
        f.device.setHandler(0x8051, [ctl, status](const SimRequest &r) -> std::optional<SimAnswer> {
            // Requests whose data byte 11 is 2 are refused, either with status DataError or with
            // an 8-byte zero answer taken as a refusal.
            if (r.data.size() > 11 && r.data[11] == 2)
                return status ? SimAnswer{SimStatus::DataError, {}} : SimAnswer{0, QByteArray(8, '\0')};
            return ctl->handle(r);
        });
        f.write("cards.csv", QByteArray(kCardHeader) + "\n1,1A,,,,,,,,,,,,0,0,0,A\n2,1B,,,,,,,,,,,,0,0,0,B\n"
                                                        "3,1C,,,,,,,,,,,,0,0,0,C\n");
        QCOMPARE(f.run({"--json", "cards", "import", "--csv", f.path("cards.csv")}), 1);
        // One request per card: the import carries on past the refused card.
        QCOMPARE(f.device.requests().size(), 3);
        QVERIFY(f.ctl->card(1) && f.ctl->card(3) && !f.ctl->card(2));
        QVERIFY2(f.err.contains(f.path("cards.csv") + QStringLiteral(":3: card 2 (uid 1B) ")), qPrintable(f.err));
        QVERIFY(f.err.contains(status ? QStringLiteral("status 0x4000") : QStringLiteral("refused by the device")));
        const QJsonObject o = Json(f.out);
        // Two cards added, and the refusal is listed by its CSV line.
        QCOMPARE(o.value(QStringLiteral("added")).toInt(), 2);
        QCOMPARE(o.value(QStringLiteral("refused")).toArray().first().toObject().value(QStringLiteral("line")).toInt(), 3);
    }

    void cardsExportImportRoundTrip()
    {
        CtlFixture a;
        a.ctl->fillCards(12);
        // The name carries a comma, double quotes and non-ASCII text to test CSV quoting.
        a.ctl->putCard(40, 0x00AB00CD00EF0012ull, QString::fromUtf8("Zhang, \"Wei\" 张伟"), 0x10 | 0x02 | 0x80 | 0x40);
        QCOMPARE(a.run({"cards", "export", "--csv", a.path("cards.csv")}), 0);
        const QStringList lines = Lines(a.read("cards.csv"));
        QCOMPARE(lines.size(), 1 + 13);
        QCOMPARE(lines[0], QLatin1String(kCardHeader));
        // Slot 40 comes last, after slots 1 to 12, and its name is quoted with the inner quotes
        // doubled.
        QCOMPARE(lines[13], QString::fromUtf8("40,00AB00CD00EF0012,,2000/01/01 00:00,2068/01/01 00:00,FFF,FF,"
                                              "00:00,23:59,00:00,00:00,00:00,00:00,1,1,1,\"Zhang, \"\"Wei\"\" 张伟\""));

        CtlFixture b;
        b.write("cards.csv", a.read("cards.csv"));
        QCOMPARE(b.run({"cards", "import", "--csv", b.path("cards.csv")}), 0);
        QCOMPARE(b.ctl->cardCount(), 13);
        // Cards imported into a fresh device match the exported ones record for record in the
        // sampled slots.
        for (uint32_t slot : {1u, 7u, 10u, 12u, 40u})
            QCOMPARE(b.ctl->card(slot)->record, a.ctl->card(slot)->record);

        // A range of slots.
        QCOMPARE(a.run({"--json", "cards", "export", "--from", "5", "--to", "6"}), 0);
        const QStringList rows = a.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(Json(rows[1]).value(QStringLiteral("name")).toString(), QStringLiteral("Card 6"));
    }

    void bulkRunStops_data()
    {
        QTest::addColumn<bool>("dropLink");  // the link is lost, or Ctrl-C
        QTest::addColumn<int>("exit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("resume");
        // A lost link leaves the read of card 5 unanswered: 4 rows, exit 3. A Ctrl-C still lets
        // that read finish: 5 rows, exit 1.
        QTest::newRow("link lost") << true << 3 << 4 << "resume with --from 5";
        QTest::newRow("Ctrl-C") << false << 1 << 5 << "resume with --from 6";
    }

    void bulkRunStops()
    {
        QFETCH(bool, dropLink);
        QFETCH(int, exit);
        QFETCH(int, rows);
        QFETCH(QString, resume);
        CtlFixture f;
        f.ctl->fillCards(10);
        ControllerModel *ctl = f.ctl;
        SimDevice *device = &f.device;
        f.device.setHandler(0x8052, [ctl, device, dropLink](const SimRequest &r) -> std::optional<SimAnswer> {
            // The read whose data byte 4 is 5 is the one that stops the run.
            if (r.data.size() == 8 && r.data[4] == 5) {
                if (dropLink) {
                    device->dropLink();
                    return std::nullopt;
                }
                CtlInterrupt::request();
            }
            return ctl->handle(r);
        });
        QCOMPARE(f.run({"cards", "export", "--csv", f.path("cards.csv")}), exit);
        QVERIFY2(f.err.contains(resume), qPrintable(f.err));
        QVERIFY(f.err.contains(QStringLiteral("%1 cards written").arg(rows)));
        const QStringList lines = Lines(f.read("cards.csv"));
        QCOMPARE(lines.size(), 1 + rows);
        // The last row's first column equals the row count, so the rows run from 1 without a gap.
        QVERIFY(lines.last().startsWith(QString::number(rows) + QLatin1Char(',')));
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("exit");
        // Help and version need no link, so they exit 0 without --tcp.
        QTest::newRow("help") << QStringList{"--help"} << false << 0;
        QTest::newRow("version") << QStringList{"--version"} << false << 0;
        QTest::newRow("no link") << QStringList{"identify"} << false << 2;
        // The fixture's --tcp together with --serial makes two links, which is refused.
        QTest::newRow("two links") << QStringList{"--serial", "/dev/null", "identify"} << true << 2;
        QTest::newRow("no command") << QStringList() << true << 2;
        QTest::newRow("unknown command") << QStringList{"erase"} << true << 2;
        QTest::newRow("ID past 16 bits") << QStringList{"--id", "70000", "identify"} << true << 2;
        QTest::newRow("negative ID") << QStringList{"--id", "-1", "identify"} << true << 2;
        QTest::newRow("short AES key") << QStringList{"--aes", "1234", "identify"} << true << 2;
        QTest::newRow("option of another command") << QStringList{"--by-uid", "log", "dump"} << true << 2;
        QTest::newRow("to below from") << QStringList{"cards", "export", "--from", "5", "--to", "3"} << true << 2;
        QTest::newRow("import without a file") << QStringList{"cards", "import"} << true << 2;
        QTest::newRow("missing file") << QStringList{"cards", "import", "--csv", "/nonexistent/x.csv"} << true << 2;
        QTest::newRow("count 0") << QStringList{"log", "dump", "--count", "0"} << true << 2;
        QTest::newRow("reconnect without a run") << QStringList{"--reconnect", "identify"} << true << 2;
        // Nothing listens on loopback port 1, so the connection fails with exit 3, the same status
        // as a lost link.
        QTest::newRow("nobody listening") << QStringList{"--tcp", "127.0.0.1:1", "identify"} << false << 3;
        QTest::newRow("host name that does not resolve")
            << QStringList{"--tcp", "gen2-no-such-host.invalid:5001", "identify"} << false << 3;
        QTest::newRow("no such serial port") << QStringList{"--serial", "/dev/nonexistent-tty", "identify"} << false << 3;
    }

    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, link);
        QFETCH(int, exit);
        CtlFixture f;
        QCOMPARE(f.run(args, link), exit);
        // No row gets as far as a request, and failed runs print nothing to stdout.
        QVERIFY(f.device.requests().isEmpty());
        if (exit != 0)
            QVERIFY(f.out.isEmpty());
    }

    void traceFile()
    {
        CtlFixture f;
        SimFaults silent;
        silent.silent = true;
        // The device stays silent on the next request, so identify times out and exits 1 after
        // that one exchange.
        f.device.setNextFaults(silent);
        QCOMPARE(f.run({"--timeout", "150", "--trace", f.path("trace.txt"), "identify"}), 1);
        QCOMPARE(f.run({"--trace", f.path("trace2.txt"), "send", "8061", "05"}), 1);
        QCOMPARE(f.run({"--trace", f.path("trace3.txt"), "send", "3"}), 0);
        // A timestamp with milliseconds, TX or RX, the frame as optional spaced hex, then an
        // optional verdict, all separated by tabs.
        const QRegularExpression line(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\t(TX|RX)\\t([0-9A-F]{2}( [0-9A-F]{2})*)?(\\t.+)?$"));
        struct Expect {
            const char *file;
            const char *verdict;
        } expects[] = {{"trace.txt", "time-out"}, {"trace2.txt", "status 0x4000 Data Error!"}, {"trace3.txt", "ok"}};
        for (const Expect &e : expects) {
            const QStringList lines = Lines(f.read(e.file));
            // One TX and one RX line per run; identify stops after its first exchange times out.
            QCOMPARE(lines.size(), 2);
            for (const QString &l : lines)
                QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
            QCOMPARE(lines[0].section(QLatin1Char('\t'), 1, 1), QStringLiteral("TX"));
            QVERIFY(lines[0].section(QLatin1Char('\t'), 2, 2).startsWith(QStringLiteral("05 ")));
            QCOMPARE(lines[1].section(QLatin1Char('\t'), 1, 1), QStringLiteral("RX"));
            QCOMPARE(lines[1].section(QLatin1Char('\t'), 3), QLatin1String(e.verdict));
            const QString rx = lines[1].section(QLatin1Char('\t'), 2, 2);
            // A timed-out RX line carries no bytes; the others begin with 06, as every TX line
            // begins with 05.
            QVERIFY(QLatin1String(e.verdict) == QLatin1String("time-out") ? rx.isEmpty() : rx.startsWith(QStringLiteral("06 ")));
        }
    }

    void monitor()
    {
        CtlFixture f;
        // Three items are queued: a card, keys and an event, read in that order.
        f.reader->pushCard(0x1234);
        f.reader->pushKeys("12#");
        f.reader->pushEvent(ReaderModel::kTypeEventCard, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)), 77, 16);
        // Ctrl-C once the third record has been read: the run ends after that exchange.
        ReaderModel *reader = f.reader;
        QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [reader] {
            // pending() is 0 once the last queued item is being read, so the interrupt comes after
            // all three are taken and the run ends with them printed.
            if (reader->pending() == 0)
                CtlInterrupt::request();
        });
        // Ended by Ctrl-C, as every monitor run is: an interrupted run.
        QCOMPARE(f.run({"--json", "monitor", "--interval", "-5"}), 1);
        const QStringList lines = f.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(Json(lines[0]).value(QStringLiteral("kind")).toString(), QStringLiteral("card"));
        // The card text ends with the 0x1234 that was pushed.
        QVERIFY(Json(lines[0]).value(QStringLiteral("text")).toString().endsWith(QStringLiteral("1234")));
        QCOMPARE(Json(lines[1]).value(QStringLiteral("kind")).toString(), QStringLiteral("key"));
        QCOMPARE(Json(lines[1]).value(QStringLiteral("text")).toString(), QStringLiteral("12#"));
        QCOMPARE(Json(lines[2]).value(QStringLiteral("kind")).toString(), QStringLiteral("event"));
        QCOMPARE(Json(lines[2]).value(QStringLiteral("event_time")).toString(), QStringLiteral("2026/05/06 07:08:09"));
        QCOMPARE(Json(lines[2]).value(QStringLiteral("text")).toString(), QStringLiteral("77"));
        QVERIFY(!Json(lines[0]).value(QStringLiteral("time")).toString().isEmpty());
        // The card and the keys were acknowledged with "Message Ok"; the event is not.
        QCOMPARE(f.reader->messages(), (QList<QByteArray>{QByteArray::fromHex("0001000000000000"),
                                                          QByteArray::fromHex("0001000000000000")}));
    }
};

QTEST_GUILESS_MAIN(CtlRunTests)
#include "ctl_run_tests.moc"
