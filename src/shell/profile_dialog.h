#pragma once
// The dialog of Compare with file... and Apply settings file...: what differs between a
// settings file and the connected device, record by record and field by field, with
// the file's value and the device's; for an apply, a tick per differing record (the
// per-unit ones unticked) and the Apply button, then what became of each record.
#include <QDialog>
#include <QList>
#include <QStringList>

#include "profile/profile.h"

class QLabel;
class QPushButton;
class QTableWidget;

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Compare, Apply };
    // The table columns.
    enum Column { ColWrite, ColRecord, ColField, ColFile, ColDevice, ColumnCount };

    ProfileDialog(Mode mode, const QString &fileName, const QList<RecordComparison> &comparison, int languageIndex,
                  QWidget *parent);

    Mode mode() const { return mode_; }
    // The records ticked for writing, in the table's order.
    QStringList tickedRecords() const;
    void setTicked(const QString &record, bool ticked);
    // The records the table shows, in its order.
    QStringList shownRecords() const;

    // After an apply: the result list replaces the table, the summary goes above it.
    void showResults(const QList<ApplyReport> &reports, const QString &summary, bool ok);
    // The link closed or another device was identified: the comparison no longer
    // describes the connected device, so it can no longer be applied.
    void deviceGone();
    // Disabled while an apply runs.
    void setRunning(bool running);

signals:
    void applyRequested(const QStringList &records);

private:
    void btnProfileApplyClick();
    void fillTable(const QList<RecordComparison> &comparison);
    QString text(const char *english) const;

    Mode mode_;
    int languageIndex_;
    bool deviceGone_ = false;
    QLabel *lblProfileFile = nullptr;
    QLabel *lblProfileSummary = nullptr;
    QTableWidget *sgProfile = nullptr;
    QTableWidget *sgProfileResult = nullptr;
    QPushButton *btnProfileApply = nullptr;
    QPushButton *btnProfileClose = nullptr;
};

// The English name of an outcome as the result list shows it (before translation).
const char *ApplyOutcomeCaption(ApplyOutcome outcome);
