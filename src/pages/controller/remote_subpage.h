#pragma once
// Remote (tsControllerRemote): operate a door, read the door states, switch an output
// of the controller or of one of its I/O modules for a time, read a module's inputs
// and outputs. Times are in units of 100 ms.
#include "controller_records.h"
#include "controller_subpage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RemoteSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit RemoteSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnControllerDoorClick();
    void btnControllerDoorStatusClick();
    void btnControllerDOClick();
    void btnControllerDIClick();

private:
    QGroupBox *buildDoorGroup();
    QGroupBox *buildDoGroup();
    QGroupBox *buildDiGroup();

    QComboBox *cmbRemoteDoor = nullptr;
    QLabel *lblRemoteDoor = nullptr;
    QLineEdit *edRemoteDoor = nullptr;
    QLabel *lblRemoteDoorTime = nullptr;
    QLineEdit *edRemoteDoorTime = nullptr;
    QLabel *lblRemoteDoorUnit = nullptr;
    QPushButton *btnControllerDoor = nullptr;
    QPushButton *btnControllerDoorStatus = nullptr;
    QLabel *lblControllerDoorStatus = nullptr;
    QLineEdit *edControllerDoorStatus = nullptr;

    QComboBox *cmbRemoteDO = nullptr;
    QLabel *lblRemoteDOID = nullptr;
    QLineEdit *edRemoteDOID = nullptr;
    QLabel *lblRemoteDOCH = nullptr;
    QLineEdit *edRemoteDOCH = nullptr;
    QLabel *lblRemoteDOTime = nullptr;
    QLineEdit *edRemoteDOTime = nullptr;
    QLabel *lblRemoteDOUnit = nullptr;
    QPushButton *btnControllerDO = nullptr;

    QLabel *lblRemoteDIID = nullptr;
    QLineEdit *edRemoteDIID = nullptr;
    QPushButton *btnControllerDI = nullptr;
    QLabel *lblRemoteDIStatus = nullptr;
    QLineEdit *edRemoteDIStatus = nullptr;
    QLabel *lblRemoteDOStatus = nullptr;
    QLineEdit *edRemoteDOStatus = nullptr;
};
