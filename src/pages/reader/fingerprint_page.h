#pragma once
// FINGERPRINT: the fingerprint store of a fingerprint reader, slot by slot (enrol,
// delete, the card UID bound to a slot, duress fingers), the raw template of a slot,
// the facility code and the sensor's readiness.
#include "fingerprint_records.h"
#include "ui/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

class FingerprintPage : public Page {
    Q_OBJECT
public:
    explicit FingerprintPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnCheckFingerClick();
    void btnAddFingerClick();
    void btnDelFingerClick();
    void btnSetFingerIDClick();
    void btnGetFingerIDClick();
    void btnDelAllFingerClick();
    void btnFingerFacilityClick();
    void btnGetFingerFacilityClick();
    void btnGetTemplateClick();
    void btnPutTemplateClick();
    void sbFingerNoChange();

private:
    QWidget *buildFingerprint();
    QWidget *buildFacility();
    FingerprintForm form() const;

    QGroupBox *gbFingerprint = nullptr;
    QLabel *lblFingerNo = nullptr;
    QScrollBar *sbFingerNo = nullptr;
    QLabel *pnFingerNo = nullptr;
    QLabel *lblFingerUID = nullptr;
    QLineEdit *edFingerUID = nullptr;
    QCheckBox *chkFingerDuress = nullptr;
    QPushButton *btnCheckFinger = nullptr;
    QPushButton *btnAddFinger = nullptr;
    QPushButton *btnDelFinger = nullptr;
    QPushButton *btnSetFingerID = nullptr;
    QPushButton *btnGetFingerID = nullptr;
    QPushButton *btnDelAllFinger = nullptr;
    QPushButton *btnGetTemplate = nullptr;
    QPushButton *btnPutTemplate = nullptr;
    QPlainTextEdit *moFingerTemp = nullptr;

    QGroupBox *gbFingerFacility = nullptr;
    QLabel *lblFingerFacility = nullptr;
    QLineEdit *edFingerFacility = nullptr;
    QPushButton *btnFingerFacility = nullptr;
    QPushButton *btnGetFingerFacility = nullptr;
};
