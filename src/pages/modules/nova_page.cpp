/*
 * Builds the Nova reader page: three groups for touch sensor, DI/DO mode and BT/Orbit, each with a
 * Set and a Get button. Each group has a form reader that copies its widgets into a plain form
 * struct, and a show function that writes a decoded answer back. A Set handler passes the form to
 * a record builder and stops through RefuseField if a field is refused. Otherwise it sends the
 * record with host_.ask and shows the decoded answer. A Get handler sends only the command.
 * Ticking Controller Mode rewrites two output combos locally before anything is sent.
 */
#include "nova_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "radio_page_view.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {
// The two lists hold the same five choices in a different order, so the same index means different
// things on the two tabs: index 0 is Auto for RS485 but Touch Key for Wiegand.
const QStringList kRs485Outputs{"Auto", "Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Tag Read"};
const QStringList kWiegandOutputs{"Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Auto", "Tag Read"};
// Shared by the Touch Key and IR Sensor combos, which differ only in their default index.
const QStringList kTriggers{"CALL", "DI4", "DI5", "DISABLE"};

// Builds numbered object names; for example, ("lblNovaDO", 3, "Time") gives "lblNovaDO3Time".
QByteArray Numbered(const char *prefix, int n, const char *suffix = "")
{
    return QByteArray(prefix) + QByteArray::number(n) + suffix;
}

// Label and control pairs, one per row.
QGridLayout *Rows(QWidget *parent, std::initializer_list<std::pair<QLabel *, QWidget *>> rows)
{
    auto *grid = new QGridLayout(parent);
    grid->setVerticalSpacing(3);
    int r = 0;
    for (const auto &[l, w] : rows) {
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r++, 1);
    }
    // The empty row after the last pair takes the extra height and keeps the pairs at the top. A
    // caller that adds rows below must move this stretch.
    grid->setRowStretch(r, 1);
    return grid;
}
}  // namespace

NovaPage::NovaPage(PageHost &host, QWidget *parent) : Page(host, "tsNova", parent)
{
    // The builders create every widget that the layout and the connections below use, so they must
    // run first.
    buildTouch();
    buildDiDo();
    buildBtOrbit();
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbNovaSetTouchSensor, 0, Qt::AlignTop);
    // The groups appear left to right as Touch Sensor, BT/Orbit, DI/DO, which is not the order
    // they are built in.
    outer->addWidget(gbNovaBTOrbit, 0, Qt::AlignTop);
    outer->addWidget(gbNovaDIDO, 0, Qt::AlignTop);
    outer->addStretch(1);

    BindSet(this, btnSetNovaTouchSensor, [this] { btnSetNovaTouchSensorClick(); });
    BindGet(this, btnGetNovaTouchSensor, [this] { btnGetNovaTouchSensorClick(); });
    BindSet(this, btnSetNovaDIDO, [this] { btnSetNovaDIDOClick(); });
    BindGet(this, btnGetNovaDIDO, [this] { btnGetNovaDIDOClick(); });
    BindSet(this, btnSetNovaBtOrbit, [this] { btnSetNovaBtOrbitClick(); });
    BindGet(this, btnGetNovaBtOrbit, [this] { btnGetNovaBtOrbitClick(); });
    // Connected to clicked rather than toggled, and Qt emits clicked for user clicks but not for
    // setChecked calls.
    connect(chkNovaControllerMode, &QCheckBox::clicked, this, &NovaPage::chkNovaControllerModeClick);
}

void NovaPage::buildTouch()
{
    gbNovaSetTouchSensor = MakeGroup(this, "gbNovaSetTouchSensor", QStringLiteral("Touch Sensor"));
    auto *g = gbNovaSetTouchSensor;
    lblNovaRFIDMode = MakeLabel(g, "lblNovaRFIDMode", QStringLiteral("HF/LF Read:"));
    cmbNovaRFIDMode = MakeCombo(g, "cmbNovaRFIDMode",
                                {"Auto", "Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Off"});
    lblNovaTouchKey = MakeLabel(g, "lblNovaTouchKey", QStringLiteral("Touch Key:"));
    // Touch Key starts on "CALL" (index 0), IR Sensor on "DI4" (index 1) and IR Power on "10%"
    // (index 3).
    cmbNovaTouchKey = MakeCombo(g, "cmbNovaTouchKey", kTriggers, 0);
    lblNovaIRSensor = MakeLabel(g, "lblNovaIRSensor", QStringLiteral("IR Sensor:"));
    cmbNovaIRSensor = MakeCombo(g, "cmbNovaIRSensor", kTriggers, 1);
    lblNovaIRPower = MakeLabel(g, "lblNovaIRPower", QStringLiteral("IR Power:"));
    cmbNovaIRPower = MakeCombo(g, "cmbNovaIRPower", {"100%", "50%", "25%", "10%"}, 3);
    btnSetNovaTouchSensor = MakeButton(g, "btnSetNovaTouchSensor", QStringLiteral("Set Touch Sensor"));
    btnGetNovaTouchSensor = MakeButton(g, "btnGetNovaTouchSensor", QStringLiteral("Get"));
    auto *grid = Rows(g, {{lblNovaRFIDMode, cmbNovaRFIDMode},
                          {lblNovaTouchKey, cmbNovaTouchKey},
                          {lblNovaIRSensor, cmbNovaIRSensor},
                          {lblNovaIRPower, cmbNovaIRPower}});
    // Rows put its stretch on row 4, where the buttons go. The stretch is cleared there and moved
    // below the buttons to row 6.
    grid->setRowStretch(4, 0);
    grid->addWidget(btnSetNovaTouchSensor, 4, 0, 1, 2);
    grid->addWidget(btnGetNovaTouchSensor, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
}

void NovaPage::buildDiDo()
{
    gbNovaDIDO = MakeGroup(this, "gbNovaDIDO", QStringLiteral("DI / DO Mode"));
    pcNovaDIDO = MakeTabs(gbNovaDIDO, "pcNovaDIDO");
    pcNovaDIDO->setUsesScrollButtons(false);  // every sub-page caption stays readable
    // The three sub-pages only group widgets; diDoForm reads all of them for every Set, whichever
    // tab is showing.
    tsDIDO485 = AddSubPage(pcNovaDIDO, "tsDIDO485", QStringLiteral("RS485"));
    tsDIDOWie = AddSubPage(pcNovaDIDO, "tsDIDOWie", QStringLiteral("Wiegand"));
    tsNovaControllerMode = AddSubPage(pcNovaDIDO, "tsNovaControllerMode", QStringLiteral("Controller"));

    chkNovaRS485Master = MakeCheck(tsDIDO485, "chkNovaRS485Master", QStringLiteral("RS485 Reader Mode"));
    const char *rs485Captions[4] = {"DO1:", "DO2:", "DI2/DO3:", "DI3/DO4:"};
    // These two pins get their own lists. Index 0 keeps the pin an input (DI2, DI3), and the later
    // items make it an output.
    const QStringList do3{"DI2", "DO3 Auto", "DO3 Touch Key", "DO3 IR Sensor", "DO3 Touch Key or IR Sensor"};
    const QStringList do4{"DI3", "DO4 Auto", "DO4 Touch Key", "DO4 IR Sensor", "DO4 Touch Key or IR Sensor"};
    const QStringList *rs485Items[4] = {&kRs485Outputs, &kRs485Outputs, &do3, &do4};
    // Traced through the lists: DO1 starts on "Touch Key or IR Sensor", DO2 on "Touch Key", and
    // both shared pins as inputs.
    const int rs485Defaults[4] = {3, 1, 0, 0};
    auto *g485 = new QGridLayout(tsDIDO485);
    g485->setVerticalSpacing(3);
    g485->addWidget(chkNovaRS485Master, 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Row 0 holds the Reader Mode tick, so combo i sits on row i + 1 and the stretch goes on
        // row 5.
        lblNovaRS485DO[size_t(i)] = MakeLabel(tsDIDO485, Numbered("lblNovaRS485DO", i + 1).constData(),
                                              QLatin1String(rs485Captions[i]));
        cmbNovaRS485DO[size_t(i)] = MakeCombo(tsDIDO485, Numbered("cmbNovaRS485DO", i + 1).constData(),
                                              *rs485Items[i], rs485Defaults[i]);
        g485->addWidget(lblNovaRS485DO[size_t(i)], i + 1, 0);
        g485->addWidget(cmbNovaRS485DO[size_t(i)], i + 1, 1);
    }
    g485->setRowStretch(5, 1);

    chkNovaWieIn = MakeCheck(tsDIDOWie, "chkNovaWieIn", QStringLiteral("Wiegand Reader Mode"));
    lblNovaMessage = MakeLabel(tsDIDOWie, "lblNovaMessage", QStringLiteral("MESSAGE:"));
    cmbNovaMessage = MakeCombo(tsDIDOWie, "cmbNovaMessage", {"LEDGI", "LEDRI", "BEEPI", "DO1", "DO2"});
    auto *gWie = new QGridLayout(tsDIDOWie);
    gWie->setVerticalSpacing(3);
    gWie->addWidget(chkNovaWieIn, 0, 0, 1, 2);
    // Indexes 2 and 0 in kWiegandOutputs are "Touch Key or IR Sensor" and "Touch Key". These are
    // the same defaults the RS485 tab reaches through indexes 3 and 1.
    const int wieDefaults[2] = {2, 0};
    for (int i = 0; i < 2; ++i) {
        lblNovaWieDO[size_t(i)] = MakeLabel(tsDIDOWie, Numbered("lblNovaWieDO", i + 1).constData(),
                                            QStringLiteral("DO%1:").arg(i + 1));
        cmbNovaWieDO[size_t(i)] = MakeCombo(tsDIDOWie, Numbered("cmbNovaWieDO", i + 1).constData(),
                                            kWiegandOutputs, wieDefaults[i]);
        gWie->addWidget(lblNovaWieDO[size_t(i)], i + 1, 0);
        gWie->addWidget(cmbNovaWieDO[size_t(i)], i + 1, 1);
    }
    gWie->addWidget(lblNovaMessage, 3, 0);
    gWie->addWidget(cmbNovaMessage, 3, 1);
    gWie->setRowStretch(4, 1);

    chkNovaControllerMode = MakeCheck(tsNovaControllerMode, "chkNovaControllerMode", QStringLiteral("Controller Mode"));
    chkNovaPatrolMode = MakeCheck(tsNovaControllerMode, "chkNovaPatrolMode", QStringLiteral("Patrol Mode"));
    chkNovaBCardMode = MakeCheck(tsNovaControllerMode, "chkNovaBCardMode", QStringLiteral("BCard Free Mode"));
    chkNovaOrbitDirectMode =
        MakeCheck(tsNovaControllerMode, "chkNovaOrbitDirectMode", QStringLiteral("Orbit Direct Mode"));
    auto *vc = new QVBoxLayout(tsNovaControllerMode);
    for (QCheckBox *c : {chkNovaControllerMode, chkNovaPatrolMode, chkNovaBCardMode, chkNovaOrbitDirectMode})
        vc->addWidget(c);
    vc->addStretch(1);

    gbNovaDOTime = MakeGroup(gbNovaDIDO, "gbNovaDOTime", QStringLiteral("DO Time (Unit:0.1 Sec)"));
    auto *gt = new QGridLayout(gbNovaDOTime);
    // Three label-and-edit pairs per row; for example, i = 4 (DO5) lands on row 1, columns 2 and
    // 3.
    for (int i = 0; i < int(kNovaDoTimes); ++i) {
        lblNovaDOTime[size_t(i)] = MakeLabel(gbNovaDOTime, Numbered("lblNovaDO", i + 1, "Time").constData(),
                                             QStringLiteral("DO%1:").arg(i + 1));
        // The default "50" at the group's 0.1 s unit is 5 seconds. The text reaches BuildNovaDiDo
        // unconverted.
        edNovaDOTime[size_t(i)] = MakeEdit(gbNovaDOTime, Numbered("edNovaDO", i + 1, "Time").constData(),
                                           QStringLiteral("50"), 3);
        edNovaDOTime[size_t(i)]->setMaximumWidth(50);
        gt->addWidget(lblNovaDOTime[size_t(i)], i / 3, (i % 3) * 2);
        gt->addWidget(edNovaDOTime[size_t(i)], i / 3, (i % 3) * 2 + 1);
    }
    btnSetNovaDIDO = MakeButton(gbNovaDIDO, "btnSetNovaDIDO", QStringLiteral("Set DI/DO Mode"));
    btnGetNovaDIDO = MakeButton(gbNovaDIDO, "btnGetNovaDIDO", QStringLiteral("Get"));
    auto *v = new QVBoxLayout(gbNovaDIDO);
    v->addWidget(pcNovaDIDO);
    v->addWidget(gbNovaDOTime);
    // These buttons sit below both the tabs and the DO time group, so one Set covers all three
    // tabs and the times.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetNovaDIDO);
    buttons->addWidget(btnGetNovaDIDO);
    buttons->addStretch(1);
    v->addLayout(buttons);
}

void NovaPage::buildBtOrbit()
{
    gbNovaBTOrbit = MakeGroup(this, "gbNovaBTOrbit", QStringLiteral("BT / Orbit"));
    pcNovaBTOrbit = MakeTabs(gbNovaBTOrbit, "pcNovaBTOrbit");
    tsNovaBT = AddSubPage(pcNovaBTOrbit, "tsNovaBT", QStringLiteral("BT"));
    tsNovaOrbit = AddSubPage(pcNovaBTOrbit, "tsNovaOrbit", QStringLiteral("Orbit"));

    QWidget *o = tsNovaOrbit;
    lblNovaOrbitTag = MakeLabel(o, "lblNovaOrbitTag", QStringLiteral("Orbit Tag:"));
    cmbNovaOrbit = MakeCombo(o, "cmbNovaOrbit", {"Key", "Auto", "IR Sensor", "Off"});
    lblNovaOrbitRSSI = MakeLabel(o, "lblNovaOrbitRSSI", QStringLiteral("RSSI:"));
    edNovaOrbitRSSI = MakeEdit(o, "edNovaOrbitRSSI", QStringLiteral("120"), 3);
    lblNovaOrbitSame = MakeLabel(o, "lblNovaOrbitSame", QStringLiteral("Same:"));
    edNovaOrbitSame = MakeEdit(o, "edNovaOrbitSame", QStringLiteral("50"), 5);
    lblNovaOrbitGain = MakeLabel(o, "lblNovaOrbitGain", QStringLiteral("Gain:"));
    edNovaOrbitGain = MakeEdit(o, "edNovaOrbitGain", QStringLiteral("13"), 3);
    lblNovaOrbitExID = MakeLabel(o, "lblNovaOrbitExID", QStringLiteral("Exciter ID:"));
    edNovaOrbitExID1 = MakeEdit(o, "edNovaOrbitExID1", QStringLiteral("0"), 5);
    edNovaOrbitExID2 = MakeEdit(o, "edNovaOrbitExID2", QStringLiteral("0"), 5);
    // The two exciter ID boxes share one container, so Rows can place them as a single control
    // beside one label.
    auto *exciters = new QWidget(o);
    auto *eh = new QHBoxLayout(exciters);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->addWidget(edNovaOrbitExID1);
    eh->addWidget(edNovaOrbitExID2);
    Rows(o, {{lblNovaOrbitTag, cmbNovaOrbit},
             {lblNovaOrbitRSSI, edNovaOrbitRSSI},
             {lblNovaOrbitSame, edNovaOrbitSame},
             {lblNovaOrbitGain, edNovaOrbitGain},
             {lblNovaOrbitExID, exciters}});

    QWidget *b = tsNovaBT;
    lblNovaBTTag = MakeLabel(b, "lblNovaBTTag", QStringLiteral("BT Card:"));
    cmbNovaBtMode = MakeCombo(b, "cmbNovaBtMode", {"Auto", "IR Sensor", "Off"});
    lblNovaBTSame = MakeLabel(b, "lblNovaBTSame", QStringLiteral("BT Same:"));
    edNovaBTSame = MakeEdit(b, "edNovaBTSame", QStringLiteral("50"), 3);
    lblBt3040 = MakeLabel(b, "lblBt3040", QStringLiteral("BT:"));
    // Starts on "BT 4.0" (index 2).
    cmbBt3040 = MakeCombo(b, "cmbBt3040", {"BT 3.0+4.0", "BT 3.0", "BT 4.0"}, 2);
    lblNovaBTPIN = MakeLabel(b, "lblNovaBTPIN", QStringLiteral("BT PIN:"));
    edNovaBTPIN = MakeEdit(b, "edNovaBTPIN", QStringLiteral("7526"), int(kNovaBtPinSize));
    lblNovaBTNAME = MakeLabel(b, "lblNovaBTNAME", QStringLiteral("BT Name:"));
    edNovaBTNAME = MakeEdit(b, "edNovaBTNAME", QStringLiteral("KDKV_84266212"), int(kNovaBtNameSize));
    Rows(b, {{lblNovaBTTag, cmbNovaBtMode},
             {lblNovaBTSame, edNovaBTSame},
             {lblBt3040, cmbBt3040},
             {lblNovaBTPIN, edNovaBTPIN},
             {lblNovaBTNAME, edNovaBTNAME}});

    btnSetNovaBtOrbit = MakeButton(gbNovaBTOrbit, "btnSetNovaBtOrbit", QStringLiteral("Set BT / Orbit"));
    btnGetNovaBtOrbit = MakeButton(gbNovaBTOrbit, "btnGetNovaBtOrbit", QStringLiteral("Get"));
    auto *v = new QVBoxLayout(gbNovaBTOrbit);
    v->addWidget(pcNovaBTOrbit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetNovaBtOrbit);
    buttons->addWidget(btnGetNovaBtOrbit);
    buttons->addStretch(1);
    v->addLayout(buttons);
}

// ---- Touch sensor ----------------------------------------------------------------------

NovaTouchForm NovaPage::touchForm() const
{
    // QComboBox::currentIndex is -1 when a list has no selection, and the value is passed on
    // unchecked to the builder.
    return {cmbNovaRFIDMode->currentIndex(), cmbNovaTouchKey->currentIndex(), cmbNovaIRSensor->currentIndex(),
            cmbNovaIRPower->currentIndex()};
}

void NovaPage::showTouch(const NovaTouchForm &f)
{
    ShowListIndex(host_, cmbNovaRFIDMode, f.rfidMode);
    ShowListIndex(host_, cmbNovaTouchKey, f.touchKey);
    ShowListIndex(host_, cmbNovaIRSensor, f.irSensor);
    ShowListIndex(host_, cmbNovaIRPower, f.irPower);
}

void NovaPage::btnSetNovaTouchSensorClick()
{
    uint8_t rec[kNovaTouchSize];
    // A refused field stops the Set before anything is sent.
    if (const auto bad = BuildNovaTouch(touchForm(), rec))
        return RefuseField(host_, this, *bad);
    // The combos then show what the device answered, which may differ from what was picked.
    if (const auto v = host_.ask(kNovaTouch, rec, DecodeNovaTouch))
        showTouch(*v);
}

void NovaPage::btnGetNovaTouchSensorClick()
{
    if (const auto v = host_.ask(kNovaTouch, DecodeNovaTouch))
        showTouch(*v);
}

// ---- DI/DO mode ------------------------------------------------------------------------

NovaDiDoForm NovaPage::diDoForm() const
{
    NovaDiDoForm f;
    f.controllerMode = chkNovaControllerMode->isChecked();
    f.rs485Master = chkNovaRS485Master->isChecked();
    f.patrol = chkNovaPatrolMode->isChecked();
    f.bCardFree = chkNovaBCardMode->isChecked();
    f.orbitDirect = chkNovaOrbitDirectMode->isChecked();
    f.wiegandIn = chkNovaWieIn->isChecked();
    f.rs485Do1 = cmbNovaRS485DO[0]->currentIndex();
    f.rs485Do2 = cmbNovaRS485DO[1]->currentIndex();
    f.rs485Do3 = cmbNovaRS485DO[2]->currentIndex();
    f.rs485Do4 = cmbNovaRS485DO[3]->currentIndex();
    f.message = cmbNovaMessage->currentIndex();
    f.wiegandDo1 = cmbNovaWieDO[0]->currentIndex();
    f.wiegandDo2 = cmbNovaWieDO[1]->currentIndex();
    // The DO times stay text here; conversion and range checks happen in BuildNovaDiDo.
    for (size_t i = 0; i < kNovaDoTimes; ++i)
        f.doTimes[i] = S(edNovaDOTime[i]);
    return f;
}

void NovaPage::showDiDo(const NovaDiDoForm &f)
{
    ShowDevice(chkNovaControllerMode, f.controllerMode);
    ShowDevice(chkNovaRS485Master, f.rs485Master);
    ShowDevice(chkNovaPatrolMode, f.patrol);
    ShowDevice(chkNovaBCardMode, f.bCardFree);
    ShowDevice(chkNovaOrbitDirectMode, f.orbitDirect);
    ShowDevice(chkNovaWieIn, f.wiegandIn);
    for (size_t i = 0; i < kNovaDoTimes; ++i)
        ShowDevice(edNovaDOTime[i], Q(f.doTimes[i]));
    // Kept in DO order so that cmbNovaRS485DO[i] gets lists[i].
    const ListChoice lists[] = {f.rs485Do1, f.rs485Do2, f.rs485Do3, f.rs485Do4};
    for (size_t i = 0; i < 4; ++i)
        ShowListIndex(host_, cmbNovaRS485DO[i], lists[i]);
    ShowListIndex(host_, cmbNovaMessage, f.message);
    ShowListIndex(host_, cmbNovaWieDO[0], f.wiegandDo1);
    ShowListIndex(host_, cmbNovaWieDO[1], f.wiegandDo2);
}

void NovaPage::btnSetNovaDIDOClick()
{
    uint8_t rec[kNovaDiDoSize];
    if (const auto bad = BuildNovaDiDo(diDoForm(), rec))
        return RefuseField(host_, this, *bad);
    if (const auto v = host_.ask(kNovaDiDo, rec, DecodeNovaDiDo))
        showDiDo(*v);
}

void NovaPage::btnGetNovaDIDOClick()
{
    if (const auto v = host_.ask(kNovaDiDo, DecodeNovaDiDo))
        showDiDo(*v);
}

void NovaPage::chkNovaControllerModeClick(bool checked)
{
    // Unticking changes nothing, and the combos are not put back to what they held before the
    // tick.
    if (!checked)
        return;
    // Works on a snapshot of the whole DI/DO form so NovaControllerModeChecked sees every current
    // setting. Only RS485 DO1 and Wiegand DO1 are copied back, so any other change it makes to the
    // form is dropped.
    NovaDiDoForm f = diDoForm();
    NovaControllerModeChecked(f);
    // Only the widgets change here; the device learns of it only when Set DI/DO Mode is pressed.
    cmbNovaRS485DO[0]->setCurrentIndex(f.rs485Do1);
    cmbNovaWieDO[0]->setCurrentIndex(f.wiegandDo1);
}

// ---- BT / Orbit ------------------------------------------------------------------------

NovaBtOrbitForm NovaPage::btOrbitForm() const
{
    NovaBtOrbitForm f;
    // Both tabs are read whichever one is visible, so one Set sends the BT and Orbit settings
    // together.
    f.orbitMode = cmbNovaOrbit->currentIndex();
    f.rssi = S(edNovaOrbitRSSI);
    f.same = S(edNovaOrbitSame);
    f.gain = S(edNovaOrbitGain);
    f.exciter1 = S(edNovaOrbitExID1);
    f.btMode = cmbNovaBtMode->currentIndex();
    f.btSame = S(edNovaBTSame);
    f.btVersion = cmbBt3040->currentIndex();
    f.exciter2 = S(edNovaOrbitExID2);
    // The PIN and name are passed as raw text to BuildNovaBtOrbit.
    f.btPin = S(edNovaBTPIN);
    f.btName = S(edNovaBTNAME);
    return f;
}

void NovaPage::showBtOrbit(const NovaBtOrbitForm &f)
{
    // Every box is overwritten from the answer, including the PIN and name.
    ShowDevice(edNovaOrbitRSSI, Q(f.rssi));
    ShowDevice(edNovaOrbitSame, Q(f.same));
    ShowDevice(edNovaOrbitGain, Q(f.gain));
    ShowDevice(edNovaOrbitExID1, Q(f.exciter1));
    ShowDevice(edNovaOrbitExID2, Q(f.exciter2));
    ShowDevice(edNovaBTSame, Q(f.btSame));
    ShowDevice(edNovaBTPIN, Q(f.btPin));
    ShowDevice(edNovaBTNAME, Q(f.btName));
    ShowListIndex(host_, cmbNovaOrbit, f.orbitMode);
    ShowListIndex(host_, cmbNovaBtMode, f.btMode);
    ShowListIndex(host_, cmbBt3040, f.btVersion);
}

void NovaPage::btnSetNovaBtOrbitClick()
{
    uint8_t rec[kNovaBtOrbitSize];
    if (const auto bad = BuildNovaBtOrbit(btOrbitForm(), rec))
        return RefuseField(host_, this, *bad);
    if (const auto v = host_.ask(kNovaBtOrbit, rec, DecodeNovaBtOrbit))
        showBtOrbit(*v);
}

void NovaPage::btnGetNovaBtOrbitClick()
{
    // Sends the command without a record and changes the widgets only when the answer decodes.
    if (const auto v = host_.ask(kNovaBtOrbit, DecodeNovaBtOrbit))
        showBtOrbit(*v);
}
