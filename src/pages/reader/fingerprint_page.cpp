/*
 * Drives the fingerprint reader from a Qt page: the slot store, the facility code and the raw
 * template of a slot. Each handler takes a snapshot of the widgets with form() and passes it to a
 * builder from fingerprint_records. The builder either fills a fixed-size byte record or returns a
 * FieldError. On an error the handler shows the conversion message and sends nothing. Otherwise
 * host_.ask sends the record under a command code with a decoder, and ShowDevice writes any
 * decoded answer back into the same widgets the next form() reads.
 */
#include "fingerprint_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

// The fingerprint group gets stretch 1 so the template memo takes any spare height, while the
// facility row keeps its natural height.
FingerprintPage::FingerprintPage(PageHost &host, QWidget *parent) : Page(host, "tsFingerprint", parent)
{
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildFingerprint(), 1);
    outer->addWidget(buildFacility());

    // The connections come after the two build calls because the button and scroll bar pointers
    // stay null until those calls create the widgets.
    connect(btnCheckFinger, &QPushButton::clicked, this, &FingerprintPage::btnCheckFingerClick);
    connect(btnAddFinger, &QPushButton::clicked, this, &FingerprintPage::btnAddFingerClick);
    connect(btnDelFinger, &QPushButton::clicked, this, &FingerprintPage::btnDelFingerClick);
    BindSet(this, btnSetFingerID, [this] { btnSetFingerIDClick(); });
    BindGet(this, btnGetFingerID, [this] { btnGetFingerIDClick(); });
    connect(btnDelAllFinger, &QPushButton::clicked, this, &FingerprintPage::btnDelAllFingerClick);
    BindSet(this, btnFingerFacility, [this] { btnFingerFacilityClick(); });
    BindGet(this, btnGetFingerFacility, [this] { btnGetFingerFacilityClick(); });
    BindGet(this, btnGetTemplate, [this] { btnGetTemplateClick(); });
    BindSet(this, btnPutTemplate, [this] { btnPutTemplateClick(); });
    // Keeps pnFingerNo showing the slot the scroll bar selects; without this the panel would keep
    // showing its initial kFingerSlotMin.
    connect(sbFingerNo, &QScrollBar::valueChanged, this, &FingerprintPage::sbFingerNoChange);
}

QWidget *FingerprintPage::buildFingerprint()
{
    gbFingerprint = MakeGroup(this, "gbFingerprint", QStringLiteral("Fingerprint"));
    lblFingerNo = MakeLabel(gbFingerprint, "lblFingerNo", QStringLiteral("Finger No :"));
    sbFingerNo = new QScrollBar(Qt::Horizontal, gbFingerprint);
    sbFingerNo->setObjectName(QStringLiteral("sbFingerNo"));
    // The range equals the slot bounds that CheckSlot enforces, so a slot taken from the scroll
    // bar normally passes that check.
    sbFingerNo->setRange(kFingerSlotMin, kFingerSlotMax);
    sbFingerNo->setValue(kFingerSlotMin);
    sbFingerNo->setMinimumWidth(200);
    pnFingerNo = MakePanel(gbFingerprint, "pnFingerNo", QString::number(kFingerSlotMin));
    lblFingerUID = MakeLabel(gbFingerprint, "lblFingerUID", QStringLiteral("UID :"));
    // Sixteen hexadecimal digits are the eight UID bytes that the builders place least significant
    // first.
    edFingerUID = MakeEdit(gbFingerprint, "edFingerUID", QStringLiteral("0000000000000000"), 16);
    edFingerUID->setMinimumWidth(160);
    chkFingerDuress = MakeCheck(gbFingerprint, "chkFingerDuress", QStringLiteral("Duress fingerprint"));
    btnCheckFinger = MakeButton(gbFingerprint, "btnCheckFinger", QStringLiteral("Fingerprint ON"));
    btnAddFinger = MakeButton(gbFingerprint, "btnAddFinger", QStringLiteral("Add FingerPrint"));
    btnDelFinger = MakeButton(gbFingerprint, "btnDelFinger", QStringLiteral("Del FingerPrint"));
    btnSetFingerID = MakeButton(gbFingerprint, "btnSetFingerID", QStringLiteral("Set Finger UID"));
    btnGetFingerID = MakeButton(gbFingerprint, "btnGetFingerID", QStringLiteral("Get Finger UID"));
    btnDelAllFinger = MakeButton(gbFingerprint, "btnDelAllFinger", QStringLiteral("Del All FingerPrint"));
    btnGetTemplate = MakeButton(gbFingerprint, "btnGetTemplate", QStringLiteral("Read Template"));
    btnPutTemplate = MakeButton(gbFingerprint, "btnPutTemplate", QStringLiteral("Write Template"));
    moFingerTemp = new QPlainTextEdit(gbFingerprint);
    moFingerTemp->setObjectName(QStringLiteral("moFingerTemp"));
    // The template arrives as one unbroken run of hexadecimal digits, so only WrapAnywhere can
    // break it across lines.
    moFingerTemp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    moFingerTemp->setWordWrapMode(QTextOption::WrapAnywhere);

    auto *slot = new QHBoxLayout;
    slot->addWidget(lblFingerNo);
    slot->addWidget(sbFingerNo, 1);
    slot->addWidget(pnFingerNo);
    slot->addSpacing(12);
    slot->addWidget(lblFingerUID);
    slot->addWidget(edFingerUID);
    slot->addWidget(chkFingerDuress);
    auto *buttons = new QGridLayout;
    buttons->addWidget(btnCheckFinger, 0, 0);
    buttons->addWidget(btnAddFinger, 0, 1);
    buttons->addWidget(btnDelFinger, 0, 2);
    buttons->addWidget(btnDelAllFinger, 0, 3);
    buttons->addWidget(btnSetFingerID, 1, 0);
    buttons->addWidget(btnGetFingerID, 1, 1);
    buttons->addWidget(btnGetTemplate, 1, 2);
    buttons->addWidget(btnPutTemplate, 1, 3);
    auto *box = new QVBoxLayout(gbFingerprint);
    box->setContentsMargins(4, 4, 4, 4);
    box->addLayout(slot);
    box->addLayout(buttons);
    box->addWidget(moFingerTemp, 1);
    return gbFingerprint;
}

QWidget *FingerprintPage::buildFacility()
{
    // The facility group has no title; its label names the field.
    gbFingerFacility = MakeGroup(this, "gbFingerFacility", QString());
    lblFingerFacility = MakeLabel(gbFingerFacility, "lblFingerFacility", QStringLiteral("Facility Code :"));
    edFingerFacility = MakeEdit(gbFingerFacility, "edFingerFacility", QStringLiteral("0000000000000000"), 16);
    edFingerFacility->setMinimumWidth(160);
    btnFingerFacility =
        MakeButton(gbFingerFacility, "btnFingerFacility", QStringLiteral("Set Fingerprint Facility"));
    btnGetFingerFacility = MakeButton(gbFingerFacility, "btnGetFingerFacility", QStringLiteral("Get"));
    auto *row = new QHBoxLayout(gbFingerFacility);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(lblFingerFacility);
    row->addWidget(edFingerFacility);
    row->addWidget(btnFingerFacility);
    row->addWidget(btnGetFingerFacility);
    row->addStretch(1);
    return gbFingerFacility;
}

// Reads every widget on each call, so a builder always sees what is on screen now. The memo text
// goes to the records code through toStdString.
FingerprintForm FingerprintPage::form() const
{
    return FingerprintForm{sbFingerNo->value(), S(edFingerUID), chkFingerDuress->isChecked(), S(edFingerFacility),
                           moFingerTemp->toPlainText().toStdString()};
}

void FingerprintPage::sbFingerNoChange()
{
    pnFingerNo->setText(QString::number(sbFingerNo->value()));
}

// ---- Store -------------------------------------------------------------------------

void FingerprintPage::btnCheckFingerClick()
{
    // This record has a fixed content, so the check request cannot be refused and no conversion
    // message is possible.
    uint8_t rec[kFingerRequestSize];
    BuildFingerCheck(rec);
    // The readiness replaces "Command ok." on the result line, which clears itself;
    // the link's state in the status box stays as it is.
    if (const auto a = host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerCheck))
        host_.ShowMessageLine(a->ready, QLatin1String(a->text()));
}

// Add uses a slot-only 8-byte request but takes DecodeFingerUidAck, which accepts only a 16-byte
// answer.
void FingerprintPage::btnAddFingerClick()
{
    uint8_t rec[kFingerRequestSize];
    // Returning the void call ends the handler, so a refused slot never reaches the device.
    if (const auto bad = BuildFingerAdd(form(), rec))
        return host_.ShowConversionError(*bad);
    host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerUidAck);
}

// Delete succeeds only on an 8-byte answer, unlike Add.
void FingerprintPage::btnDelFingerClick()
{
    uint8_t rec[kFingerRequestSize];
    if (const auto bad = BuildFingerDelete(form(), rec))
        return host_.ShowConversionError(*bad);
    host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerAck);
}

void FingerprintPage::btnSetFingerIDClick()
{
    // The 16-byte record is the 8-byte store header followed by the UID, so a bad UID text refuses
    // the request as well as a bad slot.
    uint8_t rec[kFingerUidRequestSize];
    if (const auto bad = BuildFingerSetUid(form(), rec))
        return host_.ShowConversionError(*bad);
    host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerUidAck);
}

void FingerprintPage::btnGetFingerIDClick()
{
    uint8_t rec[kFingerRequestSize];
    if (const auto bad = BuildFingerGetUid(form(), rec))
        return host_.ShowConversionError(*bad);
    // A successful answer overwrites both the UID edit and the duress check, so a following Set
    // Finger UID sends what was read unless the user edits it.
    if (const auto a = host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerUid)) {
        ShowDevice(edFingerUID, Q(a->uid));
        ShowDevice(chkFingerDuress, a->duress);
    }
}

void FingerprintPage::btnDelAllFingerClick()
{
    // Delete All takes no slot from the form and cannot be refused.
    uint8_t rec[kFingerRequestSize];
    BuildFingerDeleteAll(rec);
    host_.ask(kFingerStore, std::span<const uint8_t>(rec), DecodeFingerAck);
}

// ---- Facility code -----------------------------------------------------------------

void FingerprintPage::btnFingerFacilityClick()
{
    uint8_t rec[kFacilityRecordSize];
    if (const auto bad = BuildFingerFacility(form(), rec))
        return host_.ShowConversionError(*bad);
    // The facility answer must be exactly as long as the 16-byte request to count as success.
    host_.ask(kFingerFacility, std::span<const uint8_t>(rec), AnswerOfLength{kFacilityRecordSize});
}

void FingerprintPage::btnGetFingerFacilityClick()
{
    // Get sends the command code alone, with no request bytes.
    if (const auto a = host_.ask(kFingerFacility, DecodeFingerFacility))
        ShowDevice(edFingerFacility, Q(*a));
}

// ---- Templates ---------------------------------------------------------------------

void FingerprintPage::btnGetTemplateClick()
{
    uint8_t rec[kFingerRequestSize];
    // A bad slot refuses the read before the memo is cleared, so the old text stays on a refusal.
    if (const auto bad = BuildTemplateRead(form(), rec))
        return host_.ShowConversionError(*bad);
    // An old template must not pass for this slot's while the read runs or fails.
    moFingerTemp->clear();
    // repaint paints at once, so the empty memo is visible before the exchange, which returns only
    // with its answer.
    moFingerTemp->repaint();
    // Template exchanges use AskCommand to carry kFingerTemplateTimeoutMs (1000 ms) instead of the
    // default wait.
    const AskCommand command(kFingerTemplate, kFingerTemplateTimeoutMs);
    // Only the 520-byte answer decodes. On any other answer the memo stays empty and the UID and
    // duress widgets keep their values.
    if (const auto a = host_.ask(command, std::span<const uint8_t>(rec), DecodeTemplate)) {
        ShowDevice(edFingerUID, Q(a->uid));
        ShowDevice(chkFingerDuress, a->duress);
        ShowDevice(moFingerTemp, Q(a->templateText));
    }
}

void FingerprintPage::btnPutTemplateClick()
{
    uint8_t rec[kTemplateRecordSize];
    // ParseTemplateText runs inside the builder, so a memo with a broken pair or more than 504
    // pairs is refused before anything is sent.
    if (const auto bad = BuildTemplateWrite(form(), rec))
        return host_.ShowConversionError(*bad);
    const AskCommand command(kFingerTemplate, kFingerTemplateTimeoutMs);
    host_.ask(command, std::span<const uint8_t>(rec), DecodeFingerAck);
}
