#pragma once
// The tool's one fixed-size window: link strip, option panel, the 34 device pages,
// trace panel, message bar and stop panel. It composes the pages; each page is its
// own class and reaches the window through PageHost.
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "link/exchange.h"
#include "link/link_port.h"
#include "ui/page_host.h"
#include "settings_store.h"
#include "ui/tool_edition.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class MainWindow : public QMainWindow, public PageHost, private ExchangeObserver {
    Q_OBJECT
public:
    explicit MainWindow(ToolEdition edition = ToolEdition::Shipped(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // PageHost
    Exchange &exchange() override { return exchange_; }
    void ShowResult(bool ok) override;
    void ShowMessageLine(bool ok, const QString &text) override;
    void ShowStatus(const QString &text) override;
    void ShowConversionError(const QString &text) override;
    QString Text(TextId id) const override;
    int LanguageIndex() const override { return languageIndex_; }
    uint16_t IdentifiedModel() const override { return identifiedModel_; }
    const ToolEdition &Edition() const override { return edition_; }
    QWidget *Root() override { return this; }
    QString SerialNumberText() const override;
    bool IsDirect() const override;
    void SetSerialNumberText(const QString &text) override;
    void SetDeviceIdText(const QString &text) override;
    void BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled = {}) override;
    void EndLoop() override;
    bool LoopMustEnd() override;
    void ResetPages(bool selectCommon) override;
    void RunIdentify() override;
    bool InvokePageSlot(const char *page, const char *slot) override;

    // The link.
    bool OpenLink();
    void CloseLink();
    bool linkOpen() const { return port_.isOpen(); }
    LinkPort &port() { return port_; }

    // Modal boxes (conversion errors, About) go to this sink instead of the screen when
    // set: tests use it so nothing blocks.
    void setMessageBoxSink(std::function<void(const QString &)> sink) { messageSink_ = std::move(sink); }

public slots:
    void btnComOpenClick();
    void btnTcpServerConnectClick();
    void btnCloseClick();
    void btn19200Click();
    void btn115200Click();
    void btnControllerClick();
    void btnStopClick();
    void btnDefaultClick();
    void mnuEnglishClick();
    void mnuSimplifiedClick();
    void mnuTraditionalClick();
    void mnuAboutClick();
    void mnuExitClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // ExchangeObserver
    bool readOptions(RequestOptions &opts) override;
    void exchangeBegins() override;
    void exchangeEnds() override;
    void progressStart(int maximum) override;
    void progressStep(int position) override;
    void progressStop() override;
    void requestTrace(const QString &text) override;
    void responseTrace(const QString &text) override;
    QString linkText(LinkText id) override;

    void buildMenu();
    QWidget *buildLinkStrip();
    QWidget *buildFlagsPanel();
    QWidget *buildPages();
    QWidget *buildBottom();
    void buildStopPanel();
    void loadSettingsIntoControls();
    void FormShow();
    void ApplyLanguage();
    void collapseTrace(bool collapse);
    void setLanguage(int index);
    void setCommandButtonsEnabled(bool enabled);
    // Which controls a link that is open (or closed) leaves usable.
    void applyLinkControls(bool open);
    void routingChosen();
    void tmrMsgClearTimer();
    void tmrClockTimer();
    void tmrStatusTimer();
    void edPINChange();
    void onLinkLost(const QString &reason);
    void afterExchangeOrLoop();
    void showMessageBox(const QString &title, const QString &text, bool error);

    ToolEdition edition_;
    ToolSettings settings_;
    LinkPort port_;
    Exchange exchange_;
    int languageIndex_ = 0;
    uint16_t identifiedModel_ = 0;
    bool shownOnce_ = false;
    bool closePending_ = false;
    bool linkLostPending_ = false;
    QString linkLostReason_;
    std::function<void(const QString &)> messageSink_;

    // What BeginLoop disabled, to give back exactly that.
    QList<QWidget *> loopDisabled_;
    bool loopDefaultWasEnabled_ = false;

public:
    // Window-wide controls (objectName = member name).
    QMenu *mnuFile = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuLanguage = nullptr;
    QAction *mnuEnglish = nullptr;
    QAction *mnuSimplified = nullptr;
    QAction *mnuTraditional = nullptr;
    QAction *mnuAbout = nullptr;

    QTabWidget *pcPort = nullptr;
    QWidget *tsCom = nullptr;
    QWidget *tsTcpServer = nullptr;
    QComboBox *cmbComPort = nullptr;
    QComboBox *cmbComBaud = nullptr;
    QComboBox *cmbComParity = nullptr;
    QComboBox *cmbComData = nullptr;
    QComboBox *cmbComStop = nullptr;
    QPushButton *btnComOpen = nullptr;
    QPushButton *btn19200 = nullptr;
    QPushButton *btn115200 = nullptr;
    QComboBox *cmbTcpServerIP = nullptr;
    QLineEdit *edTcpServerPort = nullptr;
    QPushButton *btnTcpServerConnect = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnWebConfig = nullptr;
    QPushButton *btnClose = nullptr;

    QWidget *pnFlags = nullptr;
    QCheckBox *chkID = nullptr;
    QLineEdit *edID = nullptr;
    QCheckBox *chkSN = nullptr;
    QLineEdit *edSN = nullptr;
    QCheckBox *chkPIN = nullptr;
    QLineEdit *edPIN = nullptr;
    QCheckBox *chkCRC = nullptr;
    QCheckBox *chkResponse = nullptr;
    QCheckBox *chkAES = nullptr;
    QPushButton *btnController = nullptr;
    QGroupBox *gbController = nullptr;
    QRadioButton *rbMdNone = nullptr;
    QRadioButton *rbMd4A = nullptr;
    QRadioButton *rbMd4R = nullptr;
    QCheckBox *chkMdID = nullptr;
    QLineEdit *edMdID = nullptr;

    QTabWidget *pcCommand = nullptr;

    QWidget *pnResp = nullptr;
    QLineEdit *edRequest = nullptr;
    QLineEdit *edResponse = nullptr;
    QPushButton *btnDefault = nullptr;
    QWidget *pnMessage = nullptr;
    QLineEdit *edMessage = nullptr;
    QLineEdit *edStatus = nullptr;
    QProgressBar *pbMain = nullptr;

    QWidget *pnStop = nullptr;
    QPushButton *btnStop = nullptr;
    QLabel *pnAMsg = nullptr;
    QLabel *pnAStatus = nullptr;
    QLabel *pnASN = nullptr;
    QLabel *pnAID = nullptr;
    QCheckBox *chkASN = nullptr;
    QCheckBox *chkAID = nullptr;
    QLineEdit *edAID = nullptr;

    QTimer tmrMsgClear;
    QTimer tmrClock;
    QTimer tmrStatus;
};
