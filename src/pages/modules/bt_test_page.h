#pragma once
// BT CARD: writes a card through the panel's Bluetooth card command and shows the
// panel's model, serial number and clock from the answer; reads them without writing;
// starts the panel's automatic card adding.
#include "nova_panel_records.h"
#include "ui/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BtTestPage : public Page {
    Q_OBJECT
public:
    explicit BtTestPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnBTCardClick();
    void btnBTCardGetClick();
    void btnAutoAddCardClick();

private:
    void showAnswer(const BtCardAnswer &a);

    QGroupBox *gbBTCard = nullptr;
    QLabel *lblBTCardBTPIN = nullptr;
    QLineEdit *edBTCardBTPIN = nullptr;
    QLabel *lblBTCardUID = nullptr;
    QLineEdit *edBTCardUID = nullptr;
    QLabel *lblBTCardPIN = nullptr;
    QLineEdit *edBTCardPIN = nullptr;
    QCheckBox *chkBTCardAdmin = nullptr;
    QLabel *lblBTCardModel = nullptr;
    QLineEdit *edBTCardModel = nullptr;
    QLabel *lblBTCardSN = nullptr;
    QLineEdit *edBTCardSN = nullptr;
    QLabel *lblBTCardClock = nullptr;
    QLineEdit *edBTCardClock = nullptr;
    QPushButton *btnBTCard = nullptr;
    QPushButton *btnBTCardGet = nullptr;
    QPushButton *btnAutoAddCard = nullptr;
};
