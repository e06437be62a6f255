#pragma once
// The trace panel (pnResp): the last request and answer in hexadecimal, as the exchange
// engine reports them.
#include <QWidget>

class QLineEdit;

class TracePanel : public QWidget {
    Q_OBJECT
public:
    explicit TracePanel(QWidget *parent = nullptr);

    void showRequest(const QString &text);
    void showResponse(const QString &text);
    void clear();

private:
    QLineEdit *edRequest = nullptr;
    QLineEdit *edResponse = nullptr;
};
