#pragma once
// CE/FCC: puts a device's 2.4 GHz radio into a fixed test mode for certification
// measurements. The CC2510/CC2500 group is the one shown; the CC2530 group is built
// but kept hidden. Low, Mid and High move the channel to its preset without an
// exchange; Warm Start restarts the device and Get Device identifies it.
#include "rf_test_records.h"
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

class CeFccPage : public Page {
    Q_OBJECT
public:
    explicit CeFccPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnCC2510SetClick();
    void btnCC2510RebootClick();
    void btnCC2500ConnectClick();
    void btnCC2530SetClick();
    void btnCC2530RebootClick();

private:
    void buildCc2510();
    void buildCc2530();
    void warmStart();

    QGroupBox *gbCC2510 = nullptr;
    QGroupBox *gbCC2510TX = nullptr;
    QRadioButton *rbCC2510TX = nullptr;
    QRadioButton *rbCC2510RX = nullptr;
    QGroupBox *gbCC2510MOD = nullptr;
    QRadioButton *rbCC2510MOD = nullptr;
    QRadioButton *rbCC2510NOMOD = nullptr;
    QScrollBar *sbCC2510Ch = nullptr;
    QLabel *lblCC2510Ch = nullptr;
    QLabel *pnCC2510Ch = nullptr;
    QPushButton *btnCC2510ChLow = nullptr;
    QPushButton *btnCC2510ChMid = nullptr;
    QPushButton *btnCC2510ChHigh = nullptr;
    QScrollBar *sbCC2510PA = nullptr;
    QLabel *lblCC2510PA = nullptr;
    QLabel *pnCC2510PA = nullptr;
    QPushButton *btnCC2510Set = nullptr;
    QPushButton *btnCC2510Reboot = nullptr;
    QPushButton *btnCC2500Connect = nullptr;

    QGroupBox *gbCC2530 = nullptr;
    QGroupBox *gbCC2530TX = nullptr;
    QRadioButton *rbCC2530TX = nullptr;
    QRadioButton *rbCC2530RX = nullptr;
    QGroupBox *gbCC2530MOD = nullptr;
    QRadioButton *rbCC2530MOD = nullptr;
    QRadioButton *rbCC2530NOMOD = nullptr;
    QScrollBar *sbCC2530Ch = nullptr;
    QLabel *lblCC2530Ch = nullptr;
    QLabel *pnCC2530Ch = nullptr;
    QPushButton *btnCC2530ChLow = nullptr;
    QPushButton *btnCC2530ChMid = nullptr;
    QPushButton *btnCC2530ChHigh = nullptr;
    QScrollBar *sbCC2530PA = nullptr;
    QLabel *lblCC2530PA = nullptr;
    QLabel *pnCC2530PA = nullptr;
    QPushButton *btnCC2530Set = nullptr;
    QPushButton *btnCC2530Reboot = nullptr;
};
