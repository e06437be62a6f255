#pragma once
// WIEGAND: the four-channel Wiegand-to-RS-485 converter. Its four channel IDs, how it
// presents card data on RS-485 and Wiegand-34, and the live card test that shows which
// channel read which card.
#include <array>
#include <span>

#include "wiegand_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WiegandPage : public Page {
    Q_OBJECT
public:
    explicit WiegandPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnWieGetIDClick();
    void btnWieIDClick();
    void btnWieGetModeClick();
    void btnWieModeClick();
    void btnWieCardClick();

private:
    QWidget *buildIds();
    QWidget *buildMode();
    QWidget *buildCardTest();
    void idsExchange(std::span<const uint8_t> record);
    WiegandModeForm modeForm() const;
    // Set leaves chkWieRUID as typed.
    void modeExchange(std::span<const uint8_t> record, bool refreshRUid);
    // One poll of the card test; true when the converter answered.
    bool pollCard();
    void paintCardPanels();
    // Waits ms in slices, ending early on Stop or when the loop has to end.

    QGroupBox *gbWieID = nullptr;
    std::array<QLabel *, kWiegandChannels> lblWieSn{};
    std::array<QLabel *, kWiegandChannels> pnWieSn{};
    std::array<QLabel *, kWiegandChannels> lblWieId{};
    std::array<QLineEdit *, kWiegandChannels> edWieId{};
    QPushButton *btnWieGetID = nullptr;
    QPushButton *btnWieID = nullptr;

    QGroupBox *gbWieMode = nullptr;
    QLabel *lblWieIdMode = nullptr;
    QComboBox *cmbWieIdMode = nullptr;
    QLabel *lblWie485Mode = nullptr;
    QComboBox *cmbWieRS485Mode = nullptr;
    QComboBox *cmbWieRS485Bits = nullptr;
    QLabel *lblWieW34Mode = nullptr;
    QComboBox *cmbWie34 = nullptr;
    QCheckBox *chkWieRUID = nullptr;
    QPushButton *btnWieGetMode = nullptr;
    QPushButton *btnWieMode = nullptr;

    QGroupBox *gbWieCard = nullptr;
    std::array<QLabel *, kWiegandChannels> lblWieCardCh{};
    std::array<QLabel *, kWiegandChannels> pnWieCard{};
    QPushButton *btnWieCard = nullptr;
};
