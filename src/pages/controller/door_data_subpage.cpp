/*
 * Builds the single-door record page and moves its values between the controls and the 88-byte
 * door record. Set gathers the boxes through readForm, encodes the name in the host's current
 * language and sends the record only when both the name and BuildDoorData pass. Get reads the door
 * number box, asks for that door's record and writes the decoded values back through showDoorData.
 */
#include "door_data_subpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/code_page_text.h"
#include "ui/controls.h"
#include "ui/device_values.h"

DoorDataSubpage::DoorDataSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerDoor1", parent)
{
    lblDoorDataNo = MakeLabel(this, "lblDoorDataNo", QStringLiteral("Door:"));
    edDoorDataNo = MakeEdit(this, "edDoorDataNo", QStringLiteral("1"), 3);
    lblDoorLockDO = MakeLabel(this, "lblDoorLockDO", QStringLiteral("Lock DO(Hex):"));
    edDoorLockDO = MakeEdit(this, "edDoorLockDO", QStringLiteral("0001"), 4);
    lblDoorLockTime = MakeLabel(this, "lblDoorLockTime", QStringLiteral("Lock time:"));
    edDoorLockTime = MakeEdit(this, "edDoorLockTime", QStringLiteral("50"), 5);
    lblDoorButtonDI = MakeLabel(this, "lblDoorButtonDI", QStringLiteral("Button DI(Hex):"));
    edDoorButtonDI = MakeEdit(this, "edDoorButtonDI", QStringLiteral("0001"), 4);
    chkDoorButtonLog = MakeCheck(this, "chkDoorButtonLog", QStringLiteral("Button LOG"));
    lblDoorSensorDI = MakeLabel(this, "lblDoorSensorDI", QStringLiteral("Sensor DI(Hex):"));
    edDoorSensorDI = MakeEdit(this, "edDoorSensorDI", QStringLiteral("0000"), 4);
    chkDoorSensorLog = MakeCheck(this, "chkDoorSensorLog", QStringLiteral("Sensor LOG"));
    chkDoorDataDisable = MakeCheck(this, "chkDoorDataDisable", QStringLiteral("Door Disable"));
    lblDoorDataName = MakeLabel(this, "lblDoorDataName", QStringLiteral("Door name:"));
    edDoorDataName = MakeEdit(this, "edDoorDataName", QString(), int(kDoorNameSize));
    btnSetDoorData = MakeButton(this, "btnSetDoorData", QStringLiteral("Set door data"));
    btnGetDoorData = MakeButton(this, "btnGetDoorData", QStringLiteral("Get"));
    for (QLineEdit *e : {edDoorDataNo, edDoorLockDO, edDoorLockTime, edDoorButtonDI, edDoorSensorDI})
        e->setMaximumWidth(70);
    edDoorDataName->setMaximumWidth(120);

    // Columns: 0 labels, 1 edits, 2 the check box belonging to a row, 3 a 20-pixel gap, 4 the two
    // buttons, 5 a stretching column that takes spare width; row 6 stretches so the rows stay at
    // the top.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    const auto row = [&](int r, QLabel *l, QWidget *w, QWidget *extra = nullptr) {
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
    };
    row(0, lblDoorDataNo, edDoorDataNo);
    row(1, lblDoorLockDO, edDoorLockDO);
    row(2, lblDoorLockTime, edDoorLockTime);
    row(3, lblDoorButtonDI, edDoorButtonDI, chkDoorButtonLog);
    row(4, lblDoorSensorDI, edDoorSensorDI, chkDoorSensorLog);
    row(5, lblDoorDataName, edDoorDataName, chkDoorDataDisable);
    grid->addWidget(btnSetDoorData, 0, 4);
    grid->addWidget(btnGetDoorData, 1, 4);
    grid->setColumnMinimumWidth(3, 20);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(6, 1);

    BindSet(this, btnSetDoorData, [this] { btnSetDoorDataClick(); });
    BindGet(this, btnGetDoorData, [this] { btnGetDoorDataClick(); });
}

// The name is left empty here; btnSetDoorDataClick fills it with encoded bytes, since encoding
// needs the host's language.
DoorDataForm DoorDataSubpage::readForm() const
{
    DoorDataForm f;
    f.door = S(edDoorDataNo);
    f.lockDo = S(edDoorLockDO);
    f.lockTime = S(edDoorLockTime);
    f.buttonDi = S(edDoorButtonDI);
    f.sensorDi = S(edDoorSensorDI);
    f.buttonLog = chkDoorButtonLog->isChecked();
    f.sensorLog = chkDoorSensorLog->isChecked();
    f.disable = chkDoorDataDisable->isChecked();
    return f;
}

void DoorDataSubpage::btnSetDoorDataClick()
{
    // The controller keeps the name as 8 bytes in the language's character set: a name
    // that does not fit is refused whole, never cut (a cut could split a character).
    const CodePageBytes name = EncodeDeviceText(edDoorDataName->text(), host_.LanguageIndex(), kDoorNameSize);
    // A name that cannot be encoded stops the click before any number box is checked, so its error
    // is the one shown.
    if (!name.ok())
        return host_.ShowConversionError(name.error);
    DoorDataForm form = readForm();
    // The encoded bytes, not the edit text, go into the record; BuildDoorData copies at most
    // kDoorNameSize of them.
    form.name = name.bytes;
    uint8_t rec[kDoorDataRecordSize];
    if (refused(BuildDoorData(form, rec)))
        return;
    // The answer only has to be 88 bytes long, as long as the record sent.
    askForLength(kDoorData, rec, kDoorDataRecordSize);
}

void DoorDataSubpage::showDoorData(const DoorDataView &v)
{
    // edDoorDataNo is not written: the box keeps the door number that was asked for.
    ShowDevice(edDoorLockDO, Q(v.lockDo));
    ShowDevice(edDoorLockTime, Q(v.lockTime));
    ShowDevice(edDoorButtonDI, Q(v.buttonDi));
    ShowDevice(edDoorSensorDI, Q(v.sensorDi));
    ShowDevice(chkDoorButtonLog, v.buttonLog);
    ShowDevice(chkDoorSensorLog, v.sensorLog);
    ShowDevice(chkDoorDataDisable, v.disable);
    // The name bytes are decoded with the language selected at display time, which can differ from
    // the one used when the name was set.
    ShowDevice(edDoorDataName, DecodeDeviceText(v.name, host_.LanguageIndex()));
}

void DoorDataSubpage::btnGetDoorDataClick()
{
    FieldReader r;
    // Text that is not a number reads door 1; a number over 255 is refused and nothing is asked.
    const uint8_t door = DoorNoOr1(r, "edDoorDataNo", S(edDoorDataNo));
    if (refused(r.error()))
        return;
    uint8_t req[kDoorRequestSize];
    BuildDoorRead(door, req);
    // The controls change only when ask returns a decoded view, which DecodeDoorData gives only
    // for an 88-byte answer.
    if (const auto v = host_.ask(kDoorData, req, DecodeDoorData))
        showDoorData(*v);
}
