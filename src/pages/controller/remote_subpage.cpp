/*
 * Builds the Remote sub-page in a horizontal layout. The door group sits on the left, and the DO
 * and DI groups are stacked on the right. Each button slot either reads its controls into a form
 * and builds a request through the controller_records builders, or sends a read. A refused form
 * stops the slot before anything is sent. Door operate and output switching go through
 * askForLength. The door status and I/O reads go through host_.ask with a decoder, and each
 * decoded value is written into a read-only edit.
 */
#include "remote_subpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"

namespace {

// Shared by all three groups so that they get the same tight margins and row spacing.
QGridLayout *GroupGrid(QGroupBox *g)
{
    // Constructing the grid with g installs it as g's layout, so the caller needs no setLayout
    // call.
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    return grid;
}

}  // namespace

RemoteSubpage::RemoteSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerRemote", parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // AlignTop keeps the door group from stretching to the height of the right-hand column.
    outer->addWidget(buildDoorGroup(), 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->addWidget(buildDoGroup());
    right->addWidget(buildDiGroup());
    // The stretch below the DI group keeps both right-hand groups pinned to the top.
    right->addStretch(1);
    outer->addLayout(right);
    // The trailing stretch keeps the groups at their natural width against the left edge.
    outer->addStretch(1);

    // The connections come after the build calls because the button pointers are null until then.
    connect(btnControllerDoor, &QPushButton::clicked, this, &RemoteSubpage::btnControllerDoorClick);
    connect(btnControllerDoorStatus, &QPushButton::clicked, this,
            &RemoteSubpage::btnControllerDoorStatusClick);
    connect(btnControllerDO, &QPushButton::clicked, this, &RemoteSubpage::btnControllerDOClick);
    connect(btnControllerDI, &QPushButton::clicked, this, &RemoteSubpage::btnControllerDIClick);
}

QGroupBox *RemoteSubpage::buildDoorGroup()
{
    auto *g = MakeGroup(this, "gbRemoteDoor", QString());
    // The item order is the action code the controller receives.
    cmbRemoteDoor = MakeCombo(g, "cmbRemoteDoor",
                              {QStringLiteral("Open"), QStringLiteral("Remote Open"),
                               QStringLiteral("Remote Close"), QStringLiteral("Local")});
    lblRemoteDoor = MakeLabel(g, "lblRemoteDoor", QStringLiteral("Door:"));
    edRemoteDoor = MakeEdit(g, "edRemoteDoor", QStringLiteral("1"), 3);
    lblRemoteDoorTime = MakeLabel(g, "lblRemoteDoorTime", QStringLiteral("Time:"));
    edRemoteDoorTime = MakeEdit(g, "edRemoteDoorTime", QStringLiteral("10"), 5);
    lblRemoteDoorUnit = MakeLabel(g, "lblRemoteDoorUnit", QStringLiteral("x100ms"));
    btnControllerDoor = MakeButton(g, "btnControllerDoor", QStringLiteral("Set Door"));
    btnControllerDoorStatus = MakeButton(g, "btnControllerDoorStatus", QStringLiteral("Get Door"));
    lblControllerDoorStatus = MakeLabel(g, "lblControllerDoorStatus", QStringLiteral("Door status:"));
    // The status edit starts as a row of kDoorStatusBits zeros, the same shape as the bit string a
    // Get shows.
    edControllerDoorStatus = MakeReadOnlyEdit(g, "edControllerDoorStatus", QString(kDoorStatusBits, QLatin1Char('0')));
    edRemoteDoor->setMaximumWidth(50);
    edRemoteDoorTime->setMaximumWidth(60);
    edControllerDoorStatus->setMinimumWidth(110);
    auto *grid = GroupGrid(g);
    // The action list spans all three columns; the label, edit and unit columns sit beneath it.
    grid->addWidget(cmbRemoteDoor, 0, 0, 1, 3);
    grid->addWidget(lblRemoteDoor, 1, 0);
    grid->addWidget(edRemoteDoor, 1, 1);
    grid->addWidget(lblRemoteDoorTime, 2, 0);
    grid->addWidget(edRemoteDoorTime, 2, 1);
    grid->addWidget(lblRemoteDoorUnit, 2, 2);
    // Set Door sits above the status rows; Get Door sits below them at row 6.
    grid->addWidget(btnControllerDoor, 3, 0, 1, 3);
    grid->addWidget(lblControllerDoorStatus, 4, 0, 1, 3);
    grid->addWidget(edControllerDoorStatus, 5, 0, 1, 3);
    grid->addWidget(btnControllerDoorStatus, 6, 0, 1, 3);
    return g;
}

QGroupBox *RemoteSubpage::buildDoGroup()
{
    auto *g = MakeGroup(this, "gbRemoteDO", QString());
    // OFF is 0 and ON is 1 on the wire.
    cmbRemoteDO = MakeCombo(g, "cmbRemoteDO", {QStringLiteral("OFF"), QStringLiteral("ON")}, 1);
    lblRemoteDOID = MakeLabel(g, "lblRemoteDOID", QStringLiteral("ID:"));
    edRemoteDOID = MakeEdit(g, "edRemoteDOID", QStringLiteral("0"), 3);
    lblRemoteDOCH = MakeLabel(g, "lblRemoteDOCH", QStringLiteral("CH:"));
    edRemoteDOCH = MakeEdit(g, "edRemoteDOCH", QStringLiteral("1"), 3);
    lblRemoteDOTime = MakeLabel(g, "lblRemoteDOTime", QStringLiteral("Time:"));
    edRemoteDOTime = MakeEdit(g, "edRemoteDOTime", QStringLiteral("10"), 5);
    lblRemoteDOUnit = MakeLabel(g, "lblRemoteDOUnit", QStringLiteral("x100ms"));
    btnControllerDO = MakeButton(g, "btnControllerDO", QStringLiteral("Set DO"));
    for (QLineEdit *e : {edRemoteDOID, edRemoteDOCH, edRemoteDOTime})
        e->setMaximumWidth(60);
    auto *grid = GroupGrid(g);
    grid->addWidget(cmbRemoteDO, 0, 0, 1, 2);
    grid->addWidget(lblRemoteDOID, 0, 2);
    grid->addWidget(edRemoteDOID, 0, 3);
    grid->addWidget(lblRemoteDOCH, 0, 4);
    grid->addWidget(edRemoteDOCH, 0, 5);
    grid->addWidget(lblRemoteDOTime, 1, 0);
    grid->addWidget(edRemoteDOTime, 1, 1);
    grid->addWidget(lblRemoteDOUnit, 1, 2, 1, 2);
    grid->addWidget(btnControllerDO, 1, 4, 1, 2);
    return g;
}

QGroupBox *RemoteSubpage::buildDiGroup()
{
    auto *g = MakeGroup(this, "gbRemoteDI", QString());
    lblRemoteDIID = MakeLabel(g, "lblRemoteDIID", QStringLiteral("ID:"));
    edRemoteDIID = MakeEdit(g, "edRemoteDIID", QStringLiteral("0"), 3);
    btnControllerDI = MakeButton(g, "btnControllerDI", QStringLiteral("Get DI/DO"));
    lblRemoteDIStatus = MakeLabel(g, "lblRemoteDIStatus", QStringLiteral("DI status:"));
    // Both status edits start as a row of kIoStatusBits zeros, like the strings DecodeIoStatus
    // produces.
    edRemoteDIStatus = MakeReadOnlyEdit(g, "edRemoteDIStatus", QString(kIoStatusBits, QLatin1Char('0')));
    lblRemoteDOStatus = MakeLabel(g, "lblRemoteDOStatus", QStringLiteral("DO status:"));
    edRemoteDOStatus = MakeReadOnlyEdit(g, "edRemoteDOStatus", QString(kIoStatusBits, QLatin1Char('0')));
    edRemoteDIID->setMaximumWidth(60);
    for (QLineEdit *e : {edRemoteDIStatus, edRemoteDOStatus})
        e->setMinimumWidth(140);
    auto *grid = GroupGrid(g);
    grid->addWidget(lblRemoteDIID, 0, 0);
    grid->addWidget(edRemoteDIID, 0, 1);
    grid->addWidget(btnControllerDI, 0, 2);
    grid->addWidget(lblRemoteDIStatus, 1, 0);
    grid->addWidget(edRemoteDIStatus, 1, 1, 1, 2);
    grid->addWidget(lblRemoteDOStatus, 2, 0);
    grid->addWidget(edRemoteDOStatus, 2, 1, 1, 2);
    return g;
}

void RemoteSubpage::btnControllerDoorClick()
{
    uint8_t req[kControllerRequestSize];
    // The action code is the list position (0 Open … 3 Local). Door number and time go as typed
    // text, and BuildDoorOperate checks them.
    const DoorOperateForm form{cmbRemoteDoor->currentIndex(), S(edRemoteDoor), S(edRemoteDoorTime)};
    if (refused(BuildDoorOperate(form, req)))
        return;
    // The request length is passed explicitly as kControllerRequestSize.
    askForLength(kDoorOperate, req, kControllerRequestSize);
}

void RemoteSubpage::btnControllerDoorStatusClick()
{
    // Sends kDoorOperate with no request bytes. The edit changes only when an answer decodes;
    // otherwise it keeps its last text.
    if (const auto bits = host_.ask(kDoorOperate, DecodeDoorStatus))
        ShowDevice(edControllerDoorStatus, Q(*bits));
}

void RemoteSubpage::btnControllerDOClick()
{
    uint8_t req[kControllerRequestSize];
    // The values follow RemoteDoForm's field order: module ID, channel, the OFF/ON index and the
    // time.
    const RemoteDoForm form{S(edRemoteDOID), S(edRemoteDOCH), cmbRemoteDO->currentIndex(), S(edRemoteDOTime)};
    if (refused(BuildRemoteDo(form, req)))
        return;
    askForLength(kRemoteIo, req, kControllerRequestSize);
}

void RemoteSubpage::btnControllerDIClick()
{
    FieldReader r;
    // Any refusal of the module ID is collected in r and checked on the next line, before a
    // request is built.
    const uint8_t module = IoModuleOr0(r, S(edRemoteDIID));
    if (refused(r.error()))
        return;
    uint8_t req[kControllerRequestSize];
    BuildIoRead(module, req);
    // The status edits are reset before asking, so a read that yields nothing does not leave an
    // earlier module's bits in view.
    ClearForRead({edRemoteDIStatus, edRemoteDOStatus});
    if (const auto v = host_.ask(kRemoteIo, req, DecodeIoStatus)) {
        // The one decoded answer carries both bit strings: di goes to the DI edit and dout to the
        // DO edit.
        ShowDevice(edRemoteDIStatus, Q(v->di));
        ShowDevice(edRemoteDOStatus, Q(v->dout));
    }
}
