/*
 * Declares the NOVA page: three groups of controls for the panel's touch sensor, its DI/DO roles
 * and relay times, and its Bluetooth and Orbit reception. Each group has its own Set and Get
 * button. Each group pairs a getter, which gathers its controls into one form record, with a show
 * method, which fills those controls from such a record. A set or a get therefore moves the whole
 * group at once. The controller-mode check box has its own slot, which receives the box's new
 * checked state.
 */
#pragma once
// NOVA: the wall-box panel's touch key, IR sensor and read trigger; its DI/DO roles for
// RS-485, Wiegand and controller operation with the six relay times; its Bluetooth and
// Orbit tag reception. Each group is one record, set and read whole; a field typed
// wrong refuses the set with the message naming it.
#include <array>

#include "nova_panel_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class NovaPage : public Page {
    Q_OBJECT
public:
    explicit NovaPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnSetNovaTouchSensorClick();
    void btnGetNovaTouchSensorClick();
    void btnSetNovaDIDOClick();
    void btnGetNovaDIDOClick();
    void btnSetNovaBtOrbitClick();
    void btnGetNovaBtOrbitClick();
    void chkNovaControllerModeClick(bool checked);

private:
    void buildTouch();
    void buildDiDo();
    void buildBtOrbit();
    // Each getter only reads its group's controls into a form; the matching show method writes
    // every control of that group from a form.
    NovaTouchForm touchForm() const;
    void showTouch(const NovaTouchForm &f);
    NovaDiDoForm diDoForm() const;
    void showDiDo(const NovaDiDoForm &f);
    NovaBtOrbitForm btOrbitForm() const;
    void showBtOrbit(const NovaBtOrbitForm &f);

    // Touch sensor.
    QGroupBox *gbNovaSetTouchSensor = nullptr;
    QLabel *lblNovaRFIDMode = nullptr;
    QComboBox *cmbNovaRFIDMode = nullptr;
    QLabel *lblNovaTouchKey = nullptr;
    QComboBox *cmbNovaTouchKey = nullptr;
    QLabel *lblNovaIRSensor = nullptr;
    QComboBox *cmbNovaIRSensor = nullptr;
    QLabel *lblNovaIRPower = nullptr;
    QComboBox *cmbNovaIRPower = nullptr;
    QPushButton *btnSetNovaTouchSensor = nullptr;
    QPushButton *btnGetNovaTouchSensor = nullptr;

    // DI/DO mode.
    QGroupBox *gbNovaDIDO = nullptr;
    QTabWidget *pcNovaDIDO = nullptr;
    QWidget *tsDIDO485 = nullptr;
    QWidget *tsDIDOWie = nullptr;
    QWidget *tsNovaControllerMode = nullptr;
    QCheckBox *chkNovaControllerMode = nullptr;
    QCheckBox *chkNovaRS485Master = nullptr;
    QCheckBox *chkNovaPatrolMode = nullptr;
    QCheckBox *chkNovaBCardMode = nullptr;
    QCheckBox *chkNovaOrbitDirectMode = nullptr;
    QCheckBox *chkNovaWieIn = nullptr;
    // Index 0 to 3 hold RS-485 DO1 to DO4, the same order as the form's rs485Do1 to rs485Do4
    // fields.
    std::array<QLabel *, 4> lblNovaRS485DO{};
    std::array<QComboBox *, 4> cmbNovaRS485DO{};  // cmbNovaRS485DO1 ... 4
    QLabel *lblNovaMessage = nullptr;
    QComboBox *cmbNovaMessage = nullptr;
    // Index 0 and 1 hold Wiegand DO1 and DO2; their lists offer the RS-485 choices in another
    // order, with "Auto" at index 3.
    std::array<QLabel *, 2> lblNovaWieDO{};
    std::array<QComboBox *, 2> cmbNovaWieDO{};  // cmbNovaWieDO1, 2
    QGroupBox *gbNovaDOTime = nullptr;
    std::array<QLabel *, kNovaDoTimes> lblNovaDOTime{};
    // One label and edit per relay time, six of each; the edits hold decimal text in tenths of a
    // second, so the default "50" means 5 s.
    std::array<QLineEdit *, kNovaDoTimes> edNovaDOTime{};  // edNovaDO1Time ... 6
    QPushButton *btnSetNovaDIDO = nullptr;
    QPushButton *btnGetNovaDIDO = nullptr;

    // BT / Orbit.
    QGroupBox *gbNovaBTOrbit = nullptr;
    QTabWidget *pcNovaBTOrbit = nullptr;
    QWidget *tsNovaBT = nullptr;
    QWidget *tsNovaOrbit = nullptr;
    QLabel *lblNovaOrbitTag = nullptr;
    QComboBox *cmbNovaOrbit = nullptr;
    QLabel *lblNovaOrbitRSSI = nullptr;
    QLineEdit *edNovaOrbitRSSI = nullptr;
    QLabel *lblNovaOrbitSame = nullptr;
    QLineEdit *edNovaOrbitSame = nullptr;
    QLabel *lblNovaOrbitGain = nullptr;
    QLineEdit *edNovaOrbitGain = nullptr;
    QLabel *lblNovaOrbitExID = nullptr;
    // The two exciter IDs each travel as 16 bits in the record, at bytes 6-7 and 14-15.
    QLineEdit *edNovaOrbitExID1 = nullptr;
    QLineEdit *edNovaOrbitExID2 = nullptr;
    QLabel *lblNovaBTTag = nullptr;
    QComboBox *cmbNovaBtMode = nullptr;
    QLabel *lblNovaBTSame = nullptr;
    QLineEdit *edNovaBTSame = nullptr;
    QLabel *lblBt3040 = nullptr;
    QComboBox *cmbBt3040 = nullptr;
    QLabel *lblNovaBTPIN = nullptr;
    // Takes at most four characters; a shorter PIN is completed from the default PIN when set.
    QLineEdit *edNovaBTPIN = nullptr;
    QLabel *lblNovaBTNAME = nullptr;
    // Takes at most 16 characters; on a set, any unused name bytes go out as zeros.
    QLineEdit *edNovaBTNAME = nullptr;
    QPushButton *btnSetNovaBtOrbit = nullptr;
    QPushButton *btnGetNovaBtOrbit = nullptr;
};
