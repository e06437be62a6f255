/*
 * Builds a page with two tabs, APDU and Desfire, for an ISO14443A card behind the reader. The
 * constructor puts the table's first command row on each tab, then sends each row of
 * kPassThroughButtons to the tab that matches its command code. Each send button reaches
 * passThroughClick through a one-line slot that passes its row. passThroughClick reads the row's
 * command box, builds the request and asks the host for the answer, which DecodeCardAnswer turns
 * into text. The activate button sends activation, pauses, then reads the UID, all under one busy
 * guard.
 */
#include "apdu_page.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Captions of the send buttons, by row of kPassThroughButtons.
const char *const kSendCaptions[] = {
    "Send APDU ( RATS ) ", "Send APDU ( PPS ) ", "Send APDU (First)",  "Send APDU (Second)", "Send APDU (Third)",
    "Send APDU",           "Send APDU (First)",  "Send APDU (Second)", "Send APDU (Third)",
};
// Adding a row to kPassThroughButtons without a caption here fails to compile, so captions and
// rows stay paired by index.
static_assert(std::size(kSendCaptions) == std::size(kPassThroughButtons));

// The card's answer as shown: its own count decides how much, and an answer that
// promises more than arrived shows what came and counts as an error.
struct CardAnswer {
    std::string text;
    // Copied from PassThroughAnswer::complete: false when the count byte promises more bytes than
    // arrived.
    bool accepted = true;
};

// Wraps DecodePassThrough in the shape host_.ask takes. An answer without even its count byte
// gives nothing. For example, 03 90 00 gives the text of 90 00 with accepted false.
std::optional<CardAnswer> DecodeCardAnswer(const uint8_t *d, size_t length)
{
    const auto a = DecodePassThrough(d, length);
    if (!a)
        return std::nullopt;
    return CardAnswer{a->text, a->complete};
}

}  // namespace

ApduPage::ApduPage(PageHost &host, QWidget *parent) : Page(host, "tsAPDU", parent)
{
    pcAPUD1 = MakeTabs(this, "pcAPUD1");
    tsAPDU1 = AddSubPage(pcAPUD1, "tsAPDU1", QStringLiteral("APDU"));
    tsDesfire = AddSubPage(pcAPUD1, "tsDesfire", QStringLiteral("Desfire"));

    btnISO14443A_UID = MakeButton(tsAPDU1, "btnISO14443A_UID", QStringLiteral("Set ISO14443A+UID+Select"));
    edISO14443A_UID = MakeReadOnlyEdit(tsAPDU1, "edISO14443A_UID");
    auto *apdu = new QGridLayout(tsAPDU1);
    apdu->setContentsMargins(6, 6, 6, 6);
    apdu->setVerticalSpacing(3);
    apdu->addWidget(btnISO14443A_UID, 0, 0);
    apdu->addWidget(edISO14443A_UID, 0, 1, 1, 2);

    btnReaderDesfireSelect =
        MakeButton(tsDesfire, "btnReaderDesfireSelect", QStringLiteral("Desfire Select+RATS+PPS"));
    edDesfireSelect = MakeReadOnlyEdit(tsDesfire, "edDesfireSelect");
    auto *desfire = new QGridLayout(tsDesfire);
    desfire->setContentsMargins(6, 6, 6, 6);
    desfire->setVerticalSpacing(3);
    desfire->addWidget(btnReaderDesfireSelect, 0, 0);
    desfire->addWidget(edDesfireSelect, 0, 1, 1, 2);

    // Grid row 0 of each tab holds its select button, so command rows start at 1. Each tab counts
    // its own rows: table rows 0-5 land on APDU rows 1-6, and rows 6-8 on Desfire rows 1-3.
    int apduRow = 1;
    int desfireRow = 1;
    for (int row = 0; row < kRows; ++row) {
        // Any command other than kApduPass goes to the Desfire tab, which today means
        // kDesfirePass.
        if (kPassThroughButtons[row].command == kApduPass)
            addPassThroughRow(tsAPDU1, apdu, apduRow++, row);
        else
            addPassThroughRow(tsDesfire, desfire, desfireRow++, row);
    }
    for (QGridLayout *grid : {apdu, desfire}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        // rowCount() is the first unused row, so the stretch below the last row keeps the rows
        // packed at the top. Columns 1 and 2 share the spare width equally.
        grid->setRowStretch(grid->rowCount(), 1);
    }

    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(pcAPUD1);

    connect(btnISO14443A_UID, &QPushButton::clicked, this, &ApduPage::btnISO14443A_UIDClick);
    connect(btnReaderDesfireSelect, &QPushButton::clicked, this, &ApduPage::btnReaderDesfireSelectClick);
}

void ApduPage::addPassThroughRow(QWidget *subPage, QGridLayout *grid, int gridRow, int row)
{
    const PassThroughButton &b = kPassThroughButtons[row];
    sendButton_[row] = MakeButton(subPage, b.button, QString::fromLatin1(kSendCaptions[row]));
    commandBox_[row] = MakeEdit(subPage, b.commandBox, QString::fromLatin1(b.defaultText));
    answerBox_[row] = MakeReadOnlyEdit(subPage, b.answerBox);
    grid->addWidget(sendButton_[row], gridRow, 0);
    grid->addWidget(commandBox_[row], gridRow, 1);
    grid->addWidget(answerBox_[row], gridRow, 2);
    using Handler = void (ApduPage::*)();
    // Indexed by table row, so the order must match kPassThroughButtons. The static_assert below
    // checks only the count, so swapping two entries would wire a button to another row's slot.
    static constexpr Handler kHandlers[] = {
        &ApduPage::btnSendRATSClick,          &ApduPage::btnSendPPSClick,           &ApduPage::btnAPDU_Cmd1Click,
        &ApduPage::btnAPDU_Cmd2Click,         &ApduPage::btnAPDU_Cmd3Click,         &ApduPage::btnSendAPDUClick,
        &ApduPage::btnReaderDesfireCmd1Click, &ApduPage::btnReaderDesfireCmd2Click, &ApduPage::btnReaderDesfireCmd3Click,
    };
    static_assert(std::size(kHandlers) == std::size(kPassThroughButtons));
    connect(sendButton_[row], &QPushButton::clicked, this, kHandlers[row]);
}

void ApduPage::btnISO14443A_UIDClick()
{
    // Activation, the pause and the UID read are one action.
    const PageBusy busy = host_.keepBusy();
    // Cleared first, so any failed step leaves the box empty rather than showing an older UID.
    edISO14443A_UID->clear();
    uint8_t activate[kActivateSize];
    BuildActivate(activate);
    // Any result other than 1 stops here and reports failure, before the pause and the UID read.
    if (host_.SendCommand(kIso14443Activate, activate, 0, int(sizeof activate)) != 1)
        return host_.ShowResult(false);
    if (!host_.Wait(kActivatePauseMs))
        return host_.ShowResult(false);
    // The UID is shown only when the answer is exactly 8 bytes. Otherwise the box stays empty.
    if (const auto uid = host_.ask(kIso14443Uid, DecodeIso14443Uid))
        ShowDevice(edISO14443A_UID, Q(*uid));
}

void ApduPage::btnReaderDesfireSelectClick()
{
    // Unlike activation, no busy guard is held here. The box shows the first 7 of the 8 answer
    // bytes, or nothing.
    edDesfireSelect->clear();
    if (const auto a = host_.ask(kDesfireSelect, DecodeDesfireSelect))
        ShowDevice(edDesfireSelect, Q(*a));
}

void ApduPage::passThroughClick(int row)
{
    // The slots pass fixed rows 0-8. The check keeps any other caller inside the three arrays.
    if (row < 0 || row >= kRows)
        return;
    // The box never keeps an earlier answer: an answer without data shows nothing.
    answerBox_[row]->clear();
    // The box's object name becomes the field, so a refusal (too many bytes, bad pair) names the
    // box the text came from, such as edRATS_SEND.
    const auto request = BuildPassThrough(S(commandBox_[row]), commandBox_[row]->objectName().toStdString());
    // The command code comes from the row's table entry, so APDU rows send kApduPass and Desfire
    // rows send kDesfirePass.
    if (const auto a = host_.ask(kPassThroughButtons[row].command, request, DecodeCardAnswer))
        answerBox_[row]->setText(Q(a->text));
}
