/*
 * Lays out the message bar as one row: the result line and status box share the width, and the
 * progress bar stays hidden until a caller starts it. Every showLine restarts a single-shot
 * 3-second timer that clears the result line. The status box has two layers: showStatus keeps the
 * lasting text in status_, and showStatusNotice paints a yellow notice over it and starts the
 * 2-second tmrStatus, whose timeout puts status_ back.
 */
#include "result_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>

#include "ui/controls.h"

ResultBar::ResultBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnMessage"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    edMessage = MakeReadOnlyEdit(this, "edMessage", QStringLiteral("Message"));
    edStatus = MakeReadOnlyEdit(this, "edStatus", QStringLiteral("Status"));
    // status_ starts from the box's first text, so a notice that ends before any showStatus brings
    // that text back rather than an empty box.
    status_ = edStatus->text();
    pbMain = new QProgressBar(this);
    pbMain->setObjectName(QStringLiteral("pbMain"));
    pbMain->setRange(0, 100);
    pbMain->setTextVisible(false);
    pbMain->setMaximumWidth(160);
    pbMain->hide();
    h->addWidget(edMessage, 1);
    h->addWidget(edStatus, 1);
    h->addWidget(pbMain);

    tmrMsgClear = new QTimer(this);
    tmrMsgClear->setObjectName(QStringLiteral("tmrMsgClear"));
    tmrMsgClear->setInterval(3000);
    // A coarse timer may fire up to 5% early; the result must stay its full 3 seconds.
    tmrMsgClear->setTimerType(Qt::PreciseTimer);
    tmrMsgClear->setSingleShot(true);
    connect(tmrMsgClear, &QTimer::timeout, this, &ResultBar::tmrMsgClearTimer);
    tmrStatus = new QTimer(this);
    tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    tmrStatus->setInterval(2000);
    connect(tmrStatus, &QTimer::timeout, this, &ResultBar::tmrStatusTimer);
}

void ResultBar::showLine(bool ok, const QString &text)
{
    tmrMsgClear->stop();
    edMessage->setText(text);
    SetBackground(edMessage, ok ? int(kGreen) : int(kYellow));
    // Every result stays 3 seconds after the last write.
    tmrMsgClear->start();
    QApplication::restoreOverrideCursor();
}

void ResultBar::showStatus(const QString &text)
{
    status_ = text;
    // While a notice is up the new text is only stored; tmrStatusTimer shows it when the notice
    // ends.
    if (!tmrStatus->isActive())
        edStatus->setText(text);
}

void ResultBar::showStatusNotice(const QString &text)
{
    edStatus->setText(text);
    SetBackground(edStatus, int(kYellow));
    tmrStatus->start();
}

QString ResultBar::line() const
{
    return edMessage->text();
}

void ResultBar::tmrMsgClearTimer()
{
    tmrMsgClear->stop();
    edMessage->clear();
    SetBackground(edMessage, -1);
}

void ResultBar::tmrStatusTimer()
{
    // The notice goes; the link's state it covered comes back rather than a blank box.
    edStatus->setText(status_);
    SetBackground(edStatus, -1);
    tmrStatus->stop();
}

void ResultBar::progressStart(int maximum)
{
    // The floor of 1 keeps a maximum of 0 or less from giving QProgressBar a 0..0 range, which it
    // draws as a busy indicator; maximum 0 gives a 0..1 bar.
    pbMain->setRange(0, qMax(1, maximum));
    pbMain->setValue(0);
    pbMain->show();
}

void ResultBar::progressStep(int position)
{
    // QProgressBar ignores a value outside its range, so an overshoot is clamped: with maximum
    // 100, position 130 shows a full bar.
    pbMain->setValue(qMin(position, pbMain->maximum()));
}

void ResultBar::progressStop()
{
    pbMain->hide();
}

void ResultBar::showProgress(int position, int maximum)
{
    if (pbMain->maximum() != qMax(1, maximum))
        pbMain->setRange(0, qMax(1, maximum));
    progressStep(position);
    pbMain->show();
}
