/*
 * Builds the single-loop exciter page in three columns and wires its buttons to exchanges through
 * host_.ask. The mode set, the sync button and all six preset buttons send a kExciterMode record,
 * and each one passes it to modeExchange. A mode get passes no record to modeExchange. The LED
 * message mode is read and written together with two delay boxes of another page, which are found
 * by object name from window(). Each set first runs a builder that either fills the record or
 * names a refused field. On a refusal the error is shown and nothing is sent.
 */
#include "pulsar_s_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/widget_lookup.h"

namespace {

// The READER page's delay boxes that the message mode carries.
const QString kReaderLedDelay = QStringLiteral("edMessageLedDelay");
const QString kReaderBeepDelay = QStringLiteral("edMessageBeepDelay");

// Wraps MakeLabel so the fixed captions below can be passed as plain Latin-1 C strings.
QLabel *Label(QWidget *parent, const char *name, const char *text)
{
    return MakeLabel(parent, name, QString::fromLatin1(text));
}

}  // namespace

PulsarSPage::PulsarSPage(PageHost &host, QWidget *parent) : Page(host, "tsPulsarS", parent)
{
    // Three columns: the mode, the LED and area ID, the presets.
    auto *middle = new QVBoxLayout;
    // The LED and area ID groups stack in the middle column, and the stretch keeps them at the
    // top.
    middle->addWidget(buildLed());
    middle->addWidget(buildAreaId());
    middle->addStretch(1);
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    // AlignTop keeps the side columns at their natural height instead of stretching them to the
    // middle column.
    outer->addWidget(buildMode(), 0, Qt::AlignTop);
    outer->addLayout(middle);
    outer->addWidget(buildPresets(), 0, Qt::AlignTop);
    outer->addStretch(1);

    BindGet(this, btnGetExciter, [this] { btnGetExciterClick(); });
    BindSet(this, btnSetExciter, [this] { btnSetExciterClick(); });
    // The sync and preset buttons connect straight to their slots, while the get/set pairs go
    // through BindGet and BindSet.
    connect(btnExciterSync, &QPushButton::clicked, this, &PulsarSPage::btnExciterSyncClick);
    connect(btnSetExciter21, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter21Click);
    connect(btnSetExciter22, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter22Click);
    connect(btnSetExciter41, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter41Click);
    connect(btnSetExciter42, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter42Click);
    connect(btnSetExciter43, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter43Click);
    connect(btnSetExciter44, &QPushButton::clicked, this, &PulsarSPage::btnSetExciter44Click);
    BindGet(this, btnGetMessageMode2, [this] { btnGetMessageMode2Click(); });
    BindSet(this, btnSetMessageMode2, [this] { btnSetMessageMode2Click(); });
    BindGet(this, btnGetExID, [this] { btnGetExIDClick(); });
    BindSet(this, btnSetExID, [this] { btnSetExIDClick(); });
}

QWidget *PulsarSPage::buildMode()
{
    gbExciter = MakeGroup(this, "gbExciter", QString());
    QWidget *g = gbExciter;
    // Index 0 is "Slave" and 1 is "Master"; modeForm passes this index unchanged to the builders.
    cmbExciterMode = MakeCombo(g, "cmbExciterMode", {QStringLiteral("Slave"), QStringLiteral("Master")}, 0);
    lblExciterDelay = Label(g, "lblExciterDelay", "Delay:");
    // Delay and Loop are typed in units of 10 ms, as their unit labels say: the default loop of 30
    // means 300 ms.
    edExciterDelay = MakeEdit(g, "edExciterDelay", QStringLiteral("0"), 3);
    lblExciterDelayUnit = Label(g, "lblExciterDelayUnit", "x10ms");
    lblExciterLoop = Label(g, "lblExciterLoop", "Loop:");
    edExciterLoop = MakeEdit(g, "edExciterLoop", QStringLiteral("30"), 3);
    lblExciterLoopUnit = Label(g, "lblExciterLoopUnit", "x10ms");
    lblExciterPower = Label(g, "lblExciterPower", "Power:");
    // The power box is read by the mode set, the sync and every preset, so it is the one value the
    // presets take from the form.
    edExciterPower = MakeEdit(g, "edExciterPower", QStringLiteral("2"), 1);
    btnGetExciter = MakeButton(g, "btnGetExciter", QStringLiteral("Get"));
    btnSetExciter = MakeButton(g, "btnSetExciter", QStringLiteral("Set Exciter Mode"));
    btnExciterSync = MakeButton(g, "btnExciterSync", QStringLiteral("Send Exciter Sync"));
    for (QLineEdit *e : {edExciterDelay, edExciterLoop, edExciterPower})
        e->setMaximumWidth(50);

    auto *grid = new QGridLayout(gbExciter);
    grid->addWidget(cmbExciterMode, 0, 0, 1, 3);
    grid->addWidget(lblExciterDelay, 1, 0);
    grid->addWidget(edExciterDelay, 1, 1);
    grid->addWidget(lblExciterDelayUnit, 1, 2);
    grid->addWidget(lblExciterLoop, 2, 0);
    grid->addWidget(edExciterLoop, 2, 1);
    grid->addWidget(lblExciterLoopUnit, 2, 2);
    grid->addWidget(lblExciterPower, 3, 0);
    grid->addWidget(edExciterPower, 3, 1);
    grid->addWidget(btnGetExciter, 4, 0);
    grid->addWidget(btnSetExciter, 4, 1, 1, 3);
    grid->addWidget(btnExciterSync, 5, 1, 1, 3);
    return gbExciter;
}

QWidget *PulsarSPage::buildPresets()
{
    // The presets column is a plain container with zero margins, so the two groups line up with
    // the other columns' group frames.
    auto *box = new QWidget(this);
    gbExciter2 = MakeGroup(box, "gbExciter2", QStringLiteral("Exciter x 2 Mode"));
    btnSetExciter21 = MakeButton(gbExciter2, "btnSetExciter21", QStringLiteral("Set Exciter #1"));
    btnSetExciter22 = MakeButton(gbExciter2, "btnSetExciter22", QStringLiteral("Set Exciter #2"));
    auto *two = new QVBoxLayout(gbExciter2);
    two->addWidget(btnSetExciter21);
    two->addWidget(btnSetExciter22);

    gbExciter4 = MakeGroup(box, "gbExciter4", QStringLiteral("Exciter x 4 Mode"));
    btnSetExciter41 = MakeButton(gbExciter4, "btnSetExciter41", QStringLiteral("Set Exciter #1"));
    btnSetExciter42 = MakeButton(gbExciter4, "btnSetExciter42", QStringLiteral("Set Exciter #2"));
    btnSetExciter43 = MakeButton(gbExciter4, "btnSetExciter43", QStringLiteral("Set Exciter #3"));
    btnSetExciter44 = MakeButton(gbExciter4, "btnSetExciter44", QStringLiteral("Set Exciter #4"));
    auto *four = new QVBoxLayout(gbExciter4);
    for (QPushButton *b : {btnSetExciter41, btnSetExciter42, btnSetExciter43, btnSetExciter44})
        four->addWidget(b);

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(gbExciter2);
    column->addWidget(gbExciter4);
    column->addStretch(1);
    return box;
}

QWidget *PulsarSPage::buildLed()
{
    gbExciterLed = MakeGroup(this, "gbExciterLed", QString());
    // The last argument picks the default item: index 4 is "Red LED (10%)", the same index
    // loadDefaults restores.
    cmbMessageLed2 = MakeCombo(gbExciterLed, "cmbMessageLed2",
                               {QStringLiteral("LED Off"), QStringLiteral("Red LED"), QStringLiteral("Green LED"),
                                QStringLiteral("Blue LED"), QStringLiteral("Red LED (10%)"),
                                QStringLiteral("Green LED (10%)"), QStringLiteral("Blue LED (10%)")},
                               4);
    chkActiveLed2 = MakeCheck(gbExciterLed, "chkActiveLed2", QStringLiteral("Active"), true);
    btnGetMessageMode2 = MakeButton(gbExciterLed, "btnGetMessageMode2", QStringLiteral("Get"));
    btnSetMessageMode2 = MakeButton(gbExciterLed, "btnSetMessageMode2", QStringLiteral("Set Message Mode"));
    auto *grid = new QGridLayout(gbExciterLed);
    grid->addWidget(cmbMessageLed2, 0, 0, 1, 2);
    grid->addWidget(chkActiveLed2, 0, 2);
    grid->addWidget(btnGetMessageMode2, 1, 0);
    grid->addWidget(btnSetMessageMode2, 1, 1, 1, 2);
    return gbExciterLed;
}

QWidget *PulsarSPage::buildAreaId()
{
    gbExID = MakeGroup(this, "gbExID", QStringLiteral("Area ID"));
    lblExID = Label(gbExID, "lblExID", "Area ID:");
    edExID = MakeEdit(gbExID, "edExID", QStringLiteral("0001"), 4);
    edExID->setMaximumWidth(60);
    btnGetExID = MakeButton(gbExID, "btnGetExID", QStringLiteral("Get"));
    btnSetExID = MakeButton(gbExID, "btnSetExID", QStringLiteral("Set Area ID"));
    auto *grid = new QGridLayout(gbExID);
    grid->addWidget(lblExID, 0, 0);
    grid->addWidget(edExID, 0, 1);
    grid->addWidget(btnGetExID, 1, 0);
    grid->addWidget(btnSetExID, 1, 1);
    return gbExID;
}

// loadDefaults resets the mode and LED controls but leaves edExID as it is.
void PulsarSPage::loadDefaults()
{
    cmbExciterMode->setCurrentIndex(0);
    edExciterDelay->setText(QStringLiteral("0"));
    edExciterLoop->setText(QStringLiteral("30"));
    edExciterPower->setText(QStringLiteral("2"));
    cmbMessageLed2->setCurrentIndex(4);
    chkActiveLed2->setChecked(true);
    // The delay boxes belong to another page, so they are reached by name from the top-level
    // window() rather than through a member.
    SetControlText(window(), kReaderLedDelay, QStringLiteral("30"));
    SetControlText(window(), kReaderBeepDelay, QStringLiteral("30"));
}

// ---- Exciter mode --------------------------------------------------------------------

ExciterModeForm PulsarSPage::modeForm() const
{
    // The combo index and the raw box texts are bundled unparsed; BuildExciterMode and
    // BuildExciterSync do the checking.
    return ExciterModeForm{cmbExciterMode->currentIndex(), S(edExciterDelay), S(edExciterLoop), S(edExciterPower)};
}

void PulsarSPage::modeExchange(const uint8_t *record, bool showPower)
{
    // A null record gives an empty span, which makes the exchange a read; otherwise exactly
    // kExciterRecordSize bytes are sent.
    const std::span<const uint8_t> request(record, record ? kExciterRecordSize : 0);
    // When no decoded answer comes back, every control keeps what it showed before.
    if (const auto v = host_.ask(kExciterMode, request, DecodeExciterMode)) {
        host_.ShowListChoice(cmbExciterMode, v->mode);
        ShowDevice(edExciterDelay, Q(v->delay));
        ShowDevice(edExciterLoop, Q(v->loop));
        // Only the sync passes false, so the power box is overwritten for gets, sets and presets.
        if (showPower)
            ShowDevice(edExciterPower, Q(v->power));
    }
}

void PulsarSPage::btnGetExciterClick()
{
    // A get sends no record but still shows every field of the answer, power included.
    modeExchange(nullptr, true);
}

void PulsarSPage::btnSetExciterClick()
{
    uint8_t rec[kExciterRecordSize];
    if (const auto bad = BuildExciterMode(modeForm(), rec))
        return host_.ShowConversionError(*bad);
    modeExchange(rec, true);
}

void PulsarSPage::btnExciterSyncClick()
{
    uint8_t rec[kExciterRecordSize];
    if (const auto bad = BuildExciterSync(modeForm(), rec))
        return host_.ShowConversionError(*bad);
    // The sync carries power 0; the power box keeps what the user typed.
    modeExchange(rec, false);
}

void PulsarSPage::preset(ExciterPreset p)
{
    uint8_t rec[kExciterRecordSize];
    // The preset builder reads only the enumerator and the power box. The mode, delay and loop
    // boxes are not read. The answer then overwrites those boxes with what the device took.
    if (const auto bad = BuildExciterPreset(p, S(edExciterPower), rec))
        return host_.ShowConversionError(*bad);
    modeExchange(rec, true);
}

// Each preset button maps to one ExciterPreset: the first digit is the exciter count (2 or 4) and
// the second is this exciter's position.
void PulsarSPage::btnSetExciter21Click() { preset(ExciterPreset::Of2No1); }
void PulsarSPage::btnSetExciter22Click() { preset(ExciterPreset::Of2No2); }
void PulsarSPage::btnSetExciter41Click() { preset(ExciterPreset::Of4No1); }
void PulsarSPage::btnSetExciter42Click() { preset(ExciterPreset::Of4No2); }
void PulsarSPage::btnSetExciter43Click() { preset(ExciterPreset::Of4No3); }
void PulsarSPage::btnSetExciter44Click() { preset(ExciterPreset::Of4No4); }

// ---- LED message mode ----------------------------------------------------------------

void PulsarSPage::messageExchange(const uint8_t *record)
{
    // The message mode record uses kReaderSettingsSize rather than kExciterRecordSize; a null
    // record again means a read.
    const std::span<const uint8_t> request(record, record ? kReaderSettingsSize : 0);
    if (const auto a = host_.ask(kMessageMode, request, DecodeMessageMode)) {
        ShowDevice(chkActiveLed2, a->active);
        // The answer's LED byte is matched against kExciterLedItems before it selects an item in
        // the list.
        host_.ShowListChoice(cmbMessageLed2, ListIndexFromByte(a->ledIndex, kExciterLedItems));
        // The delays are READER's boxes: they show what the device holds, so the Set
        // sends them back instead of whatever READER showed before.
        ShowDeviceText(window(), kReaderLedDelay, QString::number(a->ledDelay));
        ShowDeviceText(window(), kReaderBeepDelay, QString::number(a->beepDelay));
    }
}

void PulsarSPage::btnGetMessageMode2Click()
{
    messageExchange(nullptr);
}

void PulsarSPage::btnSetMessageMode2Click()
{
    // The form's order is LED index, active flag, LED delay text and beep delay text; the delays
    // are read from the other page's boxes at click time.
    const ExciterMessageForm form{cmbMessageLed2->currentIndex(), chkActiveLed2->isChecked(),
                                  ControlText(window(), kReaderLedDelay).toStdString(),
                                  ControlText(window(), kReaderBeepDelay).toStdString()};
    uint8_t rec[kReaderSettingsSize];
    if (const auto bad = BuildExciterMessageMode(form, rec))
        return host_.ShowConversionError(*bad);
    messageExchange(rec);
}

// ---- Area ID -------------------------------------------------------------------------

void PulsarSPage::btnGetExIDClick()
{
    // On a read the area ID box is overwritten only when an ID is decoded.
    if (const auto id = host_.ask(kExciterAreaId, DecodeExciterAreaId))
        ShowDevice(edExID, Q(*id));
}

void PulsarSPage::btnSetExIDClick()
{
    uint8_t rec[kExciterRecordSize];
    // The box text goes to the builder as typed, and the default "0001" sits within the box's
    // four-character limit.
    if (const auto bad = BuildExciterAreaId(S(edExID), rec))
        return host_.ShowConversionError(*bad);
    if (const auto id = host_.ask(kExciterAreaId, rec, DecodeExciterAreaId))
        ShowDevice(edExID, Q(*id));
}
