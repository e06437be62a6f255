/*
 * Builds the MIFARE page from three groups and runs the reader commands behind them. Each action
 * reads its group's controls into a form struct, passes the form to a Build function that makes
 * the request bytes, and sends them through host_.ask with a decoder. A decoded answer goes back
 * onto the same controls through ShowDevice. The ID-sector Get and Set share idSectorExchange, and
 * block read and write share blockExchange, so whichever was sent, the page ends up showing what
 * the reader answered.
 */
#include "mifare_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "reader_controls.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Both key edits use this at construction, and loadDefaults uses it again, so a reset shows the
// same key the page started with.
QString DefaultKey() { return QString::fromLatin1(kM1DefaultKeyText); }

// A scroll bar's row: caption, bar, panel.
void ScrollRow(QGridLayout *grid, int row, QLabel *label, QScrollBar *bar, QLabel *panel)
{
    // The caption, bar and panel always take columns 0, 1 and 2 of the given row, so the rows of
    // one group line up under each other.
    grid->addWidget(label, row, 0);
    grid->addWidget(bar, row, 1);
    grid->addWidget(panel, row, 2);
}

}  // namespace

// The build methods create every widget that the connections below use, and those members stay
// nullptr until they run, so the building must come before the connecting. The ID-sector and
// EEPROM groups share the top row, pinned to the top, with a stretch after them. The read/write
// group sits below, and the trailing stretch keeps it from spreading down.
MifarePage::MifarePage(PageHost &host, QWidget *parent) : Page(host, "tsMifare", parent)
{
    auto *top = new QHBoxLayout;
    top->addWidget(buildIdSector(), 0, Qt::AlignTop);
    top->addWidget(buildEeprom(), 0, Qt::AlignTop);
    top->addStretch(1);
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(top);
    outer->addWidget(buildReadWrite());
    outer->addStretch(1);

    // The ID-sector buttons go through BindSet and BindGet, while the remaining controls connect
    // straight to their slots.
    BindSet(this, btnM1IDSector, [this] { btnM1IDSectorClick(); });
    BindGet(this, btnGetM1IDSector, [this] { btnGetM1IDSectorClick(); });
    connect(btnM1Key, &QPushButton::clicked, this, &MifarePage::btnM1KeyClick);
    connect(btnM1Read, &QPushButton::clicked, this, &MifarePage::btnM1ReadClick);
    connect(btnM1Write, &QPushButton::clicked, this, &MifarePage::btnM1WriteClick);
    // The block bar re-evaluates Write Block on every position change, whether the change comes
    // from a drag, a click or code.
    connect(sbM1Block, &QScrollBar::valueChanged, this, &MifarePage::sbM1BlockChange);
    connect(chkEEPROM, &QCheckBox::clicked, this, &MifarePage::chkEEPROMClick);
}

QWidget *MifarePage::buildIdSector()
{
    gbM1IDSector = MakeGroup(this, "gbM1IDSector", QStringLiteral("Set ID sector/block/byte"));
    auto *g = gbM1IDSector;
    rbM1IDKeyA = MakeRadio(g, "rbM1IDKeyA", QStringLiteral("Key A"), true);
    rbM1IDKeyB = MakeRadio(g, "rbM1IDKeyB", QStringLiteral("Key B"));
    lblM1IDSector = MakeLabel(g, "lblM1IDSector", QStringLiteral("Sector:"));
    pnM1IDSector = MakePanel(g, "pnM1IDSector");
    // The sector runs from 0 to kM1Sectors - 1 and the block from 0 to kM1BlocksPerSector - 1,
    // both starting at 0, and each panel mirrors its bar's number.
    sbM1IDSector = MakeScrollSetting(g, "sbM1IDSector", kM1Sectors - 1, 0, pnM1IDSector);
    lblM1IDBlock = MakeLabel(g, "lblM1IDBlock", QStringLiteral("Block:"));
    pnM1IDBlock = MakePanel(g, "pnM1IDBlock");
    sbM1IDBlock = MakeScrollSetting(g, "sbM1IDBlock", kM1BlocksPerSector - 1, 0, pnM1IDBlock);
    lblM1IDByte = MakeLabel(g, "lblM1IDByte", QStringLiteral("Byte:"));
    pnM1IDByte = MakePanel(g, "pnM1IDByte");
    // The byte count starts at 4, unlike the other bars in this group, which start at 0.
    sbM1IDByte = MakeScrollSetting(g, "sbM1IDByte", kM1IdByteCountMax, 4, pnM1IDByte);
    lblM1IDStart = MakeLabel(g, "lblM1IDStart", QStringLiteral("Start:"));
    pnM1IDStart = MakePanel(g, "pnM1IDStart");
    sbM1IDStart = MakeScrollSetting(g, "sbM1IDStart", kM1IdStartMax, 0, pnM1IDStart);
    sbM1IDReverse = MakeCheck(g, "sbM1IDReverse", QStringLiteral("ID Reverse"));
    lblM1IDErr = MakeLabel(g, "lblM1IDErr", QStringLiteral("Err Msg:"));
    // The index goes on the wire.
    cmbM1IDKeyErr = MakeCombo(g, "cmbM1IDKeyErr",
                              {QStringLiteral("None"), QStringLiteral("LED"), QStringLiteral("BEEP"),
                               QStringLiteral("BEEP+LED")},
                              1);
    btnGetM1IDSector = MakeButton(g, "btnGetM1IDSector", QStringLiteral("Get"));
    btnM1IDSector = MakeButton(g, "btnM1IDSector", QStringLiteral("Set ID Sector"));

    // Labels go in column 0, bars in 1 and panels in 2. The Reverse box spans columns 0-1, the
    // error combo spans 1-2, and the Get/Set row spans all three.
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(rbM1IDKeyA, 0, 0);
    grid->addWidget(rbM1IDKeyB, 0, 1);
    ScrollRow(grid, 1, lblM1IDSector, sbM1IDSector, pnM1IDSector);
    ScrollRow(grid, 2, lblM1IDBlock, sbM1IDBlock, pnM1IDBlock);
    ScrollRow(grid, 3, lblM1IDByte, sbM1IDByte, pnM1IDByte);
    ScrollRow(grid, 4, lblM1IDStart, sbM1IDStart, pnM1IDStart);
    grid->addWidget(sbM1IDReverse, 5, 0, 1, 2);
    grid->addWidget(lblM1IDErr, 6, 0);
    grid->addWidget(cmbM1IDKeyErr, 6, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnGetM1IDSector);
    buttons->addWidget(btnM1IDSector);
    grid->addLayout(buttons, 7, 0, 1, 3);
    return g;
}

QWidget *MifarePage::buildEeprom()
{
    gbM1E2 = MakeGroup(this, "gbM1E2", QStringLiteral("Write key to EEPROM"));
    auto *g = gbM1E2;
    lblM1Key = MakeLabel(g, "lblM1Key", QStringLiteral("Key:"));
    edM1Key = MakeEdit(g, "edM1Key", DefaultKey(), 12);
    // The default key is set before the upper-case hook is attached, and the hook reacts only to
    // typing (textEdited), so the default appears exactly as given.
    UpperCase(edM1Key);
    rbM1KeyA = MakeRadio(g, "rbM1KeyA", QStringLiteral("Key A"), true);
    rbM1KeyB = MakeRadio(g, "rbM1KeyB", QStringLiteral("Key B"));
    lblM1E2Sector = MakeLabel(g, "lblM1E2Sector", QStringLiteral("Sector:"));
    pnM1E2Sector = MakePanel(g, "pnM1E2Sector");
    // The EEPROM sector starts at 1, as the read/write sector does, while the ID-sector bar starts
    // at 0.
    sbM1E2Sector = MakeScrollSetting(g, "sbM1E2Sector", kM1Sectors - 1, 1, pnM1E2Sector);
    btnM1Key = MakeButton(g, "btnM1Key", QStringLiteral("Write to EEPROM"));

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lblM1Key, 0, 0);
    grid->addWidget(edM1Key, 0, 1, 1, 2);
    grid->addWidget(rbM1KeyA, 1, 0);
    grid->addWidget(rbM1KeyB, 1, 1);
    ScrollRow(grid, 2, lblM1E2Sector, sbM1E2Sector, pnM1E2Sector);
    grid->addWidget(btnM1Key, 3, 0, 1, 3);
    return g;
}

QWidget *MifarePage::buildReadWrite()
{
    gbM1RW = MakeGroup(this, "gbM1RW", QStringLiteral("Block Read Write Test"));
    auto *g = gbM1RW;
    lblM1RWKey = MakeLabel(g, "lblM1RWKey", QStringLiteral("Key:"));
    edM1RWKey = MakeEdit(g, "edM1RWKey", DefaultKey(), 12);
    UpperCase(edM1RWKey);
    rbM1RWKeyA = MakeRadio(g, "rbM1RWKeyA", QStringLiteral("Key A"), true);
    rbM1RWKeyB = MakeRadio(g, "rbM1RWKeyB", QStringLiteral("Key B"));
    chkEEPROM = MakeCheck(g, "chkEEPROM", QStringLiteral("EEPROM"));
    lblM1Sector = MakeLabel(g, "lblM1Sector", QStringLiteral("Sector:"));
    pnM1Sector = MakePanel(g, "pnM1Sector");
    sbM1Sector = MakeScrollSetting(g, "sbM1Sector", kM1Sectors - 1, 1, pnM1Sector);
    lblM1Block = MakeLabel(g, "lblM1Block", QStringLiteral("Block:"));
    pnM1Block = MakePanel(g, "pnM1Block");
    sbM1Block = MakeScrollSetting(g, "sbM1Block", kM1BlocksPerSector - 1, 0, pnM1Block);
    lblM1Write = MakeLabel(g, "lblM1Write", QStringLiteral("Write Block Data:"));
    edM1Write = MakeEdit(g, "edM1Write", QString::fromLatin1(kM1DefaultWriteText), 32);
    UpperCase(edM1Write);
    lblM1Read = MakeLabel(g, "lblM1Read", QStringLiteral("Read Block Data :"));
    edM1Read = MakeReadOnlyEdit(g, "edM1Read");
    btnM1Read = MakeButton(g, "btnM1Read", QStringLiteral("Read Block"));
    btnM1Write = MakeButton(g, "btnM1Write", QStringLiteral("Write Block"));
    // The write box and the read box get the same minimum width, so the two data rows line up.
    for (QLineEdit *e : {edM1Write, edM1Read})
        e->setMinimumWidth(300);  // 32 digits

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lblM1RWKey, 0, 0);
    grid->addWidget(edM1RWKey, 0, 1);
    grid->addWidget(rbM1RWKeyA, 0, 2);
    grid->addWidget(rbM1RWKeyB, 0, 3);
    grid->addWidget(chkEEPROM, 0, 4);
    ScrollRow(grid, 1, lblM1Sector, sbM1Sector, pnM1Sector);
    ScrollRow(grid, 2, lblM1Block, sbM1Block, pnM1Block);
    grid->addWidget(lblM1Write, 3, 0);
    grid->addWidget(edM1Write, 3, 1, 1, 4);
    grid->addWidget(btnM1Write, 3, 5);
    grid->addWidget(lblM1Read, 4, 0);
    grid->addWidget(edM1Read, 4, 1, 1, 4);
    grid->addWidget(btnM1Read, 4, 5);
    // Column 6 stays empty and takes all the spare width, which keeps columns 0-5 at their natural
    // sizes.
    grid->setColumnStretch(6, 1);
    return g;
}

void MifarePage::loadDefaults()
{
    // Index 1 is LED, the same item the combo is built with.
    cmbM1IDKeyErr->setCurrentIndex(1);
    rbM1IDKeyA->setChecked(true);
    sbM1IDReverse->setChecked(false);
    rbM1KeyA->setChecked(true);
    rbM1RWKeyA->setChecked(true);
    chkEEPROM->setChecked(false);
    // setChecked does not emit clicked, so chkEEPROMClick does not run here, and the key edit has
    // to be re-enabled explicitly to match the cleared EEPROM box.
    edM1RWKey->setEnabled(true);
    edM1Key->setText(DefaultKey());
    edM1RWKey->setText(DefaultKey());
    edM1Write->setText(QString::fromLatin1(kM1DefaultWriteText));
}

// ---- ID sector ---------------------------------------------------------------------

M1IdSectorForm MifarePage::idSectorForm() const
{
    M1IdSectorForm f;
    // Only the B button is read. The two buttons share a parent and are exclusive, so a clear B
    // means key A.
    f.keyB = rbM1IDKeyB->isChecked();
    f.sector = sbM1IDSector->value();
    f.block = sbM1IDBlock->value();
    f.start = sbM1IDStart->value();
    f.byteCount = sbM1IDByte->value();
    f.reverse = sbM1IDReverse->isChecked();
    // This is -1 when the combo has no current item, and btnM1IDSectorClick refuses to send in
    // that case.
    f.keyErrIndex = cmbM1IDKeyErr->currentIndex();
    return f;
}

void MifarePage::idSectorExchange(std::span<const uint8_t> record)
{
    // Get passes an empty record and Set passes the built one. If ask yields a decoded answer, the
    // reader's values overwrite the controls. If it yields nothing, the controls keep what they
    // showed.
    if (const auto a = host_.ask(kM1IdSector, record, DecodeM1IdSector)) {
        // Both radio buttons are written: the answered key's button is set true and the other
        // false.
        ShowDevice(a->keyB ? rbM1IDKeyB : rbM1IDKeyA, true);
        ShowDevice(a->keyB ? rbM1IDKeyA : rbM1IDKeyB, false);
        ShowDevice(sbM1IDSector, a->sector);
        ShowDevice(sbM1IDBlock, a->block);
        ShowDevice(sbM1IDStart, a->start);
        ShowDevice(sbM1IDByte, a->byteCount);
        ShowDevice(sbM1IDReverse, a->reverse);
        host_.ShowListChoice(cmbM1IDKeyErr, a->keyErrIndex);
    }
}

void MifarePage::btnM1IDSectorClick()
{
    const M1IdSectorForm f = idSectorForm();
    // With no error choice selected, the page shows the command-error line and sends nothing.
    if (f.keyErrIndex < 0)
        return host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
    // This fixed buffer of kM1IdSectorSize bytes is filled by BuildM1IdSector and handed to the
    // exchange as a span.
    uint8_t rec[kM1IdSectorSize];
    BuildM1IdSector(f, rec);
    idSectorExchange(rec);
}

void MifarePage::btnGetM1IDSectorClick()
{
    idSectorExchange({});
}

// ---- Key to EEPROM -----------------------------------------------------------------

void MifarePage::btnM1KeyClick()
{
    // The form is filled field by field from the EEPROM group, and the key goes in as typed text,
    // leaving the conversion to BuildM1EepromKey. The answer is only checked for its length, and
    // nothing from it is shown.
    M1EepromKeyForm f;
    f.keyB = rbM1KeyB->isChecked();
    f.sector = sbM1E2Sector->value();
    f.keyText = S(edM1Key);
    // A key that does not convert shows the conversion message and sends nothing.
    host_.ask(kM1EepromKey, BuildM1EepromKey(f), AnswerOfLength{kM1EepromKeyAnswerSize});
}

// ---- Block read and write ----------------------------------------------------------

M1BlockForm MifarePage::blockForm() const
{
    // The key text and the write text are both read for read and write alike, even with the EEPROM
    // box ticked, and each Build function receives the whole form.
    M1BlockForm f;
    f.keyB = rbM1RWKeyB->isChecked();
    f.sector = sbM1Sector->value();
    f.block = sbM1Block->value();
    f.eeprom = chkEEPROM->isChecked();
    f.keyText = S(edM1RWKey);
    f.writeText = S(edM1Write);
    return f;
}

void MifarePage::blockExchange(uint16_t command, const RequestRecord<kM1BlockRequestMax> &record)
{
    // The read box is cleared first, so after a failed conversion or a failed exchange it stays
    // empty rather than showing the previous block.
    edM1Read->clear();
    // A key or data text that does not convert ends the action with the error line
    // (no message box); nothing is sent.
    if (!record.ok())
        return host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
    // After a write too, the answer's text is shown in the read box.
    if (const auto a = host_.ask(command, record, DecodeM1Block))
        ShowDevice(edM1Read, Q(a->text));
}

// Read and write differ only in their command code and builder, and they share the form and the
// exchange.
void MifarePage::btnM1ReadClick() { blockExchange(kM1ReadBlock, BuildM1ReadBlock(blockForm())); }

void MifarePage::btnM1WriteClick() { blockExchange(kM1WriteBlock, BuildM1WriteBlock(blockForm())); }

void MifarePage::sbM1BlockChange(int block)
{
    // Block 3 is the sector trailer (keys and access bits): never written from here.
    btnM1Write->setEnabled(M1BlockWritable(block));
}

void MifarePage::chkEEPROMClick()
{
    // With the key from the reader's EEPROM the typed key is not used.
    edM1RWKey->setEnabled(!chkEEPROM->isChecked());
}
