// The window's loops, its close and the link: what waits for an exchange or a loop to
// end, and opening and closing the link.
#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "identify/page_reset.h"
#include "link_strip.h"
#include "loop_control.h"
#include "main_window.h"
#include "options_panel.h"
#include "profile_actions.h"
#include "ui/page.h"

// ---- Loops and closing ----------------------------------------------------------------

bool MainWindow::loopRunning() const
{
    return loop_->running();
}

bool MainWindow::BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled, std::initializer_list<LoopLock> locks)
{
    if (!loop_->begin(page, keepEnabled, linkStrip_->loopLocked() + QList<QWidget *>{options_, btnDefault})) {
        ShowMessageLine(false, Text(TextId::LoopAlreadyRunning));
        return false;
    }
    for (LoopLock lock : locks)
        for (Page *p : pages())
            p->lockForLoop(lock, true);
    return true;
}

void MainWindow::EndLoop()
{
    for (Page *p : pages()) {
        p->lockForLoop(LoopLock::ReaderCardMode, false);
    }
    loop_->end();
    // A link closed during the loop keeps the closed state over what the loop gives back.
    if (!port_.isOpen())
        applyLinkControls(false);
    loop_->settle();
}

bool MainWindow::StopRequested() const
{
    return loop_->stopRequested();
}

bool MainWindow::LoopMustEnd()
{
    return loop_->mustEnd();
}

void MainWindow::ShowRunChecks(bool shown)
{
    if (!shown)
        SaveCardUID(loop_->runChecks().expectedCard);
    loop_->showRunChecks(shown);
}

RunChecks MainWindow::ReadRunChecks() const
{
    return loop_->runChecks();
}

void MainWindow::ShowLamp(RunLamp lamp, const QString &text, bool green)
{
    loop_->showLamp(lamp, text, green);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (loop_->deferClose()) {
        e->ignore();
        return;
    }
    if (reconnectTrying_) {
        // A reopen of the lost link waits further down the stack: stop the tries and
        // close once it has returned.
        stopReconnect();
        e->ignore();
        QTimer::singleShot(100, this, &QWidget::close);
        return;
    }
    CloseLink();
    e->accept();
}

void MainWindow::linkLostNow(const QString &reason)
{
    const QString detail = linkDetail_;
    identityBeforeLoss_ = identity_;
    pageBeforeLoss_ = pcCommand->currentWidget() ? pcCommand->currentWidget()->objectName() : QString();
    CloseLink();
    ShowStatus(Text(TextId::PortClose) + QStringLiteral(" (") + reason + QLatin1Char(')'));
    showLinkState(int(LinkStrip::State::Lost), detail + QStringLiteral(" (") + reason + QLatin1Char(')'));
    if (mnuReconnect->isChecked())
        startReconnect(reason);
}

void MainWindow::showLinkState(int state, const QString &detail)
{
    linkState_ = state;
    linkDetail_ = detail;
    TextId text = TextId::LinkStateClosed;
    switch (LinkStrip::State(state)) {
    case LinkStrip::State::Closed: text = TextId::LinkStateClosed; break;
    case LinkStrip::State::Serial: text = TextId::LinkStateSerial; break;
    case LinkStrip::State::Tcp: text = TextId::LinkStateTcp; break;
    case LinkStrip::State::Lost: text = TextId::LinkStateLost; break;
    }
    linkStrip_->showState(LinkStrip::State(state), Text(text), detail);
}

// ---- The link ---------------------------------------------------------------------------

void MainWindow::applyLinkControls(bool open)
{
    btnDefault->setEnabled(open);
    pcCommand->setEnabled(open);
    SetCommandButtonsEnabled(this, open);
    linkStrip_->setOpen(open);
}

bool MainWindow::OpenLink()
{
    linkStrip_->takeInto(settings_);
    CloseLink();
    const bool tcp = linkStrip_->tcpChosen();
    const bool ok = tcp ? port_.openTcp(settings_.netIp, settings_.netPort)
                        : port_.openSerial(settings_.comPortName, settings_.comBaudRate);
    if (!ok) {
        const QString reason = port_.errorText();
        if (!tcp)
            CloseLink();
        ShowMessageLine(false, Text(TextId::OpenPortError));
        // What the system said, so a technician knows what to fix.
        ShowStatus((tcp ? settings_.netIp + QLatin1Char(':') + settings_.netPort : settings_.comPortName) +
                   QStringLiteral(": ") + reason);
        return false;
    }
    ShowStatus(tcp ? Text(TextId::ConnectIp) + QLatin1Char(' ') + settings_.netIp + QLatin1Char(':') + settings_.netPort
                   : Text(TextId::PortOpen) + QLatin1Char(' ') + settings_.comPortName + QLatin1Char(' ') +
                         settings_.comBaudRate);
    lastLink_ = {tcp, settings_.netIp, settings_.netPort, settings_.comPortName, settings_.comBaudRate};
    identityBeforeLoss_ = DeviceIdentity();

    ResetPages(true);
    applyLinkControls(true);
    ShowNetButtons(this, true);

    // The page that opened the link gives its values; what was typed on the other
    // page has not been used and leaves that page's saved values alone.
    linkStrip_->takeInto(settings_);
    settings_.type = tcp ? 1 : 0;
    SaveLinkSettings(edition_, settings_);

    showLinkState(int(tcp ? LinkStrip::State::Tcp : LinkStrip::State::Serial),
                  tcp ? settings_.netIp + QLatin1Char(':') + settings_.netPort
                      : settings_.comPortName + QLatin1Char(' ') + settings_.comBaudRate);
    ShowMessageLine(true, Text(TextId::OpenPortOk));
    if (edition_.rfTest())
        pcCommand->setCurrentWidget(pcCommand->findChild<QWidget *>(QStringLiteral("tsCEFCC")));
    else if (edition_.factory())
        pcCommand->setCurrentWidget(pcCommand->findChild<QWidget *>(QStringLiteral("tsFactory")));
    else
        pcCommand->setCurrentIndex(0);
    return true;
}

void MainWindow::CloseLink()
{
    stopReconnect();
    const bool wasOpen = port_.isOpen();
    ResetPages(true);
    applyLinkControls(false);
    ShowNetButtons(this, false);
    loop_->linkClosed();
    port_.close();
    profiles_->linkClosed();
    ShowStatus(Text(TextId::PortClose));
    // Closing what was never opened (the start, a language switch, the close before an
    // open) is no failure: the result line stays as it was.
    if (wasOpen)
        ShowMessageLine(false, Text(TextId::PortClose));
    showLinkState(int(LinkStrip::State::Closed), QString());
}
