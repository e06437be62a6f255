/*
 * Builds the COMM. tab and runs its exchanges with the device. The constructor makes the serial
 * group and the three sub-pages of pnCommDevice. Each Set slot reads the controls and turns them
 * into an 8-byte record with the builders of comm_records. The delay, auto mode, engineer and scan
 * slots stop with a refusal before sending anything when their FieldReader reports a bad field.
 * Every exchange goes through host_.ask with a command and a decoder or answer check. The presets
 * and loadDefaults only change controls and send nothing.
 */
#include "comm_page.h"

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

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// The combo lists travel as item indexes, so their order is part of the protocol.
const QStringList kEncryptList = {"None", "SES-Corvid", "AES-128"};
// The item index plus one is sent as the engineer mode number, so "Mode #1" goes out as 1.
const QStringList kEngineerList = {"Mode #1 (ID=1~16)", "Mode #2 (ID=1~32)",
                                   "Mode #3 (ID=1~64)", "Mode #4 (ID=1~128)",
                                   "Mode #5 (ID=1~256)"};
// The item index plus one is the scan mode word of the request: Scan 1, Halt 2, Reset 3.
const QStringList kScanList = {"Scan", "Halt", "Reset"};

}  // namespace

// The order of the build steps matters. pnCommDevice must exist before the three sub-page builders
// add their tabs to it, and gbComm must exist before the outer layout takes it.
CommPage::CommPage(PageHost &host, QWidget *parent) : Page(host, "tsComm", parent)
{
    buildSerialGroup();
    pnCommDevice = MakeTabs(this, "pnCommDevice");
    buildAutoMode();
    buildEngineerMode();
    buildScan();
    // Identification shows it for the models that have these modes.
    pnCommDevice->hide();

    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->addWidget(gbComm);
    outer->addWidget(pnCommDevice, 1);
}

void CommPage::buildSerialGroup()
{
    gbComm = MakeGroup(this, "gbComm", QString());
    auto *g = new QGridLayout(gbComm);
    lblSetSpeed = MakeLabel(gbComm, "lblSetSpeed", QStringLiteral("Speed:"));
    // The start indexes 14, 0, 1 and 0 match the defaults of DeviceSerialSettings, the last of the
    // 15 speeds with no parity, 8 data bits and 1 stop bit.
    cmbSetBaud = MakeCombo(gbComm, "cmbSetBaud", BaudItems(), 14);
    cmbSetParity = MakeCombo(gbComm, "cmbSetParity", ParityItems(), 0);
    cmbSetData = MakeCombo(gbComm, "cmbSetData", DataBitsItems(), 1);
    cmbSetStop = MakeCombo(gbComm, "cmbSetStop", StopBitsItems(), 0);
    // The two preset buttons only select combo items through showSerial; nothing is sent until Set
    // Baudrate is pressed.
    btnComm19200 = MakeButton(gbComm, "btnComm19200", QStringLiteral("19200,E,8,1"));
    btnComm115200 = MakeButton(gbComm, "btnComm115200", QStringLiteral("115200,N,8,1"));
    btnSetBaudrate = MakeButton(gbComm, "btnSetBaudrate", QStringLiteral("Set Baudrate"));
    btnGetBaudrate = MakeButton(gbComm, "btnGetBaudrate", QStringLiteral("Get"));
    g->addWidget(lblSetSpeed, 0, 0);
    g->addWidget(cmbSetBaud, 0, 1);
    g->addWidget(cmbSetParity, 0, 2, 1, 2);
    g->addWidget(cmbSetData, 1, 1);
    g->addWidget(cmbSetStop, 1, 2, 1, 2);
    g->addWidget(btnComm19200, 2, 1);
    g->addWidget(btnComm115200, 2, 2, 1, 2);
    g->addWidget(btnSetBaudrate, 3, 1);
    g->addWidget(btnGetBaudrate, 3, 2, 1, 2);

    // Makes one row of the delay grid: caption in column 0, edit in column 1, unit label spanning
    // columns 2 and 3. The unit label is kept by the layout only, not in a member.
    const auto delay = [&](int r, QLabel *&label, const char *labelName, const char *caption,
                           QLineEdit *&edit, const char *editName, const char *text,
                           const char *unitName, const char *unit) {
        label = MakeLabel(gbComm, labelName, QString::fromLatin1(caption));
        edit = MakeEdit(gbComm, editName, QString::fromLatin1(text), 3);
        g->addWidget(label, r, 0);
        g->addWidget(edit, r, 1);
        g->addWidget(MakeLabel(gbComm, unitName, QString::fromLatin1(unit)), r, 2, 1, 2);
    };
    // The start texts 10, 20 and 10 are the same values DelayFromTexts falls back to.
    delay(4, lblCommTimeout, "lblCommTimeout", "Time-out:", edCommTimeout, "edCommTimeout", "10",
          "lblCommTimeoutUnit", "ms");
    delay(5, lblCommTxDelay, "lblCommTxDelay", "TX Delay:", edCommTxDelay, "edCommTxDelay", "20",
          "lblCommTxDelayUnit", "x0.1ms");
    delay(6, lblCommRxDelay, "lblCommRxDelay", "RX Delay:", edCommRxDelay, "edCommRxDelay", "10",
          "lblCommRxDelayUnit", "x0.1ms");
    lblCommEof = MakeLabel(gbComm, "lblCommEof", QStringLiteral("EOF:"));
    // Each end byte is typed as two hexadecimal digits and read with HexOrNone into one byte.
    edCommEof1 = MakeEdit(gbComm, "edCommEof1", QStringLiteral("00"), 2);
    edCommEof2 = MakeEdit(gbComm, "edCommEof2", QStringLiteral("00"), 2);
    g->addWidget(lblCommEof, 7, 0);
    g->addWidget(edCommEof1, 7, 1);
    g->addWidget(edCommEof2, 7, 2);
    btnSetCommDelay = MakeButton(gbComm, "btnSetCommDelay", QStringLiteral("Set Comm. Delay"));
    btnGetCommDelay = MakeButton(gbComm, "btnGetCommDelay", QStringLiteral("Get"));
    g->addWidget(btnSetCommDelay, 8, 1);
    g->addWidget(btnGetCommDelay, 8, 2, 1, 2);
    g->setVerticalSpacing(2);

    BindSet(this, btnSetBaudrate, [this] { btnSetBaudrateClick(); });
    BindGet(this, btnGetBaudrate, [this] { btnGetBaudrateClick(); });
    // The presets use a plain connect, not BindSet or BindGet, since they do not talk to the
    // device.
    connect(btnComm19200, &QPushButton::clicked, this, &CommPage::btnComm19200Click);
    connect(btnComm115200, &QPushButton::clicked, this, &CommPage::btnComm115200Click);
    BindSet(this, btnSetCommDelay, [this] { btnSetCommDelayClick(); });
    BindGet(this, btnGetCommDelay, [this] { btnGetCommDelayClick(); });
}

void CommPage::buildAutoMode()
{
    tsAutoMode = AddSubPage(pnCommDevice, "tsAutoMode", QStringLiteral("Auto Mode"));
    auto *g = new QGridLayout(tsAutoMode);
    lblAutoMode = MakeLabel(tsAutoMode, "lblAutoMode", QStringLiteral("Mode:"));
    g->addWidget(lblAutoMode, 0, 0);
    // The entries of members and captions must stay in the order of kAutoModeBits. The loop pairs
    // index i of all three, so each box gets its mask's control name and lands both in its named
    // member and in autoChecks_.
    QCheckBox **members[] = {&chkAutoEN,  &chkAutoTIME, &chkAutoDI,   &chkAutoID,
                             &chkAutoSN,  &chkAutoPIN,  &chkAutoASC,  &chkAutoEXIT,
                             &chkAutoCLR, &chkAutoBCC,  &chkAutoCRC};
    const char *captions[] = {"EN", "TIME", "DI", "ID", "S/N", "PIN", "ASC", "EXIT", "CLR", "BCC", "CRC"};
    for (size_t i = 0; i < kAutoModeBits.size(); ++i) {
        auto *c = MakeCheck(tsAutoMode, kAutoModeBits[i].control, QString::fromLatin1(captions[i]));
        *members[i] = c;
        autoChecks_[i] = c;
        // Six boxes per row from column 1, leaving column 0 for the caption. For example, i = 7
        // (EXIT) goes to row 1, column 2; the 11 boxes fill row 0 and five columns of row 1.
        g->addWidget(c, 0 + int(i / 6), 1 + int(i % 6));
    }
    lblAutoEncrypt = MakeLabel(tsAutoMode, "lblAutoEncrypt", QStringLiteral("Encrypt:"));
    cmbAutoEncrypt = MakeCombo(tsAutoMode, "cmbAutoEncrypt", kEncryptList, 0);
    lblAutoModeDelay = MakeLabel(tsAutoMode, "lblAutoModeDelay", QStringLiteral("Delay:"));
    edAutoModeDelay = MakeEdit(tsAutoMode, "edAutoModeDelay", QStringLiteral("10"), 4);
    lblAutoHeartbeat = MakeLabel(tsAutoMode, "lblAutoHeartbeat", QStringLiteral("Heartbeat:"));
    edAutoHeartbeat = MakeEdit(tsAutoMode, "edAutoHeartbeat", QStringLiteral("0"), 4);
    g->addWidget(lblAutoEncrypt, 2, 0);
    g->addWidget(cmbAutoEncrypt, 2, 1, 1, 3);
    g->addWidget(lblAutoModeDelay, 3, 0);
    g->addWidget(edAutoModeDelay, 3, 1, 1, 2);
    g->addWidget(MakeLabel(tsAutoMode, "lblAutoModeDelayUnit", QStringLiteral("x100ms")), 3, 3, 1, 2);
    g->addWidget(lblAutoHeartbeat, 4, 0);
    g->addWidget(edAutoHeartbeat, 4, 1, 1, 2);
    g->addWidget(MakeLabel(tsAutoMode, "lblAutoHeartbeatUnit", QStringLiteral("x100ms")), 4, 3, 1, 2);
    btnAutoMode = MakeButton(tsAutoMode, "btnAutoMode", QStringLiteral("Set Auto Mode"));
    btnGetAutoMode = MakeButton(tsAutoMode, "btnGetAutoMode", QStringLiteral("Get"));
    btnAutoGen1 = MakeButton(tsAutoMode, "btnAutoGen1", QStringLiteral("Gen1"));
    btnAutoGen0 = MakeButton(tsAutoMode, "btnAutoGen0", QStringLiteral("Gen0"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnAutoMode, btnGetAutoMode, btnAutoGen1, btnAutoGen0})
        buttons->addWidget(b);
    // The button row spans 7 columns: the caption column plus the six check-box columns.
    g->addLayout(buttons, 5, 0, 1, 7);

    BindSet(this, btnAutoMode, [this] { btnAutoModeClick(); });
    BindGet(this, btnGetAutoMode, [this] { btnGetAutoModeClick(); });
    connect(btnAutoGen1, &QPushButton::clicked, this, &CommPage::btnAutoGen1Click);
    connect(btnAutoGen0, &QPushButton::clicked, this, &CommPage::btnAutoGen0Click);
}

void CommPage::buildEngineerMode()
{
    tsEngineerMode = AddSubPage(pnCommDevice, "tsEngineerMode", QStringLiteral("Engineer Mode"));
    auto *g = new QGridLayout(tsEngineerMode);
    lblEngineerMode = MakeLabel(tsEngineerMode, "lblEngineerMode", QStringLiteral("Mode:"));
    cmbEngineerMode = MakeCombo(tsEngineerMode, "cmbEngineerMode", kEngineerList, 0);
    lblEnginerrModeDelay = MakeLabel(tsEngineerMode, "lblEnginerrModeDelay", QStringLiteral("Delay:"));
    edEngineerModeDelay = MakeEdit(tsEngineerMode, "edEngineerModeDelay", QStringLiteral("60"), 4);
    lblEnginerrModeSec = MakeLabel(tsEngineerMode, "lblEnginerrModeSec", QStringLiteral("Sec"));
    btnEngineerMode = MakeButton(tsEngineerMode, "btnEngineerMode", QStringLiteral("Set Engineer Mode"));
    btnEngineerModeStop =
        MakeButton(tsEngineerMode, "btnEngineerModeStop", QStringLiteral("Stop Engineer Mode"));
    g->addWidget(lblEngineerMode, 0, 0);
    g->addWidget(cmbEngineerMode, 0, 1, 1, 2);
    g->addWidget(lblEnginerrModeDelay, 1, 0);
    g->addWidget(edEngineerModeDelay, 1, 1);
    g->addWidget(lblEnginerrModeSec, 1, 2);
    g->addWidget(btnEngineerMode, 2, 1);
    g->addWidget(btnEngineerModeStop, 2, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(3, 1);

    // Both engineer buttons only send; there is no Get to bind.
    connect(btnEngineerMode, &QPushButton::clicked, this, &CommPage::btnEngineerModeClick);
    connect(btnEngineerModeStop, &QPushButton::clicked, this, &CommPage::btnEngineerModeStopClick);
}

void CommPage::buildScan()
{
    tsScanDevice = AddSubPage(pnCommDevice, "tsScanDevice", QStringLiteral("Scan Device"));
    auto *g = new QGridLayout(tsScanDevice);
    lblScanMode = MakeLabel(tsScanDevice, "lblScanMode", QStringLiteral("Mode:"));
    cmbScan = MakeCombo(tsScanDevice, "cmbScan", kScanList, 0);
    lblScanMark = MakeLabel(tsScanDevice, "lblScanMark", QStringLiteral("Mask:"));
    // The default FFFFFFFF is also the mask ScanMaskFromText uses when the text is not
    // hexadecimal.
    edScanMask = MakeEdit(tsScanDevice, "edScanMask", QStringLiteral("FFFFFFFF"), 8);
    btnScanDevice = MakeButton(tsScanDevice, "btnScanDevice", QStringLiteral("Scan Device"));
    lblScanDevice = MakeLabel(tsScanDevice, "lblScanDevice", QStringLiteral("Device:"));
    // Filled only by the scan answer.
    edScanDevice = MakeReadOnlyEdit(tsScanDevice, "edScanDevice");
    g->addWidget(lblScanMode, 0, 0);
    g->addWidget(cmbScan, 0, 1);
    g->addWidget(lblScanMark, 1, 0);
    g->addWidget(edScanMask, 1, 1);
    g->addWidget(btnScanDevice, 2, 1);
    g->addWidget(lblScanDevice, 3, 0);
    g->addWidget(edScanDevice, 3, 1, 1, 2);
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);

    connect(btnScanDevice, &QPushButton::clicked, this, &CommPage::btnScanDeviceClick);
}

// Resets the serial combos to the 19200 preset, not to the 115200 indexes set at build time. The
// EOF edits and the engineer and scan fields are left as they are.
void CommPage::loadDefaults()
{
    showSerial(kPreset19200);
    cmbAutoEncrypt->setCurrentIndex(0);
    // TIME and DI keep their state: the Default button has never reset them.
    for (QCheckBox *c : {chkAutoEN, chkAutoID, chkAutoSN, chkAutoPIN, chkAutoASC, chkAutoEXIT,
                         chkAutoCLR, chkAutoBCC, chkAutoCRC})
        c->setChecked(false);
    edCommTimeout->setText(QStringLiteral("10"));
    edCommTxDelay->setText(QStringLiteral("20"));
    edCommRxDelay->setText(QStringLiteral("10"));
    edAutoModeDelay->setText(QStringLiteral("10"));
    edAutoHeartbeat->setText(QStringLiteral("0"));
}

// ---- Serial settings -----------------------------------------------------------------

DeviceSerialSettings CommPage::serialForm() const
{
    // Only the combo indexes are taken; BuildSerialSettings turns them into device bytes.
    return DeviceSerialSettings{cmbSetBaud->currentIndex(), cmbSetParity->currentIndex(),
                          cmbSetData->currentIndex(), cmbSetStop->currentIndex()};
}

// A preset is the user's choice, not the device's value.
void CommPage::showSerial(const DeviceSerialSettings &s)
{
    cmbSetBaud->setCurrentIndex(s.speed);
    cmbSetParity->setCurrentIndex(s.parity);
    cmbSetData->setCurrentIndex(s.data);
    cmbSetStop->setCurrentIndex(s.stop);
}

// An empty record is a Get, and a full one is a Set whose answer is shown the same way. acceptLong
// is captured in the decoder so that only a Get takes the 16-byte answer.
void CommPage::exchangeSerial(std::span<const uint8_t> record, bool acceptLong)
{
    const auto decode = [acceptLong](const uint8_t *d, size_t n) { return DecodeSerialSettings(d, n, acceptLong); };
    if (const auto s = host_.ask(kBaudrate, record, decode)) {
        // The device's answer, marked as such; a byte outside its list is named.
        host_.ShowListChoice(cmbSetBaud, s->speed);
        host_.ShowListChoice(cmbSetParity, s->parity);
        host_.ShowListChoice(cmbSetData, s->data);
        host_.ShowListChoice(cmbSetStop, s->stop);
    }
}

void CommPage::btnSetBaudrateClick()
{
    // BuildSerialSettings zeroes all 8 bytes first. For kPreset19200 {10, 2, 1, 0} the record is
    // 0A 02 08 01 00 00 00 00, since the data index gets 7 added and the stop index 1.
    uint8_t rec[kCommRecordSize];
    BuildSerialSettings(serialForm(), rec);
    exchangeSerial(rec, false);
}

void CommPage::btnGetBaudrateClick()
{
    // Sends no data and accepts an 8- or 16-byte answer.
    exchangeSerial({}, true);
}
void CommPage::btnComm19200Click() { showSerial(kPreset19200); }
void CommPage::btnComm115200Click() { showSerial(kPreset115200); }

// ---- Delays ------------------------------------------------------------------------

void CommPage::showDelay(const DelaySettings &s)
{
    // DelayToTexts gives the delays in decimal and each end byte as two hex digits.
    const DelayTexts t = DelayToTexts(s);
    ShowDevice(edCommTimeout, Q(t.timeout));
    ShowDevice(edCommTxDelay, Q(t.txDelay));
    ShowDevice(edCommRxDelay, Q(t.rxDelay));
    ShowDevice(edCommEof1, Q(t.eof1));
    ShowDevice(edCommEof2, Q(t.eof2));
}

void CommPage::exchangeDelay(std::span<const uint8_t> record, bool acceptLong)
{
    const auto decode = [acceptLong](const uint8_t *d, size_t n) { return DecodeDelay(d, n, acceptLong); };
    if (const auto s = host_.ask(kCommDelay, record, decode))
        showDelay(*s);
}

void CommPage::btnSetCommDelayClick()
{
    // S reads each edit's text into the DelayTexts. A text that is no number at all makes
    // DelayFromTexts fall back without an error, so the default record is still sent.
    const DelayTexts t{S(edCommTimeout), S(edCommTxDelay), S(edCommRxDelay), S(edCommEof1),
                       S(edCommEof2)};
    // No zeroing is needed: BuildDelayRecord writes all 8 bytes.
    uint8_t rec[kCommRecordSize];
    FieldReader r;
    BuildDelayRecord(DelayFromTexts(t, r), rec);
    // The record is built before the check, but it is only sent when no field was refused.
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    exchangeDelay(rec, false);
}

void CommPage::btnGetCommDelayClick()
{
    exchangeDelay({}, true);
}

// ---- Auto mode -----------------------------------------------------------------------

uint16_t CommPage::checkedAutoMask() const
{
    // ORs the mask of every checked box. For example EN, ID and CRC give 0x8000 | 0x0800 | 0x0001
    // = 0x8801.
    uint16_t mask = 0;
    for (size_t i = 0; i < kAutoModeBits.size(); ++i)
        if (autoChecks_[i]->isChecked())
            mask |= kAutoModeBits[i].mask;
    return mask;
}

// Sets every box, checking those whose bit is in the mask and unchecking the rest, then selects
// the encryption item.
void CommPage::showAutoMode(uint16_t checkedMask, int encryptIndex)
{
    for (size_t i = 0; i < kAutoModeBits.size(); ++i)
        autoChecks_[i]->setChecked((checkedMask & kAutoModeBits[i].mask) != 0);
    cmbAutoEncrypt->setCurrentIndex(encryptIndex);
}

void CommPage::btnAutoModeClick()
{
    // The encryption index goes into bits 4 to 7 of the word. With EN, ID and CRC checked and
    // AES-128 (index 2) selected, the word is 0x8801 | 0x20 = 0x8821.
    const uint16_t word = AutoModeWord(checkedAutoMask(), cmbAutoEncrypt->currentIndex());
    uint8_t rec[kCommRecordSize];
    FieldReader r;
    BuildAutoModeRecord(AutoModeFromTexts(word, S(edAutoModeDelay), S(edAutoHeartbeat), r), rec);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    // The answer is only checked to be 8 bytes long; nothing of it is shown.
    host_.ask(kAutoMode, rec, AnswerOfLength{kCommRecordSize});
}

void CommPage::btnGetAutoModeClick()
{
    // DecodeAutoMode refuses an answer whose encryption field is 3 or more, and then no control
    // changes. Bits of the word outside kAutoModeBits are not shown.
    if (const auto s = host_.ask(kAutoMode, DecodeAutoMode)) {
        for (size_t i = 0; i < kAutoModeBits.size(); ++i)
            ShowDevice(autoChecks_[i], (s->checkedMask() & kAutoModeBits[i].mask) != 0);
        ShowDevice(cmbAutoEncrypt, s->encryptIndex());
        ShowDevice(edAutoModeDelay, QString::number(s->delay));
        ShowDevice(edAutoHeartbeat, QString::number(s->heartbeat));
    }
}

// Sets the controls only; the user still presses Set Auto Mode to send them.
void CommPage::applyPreset(const AutoModePreset &p)
{
    showAutoMode(p.checkedMask, p.encryptIndex);
    edAutoModeDelay->setText(QString::fromLatin1(p.delay));
    edAutoHeartbeat->setText(QString::fromLatin1(p.heartbeat));
}

void CommPage::btnAutoGen1Click() { applyPreset(kAutoGen1); }
void CommPage::btnAutoGen0Click() { applyPreset(kAutoGen0); }

// ---- Engineer mode and scan ------------------------------------------------------------

void CommPage::sendEngineer(std::span<const uint8_t, kCommRecordSize> record)
{
    // Any answer is accepted and none is shown.
    host_.ask(kEngineerMode, record, AnyAnswer);
}

void CommPage::btnEngineerModeClick()
{
    uint8_t rec[kCommRecordSize];
    FieldReader r;
    // A duration that is not a number gives mode 1 for 60 seconds rather than a refusal;
    // BuildEngineerRecord fills the other bytes with zeros.
    BuildEngineerRecord(EngineerFromTexts(cmbEngineerMode->currentIndex(), S(edEngineerModeDelay), r), rec);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    sendEngineer(rec);
}

void CommPage::btnEngineerModeStopClick()
{
    // All zeros mean mode 0 and 0 seconds.
    static const uint8_t stop[kCommRecordSize] = {};
    sendEngineer(stop);
}

void CommPage::btnScanDeviceClick()
{
    uint8_t rec[kCommRecordSize];
    FieldReader r;
    // The mask falls back to FFFFFFFF when the text is not hexadecimal, and the mode is the item
    // index plus one at byte 4.
    BuildScanRecord(ScanMaskFromText(S(edScanMask), r), cmbScan->currentIndex(), rec);
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    edScanDevice->clear();
    // The emptied box is painted before the scan waits for the answer.
    QCoreApplication::processEvents();
    // The answer is shown as three hexadecimal groups of 4, 8 and 4 digits.
    if (const auto text = host_.ask(kScanDevice, rec, DecodeScanAnswer))
        ShowDevice(edScanDevice, Q(*text));
}
