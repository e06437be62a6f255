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
    void showStatus(const QString &text);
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
};
