/*
 * Builds the WIEGAND page's three panels (channel IDs, mode, card test) and runs their exchanges
 * with the converter through host_. Get sends an empty record and Set sends an 8-byte record built
 * from the widgets. Either way the decoded answer is written back into the same widgets, so after
 * a Set they show what the device kept. Auto Read runs a polling loop between host_.BeginLoop and
 * host_.EndLoop. Each cycle sends the card read command, turns the reporting channel's panel
 * yellow with its text, then pauses and repaints every panel sky blue.
 */
#include "wiegand_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/reader/reader_records.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// The card panels' resting colour; yellow marks the channel that just read.
constexpr int kSkyBlue = 0xA6CAF0;

QByteArray Numbered(const char *prefix, int n)
{
    // Numbered("lblWieSn", 1) gives "lblWieSn1", so each channel's widgets get their own object
    // name.
    return QByteArray(prefix) + QByteArray::number(n);
}

}  // namespace

WiegandPage::WiegandPage(PageHost &host, QWidget *parent) : Page(host, "tsWiegand", parent)
{
    auto *row = new QHBoxLayout;
    // The ID and mode groups sit side by side, and the stretch after them keeps both at their
    // natural width on the left.
    row->addWidget(buildIds());
    row->addWidget(buildMode());
    row->addStretch(1);
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(row);
    outer->addWidget(buildCardTest());
    outer->addStretch(1);

    // Binding has to come after the build* calls, because the button pointers stay null until
    // buildIds and buildMode have created them.
    BindGet(this, btnWieGetID, [this] { btnWieGetIDClick(); });
    BindSet(this, btnWieID, [this] { btnWieIDClick(); });
    BindGet(this, btnWieGetMode, [this] { btnWieGetModeClick(); });
    BindSet(this, btnWieMode, [this] { btnWieModeClick(); });
    // Auto Read is connected with a plain connect rather than BindGet or BindSet.
    connect(btnWieCard, &QPushButton::clicked, this, &WiegandPage::btnWieCardClick);
}

QWidget *WiegandPage::buildIds()
{
    gbWieID = MakeGroup(this, "gbWieID", QStringLiteral("Set RS485 ID"));
    auto *g = new QGridLayout(gbWieID);
    // Each channel takes one grid row. ch is 0-based for the arrays, and n is the 1-based number
    // shown in captions and object names.
    for (int ch = 0; ch < kWiegandChannels; ++ch) {
        const int n = ch + 1;
        lblWieSn[ch] = MakeLabel(gbWieID, Numbered("lblWieSn", n).constData(), QStringLiteral("S/N #%1").arg(n));
        pnWieSn[ch] = MakePanel(gbWieID, Numbered("pnWieSn", n).constData(), QString());
        pnWieSn[ch]->setMinimumWidth(80);
        lblWieId[ch] = MakeLabel(gbWieID, Numbered("lblWieId", n).constData(), QStringLiteral("ID:"));
        // The starting text is the channel number padded to four digits, for example "0003" for
        // the third channel. This matches WiegandIdText.
        edWieId[ch] = MakeEdit(gbWieID, kWiegandIdControls[ch], QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), 4);
        edWieId[ch]->setMaximumWidth(60);
        g->addWidget(lblWieSn[ch], ch, 0);
        g->addWidget(pnWieSn[ch], ch, 1);
        g->addWidget(lblWieId[ch], ch, 2);
        g->addWidget(edWieId[ch], ch, 3);
    }
    btnWieGetID = MakeButton(gbWieID, "btnWieGetID", QStringLiteral("Get"));
    btnWieID = MakeButton(gbWieID, "btnWieID", QStringLiteral("Set Channel ID"));
    // Both buttons go on row kWiegandChannels, just below the last channel row, and each spans two
    // columns.
    g->addWidget(btnWieGetID, kWiegandChannels, 0, 1, 2);
    g->addWidget(btnWieID, kWiegandChannels, 2, 1, 2);
    return gbWieID;
}

QWidget *WiegandPage::buildMode()
{
    gbWieMode = MakeGroup(this, "gbWieMode", QStringLiteral("Set Mode"));
    // Item orders are the bytes on the wire.
    lblWieIdMode = MakeLabel(gbWieMode, "lblWieIdMode", QStringLiteral("Gen1 ID Mode:"));
    cmbWieIdMode = MakeCombo(gbWieMode, "cmbWieIdMode", {QStringLiteral("Single-ID"), QStringLiteral("Mutil-ID")});
    // The ID mode travels with every Set but is not offered.
    lblWieIdMode->hide();
    cmbWieIdMode->hide();
    lblWie485Mode = MakeLabel(gbWieMode, "lblWie485Mode", QStringLiteral("RS485 Mode:"));
    cmbWieRS485Mode = MakeCombo(gbWieMode, "cmbWieRS485Mode",
                                {QStringLiteral("Standard Reader"), QStringLiteral("Keypad Reader")}, 1);
    cmbWieRS485Bits = MakeCombo(gbWieMode, "cmbWieRS485Bits",
                                {QStringLiteral("24 bits"), QStringLiteral("32 bits"), QStringLiteral("40 bits"),
                                 QStringLiteral("64 bits")},
                                1);
    lblWieW34Mode = MakeLabel(gbWieMode, "lblWieW34Mode", QStringLiteral("W34 Mode:"));
    cmbWie34 = MakeCombo(gbWieMode, "cmbWie34", {QStringLiteral("STANDARD"), QStringLiteral("HUAWEI")});
    chkWieRUID = MakeCheck(gbWieMode, "chkWieRUID", QStringLiteral("R-UID"));
    btnWieGetMode = MakeButton(gbWieMode, "btnWieGetMode", QStringLiteral("Get"));
    btnWieMode = MakeButton(gbWieMode, "btnWieMode", QStringLiteral("Set Mode"));

    auto *g = new QGridLayout(gbWieMode);
    g->addWidget(lblWieIdMode, 0, 0);
    g->addWidget(cmbWieIdMode, 0, 1, 1, 2);
    g->addWidget(lblWie485Mode, 1, 0);
    g->addWidget(cmbWieRS485Mode, 1, 1);
    g->addWidget(cmbWieRS485Bits, 1, 2);
    g->addWidget(lblWieW34Mode, 2, 0);
    g->addWidget(cmbWie34, 2, 1);
    g->addWidget(chkWieRUID, 2, 2);
    g->addWidget(btnWieGetMode, 3, 0);
    g->addWidget(btnWieMode, 3, 1, 1, 2);
    // The empty stretch row under the buttons keeps the controls packed at the top when the group
    // is taller than they need.
    g->setRowStretch(4, 1);
    return gbWieMode;
}

QWidget *WiegandPage::buildCardTest()
{
    gbWieCard = MakeGroup(this, "gbWieCard", QStringLiteral("Card test"));
    auto *g = new QGridLayout(gbWieCard);
    for (int ch = 0; ch < kWiegandChannels; ++ch) {
        const int n = ch + 1;
        lblWieCardCh[ch] = MakeLabel(gbWieCard, Numbered("lblWieCardCh", n).constData(), QStringLiteral("CH%1:").arg(n));
        pnWieCard[ch] = MakePanel(gbWieCard, Numbered("pnWieCard", n).constData(), QString());
        pnWieCard[ch]->setMinimumWidth(300);
        g->addWidget(lblWieCardCh[ch], ch, 0);
        g->addWidget(pnWieCard[ch], ch, 1);
    }
    // The panels are painted right after they are created, so they show the resting colour before
    // any card test runs.
    paintCardPanels();
    btnWieCard = MakeButton(gbWieCard, "btnWieCard", QStringLiteral("Auto Read"));
    MarkLoopStart(btnWieCard);
    g->addWidget(btnWieCard, 0, 2);
    // The empty column 3 takes the spare width, so the panels and the button keep their size.
    g->setColumnStretch(3, 1);
    return gbWieCard;
}

// Resets the IDs to "0001" to "0004" and the four lists to fixed indexes. The R-UID checkbox is
// left as it is.
void WiegandPage::loadDefaults()
{
    for (int ch = 0; ch < kWiegandChannels; ++ch)
        edWieId[ch]->setText(Q(WiegandIdText(uint16_t(ch + 1))));
    cmbWieRS485Bits->setCurrentIndex(1);
    cmbWieRS485Mode->setCurrentIndex(0);
    cmbWie34->setCurrentIndex(0);
    cmbWieIdMode->setCurrentIndex(0);
}

// ---- Channel IDs -------------------------------------------------------------------

void WiegandPage::idsExchange(std::span<const uint8_t> record)
{
    // The answer is shown only when it decodes as exactly 8 bytes. Otherwise the edits keep what
    // they held.
    if (const auto a = host_.ask(kWiegandIds, record, DecodeWiegandIds)) {
        for (int ch = 0; ch < kWiegandChannels; ++ch)
            ShowWhole(edWieId[ch], Q(a->ids[ch]));
    }
}

void WiegandPage::btnWieGetIDClick()
{
    // An empty record makes the exchange a Get.
    idsExchange({});
}

void WiegandPage::btnWieIDClick()
{
    // Every entry of the form's default IDs is replaced by the text typed in its edit.
    WiegandIdsForm form;
    for (int ch = 0; ch < kWiegandChannels; ++ch)
        form.ids[ch] = S(edWieId[ch]);
    uint8_t rec[kWiegandRecordSize];
    // When the build refuses a field, the error is shown and nothing is sent. rec is used only
    // after a successful build has filled it.
    if (const auto bad = BuildWiegandIds(form, rec))
        return host_.ShowConversionError(*bad);
    idsExchange(rec);
}

// ---- Mode --------------------------------------------------------------------------

WiegandModeForm WiegandPage::modeForm() const
{
    // currentIndex is -1 for a list with no selection. BuildWiegandMode checks each index against
    // its item count.
    return WiegandModeForm{cmbWieIdMode->currentIndex(), cmbWieRS485Mode->currentIndex(),
                           cmbWieRS485Bits->currentIndex(), cmbWie34->currentIndex(), chkWieRUID->isChecked()};
}

void WiegandPage::modeExchange(std::span<const uint8_t> record, bool refreshRUid)
{
    if (const auto a = host_.ask(kWiegandMode, record, DecodeWiegandMode)) {
        host_.ShowListChoice(cmbWieIdMode, a->idMode);
        host_.ShowListChoice(cmbWieRS485Mode, a->rs485Mode);
        host_.ShowListChoice(cmbWieRS485Bits, a->rs485Bits);
        host_.ShowListChoice(cmbWie34, a->w34);
        // Only a Get refreshes the checkbox. After a Set the box keeps what the user typed,
        // whatever the answer holds.
        if (refreshRUid)
            ShowDevice(chkWieRUID, a->rUid);
    }
}

void WiegandPage::btnWieGetModeClick()
{
    modeExchange({}, true);
}

void WiegandPage::btnWieModeClick()
{
    uint8_t rec[kWiegandRecordSize];
    if (const auto bad = BuildWiegandMode(modeForm(), rec))
        return host_.ShowConversionError(*bad);
    modeExchange(rec, false);
}

// ---- Card test ---------------------------------------------------------------------

void WiegandPage::paintCardPanels()
{
    // This is called once every loop cycle, so a panel lit yellow by a read goes back to sky blue
    // after that cycle's pauses. Its text stays.
    for (QLabel *p : pnWieCard)
        SetBackground(p, kSkyBlue);
}

bool WiegandPage::pollCard()
{
    // Any result from SendCommand other than 1 counts as no answer, and the panels are left
    // untouched.
    if (host_.SendCommand(kCardRead, nullptr, 0, 0) != 1)
        return false;
    const ResponseBuffer &r = host_.response();
    // Only answers of exactly kWiegandCardSize bytes are shown. Answers of any other length still
    // count as answered.
    if (const auto v = ViewWiegandCard(r.data, size_t(r.dataLength))) {
        // A mask that names no channel or several channels lights nothing, but the 500 ms pause
        // still runs.
        if (v->channel) {
            // ChannelFromMask only returns 0 to 3, so the index is always within pnWieCard.
            QLabel *panel = pnWieCard[size_t(*v->channel)];
            SetBackground(panel, int(kYellow));
            // Each byte becomes one character.
            panel->setText(QString::fromLatin1(v->text.data(), qsizetype(v->text.size())));
        }
        // Processing events here repaints the yellow panel before the pause. Without it, the
        // colour change might not be drawn until the wait ends.
        QCoreApplication::processEvents();
        host_.Wait(kWiegandShowPauseMs);
    }
    // Returns true even when the answer could not be shown, because the converter did answer.
    return true;
}

void WiegandPage::btnWieCardClick()
{
    // The settings' inputs stay usable; the buttons and the reader's card type do not.
    QList<QWidget *> keep = {cmbWieIdMode, cmbWieRS485Mode, cmbWieRS485Bits, cmbWie34, chkWieRUID};
    for (QLineEdit *e : edWieId)
        keep << e;
    // A loop that cannot start leaves the page as it was.
    if (!host_.BeginLoop(this, keep, {LoopLock::ReaderCardMode}))
        return;
    // Clears the text left in the panels by any earlier run.
    for (QLabel *p : pnWieCard)
        p->clear();

    bool ok = false;
    while (!host_.StopRequested() && !host_.LoopMustEnd()) {
        host_.ShowPage(this);
        QCoreApplication::processEvents();
        // Stop is checked again after processing events, because the press may only be handled
        // during processEvents.
        if (host_.StopRequested() || host_.LoopMustEnd())
            break;
        // pollCard() is on the left of || so it runs every cycle. With ok first, polling would
        // stop after the first answer. ok stays true once any poll has answered.
        ok = pollCard() || ok;
        QCoreApplication::processEvents();
        host_.Wait(kWiegandPollPauseMs);
        // Repainting after the 100 ms pause means a read stays yellow for about 600 ms in all.
        paintCardPanels();
    }

    // The result is reported before EndLoop.
    host_.ShowResult(ok);
    host_.EndLoop();
}
