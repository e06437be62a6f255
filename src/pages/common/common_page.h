#pragma once
// COMMON: the commands every device answers (identity, device ID, firmware version,
// memory sizes, restart and reset). Always visible while a link is open; a few of its
// handlers also serve buttons of the FACTORY, Wi-Fi factory and RF test pages.
#include "ui/page.h"

#include "common_records.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CommonPage : public Page {
    Q_OBJECT
public:
    explicit CommonPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

    QGroupBox *gbCommon = nullptr;
    QLabel *lblDeviceModel = nullptr;
    QLabel *pnDeviceModel = nullptr;
    QLabel *pnModelName = nullptr;
    QLabel *lblDeviceSN = nullptr;
    QLabel *pnDeviceSN = nullptr;
    QLabel *lblDeviceID = nullptr;
    QLabel *pnDeviceID = nullptr;
    QLabel *lblSpecial = nullptr;
    QLabel *pnSpecial = nullptr;
    QLabel *lblDeviceName = nullptr;
    QLabel *pnDevicelName = nullptr;
    QLabel *lblDeviceVER = nullptr;
    QLabel *pnDeviceVER = nullptr;
    QLabel *lblFRAM = nullptr;
    QLabel *pnFRAM = nullptr;
    QLabel *lblFLASH = nullptr;
    QLabel *pnFLASH = nullptr;
    QLabel *lblSetID = nullptr;
    QLineEdit *edSetID = nullptr;

    QPushButton *btnGetSN = nullptr;
    QPushButton *btnSetID = nullptr;
    QPushButton *btnGetID = nullptr;
    QPushButton *btnGetVersion = nullptr;
    QPushButton *btnMemory = nullptr;
    QPushButton *btnWarmStart = nullptr;
    QPushButton *btnInitial = nullptr;
    QPushButton *btnNetInitial = nullptr;
    QPushButton *btnNetSave2 = nullptr;
    QPushButton *btnNetFactory2 = nullptr;

public slots:
    void btnGetSNClick();
    void btnSetIDClick();
    void btnGetIDClick();
    void btnGetVersionClick();
    void btnMemoryClick();
    void btnWarmStartClick();
    void btnInitialClick();
    void btnNetInitialClick();
    void btnNetSave2Click();
    void btnNetFactory2Click();

private:
    // A control of another page (FACTORY, option panel, message bar); nullptr when the
    // build or the edition has no such control.
    template <class T>
    T *other(const char *name) const;
    void showDeviceId(const DeviceIdAnswer &a);
    void restart(RestartAction action);
    // The 5-second wait after Initial, for devices that restart into a language or
    // clock setup. Ends early when the window is closing or the link is gone.
    void waitForRestart();
};
