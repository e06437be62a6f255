// A lost link opened again: once a second while View > Reconnect automatically is
// ticked, with the settings the link was opened with, never while an exchange or a
// loop runs. The first thing sent on the link that is back is the identification; a
// device with another serial number gets the pages of a new device.
#include <QAction>
#include <QTabWidget>
#include <QTimer>

#include "identify/page_reset.h"
#include "link_strip.h"
#include "loop_control.h"
#include "main_window.h"

namespace {
// An open that waits longer would hold the next try back; a server that answers at all
// answers far sooner.
constexpr int kReconnectConnectMs = 900;
}  // namespace

void MainWindow::mnuReconnectClick(bool on)
{
    settings_.reconnect = on;
    SaveReconnect(edition_, on);
    if (!on)
        stopReconnect();
}

void MainWindow::startReconnect(const QString &reason)
{
    tmrReconnect->start();
    linkStrip_->setRetrying(true);
    // Said once: the tries that fail after it are silent.
    const QString where = lastLink_.tcp ? lastLink_.address + QLatin1Char(':') + lastLink_.port : lastLink_.comPort;
    ShowStatus(Text(TextId::PortClose) + QStringLiteral(" (") + reason + QStringLiteral("); reconnecting to ") + where +
               QStringLiteral(" every second"));
}

void MainWindow::stopReconnect()
{
    tmrReconnect->stop();
    linkStrip_->setRetrying(false);
}

void MainWindow::tmrReconnectTimer()
{
    if (port_.isOpen()) {  // opened by hand meanwhile
        stopReconnect();
        return;
    }
    if (reconnectTrying_ || exchange_.depth() > 0 || loop_->running() || loop_->held())
        return;
    reconnectTrying_ = true;
    const LinkTarget t = lastLink_;
    const bool ok = t.tcp ? port_.openTcp(t.address, t.port, kReconnectConnectMs)
                          : port_.openSerial(t.comPort, t.comSettings);
    reconnectTrying_ = false;
    if (!tmrReconnect->isActive()) {
        // Close was pressed while the open waited: the window shows the link closed,
        // and so it stays.
        const bool shownOpen =
            linkState_ == int(LinkStrip::State::Serial) || linkState_ == int(LinkStrip::State::Tcp);
        if (ok && !shownOpen)
            port_.close();
        return;
    }
    if (!ok) {
        port_.close();
        return;
    }
    stopReconnect();
    linkBack();
}

void MainWindow::linkBack()
{
    const LinkTarget &t = lastLink_;
    applyLinkControls(true);
    ShowNetButtons(this, true);
    const QString detail = t.tcp ? t.address + QLatin1Char(':') + t.port : t.comPort + QLatin1Char(' ') + t.comSettings;
    showLinkState(int(t.tcp ? LinkStrip::State::Tcp : LinkStrip::State::Serial), detail);
    ShowStatus((t.tcp ? Text(TextId::ConnectIp) : Text(TextId::PortOpen)) + QLatin1Char(' ') +
               (t.tcp ? t.address + QLatin1Char(':') + t.port : detail));

    const DeviceIdentity before = identityBeforeLoss_;
    const QString page = pageBeforeLoss_;
    if (!identifyNow()) {
        if (port_.isOpen())
            ShowMessageLine(false, Text(TextId::ReconnectNoIdentity));
        return;
    }
    if (before.model != 0 && before.serial != identity_.serial) {
        // Another device on the same port: the pages were reset when the link was lost
        // and are now the new device's; the COMMON page shows who it is.
        pcCommand->setCurrentIndex(0);
        ShowMessageLine(false, Text(TextId::AnotherDevice) + QStringLiteral(" S/N ") + identity_.serialText() +
                                   QStringLiteral(" (") + before.serialText() + QLatin1Char(')'));
        return;
    }
    // The same device: back on the page the technician was on.
    if (QWidget *w = pcCommand->findChild<QWidget *>(page); w && pcCommand->indexOf(w) >= 0 &&
                                                             pcCommand->isTabVisible(pcCommand->indexOf(w)))
        pcCommand->setCurrentWidget(w);
    ShowMessageLine(true, Text(TextId::LinkBack));
}
