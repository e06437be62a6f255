/*
 * Shows one Clear Holiday button. The button builds a holiday-table record with BuildClearHolidays
 * and sends it under kHolidays, with its size, through askForLength.
 */
#include "controller_data_subpage.h"

#include <QGridLayout>
#include <QPushButton>

#include "controller_records.h"
#include "ui/controls.h"

ControllerDataSubpage::ControllerDataSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerData", parent)
{
    btnClearHoliday = MakeButton(this, "btnClearHoliday", QStringLiteral("Clear Holiday"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(btnClearHoliday, 0, 0);
    // The stretches keep the single button at the top-left.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    connect(btnClearHoliday, &QPushButton::clicked, this, &ControllerDataSubpage::btnClearHolidayClick);
}

void ControllerDataSubpage::btnClearHolidayClick()
{
    uint8_t req[kHolidayRecordSize];
    BuildClearHolidays(req);
    askForLength(kHolidays, req, kHolidayRecordSize);
}
