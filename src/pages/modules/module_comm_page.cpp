/*
 * Builds the page for a module's second serial port plus its direct-mode and radio-transmit
 * commands, and connects each button to a handler. A Set handler reads the widgets into a form and
 * turns it into an 8-byte record with the module_port_records builders. If a field is refused, it
 * shows a conversion error and stops. Otherwise it sends the record through host_.ask and writes
 * the decoded answer back into the same widgets. A Get handler sends only the command and shows
 * the answer the same way.
 */
#include "module_comm_page.h"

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

namespace {

// Any model other than these three gets the non-Wi-Fi defaults in loadDefaults.
bool IsWiFiModule(uint16_t model) { return model == 0x0701 || model == 0x0711 || model == 0x0712; }

}  // namespace

ModuleCommPage::ModuleCommPage(PageHost &host, QWidget *parent) : Page(host, "tsModuleComm", parent)
{
    gbPort2 = MakeGroup(this, "gbPort2", QStringLiteral("Port #2"));
    QWidget *g = gbPort2;
    QStringList speeds;
    // Item index is what travels in the record, and index 10 is "19200". That matches
    // ModulePortFormat's default baud, just as the parity, data and stop indexes and the three
    // edit texts below match their form defaults.
    for (const char *s : kModuleBaudItems)
        speeds << QString::fromLatin1(s);
    lblSetSpeed2 = MakeLabel(g, "lblSetSpeed2", QStringLiteral("Speed:"));
    cmbBaud2 = MakeCombo(g, "cmbBaud2", speeds, 10);
    cmbParity2 = MakeCombo(g, "cmbParity2", ParityItems(), 2);
    cmbData2 = MakeCombo(g, "cmbData2", DataBitsItems(), 1);
    cmbStop2 = MakeCombo(g, "cmbStop2", StopBitsItems(), 0);
    btnGetBaud2 = MakeButton(g, "btnGetBaud2", QStringLiteral("Get"));
    btnSetBaud2 = MakeButton(g, "btnSetBaud2", QStringLiteral("Set Baudrate"));
    lblCommTimeout2 = MakeLabel(g, "lblCommTimeout2", QStringLiteral("Time-out:"));
    edCommTimeout2 = MakeEdit(g, "edCommTimeout2", QStringLiteral("10"), 3);
    lblCommTxDelay2 = MakeLabel(g, "lblCommTxDelay2", QStringLiteral("TX Delay:"));
    edCommTxDelay2 = MakeEdit(g, "edCommTxDelay2", QStringLiteral("20"), 3);
    lblCommRxDelay2 = MakeLabel(g, "lblCommRxDelay2", QStringLiteral("RX Delay:"));
    edCommRxDelay2 = MakeEdit(g, "edCommRxDelay2", QStringLiteral("10"), 3);
    btnGetCommDelay2 = MakeButton(g, "btnGetCommDelay2", QStringLiteral("Get"));
    btnSetCommDelay2 = MakeButton(g, "btnSetCommDelay2", QStringLiteral("Set Comm. Delay"));
    for (QLineEdit *e : {edCommTimeout2, edCommTxDelay2, edCommRxDelay2})
        e->setMaximumWidth(50);

    // Format controls fill columns 0-1 and timing controls fill columns 2-3. Row 4 holds each
    // side's Get and Set buttons, which leaves row 3 empty on the timing side.
    auto *grid = new QGridLayout(gbPort2);
    grid->addWidget(lblSetSpeed2, 0, 0);
    grid->addWidget(cmbBaud2, 0, 1);
    grid->addWidget(cmbParity2, 1, 1);
    grid->addWidget(cmbData2, 2, 1);
    grid->addWidget(cmbStop2, 3, 1);
    grid->addWidget(btnGetBaud2, 4, 0);
    grid->addWidget(btnSetBaud2, 4, 1);
    grid->addWidget(lblCommTimeout2, 0, 2);
    grid->addWidget(edCommTimeout2, 0, 3);
    grid->addWidget(lblCommTxDelay2, 1, 2);
    grid->addWidget(edCommTxDelay2, 1, 3);
    grid->addWidget(lblCommRxDelay2, 2, 2);
    grid->addWidget(edCommRxDelay2, 2, 3);
    grid->addWidget(btnGetCommDelay2, 4, 2);
    grid->addWidget(btnSetCommDelay2, 4, 3);

    gbModule = MakeGroup(this, "gbModule", QStringLiteral("Module direct communication"));
    chkModuleDirect = MakeCheck(gbModule, "chkModuleDirect", QStringLiteral("Direct"), true);
    btnSetModuleDirect = MakeButton(gbModule, "btnSetModuleDirect", QStringLiteral("Set Module Direct"));
    btnSetRfTx = MakeButton(gbModule, "btnSetRfTx", QStringLiteral("Set RF TX"));
    auto *module = new QVBoxLayout(gbModule);
    module->addWidget(chkModuleDirect);
    module->addWidget(btnSetModuleDirect);
    module->addWidget(btnSetRfTx);
    module->addStretch(1);

    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbPort2, 0, Qt::AlignTop);
    outer->addWidget(gbModule, 0, Qt::AlignTop);
    outer->addStretch(1);

    BindSet(this, btnSetBaud2, [this] { btnSetBaud2Click(); });
    BindGet(this, btnGetBaud2, [this] { btnGetBaud2Click(); });
    BindSet(this, btnSetCommDelay2, [this] { btnSetCommDelay2Click(); });
    BindGet(this, btnGetCommDelay2, [this] { btnGetCommDelay2Click(); });
    connect(btnSetModuleDirect, &QPushButton::clicked, this, &ModuleCommPage::btnSetModuleDirectClick);
    connect(btnSetRfTx, &QPushButton::clicked, this, &ModuleCommPage::btnSetRfTxClick);
}

void ModuleCommPage::loadDefaults()
{
    // Example: model 0x0711 gets baud index 14 ("115200"), parity 0, stop 1 and both delays "2".
    // Any other model gets index 10 ("19200"), parity 2, stop 0 and delays "20" and "10". Data
    // bits and the time-out are the same for both.
    const bool wifi = IsWiFiModule(host_.IdentifiedModel());
    cmbBaud2->setCurrentIndex(wifi ? 14 : 10);
    cmbParity2->setCurrentIndex(wifi ? 0 : 2);
    cmbData2->setCurrentIndex(1);
    cmbStop2->setCurrentIndex(wifi ? 1 : 0);
    edCommTimeout2->setText(QStringLiteral("10"));
    edCommTxDelay2->setText(QString::fromLatin1(wifi ? "2" : "20"));
    edCommRxDelay2->setText(QString::fromLatin1(wifi ? "2" : "10"));
}

void ModuleCommPage::loadDefaultsWith(const QString &currentPage)
{
    // The WI-FI page's Default also resets the port's data and stop bits.
    if (currentPage != QLatin1String("tsWiFi"))
        return;
    // Reached only for "tsWiFi". For any other page this method changes nothing, and even here the
    // speed, parity and timing fields keep their values.
    cmbData2->setCurrentIndex(1);
    cmbStop2->setCurrentIndex(0);
}

// ---- Port format ---------------------------------------------------------------------

void ModuleCommPage::showFormat(const ModulePortFormat &f)
{
    host_.ShowListChoice(cmbBaud2, f.baud);
    host_.ShowListChoice(cmbParity2, f.parity);
    host_.ShowListChoice(cmbData2, f.data);
    host_.ShowListChoice(cmbStop2, f.stop);
}

void ModuleCommPage::btnSetBaud2Click()
{
    uint8_t rec[kModuleRecordSize];
    const ModulePortFormat form{cmbBaud2->currentIndex(), cmbParity2->currentIndex(), cmbData2->currentIndex(),
                                cmbStop2->currentIndex()};
    // A combo without a selection (index -1) or outside its list is refused here, and nothing is
    // sent.
    if (const auto bad = BuildModulePortFormat(form, rec))
        return host_.ShowConversionError(*bad);
    // When the answer decodes, the combos show what the module answered rather than what was
    // picked. Otherwise they keep the user's choice.
    if (const auto f = host_.ask(kModulePortFormat, rec, DecodeModulePortFormat))
        showFormat(*f);
}

void ModuleCommPage::btnGetBaud2Click()
{
    if (const auto f = host_.ask(kModulePortFormat, DecodeModulePortFormat))
        showFormat(*f);
}

// ---- Port timing ---------------------------------------------------------------------

void ModuleCommPage::showTiming(const ModulePortTimingForm &t)
{
    // The decoder gives the three 16-bit values as decimal text, so a device value of 0xFFFF
    // appears as "65535".
    ShowDevice(edCommTimeout2, Q(t.timeout));
    ShowDevice(edCommTxDelay2, Q(t.txDelay));
    ShowDevice(edCommRxDelay2, Q(t.rxDelay));
}

void ModuleCommPage::btnSetCommDelay2Click()
{
    uint8_t rec[kModuleRecordSize];
    // Text that is not a number goes out as that field's fallback; for example, "abc" in Time-out
    // is sent as 100. A number above 0xFFFF stops the send.
    if (const auto bad = BuildModulePortTiming({S(edCommTimeout2), S(edCommTxDelay2), S(edCommRxDelay2)}, rec))
        return host_.ShowConversionError(*bad);
    if (const auto t = host_.ask(kModulePortTiming, rec, DecodeModulePortTiming))
        showTiming(*t);
}

void ModuleCommPage::btnGetCommDelay2Click()
{
    if (const auto t = host_.ask(kModulePortTiming, DecodeModulePortTiming))
        showTiming(*t);
}

// ---- Direct mode and radio transmit ----------------------------------------------------

void ModuleCommPage::btnSetModuleDirectClick()
{
    uint8_t rec[kModuleRecordSize];
    // Only the Direct tick comes from the page. The record's debug and reconnect switches are
    // always 0 when sent from here.
    BuildDirectMode(DirectModeForm{chkModuleDirect->isChecked(), false, false}, rec);
    host_.ask(kModuleDirect, rec, AnswerOfLength{kModuleRecordSize});
}

void ModuleCommPage::btnSetRfTxClick()
{
    uint8_t rec[kModuleRecordSize];
    // The record depends on no widget, so every press sends the same bytes and expects an answer
    // with no data.
    BuildRadioTransmit(rec);
    host_.ask(kRadioTransmit, rec, AnswerOfLength{0});
}
