/*
 * Builds the CARD page and runs the controller's card-table commands from it. readForm copies
 * every field into a CardForm as text, CheckCardForm collects field problems in a FieldReader, and
 * only a form with no problem is packed by BuildCardAdd and sent. Get sends a slot request and
 * fills the fields through showCard. Add and both deletes go through sendForVerdict, which writes
 * the controller's yes or no into edCardMsg. Clear-all and auto-add wait for a fixed answer length
 * and show no verdict. The page also serves as the CardUidSource through which the anti-passback
 * subpage addresses one card.
 */
#include "card_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

CardPage::CardPage(PageHost &host, QWidget *parent) : Page(host, "tsCard", parent)
{
    // The three builders create every widget before the layout places their group boxes and before
    // connect uses the buttons.
    buildCardGroup();
    buildAccessGroup();
    buildCommandGroup();
    // The three groups sit side by side inside ScrollBody(this), each aligned to the top, and the
    // trailing stretch takes any spare width.
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbCardAdd, 0, Qt::AlignTop);
    outer->addWidget(gbCardAccess, 0, Qt::AlignTop);
    outer->addWidget(gbCardCommands, 0, Qt::AlignTop);
    outer->addStretch(1);

    connect(btnCardAdd, &QPushButton::clicked, this, &CardPage::btnCardAddClick);
    connect(btnCardAddUID, &QPushButton::clicked, this, &CardPage::btnCardAddUIDClick);
    // Only Get goes through BindGet; the other commands are connected straight to their slots.
    BindGet(this, btnCardGet, [this] { btnCardGetClick(); });
    connect(btnCardDel, &QPushButton::clicked, this, &CardPage::btnCardDelClick);
    connect(btnCardDelUID, &QPushButton::clicked, this, &CardPage::btnCardDelUIDClick);
    connect(btnClearAllCard, &QPushButton::clicked, this, &CardPage::btnClearAllCardClick);
    connect(btnAutoAddCard2, &QPushButton::clicked, this, &CardPage::btnAutoAddCard2Click);
    connect(btnCardAddDay, &QPushButton::clicked, this, &CardPage::btnCardAddDayClick);
}

void CardPage::buildCardGroup()
{
    gbCardAdd = MakeGroup(this, "gbCardAdd", QString());
    auto *g = gbCardAdd;
    lblCardAddNo = MakeLabel(g, "lblCardAddNo", QStringLiteral("NO:"));
    edCardAddNo = MakeEdit(g, "edCardAddNo", QStringLiteral("1"), 6);
    lblCardAddUID = MakeLabel(g, "lblCardAddUID", QStringLiteral("UID:"));
    edCardAddUID = MakeEdit(g, "edCardAddUID", QStringLiteral("0000000099B7B334"), 16);
    lblCardAddPIN = MakeLabel(g, "lblCardAddPIN", QStringLiteral("PIN:"));
    edCardAddPIN = MakeEdit(g, "edCardAddPIN", QString(), 16);
    lblCardAddStart = MakeLabel(g, "lblCardAddStart", QStringLiteral("Start:"));
    // The default Start and End texts match kDefaultStart and kDefaultEnd in the record builder,
    // which are also the values used when a date does not convert.
    edCardAddStart = MakeEdit(g, "edCardAddStart", QStringLiteral("2000/1/1 00:00"), 16);
    lblCardAddEnd = MakeLabel(g, "lblCardAddEnd", QStringLiteral("End:"));
    edCardAddEnd = MakeEdit(g, "edCardAddEnd", QStringLiteral("2068/1/1 00:00"), 16);
    btnCardAddDay = MakeButton(g, "btnCardAddDay", QStringLiteral("Day"));
    lblCardAddText = MakeLabel(g, "lblCardAddText", QStringLiteral("Text:"));
    edCardAddText = MakeEdit(g, "edCardAddText", QString(), 32);
    edCardAddNo->setMaximumWidth(70);
    edCardAddUID->setMinimumWidth(140);

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // Each row puts its label in column 0 and its edit in column 1.
    const auto row = [&](int r, QLabel *l, QWidget *w) {
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1);
    };
    row(0, lblCardAddNo, edCardAddNo);
    row(1, lblCardAddUID, edCardAddUID);
    row(2, lblCardAddPIN, edCardAddPIN);
    row(3, lblCardAddStart, edCardAddStart);
    row(4, lblCardAddEnd, edCardAddEnd);
    row(5, lblCardAddText, edCardAddText);
    // The Day button spans rows 3 and 4 because it fills both the Start and the End edit.
    grid->addWidget(btnCardAddDay, 3, 2, 2, 1);
    grid->setRowStretch(6, 1);
}

void CardPage::buildAccessGroup()
{
    gbCardAccess = MakeGroup(this, "gbCardAccess", QString());
    auto *g = gbCardAccess;
    lblCardAccess = MakeLabel(g, "lblCardAccess", QStringLiteral("Access:"));
    // These defaults match the builder's fallbacks: access FFF is kDefaultAccess 0x0FFF and WeekH
    // FF is kDefaultWeekH. The first window of 00:00 to 23:59 and the other windows at 00:00 match
    // kDefaultTimes.
    edCardAccess = MakeEdit(g, "edCardAccess", QStringLiteral("FFF"), 3);
    lblCardWeekH = MakeLabel(g, "lblCardWeekH", QStringLiteral("WeekH:"));
    edCardWeekH = MakeEdit(g, "edCardWeekH", QStringLiteral("FF"), 2);
    lblCardTimer = MakeLabel(g, "lblCardTimer", QStringLiteral("Timer:"));
    edCardTS1 = MakeEdit(g, "edCardTS1", QStringLiteral("00:00"), 5);
    edCardTE1 = MakeEdit(g, "edCardTE1", QStringLiteral("23:59"), 5);
    edCardTS2 = MakeEdit(g, "edCardTS2", QStringLiteral("00:00"), 5);
    edCardTE2 = MakeEdit(g, "edCardTE2", QStringLiteral("00:00"), 5);
    edCardTS3 = MakeEdit(g, "edCardTS3", QStringLiteral("00:00"), 5);
    edCardTE3 = MakeEdit(g, "edCardTE3", QStringLiteral("00:00"), 5);
    chkCardAddDis = MakeCheck(g, "chkCardAddDis", QStringLiteral("Disable"));
    chkCardAddBlack = MakeCheck(g, "chkCardAddBlack", QStringLiteral("Black"));
    chkCardAddAdmin = MakeCheck(g, "chkCardAddAdmin", QStringLiteral("Admin(VIP)"));
    chkCardAddUser = MakeCheck(g, "chkCardAddUser", QStringLiteral("User"));
    lblCardMsg = MakeLabel(g, "lblCardMsg", QStringLiteral("Message:"));
    // edCardMsg is read-only, so only the page writes verdicts into it.
    edCardMsg = MakeReadOnlyEdit(g, "edCardMsg");
    for (QLineEdit *e : {edCardAccess, edCardWeekH, edCardTS1, edCardTE1, edCardTS2, edCardTE2,
                         edCardTS3, edCardTE3})
        e->setMaximumWidth(56);

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lblCardAccess, 0, 0);
    grid->addWidget(edCardAccess, 0, 1);
    grid->addWidget(lblCardWeekH, 0, 2);
    grid->addWidget(edCardWeekH, 0, 3);
    grid->addWidget(lblCardTimer, 1, 0);
    grid->addWidget(edCardTS1, 1, 1);
    grid->addWidget(edCardTE1, 1, 2);
    grid->addWidget(edCardTS2, 2, 1);
    grid->addWidget(edCardTE2, 2, 2);
    grid->addWidget(edCardTS3, 3, 1);
    grid->addWidget(edCardTE3, 3, 2);
    grid->addWidget(chkCardAddUser, 4, 0, 1, 2);
    grid->addWidget(chkCardAddAdmin, 4, 2, 1, 2);
    grid->addWidget(chkCardAddDis, 5, 0, 1, 2);
    grid->addWidget(chkCardAddBlack, 5, 2, 1, 2);
    grid->addWidget(lblCardMsg, 6, 0);
    grid->addWidget(edCardMsg, 6, 1, 1, 3);
    grid->setRowStretch(7, 1);
}

void CardPage::buildCommandGroup()
{
    gbCardCommands = MakeGroup(this, "gbCardCommands", QString());
    auto *g = gbCardCommands;
    btnCardAdd = MakeButton(g, "btnCardAdd", QStringLiteral("Card Add by NO"));
    btnCardAddUID = MakeButton(g, "btnCardAddUID", QStringLiteral("Card Add UID"));
    btnCardGet = MakeButton(g, "btnCardGet", QStringLiteral("Card Get by NO"));
    btnCardDel = MakeButton(g, "btnCardDel", QStringLiteral("Card Delete by NO"));
    btnCardDelUID = MakeButton(g, "btnCardDelUID", QStringLiteral("Card Delete UID"));
    btnClearAllCard = MakeButton(g, "btnClearAllCard", QStringLiteral("Clear All Card"));
    btnAutoAddCard2 = MakeButton(g, "btnAutoAddCard2", QStringLiteral("Auto Add Card"));
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);
    for (QPushButton *b : {btnCardAdd, btnCardAddUID, btnCardGet, btnCardDel, btnCardDelUID,
                           btnClearAllCard, btnAutoAddCard2})
        v->addWidget(b);
    v->addStretch(1);
}

QString CardPage::cardUidText() const
{
    // Returns the UID edit's text as it stands, unchecked; the anti-passback command converts it
    // and names edCardAddUID if it fails.
    return edCardAddUID->text();
}

CardForm CardPage::readForm() const
{
    // Copies every field as raw text, leaving all checking to CheckCardForm. The name stays UTF-16
    // so that its length can be compared with kCardNameChars. The User box is not read;
    // CardAddFlags derives user from admin alone.
    CardForm f;
    f.no = S(edCardAddNo);
    f.uid = S(edCardAddUID);
    f.pin = S(edCardAddPIN);
    f.start = S(edCardAddStart);
    f.end = S(edCardAddEnd);
    f.access = S(edCardAccess);
    f.weekH = S(edCardWeekH);
    f.times = {S(edCardTS1), S(edCardTE1), S(edCardTS2), S(edCardTE2), S(edCardTS3), S(edCardTE3)};
    f.admin = chkCardAddAdmin->isChecked();
    f.disable = chkCardAddDis->isChecked();
    f.black = chkCardAddBlack->isChecked();
    f.name = edCardAddText->text().toStdU16String();
    return f;
}

void CardPage::sendForVerdict(uint16_t command, std::span<const uint8_t> request)
{
    // The controller's verdict shows here; a refusal is "Command error!" on the result line.
    if (const auto v = host_.ask(command, request, DecodeCardVerdict))
        ShowDevice(edCardMsg, host_.Text(v->accepted ? TextId::Ok : TextId::Error));
}

void CardPage::addCard(CardAddMode mode)
{
    edCardMsg->clear();
    // Adding by slot sets User to the opposite of Admin before reading, so exactly one of the two
    // shows checked. Adding by UID leaves the box as it was.
    if (mode == CardAddMode::ByNo)
        chkCardAddUser->setChecked(!chkCardAddAdmin->isChecked());
    const CardForm form = readForm();
    FieldReader r;
    // CheckCardForm checks every field it covers into r. If r then holds an error, ShowRefusal
    // reports it and no record is built.
    CheckCardForm(form, mode, r);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    uint8_t rec[kCardRecordSize];
    // The dates are not checked above: BuildCardAdd falls back to the default start and end for
    // text that does not parse.
    BuildCardAdd(form, mode, rec);
    sendForVerdict(kCardAdd, rec);
}

void CardPage::btnCardAddClick() { addCard(CardAddMode::ByNo); }
void CardPage::btnCardAddUIDClick() { addCard(CardAddMode::ByUid); }

void CardPage::showCard(const CardView &v)
{
    ShowDevice(edCardAddNo, Q(v.no));
    ShowDevice(edCardAddUID, Q(v.uid));
    ShowDevice(edCardAddPIN, Q(v.pin));
    ShowDevice(edCardAddStart, Q(v.start));
    ShowDevice(edCardAddEnd, Q(v.end));
    ShowDevice(chkCardAddDis, v.disable);
    ShowDevice(chkCardAddUser, v.user);
    ShowDevice(chkCardAddAdmin, v.admin);
    ShowDevice(chkCardAddBlack, v.black);
    ShowDevice(edCardAccess, Q(v.access));
    ShowDevice(edCardWeekH, Q(v.weekH));
    QLineEdit *times[] = {edCardTS1, edCardTE1, edCardTS2, edCardTE2, edCardTS3, edCardTE3};
    for (size_t i = 0; i < 6; ++i)
        ShowDevice(times[i], Q(v.times[i]));
    ShowDevice(edCardAddText, QString::fromStdU16String(v.name));
    // Reaching here means a full record came back, so the message is always Ok.
    ShowDevice(edCardMsg, host_.Text(TextId::Ok));
}

void CardPage::btnCardGetClick()
{
    // UID, PIN and name are cleared before asking, so a failed exchange does not leave the
    // previous card's values beside this slot number.
    edCardAddUID->clear();
    edCardAddPIN->clear();
    edCardAddText->clear();
    edCardMsg->clear();
    FieldReader r;
    // CardNoFromText records a slot number that does not convert in r, and the click then stops
    // with that refusal without sending anything.
    const uint32_t no = CardNoFromText(S(edCardAddNo), r);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    uint8_t req[kCardRequestSize];
    BuildCardGet(no, req);
    const auto answer = host_.ask(kCardGet, req, DecodeCardGetAnswer);
    if (!answer)
        return;
    // card is empty when the controller sent a plain kCardReplySize reply, which DecodeCardGet
    // takes to mean no record at that slot.
    if (answer->card) {
        showCard(*answer->card);
        return;
    }
    // An empty slot is an answer: the page says so.
    ShowDevice(edCardMsg, host_.Text(TextId::Error));
    edCardAddText->clear();
    // The UID edit is filled with zero digits so that the empty slot shows no earlier card's UID.
    ShowDevice(edCardAddUID, QStringLiteral("0000000000000000"));
}

void CardPage::btnCardDelClick()
{
    edCardMsg->clear();
    FieldReader r;
    const uint32_t no = CardNoFromText(S(edCardAddNo), r);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    uint8_t req[kCardRequestSize];
    // Deleting by slot uses the same request layout as Get, since BuildCardDelete calls
    // BuildCardGet, and only the command differs.
    BuildCardDelete(no, req);
    sendForVerdict(kCardDelete, req);
}

void CardPage::btnCardDelUIDClick()
{
    edCardMsg->clear();
    uint8_t req[kCardDeleteUidSize];
    // The UID text goes to the builder unchecked, so this click has no refusal path of its own.
    BuildCardDeleteUid(S(edCardAddUID), req);
    sendForVerdict(kCardDelete, req);
}

void CardPage::btnClearAllCardClick()
{
    edCardMsg->clear();
    uint8_t req[kCardRequestSize];
    BuildClearAllCards(req);
    // Clear-all is sent on kCardDelete with a fixed request and its own timeout,
    // kClearAllCardTimeoutMs. The answer only has to be kCardReplySize bytes long, and no verdict
    // is shown.
    host_.ask({kCardDelete, kClearAllCardTimeoutMs}, req, AnswerOfLength{kCardReplySize});
}

void CardPage::btnAutoAddCard2Click()
{
    edCardMsg->clear();
    uint8_t req[kCardRequestSize];
    BuildAutoAddCard(req);
    // Auto-add expects an answer of kCardAutoAddReplySize bytes and shows nothing of its content.
    host_.ask(kCardAutoAdd, req, AnswerOfLength{kCardAutoAddReplySize});
}

void CardPage::btnCardAddDayClick()
{
    // Puts the PC's current date and minute into both Start and End in the yyyy/mm/dd hh:mm form
    // that CardDateTimeText writes and CardDateTimeFromText reads back.
    const ClockSample t = PcClockSample();
    const QString day = Q(CardDateTimeText({t.year, t.month, t.day, t.hour, t.minute}));
    edCardAddStart->setText(day);
    edCardAddEnd->setText(day);
}
