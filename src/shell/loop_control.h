#pragma once
// The stop panel (pnStop) and the state around long-running work: a page's loop
// (Begin/End, Stop), the window's close and a vanished link, both deferred until the
// exchange or loop on the stack has returned, and the production run's lamps and checks.
#include <QWidget>

#include "ui/page_host.h"

class Exchange;
class LinkPort;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LoopControl : public QWidget {
    Q_OBJECT
public:
    LoopControl(Exchange &exchange, LinkPort &port, QWidget *parent);

    // Clears Stop, disables the window parts in windowLocked, every loop start of the
    // window and every control of page except those in keepEnabled, shows the stop
    // panel; end() gives back exactly that (the caller then settles what waited). One
    // loop at a time: while one runs, begin() changes nothing and returns false.
    [[nodiscard]] bool begin(QWidget *page, const QList<QWidget *> &keepEnabled,
                             const QList<QWidget *> &windowLocked);
    void end();
    bool running() const { return running_; }
    // Stop pressed (or the window closing) since the running loop began.
    bool stopRequested() const { return running_ && stopRequest_; }
    // The window is closing or the link is gone or lost: a loop ends at once.
    bool mustEnd() const;

    // An action of several exchanges runs: it counts as running work until released.
    void hold() { ++holds_; }
    void release() { --holds_; }
    bool held() const { return holds_ > 0; }

    // Closing while an exchange or a loop runs: Stop is pressed, the close waits.
    // True when the close has to wait.
    bool deferClose();
    // The link vanished; reported once nothing runs any more.
    void linkLost(const QString &reason);
    // Forget a lost link that the window closed by itself.
    void linkClosed() { linkLostPending_ = false; }
    // To be called when an exchange or a loop has ended: carries out what waited.
    void settle();

    // The production run's part of the panel.
    void showRunChecks(bool shown);
    RunChecks runChecks() const;
    void setExpectedCard(const QString &uid);
    void showLamp(RunLamp lamp, const QString &text, bool green);

signals:
    // Nothing runs any more and the window asked to close meanwhile.
    void closeNow();
    // Nothing runs any more and the link was lost meanwhile.
    void linkLostNow(const QString &reason);

private:
    void btnStopClick();
    bool busy() const;

    Exchange &exchange_;
    LinkPort &port_;
    bool stopRequest_ = false;
    bool running_ = false;
    int holds_ = 0;
    bool closePending_ = false;
    bool linkLostPending_ = false;
    QString linkLostReason_;
    // What begin() disabled, to give back exactly that.
    QList<QWidget *> loopDisabled_;

    QPushButton *btnStop = nullptr;
    QLabel *pnAMsg = nullptr;
    QLabel *pnAStatus = nullptr;
    QLabel *pnASN = nullptr;
    QLabel *pnAID = nullptr;
    QCheckBox *chkASN = nullptr;
    QCheckBox *chkAID = nullptr;
    QLineEdit *edAID = nullptr;
};
