#pragma once
// MIFARE Block: the live block test. It polls the reader; when a MIFARE card is in the
// field it reads one block of it, shows the UID and the data, logs both, and greets
// the card on the reader's display. With Title Change on, every fourth cycle puts the
// time on the display instead of polling. Failed polls are logged with their time.
#include "card_tech_records.h"
#include "ui/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class MifareBlockPage : public Page {
    Q_OBJECT
public:
    explicit MifareBlockPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnRunReadBlockClick();
    void btnRunReadClearClick();

private:
    QWidget *buildSettings();
    QWidget *buildResults();

    M1BlockForm blockForm() const;
    uint8_t messageFlags() const;
    // A normal cycle: the poll and, for a MIFARE card, the block read and the greeting.
    // True when the reader answered the poll.
    bool pollAndRead(int timeoutMs);
    void greetCard(int timeoutMs);
    // The cycle that shows the time on the display; true when it was answered.
    bool showTime(int timeoutMs);
    // Waits ms, ending early when the loop has to end (window closing, link gone) or,
    // with stopToo, when Stop was pressed.

    // What is read and how.
    QGroupBox *gbRunRead = nullptr;
    QLabel *lblRunReadKey = nullptr;
    QLineEdit *edRunReadKey = nullptr;
    QRadioButton *rbRunReadKeyA = nullptr;
    QRadioButton *rbRunReadKeyB = nullptr;
    QCheckBox *chkRunReadEEPROM = nullptr;
    QLabel *lblRunReadSector = nullptr;
    QScrollBar *sbRunReadSector = nullptr;
    QLabel *pnRunReadSector = nullptr;
    QLabel *lblRunReadBlock = nullptr;
    QScrollBar *sbRunReadBlock = nullptr;
    QLabel *pnRunReadBlock = nullptr;
    QLabel *lblRunTimeout = nullptr;
    QLineEdit *edRunTimeout = nullptr;
    QLabel *lblRunTimeoutUnit = nullptr;
    QLabel *lblRunDelay = nullptr;
    QLineEdit *edRunDelay = nullptr;
    QLabel *lblRunDelayUnit = nullptr;
    QCheckBox *chkRunTitleChange = nullptr;
    QLineEdit *edRunReadMessageT1 = nullptr;
    QCheckBox *chkMsgBeeper2 = nullptr;
    QCheckBox *chkMsgGreen2 = nullptr;
    QCheckBox *chkMsgRed2 = nullptr;
    QPushButton *btnRunReadBlock = nullptr;
    QPushButton *btnRunReadClear = nullptr;

    // What was read.
    QGroupBox *gbRunReadResult = nullptr;
    QLabel *lblRunReadID = nullptr;
    QLabel *pnRunReadID = nullptr;
    QLabel *pnRunReadData = nullptr;
    QLabel *lblRunReadLog = nullptr;
    QPlainTextEdit *moRunReadLog = nullptr;
    QLabel *lblRunTimeoutLog = nullptr;
    QPlainTextEdit *moRunTimeoutLog = nullptr;
};
