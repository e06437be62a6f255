#pragma once
// REPEATER: the controls of the repeater's status and data tests. The repeater's
// commands for them are not defined, so its buttons send nothing.
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RepeaterPage : public Page {
    Q_OBJECT
public:
    explicit RepeaterPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

private:
    QGroupBox *gbRepStatus = nullptr;
    QPushButton *btnRepStatus = nullptr;
    QLabel *lblRepStatus = nullptr;
    QLabel *pnRepStatus = nullptr;
    QGroupBox *gbRepData = nullptr;
    QPushButton *btnRepData = nullptr;
    QLabel *lblRepData = nullptr;
    QLineEdit *edRepData = nullptr;
};
