/*
 * Builds the two LED tabs and sends their text to the display boards. Each Send One wraps the
 * encoded bytes for the transceiver's radio-send command, while each Send All sends raw radio data
 * through askRaw. The Vela tab encodes its message in testCodePage_ when a test sentence set it,
 * and otherwise in the language's code page; typing clears testCodePage_. The 8NUM tab encodes
 * through EncodeDeviceText and takes its command from the Twinkling box.
 */
#include "lynx_led_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lynx_records.h"
#include "ui/controls.h"
#include "ui/page_host.h"

namespace {
// The board answered anything.
std::optional<AnswerBytes> BoardAnswered(const uint8_t *data, size_t length)
{
    // The check looks only at the answer's length; the bytes themselves are passed through
    // unchecked.
    if (!LynxLedAnswerOk(length))
        return std::nullopt;
    return AnswerBytes{data, length};
}

// Puts the group at the top of the page with a stretch under it, so the controls do not spread out
// when the tab is taller.
QWidget *Framed(QWidget *page, QGroupBox *group)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(group);
    v->addStretch(1);
    return page;
}
}  // namespace

// ---- Vela ------------------------------------------------------------------------------

LynxVelaPage::LynxVelaPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxLED1"));
    gbLED1Show = MakeGroup(this, "gbLED1Show", QStringLiteral("LED Show"));
    lblLED1Message = MakeLabel(gbLED1Show, "lblLED1Message", QStringLiteral("Message:"));
    edLEDDP1 = MakeEdit(gbLED1Show, "edLEDDP1", QStringLiteral("ABC"));
    edLEDDP1->setMinimumWidth(320);
    btnLED1ShowOne = MakeButton(gbLED1Show, "btnLED1ShowOne", QStringLiteral("Send One"));
    btnLED1ShowAll = MakeButton(gbLED1Show, "btnLED1ShowAll", QStringLiteral("Send All"));
    btnLEDDPT1 = MakeButton(gbLED1Show, "btnLEDDPT1", QStringLiteral("Test GB"));
    btnLEDDPT2 = MakeButton(gbLED1Show, "btnLEDDPT2", QStringLiteral("Test BIG5"));
    auto *grid = new QGridLayout(gbLED1Show);
    grid->addWidget(lblLED1Message, 0, 0);
    grid->addWidget(edLEDDP1, 0, 1, 1, 3);
    grid->addWidget(btnLED1ShowOne, 1, 1);
    grid->addWidget(btnLED1ShowAll, 1, 2);
    grid->addWidget(btnLEDDPT1, 2, 1);
    grid->addWidget(btnLEDDPT2, 2, 2);
    grid->setColumnStretch(4, 1);
    Framed(this, gbLED1Show);

    connect(btnLED1ShowOne, &QPushButton::clicked, this, &LynxVelaPage::btnLED1ShowOneClick);
    connect(btnLED1ShowAll, &QPushButton::clicked, this, &LynxVelaPage::btnLED1ShowAllClick);
    connect(btnLEDDPT1, &QPushButton::clicked, this, &LynxVelaPage::btnLEDDPT1Click);
    connect(btnLEDDPT2, &QPushButton::clicked, this, &LynxVelaPage::btnLEDDPT2Click);
    // Typed text goes out in the language's set again.
    connect(edLEDDP1, &QLineEdit::textEdited, this, [this] { testCodePage_.reset(); });
}

CodePage LynxVelaPage::messageCodePage() const
{
    // A test sentence's own set wins over the language's set until the text is typed over.
    return testCodePage_.value_or(CodePageOfLanguage(host_.LanguageIndex()));
}

std::optional<std::string> LynxVelaPage::messageBytes()
{
    const CodePageBytes b = EncodeCodePage(edLEDDP1->text(), messageCodePage(), host_.LanguageIndex());
    // The error is shown here, so callers only need to return on nullopt.
    if (!b.ok()) {
        host_.ShowConversionError(b.error);
        return std::nullopt;
    }
    return b.bytes;
}

void LynxVelaPage::btnLED1ShowOneClick()
{
    const auto text = messageBytes();
    if (!text)
        return;
    VelaMessage m;
    if (const auto bad = BuildVelaMessage(*text, m))
        return host_.ShowConversionError(*bad);
    // One guard covers the message, the pause and the show packet.
    const PageBusy busy = host_.keepBusy();
    // The board may answer the message or the show packet: either answer counts.
    const auto answered = [this] { return LynxLedAnswerOk(size_t(host_.response().dataLength)); };
    // SendCommand must return 1 before answered() is consulted. answered() reads host_.response(),
    // so it is evaluated right after its own send.
    const bool message = host_.SendCommand(kLynxRadioSend, m.commandData(), kVelaTimeoutMs,
                                           int(m.commandSize())) == 1 &&
                         answered();
    // A failed pause reports failure even if the message was answered, and the show packet is not
    // sent.
    if (!host_.Wait(kVelaPauseMs))
        return host_.ShowResult(false);
    const bool show = host_.SendCommand(kLynxRadioSend, kVelaShowOne.data(), kVelaTimeoutMs,
                                        int(kVelaShowOne.size())) == 1 &&
                      answered();
    // Either answered exchange makes the whole action count as a success.
    host_.ShowResult(message || show);
}

void LynxVelaPage::btnLED1ShowAllClick()
{
    const auto text = messageBytes();
    if (!text)
        return;
    VelaMessage m;
    if (const auto bad = BuildVelaMessage(*text, m))
        return host_.ShowConversionError(*bad);
    const PageBusy busy = host_.keepBusy();
    // The message's answer is not checked; only the pause decides whether the show-all packet
    // follows.
    host_.askRaw({m.rawData(), m.rawSize()}, kVelaTimeoutMs);
    if (!host_.Wait(kVelaPauseMs))
        return;
    host_.askRaw(kVelaShowAll, kVelaTimeoutMs);
}

void LynxVelaPage::btnLEDDPT1Click()
{
    // The test bytes are decoded for display with their own set. testCodePage_ is then set so Send
    // encodes them back into that same set. setText does not emit textEdited, so the reset
    // connection leaves it in place.
    edLEDDP1->setText(DecodeCodePage(std::string(kVelaTestGb.begin(), kVelaTestGb.end()), CodePage::Gbk));
    testCodePage_ = CodePage::Gbk;
}

void LynxVelaPage::btnLEDDPT2Click()
{
    edLEDDP1->setText(DecodeCodePage(std::string(kVelaTestBig5.begin(), kVelaTestBig5.end()), CodePage::Big5));
    testCodePage_ = CodePage::Big5;
}

// ---- 8NUM ------------------------------------------------------------------------------

LynxNumberPage::LynxNumberPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxLED2"));
    gbLED2Show = MakeGroup(this, "gbLED2Show", QStringLiteral("LED Show"));
    lblLED2Number = MakeLabel(gbLED2Show, "lblLED2Number", QStringLiteral("Number:"));
    edLED2Number = MakeEdit(gbLED2Show, "edLED2Number", QStringLiteral("12345678"), int(kNumberSize));
    chkLED2Twinkling = MakeCheck(gbLED2Show, "chkLED2Twinkling", QStringLiteral("Twinkling"));
    btnLED2ShowOne = MakeButton(gbLED2Show, "btnLED2ShowOne", QStringLiteral("Send One"));
    btnLED2ShowAll = MakeButton(gbLED2Show, "btnLED2ShowAll", QStringLiteral("Send All"));
    auto *grid = new QGridLayout(gbLED2Show);
    grid->addWidget(lblLED2Number, 0, 0);
    grid->addWidget(edLED2Number, 0, 1);
    grid->addWidget(chkLED2Twinkling, 0, 2);
    grid->addWidget(btnLED2ShowOne, 1, 1);
    grid->addWidget(btnLED2ShowAll, 1, 2);
    grid->setColumnStretch(3, 1);
    Framed(this, gbLED2Show);

    connect(btnLED2ShowOne, &QPushButton::clicked, this, &LynxNumberPage::btnLED2ShowOneClick);
    connect(btnLED2ShowAll, &QPushButton::clicked, this, &LynxNumberPage::btnLED2ShowAllClick);
}

std::optional<std::string> LynxNumberPage::numberBytes()
{
    // The digits are encoded with the language index rather than any code page the Vela tab holds.
    const CodePageBytes b = EncodeDeviceText(edLED2Number->text(), host_.LanguageIndex());
    if (!b.ok()) {
        host_.ShowConversionError(b.error);
        return std::nullopt;
    }
    return b.bytes;
}

void LynxNumberPage::btnLED2ShowOneClick()
{
    const auto number = numberBytes();
    if (!number)
        return;
    uint8_t rec[kNumberSize];
    if (const auto bad = BuildNumberOne(*number, rec))
        return host_.ShowConversionError(*bad);
    // LynxNumberCommand picks the command from the Twinkling box, and BoardAnswered decides
    // whether the board replied.
    host_.ask({LynxNumberCommand(chkLED2Twinkling->isChecked()), kNumberOneTimeoutMs}, rec, BoardAnswered);
}

void LynxNumberPage::btnLED2ShowAllClick()
{
    // Raw data reaches the boards without the twinkling command.
    chkLED2Twinkling->setChecked(false);
    // The box is unticked before encoding, so it ends up unticked even when the number is refused.
    const auto number = numberBytes();
    if (!number)
        return;
    uint8_t rec[kNumberAllSize];
    if (const auto bad = BuildNumberAll(*number, rec))
        return host_.ShowConversionError(*bad);
    // The raw packet's answer is not examined or shown.
    host_.askRaw(rec, kNumberAllTimeoutMs);
}
