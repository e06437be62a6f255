// gen2ctl profile save / diff / apply end to end against a simulated reader: the file
// written, the diff and its exit status, a dry run that writes nothing, the per-unit
// records left alone unless named, and files refused before anything is sent.
#include <QJsonDocument>
#include <QJsonObject>

#include "ctl_fixture.h"
#include "profile/profile.h"

namespace {

// This differs from the record saved from the simulated reader, 0001000A00030000, only in the two
// bytes 0x0019 (25) against 0x000A (10).
const QByteArray kCardMode25 = QByteArray::fromHex("0001001900030000");  // same-card delay 25

// Requests that wrote a record: a settings command with data.
int Writes(const SimDevice &d)
{
    int n = 0;
    for (const SimRequest &q : d.requests())
        n += q.command != 0x0001 && q.command != 0x0003 && !q.data.isEmpty();
    return n;
}

}  // namespace

class CtlProfileTests : public QObject {
    Q_OBJECT
private slots:
    void saveDiffApply()
    {
        CtlFixture f;
        QVERIFY(f.listening);
        // The fixture starts as 0x8901, so the model is switched before the first run.
        f.device.setModel(0x0103);
        const QString file = f.path("reader.json");
        QCOMPARE(f.run({"profile", "save", file}), 0);
        // The save is expected to hold one entry for each record that ProfileRecordsFor lists for
        // the model.
        const qsizetype records = ProfileRecordsFor(0x0103).size();
        QVERIFY2(f.out.contains(QStringLiteral("%1 records of RD-0103 0x0103 saved to").arg(records)), qPrintable(f.out));
        const auto saved = ReadProfile(f.read("reader.json"));
        QVERIFY(std::holds_alternative<Profile>(saved));
        QCOMPARE(std::get<Profile>(saved).entries.size(), records);

        // A diff against the same unchanged device prints nothing and exits 0.
        QCOMPARE(f.run({"profile", "diff", file}), 0);
        QCOMPARE(f.out, QString());

        f.device.setRecord(0x0203, kCardMode25);
        // Exit 1 marks a difference; the file's 10 is on the - line and the device's 25 on the +
        // line.
        QCOMPARE(f.run({"profile", "diff", file}), 1);
        QVERIFY2(f.out.contains(QLatin1String("Card mode\n-  Same Card Delay: 10\n+  Same Card Delay: 25\n")), qPrintable(f.out));
        QCOMPARE(f.run({"--json", "profile", "diff", file}), 1);
        const QJsonObject diff = QJsonDocument::fromJson(f.out.toUtf8()).object();
        // The default of true makes a missing "equal" key fail the compare as well.
        QCOMPARE(diff.value(QLatin1String("equal")).toBool(true), false);

        // Requests are cleared so that Writes counts only what the dry run sends.
        f.device.clearRequests();
        QCOMPARE(f.run({"profile", "apply", file, "--dry-run"}), 0);
        QCOMPARE(f.out, QStringLiteral("would write Card mode\n"));
        QCOMPARE(Writes(f.device), 0);
        QCOMPARE(f.device.record(0x0203), kCardMode25);

        QCOMPARE(f.run({"profile", "apply", file}), 0);
        QCOMPARE(f.out, QStringLiteral("Card mode: written and verified\n"));
        QCOMPARE(f.device.record(0x0203), QByteArray::fromHex("0001000A00030000"));
        // A second apply finds the device already matching the file and sends no write, so apply
        // writes only the records that differ.
        f.device.clearRequests();
        QCOMPARE(f.run({"profile", "apply", file}), 0);
        QCOMPARE(Writes(f.device), 0);
        QCOMPARE(f.run({"profile", "diff", file}), 0);
    }

    void perUnitRecordsOnlyWhenNamed()
    {
        CtlFixture f;
        QVERIFY(f.listening);
        f.device.setModel(0x0311);
        const QString file = f.path("converter.json");
        QCOMPARE(f.run({"profile", "save", file}), 0);
        const QByteArray ids = QByteArray::fromHex("0009000A000B000C");
        // The per-unit record is changed on the device after the save, so the file and the device
        // disagree on it.
        f.device.setRecord(0x0211, ids);
        // Apply still exits 0; it skips the record, names it on stderr and leaves the device bytes
        // untouched.
        QCOMPARE(f.run({"profile", "apply", file}), 0);
        QVERIFY2(f.err.contains(QLatin1String("per-unit records left as they are (name them with --include): Wiegand IDs")),
                 qPrintable(f.err));
        QCOMPARE(f.device.record(0x0211), ids);
        QCOMPARE(f.run({"profile", "apply", file, "--include", "Wiegand IDs"}), 0);
        QCOMPARE(f.out, QStringLiteral("Wiegand IDs: written and verified\n"));
        // Naming the record with --include writes the file's bytes back over the changed ones.
        QVERIFY(f.device.record(0x0211) != ids);
    }

    void lostLinkDuringSaveWritesNoFile()
    {
        CtlFixture f;
        QVERIFY(f.listening);
        f.device.setModel(0x0103);
        // Identification and two records, then the transport closes instead of answering.
        connect(&f.device, &SimDevice::requestReceived, this, [&f](const SimRequest &) {
            if (f.device.requests().size() == 3) {
                SimFaults drop;
                drop.dropLink = true;
                f.device.setNextFaults(drop);
            }
        });
        // Exit 3 is the lost-link status, and the save leaves no partial file behind.
        QCOMPARE(f.run({"profile", "save", f.path("reader.json")}), 3);
        QVERIFY2(f.err.contains(QLatin1String("the link was lost; no file written")), qPrintable(f.err));
        QVERIFY(!QFile::exists(f.path("reader.json")));
    }

    void anotherModelIsRefusedBeforeAnyWrite()
    {
        CtlFixture f;
        QVERIFY(f.listening);
        f.device.setModel(0x0103);
        const QString file = f.path("reader.json");
        QCOMPARE(f.run({"profile", "save", file}), 0);
        // The file was saved from model 0x0103 and is now applied to a 0x8901 device, which lacks
        // five of its records.
        f.device.setModel(0x8901);
        f.device.clearRequests();
        QCOMPARE(f.run({"profile", "apply", file}), 2);
        QVERIFY2(f.err.contains(QLatin1String("lacks: Card mode, Output interface, Message mode, Keypad, PIN error alarm")),
                 qPrintable(f.err));
        // Apply is refused with exit 2 after identification alone, so nothing is written to the
        // wrong model.
        QCOMPARE(f.commands(), (QList<uint16_t>{0x0001, 0x0003}));  // identification only
    }

    void badInputSendsNothing_data()
    {
        // The edit is a plain text substitution in the saved file; empty from and to leave the
        // file as saved, so only the arguments are at fault.
        QTest::addColumn<QByteArray>("from");  // replaced in a file saved from the reader
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QStringList>("args");  // FILE stands for the file
        QTest::addColumn<QString>("err");
        const QStringList apply{"profile", "apply", "FILE"};
        // Only the decoded field is edited, so the field and the record bytes no longer agree and
        // the message gives the edited line.
        QTest::newRow("field disagrees with its bytes")
            << QByteArray("\"Same Card Delay\": 10") << QByteArray("\"Same Card Delay\": 25") << apply
            << "reader.json:LINE: record 'Card mode', field 'Same Card Delay': 25 disagrees with the bytes";
        // 256 cannot go into a one-byte field, and even a diff refuses the file.
        QTest::newRow("field does not fit") << QByteArray("\"Key Number\": 0") << QByteArray("\"Key Number\": 256")
                                            << QStringList{"profile", "diff", "FILE"}
                                            << "record 'Keypad', field 'Key Number': 256 does not fit 1 byte(s)";
        // replace swaps every '{', not only the first, so the text is no longer a JSON object.
        QTest::newRow("not JSON") << QByteArray("{") << QByteArray("[[") << apply << "reader.json:2: not a settings file";
        QTest::newRow("unknown include") << QByteArray() << QByteArray()
                                         << QStringList{"profile", "apply", "FILE", "--include", "Serial"}
                                         << "--include 'Serial': the file has no such record";
        QTest::newRow("include with diff") << QByteArray() << QByteArray()
                                           << QStringList{"profile", "diff", "FILE", "--include", "Keypad"}
                                           << "--include does not belong to profile diff";
        QTest::newRow("no file named") << QByteArray() << QByteArray() << QStringList{"profile", "save"}
                                       << "profile save needs a FILE";
    }

    void badInputSendsNothing()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        CtlFixture f;
        QVERIFY(f.listening);
        f.device.setModel(0x0103);
        const QString file = f.path("reader.json");
        QCOMPARE(f.run({"profile", "save", file}), 0);
        QByteArray text = f.read("reader.json");
        // QByteArray::replace changes every occurrence of from.
        text.replace(from, to);
        f.write("reader.json", text);
        // Cleared so that the final size check sees only the refused run.
        f.device.clearRequests();
        args.replaceInStrings(QStringLiteral("FILE"), file);
        // LINE: the line of the edited field.
        if (!to.isEmpty())
            err.replace(QLatin1String("LINE"), QString::number(text.left(text.indexOf(to)).count('\n') + 1));
        QCOMPARE(f.run(args), 2);
        QVERIFY2(f.err.contains(err), qPrintable(f.err));
        // No request at all, not even identification, so every one of these inputs is refused
        // before the link is used.
        QCOMPARE(f.device.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(CtlProfileTests)
#include "ctl_profile_tests.moc"
