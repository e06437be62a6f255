/*
 * Builds the reader settings page and runs its commands. Card mode, output interface and message
 * mode each pair a Get with a Set, and the card-test group sends test messages and runs an
 * auto-read loop. For each setting, a form struct is filled from the controls, a Build function
 * packs it into a fixed-size record, and one exchange method sends it through host_.ask and shows
 * the decoded answer. Get passes an empty record through that same method. Auto read polls
 * kCardRead until stopped, shows each read, acknowledges when asked, and keeps the card-type tabs
 * disabled meanwhile. lockForLoop gives other pages' loops the same hold on those tabs.
 */
#include "reader_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// The read displays' resting colour; yellow marks the read just shown.
constexpr int kSkyBlue = 0xA6CAF0;

// Device bytes as shown: one character per byte, whatever the byte.
QString Latin1(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Unit captions arrive as Latin-1 C strings and become labels through MakeLabel.
QLabel *Unit(QWidget *parent, const char *name, const char *text)
{
    return MakeLabel(parent, name, QString::fromLatin1(text));
}

// Three settings groups share one row of the page: long items are cut in the box and
// shown whole in the open list.
void Narrow(QComboBox *c, int chars)
{
    // The box width follows chars characters rather than the longest item. For example,
    // cmbInterface at 12 shows the 15-character "WIEGAND & RS485" cut short in the box.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(chars);
}

}  // namespace

// The three settings groups share the top row in the ratio 3:2:2, with card mode taking the
// largest share. The card test sits below, and the trailing stretch keeps everything at the top of
// the scroll body.
ReaderPage::ReaderPage(PageHost &host, QWidget *parent) : Page(host, "tsReader", parent)
{
    auto *top = new QHBoxLayout;
    top->addWidget(buildCardMode(), 3);
    top->addWidget(buildInterface(), 2);
    top->addWidget(buildMessageMode(), 2);
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(top);
    outer->addWidget(buildCardTest());
    outer->addStretch(1);

    // The Get and Set buttons go through BindGet and BindSet, while the test-message and auto-read
    // buttons connect straight to their slots.
    BindGet(this, btnGetCardMode, [this] { btnGetCardModeClick(); });
    BindSet(this, btnSetCardMode, [this] { btnSetCardModeClick(); });
    BindGet(this, btnGetInterface, [this] { btnGetInterfaceClick(); });
    BindSet(this, btnSetInterface, [this] { btnSetInterfaceClick(); });
    BindGet(this, btnGetMessageMode, [this] { btnGetMessageModeClick(); });
    BindSet(this, btnSetMessageMode, [this] { btnSetMessageModeClick(); });
    connect(btnTestMessage, &QPushButton::clicked, this, &ReaderPage::btnTestMessageClick);
    connect(btnAutoRead, &QPushButton::clicked, this, &ReaderPage::btnAutoReadClick);
}

QWidget *ReaderPage::buildCardMode()
{
    gbReaderCard = MakeGroup(this, "gbReaderCard", QString());
    pnReaderCard = MakeTabs(gbReaderCard, "pnReaderCard");
    tsCardEM = AddSubPage(pnReaderCard, "tsCardEM", QStringLiteral("EM/TEMIC/125K"));
    tsCardM1 = AddSubPage(pnReaderCard, "tsCardM1", QStringLiteral("Mifare/ISO14443A"));
    tsCardMIC = AddSubPage(pnReaderCard, "tsCardMIC", QStringLiteral("ISO14443A/B/ISO15693"));
    // The Orbit tab gets no controls here, but bringing it to the front still selects
    // CardSubPage::Orbit in cardModeForm.
    tsCardOrbit = AddSubPage(pnReaderCard, "tsCardOrbit", QStringLiteral("Orbit"));
    // EM starts in front, and the front tab is what cardModeForm later turns into the card
    // sub-page.
    pnReaderCard->setCurrentWidget(tsCardEM);

    // The order of the items is the card-type word minus one.
    lblCardType = MakeLabel(tsCardEM, "lblCardType", QStringLiteral("Card Type:"));
    cmbCardMode = MakeCombo(tsCardEM, "cmbCardMode",
                            {QStringLiteral("EM"), QStringLiteral("Corvid"), QStringLiteral("SECURITY"),
                             QStringLiteral("OFF")});
    auto *em = new QHBoxLayout(tsCardEM);
    em->addWidget(lblCardType);
    em->addWidget(cmbCardMode);
    em->addStretch(1);

    lblCardTypeM1 = MakeLabel(tsCardM1, "lblCardTypeM1", QStringLiteral("Card Type:"));
    // In the Mifare tab, UID starts ticked and Block starts clear. In the ISO tab below, UID(A)
    // and GUID(B) start ticked.
    chkM1UID = MakeCheck(tsCardM1, "chkM1UID", QStringLiteral("Mifare UID"), true);
    chkM1Block = MakeCheck(tsCardM1, "chkM1Block", QStringLiteral("Mifare Block"));
    chkM1Type7Byte = MakeCheck(tsCardM1, "chkM1Type7Byte", QStringLiteral("7 Byte"));
    auto *m1 = new QGridLayout(tsCardM1);
    m1->addWidget(lblCardTypeM1, 0, 0);
    m1->addWidget(chkM1UID, 0, 1);
    m1->addWidget(chkM1Block, 1, 1);
    m1->addWidget(chkM1Type7Byte, 0, 2);
    m1->setColumnStretch(3, 1);

    lblCardTypeMIC = MakeLabel(tsCardMIC, "lblCardTypeMIC", QStringLiteral("Card Type:"));
    chkCardTypeA = MakeCheck(tsCardMIC, "chkCardTypeA", QStringLiteral("UID(A)"), true);
    chkCardTypeABlock = MakeCheck(tsCardMIC, "chkCardTypeABlock", QStringLiteral("Block"));
    chkCardType7Byte = MakeCheck(tsCardMIC, "chkCardType7Byte", QStringLiteral("7 Byte"));
    chkCardType15693 = MakeCheck(tsCardMIC, "chkCardType15693", QStringLiteral("ISO15693"));
    chkCardTypeB = MakeCheck(tsCardMIC, "chkCardTypeB", QStringLiteral("UID(B)"));
    chkCardTypeBG = MakeCheck(tsCardMIC, "chkCardTypeBG", QStringLiteral("GUID(B)"), true);
    auto *mic = new QGridLayout(tsCardMIC);
    mic->addWidget(lblCardTypeMIC, 0, 0);
    mic->addWidget(chkCardTypeA, 0, 1);
    mic->addWidget(chkCardTypeABlock, 0, 2);
    mic->addWidget(chkCardType7Byte, 0, 3);
    mic->addWidget(chkCardTypeB, 1, 1);
    mic->addWidget(chkCardTypeBG, 1, 2);
    mic->addWidget(chkCardType15693, 1, 3);

    lblSameCard = MakeLabel(gbReaderCard, "lblSameCard", QStringLiteral("Same Card Delay:"));
    // The unit is 100 ms, so the default 10 means 10 × 100 ms = 1 s before the same card counts
    // again.
    edSameCard = MakeEdit(gbReaderCard, "edSameCard", QStringLiteral("10"), 3);
    edSameCard->setMaximumWidth(50);
    lblSameCardUnit = Unit(gbReaderCard, "lblSameCardUnit", "x100ms");
    chkGreenMode = MakeCheck(gbReaderCard, "chkGreenMode", QStringLiteral("Green Mode"), true);
    chkResetMode = MakeCheck(gbReaderCard, "chkResetMode", QStringLiteral("Reset"), true);
    btnGetCardMode = MakeButton(gbReaderCard, "btnGetCardMode", QStringLiteral("Get"));
    btnSetCardMode = MakeButton(gbReaderCard, "btnSetCardMode", QStringLiteral("Set Card Mode"));

    auto *delay = new QHBoxLayout;
    delay->addWidget(lblSameCard);
    delay->addWidget(edSameCard);
    delay->addWidget(lblSameCardUnit);
    delay->addStretch(1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkGreenMode);
    checks->addWidget(chkResetMode);
    checks->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnGetCardMode);
    buttons->addWidget(btnSetCardMode);
    buttons->addStretch(1);
    // The group stacks, top to bottom: the tabs, the delay row, the two mode boxes and the Get/Set
    // row. Each row stays left-aligned through its stretch.
    auto *box = new QVBoxLayout(gbReaderCard);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(pnReaderCard);
    box->addLayout(delay);
    box->addLayout(checks);
    box->addLayout(buttons);
    return gbReaderCard;
}

QWidget *ReaderPage::buildInterface()
{
    gbInterface = MakeGroup(this, "gbInterface", QString());
    // Item order is what goes on the wire.
    lblInterface = MakeLabel(gbInterface, "lblInterface", QStringLiteral("Interface:"));
    // The combo starts on index 2, WIEGAND & RS485, which is the index loadDefaults restores.
    cmbInterface = MakeCombo(gbInterface, "cmbInterface",
                             {QStringLiteral("WIEGAND"), QStringLiteral("RS485"),
                              QStringLiteral("WIEGAND & RS485")},
                             2);
    lblWieBits = MakeLabel(gbInterface, "lblWieBits", QStringLiteral("WIEGAND:"));
    cmbWieBits = MakeCombo(gbInterface, "cmbWieBits",
                           {QStringLiteral("26 bits"), QStringLiteral("34 bits"), QStringLiteral("42 bits"),
                            QStringLiteral("66 bits"), QStringLiteral("64 bits")});
    lblRS485Bits = MakeLabel(gbInterface, "lblRS485Bits", QStringLiteral("RS485:"));
    // RS485 starts on index 3, 64 bits, as in loadDefaults, while the WIEGAND list starts on index
    // 0, 26 bits.
    cmbRS485Bits = MakeCombo(gbInterface, "cmbRS485Bits",
                             {QStringLiteral("24 bits"), QStringLiteral("32 bits"), QStringLiteral("40 bits"),
                              QStringLiteral("64 bits"), QStringLiteral("128 bits")},
                             3);
    chkRUID = MakeCheck(gbInterface, "chkRUID", QStringLiteral("R-UID"));
    btnGetInterface = MakeButton(gbInterface, "btnGetInterface", QStringLiteral("Get"));
    btnSetInterface = MakeButton(gbInterface, "btnSetInterface", QStringLiteral("Set Interface"));
    Narrow(cmbInterface, 12);
    Narrow(cmbWieBits, 6);
    Narrow(cmbRS485Bits, 6);

    auto *grid = new QGridLayout(gbInterface);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(lblInterface, 0, 0);
    grid->addWidget(cmbInterface, 0, 1, 1, 2);
    grid->addWidget(lblWieBits, 1, 0);
    grid->addWidget(cmbWieBits, 1, 1);
    grid->addWidget(lblRS485Bits, 2, 0);
    grid->addWidget(cmbRS485Bits, 2, 1);
    grid->addWidget(chkRUID, 2, 2);
    grid->addWidget(btnGetInterface, 3, 0);
    grid->addWidget(btnSetInterface, 3, 1, 1, 2);
    return gbInterface;
}

QWidget *ReaderPage::buildMessageMode()
{
    gbReaderMessage = MakeGroup(this, "gbReaderMessage", QString());
    // The index travels in bits 0-6 of the message-mode word.
    cmbMessageLed = MakeCombo(gbReaderMessage, "cmbMessageLed",
                              {QStringLiteral("LED Off"), QStringLiteral("Red(Error) LED"),
                               QStringLiteral("Green(Ok) LED"), QStringLiteral("Blue(Power) LED"),
                               QStringLiteral("Red(Error) LED (10%)"), QStringLiteral("Green(Ok) LED (10%)"),
                               QStringLiteral("Blue(Power) LED (10%)")},
                              3);
    chkActiveLed = MakeCheck(gbReaderMessage, "chkActiveLed", QStringLiteral("Active"));
    lblMessageLedDelay = MakeLabel(gbReaderMessage, "lblMessageLedDelay", QStringLiteral("LED Delay:"));
    // Both delays use 10 ms units, so the default 30 means 30 × 10 ms = 300 ms.
    edMessageLedDelay = MakeEdit(gbReaderMessage, "edMessageLedDelay", QStringLiteral("30"), 3);
    lblMessageLedUnit = Unit(gbReaderMessage, "lblMessageLedUnit", "x10ms");
    lblMessageBeepDelay = MakeLabel(gbReaderMessage, "lblMessageBeepDelay", QStringLiteral("BEEP Delay:"));
    edMessageBeepDelay = MakeEdit(gbReaderMessage, "edMessageBeepDelay", QStringLiteral("30"), 3);
    lblMessageBeepUnit = Unit(gbReaderMessage, "lblMessageBeepUnit", "x10ms");
    edMessageLedDelay->setMaximumWidth(50);
    edMessageBeepDelay->setMaximumWidth(50);
    btnGetMessageMode = MakeButton(gbReaderMessage, "btnGetMessageMode", QStringLiteral("Get"));
    btnSetMessageMode = MakeButton(gbReaderMessage, "btnSetMessageMode", QStringLiteral("Set Message Mode"));
    // The LED combo starts on index 3, Blue(Power) LED, and loadDefaults may pick index 4 instead.
    Narrow(cmbMessageLed, 14);

    auto *grid = new QGridLayout(gbReaderMessage);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(cmbMessageLed, 0, 0, 1, 2);
    grid->addWidget(chkActiveLed, 0, 2);
    grid->addWidget(lblMessageLedDelay, 1, 0);
    grid->addWidget(edMessageLedDelay, 1, 1);
    grid->addWidget(lblMessageLedUnit, 1, 2);
    grid->addWidget(lblMessageBeepDelay, 2, 0);
    grid->addWidget(edMessageBeepDelay, 2, 1);
    grid->addWidget(lblMessageBeepUnit, 2, 2);
    grid->addWidget(btnGetMessageMode, 3, 0);
    grid->addWidget(btnSetMessageMode, 3, 1, 1, 2);
    return gbReaderMessage;
}

QWidget *ReaderPage::buildCardTest()
{
    gbReaderTest = MakeGroup(this, "gbReaderTest", QStringLiteral("Card test"));
    // Items 0-6 are message codes; the last two switch the reader's power state.
    cmbMessage = MakeCombo(gbReaderTest, "cmbMessage",
                           {QStringLiteral("None"), QStringLiteral("Message Ok"), QStringLiteral("Message Error"),
                            QStringLiteral("Message Warning"), QStringLiteral("Message Scan"), QStringLiteral("Ok"),
                            QStringLiteral("Error"), QStringLiteral("Reader Sleep"), QStringLiteral("Reader Run")});
    btnTestMessage = MakeButton(gbReaderTest, "btnTestMessage", QStringLiteral("Test Message"));
    lblReadDelay = MakeLabel(gbReaderTest, "lblReadDelay", QStringLiteral("Delay:"));
    edReadDelay = MakeEdit(gbReaderTest, "edReadDelay", QStringLiteral("100"), 3);
    edReadDelay->setMaximumWidth(50);
    lblReadDelayUnit = Unit(gbReaderTest, "lblReadDelayUnit", "ms");
    btnAutoRead = MakeButton(gbReaderTest, "btnAutoRead", QStringLiteral("Auto Read"));
    MarkLoopStart(btnAutoRead);
    btnAutoRead->setMinimumWidth(150);  // room for an event's time
    lblReadID = MakeLabel(gbReaderTest, "lblReadID", QStringLiteral("ID:"));
    // The read panels start empty, and each auto-read run clears them again before polling.
    pnReadID = MakePanel(gbReaderTest, "pnReadID", QString());
    pnReadID->setMinimumWidth(290);  // a 16-byte card number
    lblReadDI = MakeLabel(gbReaderTest, "lblReadDI", QStringLiteral("DI:"));
    pnReadDI = MakePanel(gbReaderTest, "pnReadDI", QString());
    lblReadType = MakeLabel(gbReaderTest, "lblReadType", QStringLiteral("TYPE:"));
    pnReadType = MakePanel(gbReaderTest, "pnReadType", QString());
    // ID and TYPE rest in sky blue, and DI gets no background.
    SetBackground(pnReadID, kSkyBlue);
    SetBackground(pnReadType, kSkyBlue);

    auto *row1 = new QHBoxLayout;
    row1->addWidget(cmbMessage);
    row1->addWidget(btnTestMessage);
    row1->addSpacing(16);
    row1->addWidget(lblReadDelay);
    row1->addWidget(edReadDelay);
    row1->addWidget(lblReadDelayUnit);
    row1->addWidget(btnAutoRead);
    row1->addStretch(1);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(lblReadID);
    row2->addWidget(pnReadID, 3);
    row2->addWidget(lblReadDI);
    row2->addWidget(pnReadDI, 1);
    row2->addWidget(lblReadType);
    row2->addWidget(pnReadType, 1);
    auto *box = new QVBoxLayout(gbReaderTest);
    box->setContentsMargins(4, 4, 4, 4);
    box->addLayout(row1);
    box->addLayout(row2);
    return gbReaderTest;
}

void ReaderPage::loadDefaults()
{
    // This restores every settings control directly, not through ShowDevice. The scroll-free edits
    // get their texts back as plain strings.
    chkRUID->setChecked(false);
    cmbInterface->setCurrentIndex(2);
    cmbWieBits->setCurrentIndex(0);
    cmbRS485Bits->setCurrentIndex(3);
    // These readers and wall boxes light the dimmed red LED on a read; the rest blue.
    const uint16_t model = host_.IdentifiedModel();
    const bool dimRed = model == 0x0101 || model == 0x0102 || model == 0x0105 || model == 0x0106 ||
                        model == 0x0107 || model == 0x0143 || model == 0x0144 || model == 0x0151 ||
                        (model >= 0x06B1 && model <= 0x06B4);
    // A matching model picks index 4, the dimmed red LED. Any other model gets index 3, the blue
    // LED.
    cmbMessageLed->setCurrentIndex(dimRed ? 4 : 3);
    edMessageLedDelay->setText(QStringLiteral("30"));
    edMessageBeepDelay->setText(QStringLiteral("30"));
    chkActiveLed->setChecked(true);
    edSameCard->setText(QStringLiteral("10"));
    chkGreenMode->setChecked(true);
    chkResetMode->setChecked(true);
    cmbCardMode->setCurrentIndex(0);
    chkM1UID->setChecked(true);
    chkM1Block->setChecked(false);
    chkCardTypeA->setChecked(true);
    chkCardTypeB->setChecked(true);
    chkCardTypeBG->setChecked(true);
    chkCardTypeABlock->setChecked(false);
    chkCardType7Byte->setChecked(false);
    chkCardType15693->setChecked(true);
}

// ---- Card mode ---------------------------------------------------------------------

CardModeForm ReaderPage::cardModeForm() const
{
    CardModeForm f;
    // The front tab decides the sub-page. The EM tab, and any widget that matches none of the
    // others, gives CardSubPage::EM. Every tab's boxes are read, whichever tab is in front.
    QWidget *front = pnReaderCard->currentWidget();
    f.subPage = front == tsCardM1      ? CardSubPage::M1
                : front == tsCardMIC   ? CardSubPage::MIC
                : front == tsCardOrbit ? CardSubPage::Orbit
                                       : CardSubPage::EM;
    f.emIndex = cmbCardMode->currentIndex();
    f.m1Uid = chkM1UID->isChecked();
    f.m1Block = chkM1Block->isChecked();
    f.m1Type7Byte = chkM1Type7Byte->isChecked();
    f.typeA = chkCardTypeA->isChecked();
    f.typeABlock = chkCardTypeABlock->isChecked();
    f.type7Byte = chkCardType7Byte->isChecked();
    f.type15693 = chkCardType15693->isChecked();
    f.typeB = chkCardTypeB->isChecked();
    f.typeBG = chkCardTypeBG->isChecked();
    // The delay is passed as typed, and BuildCardModeRecord converts it.
    f.sameCardText = S(edSameCard);
    f.greenMode = chkGreenMode->isChecked();
    f.resetMode = chkResetMode->isChecked();
    return f;
}

void ReaderPage::showCardType(const CardModeForm &f)
{
    // This shows only the card-type fields of a form, and leaves the delay and mode boxes to the
    // caller.
    ShowDevice(cmbCardMode, f.emIndex);
    ShowDevice(chkM1UID, f.m1Uid);
    ShowDevice(chkM1Block, f.m1Block);
    ShowDevice(chkM1Type7Byte, f.m1Type7Byte);
    ShowDevice(chkCardTypeA, f.typeA);
    ShowDevice(chkCardTypeABlock, f.typeABlock);
    ShowDevice(chkCardType7Byte, f.type7Byte);
    ShowDevice(chkCardType15693, f.type15693);
    ShowDevice(chkCardTypeB, f.typeB);
    ShowDevice(chkCardTypeBG, f.typeBG);
}

void ReaderPage::cardModeExchange(std::span<const uint8_t> record, bool refreshReset)
{
    if (const auto a = host_.ask(kCardMode, record, DecodeCardMode)) {
        // The delay comes back as a number and is shown in decimal.
        ShowDevice(edSameCard, QString::number(a->sameCardDelay));
        // The card-type word is applied on top of a form read from the current controls, so any
        // field ApplyCardTypeWord does not set keeps what the page already shows.
        CardModeForm f = cardModeForm();
        ApplyCardTypeWord(f, a->cardType);
        showCardType(f);
        ShowDevice(chkGreenMode, a->greenMode());
        // Get refreshes the Reset box from the answer. Set passes false, so Reset keeps the user's
        // choice.
        if (refreshReset)
            ShowDevice(chkResetMode, a->resetMode());
    }
}

void ReaderPage::btnGetCardModeClick()
{
    cardModeExchange({}, true);
}

void ReaderPage::btnSetCardModeClick()
{
    uint8_t rec[kReaderSettingsSize];
    // rec is filled by the builder. A non-empty result goes to ShowConversionError, and nothing is
    // sent.
    if (const auto bad = BuildCardModeRecord(cardModeForm(), rec))
        return host_.ShowConversionError(*bad);
    cardModeExchange(rec, false);
}

// ---- Output interface --------------------------------------------------------------

InterfaceForm ReaderPage::interfaceForm() const
{
    // The interface form holds only indices and a check state, so there is nothing to convert and
    // Set has no error path.
    return InterfaceForm{cmbInterface->currentIndex(), cmbWieBits->currentIndex(), cmbRS485Bits->currentIndex(),
                         chkRUID->isChecked()};
}

void ReaderPage::interfaceExchange(std::span<const uint8_t> record)
{
    if (const auto a = host_.ask(kOutputInterface, record, DecodeInterface)) {
        ShowDevice(cmbInterface, a->interfaceIndex);
        ShowDevice(cmbWieBits, a->wieBitsIndex);
        ShowDevice(cmbRS485Bits, a->rs485BitsIndex);
        ShowDevice(chkRUID, a->rUid);
    }
}

void ReaderPage::btnGetInterfaceClick()
{
    interfaceExchange({});
}

void ReaderPage::btnSetInterfaceClick()
{
    uint8_t rec[kReaderSettingsSize];
    BuildInterfaceRecord(interfaceForm(), rec);
    interfaceExchange(rec);
}

// ---- Message mode ------------------------------------------------------------------

MessageModeForm ReaderPage::messageModeForm() const
{
    // The two delays stay as text until BuildMessageModeRecord converts them. A failed conversion
    // stops Set before anything is sent.
    return MessageModeForm{cmbMessageLed->currentIndex(), chkActiveLed->isChecked(), S(edMessageLedDelay),
                           S(edMessageBeepDelay)};
}

void ReaderPage::messageModeExchange(std::span<const uint8_t> record)
{
    if (const auto a = host_.ask(kMessageMode, record, DecodeMessageMode)) {
        ShowDevice(chkActiveLed, a->active);
        ShowDevice(cmbMessageLed, a->ledIndex);
        ShowDevice(edMessageLedDelay, QString::number(a->ledDelay));
        ShowDevice(edMessageBeepDelay, QString::number(a->beepDelay));
    }
}

void ReaderPage::btnGetMessageModeClick()
{
    messageModeExchange({});
}

void ReaderPage::btnSetMessageModeClick()
{
    uint8_t rec[kReaderSettingsSize];
    if (const auto bad = BuildMessageModeRecord(messageModeForm(), rec))
        return host_.ShowConversionError(*bad);
    messageModeExchange(rec);
}

void ReaderPage::btnTestMessageClick()
{
    uint8_t rec[kReaderMessageSize];
    // The chosen index, including the two power-state items, goes to BuildTestMessageRecord.
    // AnyAnswer accepts whatever the reader replies, and nothing from the reply is shown.
    BuildTestMessageRecord(cmbMessage->currentIndex(), rec);
    host_.ask(kReaderMessage, rec, AnyAnswer);
}

// ---- Card test ---------------------------------------------------------------------

void ReaderPage::showCardRead(const CardTestView &v)
{
    // DI is always shown, while type, ID and time are shown only when the view carries them. A
    // read without an ID therefore leaves the previous ID in place.
    ShowDevice(pnReadDI, Latin1(v.diText));
    if (v.typeText)
        ShowDevice(pnReadType, Latin1(*v.typeText));
    if (v.idText)
        ShowDevice(pnReadID, Latin1(*v.idText));
    if (v.timeText)
        btnAutoRead->setText(Latin1(*v.timeText));
    // Yellow lasts until the loop's next wait ends, when both panels go back to sky blue.
    if (v.highlight) {
        SetBackground(pnReadID, int(kYellow));
        SetBackground(pnReadType, int(kYellow));
    }
}

bool ReaderPage::pollCardRead()
{
    // This returns false only when the card-read command does not return 1. An answer that
    // ViewCardRead cannot turn into a view still counts as true, with nothing shown.
    if (host_.SendCommand(kCardRead, nullptr, 0, 0) != 1)
        return false;
    const ResponseBuffer &r = host_.response();
    const auto view = ViewCardRead(r.data, r.dataLength);
    if (!view)
        return true;
    showCardRead(*view);
    if (view->acknowledge) {
        // The reader waits for its answer to signal the read; give the user a moment
        // to see it first. A closing window skips it.
        QCoreApplication::processEvents();
        host_.Wait(kAcknowledgeDelayMs, false);
        if (!host_.LoopMustEnd()) {
            uint8_t ack[kReaderMessageSize];
            // The acknowledge is built from cmbMessage's current index, so a choice changed
            // mid-loop applies to the next acknowledge.
            BuildAcknowledgeRecord(cmbMessage->currentIndex(), ack);
            host_.SendCommand(kReaderMessage, ack, 0, int(sizeof ack));
        }
    }
    return true;
}

void ReaderPage::btnAutoReadClick()
{
    // ReadDelayMs turns the typed delay into the wait between polls, in milliseconds.
    const int interval = ReadDelayMs(S(edReadDelay));
    // The caption is saved because showCardRead overwrites the button text with each read's time.
    const QString caption = btnAutoRead->text();

    // The settings' inputs stay usable; the message chosen in cmbMessage is read again
    // for every acknowledge.
    const QList<QWidget *> keep = {edSameCard,    chkGreenMode,      chkResetMode,       cmbInterface,
                                   cmbWieBits,    cmbRS485Bits,      chkRUID,            cmbMessageLed,
                                   chkActiveLed,  edMessageLedDelay, edMessageBeepDelay, cmbMessage,
                                   edReadDelay};
    // If the host does not start the loop, the page is left exactly as it was.
    if (!host_.BeginLoop(this, keep))
        return;
    // The loop disables the controls; the sub-page tabs themselves must not change
    // either, so the whole page control goes.
    const bool cardWasEnabled = pnReaderCard->isEnabled();
    pnReaderCard->setEnabled(false);
    // The panels are cleared so that they show only reads from this run.
    pnReadDI->clear();
    pnReadID->clear();
    pnReadType->clear();

    bool ok = false;
    // Processing events lets pending events run, and LoopMustEnd is checked again after them so
    // that no command goes out once the loop has to end.
    while (!host_.StopRequested() && !host_.LoopMustEnd()) {
        host_.ShowPage(this);
        QCoreApplication::processEvents();
        if (host_.LoopMustEnd())
            break;
        // The poll comes first so it runs on every pass. With ok first, the || would skip the poll
        // after the first success. ok becomes true once any poll gets an answer.
        ok = pollCardRead() || ok;
        QCoreApplication::processEvents();
        host_.Wait(interval, true);
        // Resetting the colours after the wait ends the yellow that marks the read just shown.
        SetBackground(pnReadID, kSkyBlue);
        SetBackground(pnReadType, kSkyBlue);
    }

    // The result, the caption and the tabs' earlier enabled state are all restored before EndLoop.
    host_.ShowResult(ok);
    btnAutoRead->setText(caption);
    pnReaderCard->setEnabled(cardWasEnabled);
    host_.EndLoop();
}

void ReaderPage::lockForLoop(LoopLock lock, bool locked)
{
    // Only the ReaderCardMode lock concerns this page, and every other kind is ignored.
    if (lock != LoopLock::ReaderCardMode)
        return;
    // Another page's loop reads cards: the card type must not change meanwhile. Given
    // back as it was found.
    if (locked) {
        // The flag is true only if the tabs were enabled when locked, and only then does unlocking
        // enable them again. An unlock with no prior lock therefore changes nothing.
        cardModeLockedByLoop_ = pnReaderCard->isEnabled();
        pnReaderCard->setEnabled(false);
    } else if (cardModeLockedByLoop_) {
        pnReaderCard->setEnabled(true);
        cardModeLockedByLoop_ = false;
    }
}
