/*
 * Drives the BT Card group. BT Card builds a write request from the typed BT PIN, UID, PIN, the
 * Admin box and the PC clock at the moment of the click. BT Card(Get) sends the same command with
 * no record. Auto Add Card builds its request from the BT PIN alone. Each build runs before
 * anything is sent, and a value that does not convert is refused through RefuseField. Both card
 * answers pass through DecodeBtCard into showAnswer's three read-only fields; the auto-add answer
 * is only checked, never shown.
 */
#include "bt_test_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "radio_page_view.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

namespace {
// Auto add answers the same 24 bytes; only its length is checked.
std::optional<Accepted> BtCardAnswered(const uint8_t *, size_t length)
{
    if (length != kBtCardAnswerSize)
        return std::nullopt;
    return Accepted{};
}
}  // namespace

BtTestPage::BtTestPage(PageHost &host, QWidget *parent) : Page(host, "tsBTTest", parent)
{
    gbBTCard = MakeGroup(this, "gbBTCard", QStringLiteral("BT Card"));
    auto *g = gbBTCard;
    lblBTCardBTPIN = MakeLabel(g, "lblBTCardBTPIN", QStringLiteral("BT PIN:"));
    edBTCardBTPIN = MakeEdit(g, "edBTCardBTPIN", QStringLiteral("7526"), 4);
    lblBTCardUID = MakeLabel(g, "lblBTCardUID", QStringLiteral("UID:"));
    edBTCardUID = MakeEdit(g, "edBTCardUID", QStringLiteral("0000000000000001"), 16);
    lblBTCardPIN = MakeLabel(g, "lblBTCardPIN", QStringLiteral("PIN:"));
    edBTCardPIN = MakeEdit(g, "edBTCardPIN", QString(), 16);
    chkBTCardAdmin = MakeCheck(g, "chkBTCardAdmin", QStringLiteral("Admin"));
    lblBTCardModel = MakeLabel(g, "lblBTCardModel", QStringLiteral("Model:"));
    edBTCardModel = MakeReadOnlyEdit(g, "edBTCardModel");
    lblBTCardSN = MakeLabel(g, "lblBTCardSN", QStringLiteral("S/N:"));
    edBTCardSN = MakeReadOnlyEdit(g, "edBTCardSN");
    lblBTCardClock = MakeLabel(g, "lblBTCardClock", QStringLiteral("Clock:"));
    edBTCardClock = MakeReadOnlyEdit(g, "edBTCardClock");
    btnBTCard = MakeButton(g, "btnBTCard", QStringLiteral("BT Card"));
    btnBTCardGet = MakeButton(g, "btnBTCardGet", QStringLiteral("BT Card(Get)"));
    btnAutoAddCard = MakeButton(g, "btnAutoAddCard", QStringLiteral("Auto Add Card"));
    edBTCardUID->setMinimumWidth(160);
    edBTCardClock->setMinimumWidth(200);

    auto *grid = new QGridLayout(g);
    grid->setVerticalSpacing(3);
    const std::pair<QLabel *, QLineEdit *> rows[] = {{lblBTCardBTPIN, edBTCardBTPIN}, {lblBTCardUID, edBTCardUID},
                                                     {lblBTCardPIN, edBTCardPIN},     {lblBTCardModel, edBTCardModel},
                                                     {lblBTCardSN, edBTCardSN},       {lblBTCardClock, edBTCardClock}};
    int r = 0;
    // The Admin check box takes its own row under PIN: once the third pair is placed r is 3, so
    // the box goes to row 3 in the edit column and Model, S/N and Clock move down to rows 4 to 6.
    for (const auto &[l, e] : rows) {
        grid->addWidget(l, r, 0);
        grid->addWidget(e, r++, 1);
        if (r == 3)
            grid->addWidget(chkBTCardAdmin, r++, 1);
    }
    grid->addWidget(btnBTCard, 0, 2);
    grid->addWidget(btnBTCardGet, 1, 2);
    grid->addWidget(btnAutoAddCard, 2, 2);
    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(gbBTCard, 0, Qt::AlignLeft);
    v->addStretch(1);

    connect(btnBTCard, &QPushButton::clicked, this, &BtTestPage::btnBTCardClick);
    connect(btnBTCardGet, &QPushButton::clicked, this, &BtTestPage::btnBTCardGetClick);
    connect(btnAutoAddCard, &QPushButton::clicked, this, &BtTestPage::btnAutoAddCardClick);
}

void BtTestPage::showAnswer(const BtCardAnswer &a)
{
    ShowDevice(edBTCardModel, Q(a.model));
    ShowDevice(edBTCardSN, Q(a.serial));
    ShowDevice(edBTCardClock, Q(a.clock));
}

void BtTestPage::btnBTCardClick()
{
    BtCardForm f;
    f.btPin = S(edBTCardBTPIN);
    f.uid = S(edBTCardUID);
    f.pin = S(edBTCardPIN);
    f.admin = chkBTCardAdmin->isChecked();
    // The clock is sampled at the click, so the card receives the PC time of the request.
    f.clock = PcClockSample();
    uint8_t rec[kBtCardRequestSize];
    // A result here names the field that did not convert; the page refuses it and nothing is sent.
    if (const auto bad = BuildBtCardWrite(f, rec))
        return RefuseField(host_, this, *bad);
    // The fields change only when DecodeBtCard accepts the answer; a failed write leaves the
    // earlier values on show.
    if (const auto v = host_.ask(kBtCard, rec, DecodeBtCard))
        showAnswer(*v);
}

void BtTestPage::btnBTCardGetClick()
{
    // The group's fields are cleared before the read, so a failed read cannot leave an earlier
    // answer on show.
    ClearForRead({gbBTCard});
    if (const auto v = host_.ask(kBtCard, DecodeBtCard))
        showAnswer(*v);
}

void BtTestPage::btnAutoAddCardClick()
{
    uint8_t rec[kBtCardRequestSize];
    // Only the BT PIN goes into this request; UID, PIN and Admin are not read.
    if (const auto bad = BuildBtCardAutoAdd(S(edBTCardBTPIN), rec))
        return RefuseField(host_, this, *bad);
    // Nothing on the page changes with this answer; BtCardAnswered judges it by its length.
    host_.ask(kBtCard, rec, BtCardAnswered);
}
