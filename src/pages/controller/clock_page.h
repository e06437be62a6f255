#pragma once
// CLOCK/MASTER: the PC clock as the window samples it, the device clock set from it
// and read back, and the master PIN and master card inputs.
#include <optional>

#include "log_records.h"
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class ClockPage : public Page {
    Q_OBJECT
public:
    explicit ClockPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnSetClockClick();
    void btnGetClockClick();
    // Set/Get Master PIN and Set/Get Master Card.
    void btnMasterClick();

private:
    void showClock(const std::optional<ClockAnswer> &a);
    void tmrClockTimer();

    QGroupBox *gbDisplayDelay = nullptr;
    QLabel *lblClock = nullptr;
    QLineEdit *edClock = nullptr;  // the PC clock, from tmrClock
    QPushButton *btnSetClock = nullptr;
    QPushButton *btnGetClock = nullptr;
    QLineEdit *edGetClock = nullptr;

    QGroupBox *gbMaster = nullptr;
    QLabel *lblMasterNo = nullptr;
    QLineEdit *edMasterNo = nullptr;
    QLabel *lblMasterPIN = nullptr;
    QLineEdit *edMasterPIN = nullptr;
    QPushButton *btnSetMasterPIN = nullptr;
    QPushButton *btnGetMasterPIN = nullptr;
    QLabel *lblMasterUID = nullptr;
    QLineEdit *edMasterUID = nullptr;
    QPushButton *btnSetMasterUID = nullptr;
    QPushButton *btnGetMasterUID = nullptr;
    QTimer *tmrClock = nullptr;
};
