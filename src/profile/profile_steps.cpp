// Save, compare and apply: one exchange per record (plus one read-back per record
// written), in the catalogue's order, stopping at once when the link is lost or Stop
// is pressed.
#include <QSet>

#include "identify/model_table.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "profile.h"

namespace {

// The record's getData is hex text, and the Get carries its decoded bytes: "0A01" goes out as the
// two bytes 0x0A and 0x01.
QByteArray GetData(const WireRecord &r)
{
    return QByteArray::fromHex(QByteArray(r.getData));
}

// What the Set carries: the record as read, with the Set's own first byte where it has one.
QByteArray SetData(const WireRecord &r, const QByteArray &bytes)
{
    // A negative setFirstByte sends the saved bytes unchanged, and an empty buffer stays empty.
    // Otherwise only byte 0 is replaced, so 01 22 33 with setFirstByte 0x81 goes out as 81 22 33.
    QByteArray data = bytes;
    if (r.setFirstByte >= 0 && !data.isEmpty())
        data[0] = char(r.setFirstByte);
    return data;
}

// One Get of the record; a good answer has exactly the record's size.
ProfileAnswer ReadRecord(ProfileLink &link, const WireRecord &r)
{
    // A size mismatch turns a good exchange into a failure but leaves a.lost as the link reported
    // it. A 3-byte answer for a 4-byte record gives "answer of 3 bytes, 4 expected" and the run
    // goes on.
    ProfileAnswer a = link.ask(r.command, GetData(r));
    if (a.ok && a.data.size() != r.size) {
        a.ok = false;
        a.reason = QStringLiteral("answer of %1 bytes, %2 expected").arg(a.data.size()).arg(r.size);
    }
    return a;
}

// lost tells apart the two ways a run ends early. It names why every later record was skipped.
QString StopReason(bool lost)
{
    return lost ? QStringLiteral("not tried: the link was lost") : QStringLiteral("not tried: stopped");
}

// The Nova panel's BT/Orbit group is enabled only on the models that have it.
bool ModelTakes(const ModelRow &row, const WireRecord &r)
{
    // The page check comes first. Only the tsNova record with command 0x0206 is also gated by the
    // model's enableNovaBtOrbit flag.
    if (!ModelShowsPage(row, r.page))
        return false;
    if (QLatin1String(r.page) == QLatin1String("tsNova") && r.command == 0x0206)
        return row.enableNovaBtOrbit;
    return true;
}

}  // namespace

// An unknown model gives an empty list. Otherwise the records keep the order WireRecords() yields
// them in, so every run walks them in catalogue order.
QList<const WireRecord *> ProfileRecordsFor(uint16_t model)
{
    QList<const WireRecord *> out;
    const ModelRow *row = FindModel(model);
    if (!row)
        return out;
    for (const WireRecord &r : WireRecords())
        if (ModelTakes(*row, r))
            out << &r;
    return out;
}

Profile SaveProfile(ProfileLink &link, const SaveIdentity &id)
{
    Profile p;
    p.model = id.model;
    p.modelName = id.modelName;
    p.firmwareName = id.firmwareName;
    p.firmwareVersion = id.firmwareVersion;
    p.serial = id.serial;
    p.readAt = QDateTime::currentDateTimeUtc();
    const QList<const WireRecord *> records = ProfileRecordsFor(id.model);
    bool stopped = false, lost = false;
    // Every record of the model gets an entry, even after a stop, so the profile always lists the
    // model's full set.
    for (int i = 0; i < records.size(); ++i) {
        const WireRecord &r = *records[i];
        ProfileEntry e;
        e.name = QString::fromUtf8(r.name);
        e.command = r.command;
        // Stop is polled before each record. Once set, stopped never clears, so one press skips
        // all the rest.
        if (!stopped && link.stopRequested())
            stopped = true;
        if (stopped) {
            e.read = false;
            e.reason = StopReason(lost);
            p.entries << e;
            continue;
        }
        // The progress index is the record about to be read: with 40 records, the first shows 0/40
        // and the last 39/40.
        link.progress(i, int(records.size()), e.name);
        const ProfileAnswer a = ReadRecord(link, r);
        if (a.ok) {
            e.bytes = a.data;
            e.fields = DecodeFields(r, a.data);
        } else {
            e.read = false;
            e.reason = a.reason;
            // A failed read that kept the link leaves both flags false and the next record is
            // tried. A lost link marks all later entries "not tried: the link was lost".
            stopped = lost = a.lost;
        }
        p.entries << e;
    }
    // The closing call reports total/total with no name once the loop is over.
    link.progress(int(records.size()), int(records.size()), QString());
    return p;
}

// These are the profile's entry names that the model's record list lacks, in the profile's order.
// A name present twice in the profile is listed twice.
QStringList RecordsTheModelLacks(const Profile &profile, uint16_t model)
{
    QSet<QString> takes;
    for (const WireRecord *r : ProfileRecordsFor(model))
        takes.insert(QString::fromUtf8(r->name));
    QStringList lacks;
    for (const ProfileEntry &e : profile.entries)
        if (!takes.contains(e.name))
            lacks << e.name;
    return lacks;
}

QList<RecordComparison> CompareProfile(ProfileLink &link, const Profile &profile, uint16_t model)
{
    (void)model;  // the caller refuses another model's file before comparing
    QList<RecordComparison> out;
    bool stopped = false, lost = false;
    const int total = int(profile.entries.size());
    for (int i = 0; i < total; ++i) {
        const ProfileEntry &e = profile.entries[i];
        // The lookup is by saved name. A name the catalogue no longer has is reported as "unknown
        // record" and never read, even before any stop.
        const WireRecord *r = FindWireRecord(e.name.toStdString());
        RecordComparison c;
        c.record = e.name;
        c.perUnit = r && r->perUnit;
        c.fileRead = e.read;
        c.fileBytes = e.bytes;
        if (!stopped && link.stopRequested())
            stopped = true;
        if (stopped || !r) {
            c.deviceRead = false;
            c.reason = r ? StopReason(lost) : QStringLiteral("unknown record");
            out << c;
            continue;
        }
        link.progress(i, total, e.name);
        const ProfileAnswer a = ReadRecord(link, *r);
        if (!a.ok) {
            c.deviceRead = false;
            c.reason = a.reason;
            stopped = lost = a.lost;
        } else {
            c.deviceBytes = a.data;
            // Both sides are decoded with the same record, so the two field lists pair up by index
            // k.
            if (e.read) {
                const QList<ProfileField> file = DecodeFields(*r, e.bytes), device = DecodeFields(*r, a.data);
                for (qsizetype k = 0; k < file.size(); ++k)
                    if (file[k].value != device[k].value)
                        c.differences << FieldDifference{file[k].name, file[k].value, device[k].value};
            } else {
                // The file never held this record: the device bytes are kept and the reason saved
                // with the file is passed on.
                c.reason = e.reason;
            }
        }
        out << c;
    }
    link.progress(total, total, QString());
    return out;
}

// A record is chosen when the file read it and it differs. A per-unit record also needs its name
// in include, so a differing per-unit record left out of include is not written.
QStringList RecordsToWrite(const QList<RecordComparison> &comparison, const QStringList &include)
{
    QStringList names;
    for (const RecordComparison &c : comparison)
        if (c.fileRead && c.differs() && (!c.perUnit || include.contains(c.record)))
            names << c.record;
    return names;
}

QList<ApplyReport> ApplyProfile(ProfileLink &link, const Profile &profile, const QStringList &toWrite)
{
    QList<ApplyReport> out;
    bool stopped = false, lost = false;
    // done counts only the records actually tried, so progress runs over toWrite's size and not
    // over the profile's entries.
    int done = 0;
    const int total = int(toWrite.size());
    for (const ProfileEntry &e : profile.entries) {
        ApplyReport rep;
        rep.record = e.name;
        const WireRecord *r = FindWireRecord(e.name.toStdString());
        // Entries are walked in profile order, not toWrite's order. Unselected, unread and unknown
        // records are reported Unchanged and never counted in the progress.
        if (!toWrite.contains(e.name) || !e.read || !r) {
            rep.outcome = ApplyOutcome::Unchanged;
            out << rep;
            continue;
        }
        if (!stopped && link.stopRequested())
            stopped = true;
        if (stopped) {
            rep.reason = StopReason(lost);
            out << rep;
            continue;
        }
        link.progress(done++, total, e.name);
        // The Set sends the saved bytes, with the first byte swapped in by SetData when the record
        // has one.
        const ProfileAnswer set = link.ask(r->command, SetData(*r, e.bytes));
        if (set.lost) {
            // The request went out: the device may or may not hold the record now.
            rep.reason = QStringLiteral("the link was lost during the write: %1").arg(set.reason);
            stopped = lost = true;
            out << rep;
            continue;
        }
        // A refusal reports the record and moves on without stopping the run or reading back.
        if (set.refused) {
            rep.outcome = ApplyOutcome::Refused;
            rep.reason = set.reason;
            out << rep;
            continue;
        }
        // A write without a good answer (time-out, damaged answer) may still have been
        // taken: the read-back tells.
        const ProfileAnswer back = ReadRecord(link, *r);
        // The read-back is compared with the saved bytes, not with the Set payload that SetData
        // may have changed.
        if (back.ok && back.data == e.bytes) {
            rep.outcome = ApplyOutcome::Verified;
            if (!set.ok)
                rep.reason = QStringLiteral("the write was not answered (%1), the read-back matches").arg(set.reason);
        } else {
            rep.outcome = ApplyOutcome::ReadBackDifferent;
            // The held bytes are shown as spaced upper-case hex, for example "0A 1F 00".
            rep.reason = back.ok ? QStringLiteral("the device holds %1").arg(QString::fromLatin1(back.data.toHex(' ').toUpper()))
                                 : QStringLiteral("read-back failed: %1").arg(back.reason);
            if (!set.ok)
                rep.reason = QStringLiteral("write: %1; %2").arg(set.reason, rep.reason);
            // Only a lost read-back ends the run. A mismatch or a plain read failure lets the next
            // record be written.
            if (back.lost)
                stopped = lost = true;
        }
        out << rep;
    }
    link.progress(total, total, QString());
    return out;
}

const char *ApplyOutcomeName(ApplyOutcome outcome)
{
    switch (outcome) {
    case ApplyOutcome::Verified: return "written and verified";
    case ApplyOutcome::ReadBackDifferent: return "written, read back different";
    case ApplyOutcome::Refused: return "refused by the device";
    case ApplyOutcome::NotTried: return "not tried";
    case ApplyOutcome::Unchanged: return "unchanged";
    }
    // A value outside the enum yields an empty string.
    return "";
}
