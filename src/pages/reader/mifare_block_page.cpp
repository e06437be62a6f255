/*
 * Runs the MIFARE block test as a loop inside the button's click handler, staying responsive by
 * processing events between reader commands. Each cycle re-reads the timeout and delay texts, then
 * either sends the PC time to the reader's display or polls for a card. For a polled MIFARE card,
 * the page shows and logs the UID, reads the chosen block with the page's key, and puts a greeting
 * on the display before taking it off again. The host's loop state is checked after every step
 * that lets events run, so Stop or a closing window ends the cycle early. At the end, the host's
 * result shows whether any cycle was answered.
 */
#include "mifare_block_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>

#include "reader_controls.h"
#include "ui/code_page_text.h"
#include "ui/controls.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

namespace {


QPlainTextEdit *MakeLog(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    // Past 10000 lines, QPlainTextEdit drops the oldest ones first.
    m->setMaximumBlockCount(10000);  // a run of days keeps its memory
    return m;
}

}  // namespace

MifareBlockPage::MifareBlockPage(PageHost &host, QWidget *parent) : Page(host, "tsMifareBlock", parent)
{
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildSettings(), 0);
    outer->addWidget(buildResults(), 1);

    connect(btnRunReadBlock, &QPushButton::clicked, this, &MifareBlockPage::btnRunReadBlockClick);
    connect(btnRunReadClear, &QPushButton::clicked, this, &MifareBlockPage::btnRunReadClearClick);
}

QWidget *MifareBlockPage::buildSettings()
{
    gbRunRead = MakeGroup(this, "gbRunRead", QString());
    auto *g = gbRunRead;
    lblRunReadKey = MakeLabel(g, "lblRunReadKey", QStringLiteral("Key:"));
    edRunReadKey = MakeEdit(g, "edRunReadKey", QString::fromLatin1(kM1DefaultKeyText), 12);
    UpperCase(edRunReadKey);
    rbRunReadKeyA = MakeRadio(g, "rbRunReadKeyA", QStringLiteral("Key A"), true);
    rbRunReadKeyB = MakeRadio(g, "rbRunReadKeyB", QStringLiteral("Key B"));
    chkRunReadEEPROM = MakeCheck(g, "chkRunReadEEPROM", QStringLiteral("EEPROM"));
    lblRunReadSector = MakeLabel(g, "lblRunReadSector", QStringLiteral("Sector:"));
    pnRunReadSector = MakePanel(g, "pnRunReadSector");
    sbRunReadSector = MakeScrollSetting(g, "sbRunReadSector", kM1Sectors - 1, 1, pnRunReadSector);
    lblRunReadBlock = MakeLabel(g, "lblRunReadBlock", QStringLiteral("Block:"));
    pnRunReadBlock = MakePanel(g, "pnRunReadBlock");
    sbRunReadBlock = MakeScrollSetting(g, "sbRunReadBlock", kM1BlocksPerSector - 1, 0, pnRunReadBlock);
    lblRunTimeout = MakeLabel(g, "lblRunTimeout", QStringLiteral("Timeout:"));
    edRunTimeout = MakeEdit(g, "edRunTimeout", QStringLiteral("100"), 3);
    lblRunTimeoutUnit = MakeLabel(g, "lblRunTimeoutUnit", QStringLiteral("ms"));
    lblRunDelay = MakeLabel(g, "lblRunDelay", QStringLiteral("Delay:"));
    edRunDelay = MakeEdit(g, "edRunDelay", QStringLiteral("50"), 3);
    lblRunDelayUnit = MakeLabel(g, "lblRunDelayUnit", QStringLiteral("ms"));
    // Both timing edits are parsed again every cycle, so values typed while the loop runs take
    // effect on the next cycle.
    for (QLineEdit *e : {edRunTimeout, edRunDelay})
        e->setMaximumWidth(50);
    chkRunTitleChange = MakeCheck(g, "chkRunTitleChange", QStringLiteral("Title Change"));
    edRunReadMessageT1 = MakeEdit(g, "edRunReadMessageT1", QStringLiteral("Door Open"), int(kBlockRunTextMax));
    chkMsgBeeper2 = MakeCheck(g, "chkMsgBeeper2", QStringLiteral("Beeper"), true);
    chkMsgGreen2 = MakeCheck(g, "chkMsgGreen2", QStringLiteral("LED Green"), true);
    chkMsgRed2 = MakeCheck(g, "chkMsgRed2", QStringLiteral("LED Red"));
    btnRunReadBlock = MakeButton(g, "btnRunReadBlock", QStringLiteral("Run READ BLOCK TEST"));
    MarkLoopStart(btnRunReadBlock);
    btnRunReadClear = MakeButton(g, "btnRunReadClear", QStringLiteral("Clear LOG"));

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lblRunReadKey, 0, 0);
    grid->addWidget(edRunReadKey, 0, 1, 1, 2);
    auto *keys = new QHBoxLayout;
    keys->addWidget(rbRunReadKeyA);
    keys->addWidget(rbRunReadKeyB);
    keys->addWidget(chkRunReadEEPROM);
    grid->addLayout(keys, 1, 0, 1, 3);
    grid->addWidget(lblRunReadSector, 2, 0);
    grid->addWidget(sbRunReadSector, 2, 1);
    grid->addWidget(pnRunReadSector, 2, 2);
    grid->addWidget(lblRunReadBlock, 3, 0);
    grid->addWidget(sbRunReadBlock, 3, 1);
    grid->addWidget(pnRunReadBlock, 3, 2);
    auto *timing = new QHBoxLayout;
    timing->addWidget(lblRunTimeout);
    timing->addWidget(edRunTimeout);
    timing->addWidget(lblRunTimeoutUnit);
    timing->addSpacing(8);
    timing->addWidget(lblRunDelay);
    timing->addWidget(edRunDelay);
    timing->addWidget(lblRunDelayUnit);
    timing->addStretch(1);
    grid->addLayout(timing, 4, 0, 1, 3);
    grid->addWidget(chkRunTitleChange, 5, 0, 1, 3);
    grid->addWidget(edRunReadMessageT1, 6, 0, 1, 3);
    auto *signals_ = new QHBoxLayout;
    signals_->addWidget(chkMsgBeeper2);
    signals_->addWidget(chkMsgGreen2);
    signals_->addWidget(chkMsgRed2);
    grid->addLayout(signals_, 7, 0, 1, 3);
    grid->addWidget(btnRunReadBlock, 8, 0, 1, 3);
    grid->addWidget(btnRunReadClear, 9, 0, 1, 3);
    grid->setRowStretch(10, 1);
    return g;
}

QWidget *MifareBlockPage::buildResults()
{
    gbRunReadResult = MakeGroup(this, "gbRunReadResult", QString());
    auto *g = gbRunReadResult;
    lblRunReadID = MakeLabel(g, "lblRunReadID", QStringLiteral("UID/Data:"));
    pnRunReadID = MakePanel(g, "pnRunReadID", QString());
    pnRunReadData = MakePanel(g, "pnRunReadData", QString());
    pnRunReadData->setMinimumWidth(300);  // 32 digits
    lblRunReadLog = MakeLabel(g, "lblRunReadLog", QStringLiteral("Pooling LOG:"));
    moRunReadLog = MakeLog(g, "moRunReadLog");
    lblRunTimeoutLog = MakeLabel(g, "lblRunTimeoutLog", QStringLiteral("Timeout LOG:"));
    moRunTimeoutLog = MakeLog(g, "moRunTimeoutLog");

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(lblRunReadID, 0, 0);
    grid->addWidget(pnRunReadID, 0, 1);
    grid->addWidget(pnRunReadData, 1, 1);
    grid->addWidget(lblRunReadLog, 2, 0, 1, 2);
    grid->addWidget(moRunReadLog, 3, 0, 1, 2);
    grid->addWidget(lblRunTimeoutLog, 4, 0, 1, 2);
    grid->addWidget(moRunTimeoutLog, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return g;
}

void MifareBlockPage::btnRunReadClearClick()
{
    // Only the two logs are cleared; the UID and data panels keep what they showed last.
    moRunReadLog->clear();
    moRunTimeoutLog->clear();
}

M1BlockForm MifareBlockPage::blockForm() const
{
    M1BlockForm f;
    f.keyB = rbRunReadKeyB->isChecked();
    f.sector = sbRunReadSector->value();
    f.block = sbRunReadBlock->value();
    f.eeprom = chkRunReadEEPROM->isChecked();
    f.keyText = S(edRunReadKey);
    // The key goes in as unconverted text; BuildM1ReadBlock does the conversion.
    f.keyField = "edRunReadKey";
    return f;
}

uint8_t MifareBlockPage::messageFlags() const
{
    return DisplayMessageFlags(chkMsgBeeper2->isChecked(), chkMsgGreen2->isChecked(), chkMsgRed2->isChecked());
}

void MifareBlockPage::greetCard(int timeoutMs)
{
    const uint8_t flags = messageFlags();
    // The greeting can be edited while the loop runs: one the display cannot take is
    // left out, not reported.
    const CodePageBytes text = EncodeDeviceText(edRunReadMessageT1->text(), host_.LanguageIndex());
    // The greeting record is built even when the text failed to encode, but it is sent only when
    // both the encoding and the record are good.
    const auto greeting = BuildBlockRunGreeting(flags, text.bytes);
    if (text.ok() && greeting.ok())
        host_.SendCommand(kDisplayRealTitle, greeting.data(), timeoutMs, int(greeting.size));
    // Lets pending events, such as a Stop click or text edits, run before the pause starts.
    QCoreApplication::processEvents();
    // Stop cuts the pause short, but the greeting still comes off the display.
    host_.Wait(kBlockRunGreetingPauseMs, true);
    // When the loop has to end, the greeting stays on the display, because no off command is sent.
    if (host_.LoopMustEnd())
        return;
    uint8_t off[kDisplayHeaderSize];
    BuildBlockRunGreetingOff(flags, off);
    host_.SendCommand(kDisplayRealTitle, off, timeoutMs, int(sizeof off));
}

bool MifareBlockPage::pollAndRead(int timeoutMs)
{
    // A return other than 1 counts as no answer: the PC time of the failed poll goes to the
    // timeout log and the cycle reports false.
    if (host_.SendCommand(kCardRead, nullptr, timeoutMs, 0) != 1) {
        moRunTimeoutLog->appendPlainText(Q(BlockRunTimeoutLine(PcClockSample())));
        return false;
    }
    const ResponseBuffer &poll = host_.response();
    // An answer that yields no UID still returns true, because the reader did answer the poll.
    const auto uid = BlockRunCardUid(poll.data, size_t(poll.dataLength));
    if (!uid)
        return true;  // no card, or a card of another kind: nothing shown, nothing read
    // The data panel is cleared first, so a block from an earlier card never shows under this
    // card's UID.
    pnRunReadData->clear();
    pnRunReadID->setText(Q(*uid));
    QCoreApplication::processEvents();
    moRunReadLog->appendPlainText(Q(BlockRunUidLine(*uid)));
    if (host_.LoopMustEnd())
        return true;

    // A key that does not convert, a failed read or a failed greeting are not reported
    // while the loop runs; the UID stays on show.
    const auto read = BuildM1ReadBlock(blockForm());
    // blockForm is read at this point, so sector, block, key and EEPROM changes made during the
    // loop apply to this read.
    if (!read.ok() || host_.SendCommand(kM1ReadBlock, read.data(), timeoutMs, int(read.size)) != 1)
        return true;
    const ResponseBuffer &answer = host_.response();
    const auto block = DecodeM1Block(answer.data, size_t(answer.dataLength));
    if (!block)
        return true;
    pnRunReadData->setText(Q(block->text));
    moRunReadLog->appendPlainText(Q(BlockRunDataLine(block->text)));
    QCoreApplication::processEvents();
    // A greeting only follows a block that was read and decoded.
    if (!host_.LoopMustEnd())
        greetCard(timeoutMs);
    return true;
}

bool MifareBlockPage::showTime(int timeoutMs)
{
    const QTime now = QTime::currentTime();
    // The time comes from the PC's local clock at the moment of sending.
    const auto text = BuildBlockRunTime(now.hour(), now.minute(), now.second(), now.msec());
    return host_.SendCommand(kDisplayRealTitle, text.data(), timeoutMs, int(text.size)) == 1;
}

void MifareBlockPage::btnRunReadBlockClick()
{
    // What is read, the timing and the greeting are read again every cycle, so they
    // stay usable; the card type of the READER page must not change meanwhile.
    const QList<QWidget *> keep = {edRunReadKey,       rbRunReadKeyA, rbRunReadKeyB, chkRunReadEEPROM,
                                   edRunTimeout,       edRunDelay,    chkRunTitleChange,
                                   edRunReadMessageT1, chkMsgBeeper2, chkMsgGreen2,  chkMsgRed2,
                                   btnRunReadClear};
    // A greeting with a character the display's set lacks is refused before the loop.
    if (const CodePageBytes text = EncodeDeviceText(edRunReadMessageT1->text(), host_.LanguageIndex()); !text.ok())
        return host_.ShowConversionError(text.error);
    // BeginLoop can refuse. In that case no command is sent and the panels keep their contents.
    if (!host_.BeginLoop(this, keep, {LoopLock::ReaderCardMode}))
        return;
    // The panels are cleared only once the loop has really started.
    pnRunReadID->clear();
    pnRunReadData->clear();

    bool ok = false;
    int titleCounter = 0;
    while (!host_.StopRequested() && !host_.LoopMustEnd()) {
        // Timing is parsed again each cycle from the two edits.
        const BlockRunTiming timing = BlockRunTimingFromTexts(S(edRunTimeout), S(edRunDelay));
        host_.ShowPage(this);
        QCoreApplication::processEvents();
        // This is checked again after events have run, so a Stop pressed while the page was being
        // shown skips the reader command.
        if (host_.StopRequested() || host_.LoopMustEnd())
            break;
        // Each call sits to the left of || so it runs every cycle; with ok on the left, one
        // answered cycle would skip every later command. ok turns true once any cycle is answered
        // and then stays true.
        if (BlockRunTimeCycle(titleCounter, chkRunTitleChange->isChecked()))
            ok = showTime(timing.timeoutMs) || ok;
        else
            ok = pollAndRead(timing.timeoutMs) || ok;
        QCoreApplication::processEvents();
        // The pause between cycles also ends early on Stop.
        host_.Wait(timing.delayMs, true);
    }

    // ok reports whether any cycle was answered, not whether a block was read; EndLoop comes after
    // the result and pairs with the BeginLoop above.
    host_.ShowResult(ok);
    host_.EndLoop();
}
