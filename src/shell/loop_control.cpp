/*
 * Builds the stop panel and keeps the flags that decide when long-running work must end and when a
 * waiting close or lost link is finally handled. begin() disables controls and records them in
 * loopDisabled_, and end() re-enables exactly that list. Stop, deferClose() and linkLost() raise
 * stopRequest_, closePending_ and linkLostPending_, which loops read through stopRequested() and
 * mustEnd(). busy() combines the exchange depth, the running loop and the hold count. settle()
 * does nothing while busy() is true; otherwise it emits linkLostNow and queues closeNow.
 */
#include "loop_control.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/exchange.h"
#include "link/link_port.h"
#include "ui/controls.h"

namespace {
// Paints a lamp green or red behind bold yellow text; the constructor starts all four lamps red.
void PaintLamp(QLabel *lamp, bool green)
{
    lamp->setStyleSheet(green ? QStringLiteral("background:#008000; color:#ffff00; font-weight:bold;")
                              : QStringLiteral("background:#ff0000; color:#ffff00; font-weight:bold;"));
}
}  // namespace

LoopControl::LoopControl(Exchange &exchange, LinkPort &port, QWidget *parent)
    : QWidget(parent), exchange_(exchange), port_(port)
{
    setObjectName(QStringLiteral("pnStop"));
    setAutoFillBackground(true);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    btnStop = MakeButton(this, "btnStop", QStringLiteral("Stop"));
    QFont big = btnStop->font();
    big.setPointSize(16);
    big.setBold(true);
    btnStop->setFont(big);
    btnStop->setMinimumWidth(110);
    connect(btnStop, &QPushButton::clicked, this, &LoopControl::btnStopClick);
    h->addWidget(btnStop);
    pnAMsg = MakePanel(this, "pnAMsg", QString());
    pnAStatus = MakePanel(this, "pnAStatus", QString());
    pnASN = MakePanel(this, "pnASN", QString());
    pnAID = MakePanel(this, "pnAID", QString());
    // Each lamp gets stretch factor 1, so the four share the width left beside the Stop button
    // equally.
    for (QLabel *lamp : {pnAMsg, pnAStatus, pnASN, pnAID}) {
        PaintLamp(lamp, false);
        lamp->setAlignment(Qt::AlignCenter);
        h->addWidget(lamp, 1);
    }
    auto *checks = new QVBoxLayout;
    chkASN = MakeCheck(this, "chkASN", QStringLiteral("Check S/N"), true);
    // The S/N check is created checked and cannot be toggled here, so runChecks() reports it as
    // checked unless other code changes it.
    chkASN->setEnabled(false);
    chkAID = MakeCheck(this, "chkAID", QStringLiteral("Check Card"), true);
    edAID = MakeEdit(this, "edAID", QStringLiteral("00000000"), 8);
    checks->addWidget(chkASN);
    checks->addWidget(chkAID);
    checks->addWidget(edAID);
    h->addLayout(checks);
    // The panel and its run checks start hidden; begin() raises and shows the panel.
    showRunChecks(false);
    hide();
}

void LoopControl::btnStopClick()
{
    // Only a flag: the loop polls it through stopRequested(), and begin() clears it, so a click
    // between loops has no effect on the next one.
    stopRequest_ = true;
}

bool LoopControl::begin(QWidget *page, const QList<QWidget *> &keepEnabled, const QList<QWidget *> &windowLocked)
{
    // A second loop would take over the list of what the first one disabled, and the
    // first one's end would leave those controls disabled for good.
    if (running_)
        return false;
    stopRequest_ = false;
    running_ = true;
    loopDisabled_.clear();
    // Only widgets that are enabled now and not listed in keepEnabled are touched and recorded. A
    // widget reached twice, for example both window-locked and a loop start, is disabled and
    // recorded once, because the second visit finds it already disabled.
    auto disable = [&](QWidget *w) {
        if (w && w->isEnabled() && !keepEnabled.contains(w)) {
            w->setEnabled(false);
            loopDisabled_ << w;
        }
    };
    for (QWidget *w : windowLocked)
        disable(w);
    // Every other loop's start, wherever it is; the page's own goes with its controls.
    for (QWidget *w : window()->findChildren<QWidget *>())
        if (IsLoopStart(w))
            disable(w);
    if (page) {
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const bool isControl = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                   qobject_cast<QComboBox *>(w);
            if (!isControl)
                continue;
            // A page control is also kept when it lies inside a container listed in keepEnabled,
            // which the exact-match test in the disable lambda alone would not catch.
            bool kept = false;
            for (QWidget *k : keepEnabled)
                kept = kept || k == w || k->isAncestorOf(w);
            if (!kept)
                disable(w);
        }
    }
    // The panel overlaps the link strip and is not in any layout, so it must be raised to be seen
    // above it.
    raise();
    show();
    return true;
}

void LoopControl::end()
{
    // Without a preceding begin() the list is empty and end() only hides the panel.
    for (QWidget *w : loopDisabled_)
        w->setEnabled(true);
    loopDisabled_.clear();
    hide();
    running_ = false;
}

bool LoopControl::busy() const
{
    // An exchange still on the stack keeps this true after end() has cleared running_, until that
    // exchange returns.
    return exchange_.depth() > 0 || running_ || holds_ > 0;
}

bool LoopControl::mustEnd() const
{
    // A vanished link is closed once the loop has ended; polling it meanwhile only
    // fails, so the loop ends as it would on a closed link.
    return closePending_ || linkLostPending_ || !port_.isOpen();
}

bool LoopControl::deferClose()
{
    // An exchange or a loop further down the stack still uses the link and the pages:
    // end the loop, let the exchange return, and close afterwards.
    closePending_ = busy();
    if (closePending_)
        stopRequest_ = true;
    return closePending_;
}

void LoopControl::linkLost(const QString &reason)
{
    // A loss reported after the port is already closed, for example by the window itself, is
    // ignored.
    if (!port_.isOpen())
        return;
    linkLostPending_ = true;
    linkLostReason_ = reason;
    // If nothing runs, linkLostNow is emitted right away, inside this call.
    settle();
}

void LoopControl::settle()
{
    if (busy())
        return;
    // The lost link is reported before the close is queued. closePending_ is left set here; the
    // next deferClose() recomputes it.
    if (linkLostPending_) {
        linkLostPending_ = false;
        emit linkLostNow(linkLostReason_);
    }
    if (closePending_)
        QTimer::singleShot(0, this, &LoopControl::closeNow);
}

void LoopControl::showRunChecks(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{chkASN, chkAID, edAID})
        w->setVisible(shown);
}

RunChecks LoopControl::runChecks() const
{
    return {chkASN->isChecked(), chkAID->isChecked(), edAID->text()};
}

void LoopControl::setExpectedCard(const QString &uid)
{
    edAID->setText(uid);
}

void LoopControl::showLamp(RunLamp lamp, const QString &text, bool green)
{
    // Any lamp other than Message, Status or Serial maps to the card panel.
    QLabel *panel = lamp == RunLamp::Message  ? pnAMsg
                    : lamp == RunLamp::Status ? pnAStatus
                    : lamp == RunLamp::Serial ? pnASN
                                              : pnAID;
    panel->setText(text);
    PaintLamp(panel, green);
}
