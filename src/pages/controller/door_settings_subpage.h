/*
 * Declares the controller subpage that edits one door's settings in three boxes: disable, the
 * access and current numbers, and the time zone. Each public slot answers one button. numbersForm
 * and timezoneForm gather the typed text of their box into the form types from door_records.h.
 * readDoorNo turns a box's door number into the byte a request carries.
 */
#pragma once
// Door #2 (tsControllerDoor2): door disable, the door's access and current numbers,
// and the door's time zone, each addressed by its own door number box.
#include "controller_subpage.h"
#include "door_records.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DoorSettingsSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit DoorSettingsSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnDoorDisableClick();
    void btnSetDoorAccessNumberClick();
    void btnSetDoorCurrentNumberClick();
    void btnGetDoorAccessNumberClick();
    void btnSetDoorTimezoneNoClick();
    void btnGetDoorTimezoneNoClick();

private:
    // Each build function creates the controls of one box and returns the group for the page
    // layout.
    QGroupBox *buildDisableGroup();
    QGroupBox *buildNumbersGroup();
    QGroupBox *buildTimezoneGroup();
    DoorNumbersForm numbersForm() const;
    DoorTimezoneForm timezoneForm() const;
    // A read by door number: door 1 when the box holds no number.
    bool readDoorNo(const char *field, const QLineEdit *box, uint8_t &door);

    // Disable box: a door number box, the disable check box and the button that sends them.
    QLabel *lblDoorDisableNo = nullptr;
    QLineEdit *edDoorDisableNo = nullptr;
    QCheckBox *chkDoorDisable = nullptr;
    QPushButton *btnDoorDisable = nullptr;

    // Numbers box: the one door number box serves the set access, set current and get buttons.
    QLabel *lblDoorAccessNumberNo = nullptr;
    QLineEdit *edDoorAccessNumberNo = nullptr;
    QLabel *lblDoorAccessNumber = nullptr;
    QLineEdit *edDoorAccessNumber = nullptr;
    QLabel *lblDoorCurrentNumber = nullptr;
    QLineEdit *edDoorCurrentNumber = nullptr;
    QPushButton *btnSetDoorAccessNumber = nullptr;
    QPushButton *btnSetDoorCurrentNumber = nullptr;
    QPushButton *btnGetDoorAccessNumber = nullptr;

    // Time zone box: the door number, mode, week and the two times T1 and T2, with set and get
    // buttons.
    QLabel *lblDoorTimezoneNo = nullptr;
    QLineEdit *edDoorTimezoneNo = nullptr;
    QLabel *lblDoorTimezoneMode = nullptr;
    QLineEdit *edDoorTimezoneMode = nullptr;
    QLabel *lblDoorWeek = nullptr;
    QLineEdit *edDoorWeek = nullptr;
    QLabel *lblDoorTimezoneT1 = nullptr;
    QLineEdit *edDoorTimezoneT1 = nullptr;
    QLabel *lblDoorTimezoneT2 = nullptr;
    QLineEdit *edDoorTimezoneT2 = nullptr;
    QPushButton *btnSetDoorTimezoneNo = nullptr;
    QPushButton *btnGetDoorTimezoneNo = nullptr;
};
