#pragma once
// The File menu's device settings profiles: Save device settings..., Compare with
// file... and Apply settings file.... Each runs its exchanges through the window's
// exchange engine as one held action with the stop panel shown: the pages, the link
// strip and the option panel wait, Stop, the window's close and a lost link end it
// before its next exchange. The items are offered once a device is identified, and
// withdrawn when the link closes or identification starts again.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "profile/profile.h"
#include "profile_dialog.h"
#include "ui/device_identity.h"

class MainWindow;
class QAction;
class QMenu;
class WindowProfileLink;

class ProfileActions : public QObject {
    Q_OBJECT
public:
    // Adds the three items to the end of menu. Boxes go through showBox (text, error).
    ProfileActions(MainWindow &window, QMenu *menu, std::function<void(const QString &, bool)> showBox);

    void applyLanguage(int languageIndex);
    // The window's identity changed, or its link closed.
    void identityChanged(IdentityChange change, const DeviceIdentity &identity);
    void linkClosed();

    // The file the next file dialog answers with instead of asking (tests, scripts);
    // used once.
    void setNextFileName(const QString &path) { nextFileName_ = path; }
    // The compare or apply dialog on show, if any.
    ProfileDialog *dialog() const { return dialog_; }

    QAction *mnuSaveProfile = nullptr;
    QAction *mnuCompareProfile = nullptr;
    QAction *mnuApplyProfile = nullptr;

public slots:
    void mnuSaveProfileClick();
    void mnuCompareProfileClick();
    void mnuApplyProfileClick();

private:
    // How a run of exchanges ended.
    struct RunEnd {
        bool lost = false;     // the link went (or goes) away
        bool stopped = false;  // Stop, or the window closing
    };
    // Runs the step as one held action; false when another action runs.
    bool run(const std::function<void(WindowProfileLink &)> &step, RunEnd *end);
    void updateActions();
    bool offered(uint16_t model) const;
    QString chooseFile(bool save);
    std::optional<Profile> readFile(const QString &path);
    void compare(ProfileDialog::Mode mode);
    void applyRecords(const QStringList &records);
    void refuse(const QString &text);
    QString text(const char *english) const;

    MainWindow &window_;
    std::function<void(const QString &, bool)> showBox_;
    int languageIndex_ = 0;
    bool identified_ = false;
    bool running_ = false;
    QString nextFileName_;
    QPointer<ProfileDialog> dialog_;
    // The file and the device of the dialog on show.
    Profile profile_;
    DeviceIdentity dialogDevice_;
};
