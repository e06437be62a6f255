/*
 * Builds the factory page with two groups side by side. The device group mirrors the identity
 * panels and forwards its buttons to the COMMON page's actions. The write group sets serial
 * number, device name, PIN and the RTC output, and starts the automatic factory loop. Each write
 * builds a record, SesEncodeRecord encodes it in place, host_.ask sends it with a decoder, and the
 * result goes back through the host. identityChanged keeps the mirrored panels in step with the
 * host's identity. Several controls are hidden at build time and are shown elsewhere.
 */
#include "factory_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/page_layout.h"

FactoryPage::FactoryPage(PageHost &host, QWidget *parent) : Page(host, "tsFactory", parent)
{
    auto *outer = new QHBoxLayout(ScrollBody(this));
    // Both groups must exist before they are added to the layout and before connectHandlers, since
    // every widget pointer is null until its builder runs.
    buildDeviceGroup();
    buildWriteGroup();
    outer->addWidget(gbFactoryDevice);
    outer->addWidget(gbFactoryWrite);
    outer->addStretch(1);
    connectHandlers();
}

void FactoryPage::buildDeviceGroup()
{
    gbFactoryDevice = MakeGroup(this, "gbFactoryDevice", QString());
    QWidget *g = gbFactoryDevice;
    auto *grid = new QGridLayout(g);
    lblDeviceModel2 = MakeLabel(g, "lblDeviceModel2", QStringLiteral("Model:"));
    pnDeviceModel2 = MakePanel(g, "pnDeviceModel2");
    pnModelName2 = MakePanel(g, "pnModelName2");
    pnModelName2->setMinimumWidth(140);
    lblDeviceSN2 = MakeLabel(g, "lblDeviceSN2", QStringLiteral("S/N:"));
    pnDeviceSN2 = MakePanel(g, "pnDeviceSN2");
    lblDeviceID2 = MakeLabel(g, "lblDeviceID2", QStringLiteral("ID:"));
    pnDeviceID2 = MakePanel(g, "pnDeviceID2");
    lblDeviceVER2 = MakeLabel(g, "lblDeviceVER2", QStringLiteral("F/W version:"));
    pnDeviceVER2 = MakePanel(g, "pnDeviceVER2");
    // A minimum width keeps the value panels from collapsing while they are still empty.
    for (QLabel *p : {pnDeviceModel2, pnDeviceSN2, pnDeviceID2, pnDeviceVER2})
        p->setMinimumWidth(80);
    grid->addWidget(lblDeviceModel2, 0, 0);
    grid->addWidget(pnDeviceModel2, 0, 1);
    grid->addWidget(pnModelName2, 0, 2, 1, 2);
    grid->addWidget(lblDeviceSN2, 1, 0);
    grid->addWidget(pnDeviceSN2, 1, 1);
    grid->addWidget(lblDeviceID2, 1, 2);
    grid->addWidget(pnDeviceID2, 1, 3);
    grid->addWidget(lblDeviceVER2, 2, 0);
    grid->addWidget(pnDeviceVER2, 2, 1);

    btnGetSN3 = MakeButton(g, "btnGetSN3", QStringLiteral("Get Device"));
    btnInitial2 = MakeButton(g, "btnInitial2", QStringLiteral("Initial"));
    pnInitial2 = MakePanel(g, "pnInitial2", QString());
    btnInitialController = MakeButton(g, "btnInitialController", QStringLiteral("Controller Initial"));
    pnInitial3 = MakePanel(g, "pnInitial3", QString());
    chkSetClock = MakeCheck(g, "chkSetClock", QStringLiteral("Clock"));
    chkLanguage = MakeCheck(g, "chkLanguage", QStringLiteral("Language"));
    cmbInitLanguage = MakeCombo(g, "cmbInitLanguage",
                                {QStringLiteral("English"), QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文")});
    btnNetSave = MakeButton(g, "btnNetSave", QStringLiteral("NET Save"));
    btnNetFactory = MakeButton(g, "btnNetFactory", QStringLiteral("NET Clear"));
    grid->addWidget(btnGetSN3, 3, 0, 1, 2);
    grid->addWidget(btnInitial2, 4, 0, 1, 2);
    grid->addWidget(pnInitial2, 4, 2);
    grid->addWidget(btnInitialController, 5, 0, 1, 2);
    grid->addWidget(pnInitial3, 5, 2);
    grid->addWidget(chkSetClock, 6, 0);
    grid->addWidget(chkLanguage, 6, 1);
    grid->addWidget(cmbInitLanguage, 6, 2, 1, 2);
    grid->addWidget(btnNetSave, 7, 0, 1, 2);
    grid->addWidget(btnNetFactory, 7, 2, 1, 2);
    // The stretch under the last row keeps all rows packed at the top of the group.
    grid->setRowStretch(8, 1);

    // Identification shows what the model has; an open link shows the two NET buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{btnInitialController, pnInitial3, chkSetClock, chkLanguage,
                                                       cmbInitLanguage, btnNetSave, btnNetFactory})
        w->hide();
}

void FactoryPage::buildWriteGroup()
{
    gbFactoryWrite = MakeGroup(this, "gbFactoryWrite", QString());
    QWidget *g = gbFactoryWrite;
    auto *grid = new QGridLayout(g);
    lblSetSN2 = MakeLabel(g, "lblSetSN2", QStringLiteral("S/N:"));
    // The default is eight characters, the exact length btnSetSNClick accepts; loadDefaultsWith
    // restores the same text.
    edSetSN2 = MakeEdit(g, "edSetSN2", QStringLiteral("10010001"), 8);
    btnIncSN = MakeButton(g, "btnIncSN", QStringLiteral("+1"));
    btnIncSN2 = MakeButton(g, "btnIncSN2", QStringLiteral("+2"));
    btnIncSN4 = MakeButton(g, "btnIncSN4", QStringLiteral("+4"));
    btnIncSN10 = MakeButton(g, "btnIncSN10", QStringLiteral("+10"));
    btnGenSN = MakeButton(g, "btnGenSN", QStringLiteral("Gen S/N"));
    chkAutoInc = MakeCheck(g, "chkAutoInc", QStringLiteral("Auto Inc"));
    btnSetSN = MakeButton(g, "btnSetSN", QStringLiteral("Set S/N"));
    auto *inc = new QHBoxLayout;
    for (QPushButton *b : {btnIncSN, btnIncSN2, btnIncSN4, btnIncSN10})
        inc->addWidget(b);
    inc->addWidget(btnGenSN);
    grid->addWidget(lblSetSN2, 0, 0);
    grid->addWidget(edSetSN2, 0, 1);
    grid->addLayout(inc, 0, 2);
    grid->addWidget(chkAutoInc, 1, 1);
    grid->addWidget(btnSetSN, 0, 3);

    lblSetVersion = MakeLabel(g, "lblSetVersion", QStringLiteral("Name:"));
    // The version list starts with no items. Set Version sends its current text, not an index, and
    // picking a model copies that model's text into it.
    cmbSetVersion = MakeCombo(g, "cmbSetVersion", {}, -1, true);
    cmbSetVersion->setMinimumWidth(140);
    btnSerVersion = MakeButton(g, "btnSerVersion", QStringLiteral("Set Version"));
    lblSetModel = MakeLabel(g, "lblSetModel", QStringLiteral("Model:"));
    cmbSetModel = MakeCombo(g, "cmbSetModel", {});
    grid->addWidget(lblSetVersion, 2, 0);
    grid->addWidget(cmbSetVersion, 2, 1, 1, 2);
    grid->addWidget(btnSerVersion, 2, 3);
    grid->addWidget(lblSetModel, 3, 0);
    grid->addWidget(cmbSetModel, 3, 1, 1, 2);
    // The model row is hidden here; cmbSetModelCloseUp still copies from it when it is used.
    lblSetModel->hide();
    cmbSetModel->hide();

    lblSetPIN2 = MakeLabel(g, "lblSetPIN2", QStringLiteral("PIN:"));
    edSetPIN2 = MakeEdit(g, "edSetPIN2", QStringLiteral("0000"), 4);
    btnSetPIN2 = MakeButton(g, "btnSetPIN2", QStringLiteral("Set PIN"));
    grid->addWidget(lblSetPIN2, 4, 0);
    grid->addWidget(edSetPIN2, 4, 1);
    grid->addWidget(btnSetPIN2, 4, 3);

    btnFactoryAuto = MakeButton(g, "btnFactoryAuto", QStringLiteral("Auto Factory"));
    MarkLoopStart(btnFactoryAuto);
    QFont big = btnFactoryAuto->font();
    big.setBold(true);
    btnFactoryAuto->setFont(big);
    chkAltBrand = MakeCheck(g, "chkAltBrand", QStringLiteral("Alt Brand"));
    btnNovaRTC512 = MakeButton(g, "btnNovaRTC512", QStringLiteral("Nova Set RTC 512Hz(PC13) "));
    grid->addWidget(btnFactoryAuto, 5, 1, 1, 3);
    grid->addWidget(chkAltBrand, 6, 1);
    grid->addWidget(btnNovaRTC512, 7, 1, 1, 3);
    grid->setRowStretch(8, 1);
}

void FactoryPage::connectHandlers()
{
    // Shortens the many clicked-to-slot connections; each one binds a button to a member slot of
    // this page.
    const auto on = [this](QPushButton *b, void (FactoryPage::*slot)()) {
        connect(b, &QPushButton::clicked, this, slot);
    };
    on(btnSetSN, &FactoryPage::btnSetSNClick);
    on(btnSerVersion, &FactoryPage::btnSerVersionClick);
    on(btnSetPIN2, &FactoryPage::btnSetPIN2Click);
    on(btnNovaRTC512, &FactoryPage::btnNovaRTC512Click);
    on(btnIncSN, &FactoryPage::btnIncSNClick);
    on(btnIncSN2, &FactoryPage::btnIncSN2Click);
    on(btnIncSN4, &FactoryPage::btnIncSN4Click);
    on(btnIncSN10, &FactoryPage::btnIncSN10Click);
    on(btnGenSN, &FactoryPage::btnGenSNClick);
    on(btnGetSN3, &FactoryPage::btnGetSN3Click);
    on(btnInitial2, &FactoryPage::btnInitial2Click);
    on(btnNetSave, &FactoryPage::btnNetSaveClick);
    on(btnNetFactory, &FactoryPage::btnNetFactoryClick);
    on(btnInitialController, &FactoryPage::btnInitialControllerClick);
    on(btnFactoryAuto, &FactoryPage::btnFactoryAutoClick);
    // activated fires only on a user's choice, so setting the list from code does not overwrite
    // the version text.
    connect(cmbSetModel, &QComboBox::activated, this, &FactoryPage::cmbSetModelCloseUp);
}

// ---- Single actions ---------------------------------------------------------------

void FactoryPage::btnSetSNClick()
{
    // Only the length is checked here: "1001001" is refused, and eight characters of any kind go
    // on to BuildSerialRecord.
    if (edSetSN2->text().size() != 8) {
        RefuseStart(TextId::PleaseInputSn);
        return;
    }
    uint8_t rec[kSerialRecordSize];
    BuildSerialRecord(S(edSetSN2), rec);
    // The record is encoded in place, after it is built and before it is sent; every factory write
    // on this page follows the same order.
    SesEncodeRecord(rec, sizeof rec);
    if (const auto a = host_.ask(kFactorySerialWrite, rec, DecodeIdentity)) {
        ShowWrittenSerial(*a);
        // The serial steps by one only after a write that got an answer, so a failed write leaves
        // the same number ready to retry.
        if (chkAutoInc->isChecked())
            btnIncSNClick();
    }
}

void FactoryPage::btnSerVersionClick()
{
    // Names shorter than six characters are refused before anything is built.
    if (cmbSetVersion->currentText().size() < 6) {
        RefuseStart(TextId::PleaseInputDeviceName);
        return;
    }
    // toLatin1 replaces characters outside Latin-1 with '?', so such characters are sent as '?'.
    const QByteArray name = cmbSetVersion->currentText().toLatin1();
    uint8_t rec[kNameRecordSize];
    BuildNameRecord(std::string_view(name.constData(), size_t(name.size())), SetModelIndex(), rec);
    SesEncodeRecord(rec, sizeof rec);
    if (const auto a = host_.ask(kFactoryNameWrite, rec, AnswerOfLength{kNameAnswerSize}))
        ShowWrittenName(a->data);
}

void FactoryPage::btnSetPIN2Click()
{
    uint8_t rec[kPinRecordSize];
    // The PIN record uses the host's current serial text. When building fails, the refusal depends
    // on the typed text: "12345" parses as hex 0x12345 and gets a range refusal (0 to 0xFFFF),
    // while "12G4" gets a not-a-number refusal.
    if (!BuildPinRecord(host_.SerialNumberText().toStdString(), S(edSetPIN2), rec))
        return host_.ShowRefusal(HexFromText(S(edSetPIN2), 0xFFFFFFFF)
                                     ? Refusal("edSetPIN2", FieldRule::HexRange, S(edSetPIN2), 0, 0xFFFF)
                                     : RefuseNumber("edSetPIN2", S(edSetPIN2)));
    SesEncodeRecord(rec, sizeof rec);
    if (const auto a = host_.ask(kFactoryPinWrite, rec, AnswerOfLength{kPinAnswerSize})) {
        DeviceIdentity identity = host_.Identity();
        // The answer's first two bytes become the PIN, shown as four hex digits. The host's
        // identity is then updated with PinWritten, a change that identityChanged on this page
        // ignores.
        identity.pin = Q(HexText(GetU16(a->data), 4));
        host_.SetPinText(identity.pin);
        host_.UpdateIdentity(IdentityChange::PinWritten, identity);
    }
}

void FactoryPage::btnNovaRTC512Click()
{
    uint8_t rec[kReaderMessageSize];
    BuildNovaRtc512Record(rec);
    // Any reply counts as done; the answer itself is not used.
    host_.ask(kReaderMessage, rec, AnyAnswer);
}

// Shared by the four step buttons. When StepSerialText gives no result, the edit keeps its text
// and a not-a-number refusal is shown.
void FactoryPage::incrementSerial(int step)
{
    const QString text = edSetSN2->text();
    if (const auto next = StepSerialText(text.toStdString(), step))
        edSetSN2->setText(Q(*next));
    else
        host_.ShowRefusal(RefuseNumber("edSetSN2", text.toStdString()));
}

void FactoryPage::btnIncSNClick() { incrementSerial(1); }
void FactoryPage::btnIncSN2Click() { incrementSerial(2); }
void FactoryPage::btnIncSN4Click() { incrementSerial(4); }
void FactoryPage::btnIncSN10Click() { incrementSerial(10); }

void FactoryPage::btnGenSNClick()
{
    // The first serial comes from today's year and month only, so every press in the same month
    // gives the same number.
    const QDate today = QDate::currentDate();
    edSetSN2->setText(Q(FirstSerialOfMonth(today.year(), today.month())));
}

void FactoryPage::cmbSetModelCloseUp()
{
    // Copies the chosen model's text into the version list, where Set Version reads it.
    cmbSetVersion->setCurrentText(cmbSetModel->currentText());
}

// The COMMON page's actions serve these buttons too.
void FactoryPage::btnGetSN3Click()
{
    // When the host has no COMMON actions, the click does nothing.
    if (CommonActions *common = host_.commonActions())
        common->getDevice();
}

void FactoryPage::btnInitial2Click()
{
    if (CommonActions *common = host_.commonActions())
        common->initial();
}

void FactoryPage::btnNetSaveClick()
{
    if (CommonActions *common = host_.commonActions())
        common->netSave();
}

void FactoryPage::btnNetFactoryClick()
{
    if (CommonActions *common = host_.commonActions())
        common->netClear();
}

void FactoryPage::btnInitialControllerClick()
{
    // The button is shown for controllers but has never had an action of its own.
}

void FactoryPage::btnFactoryAutoClick()
{
    // If Run lets events through while it works, a second click returns here instead of starting a
    // nested loop.
    if (running_)
        return;
    running_ = true;
    FactoryLoop loop(*this);
    loop.Run();
    // The flag is cleared only after Run returns, so the button is ready again once the loop has
    // finished.
    running_ = false;
}

void FactoryPage::loadDefaultsWith(const QString &currentPage)
{
    // The SECURITY page's Default also resets the factory writes.
    if (currentPage != QLatin1String("tsSecurity"))
        return;
    edSetSN2->setText(QStringLiteral("10010001"));
    edSetPIN2->setText(QStringLiteral("0000"));
}

void FactoryPage::identityChanged(const DeviceIdentity &identity, IdentityChange change)
{
    // The copies of COMMON's identity panels.
    switch (change) {
    // Cleared empties all five mirrored panels. Identified fills only model, serial and ID;
    // Version fills only name and version.
    case IdentityChange::Cleared:
        for (QLabel *p : {pnDeviceModel2, pnModelName2, pnDeviceVER2, pnDeviceSN2, pnDeviceID2})
            p->clear();
        break;
    case IdentityChange::Identified:
        pnDeviceModel2->setText(identity.modelText());
        pnDeviceSN2->setText(identity.serialText());
        pnDeviceID2->setText(identity.idText());
        break;
    case IdentityChange::Version:
        pnModelName2->setText(identity.name);
        pnDeviceVER2->setText(identity.version);
        break;
    // The write notices need no action here; they are listed so that the switch names every
    // IdentityChange value.
    case IdentityChange::SerialWritten:
    case IdentityChange::NameWritten:
    case IdentityChange::PinWritten:
        break;
    }
}
