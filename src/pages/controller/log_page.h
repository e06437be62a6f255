/*
 * Declares LogPage, a Page whose public slots are the button handlers and whose private members
 * are the widgets built in log_page.cpp. The build functions set these pointers from the
 * constructor, and the button connections are made only after them. readLog carries the four log
 * reads. clearLogPanels and showLog split the display into a blank step and a fill step, and
 * showClock serves both clock buttons.
 */
#pragma once
// LOG: the controller's date and time, its event log read record by record (the
// controller keeps the read position), delete-all and the capacity counters.
#include <optional>

#include "log_records.h"
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LogPage : public Page {
    Q_OBJECT
public:
    explicit LogPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnControllerGetTimeClick();
    void btnControllerSetTimeClick();
    void btnControllerGetLogClick();
    // Sends LogRead::Get.
    void Button1Click();
    void btnControllerGetLogIndexClick();
    // Sends LogRead::Next.
    void Button2Click();
    void btnControllerDelAllLogClick();
    void btnControllerActiveLogClick();

private:
    void buildTimeGroup();
    void buildReadGroup();
    void buildActiveGroup();
    void readLog(LogRead sub);
    void clearLogPanels();
    void showLog(const LogRecordView &v);
    void showClock(const std::optional<ClockAnswer> &a);

    QGroupBox *gbLogTime = nullptr;
    QLabel *lblControllerTime = nullptr;
    QLineEdit *edControllerDateTime = nullptr;
    QPushButton *btnControllerGetTime = nullptr;
    QPushButton *btnControllerSetTime = nullptr;

    QGroupBox *gbLogRead = nullptr;
    QLabel *lblLogNumber = nullptr;
    QLineEdit *edLogNumber = nullptr;
    QLabel *lblLogGetIndex = nullptr;
    QLineEdit *edLogGetIndex = nullptr;
    QPushButton *btnControllerGetLog = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btnControllerGetLogIndex = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *btnControllerDelAllLog = nullptr;

    // Panels of the read group. Door, DI and DO are written for every answer; the rest are blanked
    // first.
    QLabel *pnLogType = nullptr;
    QLabel *pnLogRet = nullptr;
    QLabel *pnLogIndex = nullptr;
    QLabel *pnLogTotal = nullptr;
    QLabel *pnLogDoor = nullptr;
    QLabel *pnLogDI = nullptr;
    QLabel *pnLogDO = nullptr;
    QLabel *pnLogFormat = nullptr;
    QLabel *pnLogDateTime = nullptr;
    QLabel *pnLogUID = nullptr;
    QLabel *pnLogID = nullptr;
    QLabel *pnLogCH = nullptr;
    QLabel *pnLogStatus = nullptr;

    // Capacity group: one button and nine read-only counters, filled only from a decoded capacity
    // answer.
    QGroupBox *gbLogActive = nullptr;
    QPushButton *btnControllerActiveLog = nullptr;
    QLineEdit *edActiveLOGMAX = nullptr;
    QLineEdit *edActiveLOGINDEX = nullptr;
    QLineEdit *edActiveLOGTOTAL = nullptr;
    QLineEdit *edActiveCARDMAX = nullptr;
    QLineEdit *edActiveCARDUSE = nullptr;
    QLineEdit *edActiveCARDGROUP = nullptr;
    QLineEdit *edActiveDOORMAX = nullptr;
    QLineEdit *edActiveDOORTYPE = nullptr;
    QLineEdit *edActiveFLOOR = nullptr;
};
