/*
 * Builds the dialog that shows a settings comparison and, in Apply mode, collects which records to
 * write and then shows how each went. The constructor lays out two tables, fills the comparison
 * table with only the differing records, and derives the summary from shownRecords(). Each row
 * keeps its record name in a data role of its Write cell. Only a record's first row is checkable,
 * which tickedRecords() and setTicked() rely on. After an apply, showResults() swaps the
 * comparison table for the result table, and deviceGone() blocks further applies.
 */
#include "profile_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/ui_text_project.h"

namespace {

// The role under which each Write cell stores its record name, on every row of the record.
constexpr int kRecordRole = Qt::UserRole;
// Per-unit records stand out: they belong to one device and are copied only on purpose.
const QColor kPerUnitColor(0xFF, 0xF4, 0xC8);

QString Hex(const QByteArray &bytes)
{
    // Bytes are shown as spaced upper-case hex: bytes 0x0a and 0x1b give "0A 1B".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QTableWidgetItem *Cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Cells are read-only; the Write cell's flags are widened later for a tickable record.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget *MakeTable(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    // Row height is the font height plus 8 pixels, so a 14-pixel font gives 22-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

}  // namespace

const char *ApplyOutcomeCaption(ApplyOutcome outcome)
{
    switch (outcome) {
    case ApplyOutcome::Verified: return "Written and verified";
    case ApplyOutcome::ReadBackDifferent: return "Read back different";
    case ApplyOutcome::Refused: return "Refused by the device";
    case ApplyOutcome::NotTried: return "Not tried";
    case ApplyOutcome::Unchanged: return "Unchanged";
    }
    // Reached only for a value outside the enum, giving an empty caption.
    return "";
}

ProfileDialog::ProfileDialog(Mode mode, const QString &fileName, const QList<RecordComparison> &comparison,
                             int languageIndex, QWidget *parent)
    : QDialog(parent), mode_(mode), languageIndex_(languageIndex)
{
    setObjectName(QStringLiteral("dlgProfile"));
    setWindowTitle(text("Device settings"));
    // Closing deletes the dialog; ProfileActions holds it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    lblProfileFile = MakeLabel(this, "lblProfileFile", text("File:") + QLatin1Char(' ') + fileName);
    lblProfileFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblProfileSummary = MakeLabel(this, "lblProfileSummary", QString());
    lblProfileSummary->setWordWrap(true);
    sgProfile = MakeTable(this, "sgProfile",
                          {text("Write"), text("Record"), text("Field"), text("In the file"), text("On the device")});
    // The Write column and the Apply button exist in both modes but show only in Apply mode.
    sgProfile->setColumnHidden(ColWrite, mode_ != Mode::Apply);
    sgProfileResult = MakeTable(this, "sgProfileResult", {text("Record"), text("Result"), text("Reason")});
    sgProfileResult->hide();
    v->addWidget(lblProfileFile);
    v->addWidget(lblProfileSummary);
    v->addWidget(sgProfile, 1);
    v->addWidget(sgProfileResult, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnProfileApply = MakeButton(this, "btnProfileApply", text("Apply"));
    btnProfileApply->setVisible(mode_ == Mode::Apply);
    btnProfileClose = MakeButton(this, "btnProfileClose", text("Close"));
    buttons->addWidget(btnProfileApply);
    buttons->addWidget(btnProfileClose);
    v->addLayout(buttons);
    connect(btnProfileApply, &QPushButton::clicked, this, &ProfileDialog::btnProfileApplyClick);
    connect(btnProfileClose, &QPushButton::clicked, this, &QDialog::close);

    fillTable(comparison);
    const QStringList differing = shownRecords();
    QString summary = differing.isEmpty()
                          ? text("The device has the file's settings.")
                          : text("Records that differ:") + QLatin1Char(' ') + differing.join(QStringLiteral(", "));
    if (mode_ == Mode::Apply && !differing.isEmpty())
        summary += QLatin1Char('\n') + text("Per-unit records are written only when ticked.");
    lblProfileSummary->setText(summary);
    // With nothing differing there is nothing to write, so Apply stays disabled.
    btnProfileApply->setEnabled(!differing.isEmpty());
    resize(760, 420);
}

QString ProfileDialog::text(const char *english) const
{
    return ProjectMessage(QString::fromUtf8(english), languageIndex_);
}

// Each differing record gives one row per differing field, or a single row when either side was
// not read or no named field differs; a record with 3 field differences fills 3 rows. Only the
// initial tick state of each record comes from RecordsToWrite, given an empty second list.
void ProfileDialog::fillTable(const QList<RecordComparison> &comparison)
{
    // Only what differs: an equal record has nothing to show or to write.
    const QStringList toWrite = RecordsToWrite(comparison, {});
    for (const RecordComparison &c : comparison) {
        if (!c.differs())
            continue;
        struct Row {
            QString field, file, device;
        };
        QList<Row> rows;
        const QString notRead = text("not read");
        if (!c.fileRead)
            rows.append({QString(), notRead + QStringLiteral(" (") + c.reason + QLatin1Char(')'), Hex(c.deviceBytes)});
        else if (!c.deviceRead)
            rows.append({QString(), Hex(c.fileBytes), notRead + QStringLiteral(" (") + c.reason + QLatin1Char(')')});
        else if (c.differences.isEmpty())
            // Bytes outside every named field: the record as it travels.
            rows.append({QString(), Hex(c.fileBytes), Hex(c.deviceBytes)});
        else
            // The field by its caption on the page, in the window's language.
            for (const FieldDifference &d : c.differences)
                rows.append({ProjectMessage(d.field, languageIndex_), d.fileValue, d.deviceValue});

        const QString recordText =
            c.perUnit ? c.record + QStringLiteral(" (") + text("per unit") + QLatin1Char(')') : c.record;
        for (int i = 0; i < rows.size(); ++i) {
            const int r = sgProfile->rowCount();
            sgProfile->insertRow(r);
            auto *tick = Cell(QString());
            // Every row, not only the first, carries the record name, so shownRecords() can read
            // it from any row.
            tick->setData(kRecordRole, c.record);
            // One tick per record, on its first row; a record the file lacks cannot be written.
            if (i == 0 && c.fileRead) {
                tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                tick->setCheckState(toWrite.contains(c.record) ? Qt::Checked : Qt::Unchecked);
            }
            sgProfile->setItem(r, ColWrite, tick);
            // The record name appears on the first row only; the rest of its rows leave it blank.
            sgProfile->setItem(r, ColRecord, Cell(i == 0 ? recordText : QString()));
            sgProfile->setItem(r, ColField, Cell(rows[i].field));
            sgProfile->setItem(r, ColFile, Cell(rows[i].file));
            sgProfile->setItem(r, ColDevice, Cell(rows[i].device));
            // The per-unit colour covers every column of every row of the record.
            if (c.perUnit)
                for (int col = 0; col < ColumnCount; ++col)
                    sgProfile->item(r, col)->setBackground(kPerUnitColor);
        }
    }
    sgProfile->resizeColumnsToContents();
    // Clears the current cell so no row starts out selected.
    sgProfile->setCurrentCell(-1, -1);
}

QStringList ProfileDialog::shownRecords() const
{
    QStringList records;
    for (int r = 0; r < sgProfile->rowCount(); ++r) {
        const QString record = sgProfile->item(r, ColWrite)->data(kRecordRole).toString();
        // A record spans several rows, so it is added only on its first appearance, keeping table
        // order.
        if (!records.contains(record))
            records << record;
    }
    return records;
}

QStringList ProfileDialog::tickedRecords() const
{
    QStringList records;
    for (int r = 0; r < sgProfile->rowCount(); ++r) {
        const QTableWidgetItem *tick = sgProfile->item(r, ColWrite);
        // Only first rows are checkable, so each ticked record is listed once.
        if ((tick->flags() & Qt::ItemIsUserCheckable) && tick->checkState() == Qt::Checked)
            records << tick->data(kRecordRole).toString();
    }
    return records;
}

void ProfileDialog::setTicked(const QString &record, bool ticked)
{
    for (int r = 0; r < sgProfile->rowCount(); ++r) {
        QTableWidgetItem *tick = sgProfile->item(r, ColWrite);
        // A record with no checkable row, such as one the file lacks, or a name not shown, is left
        // as it is.
        if ((tick->flags() & Qt::ItemIsUserCheckable) && tick->data(kRecordRole).toString() == record)
            tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void ProfileDialog::btnProfileApplyClick()
{
    // This is checked here as well as by disabling the button, so a programmatic click emits
    // nothing either.
    if (deviceGone_)
        return;
    emit applyRequested(tickedRecords());
}

void ProfileDialog::setRunning(bool running)
{
    // Apply stays disabled after a run if the device went meanwhile.
    btnProfileApply->setEnabled(!running && !deviceGone_);
    btnProfileClose->setEnabled(!running);
    sgProfile->setEnabled(!running);
}

void ProfileDialog::showResults(const QList<ApplyReport> &reports, const QString &summary, bool ok)
{
    // Earlier results are cleared, so a second call shows only the new reports.
    sgProfileResult->setRowCount(0);
    for (const ApplyReport &report : reports) {
        const int r = sgProfileResult->rowCount();
        sgProfileResult->insertRow(r);
        sgProfileResult->setItem(r, 0, Cell(report.record));
        sgProfileResult->setItem(r, 1, Cell(text(ApplyOutcomeCaption(report.outcome))));
        sgProfileResult->setItem(r, 2, Cell(report.reason));
        // Rows with any outcome other than Verified or Unchanged are highlighted.
        if (report.outcome != ApplyOutcome::Verified && report.outcome != ApplyOutcome::Unchanged)
            for (int col = 0; col < 3; ++col)
                sgProfileResult->item(r, col)->setBackground(QColor(0xFF, 0xFF, 0x80));
    }
    sgProfileResult->resizeColumnsToContents();
    sgProfile->hide();
    sgProfileResult->show();
    lblProfileSummary->setText(summary);
    // A failed summary is shown in dark red; success clears the style.
    lblProfileSummary->setStyleSheet(ok ? QString() : QStringLiteral("color: #A00000"));
    // What was written has been written: applying the same comparison again would
    // compare nothing, so a new apply starts from the menu.
    btnProfileApply->hide();
}

void ProfileDialog::deviceGone()
{
    // Idempotent: the note is appended at most once.
    if (deviceGone_)
        return;
    deviceGone_ = true;
    btnProfileApply->setEnabled(false);
    // The note is added only while the Apply button is on show, so not in Compare mode or after
    // showResults().
    if (btnProfileApply->isVisible())
        lblProfileSummary->setText(lblProfileSummary->text() + QLatin1Char('\n') +
                                   text("The device changed: compare again."));
}
