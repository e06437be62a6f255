#pragma once
// EXCITER(PulsarS1): the single-loop exciter's role, time slot, cycle and field power
// with the presets for two and four exciters and the sync pulse, its LED message mode
// and its area ID.
//
// The message mode carries the LED and beep delays of the READER page: this page has
// no delay boxes of its own. It reads and writes those two boxes by name (the way
// identification and Default address controls) rather than through a typed seam,
// because they are plain edit boxes of another page that need no behaviour of it; a
// build without the READER page leaves the names unknown, and the delays then take the
// fallback of a box that holds no number.
#include "exciter_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PulsarSPage : public Page {
    Q_OBJECT
public:
    explicit PulsarSPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnGetExciterClick();
    void btnSetExciterClick();
    void btnExciterSyncClick();
    void btnSetExciter21Click();
    void btnSetExciter22Click();
    void btnSetExciter41Click();
    void btnSetExciter42Click();
    void btnSetExciter43Click();
    void btnSetExciter44Click();
    void btnGetMessageMode2Click();
    void btnSetMessageMode2Click();
    void btnGetExIDClick();
    void btnSetExIDClick();

private:
    QWidget *buildMode();
    QWidget *buildPresets();
    QWidget *buildLed();
    QWidget *buildAreaId();
    ExciterModeForm modeForm() const;
    void modeExchange(const uint8_t *record, bool showPower);
    void preset(ExciterPreset p);
    void messageExchange(const uint8_t *record);

    QGroupBox *gbExciter = nullptr;
    QComboBox *cmbExciterMode = nullptr;
    QLabel *lblExciterDelay = nullptr;
    QLineEdit *edExciterDelay = nullptr;
    QLabel *lblExciterDelayUnit = nullptr;
    QLabel *lblExciterLoop = nullptr;
    QLineEdit *edExciterLoop = nullptr;
    QLabel *lblExciterLoopUnit = nullptr;
    QLabel *lblExciterPower = nullptr;
    QLineEdit *edExciterPower = nullptr;
    QPushButton *btnGetExciter = nullptr;
    QPushButton *btnSetExciter = nullptr;
    QPushButton *btnExciterSync = nullptr;

    QGroupBox *gbExciter2 = nullptr;
    QPushButton *btnSetExciter21 = nullptr;
    QPushButton *btnSetExciter22 = nullptr;
    QGroupBox *gbExciter4 = nullptr;
    QPushButton *btnSetExciter41 = nullptr;
    QPushButton *btnSetExciter42 = nullptr;
    QPushButton *btnSetExciter43 = nullptr;
    QPushButton *btnSetExciter44 = nullptr;

    QGroupBox *gbExciterLed = nullptr;
    QComboBox *cmbMessageLed2 = nullptr;
    QCheckBox *chkActiveLed2 = nullptr;
    QPushButton *btnGetMessageMode2 = nullptr;
    QPushButton *btnSetMessageMode2 = nullptr;

    QGroupBox *gbExID = nullptr;
    QLabel *lblExID = nullptr;
    QLineEdit *edExID = nullptr;
    QPushButton *btnGetExID = nullptr;
    QPushButton *btnSetExID = nullptr;
};
