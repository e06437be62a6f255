#pragma once
// The PC clock sample the set-clock commands send and the card page's "Day" copies:
// the PC's local date and time, read when the button is pressed.
#include <QDateTime>

#include "fields.h"

inline ClockSample PcClockSample()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return ClockSample{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}
