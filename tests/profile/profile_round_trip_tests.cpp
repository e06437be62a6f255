// A settings copy between two simulated devices of each family: saved from A, compared
// with B field by field, applied to B and read back; per-unit records stay B's own
// unless named. Then the faults: a lost link mid-way and a record the device refuses.
#include <QtTest>

#include "identify/model_table.h"
#include "profile_fixture.h"

namespace {

// A field change made on device A before saving. The value is the string PutField converts:
// decimal for numbers and lists, "1" to set a flag, hex digits for hex fields, plain text for
// text.
struct Change {
    const char *record;
    const char *field;
    const char *value;  // as the file writes it
};
using Changes = QList<Change>;

// The identity handed to SaveProfile: the model, its name from the model table, a fixed firmware
// name and version, and 0. FindModel's result is used unchecked, so the model must be in the
// table.
SaveIdentity IdentityOf(uint16_t model)
{
    return {model, QString::fromLatin1(FindModel(model)->name), QStringLiteral("GEN2-SIM"), QStringLiteral("0816"), 0};
}

// The refusal of a file, or "" when it reads.
QString ErrorOf(const std::variant<Profile, ProfileFileError> &read)
{
    const auto *e = std::get_if<ProfileFileError>(&read);
    return e ? e->reason : QString();
}

// The record name must exist, because FindWireRecord's result is dereferenced.
bool IsPerUnit(const char *record) { return FindWireRecord(record)->perUnit; }

// Record names keep the reports' order. Callers compare them with QCOMPARE against ordered write
// lists, so order matters.
QStringList Names(const QList<ApplyReport> &reports, ApplyOutcome outcome)
{
    QStringList names;
    for (const ApplyReport &r : reports)
        if (r.outcome == outcome)
            names << r.record;
    return names;
}

}  // namespace

// Registers Changes so it can be a QTest data column.
Q_DECLARE_METATYPE(Changes)

class ProfileRoundTripTests : public QObject {
    Q_OBJECT
private slots:
    // One row per device family: the model code and the changes made on A.
    void copiesEveryFamily_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<Changes>("changes");  // made on A; B keeps the factory settings
        QTest::newRow("reader with keypad") << 0x0103 << Changes{{"COMM delays", "EOF 1", "0D"},
                                                                 {"Card mode", "Same Card Delay", "25"},
                                                                 {"Keypad", "Key Number", "6"},
                                                                 {"PIN error alarm", "PIN Error Alarm", "1"}};
        QTest::newRow("reader with display") << 0x0121 << Changes{{"Module port timing", "TX Delay", "30"},
                                                                  {"Message mode", "LED Delay", "40"},
                                                                  {"Display hour", "Hour", "1"},
                                                                  {"Display status", "Orbit", "1"}};
        QTest::newRow("Wiegand converter") << 0x0311 << Changes{{"Wiegand IDs", "ID CH2", "7"},
                                                                {"Module port format", "Parity", "1"},
                                                                {"Keypad", "Touch Level", "3"}};
        QTest::newRow("exciter") << 0x0105 << Changes{{"Exciter mode", "Loop", "40"}, {"Exciter area ID", "Area ID", "0005"}};
        QTest::newRow("eight-channel exciter") << 0x0218 << Changes{{"PulsarM channels", "Power 3", "7"}};
        QTest::newRow("Wi-Fi module") << 0x0711 << Changes{{"Wi-Fi mode", "idle Reboot", "300"},
                                                           {"Wi-Fi SSID", "SSID", "Site-7"},
                                                           {"Wi-Fi data packing", "Delimiter#1", "1"}};
        QTest::newRow("wall box with BT") << 0x0603 << Changes{{"Nova touch sensor", "IR Power", "1"},
                                                       {"Nova DI/DO", "DO3 Time", "70"},
                                                       {"Nova BT/Orbit", "BT Name", "Door 12"},
                                                       {"Message mode", "BEEP Delay", "45"}};
        QTest::newRow("Lynx transceiver") << 0x8461 << Changes{{"Lynx channel", "Channel", "20"},
                                                               {"Lynx role", "Mode", "1"},
                                                               {"Lynx RF idle time", "RF Idle Time", "9"}};
        QTest::newRow("LynxD node") << 0x8462 << Changes{{"LynxD PAN ID", "PanID", "4660"},
                                                         {"LynxD AES key", "AES Key", "000102030405060708090A0B0C0D0E0F"}};
        QTest::newRow("controller") << 0x8901 << Changes{{"COMM delays", "Time-out", "50"},
                                                         {"Module port timing", "RX Delay", "12"}};
    }

    // A is changed, saved through a gen2ctl session, and passed through the file. It is then
    // compared against B, applied to B and checked record by record. A second pass must find
    // nothing to write, and naming per-unit records copies them too.
    void copiesEveryFamily()
    {
        QFETCH(int, model);
        QFETCH(Changes, changes);
        // Two units of one model with distinct serials; only A is changed.
        SimUnit a(uint16_t(model), 0x10010001), b(uint16_t(model), 0x10010002);
        QVERIFY(a.listening && b.listening);
        for (const Change &c : changes)
            QVERIFY2(a.setField(c.record, c.field, QLatin1String(c.value)), c.record);
        const QList<const WireRecord *> records = ProfileRecordsFor(uint16_t(model));
        QVERIFY(!records.isEmpty());
        // B's records before anything is applied. Per-unit records must still equal these after an
        // unnamed apply.
        QHash<QString, QByteArray> bBefore;
        for (const WireRecord *r : records)
            bBefore[QString::fromUtf8(r->name)] = b.record(*r);

        UnitSession sa(a);
        QVERIFY(sa.open());
        // Every record the model offers must be saved and read, one entry per record.
        const Profile saved = SaveProfile(sa.link, IdentityOf(uint16_t(model)));
        QCOMPARE(saved.entries.size(), records.size());
        for (const ProfileEntry &e : saved.entries)
            QVERIFY2(e.read, qPrintable(e.name + ": " + e.reason));
        // What goes through the file is what was read.
        const auto fromFile = ReadProfile(WriteProfile(saved));
        QVERIFY2(std::holds_alternative<Profile>(fromFile), qPrintable(ErrorOf(fromFile)));
        const Profile &profile = std::get<Profile>(fromFile);

        UnitSession sb(b);
        QVERIFY(sb.open());
        // The profile comes from the same model, so B lacks none of its records.
        QVERIFY(RecordsTheModelLacks(profile, uint16_t(model)).isEmpty());
        // The differences must be exactly the changes, each as record/field=value with the file's
        // value. Both lists are sorted, so their order does not matter. Per-unit records still
        // show up as differences.
        const QList<RecordComparison> cmp = CompareProfile(sb.link, profile, uint16_t(model));
        QStringList found, expected;
        for (const RecordComparison &c : cmp)
            for (const FieldDifference &d : c.differences)
                found << c.record + QLatin1Char('/') + d.field + QLatin1Char('=') + d.fileValue;
        QStringList differing, perUnit;
        // A record changed twice appears twice in `differing`; the set comparison below absorbs
        // that.
        for (const Change &c : changes) {
            expected << QStringLiteral("%1/%2=%3").arg(QLatin1String(c.record), QLatin1String(c.field), QLatin1String(c.value));
            (IsPerUnit(c.record) ? perUnit : differing) << QLatin1String(c.record);
        }
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);

        // With no names given, per-unit records are left out of the write list even though they
        // differ.
        const QStringList toWrite = RecordsToWrite(cmp, {});
        QCOMPARE(QSet<QString>(toWrite.begin(), toWrite.end()), QSet<QString>(differing.begin(), differing.end()));
        // Clears B's request log, so writes() counts only what the apply sends.
        b.device.clearRequests();
        const QList<ApplyReport> reports = ApplyProfile(sb.link, profile, toWrite);
        // Every listed record is written and verified, reported in the list's order.
        QCOMPARE(Names(reports, ApplyOutcome::Verified), toWrite);
        // Exactly one write per listed record, with no extra writes.
        QCOMPARE(b.writes(), int(toWrite.size()));
        for (const WireRecord *r : records) {
            const QString name = QString::fromUtf8(r->name);
            // Per-unit records must still equal B's own; every other record must now equal A's.
            const QByteArray expect = perUnit.contains(name) ? bBefore[name] : a.record(*r);
            QVERIFY2(b.record(*r) == expect, qPrintable(name));
        }

        // Again: nothing left to write, the per-unit records aside.
        b.device.clearRequests();
        const QList<RecordComparison> again = CompareProfile(sb.link, profile, uint16_t(model));
        QVERIFY(RecordsToWrite(again, {}).isEmpty());
        // Applying an empty list reports every entry Unchanged and sends no write.
        QVERIFY(Names(ApplyProfile(sb.link, profile, {}), ApplyOutcome::Unchanged).size() == profile.entries.size());
        QCOMPARE(b.writes(), 0);

        // Named, a per-unit record is copied too.
        if (!perUnit.isEmpty()) {
            // `again` still shows per-unit records differing, so naming them puts exactly them on
            // the list.
            const QStringList named = RecordsToWrite(again, perUnit);
            QCOMPARE(QSet<QString>(named.begin(), named.end()), QSet<QString>(perUnit.begin(), perUnit.end()));
            QCOMPARE(Names(ApplyProfile(sb.link, profile, named), ApplyOutcome::Verified), named);
            for (const QString &name : perUnit)
                QCOMPARE(b.record(*FindWireRecord(name.toStdString())), a.record(*FindWireRecord(name.toStdString())));
        }
    }

    // Six changes, each in a different record, give six records to write. The link is cut at the
    // fourth write.
    void lostLinkStopsAfterTheThirdWrite()
    {
        SimUnit a(0x0103, 0x10010001), b(0x0103, 0x10010002);
        QVERIFY(a.listening && b.listening);
        QVERIFY(a.setField("COMM delays", "TX Delay", "21"));
        QVERIFY(a.setField("Card mode", "Same Card Delay", "25"));
        QVERIFY(a.setField("Output interface", "RS485", "1"));
        QVERIFY(a.setField("Message mode", "LED Delay", "40"));
        QVERIFY(a.setField("Keypad", "Key Number", "6"));
        QVERIFY(a.setField("PIN error alarm", "Delay", "60"));
        UnitSession sa(a);
        QVERIFY(sa.open());
        const Profile profile = SaveProfile(sa.link, IdentityOf(0x0103));
        UnitSession sb(b);
        QVERIFY(sb.open());
        const QStringList toWrite = RecordsToWrite(CompareProfile(sb.link, profile, 0x0103), {});
        // Six writes, one per changed record.
        QCOMPARE(toWrite.size(), 6);

        // The transport closes instead of answering the fourth write.
        int writes = 0;
        bool armed = false;
        // A request with data counts as a write. The first empty-data request seen after three
        // writes arms the dropped-link fault once, before the fourth write arrives.
        connect(&b.device, &SimDevice::requestReceived, this, [&](const SimRequest &q) {
            if (!q.data.isEmpty())
                ++writes;
            else if (writes == 3 && !armed) {
                armed = true;
                SimFaults drop;
                drop.dropLink = true;
                b.device.setNextFaults(drop);
            }
        });
        const QList<ApplyReport> reports = ApplyProfile(sb.link, profile, toWrite);
        // Records before the cut are verified. The one cut mid-write and the ones after it are
        // reported NotTried, because the apply stops instead of going on.
        QCOMPARE(Names(reports, ApplyOutcome::Verified), toWrite.mid(0, 3));
        QCOMPARE(Names(reports, ApplyOutcome::NotTried), toWrite.mid(3));
        // The fourth write reached the device before the link closed.
        QCOMPARE(writes, 4);
        const auto cut = std::find_if(reports.begin(), reports.end(),
                                      [&](const ApplyReport &r) { return r.record == toWrite[3]; });
        QVERIFY(cut != reports.end());
        // The record whose write was cut says so in its reason.
        QVERIFY2(cut->reason.contains(QLatin1String("lost during the write")), qPrintable(cut->reason));
    }

    void refusedRecordIsReportedAndTheOthersGoOn()
    {
        SimUnit a(0x0103, 0x10010001), b(0x0103, 0x10010002);
        QVERIFY(a.listening && b.listening);
        QVERIFY(a.setField("Card mode", "Same Card Delay", "25"));
        QVERIFY(a.setField("Message mode", "LED Delay", "40"));
        QVERIFY(a.setField("Keypad", "Key Number", "6"));
        // B reads its message mode but refuses to take one.
        const QByteArray message = b.record(*FindWireRecord("Message mode"));
        // This handler replaces B's own for command 0x0204. An empty-data request answers with B's
        // current record; any request with data is refused with DataError.
        b.device.setHandler(0x0204, [message](const SimRequest &q) -> std::optional<SimAnswer> {
            if (q.data.isEmpty())
                return SimAnswer{SimStatus::Ok, message};
            return SimAnswer{SimStatus::DataError, {}};
        });
        UnitSession sa(a);
        QVERIFY(sa.open());
        const Profile profile = SaveProfile(sa.link, IdentityOf(0x0103));
        UnitSession sb(b);
        QVERIFY(sb.open());
        const QList<ApplyReport> reports =
            ApplyProfile(sb.link, profile, RecordsToWrite(CompareProfile(sb.link, profile, 0x0103), {}));
        // The refusal does not stop the apply: the record after it is still written and verified.
        QCOMPARE(Names(reports, ApplyOutcome::Verified), (QStringList{"Card mode", "Keypad"}));
        QCOMPARE(Names(reports, ApplyOutcome::Refused), QStringList{"Message mode"});
        for (const ApplyReport &r : reports)
            if (r.outcome == ApplyOutcome::Refused)
                QVERIFY2(r.reason.contains(QLatin1String("0x4000")), qPrintable(r.reason));
    }

    void saveListsARecordItCannotRead()
    {
        SimUnit a(0x0103, 0x10010001);
        QVERIFY(a.listening);
        // Every request with command 0x0301 is refused, reads included.
        a.device.setHandler(0x0301, [](const SimRequest &) -> std::optional<SimAnswer> {
            return SimAnswer{SimStatus::DataError, {}};
        });
        UnitSession sa(a);
        QVERIFY(sa.open());
        const Profile p = SaveProfile(sa.link, IdentityOf(0x0103));
        // The save goes on past the refusal: only Keypad is unread, with no bytes and the status
        // in its reason.
        for (const ProfileEntry &e : p.entries) {
            QCOMPARE(e.read, e.name != QLatin1String("Keypad"));
            if (!e.read) {
                QVERIFY(e.bytes.isEmpty());
                QVERIFY2(e.reason.contains(QLatin1String("0x4000")), qPrintable(e.reason));
            }
        }
    }
};

QTEST_GUILESS_MAIN(ProfileRoundTripTests)
#include "profile_round_trip_tests.moc"
