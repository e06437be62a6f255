#pragma once
// ORBIT: the Orbit tag receiver's tag send mode, RSSI filter, tag-version filter and
// receiver gain level, each set and read on its own. A set shows only its result; a
// get shows the one value of its row.
#include "lynxd_orbit_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

class OrbitPage : public Page {
    Q_OBJECT
public:
    explicit OrbitPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnGuestMode_SETClick();
    void btnGuestMode_GETClick();
    void btnGuestRssi_SETClick();
    void btnGuestRssi_GETClick();
    void btnGuestVer_SETClick();
    void btnGuestVer_GETClick();
    void butGainLevel_SETClick();
    void btnGainLevel_GETClick();

private:
    void set(const std::optional<FieldError> &bad, const uint8_t *request);
    std::optional<OrbitTags> get(OrbitValue value);

    QGroupBox *gbGuestPin = nullptr;
    QComboBox *cmbGuestSendmode = nullptr;
    QPushButton *btnGuestMode_SET = nullptr;
    QPushButton *btnGuestMode_GET = nullptr;
    QGroupBox *gbGuestRssi = nullptr;
    QScrollBar *sbGuestRssi = nullptr;
    QLabel *pnGuestRssi = nullptr;
    QPushButton *btnGuestRssi_SET = nullptr;
    QPushButton *btnGuestRssi_GET = nullptr;
    QGroupBox *gbGuestVersion = nullptr;
    QCheckBox *cbGuestVer1 = nullptr;
    QCheckBox *cbGuestVer2 = nullptr;
    QCheckBox *cbGuestVer3 = nullptr;
    QPushButton *btnGuestVer_SET = nullptr;
    QPushButton *btnGuestVer_GET = nullptr;
    QGroupBox *gbGuestLevel = nullptr;
    QScrollBar *sbGainLevel = nullptr;
    QLabel *pnGainLevel = nullptr;
    QPushButton *butGainLevel_SET = nullptr;
    QPushButton *btnGainLevel_GET = nullptr;
};
