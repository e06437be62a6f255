// The window's trace: the panel, the lines in memory, the trace file, the View and
// File menu entries that go with them.
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "main_window.h"
#include "trace_log.h"
#include "trace_panel.h"

void MainWindow::requestTrace(const QString &text)
{
    // A request that went before without an answer line of its own gets it now: its
    // exchange has ended, the next one has not.
    traceAnswerNow();
    const QDateTime now = QDateTime::currentDateTime();
    trace_->showRequest(text, now);
    // The engine's trace text is the frame's bytes in hexadecimal, nothing else.
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    traceLog_->add(now, TraceDirection::Request, reinterpret_cast<const uint8_t *>(bytes.constData()),
                   size_t(bytes.size()), QString());
    traceRequestOpen_ = true;
    traceAnswerSeen_ = false;
    ++traceRequestCount_;
}

void MainWindow::responseTrace(const QString &text)
{
    const QDateTime now = QDateTime::currentDateTime();
    trace_->showResponse(text, now);
    if (text.isEmpty() || !traceRequestOpen_)
        return;
    // The bytes are taken now, while they are this exchange's; the verdict once the
    // exchange has ended: at its end, or (for raw exchanges, which report no end) on
    // the next turn of the event loop or at the next request, whichever comes first.
    // A handler that sends again without going back to the event loop (identify and
    // its Get Version, a scan's lines) turns it inside the next exchange's wait: by
    // then the pending line is no longer this request's to write, or it would close
    // the next request without its answer.
    traceAnswerSeen_ = true;
    traceAnswerTime_ = now;
    traceAnswer_ = QByteArray(reinterpret_cast<const char *>(exchange_.rxFrame()), qsizetype(exchange_.rxCount()));
    traceAnswerRaw_ = exchange_.lastWasRaw();
    QTimer::singleShot(0, this, [this, request = traceRequestCount_] {
        if (request == traceRequestCount_)
            traceAnswerNow();
    });
}

void MainWindow::unexpectedInput(const QString &text)
{
    trace_->showResponse(text, QDateTime::currentDateTime());
}

void MainWindow::traceAnswerNow()
{
    if (!traceRequestOpen_)
        return;
    traceRequestOpen_ = false;
    bool withBytes = traceAnswerSeen_;
    switch (exchange_.lastResult()) {
    case ExchangeResult::Timeout:
        // An unframed answer has no end the engine could check: what came before the
        // time-out is the device's (a page may take it, as the network scan does).
        withBytes = withBytes && traceAnswerRaw_;
        break;
    case ExchangeResult::LinkLost:
    case ExchangeResult::NotOpen:
    case ExchangeResult::WrongEcho:
        // What the assembler holds then is a fragment or another command's answer.
        withBytes = false;
        break;
    default: break;
    }
    const QDateTime when = traceAnswerSeen_ ? traceAnswerTime_ : QDateTime::currentDateTime();
    traceLog_->add(when, TraceDirection::Answer, reinterpret_cast<const uint8_t *>(traceAnswer_.constData()),
                   withBytes ? size_t(traceAnswer_.size()) : 0, traceVerdict());
    traceAnswer_.clear();
    traceAnswerSeen_ = false;
}

QString MainWindow::traceVerdict() const
{
    return TraceVerdict(exchange_.lastResult(), exchange_.lastStatus());
}

bool MainWindow::saveTrace(const QString &path)
{
    QString error;
    if (traceLog_->saveTo(path, &error))
        return true;
    showMessageBox(windowTitle(), Text(TextId::TraceFileError) + QLatin1Char(' ') + path + QStringLiteral("\n") + error,
                   true);
    return false;
}

bool MainWindow::traceToFile(const QString &path)
{
    bool on = false;
    if (path.isEmpty()) {
        traceLog_->stopFile();
    } else {
        QString error;
        on = traceLog_->startFile(path, &error);
        if (!on)
            showMessageBox(windowTitle(),
                           Text(TextId::TraceFileError) + QLatin1Char(' ') + path + QStringLiteral("\n") + error, true);
    }
    mnuTraceToFile->setChecked(on);
    return on;
}

void MainWindow::traceFileFailed(const QString &path, const QString &reason)
{
    // Said once, on the status line and not in a box: the failure comes in the middle
    // of an exchange, which goes on. The file is off from here.
    mnuTraceToFile->setChecked(false);
    ShowStatus(Text(TextId::TraceFileError) + QLatin1Char(' ') + path + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

void MainWindow::mnuSaveTraceClick()
{
    const QString path = QFileDialog::getSaveFileName(this, mnuSaveTrace->text().remove(QLatin1Char('&')), QString(),
                                                      QStringLiteral("Trace (*.txt *.log);;All files (*)"));
    if (!path.isEmpty())
        saveTrace(path);
}

void MainWindow::mnuTraceToFileClick(bool on)
{
    if (!on) {
        traceToFile(QString());
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, mnuTraceToFile->text().remove(QLatin1Char('&')), QString(),
                                                      QStringLiteral("Trace (*.txt *.log);;All files (*)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    traceToFile(path);
}

void MainWindow::showTrace(bool shown)
{
    traceShown_ = shown;
    collapseTrace(!shown);
}

void MainWindow::mnuTraceHistoryClick()
{
    if (!traceHistory_) {
        auto *box = new QDialog(this);
        box->setObjectName(QStringLiteral("frmTraceHistory"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->resize(760, 420);
        auto *v = new QVBoxLayout(box);
        auto *text = new QPlainTextEdit(box);
        text->setObjectName(QStringLiteral("moTraceHistory"));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setMaximumBlockCount(traceLog_->maxLines());
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        text->setPlainText(traceLog_->lines().join(QLatin1Char('\n')));
        v->addWidget(text);
        connect(traceLog_, &TraceLog::lineAdded, text, &QPlainTextEdit::appendPlainText);
        traceHistory_ = box;
    }
    traceHistory_->setWindowTitle(mnuTraceHistory->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    traceHistory_->show();
    traceHistory_->raise();
}

void MainWindow::applyTraceTexts()
{
    mnuView->setTitle(Text(TextId::MenuView));
    mnuTrace->setText(Text(TextId::MenuTrace));
    mnuTraceHistory->setText(Text(TextId::MenuTraceHistory));
    mnuSaveTrace->setText(Text(TextId::MenuSaveTrace));
    mnuTraceToFile->setText(Text(TextId::MenuTraceToFile));
    mnuReconnect->setText(Text(TextId::MenuReconnect));
}
