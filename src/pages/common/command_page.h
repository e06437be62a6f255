#pragma once
// COMMAND: any command code with any data, and the raw answer in hexadecimal; the
// lowest level at which the user can talk to a device.
#include "ui/page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CommandPage : public Page {
    Q_OBJECT
public:
    explicit CommandPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaultsWith(const QString &currentPage) override;

public slots:
    void btnCommandClick();
private:

    QLabel *lblCommand = nullptr;
    QLineEdit *edCommand = nullptr;
    QCheckBox *chkData = nullptr;
    QLineEdit *edData = nullptr;
    QLineEdit *edRecvData = nullptr;
    QPushButton *btnCommand = nullptr;
};
