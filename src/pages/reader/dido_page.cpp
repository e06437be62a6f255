/*
 * Builds the DI/DO page and turns its clicks into device exchanges through host_, using the
 * request builders and answer decoders of dido_records. The NO/NC group holds three rows of
 * sixteen boxes and two mode lists, which Get and Set exchange as one 8-byte record. The test
 * group holds round input lamps, sixteen output boxes, the Set DO button, the Auto DI/DO loop and
 * an analogue panel that stays hidden until a loop runs on an analogue model. Every answer is
 * written back into the same widgets it came from, so after an exchange the page shows what the
 * device reported. The builders must run before the constructor wires the buttons, because the
 * connections read the pointers the builders fill in.
 */
#include "dido_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Lamp edge length in pixels; MakeLamp also uses it to size the round mask.
constexpr int kLampSize = 16;
constexpr int kLampOff = 0xC0C0C0;  // before the first answer
constexpr int kLampRed = 0xFF0000;
constexpr int kLampGreen = 0x00C000;  // a set input in the answer to Set DO
constexpr int kLampWhite = 0xFFFFFF;  // a set input during the test

// Builds an object name from a prefix and a 1-based channel number; Name("chkDI", 3) gives
// "chkDI3".
std::string Name(const char *prefix, int n)
{
    return prefix + std::to_string(n);
}

QLabel *MakeLamp(QWidget *parent, const char *name)
{
    // The lamp is an empty label whose background colour is its whole display.
    auto *lamp = MakeLabel(parent, name, QString());
    lamp->setFixedSize(kLampSize, kLampSize);
    // The elliptic mask clips the square label to a circle of the same size.
    lamp->setMask(QRegion(0, 0, kLampSize, kLampSize, QRegion::Ellipse));
    // A lamp stays grey until showInputs paints it from an answer.
    SetBackground(lamp, kLampOff);
    return lamp;
}

}  // namespace

// Widgets are built first so that the Bind and connect calls below receive real button pointers
// and not the nullptr defaults.
DidoPage::DidoPage(PageHost &host, QWidget *parent) : Page(host, "tsDIDO", parent)
{
    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildNoNc());
    outer->addWidget(buildTest());
    outer->addStretch(1);

    // Only Get and Set go through the BindGet/BindSet helpers; the toggle, Set DO and Auto buttons
    // are plain clicked connections.
    BindGet(this, btnGetDIDONoNc, [this] { btnGetDIDONoNcClick(); });
    BindSet(this, btnSetDIDONoNc, [this] { btnSetDIDONoNcClick(); });
    connect(btnDINONC, &QPushButton::clicked, this, &DidoPage::btnDINONCClick);
    connect(btnDONONC, &QPushButton::clicked, this, &DidoPage::btnDONONCClick);
    connect(btnDIDOLINK, &QPushButton::clicked, this, &DidoPage::btnDIDOLINKClick);
    connect(btnSetDO, &QPushButton::clicked, this, &DidoPage::btnSetDOClick);
    connect(btnAutoDIDO, &QPushButton::clicked, this, &DidoPage::btnAutoDIDOClick);
}

QWidget *DidoPage::buildNoNc()
{
    gbDIDONoNc = MakeGroup(this, "gbDIDONoNc", QStringLiteral("DI NO/NC"));
    btnDINONC = MakeButton(gbDIDONoNc, "btnDINONC", QStringLiteral("DI"));
    btnDONONC = MakeButton(gbDIDONoNc, "btnDONONC", QStringLiteral("DO"));
    btnDIDOLINK = MakeButton(gbDIDONoNc, "btnDIDOLINK", QStringLiteral("LINK"));
    auto *g = new QGridLayout(gbDIDONoNc);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(1);
    g->addWidget(btnDINONC, 0, 0);
    g->addWidget(btnDONONC, 1, 0);
    g->addWidget(btnDIDOLINK, 2, 0);
    // Grid row 0 holds the DI sense boxes, row 1 the DO sense boxes and row 2 the links. Channel n
    // sits in column n, so column 0 is left for the row's toggle button.
    for (int i = 0; i < kDidoChannels; ++i) {
        const int n = i + 1;
        chkDI[i] = MakeCheck(gbDIDONoNc, Name("chkDI", n).c_str(), QString::number(n));
        chkDON[i] = MakeCheck(gbDIDONoNc, Name("chkDON", n).c_str(), QString::number(n));
        chkLINK[i] = MakeCheck(gbDIDONoNc, Name("chkLINK", n).c_str(), QStringLiteral("L%1").arg(n));
        g->addWidget(chkDI[i], 0, n);
        g->addWidget(chkDON[i], 1, n);
        g->addWidget(chkLINK[i], 2, n);
    }

    // Item orders are the mode bytes.
    lblDIMode = MakeLabel(gbDIDONoNc, "lblDIMode", QStringLiteral("DI Mode:"));
    // Item 1 ("Hold") is the starting DI mode, the same value loadDefaults and DidoNoNcForm use.
    cmbDIMode = MakeCombo(gbDIDONoNc, "cmbDIMode", {QStringLiteral("Normal"), QStringLiteral("Hold")}, 1);
    lblDOMode = MakeLabel(gbDIDONoNc, "lblDOMode", QStringLiteral("DO Mode:"));
    cmbDOMode = MakeCombo(gbDIDONoNc, "cmbDOMode", {QStringLiteral("Normal"), QStringLiteral("Restore")});
    btnGetDIDONoNc = MakeButton(gbDIDONoNc, "btnGetDIDONoNc", QStringLiteral("Get"));
    btnSetDIDONoNc = MakeButton(gbDIDONoNc, "btnSetDIDONoNc", QStringLiteral("Set DI DO NO/NC"));
    auto *modes = new QHBoxLayout;
    modes->addWidget(lblDIMode);
    modes->addWidget(cmbDIMode);
    modes->addSpacing(12);
    modes->addWidget(lblDOMode);
    modes->addWidget(cmbDOMode);
    modes->addStretch(1);
    modes->addWidget(btnGetDIDONoNc);
    modes->addWidget(btnSetDIDONoNc);
    // The modes row spans the toggle column plus the sixteen channel columns (1 + 16 = 17).
    g->addLayout(modes, 3, 0, 1, kDidoChannels + 1);
    // The stretch column to the right of channel 16 keeps the boxes packed to the left.
    g->setColumnStretch(kDidoChannels + 1, 1);
    return gbDIDONoNc;
}

QWidget *DidoPage::buildTest()
{
    gbDIDOTest = MakeGroup(this, "gbDIDOTest", QStringLiteral("DI/DO test"));

    gbGetDI = MakeGroup(gbDIDOTest, "gbGetDI", QString());
    auto *lamps = new QGridLayout(gbGetDI);
    lamps->setHorizontalSpacing(4);
    // Lamp i sits in column i of row 0 with its "DIn" caption under it in row 1, both centred.
    for (int i = 0; i < kDidoChannels; ++i) {
        const int n = i + 1;
        shDI[i] = MakeLamp(gbGetDI, Name("shDI", n).c_str());
        lblDI[i] = MakeLabel(gbGetDI, Name("lblDI", n).c_str(), QStringLiteral("DI%1").arg(n));
        lamps->addWidget(shDI[i], 0, i, Qt::AlignHCenter);
        lamps->addWidget(lblDI[i], 1, i, Qt::AlignHCenter);
    }
    // The stretch column after the last lamp keeps the lamps packed to the left.
    lamps->setColumnStretch(kDidoChannels, 1);

    gbSetDO = MakeGroup(gbDIDOTest, "gbSetDO", QString());
    auto *outputs = new QHBoxLayout(gbSetDO);
    outputs->setSpacing(2);
    for (int i = 0; i < kDidoChannels; ++i) {
        chkDO[i] = MakeCheck(gbSetDO, Name("chkDO", i + 1).c_str(), QString::number(i + 1));
        outputs->addWidget(chkDO[i]);
    }
    outputs->addStretch(1);

    btnSetDO = MakeButton(gbDIDOTest, "btnSetDO", QStringLiteral("Set DO"));
    lblAutoDelay = MakeLabel(gbDIDOTest, "lblAutoDelay", QStringLiteral("Delay:"));
    // Starts at "100", matching the kDidoTestDelayMs fallback that DidoTestDelayMs applies to a
    // non-number.
    edAutoDelay = MakeEdit(gbDIDOTest, "edAutoDelay", QStringLiteral("100"), 4);
    edAutoDelay->setMaximumWidth(50);
    lblAutoDelayUnit = MakeLabel(gbDIDOTest, "lblAutoDelayUnit", QStringLiteral("ms"));
    btnAutoDIDO = MakeButton(gbDIDOTest, "btnAutoDIDO", QStringLiteral("Auto DI/DO"));
    MarkLoopStart(btnAutoDIDO);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetDO);
    buttons->addSpacing(16);
    buttons->addWidget(lblAutoDelay);
    buttons->addWidget(edAutoDelay);
    buttons->addWidget(lblAutoDelayUnit);
    buttons->addWidget(btnAutoDIDO);
    buttons->addStretch(1);

    auto *box = new QVBoxLayout(gbDIDOTest);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(gbGetDI);
    box->addWidget(gbSetDO);
    box->addLayout(buttons);
    // The analogue panel lives inside the test group, so it appears under the test controls when
    // btnAutoDIDOClick shows it.
    box->addWidget(buildAnalog(gbDIDOTest));
    return gbDIDOTest;
}

QWidget *DidoPage::buildAnalog(QWidget *parent)
{
    gbAITest = MakeGroup(parent, "gbAITest", QStringLiteral("AI test"));
    auto *g = new QGridLayout(gbAITest);
    // Three channels per grid row, each taking four columns: label, raw value, scaled value, unit.
    // AI5 (i = 4) lands in row 1, columns 4 to 7.
    for (int i = 0; i < kAnalogChannels; ++i) {
        const int n = i + 1;
        lblAI[i] = MakeLabel(gbAITest, Name("lblAI", n).c_str(), QStringLiteral("AI%1:").arg(n));
        edAI[i] = MakeReadOnlyEdit(gbAITest, Name("edAI", n).c_str(), QStringLiteral("0"));
        edAV[i] = MakeReadOnlyEdit(gbAITest, Name("edAV", n).c_str(), QStringLiteral("0"));
        // AI1 to AI4 show volts and AI5, AI6 milliamperes, the same split DecodeDidoTest uses to
        // pick kVoltScale or kMilliampScale.
        lblAV[i] = MakeLabel(gbAITest, Name("lblAV", n).c_str(), i < 4 ? QStringLiteral("V") : QStringLiteral("mA"));
        edAI[i]->setMaximumWidth(60);
        edAV[i]->setMaximumWidth(60);
        const int row = i / 3;
        const int col = (i % 3) * 4;
        g->addWidget(lblAI[i], row, col);
        g->addWidget(edAI[i], row, col + 1);
        g->addWidget(edAV[i], row, col + 2);
        g->addWidget(lblAV[i], row, col + 3);
    }
    // Hidden by default; only btnAutoDIDOClick shows it, for an analogue model, and hides it again
    // when the loop ends.
    gbAITest->hide();
    return gbAITest;
}

void DidoPage::loadDefaults()
{
    // DI mode goes back to "Hold" and DO mode to "Normal".
    cmbDIMode->setCurrentIndex(1);
    cmbDOMode->setCurrentIndex(0);
    // Clears the DI sense, output and DO sense rows by writing an all-false CheckRow into each.
    for (const Row *row : {&chkDI, &chkDO, &chkDON})
        setRow(*row, CheckRow{});
}

CheckRow DidoPage::rowOf(const Row &boxes)
{
    CheckRow row{};
    for (int i = 0; i < kDidoChannels; ++i)
        row[i] = boxes[i]->isChecked();
    return row;
}

void DidoPage::setRow(const Row &boxes, const CheckRow &row)
{
    for (int i = 0; i < kDidoChannels; ++i)
        boxes[i]->setChecked(row[i]);
}

void DidoPage::showRow(const Row &boxes, const CheckRow &row)
{
    for (int i = 0; i < kDidoChannels; ++i)
        ShowDevice(boxes[i], row[i]);
}

// ---- NO/NC, modes and links ----------------------------------------------------------

void DidoPage::noNcExchange(std::span<const uint8_t> record)
{
    // An empty record asks the device for its settings (Get); an 8-byte record sets them (Set).
    // Either way the answer goes through DecodeDidoNoNc, and an answer that is not exactly 8 bytes
    // leaves every widget as it was.
    if (const auto a = host_.ask(kDidoNoNc, record, DecodeDidoNoNc)) {
        host_.ShowListChoice(cmbDIMode, a->diMode);
        host_.ShowListChoice(cmbDOMode, a->doMode);
        // The three rows are overwritten from the answer, so any box the device did not keep is
        // cleared again.
        showRow(chkDI, a->diNoNc);
        showRow(chkDON, a->doNoNc);
        showRow(chkLINK, a->link);
    }
}

void DidoPage::btnGetDIDONoNcClick()
{
    noNcExchange({});
}

void DidoPage::btnSetDIDONoNcClick()
{
    // The form is read straight from the widgets; a mode list with no selection has index -1.
    const DidoNoNcForm form{cmbDIMode->currentIndex(), cmbDOMode->currentIndex(), rowOf(chkDI), rowOf(chkDON),
                            rowOf(chkLINK)};
    uint8_t rec[kDidoRecordSize];
    // BuildDidoNoNc rejects a mode index outside its list, which includes -1, so nothing is sent
    // and the host reports the field.
    if (const auto bad = BuildDidoNoNc(form, rec))
        return host_.ShowConversionError(*bad);
    noNcExchange(rec);
}

// Only box 1 decides the result: with box 1 checked the whole row is cleared, otherwise all
// sixteen are checked, even when some already were.
void DidoPage::btnDINONCClick() { setRow(chkDI, ToggledRow(rowOf(chkDI))); }
void DidoPage::btnDONONCClick() { setRow(chkDON, ToggledRow(rowOf(chkDON))); }
void DidoPage::btnDIDOLINKClick() { setRow(chkLINK, ToggledRow(rowOf(chkLINK))); }

// ---- Outputs -----------------------------------------------------------------------

void DidoPage::showInputs(uint16_t inputs, int set)
{
    // inputs 0x0005 paints lamps 1 and 3 in the `set` colour and the other fourteen red.
    for (int i = 0; i < kDidoChannels; ++i)
        SetBackground(shDI[i], (inputs >> i) & 1 ? set : kLampRed);
}

void DidoPage::btnSetDOClick()
{
    // The record is 8 bytes: zeros, with the output mask in bytes 2-3.
    uint8_t rec[kDidoRecordSize];
    BuildOutputs(RowMask(rowOf(chkDO)), rec);
    if (const auto a = host_.ask(kDoOutputs, rec, DecodeDidoStates)) {
        // Green marks a set input in a Set DO answer; the test loop uses white instead, so the two
        // sources can be told apart.
        showInputs(a->inputs, kLampGreen);
        // The output boxes are rewritten from the device's reported outputs, so a box the device
        // did not switch reverts.
        showRow(chkDO, RowFromMask(a->outputs));
    }
}

// ---- Live test -------------------------------------------------------------------

void DidoPage::showTest(const DidoTestView &v)
{
    // Input lamps are refreshed on every decoded answer; analogue fields only when the answer
    // carried the readings (40 bytes).
    showInputs(v.inputs, kLampWhite);
    if (!v.analog)
        return;
    for (int i = 0; i < kAnalogChannels; ++i) {
        ShowDevice(edAI[i], Q(v.raw[i]));
        ShowDevice(edAV[i], Q(v.scaled[i]));
    }
}

void DidoPage::btnAutoDIDOClick()
{
    // Read once before the loop, so editing the delay while the loop runs has no effect until the
    // next run.
    const int delay = DidoTestDelayMs(S(edAutoDelay));
    const uint16_t model = host_.IdentifiedModel();
    // Analogue models use kAnalogTest, every other model uses kDoOutputs; the model is read once,
    // when the loop starts.
    const uint16_t command = DidoTestCommand(model);

    // The output boxes stay usable: toggling them is what the test is for.
    if (!host_.BeginLoop(this, {gbSetDO, gbGetDI, gbAITest}))
        return;
    // Remembers whether the NO/NC group was visible, so the end of the loop restores that state
    // and does not simply show it.
    const bool noNcShown = !gbDIDONoNc->isHidden();
    gbDIDONoNc->hide();
    if (IsAnalogModel(model))
        gbAITest->show();

    DidoTestOutputs outputs;
    // The loop runs until the host reports a stop request or that the loop must end; both are
    // checked again after each event pass.
    while (!host_.StopRequested() && !host_.LoopMustEnd()) {
        host_.ShowPage(this);
        // Lets the user toggle output boxes and press stop while the loop runs.
        QCoreApplication::processEvents();
        // A stop pressed during processEvents ends the loop here, before another command is sent.
        if (host_.StopRequested() || host_.LoopMustEnd())
            break;
        // The mask is read from the boxes on every cycle, so a toggle made during the previous
        // pause is picked up now.
        const uint16_t mask = RowMask(rowOf(chkDO));
        uint8_t rec[kDidoRecordSize];
        // Length 0 means the mask equals the one the device last took; the command is then sent
        // with no data and only reads the states.
        const size_t length = outputs.request(mask, rec);
        std::optional<DidoTestView> view;
        // Only a return of 1 counts as a completed exchange; the response buffer is decoded only
        // in that case.
        if (host_.SendCommand(command, length ? rec : nullptr, 0, int(length)) == 1) {
            const ResponseBuffer &r = host_.response();
            view = DecodeDidoTest(r.data, size_t(r.dataLength));
        }
        // Called on every cycle: a failed send and an answer of unreadable length both count as
        // failures, and the mask is recorded as taken only on success.
        outputs.exchanged(mask, length, view.has_value());
        if (view)
            showTest(*view);
        QCoreApplication::processEvents();
        // The pause sits between two event passes so that clicks made just before and during it
        // are handled before the next stop check.
        host_.Wait(delay);
        QCoreApplication::processEvents();
    }

    // Success means at least one exchange and no failed exchange during the whole run.
    host_.ShowResult(outputs.ok());
    gbAITest->hide();
    // Puts the NO/NC group back to the visibility recorded before the loop.
    gbDIDONoNc->setVisible(noNcShown);
    // EndLoop runs only on paths where BeginLoop succeeded, because a failed BeginLoop returns
    // before any state is changed.
    host_.EndLoop();
}
