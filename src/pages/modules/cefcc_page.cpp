/*
 * Builds the CE/FCC page from two groups, each with a TX/RX pair, a modulation pair, a channel and
 * a power scroll bar mirrored into panels, and Set Mode and Warm Start buttons, then hides the
 * CC2530 group. Set Mode reads the radios and the bar positions into a form and builds the chip's
 * test record. The record is sent only when the build reports no conversion error. Warm Start,
 * shared by both groups, sends a restart record for the host's serial number text. Get Device
 * hands identification to the host.
 */
#include "cefcc_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "pages/common/common_records.h"
#include "ui/controls.h"
#include "ui/page_layout.h"

namespace {
// Builds an unnamed group holding two radio buttons side by side and hands them back through the
// reference arguments, so each caller's member pointers are set as the group is made.
QGroupBox *Pair(QWidget *parent, const char *name, QRadioButton *&first, const char *firstName,
                const char *firstText, QRadioButton *&second, const char *secondName, const char *secondText)
{
    auto *g = MakeGroup(parent, name, QString());
    first = MakeRadio(g, firstName, QLatin1String(firstText), true);
    second = MakeRadio(g, secondName, QLatin1String(secondText));
    auto *h = new QHBoxLayout(g);
    h->addWidget(first);
    h->addWidget(second);
    return g;
}
}  // namespace

CeFccPage::CeFccPage(PageHost &host, QWidget *parent) : Page(host, "tsCEFCC", parent)
{
    buildCc2510();
    buildCc2530();
    // The CC2530 group is kept for its command layout; the page does not offer it.
    gbCC2530->hide();
    // Both groups go into the page's scroll body, left-aligned, and the stretch keeps them at the
    // top.
    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(gbCC2510, 0, Qt::AlignLeft);
    v->addWidget(gbCC2530, 0, Qt::AlignLeft);
    v->addStretch(1);
}

void CeFccPage::buildCc2510()
{
    gbCC2510 = MakeGroup(this, "gbCC2510", QStringLiteral("CC2510/CC2500"));
    auto *g = gbCC2510;
    gbCC2510TX = Pair(g, "gbCC2510TX", rbCC2510TX, "rbCC2510TX", "TX Mode", rbCC2510RX, "rbCC2510RX", "RX Mode");
    gbCC2510MOD = Pair(g, "gbCC2510MOD", rbCC2510MOD, "rbCC2510MOD", "Modulation", rbCC2510NOMOD,
                       "rbCC2510NOMOD", "No Modulation");
    lblCC2510Ch = MakeLabel(g, "lblCC2510Ch", QStringLiteral("Channel:"));
    pnCC2510Ch = MakePanel(g, "pnCC2510Ch");
    // Set only by the three buttons: the positions between the presets have no code.
    sbCC2510Ch = MakeMirroredScroll(g, "sbCC2510Ch", kCc2510ChannelMin, kCc2510ChannelMax, kCc2510ChannelMid,
                                    pnCC2510Ch, 200);
    // The channel bar is hidden and never placed in the grid, so pnCC2510Ch, starting at
    // kCc2510ChannelMid, is the only view of the channel.
    sbCC2510Ch->hide();
    btnCC2510ChLow = MakeButton(g, "btnCC2510ChLow", QStringLiteral("Low"));
    btnCC2510ChMid = MakeButton(g, "btnCC2510ChMid", QStringLiteral("Mid"));
    btnCC2510ChHigh = MakeButton(g, "btnCC2510ChHigh", QStringLiteral("High"));
    lblCC2510PA = MakeLabel(g, "lblCC2510PA", QStringLiteral("Power:"));
    pnCC2510PA = MakePanel(g, "pnCC2510PA");
    // Power starts at its highest setting, kCc2510PowerMax, and unlike the channel its bar is
    // shown and can be dragged.
    sbCC2510PA = MakeMirroredScroll(g, "sbCC2510PA", 0, kCc2510PowerMax, kCc2510PowerMax, pnCC2510PA, 200);
    btnCC2510Set = MakeButton(g, "btnCC2510Set", QStringLiteral("Set Mode"));
    btnCC2510Reboot = MakeButton(g, "btnCC2510Reboot", QStringLiteral("Warm Start"));
    btnCC2500Connect = MakeButton(g, "btnCC2500Connect", QStringLiteral("Get Device"));

    auto *grid = new QGridLayout(g);
    // Row 0 holds the two radio pairs, row 1 the channel panel and its presets, row 2 the power
    // panel and bar, row 3 the action buttons; only this group has Get Device.
    grid->addWidget(gbCC2510TX, 0, 0, 1, 2);
    grid->addWidget(gbCC2510MOD, 0, 2, 1, 3);
    grid->addWidget(lblCC2510Ch, 1, 0);
    grid->addWidget(pnCC2510Ch, 1, 1);
    grid->addWidget(btnCC2510ChLow, 1, 2);
    grid->addWidget(btnCC2510ChMid, 1, 3);
    grid->addWidget(btnCC2510ChHigh, 1, 4);
    grid->addWidget(lblCC2510PA, 2, 0);
    grid->addWidget(pnCC2510PA, 2, 1);
    grid->addWidget(sbCC2510PA, 2, 2, 1, 3);
    grid->addWidget(btnCC2510Set, 3, 2);
    grid->addWidget(btnCC2510Reboot, 3, 3);
    grid->addWidget(btnCC2500Connect, 3, 4);

    // The presets only move the hidden bar; nothing is sent until Set Mode reads its value.
    connect(btnCC2510ChLow, &QPushButton::clicked, this, [this] { sbCC2510Ch->setValue(kCc2510ChannelLow); });
    connect(btnCC2510ChMid, &QPushButton::clicked, this, [this] { sbCC2510Ch->setValue(kCc2510ChannelMid); });
    connect(btnCC2510ChHigh, &QPushButton::clicked, this, [this] { sbCC2510Ch->setValue(kCc2510ChannelHigh); });
    connect(btnCC2510Set, &QPushButton::clicked, this, &CeFccPage::btnCC2510SetClick);
    connect(btnCC2510Reboot, &QPushButton::clicked, this, &CeFccPage::btnCC2510RebootClick);
    connect(btnCC2500Connect, &QPushButton::clicked, this, &CeFccPage::btnCC2500ConnectClick);
}

void CeFccPage::buildCc2530()
{
    gbCC2530 = MakeGroup(this, "gbCC2530", QStringLiteral("CC2530"));
    auto *g = gbCC2530;
    gbCC2530TX = Pair(g, "gbCC2530TX", rbCC2530TX, "rbCC2530TX", "TX Mode", rbCC2530RX, "rbCC2530RX", "RX Mode");
    gbCC2530MOD = Pair(g, "gbCC2530MOD", rbCC2530MOD, "rbCC2530MOD", "Modulation", rbCC2530NOMOD,
                       "rbCC2530NOMOD", "No Modulation");
    lblCC2530Ch = MakeLabel(g, "lblCC2530Ch", QStringLiteral("Channel:"));
    pnCC2530Ch = MakePanel(g, "pnCC2530Ch");
    // Unlike the CC2510 channel, this bar stays visible with every position from 0 to
    // kCc2530ChannelMax, starting at 15.
    sbCC2530Ch = MakeMirroredScroll(g, "sbCC2530Ch", 0, kCc2530ChannelMax, 15, pnCC2530Ch, 200);
    btnCC2530ChLow = MakeButton(g, "btnCC2530ChLow", QStringLiteral("Low"));
    btnCC2530ChMid = MakeButton(g, "btnCC2530ChMid", QStringLiteral("Mid"));
    btnCC2530ChHigh = MakeButton(g, "btnCC2530ChHigh", QStringLiteral("High"));
    lblCC2530PA = MakeLabel(g, "lblCC2530PA", QStringLiteral("Power:"));
    pnCC2530PA = MakePanel(g, "pnCC2530PA");
    sbCC2530PA = MakeMirroredScroll(g, "sbCC2530PA", 0, kCc2530PowerMax, kCc2530PowerMax, pnCC2530PA, 200);
    btnCC2530Set = MakeButton(g, "btnCC2530Set", QStringLiteral("Set Mode"));
    btnCC2530Reboot = MakeButton(g, "btnCC2530Reboot", QStringLiteral("Warm Start"));

    auto *grid = new QGridLayout(g);
    grid->addWidget(gbCC2530TX, 0, 0, 1, 2);
    grid->addWidget(gbCC2530MOD, 0, 2, 1, 3);
    grid->addWidget(lblCC2530Ch, 1, 0);
    grid->addWidget(pnCC2530Ch, 1, 1);
    // Here the channel bar shares row 1 with its panel, which pushes the preset buttons down to
    // row 2 and the power and action rows to rows 3 and 4.
    grid->addWidget(sbCC2530Ch, 1, 2, 1, 3);
    grid->addWidget(btnCC2530ChLow, 2, 2);
    grid->addWidget(btnCC2530ChMid, 2, 3);
    grid->addWidget(btnCC2530ChHigh, 2, 4);
    grid->addWidget(lblCC2530PA, 3, 0);
    grid->addWidget(pnCC2530PA, 3, 1);
    grid->addWidget(sbCC2530PA, 3, 2, 1, 3);
    grid->addWidget(btnCC2530Set, 4, 2);
    grid->addWidget(btnCC2530Reboot, 4, 3);

    connect(btnCC2530ChLow, &QPushButton::clicked, this, [this] { sbCC2530Ch->setValue(kCc2530ChannelLow); });
    connect(btnCC2530ChMid, &QPushButton::clicked, this, [this] { sbCC2530Ch->setValue(kCc2530ChannelMid); });
    connect(btnCC2530ChHigh, &QPushButton::clicked, this, [this] { sbCC2530Ch->setValue(kCc2530ChannelHigh); });
    connect(btnCC2530Set, &QPushButton::clicked, this, &CeFccPage::btnCC2530SetClick);
    connect(btnCC2530Reboot, &QPushButton::clicked, this, &CeFccPage::btnCC2530RebootClick);
}

void CeFccPage::btnCC2510SetClick()
{
    // The form takes the TX and Modulation radios and the two bar positions as they stand at the
    // click.
    const Cc2510Form f{rbCC2510TX->isChecked(), rbCC2510MOD->isChecked(), sbCC2510Ch->value(), sbCC2510PA->value()};
    uint8_t rec[kRfTestSize];
    // A refused build sends nothing and shows the conversion error it names.
    if (const auto bad = BuildCc2510Mode(f, rec))
        return host_.ShowConversionError(*bad);
    // Cc2510AnswerOk judges the answer by its length alone; its bytes are not read.
    host_.ask(kRfTestCc2510, rec, [](const uint8_t *, size_t n) -> std::optional<Accepted> {
        if (!Cc2510AnswerOk(n))
            return std::nullopt;
        return Accepted{};
    });
}

void CeFccPage::btnCC2530SetClick()
{
    const Cc2530Form f{rbCC2530TX->isChecked(), rbCC2530MOD->isChecked(), sbCC2530Ch->value(), sbCC2530PA->value()};
    uint8_t rec[kRfTestSize];
    if (const auto bad = BuildCc2530Mode(f, rec))
        return host_.ShowConversionError(*bad);
    // The CC2530 answer must be exactly kRfTestSize bytes, the same length as the request.
    host_.ask(kRfTestCc2530, rec, AnswerOfLength{kRfTestSize});
}

void CeFccPage::warmStart()
{
    uint8_t rec[kRestartRecordSize];
    // The restart record is addressed by the host's serial number text at the time of the click.
    BuildRestartRecord(host_.SerialNumberText().toStdString(), RestartAction::WarmStart, rec);
    host_.ask(kRestart, rec, AnswerOfLength{kRestartAnswerSize});
}

// Both groups restart the same way; the restart record carries no chip choice.
void CeFccPage::btnCC2510RebootClick() { warmStart(); }
void CeFccPage::btnCC2530RebootClick() { warmStart(); }

// Get Device leaves identification wholly to the host; the page shows nothing itself.
void CeFccPage::btnCC2500ConnectClick() { host_.RunIdentify(); }
