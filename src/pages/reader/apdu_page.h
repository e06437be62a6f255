#pragma once
// APDU: an ISO14443A card behind the reader. The APDU sub-page activates the card and
// reads its UID and passes typed command bytes (RATS, PPS, APDUs) to it; the Desfire
// sub-page selects a DESFire card and passes its wrapped commands. Every answer box
// shows the card's raw answer.
#include "apdu_records.h"
#include "ui/page.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

class ApduPage : public Page {
    Q_OBJECT
public:
    explicit ApduPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnISO14443A_UIDClick();
    void btnReaderDesfireSelectClick();
    void btnSendRATSClick() { passThroughClick(0); }
    void btnSendPPSClick() { passThroughClick(1); }
    void btnAPDU_Cmd1Click() { passThroughClick(2); }
    void btnAPDU_Cmd2Click() { passThroughClick(3); }
    void btnAPDU_Cmd3Click() { passThroughClick(4); }
    void btnSendAPDUClick() { passThroughClick(5); }
    void btnReaderDesfireCmd1Click() { passThroughClick(6); }
    void btnReaderDesfireCmd2Click() { passThroughClick(7); }
    void btnReaderDesfireCmd3Click() { passThroughClick(8); }

private:
    // A send button of either sub-page, by its row of kPassThroughButtons: the count
    // byte and the typed bytes out, the card's answer into the row's answer box.
    void passThroughClick(int row);
    void addPassThroughRow(QWidget *subPage, QGridLayout *grid, int gridRow, int row);

    QTabWidget *pcAPUD1 = nullptr;
    QWidget *tsAPDU1 = nullptr;
    QWidget *tsDesfire = nullptr;
    QPushButton *btnISO14443A_UID = nullptr;
    QLineEdit *edISO14443A_UID = nullptr;
    QPushButton *btnReaderDesfireSelect = nullptr;
    QLineEdit *edDesfireSelect = nullptr;

    // Send button, command box and answer box of each row of kPassThroughButtons:
    // btnSendRATS/edRATS_SEND/edRATS_DATA ... btnReaderDesfireCmd3/edReaderDesfireCmd3/
    // edReaderDesfireRes3.
    static constexpr int kRows = int(std::size(kPassThroughButtons));
    QPushButton *sendButton_[kRows] = {};
    QLineEdit *commandBox_[kRows] = {};
    QLineEdit *answerBox_[kRows] = {};
};
