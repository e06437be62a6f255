/*
 * Runs the profile commands save, diff and apply over a session. CtlProfileLink adapts the session
 * to the profile engine: every request goes through ask, and the engine's progress calls drive a
 * progress bar made on first use. RunProfile loads and checks the file before opening the link,
 * reads the device identity, then hands off to Save, Diff or Apply. Diff and Apply compare all
 * records first and stop without output or writes when the link is lost or Ctrl-C arrives during
 * that compare.
 */
#include "ctl_profile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include "ctl_commands.h"
#include "pages/catalogue/catalogue_wire_records.h"

// what labels the progress bar that the first progress call creates.
CtlProfileLink::CtlProfileLink(CtlSession &session, const char *what) : s_(session), what_(what) {}

// A bar exists only when progress was reported at least once, so only then is it finished.
CtlProfileLink::~CtlProfileLink()
{
    if (bar_)
        bar_->finish();
}

// ok only for ExchangeResult::Ok and refused only for a device Status answer; lost covers a
// dropped or never-opened link and a session that already counts itself lost. On success the
// answer's data bytes are copied out of the session's response, otherwise only the session's
// failure text is kept.
ProfileAnswer CtlProfileLink::ask(uint16_t command, const QByteArray &data)
{
    const ExchangeResult r =
        s_.send(command, reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
    ProfileAnswer a;
    a.ok = r == ExchangeResult::Ok;
    a.lost = r == ExchangeResult::LinkLost || r == ExchangeResult::NotOpen || s_.lost();
    a.refused = r == ExchangeResult::Status;
    if (a.ok)
        a.data = QByteArray(reinterpret_cast<const char *>(s_.response().data), qsizetype(s_.response().dataLength));
    else
        a.reason = s_.failure();
    return a;
}

// The bar is sized by the total of the first call; later totals are ignored and the record name is
// not shown.
void CtlProfileLink::progress(int done, int total, const QString &record)
{
    (void)record;
    if (!bar_)
        bar_ = std::make_unique<CtlProgress>(s_.io(), what_, total);
    bar_->step(done);
}

namespace {

// Model 0x12 with the name X gives "X 0x0012"; with an empty name just "0x0012".
QString ModelText(uint16_t model, const QString &name)
{
    const QString code = QString::asprintf("0x%04X", model);
    return name.isEmpty() ? code : name + QLatin1Char(' ') + code;
}

// Eight upper-case hexadecimal digits, zero-padded: 0x1A gives "0000001A".
QString SerialText(uint32_t serial) { return QString::asprintf("%08X", serial); }

// The file of diff and apply, read and checked; nullopt after saying why.
std::optional<Profile> LoadFile(const QString &path, CtlIo &io)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        io.note(QStringLiteral("%1: %2").arg(path, f.errorString()));
        return std::nullopt;
    }
    // A parse error is reported as path:line: reason, pointing at the offending line of the file.
    auto read = ReadProfile(f.readAll());
    if (const auto *e = std::get_if<ProfileFileError>(&read)) {
        io.note(QStringLiteral("%1:%2: %3").arg(path).arg(e->line).arg(e->reason));
        return std::nullopt;
    }
    return std::get<Profile>(std::move(read));
}

// Refuses a model with no settings records before reading any. The file is written only when the
// read was neither cut by a lost link nor interrupted; records that still could not be read are
// listed afterwards and make the exit status 1 even though the file was written.
int Save(CtlSession &s, const CtlIdentity &id, const QString &path)
{
    if (ProfileRecordsFor(id.model).isEmpty()) {
        s.io().note(QStringLiteral("profile save: model %1 has no settings records").arg(ModelText(id.model, id.name)));
        return kExitFailed;
    }
    CtlProfileLink link(s, "records");
    const Profile p = SaveProfile(link, {id.model, id.name, id.firmware, id.version, id.serial});
    if (s.lost() || CtlInterrupt::requested()) {
        // A partial copy would look like a device with records it cannot read.
        s.io().note(QStringLiteral("profile save: %1; no file written")
                        .arg(s.lost() ? QStringLiteral("the link was lost") : QStringLiteral("interrupted")));
        return s.lost() ? kExitLink : kExitFailed;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any earlier file at path untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(WriteProfile(p)) < 0 || !out.commit()) {
        s.io().note(QStringLiteral("%1: %2").arg(path, out.errorString()));
        return kExitFailed;
    }
    QJsonArray notRead;
    int read = 0;
    for (const ProfileEntry &e : p.entries) {
        if (e.read) {
            ++read;
            continue;
        }
        notRead.append(QJsonObject{{QStringLiteral("record"), e.name}, {QStringLiteral("reason"), e.reason}});
        s.io().note(QStringLiteral("not read: %1 (%2)").arg(e.name, e.reason));
    }
    if (s.options().json)
        PrintJson(s.io(), {{QStringLiteral("file"), path}, {QStringLiteral("read"), read}, {QStringLiteral("notRead"), notRead}});
    else
        s.io().out << read << " records of " << ModelText(id.model, id.name) << " saved to " << path << Qt::endl;
    return notRead.isEmpty() ? kExitOk : kExitFailed;
}

// The file side is marked - and the device side +. A record unread on either side shows the reason
// instead of fields, the file side checked first. When records differ but no field difference was
// found, both sides' raw bytes are shown as spaced upper-case hexadecimal, e.g. "0A 1F".
void PrintDiff(CtlSession &s, const QString &path, const Profile &p, const CtlIdentity &id,
               const QList<RecordComparison> &cmp)
{
    QTextStream &o = s.io().out;
    o << "--- " << path << " (" << ModelText(p.model, p.modelName) << ", serial " << SerialText(p.serial) << ")\n";
    o << "+++ device (" << ModelText(id.model, id.name) << ", serial " << SerialText(id.serial) << ")\n";
    for (const RecordComparison &c : cmp) {
        if (!c.differs())
            continue;
        const QString head = c.record + (c.perUnit ? QStringLiteral(" (per unit)") : QString());
        if (!c.fileRead) {
            o << head << ": not read into the file (" << c.reason << ")\n";
        } else if (!c.deviceRead) {
            o << head << ": not read from the device (" << c.reason << ")\n";
        } else {
            o << head << '\n';
            for (const FieldDifference &d : c.differences) {
                o << "-  " << d.field << ": " << d.fileValue << '\n';
                o << "+  " << d.field << ": " << d.deviceValue << '\n';
            }
            if (c.differences.isEmpty()) {
                o << "-  bytes: " << c.fileBytes.toHex(' ').toUpper() << '\n';
                o << "+  bytes: " << c.deviceBytes.toHex(' ').toUpper() << '\n';
            }
        }
    }
    o << Qt::flush;
}

// Only differing records appear. fields is empty for a byte-only difference, and reason is added
// only when one side could not be read.
QJsonArray DiffJson(const QList<RecordComparison> &cmp)
{
    QJsonArray records;
    for (const RecordComparison &c : cmp) {
        if (!c.differs())
            continue;
        QJsonArray fields;
        for (const FieldDifference &d : c.differences)
            fields.append(QJsonObject{{QStringLiteral("field"), d.field},
                                      {QStringLiteral("file"), d.fileValue},
                                      {QStringLiteral("device"), d.deviceValue}});
        QJsonObject r{{QStringLiteral("record"), c.record}, {QStringLiteral("perUnit"), c.perUnit}, {QStringLiteral("fields"), fields}};
        if (!c.fileRead || !c.deviceRead)
            r.insert(QStringLiteral("reason"), c.reason);
        records.append(r);
    }
    return records;
}

// A compare that did not read every record: the link went or Ctrl-C came.
bool Cut(const CtlSession &s)
{
    return s.lost() || CtlInterrupt::requested();
}

// Nothing is printed when the compare was cut short. In text mode equal settings print nothing;
// JSON always reports equal and the records. Any difference gives exit 1.
int Diff(CtlSession &s, const QString &path, const Profile &p, const CtlIdentity &id)
{
    CtlProfileLink link(s, "records");
    const QList<RecordComparison> cmp = CompareProfile(link, p, id.model);
    if (Cut(s)) {
        s.io().note(QStringLiteral("profile diff: %1").arg(s.lost() ? QStringLiteral("the link was lost") : QStringLiteral("interrupted")));
        return s.lost() ? kExitLink : kExitFailed;
    }
    const bool differs = std::any_of(cmp.begin(), cmp.end(), [](const RecordComparison &c) { return c.differs(); });
    if (s.options().json)
        PrintJson(s.io(), {{QStringLiteral("equal"), !differs}, {QStringLiteral("records"), DiffJson(cmp)}});
    else if (differs)
        PrintDiff(s, path, p, id, cmp);
    return differs ? kExitFailed : kExitOk;
}

int Apply(CtlSession &s, const Profile &p, const CtlIdentity &id)
{
    // The compare gets its own bar label so it is told apart from the write phase.
    CtlProfileLink compareLink(s, "records compared");
    const QList<RecordComparison> cmp = CompareProfile(compareLink, p, id.model);
    if (Cut(s)) {
        s.io().note(QStringLiteral("profile apply: %1; nothing written")
                        .arg(s.lost() ? QStringLiteral("the link was lost") : QStringLiteral("interrupted")));
        return s.lost() ? kExitLink : kExitFailed;
    }
    // RecordsToWrite picks the records from the comparison, given the --include names. Per-unit
    // records read from the file that differ but were not picked are only reported, never written.
    const QStringList toWrite = RecordsToWrite(cmp, s.options().include);
    QStringList kept;
    for (const RecordComparison &c : cmp)
        if (c.fileRead && c.differs() && c.perUnit && !toWrite.contains(c.record))
            kept << c.record;
    if (!kept.isEmpty())
        s.io().note(QStringLiteral("per-unit records left as they are (name them with --include): %1").arg(kept.join(QStringLiteral(", "))));
    // A dry run ends after the plan with exit 0, even when records would be written.
    if (s.options().dryRun) {
        if (s.options().json)
            PrintJson(s.io(), {{QStringLiteral("write"), QJsonArray::fromStringList(toWrite)},
                               {QStringLiteral("kept"), QJsonArray::fromStringList(kept)}});
        else
            for (const QString &name : toWrite)
                s.io().out << "would write " << name << '\n';
        s.io().out << Qt::flush;
        return kExitOk;
    }
    // A fresh link gives the write phase its own progress bar.
    CtlProfileLink link(s, "records written");
    const QList<ApplyReport> reports = ApplyProfile(link, p, toWrite);
    int exit = kExitOk;
    QJsonArray json;
    // Records the engine left Unchanged are not reported; any outcome other than Verified makes
    // the exit status 1.
    for (const ApplyReport &r : reports) {
        if (r.outcome == ApplyOutcome::Unchanged)
            continue;
        if (r.outcome != ApplyOutcome::Verified)
            exit = kExitFailed;
        json.append(QJsonObject{{QStringLiteral("record"), r.record},
                                {QStringLiteral("outcome"), QString::fromLatin1(ApplyOutcomeName(r.outcome))},
                                {QStringLiteral("reason"), r.reason}});
        if (!s.options().json)
            s.io().out << r.record << ": " << ApplyOutcomeName(r.outcome)
                       << (r.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.reason)) << '\n';
    }
    // json collects every reported record in both modes, so its emptiness also tells text mode
    // that nothing was written.
    if (s.options().json)
        PrintJson(s.io(), {{QStringLiteral("records"), json}});
    else if (json.isEmpty())
        s.io().out << "nothing to write: the device holds the file's settings\n";
    s.io().out << Qt::flush;
    // A lost link outranks per-record failures in the exit status.
    if (s.lost())
        return kExitLink;
    return exit;
}

}  // namespace

// words[1] is the sub-command and words[2] the file, both required by the parser for profile
// commands. For diff and apply the file and every --include name are checked before the link is
// opened, so a bad file or name exits 2 with nothing sent.
int RunProfile(const CtlOptions &o, CtlIo &io)
{
    const QString sub = o.words.value(1), path = o.words.value(2);
    std::optional<Profile> profile;
    if (sub != QLatin1String("save")) {
        profile = LoadFile(path, io);
        if (!profile)
            return kExitUsage;
        for (const QString &name : o.include) {
            const bool listed = std::any_of(profile->entries.begin(), profile->entries.end(),
                                            [&name](const ProfileEntry &e) { return e.name == name; });
            if (!listed) {
                io.note(QStringLiteral("--include '%1': the file has no such record").arg(name));
                return kExitUsage;
            }
        }
    }
    CtlSession s(o, io);
    // A failed open returns the status open() gave.
    if (const int opened = s.open(); opened != kExitOk)
        return opened;
    int exit = kExitOk;
    // exit receives ReadIdentity's status when it fails.
    const auto id = ReadIdentity(s, &exit);
    if (!id)
        return exit;
    if (sub == QLatin1String("save"))
        return Save(s, *id, path);

    // A file holding records this model lacks is refused with exit 2; a different but compatible
    // model only gets a note and the run goes on.
    const QStringList lacks = RecordsTheModelLacks(*profile, id->model);
    if (!lacks.isEmpty()) {
        io.note(QStringLiteral("%1 is from %2; this device (%3) lacks: %4. Nothing was written.")
                    .arg(path, ModelText(profile->model, profile->modelName), ModelText(id->model, id->name),
                         lacks.join(QStringLiteral(", "))));
        return kExitUsage;
    }
    if (profile->model != id->model)
        io.note(QStringLiteral("%1 was read from %2; this device is %3")
                    .arg(path, ModelText(profile->model, profile->modelName), ModelText(id->model, id->name)));
    // Any sub-command other than diff goes to Apply.
    return sub == QLatin1String("diff") ? Diff(s, path, *profile, *id) : Apply(s, *profile, *id);
}
