#pragma once
// MIFARE: where in a MIFARE Classic card the reader finds the number it reports, sector
// keys stored in the reader's EEPROM, and single 16-byte blocks read and written
// through the reader, with a key typed here or taken from the EEPROM.
#include "card_tech_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class MifarePage : public Page {
    Q_OBJECT
public:
    explicit MifarePage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnM1IDSectorClick();
    void btnGetM1IDSectorClick();
    void btnM1KeyClick();
    void btnM1ReadClick();
    void btnM1WriteClick();
    void sbM1BlockChange(int block);
    void chkEEPROMClick();

private:
    QWidget *buildIdSector();
    QWidget *buildEeprom();
    QWidget *buildReadWrite();

    M1IdSectorForm idSectorForm() const;
    void idSectorExchange(std::span<const uint8_t> record);
    M1BlockForm blockForm() const;
    // Read and write answer the block as the reader holds it afterwards.
    void blockExchange(uint16_t command, const RequestRecord<kM1BlockRequestMax> &record);

    // ID sector.
    QGroupBox *gbM1IDSector = nullptr;
    QRadioButton *rbM1IDKeyA = nullptr;
    QRadioButton *rbM1IDKeyB = nullptr;
    QLabel *lblM1IDSector = nullptr;
    QScrollBar *sbM1IDSector = nullptr;
    QLabel *pnM1IDSector = nullptr;
    QLabel *lblM1IDBlock = nullptr;
    QScrollBar *sbM1IDBlock = nullptr;
    QLabel *pnM1IDBlock = nullptr;
    QLabel *lblM1IDByte = nullptr;
    QScrollBar *sbM1IDByte = nullptr;
    QLabel *pnM1IDByte = nullptr;
    QLabel *lblM1IDStart = nullptr;
    QScrollBar *sbM1IDStart = nullptr;
    QLabel *pnM1IDStart = nullptr;
    QCheckBox *sbM1IDReverse = nullptr;
    QLabel *lblM1IDErr = nullptr;
    QComboBox *cmbM1IDKeyErr = nullptr;
    QPushButton *btnGetM1IDSector = nullptr;
    QPushButton *btnM1IDSector = nullptr;

    // Key to EEPROM.
    QGroupBox *gbM1E2 = nullptr;
    QLabel *lblM1Key = nullptr;
    QLineEdit *edM1Key = nullptr;
    QRadioButton *rbM1KeyA = nullptr;
    QRadioButton *rbM1KeyB = nullptr;
    QLabel *lblM1E2Sector = nullptr;
    QScrollBar *sbM1E2Sector = nullptr;
    QLabel *pnM1E2Sector = nullptr;
    QPushButton *btnM1Key = nullptr;

    // Block read and write.
    QGroupBox *gbM1RW = nullptr;
    QLabel *lblM1RWKey = nullptr;
    QLineEdit *edM1RWKey = nullptr;
    QRadioButton *rbM1RWKeyA = nullptr;
    QRadioButton *rbM1RWKeyB = nullptr;
    QCheckBox *chkEEPROM = nullptr;
    QLabel *lblM1Sector = nullptr;
    QScrollBar *sbM1Sector = nullptr;
    QLabel *pnM1Sector = nullptr;
    QLabel *lblM1Block = nullptr;
    QScrollBar *sbM1Block = nullptr;
    QLabel *pnM1Block = nullptr;
    QLabel *lblM1Write = nullptr;
    QLineEdit *edM1Write = nullptr;
    QLabel *lblM1Read = nullptr;
    QLineEdit *edM1Read = nullptr;
    QPushButton *btnM1Read = nullptr;
    QPushButton *btnM1Write = nullptr;
};
