// The profile file: what is written reads back the same, and a file that is not a
// profile, or a hand-edited entry that cannot be written as it stands, is refused with
// the line, the record and the field named.
#include <QtTest>

#include "pages/catalogue/catalogue_wire_records.h"
#include "profile/profile.h"

namespace {

// Builds an entry as a successful read would leave it. The command is taken from the wire record
// found by name, and the fields are decoded from the given bytes, so fields and bytes agree. The
// name must name a known record, because the record pointer is used unchecked.
ProfileEntry Entry(const char *name, const char *hex)
{
    const WireRecord *r = FindWireRecord(name);
    ProfileEntry e;
    e.name = QString::fromLatin1(name);
    e.command = r->command;
    e.bytes = QByteArray::fromHex(hex);
    e.fields = DecodeFields(*r, e.bytes);
    return e;
}

// Four read entries with one unread entry between them, so the file carries both forms. Between
// them they cover number, flag, list, text and hex-key fields.
Profile Sample()
{
    Profile p;
    p.model = 0x0121;
    p.modelName = QStringLiteral("RD-0121");
    p.firmwareName = QStringLiteral("GEN2-SIM");
    p.firmwareVersion = QStringLiteral("0816");
    p.serial = 0x10010001;
    p.readAt = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    p.entries << Entry("Card mode", "0001000A00030000") << Entry("Keypad", "040000050214FF00");
    // An unread entry has a reason and no bytes or fields; the writer puts it under "notRead".
    ProfileEntry missing;
    missing.name = QStringLiteral("PIN error alarm");
    missing.command = 0x0522;
    missing.read = false;
    missing.reason = QStringLiteral("status 0x4000 Data Error");
    p.entries << missing << Entry("Wi-Fi SSID", "00000000000000004F6666696365205C22C3A9220000000000000000000000000000000000000000")
              << Entry("Lynx AES key", "00112233445566778899AABBCCDDEEFF");
    return p;
}

// The refusal of a file, or "" when it reads.
QString ErrorOf(const std::variant<Profile, ProfileFileError> &read)
{
    // get_if yields null when the variant holds a Profile, which gives the empty string used as a
    // failure message.
    const auto *e = std::get_if<ProfileFileError>(&read);
    return e ? e->reason : QString();
}

int LineOf(const QByteArray &text, const QByteArray &marker)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? -1 : 1 + int(text.left(at).count('\n'));
}

}  // namespace

class ProfileFileTests : public QObject {
    Q_OBJECT
private slots:
    // Writes the sample and reads it back. It then compares the header fields and, entry by entry,
    // the name, the read flag, the reason and the raw bytes.
    void writtenFileReadsBackTheSame()
    {
        const Profile p = Sample();
        const QByteArray text = WriteProfile(p);
        const auto read = ReadProfile(text);
        // The refusal's reason becomes the failure message, so a refused file shows why.
        QVERIFY2(std::holds_alternative<Profile>(read), qPrintable(ErrorOf(read)));
        const Profile &q = std::get<Profile>(read);
        QCOMPARE(q.model, p.model);
        QCOMPARE(q.modelName, p.modelName);
        QCOMPARE(q.firmwareVersion, p.firmwareVersion);
        QCOMPARE(q.serial, p.serial);
        QCOMPARE(q.readAt, p.readAt);
        QCOMPARE(q.entries.size(), p.entries.size());
        for (qsizetype i = 0; i < p.entries.size(); ++i) {
            QCOMPARE(q.entries[i].name, p.entries[i].name);
            QCOMPARE(q.entries[i].read, p.entries[i].read);
            QCOMPARE(q.entries[i].reason, p.entries[i].reason);
            QCOMPARE(q.entries[i].bytes, p.entries[i].bytes);
        }
        // Made for a person: a record per block, its fields by caption, typed values.
        QVERIFY(text.contains("      \"bytes\": \"00 01 00 0A 00 03 00 00\",\n"));
        // Each record becomes a block with its bytes as spaced hex pairs and its fields under
        // their captions: numbers bare, flags as true or false, hex fields as unspaced digits.
        // Indents, commas and line ends are matched exactly, so any change to the layout fails
        // here.
        QVERIFY(text.contains("        \"Same Card Delay\": 10,\n"));
        QVERIFY(text.contains("        \"Green Mode\": true,\n"));
        QVERIFY(text.contains("        \"AES Key\": \"00112233445566778899AABBCCDDEEFF\"\n"));
        // No comma follows the reason, so it is the last key of the unread entry's block.
        QVERIFY(text.contains("      \"notRead\": \"status 0x4000 Data Error\"\n"));
        // Pins the exact escaped form the writer gives the SSID text. This includes its quote,
        // backslash and non-ASCII bytes.
        QVERIFY(text.contains("\"SSID\": \"Office \\\\\\\"\xc3\x83\xc2\xa9\\\"\""));
    }

    // Each row edits the written sample by turning `from` into `to`. It expects a refusal whose
    // reason contains `reason` and whose line is where `marker` first appears.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("from");    // replaced in the sample file ("" = whole file)
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("marker");  // the line the message must name
        QTest::addColumn<QString>("reason");     // part of the message

        QTest::newRow("not JSON") << QByteArray() << QByteArray("model: RD-0121\n\nfoo") << QByteArray("model")
                                  << "not a settings file";
        // An empty marker cuts the file just after the replacement, so the refusal must name the
        // last line, where the text ends.
        QTest::newRow("truncated") << QByteArray("\"Key Mode\"") << QByteArray("\"Key Mode\": ") << QByteArray()
                                   << "not a settings file";
        // The written file holds format 1, so the replace always takes effect; any other number is
        // refused and quoted.
        QTest::newRow("unknown format") << QByteArray("\"format\": 1") << QByteArray("\"format\": 2")
                                        << QByteArray("\"format\"") << "unknown format 2";
        QTest::newRow("unknown record") << QByteArray("\"name\": \"Keypad\"") << QByteArray("\"name\": \"Keypads\"")
                                        << QByteArray("\"Keypads\"") << "unknown record 'Keypads'";
        // The command is written as a quoted hex string. The message quotes the record's own
        // command, not the one in the file.
        QTest::newRow("wrong command") << QByteArray("\"0x0301\"") << QByteArray("\"0x0302\"") << QByteArray("0x0302")
                                       << "record 'Keypad': command 0x0301";
        // Dropping one pair leaves 7 bytes against the record's 8. The message counts both.
        QTest::newRow("bytes missing one") << QByteArray("04 00 00 05 02 14 FF 00") << QByteArray("04 00 00 05 02 14 FF")
                                           << QByteArray("04 00 00 05") << "record 'Keypad': 7 bytes, the record has 8";
        QTest::newRow("bytes not hexadecimal") << QByteArray("04 00 00 05 02 14 FF 00") << QByteArray("04 00 00 05 02 14 FF 0G")
                                               << QByteArray("04 00 00 05") << "hexadecimal pairs";
        // A width of 2 bytes holds at most 65535, so 70000 is refused with the field's width.
        QTest::newRow("number too wide") << QByteArray("\"Same Card Delay\": 10") << QByteArray("\"Same Card Delay\": 70000")
                                         << QByteArray("Same Card Delay")
                                         << "record 'Card mode', field 'Same Card Delay': 70000 does not fit 2 byte(s)";
        // The message quotes the number as parsed ('1e+30'), not as typed. A value past any width
        // is refused as not whole before any width check.
        QTest::newRow("number past any width") << QByteArray("\"Same Card Delay\": 10") << QByteArray("\"Same Card Delay\": 1e30")
                                               << QByteArray("Same Card Delay") << "field 'Same Card Delay': '1e+30' is not a whole number";
        // A negative value is refused the same way as a fraction, not as a width overflow.
        QTest::newRow("negative number") << QByteArray("\"Backlight Time\": 20") << QByteArray("\"Backlight Time\": -1")
                                         << QByteArray("Backlight Time") << "field 'Backlight Time': '-1' is not a whole number";
        // The bytes are the authority. A field value that differs from what the bytes decode to is
        // refused with both values (11 in the file, 10 in the bytes).
        QTest::newRow("number disagrees") << QByteArray("\"Same Card Delay\": 10") << QByteArray("\"Same Card Delay\": 11")
                                          << QByteArray("Same Card Delay")
                                          << "field 'Same Card Delay': 11 disagrees with the bytes, which hold 10";
        // A flag is compared as 0 or 1, so false against a set bit reports 0.
        QTest::newRow("flag disagrees") << QByteArray("\"Green Mode\": true") << QByteArray("\"Green Mode\": false")
                                        << QByteArray("Green Mode") << "field 'Green Mode': 0 disagrees";
        // A flag must be a JSON boolean; the number 1 is refused even though it would match the
        // bit.
        QTest::newRow("flag as a number") << QByteArray("\"Green Mode\": true") << QByteArray("\"Green Mode\": 1")
                                          << QByteArray("Green Mode") << "field 'Green Mode': true or false expected";
        // Appending 28 characters after "Office" makes the text longer than the SSID field's
        // width.
        QTest::newRow("text too long") << QByteArray("\"SSID\": \"Office") << QByteArray("\"SSID\": \"Office 0123456789012345678901234567")
                                       << QByteArray("\"SSID\"") << "field 'SSID'";
        // A hex field must have exactly two digits per byte: 31 digits against the 32 of a 16-byte
        // key.
        QTest::newRow("key one digit short") << QByteArray("\"00112233445566778899AABBCCDDEEFF\"")
                                             << QByteArray("\"00112233445566778899AABBCCDDEEF\"") << QByteArray("\"AES Key\"")
                                             << "field 'AES Key': '00112233445566778899AABBCCDDEEF' has 31 digits, 32 expected";
        // Renaming the key leaves "Reset" absent. A missing field has no line of its own, so the
        // refusal names its record's "name" line.
        QTest::newRow("field missing") << QByteArray("\"Reset\": true") << QByteArray("\"Rest\": true")
                                       << QByteArray("\"name\": \"Card mode\"") << "field 'Reset': missing";
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, marker);
        QFETCH(QString, reason);
        QByteArray text = WriteProfile(Sample());
        // Three edit modes: an empty `from` replaces the whole file; an empty marker truncates at
        // `from` and appends `to`; otherwise QByteArray::replace changes every occurrence of
        // `from`.
        if (from.isEmpty())
            text = to;
        else if (marker.isEmpty())
            text = text.left(text.indexOf(from)) + to;  // the file ends there
        else
            text.replace(from, to);
        const auto read = ReadProfile(text);
        // Every edited file must be refused, never read.
        QVERIFY(std::holds_alternative<ProfileFileError>(read));
        const ProfileFileError &e = std::get<ProfileFileError>(read);
        QVERIFY2(e.reason.contains(reason), qPrintable(e.reason));
        // With no marker, the expected line is the count of newlines plus one, which is the line
        // the truncated text ends on.
        const int line = marker.isEmpty() ? 1 + int(text.count('\n')) : LineOf(text, marker);
        QCOMPARE(e.line, line);
    }
};

QTEST_GUILESS_MAIN(ProfileFileTests)
#include "profile_file_tests.moc"
