#pragma once
// The message bar (pnMessage): the result line every command reports through, the
// status box beside it and the progress bar of long exchanges.
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QProgressBar;

class ResultBar : public QWidget {
    Q_OBJECT
public:
    explicit ResultBar(QWidget *parent = nullptr);

    // Green for ok, yellow otherwise; the line clears 3 seconds after the last write.
    void showLine(bool ok, const QString &text);
    // The lasting status (the link's state).
    void showStatus(const QString &text);
    // A notice over the status: yellow, cleared by tmrStatus after 2 seconds, when the
    // lasting status comes back (including one set while the notice was up).
    void showStatusNotice(const QString &text);
    QString line() const;

    // The exchange's own progress (a long time-out) and a page's (a restart wait).
    void progressStart(int maximum);
    void progressStep(int position);
    void progressStop();
    void showProgress(int position, int maximum);

private:
    void tmrMsgClearTimer();
    void tmrStatusTimer();

    QLineEdit *edMessage = nullptr;
    QLineEdit *edStatus = nullptr;
    QProgressBar *pbMain = nullptr;
    QTimer *tmrMsgClear = nullptr;
    QTimer *tmrStatus = nullptr;
    QString status_;  // the lasting status under a notice
};
