#pragma once
// READER: what a reader reads (card mode, with one sub-page per card technology), how
// it answers a read (message mode), its output interface, and the live card test that
// polls the reader for its last read.
#include <span>

#include "reader_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class ReaderPage : public Page {
    Q_OBJECT
public:
    explicit ReaderPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;
    void lockForLoop(LoopLock lock, bool locked) override;

public slots:
    void btnGetCardModeClick();
    void btnSetCardModeClick();
    void btnGetInterfaceClick();
    void btnSetInterfaceClick();
    void btnGetMessageModeClick();
    void btnSetMessageModeClick();
    void btnTestMessageClick();
    void btnAutoReadClick();

private:
    QWidget *buildCardMode();
    QWidget *buildInterface();
    QWidget *buildMessageMode();
    QWidget *buildCardTest();

    CardModeForm cardModeForm() const;
    void showCardType(const CardModeForm &f);
    // Get and Set answer the same record; Set leaves chkResetMode as typed.
    void cardModeExchange(std::span<const uint8_t> record, bool refreshReset);
    InterfaceForm interfaceForm() const;
    void interfaceExchange(std::span<const uint8_t> record);
    MessageModeForm messageModeForm() const;
    void messageModeExchange(std::span<const uint8_t> record);

    // One poll of the card test; true when the reader answered.
    bool pollCardRead();
    void showCardRead(const CardTestView &v);
    // Waits ms, ending early when the loop has to end (window closing, link gone) or,
    // with stopToo, when Stop was pressed.

    // Card mode.
    QGroupBox *gbReaderCard = nullptr;
    QTabWidget *pnReaderCard = nullptr;
    QWidget *tsCardEM = nullptr;
    QWidget *tsCardM1 = nullptr;
    QWidget *tsCardMIC = nullptr;
    QWidget *tsCardOrbit = nullptr;
    QLabel *lblCardType = nullptr;
    QComboBox *cmbCardMode = nullptr;
    QLabel *lblCardTypeM1 = nullptr;
    QCheckBox *chkM1UID = nullptr;
    QCheckBox *chkM1Block = nullptr;
    QCheckBox *chkM1Type7Byte = nullptr;
    QLabel *lblCardTypeMIC = nullptr;
    QCheckBox *chkCardTypeA = nullptr;
    QCheckBox *chkCardTypeABlock = nullptr;
    QCheckBox *chkCardType7Byte = nullptr;
    QCheckBox *chkCardType15693 = nullptr;
    QCheckBox *chkCardTypeB = nullptr;
    QCheckBox *chkCardTypeBG = nullptr;
    QLabel *lblSameCard = nullptr;
    QLineEdit *edSameCard = nullptr;
    QLabel *lblSameCardUnit = nullptr;
    QCheckBox *chkGreenMode = nullptr;
    QCheckBox *chkResetMode = nullptr;
    QPushButton *btnGetCardMode = nullptr;
    QPushButton *btnSetCardMode = nullptr;

    // Output interface.
    QGroupBox *gbInterface = nullptr;
    QLabel *lblInterface = nullptr;
    QComboBox *cmbInterface = nullptr;
    QLabel *lblWieBits = nullptr;
    QComboBox *cmbWieBits = nullptr;
    QLabel *lblRS485Bits = nullptr;
    QComboBox *cmbRS485Bits = nullptr;
    QCheckBox *chkRUID = nullptr;
    QPushButton *btnGetInterface = nullptr;
    QPushButton *btnSetInterface = nullptr;

    // Message mode.
    QGroupBox *gbReaderMessage = nullptr;
    QComboBox *cmbMessageLed = nullptr;
    QCheckBox *chkActiveLed = nullptr;
    QLabel *lblMessageLedDelay = nullptr;
    QLineEdit *edMessageLedDelay = nullptr;
    QLabel *lblMessageLedUnit = nullptr;
    QLabel *lblMessageBeepDelay = nullptr;
    QLineEdit *edMessageBeepDelay = nullptr;
    QLabel *lblMessageBeepUnit = nullptr;
    QPushButton *btnGetMessageMode = nullptr;
    QPushButton *btnSetMessageMode = nullptr;

    // Card test.
    QGroupBox *gbReaderTest = nullptr;
    QComboBox *cmbMessage = nullptr;
    QPushButton *btnTestMessage = nullptr;
    QLabel *lblReadDelay = nullptr;
    QLineEdit *edReadDelay = nullptr;
    QLabel *lblReadDelayUnit = nullptr;
    QPushButton *btnAutoRead = nullptr;
    QLabel *lblReadID = nullptr;
    QLabel *pnReadID = nullptr;
    QLabel *lblReadDI = nullptr;
    QLabel *pnReadDI = nullptr;
    QLabel *lblReadType = nullptr;
    QLabel *pnReadType = nullptr;

    // Whether another page's loop disabled pnReaderCard (and must enable it again).
    bool cardModeLockedByLoop_ = false;
};
