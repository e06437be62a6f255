/*
 * Declares the UHF page: the widgets of its four groups, the methods that build them, and the
 * slots that send the ID-block record and the module text commands. idBlockForm and memoryForm
 * read the widgets into Qt-free forms for uhf_records, and showIdBlock writes a decoded ID-block
 * answer back. Every widget pointer stays null until the constructor has run its build method.
 */
#pragma once
// UHF: where in the tag the reader finds the number it reports (the ID-block record),
// and the UHF module's own text commands: tag memory read and write, transmit power
// and frequency band.
#include "ui/page.h"
#include "uhf_records.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class UhfPage : public Page {
    Q_OBJECT
public:
    explicit UhfPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnUHF_SetAutoBlockClick();
    void btnUHF_GetAutoBlockClick();
    void btnUHF_ReadBlockClick();
    void btnUHF_WriteBlockClick();
    void btnGetPowerClick();
    void btnSetPowerClick();
    void btnGetFrequencyClick();
    void btnSetFrequencyClick();

private:
    QWidget *buildIdBlock();
    QWidget *buildMemory();
    QWidget *buildPower();
    QWidget *buildFrequency();
    // A scroll bar with the panel that shows its position, on one row of grid.
    QScrollBar *addScroll(QWidget *group, QGridLayout *grid, int row, const char *label,
                          const char *bar, const char *panel, int min, int max, int value,
                          QLabel **labelOut = nullptr, QLabel **panelOut = nullptr);
    UhfIdBlockForm idBlockForm() const;
    UhfMemoryForm memoryForm() const;
    void showIdBlock(const UhfIdBlockView &v);

    // The ID-block group. The length bar with its label and panel, and the message list with its
    // label, are hidden but still read and set.
    QGroupBox *GroupBox15 = nullptr;
    QLabel *lblUHF_Auto = nullptr;
    QComboBox *cmbUHF_Auto = nullptr;
    QScrollBar *sbUHF_AutoAddr = nullptr;
    QScrollBar *sbUHF_AutoLength = nullptr;
    // These are kept only so that buildIdBlock can hide them.
    QLabel *lblUHF_AutoLength = nullptr;
    QLabel *pnUHF_AutoLength = nullptr;
    QScrollBar *sbUHF_AutoStart = nullptr;
    QScrollBar *sbUHF_AutoByte = nullptr;
    QCheckBox *chkUHF_Reverse = nullptr;
    QCheckBox *chkUHF_IdCheck = nullptr;
    QLabel *lblUHF_Message = nullptr;
    QComboBox *cmbUHF_Message = nullptr;
    QScrollBar *sbUHF_AutoSame = nullptr;
    QPushButton *btnUHF_SetAutoBlock = nullptr;
    QPushButton *btnUHF_GetAutoBlock = nullptr;

    // The memory group: the checked bank radio, the address, the length and the write text make up
    // the UhfMemoryForm of a read or write, and edUHF_ReadData shows what a read returns.
    QGroupBox *GroupBox16 = nullptr;
    QRadioButton *rbUHF_Epc = nullptr;
    QRadioButton *rbUHF_Tid = nullptr;
    QRadioButton *rbUHF_User = nullptr;
    QScrollBar *sbUHF_WriteAddr = nullptr;
    QScrollBar *sbUHF_WriteLength = nullptr;
    QLabel *lblUHF_WriteData = nullptr;
    QLineEdit *edUHF_WriteData = nullptr;
    QLabel *lblUHF_ReadData = nullptr;
    QLineEdit *edUHF_ReadData = nullptr;
    QPushButton *btnUHF_ReadBlock = nullptr;
    QPushButton *btnUHF_WriteBlock = nullptr;

    // The power and band lists hold indexes that go straight into the module's set commands.
    QGroupBox *gbPower = nullptr;
    QComboBox *cmbPower = nullptr;
    QLabel *lblPower = nullptr;
    QPushButton *btnGetPower = nullptr;
    QPushButton *btnSetPower = nullptr;

    QGroupBox *gbFrequency = nullptr;
    QComboBox *cmbFrequency = nullptr;
    QPushButton *btnGetFrequency = nullptr;
    QPushButton *btnSetFrequency = nullptr;
};
