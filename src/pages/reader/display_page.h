#pragma once
// DISPLAY: a reader's or controller's text display. Its parameters (language, text
// encoding, clock, date, title mode, status and UID presentation, how long messages
// stay, volumes), three titles and the real-time title, the title message and the
// pop-up message, and the access events the display shows for a card holder.
#include <optional>
#include <span>

#include "display_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class DisplayPage : public Page {
    Q_OBJECT
public:
    explicit DisplayPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnSetLanguageClick();
    void btnGetLanguageClick();
    void btnSetEncodeClick();
    void btnGetEncodeClick();
    void btnSetHourClick();
    void btnGetHourClick();
    void btnSetDateTypeClick();
    void btnGetDateTypeClick();
    void btnSetTitleModeClick();
    void btnGetTitleModeClick();
    void btnSetShowUidClick();
    void btnGetShowUidClick();
    void btnSetShowStatusClick();
    void btnGetShowStatusClick();
    void btnShowDelayClick();
    void btnGetShowDelayClick();
    void btnSetVolumeClick();
    void btnGetVolumeClick();
    void btnSetTitleClick();
    void btnGetTitleClick();
    void btnSetTitle2Click();
    void btnGetTitle2Click();
    void btnSetRealTitleClick();
    void btnSetTitle3Click();
    void btnGetTitle3Click();
    void btnClrTitle3Click();
    void btnShowMessageClick();
    void btnOffMessageClick();
    void btnDisplayHolderClick();
    void btnDisplayUIDClick();
    void btnDisplayNameClick();
    void btnApbResetClick();

private:
    QWidget *buildParameters();
    QWidget *buildTitles();
    void buildTitleSubPage();
    void buildModeSubPage();
    void buildMessageSubPage();
    void buildActionSubPage();
    void buildVolumeSubPage();
    void connectHandlers();

    // One parameter exchange (8 bytes out, 8 back); the value the display holds now,
    // nothing when the exchange failed or the answer did not fit.
    std::optional<ListChoice> parameterExchange(uint8_t param, std::span<const uint8_t> record);
    // A list parameter: Set sends the list's item index, Get asks; both select the item
    // the display answers. False when the exchange failed.
    bool setListParameter(uint8_t param, QComboBox *list);
    bool getListParameter(uint8_t param, QComboBox *list);
    // Sound, then (after the pause) alarm: one action of two exchanges.
    void volumeExchange(bool set);
    // Titles and messages: the slot's text read back into edit.
    void textExchange(uint8_t slot, const RequestRecord<kDisplayTextMax> &record, QLineEdit *edit);
    void getText(uint8_t slot, QLineEdit *edit);
    // Title #1 and #2: the title mode leaves "Auto" first.
    void setTitle(uint8_t slot, QLineEdit *edit);
    AccessEventForm accessEventForm() const;
    void sendAccessEvent(const RequestRecord<kAccessNameSize> &record);

    // Parameters.
    QGroupBox *gbDisplayParameter = nullptr;
    QComboBox *cmbLanguage = nullptr;
    QPushButton *btnSetLanguage = nullptr;
    QPushButton *btnGetLanguage = nullptr;
    QComboBox *cmbEncode = nullptr;
    QPushButton *btnSetEncode = nullptr;
    QPushButton *btnGetEncode = nullptr;
    QComboBox *cmbHour = nullptr;
    QPushButton *btnSetHour = nullptr;
    QPushButton *btnGetHour = nullptr;
    QComboBox *cmbDateType = nullptr;
    QPushButton *btnSetDateType = nullptr;
    QPushButton *btnGetDateType = nullptr;

    // Titles, status, messages, actions and volumes.
    QGroupBox *gbDisplayTitle = nullptr;
    QTabWidget *pcDisplay = nullptr;
    QWidget *tsDisplayTitle = nullptr;
    QWidget *tsDisplayMode = nullptr;
    QWidget *tsDisplayMessage = nullptr;
    QWidget *tsDisplayAction = nullptr;
    QWidget *tsVolume = nullptr;

    QComboBox *cmbTitleMode = nullptr;
    QPushButton *btnSetTitleMode = nullptr;
    QPushButton *btnGetTitleMode = nullptr;
    QLineEdit *edTitle = nullptr;
    QPushButton *btnSetTitle = nullptr;
    QPushButton *btnGetTitle = nullptr;
    QLineEdit *edTitle2 = nullptr;
    QPushButton *btnSetTitle2 = nullptr;
    QPushButton *btnGetTitle2 = nullptr;
    QLineEdit *edRealTitle = nullptr;
    QCheckBox *chkRealBeep = nullptr;
    QCheckBox *chkRealLed = nullptr;
    QPushButton *btnSetRealTitle = nullptr;

    QCheckBox *chkStatusShow = nullptr;
    QCheckBox *chkShowOrbit = nullptr;
    QPushButton *btnSetShowStatus = nullptr;
    QPushButton *btnGetShowStatus = nullptr;
    QComboBox *cmbShowUid = nullptr;
    QPushButton *btnSetShowUid = nullptr;
    QPushButton *btnGetShowUid = nullptr;
    QLabel *lblShowDelay = nullptr;
    QLineEdit *edShowDelay = nullptr;
    QPushButton *btnShowDelay = nullptr;
    QPushButton *btnGetShowDelay = nullptr;

    QLineEdit *edTitle3 = nullptr;
    QPushButton *btnSetTitle3 = nullptr;
    QPushButton *btnGetTitle3 = nullptr;
    QPushButton *btnClrTitle3 = nullptr;
    QLineEdit *edShowMessage = nullptr;
    QCheckBox *chkMsgBeeper = nullptr;
    QCheckBox *chkMsgGreen = nullptr;
    QCheckBox *chkMsgRed = nullptr;
    QPushButton *btnShowMessage = nullptr;
    QPushButton *btnOffMessage = nullptr;

    QComboBox *cmbDisplayAction = nullptr;
    QLabel *lblDisplayHolder = nullptr;
    QLineEdit *edDisplayHolder = nullptr;
    QLabel *lblDisplayUID = nullptr;
    QLineEdit *edDisplayUID = nullptr;
    QLabel *lblDisplayName = nullptr;
    QLineEdit *edDisplayName = nullptr;
    QPushButton *btnDisplayHolder = nullptr;
    QPushButton *btnDisplayUID = nullptr;
    QPushButton *btnDisplayName = nullptr;
    QPushButton *btnApbReset = nullptr;

    QLabel *lblSound = nullptr;
    QComboBox *cmbSound = nullptr;
    QLabel *lblAlarm = nullptr;
    QComboBox *cmbAlarm = nullptr;
    QPushButton *btnSetVolume = nullptr;
    QPushButton *btnGetVolume = nullptr;
};
