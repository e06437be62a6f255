#pragma once
// COMMON: the commands every device answers (identity, device ID, firmware version,
// memory sizes, restart and reset). Always visible while a link is open; its actions
// also serve buttons of the FACTORY page and identification (CommonActions).
#include "common_records.h"
#include "ui/page.h"
#include "ui/page_services.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CommonPage : public Page, public CommonActions {
    Q_OBJECT
public:
    explicit CommonPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;
    void identityChanged(const DeviceIdentity &identity, IdentityChange change) override;

    // CommonActions
    void getDevice() override { btnGetSNClick(); }
    void getVersion() override { btnGetVersionClick(); }
    void initial() override { btnInitialClick(); }
    void netSave() override { btnNetSave2Click(); }
    void netClear() override { btnNetFactory2Click(); }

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
    void showDeviceId(const DeviceIdAnswer &a);
    void restart(RestartAction action);
    // The 5-second wait after Initial, for devices that restart into a language or
    // clock setup. Ends early when the window is closing or the link is gone.
    void waitForRestart();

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
};
