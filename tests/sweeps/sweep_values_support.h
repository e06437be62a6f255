#pragma once
// What the value sweeps share: a window on one page of a simulated device that serves
// every family's commands, with every page shown.
#include <QByteArray>
#include <QList>
#include <QVariant>

#include "gui_fixture.h"
#include "sim_families.h"


struct SweepWindow {
    explicit SweepWindow(uint16_t model);
    // Connects, identifies and brings `page` to the front; false when any step fails.
    bool open(const char *page);
    bool resultOk() const;
    // The last request with this command code; an empty request when none came.
    SimRequest lastOf(uint16_t command) const;

    GuiFixture f;
};

QByteArray Hex(const char *hex);

// What a box shows (text, list index, tick, position) for every box of a page that can
// show a value: edit boxes, panels, memos, lists, check boxes, radio buttons, scroll bars.
struct ShownValue {
    QWidget *box;
    QVariant value;
};
QList<ShownValue> ShownValues(QWidget *page);
QVariant ValueOf(const QWidget *box);
// Blank as a read clears it: no text, no selection, not ticked, a bar at its minimum.
bool IsBlank(const QWidget *box);
QString Describe(const ShownValue &v);
