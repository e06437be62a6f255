#pragma once
// Data (tsControllerData): clearing the controller's holiday table.
#include "controller_subpage.h"

class QPushButton;

class ControllerDataSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit ControllerDataSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnClearHolidayClick();

private:
    QPushButton *btnClearHoliday = nullptr;
};
