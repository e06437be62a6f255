#pragma once
// PRINTER: the controls of the printer module's print and status tests. The printer's
// commands for them are not defined, so its buttons send nothing.
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PrintPage : public Page {
    Q_OBJECT
public:
    explicit PrintPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

private:
    QGroupBox *gbPrintData = nullptr;
    QPushButton *btnPrintData = nullptr;
    QLabel *lblPrintData = nullptr;
    QLineEdit *edPrintData = nullptr;
    QPushButton *btnPrintCode = nullptr;
    QLabel *lblPrintCode = nullptr;
    QLineEdit *edPrintCode = nullptr;
    QGroupBox *gbPrintStatus = nullptr;
    QPushButton *btnPrintStatus = nullptr;
    QLabel *lblPrintStatus = nullptr;
    QLabel *pnPrintStatus = nullptr;
};
