/*
 * Declares the Nova controller page, which holds the door-record controls on three tab pages
 * inside one group and the time-zone controls in a second group. Each group has a Set and a Get
 * button with its own slot. readForm and showForm convert between the page's controls and a
 * NovaDoorForm, the Qt-free form that nova_door_records builds and decodes. The widget pointers
 * stay null until the build functions create them.
 */
#pragma once
// Nova Controller (tsControllerNova): the Nova wall-box controller's door record,
// chosen from lists on three sub-pages of its "Door Data" group, and the "Timezone"
// group, whose record the controller has no command for.
#include <array>

#include "nova_door_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class NovaControllerPage : public Page {
    Q_OBJECT
public:
    explicit NovaControllerPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnNovaDoorDataSetClick();
    void btnNovaDoorDataGetClick();
    void btnNovaTimezonSetClick();
    void btnNovaTimezonGetClick();

private:
    // Creates the tab widget and its three sub-pages; the three builders below each fill one of
    // those pages.
    QGroupBox *buildDoorDataGroup();
    void buildLockSensorButton(QWidget *page);
    // Fills the given tab page, the same way as the other two page builders.
    void buildForceTimeout(QWidget *page);
    void buildDuressBlack(QWidget *page);
    QGroupBox *buildTimezoneGroup();
    // A list with its label, added to a form grid.
    QComboBox *addList(QWidget *page, const char *name, const char *label, const QString &caption,
                       const QStringList &items, int index);
    // Const, so collecting the controls into a form never changes the page.
    NovaDoorForm readForm() const;
    void showForm(const NovaDoorForm &f);

    // The door-data group; pcNovaDoorData below is its tab widget with the three sub-pages.
    QGroupBox *gbNovaDoorData = nullptr;
    QTabWidget *pcNovaDoorData = nullptr;
    QWidget *tsNovaLockSensorButton = nullptr;
    QWidget *tsNovaForceTimeout = nullptr;
    QWidget *tsNovaDuressBlack = nullptr;
    QComboBox *cmbNovaLockDO = nullptr;
    QComboBox *cmbNovaButtonDI = nullptr;
    QCheckBox *chkNovaButtonTimezone = nullptr;
    QCheckBox *chkNovaButtonLog = nullptr;
    QComboBox *cmbNovaSensorDI = nullptr;
    QCheckBox *chkNovaSensorLOG = nullptr;
    QCheckBox *chkNovaForceEnable = nullptr;
    QComboBox *cmbNovaForceDO = nullptr;
    QComboBox *cmbNovaForceMSG = nullptr;
    QLabel *lblNovaTimeoutTime = nullptr;
    // Typed text for the timeout; it becomes NovaDoorForm::timeout, a decimal that must fit 16
    // bits.
    QLineEdit *edNovaTimeoutTime = nullptr;
    QComboBox *cmbNovaTimeoutDO = nullptr;
    QComboBox *cmbNovaTimeoutMSG = nullptr;
    QComboBox *cmbNovaDuressDO = nullptr;
    QLabel *lblNovaDuressPIN = nullptr;
    // Typed duress PIN; it becomes NovaDoorForm::duressPin.
    QLineEdit *edNovaDuressPIN = nullptr;
    QComboBox *cmbNovaBlackDO = nullptr;
    QComboBox *cmbNovaBlackMSG = nullptr;
    QPushButton *btnNovaDoorDataSet = nullptr;
    QPushButton *btnNovaDoorDataGet = nullptr;

    QGroupBox *gbNovaTimezone = nullptr;
    // One box per entry of kNovaTimezoneDays, so a day added to that table also gets a slot here.
    std::array<QCheckBox *, kNovaTimezoneDays.size()> chkNovaTimezoneDay{};
    // Three timer rows; each has a label, a start edit and an end edit at the same index.
    std::array<QLabel *, 3> lblNovaTimezoneTimer{};
    std::array<QLineEdit *, 3> edNovaTimezoneStart{};  // edNovaTimezoneStart1 ... 3
    std::array<QLineEdit *, 3> edNovaTimezoneEnd{};    // edNovaTimezoneEnd1 ... 3
    QPushButton *btnNovaTimezonSet = nullptr;
    QPushButton *btnNovaTimezonGet = nullptr;
};
