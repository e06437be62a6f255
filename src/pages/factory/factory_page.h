/*
 * Declares the FACTORY page, which plays three roles at once: an ordinary Page that reacts to
 * identity changes, the InitialFollowUp that COMMON's Initial asks about its clock and language
 * steps, and, privately, the FactoryStation through which FactoryLoop sends frames, reads the
 * operator's fields and lights the run lamps. The loop never touches widgets or the host directly;
 * every read and every display goes through the station overrides, which forward to PageHost or
 * read the write-group widgets.
 */
#pragma once
// FACTORY: the production line's page. Single writes of serial number, model name and
// PIN, the serial-number helpers, copies of the COMMON identity panels and buttons, and
// Auto Factory, whose steps live in FactoryLoop; this page is the loop's station.
#include "factory_steps.h"
#include "ui/page.h"
#include "ui/page_services.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// FactoryStation is inherited privately, so outside code cannot treat a FactoryPage as a station;
// only the page's own members can pass it to the loop as one.
class FactoryPage : public Page, public InitialFollowUp, private FactoryStation {
    Q_OBJECT
public:
    explicit FactoryPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaultsWith(const QString &currentPage) override;
    void identityChanged(const DeviceIdentity &identity, IdentityChange change) override;

    // InitialFollowUp
    bool setClockAfterInitial() const override;
    bool languageAfterInitial() const override;
    void showInitial(InitialMark mark) override;
    void clearInitialMarks() override;

public slots:
    void btnSetSNClick();
    void btnSerVersionClick();
    void btnSetPIN2Click();
    void btnNovaRTC512Click();
    void btnIncSNClick();
    void btnIncSN2Click();
    void btnIncSN4Click();
    void btnIncSN10Click();
    void btnGenSNClick();
    void cmbSetModelCloseUp();
    void btnGetSN3Click();
    void btnInitial2Click();
    void btnNetSaveClick();
    void btnNetFactoryClick();
    void btnInitialControllerClick();
    void btnFactoryAutoClick();

private:
    void buildDeviceGroup();
    void buildWriteGroup();
    void connectHandlers();
    void incrementSerial(int step);
    // FactoryStation
    bool Send(uint16_t command, const uint8_t *data, int length, int timeoutMs) override;
    const ResponseBuffer &Answer() override;
    void Identify() override;
    uint16_t Model() override;
    bool Wait(int ms, bool stopToo) override;
    void LetMessagesRun() override;
    bool StopRequested() override;
    bool MustEnd() override;
    QString Text(TextId id) override;
    QString SetSnText() override;
    void SetSetSnText(const QString &text) override;
    QString VersionText() override;
    std::optional<int> SetModelIndex() override;
    QString SnText() override;
    QString ExpectedCard() override;
    bool AutoInc() override;
    bool CheckSerial() override;
    bool CheckCard() override;
    bool WaitAfterInitial() override;
    void ShowLamps(const FactoryLamps &lamps) override;
    void ShowWrittenSerial(const IdentityAnswer &a) override;
    void ShowWrittenName(const uint8_t *answer) override;
    void ShowInitial(InitialMark mark) override;
    void ShowProgress(int position) override;
    void SelectPage() override;
    void RefuseStart(TextId reason) override;
    void ShowRefusal(const FieldError &error) override;
    bool BeginRun() override;
    void EndRun(bool anyPollOk) override;

    bool running_ = false;

    // Identity copies, filled by identification and Get Version.
    QGroupBox *gbFactoryDevice = nullptr;
    QLabel *lblDeviceModel2 = nullptr;
    QLabel *pnDeviceModel2 = nullptr;
    QLabel *pnModelName2 = nullptr;
    QLabel *lblDeviceSN2 = nullptr;
    QLabel *pnDeviceSN2 = nullptr;
    QLabel *lblDeviceID2 = nullptr;
    QLabel *pnDeviceID2 = nullptr;
    QLabel *lblDeviceVER2 = nullptr;
    QLabel *pnDeviceVER2 = nullptr;
    QPushButton *btnGetSN3 = nullptr;
    QPushButton *btnInitial2 = nullptr;
    // Initial's result mark: empty for None, the busy colour while Initial runs, then green "OK."
    // or yellow "ERROR!".
    QLabel *pnInitial2 = nullptr;
    QPushButton *btnInitialController = nullptr;
    // Cleared together with pnInitial2 by clearInitialMarks; showInitial never changes it.
    QLabel *pnInitial3 = nullptr;
    // Together with chkLanguage, decides whether Auto Factory waits through the device's restart
    // after Initial; each box also answers its own InitialFollowUp question.
    QCheckBox *chkSetClock = nullptr;
    QCheckBox *chkLanguage = nullptr;
    QComboBox *cmbInitLanguage = nullptr;
    QPushButton *btnNetSave = nullptr;
    QPushButton *btnNetFactory = nullptr;

    // The factory writes.
    QGroupBox *gbFactoryWrite = nullptr;
    QLabel *lblSetSN2 = nullptr;
    // The serial to write. Auto Factory refuses to start unless it holds exactly eight characters;
    // it is read as hexadecimal for the write and as decimal when it is stepped by one after a
    // passed device.
    QLineEdit *edSetSN2 = nullptr;
    QPushButton *btnIncSN = nullptr;
    QPushButton *btnIncSN2 = nullptr;
    QPushButton *btnIncSN4 = nullptr;
    QPushButton *btnIncSN10 = nullptr;
    QPushButton *btnGenSN = nullptr;
    // When ticked, each device that passes all checks moves edSetSN2 on by one.
    QCheckBox *chkAutoInc = nullptr;
    QPushButton *btnSetSN = nullptr;
    QLabel *lblSetVersion = nullptr;
    // Its current text is the model name: Auto Factory needs at least six characters and writes
    // only the first twelve, blank-padded.
    QComboBox *cmbSetVersion = nullptr;
    QLabel *lblSetModel = nullptr;
    // While hidden, no sub-model index is sent and the name record carries its fixed marker bytes
    // instead.
    QComboBox *cmbSetModel = nullptr;
    QPushButton *btnSerVersion = nullptr;
    QLabel *lblSetPIN2 = nullptr;
    QLineEdit *edSetPIN2 = nullptr;
    QPushButton *btnSetPIN2 = nullptr;
    QPushButton *btnFactoryAuto = nullptr;
    QCheckBox *chkAltBrand = nullptr;
    QPushButton *btnNovaRTC512 = nullptr;
};
