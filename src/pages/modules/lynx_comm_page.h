#pragma once
// LYNX, sub-page TX/RX Test: bytes typed in hexadecimal sent over the radio, to one
// node inside the transceiver's command or to every node as raw data ("Send TX Data
// All"), with the answer shown in hexadecimal.
#include <QWidget>

class PageHost;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LynxCommPage : public QWidget {
    Q_OBJECT
public:
    LynxCommPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnLynxTxOneClick();
    void btnLynxTxAllClick();

private:
    PageHost &host_;
    QGroupBox *gbLynxComm = nullptr;
    QLabel *lblLynxTxDataOne = nullptr;
    QLineEdit *edLynxTxDataOne = nullptr;
    QLabel *lblLynxRxDataOne = nullptr;
    QLineEdit *edLynxRxDataOne = nullptr;
    QPushButton *btnLynxTxOne = nullptr;
    QLabel *lblLynxTxData = nullptr;
    QLineEdit *edLynxTxData = nullptr;
    QLabel *lblLynxRxData = nullptr;
    QLineEdit *edLynxRxData = nullptr;
    QPushButton *btnLynxTxAll = nullptr;
};
