/*
 * Carries out the three device settings items: saving the device's settings to a JSON file,
 * comparing a file with the device, and writing chosen records of a file back. Each item picks a
 * file and runs its exchanges through run(), which holds the window busy and records whether the
 * link was lost or Stop was pressed. It then reports through the message line and the box
 * callback. Compare and apply share one ProfileDialog, tracked by a QPointer together with the
 * file and device it was built for, and applyRecords answers its signal.
 */
#include "profile_actions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

#include "identify/model_table.h"
#include "main_window.h"
#include "profile_link.h"
#include "ui/ui_text_project.h"

// The items start with English captions and stay disabled until updateActions sees an identified
// device; applyLanguage translates them.
ProfileActions::ProfileActions(MainWindow &window, QMenu *menu, std::function<void(const QString &, bool)> showBox)
    : QObject(&window), window_(window), showBox_(std::move(showBox))
{
    setObjectName(QStringLiteral("profileActions"));
    mnuSaveProfile = menu->addAction(QStringLiteral("Save device settings..."), this,
                                     &ProfileActions::mnuSaveProfileClick);
    mnuSaveProfile->setObjectName(QStringLiteral("mnuSaveProfile"));
    mnuCompareProfile = menu->addAction(QStringLiteral("Compare with file..."), this,
                                        &ProfileActions::mnuCompareProfileClick);
    mnuCompareProfile->setObjectName(QStringLiteral("mnuCompareProfile"));
    mnuApplyProfile = menu->addAction(QStringLiteral("Apply settings file..."), this,
                                      &ProfileActions::mnuApplyProfileClick);
    mnuApplyProfile->setObjectName(QStringLiteral("mnuApplyProfile"));
    updateActions();
}

QString ProfileActions::text(const char *english) const
{
    return ProjectMessage(QString::fromUtf8(english), languageIndex_);
}

// A dialog already on show keeps the language it was built with; only dialogs built later take the
// new index.
void ProfileActions::applyLanguage(int languageIndex)
{
    languageIndex_ = languageIndex;
    mnuSaveProfile->setText(text("Save device settings..."));
    mnuCompareProfile->setText(text("Compare with file..."));
    mnuApplyProfile->setText(text("Apply settings file..."));
}

// ---- When the items are offered --------------------------------------------------------

bool ProfileActions::offered(uint16_t model) const
{
    // A model the edition does not serve has no pages on show, so no records either.
    const ToolEdition &edition = window_.Edition();
    // Model 0 counts as no device, as in identityChanged, and a model needs at least one profile
    // record to be offered.
    return model != 0 && AcceptedByEdition(model, edition.lynx(), edition.netModule()) &&
           !ProfileRecordsFor(model).isEmpty();
}

void ProfileActions::updateActions()
{
    // One condition governs all three items; any new state that should affect it must call
    // updateActions when it changes.
    const bool on = identified_ && !running_ && window_.linkOpen() && offered(window_.Identity().model);
    for (QAction *a : {mnuSaveProfile, mnuCompareProfile, mnuApplyProfile})
        a->setEnabled(on);
}

void ProfileActions::identityChanged(IdentityChange change, const DeviceIdentity &identity)
{
    // Only Cleared and Identified change identified_. Re-identifying the same model and serial
    // keeps the dialog usable; another device, or clearing to model 0, retires it.
    if (change == IdentityChange::Cleared)
        identified_ = false;
    else if (change == IdentityChange::Identified)
        identified_ = identity.model != 0;
    // A comparison describes one device: another one (or none) makes it history.
    if (dialog_ && ((change == IdentityChange::Cleared && identity.model == 0) ||
                    (change == IdentityChange::Identified &&
                     (identity.model != dialogDevice_.model || identity.serial != dialogDevice_.serial))))
        dialog_->deviceGone();
    updateActions();
}

void ProfileActions::linkClosed()
{
    // A closed link always retires the dialog, even if the same device comes back.
    identified_ = false;
    if (dialog_)
        dialog_->deviceGone();
    updateActions();
}

// ---- Running the steps -----------------------------------------------------------------

bool ProfileActions::run(const std::function<void(WindowProfileLink &)> &step, RunEnd *end)
{
    // When busy, end is left untouched and callers return without any message.
    if (running_ || window_.loopRunning() || window_.exchange().depth() > 0)
        return false;
    // This is set before the busy guard so the items are already disabled while the exchanges run.
    running_ = true;
    updateActions();
    {
        // The pages wait for the last exchange; the stop panel offers Stop meanwhile.
        const PageBusy busy = window_.keepBusy();
        if (window_.BeginLoop(nullptr)) {
            WindowProfileLink link(window_);
            step(link);
            // Combining the link's own record with the window's state also counts a link that
            // closed after the last exchange as lost.
            end->lost = link.lost() || !window_.linkOpen() || window_.LoopMustEnd();
            end->stopped = window_.StopRequested();
            window_.EndLoop();
        }
        window_.HideProgress();
    }
    running_ = false;
    updateActions();
    return true;
}

QString ProfileActions::chooseFile(bool save)
{
    // A preset path is used once and cleared to null; a preset empty string acts like a cancelled
    // dialog, since callers stop on an empty path.
    if (!nextFileName_.isNull()) {
        const QString path = nextFileName_;
        nextFileName_.clear();
        return path;
    }
    const QString filter = text("Settings files (*.json)");
    if (save) {
        // The suggested name joins model and serial text, e.g. model A and serial 123 give
        // A-123.json.
        const QString name = QStringLiteral("%1-%2.json").arg(window_.Identity().modelText(), window_.Identity().serialText());
        return QFileDialog::getSaveFileName(&window_, text("Save device settings..."), name, filter);
    }
    return QFileDialog::getOpenFileName(&window_, text("Compare with file..."), QString(), filter);
}

void ProfileActions::refuse(const QString &message)
{
    window_.ShowMessageLine(false, message);
    showBox_(message, true);
}

std::optional<Profile> ProfileActions::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(text("The settings file cannot be read:") + QLatin1Char(' ') + path + QStringLiteral(" (") +
               file.errorString() + QLatin1Char(')'));
        return std::nullopt;
    }
    auto read = ReadProfile(file.readAll());
    if (const auto *error = std::get_if<ProfileFileError>(&read)) {
        QString where = QFileInfo(path).fileName();
        if (error->line > 0)
            where += QStringLiteral(", %1 %2").arg(text("line")).arg(error->line);
        refuse(text("Settings file refused:") + QLatin1Char(' ') + where + QStringLiteral(": ") + error->reason);
        return std::nullopt;
    }
    // Reached only when the variant holds a Profile, so std::get cannot throw.
    return std::get<Profile>(std::move(read));
}

// ---- Save ------------------------------------------------------------------------------

void ProfileActions::mnuSaveProfileClick()
{
    const DeviceIdentity device = window_.Identity();
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    SaveIdentity identity;
    identity.model = device.model;
    // modelName stays empty when the model table has no row, or no name, for the model.
    if (const ModelRow *row = FindModel(device.model); row && row->name)
        identity.modelName = QString::fromUtf8(row->name);
    identity.firmwareName = device.name;
    identity.firmwareVersion = device.version;
    identity.serial = device.serial;

    Profile profile;
    RunEnd end;
    if (!run([&](WindowProfileLink &link) { profile = SaveProfile(link, identity); }, &end))
        return;
    // When both happened, the lost link is the reason given.
    if (end.lost || end.stopped) {
        // Half a device's settings is no copy of it.
        window_.ShowMessageLine(false, text("The settings file cannot be written:") + QLatin1Char(' ') +
                                           (end.lost ? window_.Text(TextId::PortClose) : window_.Text(TextId::Stop)));
        return;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file at
    // that path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteProfile(profile)) < 0 || !file.commit()) {
        refuse(text("The settings file cannot be written:") + QLatin1Char(' ') + path + QStringLiteral(" (") +
               file.errorString() + QLatin1Char(')'));
        return;
    }
    QStringList notRead, reasons;
    for (const ProfileEntry &e : profile.entries)
        if (!e.read) {
            notRead << e.name;
            reasons << e.name + QStringLiteral(": ") + e.reason;
        }
    // The count is read records over all records: 10 entries with 2 not read give "(8/10)".
    const QString saved = text("Settings saved:") + QLatin1Char(' ') + QFileInfo(path).fileName() +
                          QStringLiteral(" (%1/%2)").arg(profile.entries.size() - notRead.size()).arg(profile.entries.size());
    if (notRead.isEmpty()) {
        window_.ShowMessageLine(true, saved);
        return;
    }
    // The file lists them as not read; the technician hears of each and why.
    window_.ShowMessageLine(false, saved + QStringLiteral("; ") + text("Records not read:") + QLatin1Char(' ') +
                                       notRead.join(QStringLiteral(", ")));
    showBox_(saved + QLatin1Char('\n') + text("Records not read:") + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')),
             true);
}

// ---- Compare and apply -----------------------------------------------------------------

void ProfileActions::mnuCompareProfileClick()
{
    compare(ProfileDialog::Mode::Compare);
}

void ProfileActions::mnuApplyProfileClick()
{
    compare(ProfileDialog::Mode::Apply);
}

void ProfileActions::compare(ProfileDialog::Mode mode)
{
    const DeviceIdentity device = window_.Identity();
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    std::optional<Profile> profile = readFile(path);
    if (!profile)
        return;
    // Records this model's pages do not have are refused before anything is sent.
    const QStringList lacks = RecordsTheModelLacks(*profile, device.model);
    if (!lacks.isEmpty()) {
        refuse(text("The file is for another model; this device lacks:") + QLatin1Char(' ') +
               lacks.join(QStringLiteral(", ")));
        return;
    }
    QList<RecordComparison> comparison;
    RunEnd end;
    if (!run([&](WindowProfileLink &link) { comparison = CompareProfile(link, *profile, device.model); }, &end))
        return;
    if (end.lost || end.stopped) {
        window_.ShowMessageLine(false, end.lost ? window_.Text(TextId::PortClose) : window_.Text(TextId::Stop));
        return;
    }
    // One comparison on show: the one before (perhaps closed, not yet deleted) goes.
    delete dialog_.data();
    // The file is kept because applyRecords writes the file's records from profile_, not from the
    // comparison.
    profile_ = *profile;
    dialogDevice_ = device;
    // The dialog sets WA_DeleteOnClose, so closing it deletes it and dialog_ turns null.
    dialog_ = new ProfileDialog(mode, QDir::toNativeSeparators(path), comparison, languageIndex_, &window_);
    dialog_->setWindowFlag(Qt::Dialog);
    connect(dialog_, &ProfileDialog::applyRequested, this, &ProfileActions::applyRecords);
    const QStringList differing = dialog_->shownRecords();
    window_.ShowMessageLine(true, differing.isEmpty() ? text("The device has the file's settings.")
                                                      : text("Records that differ:") + QLatin1Char(' ') +
                                                            differing.join(QStringLiteral(", ")));
    dialog_->show();
}

void ProfileActions::applyRecords(const QStringList &records)
{
    if (!dialog_)
        return;
    // An empty tick list is refused before any exchange.
    if (records.isEmpty()) {
        window_.ShowMessageLine(false, text("Nothing to write."));
        return;
    }
    QList<ApplyReport> reports;
    RunEnd end;
    // Disabling the dialog first keeps its ticks fixed and its Close button off while writing.
    dialog_->setRunning(true);
    const bool ran = run([&](WindowProfileLink &link) { reports = ApplyProfile(link, profile_, records); }, &end);
    // The dialog may have been closed and deleted during the run; the QPointer is then null and
    // the results are dropped.
    if (!dialog_)
        return;
    dialog_->setRunning(false);
    if (!ran)
        return;
    // The records asked for; the others stayed as they were.
    reports.removeIf([&records](const ApplyReport &r) { return !records.contains(r.record); });
    QStringList written;
    bool ok = true;
    // Verified and ReadBackDifferent count as written; ok needs Verified or Unchanged. Reports
    // Verified, Unchanged, ReadBackDifferent give written = first and third, and ok false.
    for (const ApplyReport &r : reports) {
        if (r.outcome == ApplyOutcome::Verified || r.outcome == ApplyOutcome::ReadBackDifferent)
            written << r.record;
        ok = ok && (r.outcome == ApplyOutcome::Verified || r.outcome == ApplyOutcome::Unchanged);
    }
    const char *lead = end.lost ? "The link was lost; written:" : end.stopped ? "Stopped; written:" : "Written:";
    const QString summary = text(lead) + QLatin1Char(' ') +
                            (written.isEmpty() ? text("none") : written.join(QStringLiteral(", ")));
    // A lost link or Stop makes the result a failure even if every report was fine.
    ok = ok && !end.lost && !end.stopped;
    dialog_->showResults(reports, summary, ok);
    window_.ShowMessageLine(ok, summary);
}
