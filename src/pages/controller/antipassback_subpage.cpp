/*
 * Builds the anti-passback subpage of the controller page and turns its buttons into controller
 * exchanges through host_. The reset-time group reads its timers, their enable boxes and the
 * master switch into an ApbResetTimeForm. BuildApbResetTime packs that form, and the answer is
 * shown from what DecodeApbResetTime returns. The command group sends all-card requests and
 * one-card requests on kApbCommand. Typed values pass through refused() first, so a field that
 * does not convert stops the click before anything is sent. The group builders create every
 * widget, so the constructor calls them before it connects a single button.
 */
#include "antipassback_subpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_services.h"

namespace {

// The all-cards commands: 8 bytes back, and D[0] = 1 when the controller did it.
struct ApbAllCardsVerdict {
    bool accepted = false;
};
// Accepts only an answer of exactly kApbAnswerSize bytes; any other length yields no verdict at
// all, and ApbAllCardsDone decides from the bytes whether the controller carried the command out.
std::optional<ApbAllCardsVerdict> DecodeAllCards(const uint8_t *d, size_t length)
{
    if (length != kApbAnswerSize)
        return std::nullopt;
    return ApbAllCardsVerdict{ApbAllCardsDone(d, length)};
}

}  // namespace

ApbSubpage::ApbSubpage(PageHost &host, QWidget *parent) : ControllerSubpage(host, "tsAbApb", parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // The builders create every button that the connects below use, so they must run first;
    // connecting the still-null pointers would connect nothing.
    outer->addWidget(buildResetGroup(), 0, Qt::AlignTop);
    outer->addWidget(buildCommandGroup(), 0, Qt::AlignTop);
    outer->addStretch(1);

    // Set and Get go through BindSet and BindGet, while every other button is connected straight
    // to its slot.
    BindSet(this, btnSetApbReset, [this] { btnSetApbResetClick(); });
    BindGet(this, btnGetApbReset, [this] { btnGetApbResetClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &ApbSubpage::BitBtn1Click);
    connect(btnApbResetAll, &QPushButton::clicked, this, &ApbSubpage::btnApbResetAllClick);
    connect(btnApbEnabledAll, &QPushButton::clicked, this, &ApbSubpage::btnApbEnabledAllClick);
    connect(btnApbDisableAll, &QPushButton::clicked, this, &ApbSubpage::btnApbDisableAllClick);
    connect(btnApbLevel1All, &QPushButton::clicked, this, &ApbSubpage::btnApbLevel1AllClick);
    connect(btnApbSetUid, &QPushButton::clicked, this, &ApbSubpage::btnApbSetUidClick);
    connect(btnApbResetUid, &QPushButton::clicked, this, &ApbSubpage::btnApbResetUidClick);
    connect(btnApbEnabledUid, &QPushButton::clicked, this, &ApbSubpage::btnApbEnabledUidClick);
    connect(btnApbDisableUid, &QPushButton::clicked, this, &ApbSubpage::btnApbDisableUidClick);
}

QGroupBox *ApbSubpage::buildResetGroup()
{
    gbApbReset = MakeGroup(this, "gbApbReset", QStringLiteral("APB Reset time"));
    auto *g = gbApbReset;
    chkApbEnable = MakeCheck(g, "chkApbEnable", QStringLiteral("APB Enabled"));
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(chkApbEnable, 0, 0, 1, 3);
    // Each timer gets a check box, a label and an edit. The edit and the check box take their
    // object names from kApbTimeControls and kApbTimeEnableControls, and the label takes its name
    // from its 1-based number.
    for (int i = 0; i < kApbResetTimes; ++i) {
        const size_t k = size_t(i);
        const QByteArray n = QByteArray::number(i + 1);
        lblApbTS[k] = MakeLabel(g, ("lblApbTS" + n).constData(), QStringLiteral("Timer#%1:").arg(i + 1));
        edApbTS[k] = MakeEdit(g, kApbTimeControls[k], QStringLiteral("00:00"), 5);
        edApbTS[k]->setMaximumWidth(56);
        chkApbTSC[k] = MakeCheck(g, kApbTimeEnableControls[k], QString());
        // Two columns of four times.
        const int row = 1 + i % 4, col = (i / 4) * 3;
        // Worked example: Timer#6 has i = 5, so it lands in row 1 + 5 % 4 = 2 at column (5 / 4) *
        // 3 = 3. Its check box, label and edit then fill columns 3, 4 and 5.
        grid->addWidget(chkApbTSC[k], row, col);
        grid->addWidget(lblApbTS[k], row, col + 1);
        grid->addWidget(edApbTS[k], row, col + 2);
    }
    btnSetApbReset = MakeButton(g, "btnSetApbReset", QStringLiteral("Set APB Time"));
    btnGetApbReset = MakeButton(g, "btnGetApbReset", QStringLiteral("Get"));
    BitBtn1 = MakeButton(g, "BitBtn1", QStringLiteral("APB Reset"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetApbReset);
    buttons->addWidget(btnGetApbReset);
    buttons->addWidget(BitBtn1);
    // The button row sits at row 5, below the four timer rows, and spans all six columns of the
    // two timer blocks.
    grid->addLayout(buttons, 5, 0, 1, 6);
    return g;
}

QGroupBox *ApbSubpage::buildCommandGroup()
{
    gbApbCommand = MakeGroup(this, "gbApbCommand", QStringLiteral("APB Command"));
    auto *g = gbApbCommand;
    lblApbResetUid = MakeLabel(g, "lblApbResetUid", QStringLiteral("UID:"));
    edApbResetUid = MakeEdit(g, "edApbResetUid", QStringLiteral("0000000099B7B334"), 16);
    edApbResetUid->setMinimumWidth(140);
    lblApbLevel = MakeLabel(g, "lblApbLevel", QStringLiteral("Level:"));
    edApbLevel = MakeEdit(g, "edApbLevel", QStringLiteral("0"), 1);
    edApbLevel->setMaximumWidth(50);
    btnApbResetAll = MakeButton(g, "btnApbResetAll", QStringLiteral("All Card APB Reset"));
    btnApbEnabledAll = MakeButton(g, "btnApbEnabledAll", QStringLiteral("All Card APB Enabled"));
    btnApbDisableAll = MakeButton(g, "btnApbDisableAll", QStringLiteral("All Card APB Disable"));
    btnApbLevel1All = MakeButton(g, "btnApbLevel1All", QStringLiteral("All Card APB Level"));
    btnApbSetUid = MakeButton(g, "btnApbSetUid", QStringLiteral("Card APB Set"));
    btnApbResetUid = MakeButton(g, "btnApbResetUid", QStringLiteral("Card APB Reset"));
    btnApbEnabledUid = MakeButton(g, "btnApbEnabledUid", QStringLiteral("Card APB Enabled"));
    btnApbDisableUid = MakeButton(g, "btnApbDisableUid", QStringLiteral("Card APB Disable"));
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    auto *typed = new QHBoxLayout;
    typed->addWidget(lblApbResetUid);
    typed->addWidget(edApbResetUid);
    typed->addWidget(lblApbLevel);
    typed->addWidget(edApbLevel);
    typed->addStretch(1);
    grid->addLayout(typed, 0, 0, 1, 2);
    // Each row pairs an all-cards button with the per-card button for the same operation. The
    // level-based All and Set share the last row because both read edApbLevel.
    QPushButton *all[] = {btnApbResetAll, btnApbEnabledAll, btnApbDisableAll, btnApbLevel1All};
    QPushButton *one[] = {btnApbResetUid, btnApbEnabledUid, btnApbDisableUid, btnApbSetUid};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(all[i], 1 + i, 0);
        grid->addWidget(one[i], 1 + i, 1);
    }
    return g;
}

// ---- Reset times ---------------------------------------------------------------------

ApbResetTimeForm ApbSubpage::readResetTimes() const
{
    // Copies the master switch, each timer's enable box and its raw text without checking
    // anything; BuildApbResetTime judges the text and refused() reports it.
    ApbResetTimeForm f;
    f.enable = chkApbEnable->isChecked();
    for (size_t i = 0; i < size_t(kApbResetTimes); ++i) {
        f.timeEnabled[i] = chkApbTSC[i]->isChecked();
        f.times[i] = S(edApbTS[i]);
    }
    return f;
}

void ApbSubpage::btnSetApbResetClick()
{
    uint8_t rec[kApbResetTimeRecordSize];
    // A refusal from the builder ends the click here, so no request goes out with an unconverted
    // time.
    if (refused(BuildApbResetTime(readResetTimes(), rec)))
        return;
    // The packed record is the request, and DecodeApbResetTime turns the answer into the values
    // shown. An empty result leaves the form exactly as typed.
    const auto v = host_.ask(kApbResetTime, rec, DecodeApbResetTime);
    if (!v)
        return;
    // The answer to Set updates the switch and the first four times only; the others
    // keep what was typed.
    ShowDevice(chkApbEnable, v->enable);
    for (size_t i = 0; i < size_t(kApbSetAnswerTimes); ++i)
        ShowDevice(edApbTS[i], Q(v->times[i]));
}

void ApbSubpage::btnGetApbResetClick()
{
    // The controller page also runs this read itself, without the button's bound clear.
    ClearForRead({gbApbReset});
    // Unlike Set, this read passes no request record, only the command and the decoder.
    const auto v = host_.ask(kApbResetTime, DecodeApbResetTime);
    if (!v)
        return;
    ShowDevice(chkApbEnable, v->enable);
    // Get fills every timer and its enable box, where Set's answer fills only the switch and the
    // first kApbSetAnswerTimes times.
    for (size_t i = 0; i < size_t(kApbResetTimes); ++i) {
        ShowDevice(chkApbTSC[i], v->timeEnabled[i]);
        ShowDevice(edApbTS[i], Q(v->times[i]));
    }
}

void ApbSubpage::BitBtn1Click()
{
    uint8_t req[kApbRequestSize];
    // The reset request has a fixed form from BuildApbReset. The answer is awaited at
    // kApbAnswerSize bytes, and nothing on this page reads its content.
    BuildApbReset(req);
    askForLength(kApbReset, req, kApbAnswerSize);
}

// ---- APB commands --------------------------------------------------------------------

bool ApbSubpage::readLevel(uint8_t &level)
{
    FieldReader r;
    // ApbLevelFromText records any conversion problem in r. refused() then reports it, so a false
    // return means the user has already been told.
    level = ApbLevelFromText(r, S(edApbLevel));
    return !refused(r.error());
}

void ApbSubpage::allCards(uint8_t op)
{
    uint8_t req[kApbRequestSize];
    // The op byte goes into a fixed-size request. The verdict DecodeAllCards produces is not
    // looked at here, so the page adds no message of its own about the outcome.
    BuildApbAllCards(op, req);
    host_.ask(kApbCommand, req, DecodeAllCards);
}

void ApbSubpage::btnApbResetAllClick() { allCards(uint8_t(ApbOp::Reset)); }
void ApbSubpage::btnApbEnabledAllClick() { allCards(uint8_t(ApbOp::Enable)); }
void ApbSubpage::btnApbDisableAllClick() { allCards(uint8_t(ApbOp::Disable)); }

void ApbSubpage::btnApbLevel1AllClick()
{
    uint8_t level = 0;
    // The typed level itself is sent in place of an ApbOp code, as the op byte of the all-cards
    // request; a level that does not convert sends nothing.
    if (readLevel(level))
        allCards(level);
}

void ApbSubpage::oneCard(uint8_t op, const QString &uidText, const char *uidField)
{
    uint8_t req[kApbCardRequestSize];
    // uidField names the field to blame when the UID text does not convert. A bad UID is therefore
    // reported against the page it came from: edApbResetUid here, or edCardAddUID on the CARD
    // page.
    if (refused(BuildApbCard(op, uidText.toStdString(), uidField, req)))
        return;
    // The exchange went through either way; an unknown card is a passing notice in the
    // status box, which then gives the link's state back.
    if (const auto v = host_.ask(kApbCommand, req, DecodeApbCard); v && *v == ApbCardResult::NoCard)
        host_.ShowStatusNotice(host_.Text(TextId::NoCard));
}

void ApbSubpage::btnApbSetUidClick()
{
    uint8_t level = 0;
    // Set uses the level as its op and the UID typed on this subpage, not the one on the CARD
    // page.
    if (readLevel(level))
        oneCard(level, edApbResetUid->text(), "edApbResetUid");
}

void ApbSubpage::cardPageCard(ApbOp op)
{
    // The card is the one typed on the CARD page; without that page there is no card
    // to address, and nothing is sent.
    const CardUidSource *card = host_.cardUidSource();
    if (!card) {
        host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
        return;
    }
    // The UID text is taken as it stands on the CARD page and converted only inside BuildApbCard.
    oneCard(uint8_t(op), card->cardUidText(), "edCardAddUID");
}

void ApbSubpage::btnApbResetUidClick() { cardPageCard(ApbOp::Reset); }
void ApbSubpage::btnApbEnabledUidClick() { cardPageCard(ApbOp::Enable); }
void ApbSubpage::btnApbDisableUidClick() { cardPageCard(ApbOp::Disable); }
