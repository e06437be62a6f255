#pragma once
// LYNX, sub-page DI/DO: the transceiver's two outputs and four inputs. The outputs are
// set one at a time and read back, three exchanges that keep the pages disabled until
// the read-back has returned.
#include <QWidget>
#include <array>

class PageHost;
class QCheckBox;
class QLabel;
class QPushButton;

class LynxDiDoPage : public QWidget {
    Q_OBJECT
public:
    LynxDiDoPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnLynxSetDoClick();
    void btnLynxGetDoClick();
    void btnLynxGetDiClick();

private:
    void getOutputs();

    PageHost &host_;
    QCheckBox *chkLynxDo1 = nullptr;
    QCheckBox *chkLynxDo2 = nullptr;
    QPushButton *btnLynxSetDo = nullptr;
    QPushButton *btnLynxGetDo = nullptr;
    std::array<QLabel *, 4> lblLynxDi{};
    std::array<QLabel *, 4> shLynxDi{};
    QPushButton *btnLynxGetDi = nullptr;
};
