#pragma once
// The trace panel (pnResp): the last request and answer in hexadecimal, as the exchange
// engine reports them, each with the local time it was traced (to the millisecond).
#include <QWidget>

class QDateTime;
class QLabel;
class QLineEdit;

class TracePanel : public QWidget {
    Q_OBJECT
public:
    explicit TracePanel(QWidget *parent = nullptr);

    void showRequest(const QString &text, const QDateTime &when);
    void showResponse(const QString &text, const QDateTime &when);
    void clear();

private:
    QLineEdit *edRequest = nullptr;
    QLineEdit *edResponse = nullptr;
    QLabel *lblRequestTime = nullptr;
    QLabel *lblResponseTime = nullptr;
};
