/*
 * Builds the display settings page: a left group of four list settings, each with its own Set and
 * Get, and a right group of five tabbed sub pages (title, status, message, action, volume).
 * Widgets take their starting values from constants such as kDisplayDefaults, kDefaultTitle1 and a
 * default AccessEventForm. Once every widget exists, connectHandlers wires all buttons from one
 * table: each Set/Get pair goes through BindSet/BindGet, and the remaining actions through plain
 * clicked connections. loadDefaults later resets only part of the lists.
 */
#include "display_page.h"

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

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Turns a UTF-16 constant such as kDefaultTitle1 into a QString, so non-Latin default titles keep
// their characters.
QString Str(const char16_t *s) { return QString::fromUtf16(s); }

// A row of the page: the list or edit box, its Set button (which names it) and Get.
void SettingRow(QGridLayout *grid, int row, QWidget *input, QPushButton *set, QPushButton *get)
{
    // Column 0 holds the input, column 1 its Set button and column 2 its Get button; a null Get
    // leaves column 2 empty, as on the Real Title and Show Message rows.
    grid->addWidget(input, row, 0);
    grid->addWidget(set, row, 1);
    if (get)
        grid->addWidget(get, row, 2);
}

// Items "0" to "9", so an item's index equals the digit it shows, and a default index doubles as
// the volume value.
QStringList Digits()
{
    QStringList items;
    for (int i = 0; i <= 9; ++i)
        items << QString::number(i);
    return items;
}

}  // namespace

DisplayPage::DisplayPage(PageHost &host, QWidget *parent) : Page(host, "tsDisplay", parent)
{
    // The settings group keeps its natural width and sits at the top, while the tabbed group takes
    // the remaining width (stretch 1).
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildParameters(), 0, Qt::AlignTop);
    outer->addWidget(buildTitles(), 1);
    // Must follow both builders, because the handler table reads the button pointers they set.
    connectHandlers();
}

QWidget *DisplayPage::buildParameters()
{
    // The list's item index is what travels (see the comment below), so reordering the items
    // changes the values that are sent.
    gbDisplayParameter = MakeGroup(this, "gbDisplayParameter", QStringLiteral("Display Setting"));
    auto *g = gbDisplayParameter;
    // Every list travels as its item index.
    cmbLanguage = MakeCombo(g, "cmbLanguage",
                            {QStringLiteral("English"), QStringLiteral("Traditional Chinese"),
                             QStringLiteral("Simplified Chinese")});
    btnSetLanguage = MakeButton(g, "btnSetLanguage", QStringLiteral("Set Language"));
    btnGetLanguage = MakeButton(g, "btnGetLanguage", QStringLiteral("Get"));
    cmbEncode = MakeCombo(g, "cmbEncode", {QStringLiteral("UNICODE"), QStringLiteral("BIG5"), QStringLiteral("GB2312")});
    btnSetEncode = MakeButton(g, "btnSetEncode", QStringLiteral("Set Encode"));
    btnGetEncode = MakeButton(g, "btnGetEncode", QStringLiteral("Get"));
    cmbHour = MakeCombo(g, "cmbHour", {QStringLiteral("24H"), QStringLiteral("12H")});
    btnSetHour = MakeButton(g, "btnSetHour", QStringLiteral("Set Hour Mode"));
    btnGetHour = MakeButton(g, "btnGetHour", QStringLiteral("Get"));
    cmbDateType = MakeCombo(g, "cmbDateType",
                            {QStringLiteral("YYYY/MM/DD Week"), QStringLiteral("DD/MM/YYYY Week"),
                             QStringLiteral("MM/DD/YYYY Week")});
    btnSetDateType = MakeButton(g, "btnSetDateType", QStringLiteral("Date Type"));
    btnGetDateType = MakeButton(g, "btnGetDateType", QStringLiteral("Get"));

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // One SettingRow per list keeps the four lists aligned in column 0 and the Set/Get buttons in
    // columns 1 and 2.
    SettingRow(grid, 0, cmbLanguage, btnSetLanguage, btnGetLanguage);
    SettingRow(grid, 1, cmbEncode, btnSetEncode, btnGetEncode);
    SettingRow(grid, 2, cmbHour, btnSetHour, btnGetHour);
    SettingRow(grid, 3, cmbDateType, btnSetDateType, btnGetDateType);
    return g;
}

QWidget *DisplayPage::buildTitles()
{
    gbDisplayTitle = MakeGroup(this, "gbDisplayTitle", QStringLiteral("Title & Message"));
    // Sub pages are added in tab order; each build...SubPage call below fills the page whose
    // pointer was just stored.
    pcDisplay = MakeTabs(gbDisplayTitle, "pcDisplay");
    tsDisplayTitle = AddSubPage(pcDisplay, "tsDisplayTitle", QStringLiteral("Title"));
    tsDisplayMode = AddSubPage(pcDisplay, "tsDisplayMode", QStringLiteral("Status"));
    tsDisplayMessage = AddSubPage(pcDisplay, "tsDisplayMessage", QStringLiteral("Message"));
    tsDisplayAction = AddSubPage(pcDisplay, "tsDisplayAction", QStringLiteral("Action"));
    tsVolume = AddSubPage(pcDisplay, "tsVolume", QStringLiteral("Volume"));
    buildTitleSubPage();
    buildModeSubPage();
    buildMessageSubPage();
    buildActionSubPage();
    buildVolumeSubPage();
    // Opens on the Title tab whatever tab was added last.
    pcDisplay->setCurrentWidget(tsDisplayTitle);
    auto *box = new QVBoxLayout(gbDisplayTitle);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(pcDisplay);
    return gbDisplayTitle;
}

void DisplayPage::buildTitleSubPage()
{
    QWidget *p = tsDisplayTitle;
    cmbTitleMode = MakeCombo(p, "cmbTitleMode",
                             {QStringLiteral("Auto"), QStringLiteral("Mode#1"), QStringLiteral("Mode#2"),
                              QStringLiteral("Show Status")});
    btnSetTitleMode = MakeButton(p, "btnSetTitleMode", QStringLiteral("Title Mode"));
    btnGetTitleMode = MakeButton(p, "btnGetTitleMode", QStringLiteral("Get"));
    // The edit accepts at most kTitleChars characters, the same limit for all three title edits.
    edTitle = MakeEdit(p, "edTitle", Str(kDefaultTitle1), int(kTitleChars));
    btnSetTitle = MakeButton(p, "btnSetTitle", QStringLiteral("Set Title #1"));
    btnGetTitle = MakeButton(p, "btnGetTitle", QStringLiteral("Get"));
    edTitle2 = MakeEdit(p, "edTitle2", Str(kDefaultTitle2), int(kTitleChars));
    btnSetTitle2 = MakeButton(p, "btnSetTitle2", QStringLiteral("Set Title #2"));
    btnGetTitle2 = MakeButton(p, "btnGetTitle2", QStringLiteral("Get"));
    // The real title row has a Set button but no Get, and its Beeper/LED checks sit on their own
    // row below.
    edRealTitle = MakeEdit(p, "edRealTitle", Str(kDefaultRealTitle), int(kTitleChars));
    btnSetRealTitle = MakeButton(p, "btnSetRealTitle", QStringLiteral("Real Title"));
    chkRealBeep = MakeCheck(p, "chkRealBeep", QStringLiteral("Beeper"));
    chkRealLed = MakeCheck(p, "chkRealLed", QStringLiteral("LED"));

    auto *grid = new QGridLayout(p);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    SettingRow(grid, 0, cmbTitleMode, btnSetTitleMode, btnGetTitleMode);
    SettingRow(grid, 1, edTitle, btnSetTitle, btnGetTitle);
    SettingRow(grid, 2, edTitle2, btnSetTitle2, btnGetTitle2);
    SettingRow(grid, 3, edRealTitle, btnSetRealTitle, nullptr);
    // The trailing underscore avoids Qt's `signals` macro, which would otherwise replace the name.
    auto *signals_ = new QHBoxLayout;
    signals_->addWidget(chkRealBeep);
    signals_->addWidget(chkRealLed);
    signals_->addStretch(1);
    // The check row spans all three columns of row 4.
    grid->addLayout(signals_, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    // Stretch in the empty row 5 pushes the rows to the top of the tab.
    grid->setRowStretch(5, 1);
}

void DisplayPage::buildModeSubPage()
{
    QWidget *p = tsDisplayMode;
    // Status starts checked and Orbit unchecked.
    chkStatusShow = MakeCheck(p, "chkStatusShow", QStringLiteral("Status"), true);
    chkShowOrbit = MakeCheck(p, "chkShowOrbit", QStringLiteral("Orbit"));
    btnSetShowStatus = MakeButton(p, "btnSetShowStatus", QStringLiteral("Show Status Mode"));
    btnGetShowStatus = MakeButton(p, "btnGetShowStatus", QStringLiteral("Get"));
    // Starts at item kDefaultShowUid rather than the first item.
    cmbShowUid = MakeCombo(p, "cmbShowUid",
                           {QStringLiteral("None"), QStringLiteral("8H"), QStringLiteral("5D+5D"), QStringLiteral("TEXT")},
                           kDefaultShowUid);
    btnSetShowUid = MakeButton(p, "btnSetShowUid", QStringLiteral("Show UID Mode"));
    btnGetShowUid = MakeButton(p, "btnGetShowUid", QStringLiteral("Get"));
    lblShowDelay = MakeLabel(p, "lblShowDelay", QStringLiteral("Show Delay:"));
    // The default delay text is kept as Latin-1 characters; the edit takes at most 3 of them.
    edShowDelay = MakeEdit(p, "edShowDelay", QString::fromLatin1(kDefaultShowDelayText), 3);
    edShowDelay->setMaximumWidth(50);
    btnShowDelay = MakeButton(p, "btnShowDelay", QStringLiteral("Show Delay"));
    btnGetShowDelay = MakeButton(p, "btnGetShowDelay", QStringLiteral("Get"));

    // The two checks are wrapped in one widget because SettingRow puts a single widget in column
    // 0; the delay label and edit are wrapped the same way below.
    auto *checks = new QWidget(p);
    auto *row = new QHBoxLayout(checks);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chkStatusShow);
    row->addWidget(chkShowOrbit);
    row->addStretch(1);
    auto *delay = new QWidget(p);
    auto *delayRow = new QHBoxLayout(delay);
    delayRow->setContentsMargins(0, 0, 0, 0);
    delayRow->addWidget(lblShowDelay);
    delayRow->addWidget(edShowDelay);
    delayRow->addStretch(1);

    auto *grid = new QGridLayout(p);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    SettingRow(grid, 0, checks, btnSetShowStatus, btnGetShowStatus);
    SettingRow(grid, 1, cmbShowUid, btnSetShowUid, btnGetShowUid);
    SettingRow(grid, 2, delay, btnShowDelay, btnGetShowDelay);
    grid->setColumnStretch(0, 1);
    // Row 3 is empty and takes the spare height.
    grid->setRowStretch(3, 1);
}

void DisplayPage::buildMessageSubPage()
{
    QWidget *p = tsDisplayMessage;
    // The edit boxes take 128 characters; the field carries the first 64.
    edTitle3 = MakeEdit(p, "edTitle3", Str(kDefaultTitleMessage), 128);
    btnSetTitle3 = MakeButton(p, "btnSetTitle3", QStringLiteral("Set Title Message"));
    btnGetTitle3 = MakeButton(p, "btnGetTitle3", QStringLiteral("Get"));
    btnClrTitle3 = MakeButton(p, "btnClrTitle3", QStringLiteral("Clear Title Message"));
    edShowMessage = MakeEdit(p, "edShowMessage", Str(kDefaultPopup), 128);
    // Beeper and green LED start checked, red LED unchecked.
    chkMsgBeeper = MakeCheck(p, "chkMsgBeeper", QStringLiteral("Beeper"), true);
    chkMsgGreen = MakeCheck(p, "chkMsgGreen", QStringLiteral("LED Green"), true);
    chkMsgRed = MakeCheck(p, "chkMsgRed", QStringLiteral("LED Red"));
    btnShowMessage = MakeButton(p, "btnShowMessage", QStringLiteral("Show Message"));
    btnOffMessage = MakeButton(p, "btnOffMessage", QStringLiteral("Off Message"));

    auto *grid = new QGridLayout(p);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    SettingRow(grid, 0, edTitle3, btnSetTitle3, btnGetTitle3);
    // The clear button sits alone under Set Title Message in column 1, with no input beside it.
    grid->addWidget(btnClrTitle3, 1, 1);
    SettingRow(grid, 2, edShowMessage, btnShowMessage, nullptr);
    auto *signals_ = new QHBoxLayout;
    signals_->addWidget(chkMsgBeeper);
    signals_->addWidget(chkMsgGreen);
    signals_->addWidget(chkMsgRed);
    signals_->addStretch(1);
    // The message checks share row 3 with Off Message, which sits under Show Message in column 1.
    grid->addLayout(signals_, 3, 0);
    grid->addWidget(btnOffMessage, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
}

void DisplayPage::buildActionSubPage()
{
    QWidget *p = tsDisplayAction;
    // The index selects the action code (kDisplayActionCodes).
    cmbDisplayAction = MakeCombo(p, "cmbDisplayAction",
                                 {QStringLiteral("Entry"), QStringLiteral("Exit"), QStringLiteral("Disable Card"),
                                  QStringLiteral("Invalid Card"), QStringLiteral("Invalid Door"),
                                  QStringLiteral("Invalid Timezone"), QStringLiteral("Re-Entry"),
                                  QStringLiteral("Re-Exit"), QStringLiteral("Invalid PIN")});
    // A default-constructed AccessEventForm supplies the starting holder, UID and name texts.
    const AccessEventForm designed;
    lblDisplayHolder = MakeLabel(p, "lblDisplayHolder", QStringLiteral("Holder:"));
    edDisplayHolder = MakeEdit(p, "edDisplayHolder", Q(designed.holderText), 16);
    lblDisplayUID = MakeLabel(p, "lblDisplayUID", QStringLiteral("UID:"));
    edDisplayUID = MakeEdit(p, "edDisplayUID", Q(designed.uidText), 16);
    lblDisplayName = MakeLabel(p, "lblDisplayName", QStringLiteral("Name:"));
    // The name is kept as UTF-16 (std::u16string), so it converts with fromStdU16String and not
    // through Q.
    edDisplayName = MakeEdit(p, "edDisplayName", QString::fromStdU16String(designed.name), 128);
    btnDisplayHolder = MakeButton(p, "btnDisplayHolder", QStringLiteral("Holder"));
    btnDisplayUID = MakeButton(p, "btnDisplayUID", QStringLiteral("UID"));
    btnDisplayName = MakeButton(p, "btnDisplayName", QStringLiteral("Name"));
    btnApbReset = MakeButton(p, "btnApbReset", QStringLiteral("APB Reset"));

    auto *grid = new QGridLayout(p);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // The action list sits in column 1 with column 0 empty, so it lines up with the edits below
    // and not with their captions.
    grid->addWidget(cmbDisplayAction, 0, 1);
    grid->addWidget(btnApbReset, 0, 2);
    grid->addWidget(lblDisplayHolder, 1, 0);
    grid->addWidget(edDisplayHolder, 1, 1);
    grid->addWidget(btnDisplayHolder, 1, 2);
    grid->addWidget(lblDisplayUID, 2, 0);
    grid->addWidget(edDisplayUID, 2, 1);
    grid->addWidget(btnDisplayUID, 2, 2);
    grid->addWidget(lblDisplayName, 3, 0);
    grid->addWidget(edDisplayName, 3, 1);
    grid->addWidget(btnDisplayName, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void DisplayPage::buildVolumeSubPage()
{
    QWidget *p = tsVolume;
    lblSound = MakeLabel(p, "lblSound", QStringLiteral("Sound"));
    // With Digits the default index is also the default level; cmbAlarm below works the same way.
    cmbSound = MakeCombo(p, "cmbSound", Digits(), kDisplayDefaults.sound);
    lblAlarm = MakeLabel(p, "lblAlarm", QStringLiteral("Alarm"));
    cmbAlarm = MakeCombo(p, "cmbAlarm", Digits(), kDisplayDefaults.alarm);
    btnSetVolume = MakeButton(p, "btnSetVolume", QStringLiteral("Set Volume"));
    btnGetVolume = MakeButton(p, "btnGetVolume", QStringLiteral("Get"));

    auto *grid = new QGridLayout(p);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(lblSound, 0, 0);
    grid->addWidget(cmbSound, 0, 1);
    grid->addWidget(lblAlarm, 1, 0);
    grid->addWidget(cmbAlarm, 1, 1);
    grid->addWidget(btnSetVolume, 2, 1);
    grid->addWidget(btnGetVolume, 2, 2);
    // The empty column 3 takes the spare width, so the lists and buttons stay narrow.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
}

void DisplayPage::connectHandlers()
{
    // The Get and Set of each setting are bound through their catalogue rows; the other
    // actions are connected as they are.
    using Bind = void (*)(QWidget *, QAbstractButton *, std::function<void()>);
    // One row per button: the button, its member handler and, for catalogue settings, the BindSet
    // or BindGet helper.
    const struct {
        QPushButton *button;
        void (DisplayPage::*handler)();
        // Null means the button is connected directly to its handler and does not go through a
        // Bind helper.
        Bind bind;
    } handlers[] = {
        {btnSetLanguage, &DisplayPage::btnSetLanguageClick, BindSet},
        {btnGetLanguage, &DisplayPage::btnGetLanguageClick, BindGet},
        {btnSetEncode, &DisplayPage::btnSetEncodeClick, BindSet},
        {btnGetEncode, &DisplayPage::btnGetEncodeClick, BindGet},
        {btnSetHour, &DisplayPage::btnSetHourClick, BindSet},
        {btnGetHour, &DisplayPage::btnGetHourClick, BindGet},
        {btnSetDateType, &DisplayPage::btnSetDateTypeClick, BindSet},
        {btnGetDateType, &DisplayPage::btnGetDateTypeClick, BindGet},
        {btnSetTitleMode, &DisplayPage::btnSetTitleModeClick, BindSet},
        {btnGetTitleMode, &DisplayPage::btnGetTitleModeClick, BindGet},
        {btnSetShowUid, &DisplayPage::btnSetShowUidClick, BindSet},
        {btnGetShowUid, &DisplayPage::btnGetShowUidClick, BindGet},
        {btnSetShowStatus, &DisplayPage::btnSetShowStatusClick, BindSet},
        {btnGetShowStatus, &DisplayPage::btnGetShowStatusClick, BindGet},
        {btnShowDelay, &DisplayPage::btnShowDelayClick, BindSet},
        {btnGetShowDelay, &DisplayPage::btnGetShowDelayClick, BindGet},
        {btnSetVolume, &DisplayPage::btnSetVolumeClick, BindSet},
        {btnGetVolume, &DisplayPage::btnGetVolumeClick, BindGet},
        {btnSetTitle, &DisplayPage::btnSetTitleClick, BindSet},
        {btnGetTitle, &DisplayPage::btnGetTitleClick, BindGet},
        {btnSetTitle2, &DisplayPage::btnSetTitle2Click, BindSet},
        {btnGetTitle2, &DisplayPage::btnGetTitle2Click, BindGet},
        {btnSetRealTitle, &DisplayPage::btnSetRealTitleClick, nullptr},
        {btnSetTitle3, &DisplayPage::btnSetTitle3Click, BindSet},
        {btnGetTitle3, &DisplayPage::btnGetTitle3Click, BindGet},
        {btnClrTitle3, &DisplayPage::btnClrTitle3Click, nullptr},
        {btnShowMessage, &DisplayPage::btnShowMessageClick, nullptr},
        {btnOffMessage, &DisplayPage::btnOffMessageClick, nullptr},
        {btnDisplayHolder, &DisplayPage::btnDisplayHolderClick, nullptr},
        {btnDisplayUID, &DisplayPage::btnDisplayUIDClick, nullptr},
        {btnDisplayName, &DisplayPage::btnDisplayNameClick, nullptr},
        {btnApbReset, &DisplayPage::btnApbResetClick, nullptr},
    };
    // The lambda captures this and the member pointer by value, so each button keeps its own
    // handler after the table goes out of scope.
    for (const auto &[button, handler, bind] : handlers) {
        if (bind)
            bind(this, button, [this, handler] { (this->*handler)(); });
        else
            connect(button, &QPushButton::clicked, this, handler);
    }
}

// Resets language, encode, hour, sound and alarm; date type, title mode, show UID and the text
// fields keep their current values.
void DisplayPage::loadDefaults()
{
    cmbLanguage->setCurrentIndex(kDisplayDefaults.language);
    cmbEncode->setCurrentIndex(kDisplayDefaults.encode);
    cmbHour->setCurrentIndex(kDisplayDefaults.hour);
    cmbSound->setCurrentIndex(kDisplayDefaults.sound);
    cmbAlarm->setCurrentIndex(kDisplayDefaults.alarm);
}
