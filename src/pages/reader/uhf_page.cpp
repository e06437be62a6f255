/*
 * Builds the UHF page's widgets and connects each button to a handler. Each handler turns widget
 * values into a request through the uhf_records builders, sends it with host_.ask and shows the
 * decoded answer. The ID-block group reads and writes the reader's 8-byte record under
 * kUhfIdBlock, while memory, power and band all go as module text commands under kUhfText. Every
 * handler builds its request first; on a refusal it shows the conversion error and sends nothing.
 * The scroll bar ranges set here are the ranges the builders check, so changing only one side
 * makes the builder refuse positions the page offers.
 */
#include "uhf_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

QLabel *Label(QWidget *parent, const char *name, const char *text)
{
    return MakeLabel(parent, name, QString::fromLatin1(text));
}

// The answer of a command that only has to arrive with its length.
template <bool (*Ok)(size_t)>
std::optional<Accepted> Checked(const uint8_t *, size_t length)
{
    // Ok is a length check such as UhfWriteAnswerOk or UhfSettingAnswerOk. The answer's bytes are
    // ignored, and a failing check yields nullopt like any failed decode.
    return Ok(length) ? std::optional<Accepted>(Accepted{}) : std::nullopt;
}

// Tag memory is shown one character per byte, whatever the byte.
QString Latin1(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

}  // namespace

// The ID-block group sits in a left column aligned to the top. The right column holds power and
// frequency side by side above the memory group and takes the spare width (stretch 1).
UhfPage::UhfPage(PageHost &host, QWidget *parent) : Page(host, "tsUHF", parent)
{
    auto *settings = new QHBoxLayout;
    settings->addWidget(buildPower());
    settings->addWidget(buildFrequency());
    settings->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addLayout(settings);
    right->addWidget(buildMemory());
    right->addStretch(1);
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildIdBlock(), 0, Qt::AlignTop);
    outer->addLayout(right, 1);

    // Buttons are bound after the build calls because these pointers stay null until those calls
    // create the widgets.
    BindSet(this, btnUHF_SetAutoBlock, [this] { btnUHF_SetAutoBlockClick(); });
    BindGet(this, btnUHF_GetAutoBlock, [this] { btnUHF_GetAutoBlockClick(); });
    connect(btnUHF_ReadBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_ReadBlockClick);
    connect(btnUHF_WriteBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_WriteBlockClick);
    BindGet(this, btnGetPower, [this] { btnGetPowerClick(); });
    BindSet(this, btnSetPower, [this] { btnSetPowerClick(); });
    BindGet(this, btnGetFrequency, [this] { btnGetFrequencyClick(); });
    BindSet(this, btnSetFrequency, [this] { btnSetFrequencyClick(); });
}

QScrollBar *UhfPage::addScroll(QWidget *group, QGridLayout *grid, int row, const char *label,
                               const char *bar, const char *panel, int min, int max, int value,
                               QLabel **labelOut, QLabel **panelOut)
{
    // The label's name is the bar's name with its first two characters replaced by "lbl", so
    // "sbUHF_AutoAddr" gives "lblUHF_AutoAddr"; bar must therefore be at least two characters
    // long.
    const QByteArray labelName = QByteArray("lbl") + (bar + 2);
    QLabel *l = MakeLabel(group, labelName.constData(), QString::fromLatin1(label));
    QLabel *pn = MakePanel(group, panel);
    pn->setMinimumWidth(40);
    QScrollBar *sb = MakeMirroredScroll(group, bar, min, max, value, pn, 140);
    grid->addWidget(l, row, 0);
    grid->addWidget(sb, row, 1);
    grid->addWidget(pn, row, 2);
    // Only callers that later need to reach the label or panel pass labelOut or panelOut.
    if (labelOut)
        *labelOut = l;
    if (panelOut)
        *panelOut = pn;
    return sb;
}

QWidget *UhfPage::buildIdBlock()
{
    GroupBox15 = MakeGroup(this, "GroupBox15", QStringLiteral("Set ID block/byte"));
    QWidget *g = GroupBox15;
    auto *grid = new QGridLayout(GroupBox15);
    lblUHF_Auto = Label(g, "lblUHF_Auto", "Auto Read:");
    // The index, not the text, is sent as byte 0; the two "---" entries keep OFF at index 3.
    cmbUHF_Auto = MakeCombo(g, "cmbUHF_Auto",
                            {QStringLiteral("EPC"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("OFF")}, 0);
    grid->addWidget(lblUHF_Auto, 0, 0);
    grid->addWidget(cmbUHF_Auto, 0, 1);
    // These ranges (0..39 here, and below 1..8, 0..15, 1..16 and 0..255) are the ones
    // BuildUhfIdBlock checks.
    sbUHF_AutoAddr = addScroll(g, grid, 1, "Addr:", "sbUHF_AutoAddr", "pnUHF_AutoAddr", 0, 39, 2);
    // The reader takes its length from the byte count; the length bar is kept hidden.
    sbUHF_AutoLength = addScroll(g, grid, 2, "Length:", "sbUHF_AutoLength", "pnUHF_AutoLength", 1, 8, 4,
                                 &lblUHF_AutoLength, &pnUHF_AutoLength);
    // Hidden widgets still take part: idBlockForm reads the length bar's value (default 4) and
    // showIdBlock updates it, so a length still goes out in byte 2.
    for (QWidget *w : {static_cast<QWidget *>(lblUHF_AutoLength), static_cast<QWidget *>(sbUHF_AutoLength),
                       static_cast<QWidget *>(pnUHF_AutoLength)})
        w->hide();
    sbUHF_AutoStart = addScroll(g, grid, 3, "Start:", "sbUHF_AutoStart", "pnUHF_AutoStart", 0, 15, 0);
    sbUHF_AutoByte = addScroll(g, grid, 4, "Byte:", "sbUHF_AutoByte", "pnUHF_AutoByte", 1, 16, 8);
    chkUHF_Reverse = MakeCheck(g, "chkUHF_Reverse", QStringLiteral("ID Reverse"));
    chkUHF_IdCheck = MakeCheck(g, "chkUHF_IdCheck", QStringLiteral("ID Check"));
    grid->addWidget(chkUHF_Reverse, 5, 0);
    grid->addWidget(chkUHF_IdCheck, 5, 1);
    lblUHF_Message = Label(g, "lblUHF_Message", "Err Msg:");
    cmbUHF_Message = MakeCombo(g, "cmbUHF_Message",
                               {QStringLiteral("None"), QStringLiteral("LED"), QStringLiteral("BEEP"),
                                QStringLiteral("BEEP+LED")},
                               1);
    // The message list is hidden too, yet its index (default 1) is still sent as byte 6 and set
    // from the answer.
    lblUHF_Message->hide();
    cmbUHF_Message->hide();
    grid->addWidget(lblUHF_Message, 6, 0);
    grid->addWidget(cmbUHF_Message, 6, 1);
    sbUHF_AutoSame = addScroll(g, grid, 7, "Same:", "sbUHF_AutoSame", "pnUHF_AutoSame", 0, 255, 50);
    btnUHF_GetAutoBlock = MakeButton(g, "btnUHF_GetAutoBlock", QStringLiteral("Get"));
    btnUHF_SetAutoBlock = MakeButton(g, "btnUHF_SetAutoBlock", QStringLiteral("Set ID Block"));
    grid->addWidget(btnUHF_GetAutoBlock, 8, 0);
    grid->addWidget(btnUHF_SetAutoBlock, 8, 1, 1, 2);
    return GroupBox15;
}

QWidget *UhfPage::buildMemory()
{
    GroupBox16 = MakeGroup(this, "GroupBox16", QStringLiteral("Write data to Block"));
    QWidget *g = GroupBox16;
    auto *grid = new QGridLayout(GroupBox16);
    rbUHF_Epc = MakeRadio(g, "rbUHF_Epc", QStringLiteral("EPC"), true);
    rbUHF_Tid = MakeRadio(g, "rbUHF_Tid", QStringLiteral("TID"));
    rbUHF_User = MakeRadio(g, "rbUHF_User", QStringLiteral("USER"));
    auto *banks = new QHBoxLayout;
    banks->addWidget(rbUHF_Epc);
    banks->addWidget(rbUHF_Tid);
    banks->addWidget(rbUHF_User);
    banks->addStretch(1);
    grid->addLayout(banks, 0, 0, 1, 4);
    // Address 0..1024 and length 1..20 match the ranges that MemoryText checks.
    sbUHF_WriteAddr = addScroll(g, grid, 1, "Addr:", "sbUHF_WriteAddr", "pnUHF_WriteAddr", 0, 1024, 2);
    sbUHF_WriteLength = addScroll(g, grid, 2, "Length:", "sbUHF_WriteLength", "pnUHF_WriteLength", 1, 20, 4);
    lblUHF_WriteData = Label(g, "lblUHF_WriteData", "Write Block Data:");
    // The edit is given kUhfWriteDataMax, the same length beyond which BuildUhfWrite refuses the
    // data.
    edUHF_WriteData = MakeEdit(g, "edUHF_WriteData", QStringLiteral("FFFFFFFFFFFFFFFF"), int(kUhfWriteDataMax));
    // The module takes the digits in upper case.
    connect(edUHF_WriteData, &QLineEdit::textEdited, edUHF_WriteData, [this](const QString &t) {
        // textEdited fires only on user edits, not on setText, so setting the upper-case text here
        // does not call this lambda again. The cursor is saved because setText moves it to the
        // end.
        const int at = edUHF_WriteData->cursorPosition();
        edUHF_WriteData->setText(t.toUpper());
        edUHF_WriteData->setCursorPosition(at);
    });
    lblUHF_ReadData = Label(g, "lblUHF_ReadData", "Read Block Data :");
    edUHF_ReadData = MakeReadOnlyEdit(g, "edUHF_ReadData");
    edUHF_WriteData->setMinimumWidth(250);
    btnUHF_ReadBlock = MakeButton(g, "btnUHF_ReadBlock", QStringLiteral("Read block"));
    btnUHF_WriteBlock = MakeButton(g, "btnUHF_WriteBlock", QStringLiteral("Write block"));
    grid->addWidget(lblUHF_WriteData, 3, 0);
    grid->addWidget(edUHF_WriteData, 3, 1, 1, 2);
    grid->addWidget(btnUHF_WriteBlock, 3, 3);
    grid->addWidget(lblUHF_ReadData, 4, 0);
    grid->addWidget(edUHF_ReadData, 4, 1, 1, 2);
    grid->addWidget(btnUHF_ReadBlock, 4, 3);
    grid->setColumnStretch(4, 1);
    return GroupBox16;
}

QWidget *UhfPage::buildPower()
{
    gbPower = MakeGroup(this, "gbPower", QStringLiteral("Reader power"));
    QStringList dbm;
    // Item i shows i - 2 dBm, so index 0 is "-2" and the default index 27 is "25".
    // BuildUhfSetPower sends the index, not the dBm value.
    for (int i = 0; i < kUhfPowerItems; ++i)
        dbm << QString::number(i - 2);
    cmbPower = MakeCombo(gbPower, "cmbPower", dbm, kUhfPowerDefault);
    lblPower = Label(gbPower, "lblPower", "(-2~25dBm)");
    btnGetPower = MakeButton(gbPower, "btnGetPower", QStringLiteral("Get"));
    btnSetPower = MakeButton(gbPower, "btnSetPower", QStringLiteral("Set"));
    auto *row = new QHBoxLayout(gbPower);
    row->addWidget(cmbPower);
    row->addWidget(lblPower);
    row->addWidget(btnGetPower);
    row->addWidget(btnSetPower);
    return gbPower;
}

QWidget *UhfPage::buildFrequency()
{
    gbFrequency = MakeGroup(this, "gbFrequency", QStringLiteral("Frequency Range"));
    // Item i is sent as band '1' + i, so the list order must follow the numbers in the captions;
    // the default index 4 is "05: EU 865~868".
    cmbFrequency = MakeCombo(gbFrequency, "cmbFrequency",
                             {QStringLiteral("01: US 902~928"), QStringLiteral("02: TW 922~928"),
                              QStringLiteral("03: CN 920~925"), QStringLiteral("04: CN2 840~845"),
                              QStringLiteral("05: EU 865~868")},
                             kUhfBandDefault);
    btnGetFrequency = MakeButton(gbFrequency, "btnGetFrequency", QStringLiteral("Get"));
    btnSetFrequency = MakeButton(gbFrequency, "btnSetFrequency", QStringLiteral("Set"));
    auto *row = new QHBoxLayout(gbFrequency);
    row->addWidget(cmbFrequency);
    row->addWidget(btnGetFrequency);
    row->addWidget(btnSetFrequency);
    return gbFrequency;
}

// ---- ID block ------------------------------------------------------------------------

UhfIdBlockForm UhfPage::idBlockForm() const
{
    // The values go in the field order of UhfIdBlockForm: mode, address, length, start, byte
    // count, reverse, ID check, message, same.
    return UhfIdBlockForm{cmbUHF_Auto->currentIndex(), sbUHF_AutoAddr->value(), sbUHF_AutoLength->value(),
                          sbUHF_AutoStart->value(),    sbUHF_AutoByte->value(), chkUHF_Reverse->isChecked(),
                          chkUHF_IdCheck->isChecked(), cmbUHF_Message->currentIndex(), sbUHF_AutoSame->value()};
}

void UhfPage::showIdBlock(const UhfIdBlockView &v)
{
    // The mode list keeps what it shows; the bars take the answer as far as their
    // ranges reach.
    ShowDevice(sbUHF_AutoAddr, v.address);
    ShowDevice(sbUHF_AutoLength, v.length);
    ShowDevice(sbUHF_AutoStart, v.start);
    ShowDevice(sbUHF_AutoByte, v.byteCount);
    ShowDevice(chkUHF_Reverse, v.reverse);
    ShowDevice(chkUHF_IdCheck, v.idCheck);
    // The message goes through host_.ShowListChoice because its decoded value may be -1, which
    // names no item.
    host_.ShowListChoice(cmbUHF_Message, v.message);
    ShowDevice(sbUHF_AutoSame, v.same);
}

void UhfPage::btnUHF_SetAutoBlockClick()
{
    uint8_t rec[kUhfIdBlockSize];
    // A refusal stops here with the conversion error, and no record is sent.
    if (const auto bad = BuildUhfIdBlock(idBlockForm(), rec))
        return host_.ShowConversionError(*bad);
    // The answer to Set is decoded like a Get answer and shown, so the widgets end up with what
    // the reader reports.
    if (const auto v = host_.ask(kUhfIdBlock, rec, DecodeUhfIdBlock))
        showIdBlock(*v);
}

void UhfPage::btnUHF_GetAutoBlockClick()
{
    if (const auto v = host_.ask(kUhfIdBlock, DecodeUhfIdBlock))
        showIdBlock(*v);
}

// ---- Tag memory ----------------------------------------------------------------------

UhfMemoryForm UhfPage::memoryForm() const
{
    // EPC is used whenever neither TID nor USER is checked.
    UhfBank bank = UhfBank::Epc;
    if (rbUHF_Tid->isChecked())
        bank = UhfBank::Tid;
    else if (rbUHF_User->isChecked())
        bank = UhfBank::User;
    return UhfMemoryForm{bank, sbUHF_WriteAddr->value(), sbUHF_WriteLength->value(), S(edUHF_WriteData)};
}

void UhfPage::btnUHF_ReadBlockClick()
{
    // The box is cleared first, so a refused or failed read leaves it empty instead of showing
    // earlier data.
    edUHF_ReadData->clear();
    UhfRequest req;
    if (const auto bad = BuildUhfRead(memoryForm(), req))
        return host_.ShowConversionError(*bad);
    if (const auto text = host_.ask(kUhfText, req, DecodeUhfRead))
        ShowDevice(edUHF_ReadData, Latin1(*text));
}

void UhfPage::btnUHF_WriteBlockClick()
{
    // The read box is cleared on a write as well, so it never shows data from before the write.
    edUHF_ReadData->clear();
    UhfRequest req;
    if (const auto bad = BuildUhfWrite(memoryForm(), req))
        return host_.ShowConversionError(*bad);
    // The write's answer is only checked for length (at least 8 bytes); its content is not shown.
    host_.ask(kUhfText, req, Checked<UhfWriteAnswerOk>);
}

// ---- Power and band ------------------------------------------------------------------

void UhfPage::btnGetPowerClick()
{
    const auto v = host_.ask(kUhfText, BuildUhfGetPower(), DecodeUhfPower);
    // v->index is empty when the answer's count byte is not 6 or its digits are not hexadecimal;
    // the list then keeps its selection.
    if (v && v->index)
        ShowDevice(cmbPower, *v->index);
}

void UhfPage::btnSetPowerClick()
{
    UhfRequest req;
    // A list without a selection is refused by the builder's index check.
    if (const auto bad = BuildUhfSetPower(cmbPower->currentIndex(), req))
        return host_.ShowConversionError(*bad);
    // A set answer only has to be exactly 8 bytes long.
    host_.ask(kUhfText, req, Checked<UhfSettingAnswerOk>);
}

void UhfPage::btnGetFrequencyClick()
{
    const auto v = host_.ask(kUhfText, BuildUhfGetBand(), DecodeUhfBand);
    // As with power, an answer whose count byte is not 6 leaves the band list as it is.
    if (v && v->index)
        ShowDevice(cmbFrequency, *v->index);
}

void UhfPage::btnSetFrequencyClick()
{
    UhfRequest req;
    if (const auto bad = BuildUhfSetBand(cmbFrequency->currentIndex(), req))
        return host_.ShowConversionError(*bad);
    host_.ask(kUhfText, req, Checked<UhfSettingAnswerOk>);
}
