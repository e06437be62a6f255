#pragma once
// APB (tsAbApb): the anti-passback reset times with their master switch, the reset of
// every card's state, and the commands on the state of all cards or of one card. Three
// of the per-card commands address the card whose UID is typed on the CARD page.
#include <array>

#include "antipassback_records.h"
#include "controller_subpage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ApbSubpage : public ControllerSubpage {
    Q_OBJECT
public:
    explicit ApbSubpage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnSetApbResetClick();
    void btnGetApbResetClick();
    void BitBtn1Click();
    void btnApbResetAllClick();
    void btnApbEnabledAllClick();
    void btnApbDisableAllClick();
    void btnApbLevel1AllClick();
    void btnApbSetUidClick();
    void btnApbResetUidClick();
    void btnApbEnabledUidClick();
    void btnApbDisableUidClick();

private:
    QGroupBox *buildResetGroup();
    QGroupBox *buildCommandGroup();
    ApbResetTimeForm readResetTimes() const;
    // The level typed in edApbLevel; false (message shown) when it does not fit.
    bool readLevel(uint8_t &level);
    void allCards(uint8_t op);
    void oneCard(uint8_t op, const QString &uidText, const char *uidField);
    // The per-card commands that take the UID from the CARD page.
    void cardPageCard(ApbOp op);

    QGroupBox *gbApbReset = nullptr;
    QCheckBox *chkApbEnable = nullptr;
    std::array<QLabel *, kApbResetTimes> lblApbTS{};
    std::array<QLineEdit *, kApbResetTimes> edApbTS{};     // edApbTS1 ... edApbTS8
    std::array<QCheckBox *, kApbResetTimes> chkApbTSC{};   // chkApbTSC1 ... chkApbTSC8
    QPushButton *btnSetApbReset = nullptr;
    QPushButton *btnGetApbReset = nullptr;
    QPushButton *BitBtn1 = nullptr;

    QGroupBox *gbApbCommand = nullptr;
    QLabel *lblApbResetUid = nullptr;
    QLineEdit *edApbResetUid = nullptr;
    QLabel *lblApbLevel = nullptr;
    QLineEdit *edApbLevel = nullptr;
    QPushButton *btnApbResetAll = nullptr;
    QPushButton *btnApbEnabledAll = nullptr;
    QPushButton *btnApbDisableAll = nullptr;
    QPushButton *btnApbLevel1All = nullptr;
    QPushButton *btnApbSetUid = nullptr;
    QPushButton *btnApbResetUid = nullptr;
    QPushButton *btnApbEnabledUid = nullptr;
    QPushButton *btnApbDisableUid = nullptr;
};
