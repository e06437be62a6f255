#pragma once
// CARD: one entry of the controller's card table at a time. Add or replace it by slot
// number or by UID, read it back by slot, delete it, clear the table, start the
// controller's own card adding. The controller's verdict shows in edCardMsg; a
// refusal is "Command error!" on the result line as well.
#include <span>

#include "card_records.h"
#include "ui/page.h"
#include "ui/page_services.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CardPage : public Page, public CardUidSource {
    Q_OBJECT
public:
    explicit CardPage(PageHost &host, QWidget *parent = nullptr);

    // CardUidSource: the anti-passback commands for one card use the UID typed here.
    QString cardUidText() const override;

public slots:
    void btnCardAddClick();
    void btnCardAddUIDClick();
    void btnCardGetClick();
    void btnCardDelClick();
    void btnCardDelUIDClick();
    void btnClearAllCardClick();
    void btnAutoAddCard2Click();
    void btnCardAddDayClick();

private:
    void buildCardGroup();
    void buildAccessGroup();
    void buildCommandGroup();
    CardForm readForm() const;
    void addCard(CardAddMode mode);
    // Add and delete: 8 bytes back is a finished exchange; D[0] is the verdict.
    void sendForVerdict(uint16_t command, std::span<const uint8_t> request);
    void showCard(const CardView &v);

    QGroupBox *gbCardAdd = nullptr;
    QLabel *lblCardAddNo = nullptr;
    QLineEdit *edCardAddNo = nullptr;
    QLabel *lblCardAddUID = nullptr;
    QLineEdit *edCardAddUID = nullptr;
    QLabel *lblCardAddPIN = nullptr;
    QLineEdit *edCardAddPIN = nullptr;
    QLabel *lblCardAddStart = nullptr;
    QLineEdit *edCardAddStart = nullptr;
    QLabel *lblCardAddEnd = nullptr;
    QLineEdit *edCardAddEnd = nullptr;
    QPushButton *btnCardAddDay = nullptr;
    QLabel *lblCardAddText = nullptr;
    QLineEdit *edCardAddText = nullptr;

    QGroupBox *gbCardAccess = nullptr;
    QLabel *lblCardAccess = nullptr;
    QLineEdit *edCardAccess = nullptr;
    QLabel *lblCardWeekH = nullptr;
    QLineEdit *edCardWeekH = nullptr;
    QLabel *lblCardTimer = nullptr;
    QLineEdit *edCardTS1 = nullptr;
    QLineEdit *edCardTE1 = nullptr;
    QLineEdit *edCardTS2 = nullptr;
    QLineEdit *edCardTE2 = nullptr;
    QLineEdit *edCardTS3 = nullptr;
    QLineEdit *edCardTE3 = nullptr;
    QCheckBox *chkCardAddDis = nullptr;
    QCheckBox *chkCardAddBlack = nullptr;
    QCheckBox *chkCardAddAdmin = nullptr;
    QCheckBox *chkCardAddUser = nullptr;
    QLabel *lblCardMsg = nullptr;
    QLineEdit *edCardMsg = nullptr;

    QGroupBox *gbCardCommands = nullptr;
    QPushButton *btnCardAdd = nullptr;
    QPushButton *btnCardAddUID = nullptr;
    QPushButton *btnCardGet = nullptr;
    QPushButton *btnCardDel = nullptr;
    QPushButton *btnCardDelUID = nullptr;
    QPushButton *btnClearAllCard = nullptr;
    QPushButton *btnAutoAddCard2 = nullptr;
};
