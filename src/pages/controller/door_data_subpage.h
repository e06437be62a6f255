#pragma once
// Door#1 (tsControllerDoor1): one door's record by door number. Lock output, exit
// button and door sensor as hexadecimal masks, lock time, the log switches, door
// disable and the door's name.
#include "controller_subpage.h"
#include "door_records.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DoorDataSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit DoorDataSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnSetDoorDataClick();
    void btnGetDoorDataClick();

private:
    DoorDataForm readForm() const;
    void showDoorData(const DoorDataView &v);

    QLabel *lblDoorDataNo = nullptr;
    QLineEdit *edDoorDataNo = nullptr;
    QLabel *lblDoorLockDO = nullptr;
    QLineEdit *edDoorLockDO = nullptr;
    QLabel *lblDoorLockTime = nullptr;
    QLineEdit *edDoorLockTime = nullptr;
    QLabel *lblDoorButtonDI = nullptr;
    QLineEdit *edDoorButtonDI = nullptr;
    QCheckBox *chkDoorButtonLog = nullptr;
    QLabel *lblDoorSensorDI = nullptr;
    QLineEdit *edDoorSensorDI = nullptr;
    QCheckBox *chkDoorSensorLog = nullptr;
    QCheckBox *chkDoorDataDisable = nullptr;
    QLabel *lblDoorDataName = nullptr;
    QLineEdit *edDoorDataName = nullptr;
    QPushButton *btnSetDoorData = nullptr;
    QPushButton *btnGetDoorData = nullptr;
};
