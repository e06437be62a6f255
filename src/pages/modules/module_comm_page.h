/*
 * Declares the page class. The constructor creates every widget and connects the buttons, the
 * public slots are the button handlers, and showFormat and showTiming write decoded answers back
 * into the widgets below.
 */
#pragma once
// MODULE COMM: the second serial port ("Port #2") of network and I/O modules, its
// timing, the module's direct (transparent) mode and its radio transmit test.
#include "module_port_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ModuleCommPage : public Page {
    Q_OBJECT
public:
    explicit ModuleCommPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;
    // Receives the name of the page whose Default was used, and acts only for "tsWiFi".
    void loadDefaultsWith(const QString &currentPage) override;

public slots:
    void btnSetBaud2Click();
    void btnGetBaud2Click();
    void btnSetCommDelay2Click();
    void btnGetCommDelay2Click();
    void btnSetModuleDirectClick();
    void btnSetRfTxClick();

private:
    void showFormat(const ModulePortFormat &f);
    void showTiming(const ModulePortTimingForm &t);

    // Each pointer stays null until the constructor creates its widget, and the handlers
    // dereference them without checking.
    QGroupBox *gbPort2 = nullptr;
    QLabel *lblSetSpeed2 = nullptr;
    QComboBox *cmbBaud2 = nullptr;
    QComboBox *cmbParity2 = nullptr;
    QComboBox *cmbData2 = nullptr;
    QComboBox *cmbStop2 = nullptr;
    QPushButton *btnGetBaud2 = nullptr;
    QPushButton *btnSetBaud2 = nullptr;
    QLabel *lblCommTimeout2 = nullptr;
    QLineEdit *edCommTimeout2 = nullptr;
    QLabel *lblCommTxDelay2 = nullptr;
    QLineEdit *edCommTxDelay2 = nullptr;
    QLabel *lblCommRxDelay2 = nullptr;
    QLineEdit *edCommRxDelay2 = nullptr;
    QPushButton *btnGetCommDelay2 = nullptr;
    QPushButton *btnSetCommDelay2 = nullptr;

    QGroupBox *gbModule = nullptr;
    QCheckBox *chkModuleDirect = nullptr;
    QPushButton *btnSetModuleDirect = nullptr;
    QPushButton *btnSetRfTx = nullptr;
};
