/*
 * Builds the second door page: three group boxes for door disable, the access and current numbers,
 * and the door time zone, side by side. Each click handler reads only its own group's boxes, lets
 * a records builder check and pack them, and sends through the host; a refused field shows the
 * conversion message and sends nothing. Door disable and the reads take the door through
 * readDoorNo, which falls back to door 1 on non-numeric text, while the number and time zone sets
 * check it strictly in their builders.
 */
#include "door_settings_subpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/device_values.h"

DoorSettingsSubpage::DoorSettingsSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerDoor2", parent)
{
    // Each group is top-aligned with no stretch of its own; the trailing stretch takes spare width
    // so the groups stay packed to the left.
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildDisableGroup(), 0, Qt::AlignTop);
    outer->addWidget(buildNumbersGroup(), 0, Qt::AlignTop);
    outer->addWidget(buildTimezoneGroup(), 0, Qt::AlignTop);
    outer->addStretch(1);

    // These two buttons are connected straight to their slots; the other four go through BindSet
    // or BindGet.
    connect(btnDoorDisable, &QPushButton::clicked, this, &DoorSettingsSubpage::btnDoorDisableClick);
    BindSet(this, btnSetDoorAccessNumber, [this] { btnSetDoorAccessNumberClick(); });
    connect(btnSetDoorCurrentNumber, &QPushButton::clicked, this,
            &DoorSettingsSubpage::btnSetDoorCurrentNumberClick);
    BindGet(this, btnGetDoorAccessNumber, [this] { btnGetDoorAccessNumberClick(); });
    BindSet(this, btnSetDoorTimezoneNo, [this] { btnSetDoorTimezoneNoClick(); });
    BindGet(this, btnGetDoorTimezoneNo, [this] { btnGetDoorTimezoneNoClick(); });
}

namespace {

QGridLayout *GroupGrid(QGroupBox *g)
{
    // Constructing the layout with the group box as parent installs it as that box's layout.
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    return grid;
}

}  // namespace

QGroupBox *DoorSettingsSubpage::buildDisableGroup()
{
    auto *g = MakeGroup(this, "gbDoorDisable", QString());
    lblDoorDisableNo = MakeLabel(g, "lblDoorDisableNo", QStringLiteral("Door:"));
    edDoorDisableNo = MakeEdit(g, "edDoorDisableNo", QStringLiteral("1"), 2);
    chkDoorDisable = MakeCheck(g, "chkDoorDisable", QStringLiteral("Door Disable"), true);
    btnDoorDisable = MakeButton(g, "btnDoorDisable", QStringLiteral("Set door disable"));
    edDoorDisableNo->setMaximumWidth(50);
    auto *grid = GroupGrid(g);
    grid->addWidget(lblDoorDisableNo, 0, 0);
    grid->addWidget(edDoorDisableNo, 0, 1);
    grid->addWidget(chkDoorDisable, 1, 0, 1, 2);
    grid->addWidget(btnDoorDisable, 2, 0, 1, 2);
    return g;
}

QGroupBox *DoorSettingsSubpage::buildNumbersGroup()
{
    auto *g = MakeGroup(this, "gbDoorAccessNumber", QString());
    lblDoorAccessNumberNo = MakeLabel(g, "lblDoorAccessNumberNo", QStringLiteral("Door:"));
    edDoorAccessNumberNo = MakeEdit(g, "edDoorAccessNumberNo", QStringLiteral("1"), 3);
    lblDoorAccessNumber = MakeLabel(g, "lblDoorAccessNumber", QStringLiteral("Access number:"));
    edDoorAccessNumber = MakeEdit(g, "edDoorAccessNumber", QStringLiteral("0"), 5);
    lblDoorCurrentNumber = MakeLabel(g, "lblDoorCurrentNumber", QStringLiteral("Current number:"));
    edDoorCurrentNumber = MakeEdit(g, "edDoorCurrentNumber", QStringLiteral("0"), 5);
    btnSetDoorAccessNumber = MakeButton(g, "btnSetDoorAccessNumber", QStringLiteral("Set access number"));
    btnSetDoorCurrentNumber = MakeButton(g, "btnSetDoorCurrentNumber", QStringLiteral("Set current number"));
    btnGetDoorAccessNumber = MakeButton(g, "btnGetDoorAccessNumber", QStringLiteral("Get"));
    for (QLineEdit *e : {edDoorAccessNumberNo, edDoorAccessNumber, edDoorCurrentNumber})
        e->setMaximumWidth(60);
    auto *grid = GroupGrid(g);
    grid->addWidget(lblDoorAccessNumberNo, 0, 0);
    grid->addWidget(edDoorAccessNumberNo, 0, 1);
    grid->addWidget(lblDoorAccessNumber, 1, 0);
    grid->addWidget(edDoorAccessNumber, 1, 1);
    grid->addWidget(lblDoorCurrentNumber, 2, 0);
    grid->addWidget(edDoorCurrentNumber, 2, 1);
    grid->addWidget(btnSetDoorAccessNumber, 3, 0, 1, 2);
    grid->addWidget(btnSetDoorCurrentNumber, 4, 0, 1, 2);
    grid->addWidget(btnGetDoorAccessNumber, 5, 0, 1, 2);
    return g;
}

QGroupBox *DoorSettingsSubpage::buildTimezoneGroup()
{
    auto *g = MakeGroup(this, "gbDoorTimezone", QString());
    lblDoorTimezoneNo = MakeLabel(g, "lblDoorTimezoneNo", QStringLiteral("Door:"));
    edDoorTimezoneNo = MakeEdit(g, "edDoorTimezoneNo", QStringLiteral("1"), 3);
    lblDoorTimezoneMode = MakeLabel(g, "lblDoorTimezoneMode", QStringLiteral("Mode:"));
    edDoorTimezoneMode = MakeEdit(g, "edDoorTimezoneMode", QStringLiteral("1"), 3);
    lblDoorWeek = MakeLabel(g, "lblDoorWeek", QStringLiteral("Week:"));
    edDoorWeek = MakeEdit(g, "edDoorWeek", QStringLiteral("FF"), 2);
    lblDoorTimezoneT1 = MakeLabel(g, "lblDoorTimezoneT1", QStringLiteral("T1:"));
    edDoorTimezoneT1 = MakeEdit(g, "edDoorTimezoneT1", QStringLiteral("00:00"), 5);
    lblDoorTimezoneT2 = MakeLabel(g, "lblDoorTimezoneT2", QStringLiteral("T2:"));
    edDoorTimezoneT2 = MakeEdit(g, "edDoorTimezoneT2", QStringLiteral("00:00"), 5);
    btnSetDoorTimezoneNo = MakeButton(g, "btnSetDoorTimezoneNo", QStringLiteral("Set door timezone"));
    btnGetDoorTimezoneNo = MakeButton(g, "btnGetDoorTimezoneNo", QStringLiteral("Get"));
    for (QLineEdit *e : {edDoorTimezoneNo, edDoorTimezoneMode, edDoorWeek, edDoorTimezoneT1, edDoorTimezoneT2})
        e->setMaximumWidth(60);
    auto *grid = GroupGrid(g);
    // Label and edit pairs in display order; the loop below puts pair i on row i.
    const std::pair<QLabel *, QLineEdit *> rows[] = {
        {lblDoorTimezoneNo, edDoorTimezoneNo},   {lblDoorTimezoneMode, edDoorTimezoneMode},
        {lblDoorWeek, edDoorWeek},               {lblDoorTimezoneT1, edDoorTimezoneT1},
        {lblDoorTimezoneT2, edDoorTimezoneT2}};
    int r = 0;
    for (const auto &[label, edit] : rows) {
        grid->addWidget(label, r, 0);
        // r advances after each edit, so after five pairs it is 5: Set goes on row 5 and Get on
        // row 6.
        grid->addWidget(edit, r++, 1);
    }
    grid->addWidget(btnSetDoorTimezoneNo, r++, 0, 1, 2);
    grid->addWidget(btnGetDoorTimezoneNo, r, 0, 1, 2);
    return g;
}

// door is written even when the text is refused; callers return on false and never use it then.
// Example: "abc" gives door 1 and true, "300" gives false.
bool DoorSettingsSubpage::readDoorNo(const char *field, const QLineEdit *box, uint8_t &door)
{
    FieldReader r;
    door = DoorNoOr1(r, field, S(box));
    return !refused(r.error());
}

void DoorSettingsSubpage::btnDoorDisableClick()
{
    uint8_t door = 1;
    if (!readDoorNo("edDoorDisableNo", edDoorDisableNo, door))
        return;
    uint8_t req[kDoorRequestSize];
    // The check box is read at click time: checked sends 1 in byte 1, unchecked 0.
    BuildDoorDisable(door, chkDoorDisable->isChecked(), req);
    // Success needs only an 8-byte answer; nothing is written back.
    askForLength(kDoorDisable, req, kDoorRequestSize);
}

DoorNumbersForm DoorSettingsSubpage::numbersForm() const
{
    // Aggregate order follows DoorNumbersForm: door, access, current. Reordering the struct's
    // fields would swap the boxes without any error.
    return DoorNumbersForm{S(edDoorAccessNumberNo), S(edDoorAccessNumber), S(edDoorCurrentNumber)};
}

void DoorSettingsSubpage::btnSetDoorAccessNumberClick()
{
    uint8_t req[kDoorRequestSize];
    // Sends door, 1, access, current; the current box is checked and sent as well.
    if (refused(BuildSetAccessNumber(numbersForm(), req)))
        return;
    askForLength(kDoorNumbers, req, kDoorRequestSize);
}

void DoorSettingsSubpage::btnSetDoorCurrentNumberClick()
{
    uint8_t req[kDoorRequestSize];
    // Same form as the access set, but BuildSetCurrentNumber ignores the access box, so only the
    // door and current boxes can refuse it.
    if (refused(BuildSetCurrentNumber(numbersForm(), req)))
        return;
    askForLength(kDoorNumbers, req, kDoorRequestSize);
}

void DoorSettingsSubpage::btnGetDoorAccessNumberClick()
{
    uint8_t door = 1;
    if (!readDoorNo("edDoorAccessNumberNo", edDoorAccessNumberNo, door))
        return;
    uint8_t req[kDoorRequestSize];
    BuildDoorRead(door, req);
    // The answer's bytes 2-3 and 4-5 fill the access and current boxes; the door box keeps what
    // was typed. When ask returns no view, both boxes stay unchanged.
    if (const auto v = host_.ask(kDoorNumbers, req, DecodeDoorNumbers)) {
        ShowDevice(edDoorAccessNumber, Q(v->access));
        ShowDevice(edDoorCurrentNumber, Q(v->current));
    }
}

DoorTimezoneForm DoorSettingsSubpage::timezoneForm() const
{
    // Order follows DoorTimezoneForm: door, mode, week, T1, T2.
    return DoorTimezoneForm{S(edDoorTimezoneNo), S(edDoorTimezoneMode), S(edDoorWeek),
                            S(edDoorTimezoneT1), S(edDoorTimezoneT2)};
}

void DoorSettingsSubpage::btnSetDoorTimezoneNoClick()
{
    uint8_t rec[kDoorTimezoneRecordSize];
    // A mistyped door, mode, week or time refuses the whole record; nothing is sent.
    if (refused(BuildDoorTimezone(timezoneForm(), rec)))
        return;
    // The answer only has to be 40 bytes, as long as the record sent.
    askForLength(kDoorTimezone, rec, kDoorTimezoneRecordSize);
}

void DoorSettingsSubpage::btnGetDoorTimezoneNoClick()
{
    uint8_t door = 1;
    if (!readDoorNo("edDoorTimezoneNo", edDoorTimezoneNo, door))
        return;
    uint8_t req[kDoorRequestSize];
    // The read is the 8-byte door request, though the answer decoded is the 40-byte time zone
    // record.
    BuildDoorRead(door, req);
    if (const auto v = host_.ask(kDoorTimezone, req, DecodeDoorTimezone)) {
        // Mode, week and both times are shown; the door box keeps the number asked for.
        ShowDevice(edDoorTimezoneMode, Q(v->mode));
        ShowDevice(edDoorWeek, Q(v->week));
        ShowDevice(edDoorTimezoneT1, Q(v->t1));
        ShowDevice(edDoorTimezoneT2, Q(v->t2));
    }
}
