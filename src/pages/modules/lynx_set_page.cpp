/*
 * Builds the LYNX settings page: one grid row per transceiver setting, each with a Set and a Get
 * button, plus the connect-device and encryption lists and the receive-flag check boxes that
 * travel in the ID-mode record. Every click goes through one helper per setting: a Get passes no
 * data, while a Set first builds its record with the lynx_records builders and, if a builder
 * refuses the input, shows the FieldError and sends nothing. The helper hands the command, the
 * data and the matching decoder to host_.ask, and only a decoded answer is written back into the
 * controls, for a Set as for a Get. loadDefaults puts every control back to its starting value.
 */
#include "lynx_set_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "radio_page_view.h"
#include "ui/controls.h"
#include "ui/device_values.h"

namespace {
QStringList ChannelItems()
{
    QStringList items;
    for (int i = 0; i < kLynxChannelItems; ++i)
        items << Q(LynxChannelItem(i));
    return items;
}
}  // namespace

// Each control gets the object name that the builders are given as the field name, then the
// controls are laid out and their buttons bound.
LynxSetPage::LynxSetPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxSet"));
    lblLynxMode = MakeLabel(this, "lblLynxMode", QStringLiteral("Mode:"));
    cmbLynxMode = MakeCombo(this, "cmbLynxMode", {QStringLiteral("Coordinator"), QStringLiteral("Router")});
    btnLynxSetMode = MakeButton(this, "btnLynxSetMode", QStringLiteral("Set"));
    btnLynxGetMode = MakeButton(this, "btnLynxGetMode", QStringLiteral("Get"));
    lblLynxPanId = MakeLabel(this, "lblLynxPanId", QStringLiteral("PanID:"));
    // The PAN ID text starts as "0001"; loadDefaults writes "1", which read as hexadecimal is the
    // same value.
    edLynxPanId = MakeEdit(this, "edLynxPanId", QStringLiteral("0001"), 4);
    lblLynxPanIdHex = MakeLabel(this, "lblLynxPanIdHex", QStringLiteral("(Hex)"));
    btnLynxSetPanId = MakeButton(this, "btnLynxSetPanId", QStringLiteral("Set"));
    btnLynxGetPanId = MakeButton(this, "btnLynxGetPanId", QStringLiteral("Get"));
    lblLynxChannel = MakeLabel(this, "lblLynxChannel", QStringLiteral("Channel:"));
    cmbLynxChannel = MakeCombo(this, "cmbLynxChannel", ChannelItems());
    btnLynxSetChannel = MakeButton(this, "btnLynxSetChannel", QStringLiteral("Set"));
    btnLynxGetChannel = MakeButton(this, "btnLynxGetChannel", QStringLiteral("Get"));
    lblLynxKey = MakeLabel(this, "lblLynxKey", QStringLiteral("Aes Key:"));
    // The key box starts with the shared default key, the same text loadDefaults restores.
    edLynxKey = MakeEdit(this, "edLynxKey", QString::fromLatin1(kLynxDefaultKey), 32);
    edLynxKey->setMinimumWidth(250);
    btnLynxSetKey = MakeButton(this, "btnLynxSetKey", QStringLiteral("Set"));
    btnLynxGetKey = MakeButton(this, "btnLynxGetKey", QStringLiteral("Get"));
    lblLynxTran = MakeLabel(this, "lblLynxTran", QStringLiteral("Trans Mode:"));
    // Transmission mode starts on "Mix", index 2, as loadDefaults sets it.
    cmbLynxTran = MakeCombo(this, "cmbLynxTran",
                            {QStringLiteral("Bypass"), QStringLiteral("Command"), QStringLiteral("Mix")}, 2);
    btnLynxSetTran = MakeButton(this, "btnLynxSetTran", QStringLiteral("Set"));
    btnLynxGetTran = MakeButton(this, "btnLynxGetTran", QStringLiteral("Get"));
    lblLynxIdMode = MakeLabel(this, "lblLynxIdMode", QStringLiteral("ID :"));
    cmbLynxIdMode = MakeCombo(this, "cmbLynxIdMode", {QStringLiteral("OFF"), QStringLiteral("ON")});
    cmbLynxIdMode->setToolTip(QStringLiteral("Transmission with Device ID"));
    lblLynxConnectDev = MakeLabel(this, "lblLynxConnectDev", QStringLiteral("Connect Device:"));
    cmbLynxConnectDev = MakeCombo(this, "cmbLynxConnectDev",
                                  {QStringLiteral("Non Gen1 Device"), QStringLiteral("Gen1 Device")});
    lblLynxRxEncrypt = MakeLabel(this, "lblLynxRxEncrypt", QStringLiteral("Encrypt:"));
    cmbLynxRxEncrypt = MakeCombo(this, "cmbLynxRxEncrypt",
                                 {QStringLiteral("None"), QStringLiteral("SES-Corvid"), QStringLiteral("AES-128")});
    lblLynxRxFlags = MakeLabel(this, "lblLynxRxFlags", QStringLiteral("RxFlags:"));
    // CRC and S/N start ticked and the others unticked, matching the LynxIdModeForm defaults and
    // loadDefaults.
    chkLynxRxCRC = MakeCheck(this, "chkLynxRxCRC", QStringLiteral("CRC"), true);
    chkLynxRxBCC = MakeCheck(this, "chkLynxRxBCC", QStringLiteral("BCC"));
    chkLynxRxPIN = MakeCheck(this, "chkLynxRxPIN", QStringLiteral("PIN"));
    chkLynxRxSN = MakeCheck(this, "chkLynxRxSN", QStringLiteral("S/N"), true);
    chkLynxRxID = MakeCheck(this, "chkLynxRxID", QStringLiteral("ID"));
    btnLynxSetIdMode = MakeButton(this, "btnLynxSetIdMode", QStringLiteral("Set"));
    btnLynxGetIdMode = MakeButton(this, "btnLynxGetIdMode", QStringLiteral("Get"));
    lblLynxIdleTime = MakeLabel(this, "lblLynxIdleTime", QStringLiteral("RF Idle Time:"));
    edLynxIdleTime = MakeEdit(this, "edLynxIdleTime", QStringLiteral("180"), 5);
    btnLynxSetIdleTime = MakeButton(this, "btnLynxSetIdleTime", QStringLiteral("Set"));
    btnLynxGetIdleTime = MakeButton(this, "btnLynxGetIdleTime", QStringLiteral("Get"));
    lblLynxComIdleTime = MakeLabel(this, "lblLynxComIdleTime", QStringLiteral("COM Idle Time:"));
    edLynxComIdleTime = MakeEdit(this, "edLynxComIdleTime", QStringLiteral("0"), 5);
    btnLynxSetcomIdleTime = MakeButton(this, "btnLynxSetcomIdleTime", QStringLiteral("Set"));
    btnLynxGetComIdleTime = MakeButton(this, "btnLynxGetComIdleTime", QStringLiteral("Get"));
    for (QLineEdit *e : {edLynxPanId, edLynxIdleTime, edLynxComIdleTime})
        e->setMaximumWidth(70);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    // r is the grid row the row lambda fills next; the lambda captures it by reference and
    // advances it after each call.
    int r = 0;
    // Places one setting in columns 0-3: label, control, Set, Get; a non-null extra sits beside
    // the control in a horizontal layout with a trailing stretch, and a null button leaves its
    // cell empty.
    const auto row = [&](QLabel *l, QWidget *w, QPushButton *set, QPushButton *get, QWidget *extra = nullptr) {
        grid->addWidget(l, r, 0);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(w);
            h->addWidget(extra);
            h->addStretch(1);
            grid->addLayout(h, r, 1);
        } else {
            grid->addWidget(w, r, 1);
        }
        if (set)
            grid->addWidget(set, r, 2);
        if (get)
            grid->addWidget(get, r, 3);
        ++r;
    };
    row(lblLynxMode, cmbLynxMode, btnLynxSetMode, btnLynxGetMode);
    row(lblLynxPanId, edLynxPanId, btnLynxSetPanId, btnLynxGetPanId, lblLynxPanIdHex);
    row(lblLynxChannel, cmbLynxChannel, btnLynxSetChannel, btnLynxGetChannel);
    row(lblLynxKey, edLynxKey, btnLynxSetKey, btnLynxGetKey);
    row(lblLynxTran, cmbLynxTran, btnLynxSetTran, btnLynxGetTran);
    row(lblLynxIdMode, cmbLynxIdMode, btnLynxSetIdMode, btnLynxGetIdMode);
    // Connect device and encryption have no buttons of their own: they go out with the ID row's
    // Set and come back with its Get.
    row(lblLynxConnectDev, cmbLynxConnectDev, nullptr, nullptr);
    row(lblLynxRxEncrypt, cmbLynxRxEncrypt, nullptr, nullptr);
    // The five receive-flag boxes share one row spanning columns 1-3; the r++ in addLayout
    // advances the same counter the row lambda uses.
    auto *flags = new QHBoxLayout;
    for (QCheckBox *c : {chkLynxRxCRC, chkLynxRxBCC, chkLynxRxPIN, chkLynxRxSN, chkLynxRxID})
        flags->addWidget(c);
    flags->addStretch(1);
    grid->addWidget(lblLynxRxFlags, r, 0);
    grid->addLayout(flags, r++, 1, 1, 3);
    row(lblLynxIdleTime, edLynxIdleTime, btnLynxSetIdleTime, btnLynxGetIdleTime);
    row(lblLynxComIdleTime, edLynxComIdleTime, btnLynxSetcomIdleTime, btnLynxGetComIdleTime);
    // The stretch row below the last setting and the stretch in column 4 keep the rows packed at
    // the top left when the page grows.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(4, 1);

    BindSet(this, btnLynxSetMode, [this] { btnLynxSetModeClick(); });
    BindGet(this, btnLynxGetMode, [this] { btnLynxGetModeClick(); });
    BindSet(this, btnLynxSetPanId, [this] { btnLynxSetPanIdClick(); });
    BindGet(this, btnLynxGetPanId, [this] { btnLynxGetPanIdClick(); });
    BindSet(this, btnLynxSetChannel, [this] { btnLynxSetChannelClick(); });
    BindGet(this, btnLynxGetChannel, [this] { btnLynxGetChannelClick(); });
    BindSet(this, btnLynxSetKey, [this] { btnLynxSetKeyClick(); });
    BindGet(this, btnLynxGetKey, [this] { btnLynxGetKeyClick(); });
    BindSet(this, btnLynxSetTran, [this] { btnLynxSetTranClick(); });
    BindGet(this, btnLynxGetTran, [this] { btnLynxGetTranClick(); });
    BindSet(this, btnLynxSetIdMode, [this] { btnLynxSetIdModeClick(); });
    BindGet(this, btnLynxGetIdMode, [this] { btnLynxGetIdModeClick(); });
    BindSet(this, btnLynxSetIdleTime, [this] { btnLynxSetIdleTimeClick(); });
    BindGet(this, btnLynxGetIdleTime, [this] { btnLynxGetIdleTimeClick(); });
    BindSet(this, btnLynxSetcomIdleTime, [this] { btnLynxSetcomIdleTimeClick(); });
    BindGet(this, btnLynxGetComIdleTime, [this] { btnLynxGetComIdleTimeClick(); });
}

// ---- One exchange per row: the Get sends nothing, the Set its record ------------------

void LynxSetPage::loadDefaults()
{
    // Each value matches what the constructor gives the control, and nothing is sent to the
    // device.
    cmbLynxMode->setCurrentIndex(0);
    cmbLynxChannel->setCurrentIndex(0);
    edLynxPanId->setText(QStringLiteral("1"));
    edLynxKey->setText(QString::fromLatin1(kLynxDefaultKey));
    cmbLynxTran->setCurrentIndex(2);
    edLynxIdleTime->setText(QStringLiteral("180"));
    edLynxComIdleTime->setText(QStringLiteral("0"));
    cmbLynxConnectDev->setCurrentIndex(0);
    cmbLynxRxEncrypt->setCurrentIndex(0);
    cmbLynxIdMode->setCurrentIndex(0);
    chkLynxRxID->setChecked(false);
    chkLynxRxSN->setChecked(true);
    chkLynxRxPIN->setChecked(false);
    chkLynxRxBCC->setChecked(false);
    chkLynxRxCRC->setChecked(true);
}

void LynxSetPage::role(const uint8_t *request, size_t size)
{
    // This helper and the ones after it serve both buttons of a row: Get passes nullptr and 0, Set
    // its built record; the control changes only when host_.ask returns a decoded value.
    if (const auto v = host_.ask(kLynxRole, {request, size}, DecodeLynxRole))
        ShowListIndex(host_, cmbLynxMode, *v);
}

void LynxSetPage::panId(const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(kLynxPanId, {request, size}, DecodeLynxPanId))
        ShowDevice(edLynxPanId, Q(*v));
}

void LynxSetPage::channel(const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(kLynxChannel, {request, size}, DecodeLynxChannel))
        ShowListIndex(host_, cmbLynxChannel, *v);
}

void LynxSetPage::key(const uint8_t *request, size_t size)
{
    // The key travels as a 16-byte record, not the usual 8, and comes back as 32 hexadecimal
    // digits.
    if (const auto v = host_.ask(kLynxKey, {request, size}, DecodeLynxKey))
        ShowDevice(edLynxKey, Q(*v));
}

void LynxSetPage::transMode(const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(kLynxTransMode, {request, size}, DecodeLynxTransMode))
        ShowListIndex(host_, cmbLynxTran, *v);
}

void LynxSetPage::idMode(const uint8_t *request, size_t size)
{
    // One answer fills eight controls through showIdMode.
    if (const auto v = host_.ask(kLynxIdMode, {request, size}, DecodeLynxIdMode))
        showIdMode(*v);
}

// Shared by the RF and COM idle times, which differ only in command code and box.
void LynxSetPage::idleTime(uint16_t command, QLineEdit *box, const uint8_t *request, size_t size)
{
    if (const auto v = host_.ask(command, {request, size}, DecodeLynxIdleTime))
        ShowDevice(box, Q(*v));
}

void LynxSetPage::btnLynxGetModeClick()
{
    role(nullptr, 0);
}
void LynxSetPage::btnLynxGetPanIdClick()
{
    panId(nullptr, 0);
}
void LynxSetPage::btnLynxGetChannelClick()
{
    channel(nullptr, 0);
}
void LynxSetPage::btnLynxGetKeyClick()
{
    key(nullptr, 0);
}
void LynxSetPage::btnLynxGetTranClick()
{
    transMode(nullptr, 0);
}
void LynxSetPage::btnLynxGetIdModeClick()
{
    idMode(nullptr, 0);
}
void LynxSetPage::btnLynxGetIdleTimeClick()
{
    idleTime(kLynxRfIdleTime, edLynxIdleTime, nullptr, 0);
}
void LynxSetPage::btnLynxGetComIdleTimeClick()
{
    idleTime(kLynxComIdleTime, edLynxComIdleTime, nullptr, 0);
}

void LynxSetPage::btnLynxSetModeClick()
{
    uint8_t rec[kLynxRecordSize];
    // On a refused selection the error is shown and the click returns before anything is sent.
    if (const auto bad = BuildLynxRole("cmbLynxMode", cmbLynxMode->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    role(rec, sizeof rec);
}

void LynxSetPage::btnLynxSetPanIdClick()
{
    uint8_t rec[kLynxRecordSize];
    // BuildLynxPanId reads the text as hexadecimal with 0xFFFF as the limit.
    if (const auto bad = BuildLynxPanId(S(edLynxPanId), rec))
        return host_.ShowConversionError(*bad);
    panId(rec, sizeof rec);
}

void LynxSetPage::btnLynxSetChannelClick()
{
    uint8_t rec[kLynxRecordSize];
    // The builder adds 11 to the index, so the record carries the channel number.
    if (const auto bad = BuildLynxChannel(cmbLynxChannel->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    channel(rec, sizeof rec);
}

void LynxSetPage::btnLynxSetKeyClick()
{
    // The record is kLynxKeySize bytes because BuildLynxKey writes all 16 key bytes.
    uint8_t rec[kLynxKeySize];
    if (const auto bad = BuildLynxKey("edLynxKey", S(edLynxKey), rec))
        return host_.ShowConversionError(*bad);
    key(rec, sizeof rec);
}

void LynxSetPage::btnLynxSetTranClick()
{
    uint8_t rec[kLynxRecordSize];
    if (const auto bad = BuildLynxTransMode(cmbLynxTran->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    transMode(rec, sizeof rec);
}

// Collects the controls into the form BuildLynxIdMode encodes; a list with no selection gives
// currentIndex -1, which goes on to the builder's index checks.
LynxIdModeForm LynxSetPage::idModeForm() const
{
    LynxIdModeForm f;
    f.idMode = cmbLynxIdMode->currentIndex();
    f.connect = cmbLynxConnectDev->currentIndex();
    f.encrypt = cmbLynxRxEncrypt->currentIndex();
    f.id = chkLynxRxID->isChecked();
    f.sn = chkLynxRxSN->isChecked();
    f.pin = chkLynxRxPIN->isChecked();
    f.bcc = chkLynxRxBCC->isChecked();
    f.crc = chkLynxRxCRC->isChecked();
    return f;
}

// Check boxes are shown directly; the three lists go through ShowListIndex, which is also given
// host_.
void LynxSetPage::showIdMode(const LynxIdModeForm &f)
{
    ShowDevice(chkLynxRxID, f.id);
    ShowDevice(chkLynxRxSN, f.sn);
    ShowDevice(chkLynxRxPIN, f.pin);
    ShowDevice(chkLynxRxBCC, f.bcc);
    ShowDevice(chkLynxRxCRC, f.crc);
    ShowListIndex(host_, cmbLynxIdMode, f.idMode);
    ShowListIndex(host_, cmbLynxConnectDev, f.connect);
    ShowListIndex(host_, cmbLynxRxEncrypt, f.encrypt);
}

void LynxSetPage::btnLynxSetIdModeClick()
{
    uint8_t rec[kLynxRecordSize];
    if (const auto bad = BuildLynxIdMode(idModeForm(), rec))
        return host_.ShowConversionError(*bad);
    idMode(rec, sizeof rec);
}

void LynxSetPage::idleTimeSet(uint16_t command, QLineEdit *box)
{
    uint8_t rec[kLynxRecordSize];
    // The box's own object name becomes the field name, so a refusal names edLynxIdleTime or
    // edLynxComIdleTime.
    if (const auto bad = BuildLynxIdleTime(box->objectName().toStdString(), S(box), rec))
        return host_.ShowConversionError(*bad);
    idleTime(command, box, rec, sizeof rec);
}

// Both idle-time Set buttons share idleTimeSet, differing only in command code and box.
void LynxSetPage::btnLynxSetIdleTimeClick() { idleTimeSet(kLynxRfIdleTime, edLynxIdleTime); }
void LynxSetPage::btnLynxSetcomIdleTimeClick() { idleTimeSet(kLynxComIdleTime, edLynxComIdleTime); }
