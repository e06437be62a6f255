#pragma once
// Parameter (tsControllerParameter): the controller data record (the four Wiegand
// port values, the DI and DO log masks, "Show ASCII") and the controller mode.
#include <array>

#include "controller_records.h"
#include "controller_subpage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ControllerParameterSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit ControllerParameterSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnSetControllerDataClick();
    void btnGetControllerDataClick();
    void btnSetControllerModeClick();
    void btnGetControllerModeClick();

private:
    QGroupBox *buildDataGroup();
    QGroupBox *buildModeGroup();
    ControllerDataForm readForm() const;

    std::array<QLabel *, 4> lblControllerWie{};
    std::array<QLineEdit *, 4> edControllerWie{};  // edControllerWie1 ... edControllerWie4
    QLabel *lblDiLog = nullptr;
    QLineEdit *edDiLog = nullptr;
    QLabel *lblDoLog = nullptr;
    QLineEdit *edDoLog = nullptr;
    QCheckBox *chkCtrlShowAscii = nullptr;
    QPushButton *btnSetControllerData = nullptr;
    QPushButton *btnGetControllerData = nullptr;

    QComboBox *cmbControllerMode = nullptr;
    QPushButton *btnSetControllerMode = nullptr;
    QPushButton *btnGetControllerMode = nullptr;
};
