/*
 * Reads and writes blocks of an ISO 15693 tag from a Qt page. The constructor lays one group out
 * as a grid: a scroll bar for the first block and one for the block count, a read-only UID edit,
 * the write text and the read-only result. Both buttons go through exchange(). It clears the UID
 * and data edits, shows the command-error line for a record that is not ok, and otherwise asks the
 * device with Decode15693 and shows the UID and data it returns.
 */
#include "iso15693_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "reader_controls.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

Iso15693Page::Iso15693Page(PageHost &host, QWidget *parent) : Page(host, "ts15693", parent)
{
    gb15693 = MakeGroup(this, "gb15693", QStringLiteral("Block Read Write Test"));
    auto *g = gb15693;
    lbl15693Block = MakeLabel(g, "lbl15693Block", QStringLiteral("Block:"));
    pn15693Block = MakePanel(g, "pn15693Block");
    sb15693Block = MakeScrollSetting(g, "sb15693Block", 39, 0, pn15693Block);
    lbl15693Number = MakeLabel(g, "lbl15693Number", QStringLiteral("Blocks:"));
    pn15693Number = MakePanel(g, "pn15693Number");
    // The position is the block count minus one.
    sb15693Number = MakeScrollSetting(g, "sb15693Number", k15693CountMax - 1, 1, pn15693Number);
    lbl15693UID = MakeLabel(g, "lbl15693UID", QStringLiteral("UID"));
    ed15693UID = MakeReadOnlyEdit(g, "ed15693UID");
    lbl15693Write = MakeLabel(g, "lbl15693Write", QStringLiteral("Write Block Data:"));
    // The length limit is two hexadecimal digits for each byte of the largest block count.
    ed15693Write = MakeEdit(g, "ed15693Write", QString::fromLatin1(k15693DefaultWriteText),
                            int(2 * k15693BlockBytes * k15693CountMax));
    UpperCase(ed15693Write);
    lbl15693Read = MakeLabel(g, "lbl15693Read", QStringLiteral("Read Block Data"));
    ed15693Read = MakeReadOnlyEdit(g, "ed15693Read");
    btn15693Read = MakeButton(g, "btn15693Read", QStringLiteral("Read Block"));
    btn15693Write = MakeButton(g, "btn15693Write", QStringLiteral("Write Block"));
    ed15693UID->setMinimumWidth(160);
    for (QLineEdit *e : {ed15693Write, ed15693Read})
        e->setMinimumWidth(480);  // eight blocks: 64 digits

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lbl15693Block, 0, 0);
    grid->addWidget(sb15693Block, 0, 1);
    grid->addWidget(pn15693Block, 0, 2);
    grid->addWidget(lbl15693UID, 0, 3, Qt::AlignRight);
    grid->addWidget(ed15693UID, 0, 4);
    grid->addWidget(lbl15693Number, 1, 0);
    grid->addWidget(sb15693Number, 1, 1);
    grid->addWidget(pn15693Number, 1, 2);
    grid->addWidget(lbl15693Write, 2, 0);
    grid->addWidget(ed15693Write, 2, 1, 1, 4);
    grid->addWidget(btn15693Write, 2, 5);
    grid->addWidget(lbl15693Read, 3, 0);
    grid->addWidget(ed15693Read, 3, 1, 1, 4);
    grid->addWidget(btn15693Read, 3, 5);
    grid->setColumnStretch(6, 1);

    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gb15693);
    outer->addStretch(1);

    connect(btn15693Read, &QPushButton::clicked, this, &Iso15693Page::btn15693ReadClick);
    connect(btn15693Write, &QPushButton::clicked, this, &Iso15693Page::btn15693WriteClick);
}

// Default restores only the write text; the block and count scroll bars keep their positions.
void Iso15693Page::loadDefaults() { ed15693Write->setText(QString::fromLatin1(k15693DefaultWriteText)); }

Iso15693Form Iso15693Page::form() const
{
    Iso15693Form f;
    f.firstBlock = sb15693Block->value();
    // The raw scroll position is passed on, not the block count it stands for.
    f.countIndex = sb15693Number->value();
    f.writeText = S(ed15693Write);
    return f;
}

// Templated on the record size so that the fixed read header and the variable write record share
// one path.
template <size_t N>
void Iso15693Page::exchange(uint16_t command, const RequestRecord<N> &record)
{
    // The UID goes with the data: neither may stand beside another exchange's answer.
    ed15693Read->clear();
    ed15693UID->clear();
    // Data too short for the block count, or not hexadecimal: the error line, nothing sent.
    if (!record.ok())
        return host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
    // The same Decode15693 serves read and write, so a write answer also refreshes the UID and
    // data edits.
    if (const auto a = host_.ask(command, record, Decode15693)) {
        ShowDevice(ed15693UID, Q(a->uidText));
        ShowDevice(ed15693Read, Q(a->dataText));
    }
}

void Iso15693Page::btn15693ReadClick()
{
    RequestRecord<k15693HeaderSize> r;
    // Read cannot be refused, so its header is filled through the raw bytes and given its length
    // by hand.
    Build15693Read(form(), r.bytes.data());
    r.size = k15693HeaderSize;
    exchange(k15693Read, r);
}

// The builder checks the write text against the block count, and exchange decides from the
// record's ok() whether anything is sent.
void Iso15693Page::btn15693WriteClick() { exchange(k15693Write, Build15693Write(form())); }
