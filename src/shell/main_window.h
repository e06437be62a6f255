#pragma once
// The tool's one fixed-size window. It composes the link strip, the option panel, the
// device pages, the trace panel, the message bar and the stop panel, each a class of its
// own, and implements PageHost for the pages by delegating to them.
#include <QByteArray>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "link/exchange.h"
#include "link/link_port.h"
#include "settings_store.h"
#include "tool_edition.h"
#include "ui/page_host.h"

class LinkStrip;
class LoopControl;
class OptionsPanel;
class ProfileActions;
class Page;
class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class ResultBar;
class TraceLog;
class TracePanel;

class MainWindow : public QMainWindow, public PageHost, private ExchangeObserver {
    Q_OBJECT
public:
    // The designed client area; the window is wider only when the tabs shown need it.
    static constexpr int kDesignedWidth = 872;
    static constexpr int kDesignedHeight = 525;

    explicit MainWindow(ToolEdition edition = ToolEdition::Shipped(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // The link: OpenLink opens what the front page of the link strip names.
    bool OpenLink();
    void CloseLink();
    bool linkOpen() const { return port_.isOpen(); }
    LinkPort &port() { return port_; }
    // Between a page's BeginLoop and EndLoop.
    bool loopRunning() const;

    // Modal boxes (conversion errors, About) go to this sink instead of the screen when
    // set: tests use it so nothing blocks.
    void setMessageBoxSink(std::function<void(const QString &)> sink) { messageSink_ = std::move(sink); }

    // The trace: every frame with its local time, the last lines kept in memory.
    TraceLog &traceLog() { return *traceLog_; }
    // "Save trace...": the lines in memory to path; false (and a box) when it fails.
    bool saveTrace(const QString &path);
    // "Trace to file...": every frame from now on to path; an empty path turns it off.
    // False (and a box) when the file cannot be opened.
    bool traceToFile(const QString &path);
    // Whether the trace panel shows; the View menu's switch.
    void showTrace(bool shown);
    // File > Save device settings..., Compare with file..., Apply settings file....
    ProfileActions *profileActions() const { return profiles_; }

    // PageHost
    Exchange &exchange() override { return exchange_; }
    void ShowResult(bool ok) override;
    void ShowMessageLine(bool ok, const QString &text) override;
    void ShowStatus(const QString &text) override;
    void ShowStatusNotice(const QString &text) override;
    void ShowConversionError(const QString &text) override;
    void ShowRefusal(const FieldError &error) override;
    bool ShowListChoice(QWidget *list, ListChoice choice) override;
    // Brings the tab pages above control to the front; false when one of them is hidden.
    bool bringToFront(QWidget *control);
    void ShowProgress(int position, int maximum) override;
    void HideProgress() override;
    void ShowPage(QWidget *page) override;
    QString Text(TextId id) const override;
    int LanguageIndex() const override { return languageIndex_; }
    const ToolEdition &Edition() const override { return edition_; }
    const DeviceIdentity &Identity() const override { return identity_; }
    void UpdateIdentity(IdentityChange change, const DeviceIdentity &identity) override;
    void ResetPages(bool selectCommon) override;
    void RunIdentify() override;
    QString SerialNumberText() const override;
    bool IsDirect() const override;
    void SetSerialNumberText(const QString &text) override;
    void SetDeviceIdText(const QString &text) override;
    void AddressBySerialNumber(const QString &text) override;
    void SetPinText(const QString &text) override;
    bool BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled = {},
                   std::initializer_list<LoopLock> locks = {}) override;
    void EndLoop() override;
    bool StopRequested() const override;
    bool LoopMustEnd() override;
    void ShowRunChecks(bool shown) override;
    RunChecks ReadRunChecks() const override;
    void ShowLamp(RunLamp lamp, const QString &text, bool green) override;
    CommonActions *commonActions() override { return common_; }
    InitialFollowUp *initialFollowUp() override { return followUp_; }
    CardUidSource *cardUidSource() override { return cardUid_; }
    ApbResetTimeRead *apbResetTimeRead() override { return apbResetTime_; }

public slots:
    void btnDefaultClick();
    void mnuEnglishClick();
    void mnuSimplifiedClick();
    void mnuTraditionalClick();
    void mnuAboutClick();
    void mnuExitClick();
    void mnuSaveTraceClick();
    void mnuTraceToFileClick(bool on);
    void mnuTraceHistoryClick();
    // View > Reconnect automatically: a lost link is opened again once its port or
    // server is back (kept in the settings).
    void mnuReconnectClick(bool on);
    void tmrReconnectTimer();

protected:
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
    void unexpectedInput(const QString &text) override;
    QString linkText(LinkText id) override;
    // PageHost
    void holdPages(bool hold) override;

    void buildMenu();
    QWidget *buildPages();
    QWidget *buildBottom();
    void findPageServices();
    QList<Page *> pages() const;
    void FormShow();
    void ApplyLanguage();
    void collapseTrace(bool collapse);
    // The window's fixed size: the designed one, wider when the shown tabs need it.
    void fitWindow();
    static constexpr int kTabBarSlack = 8;  // the tab widget's frame beside its tab bar
    void setLanguage(int index);
    // Which controls a link that is open (or closed) leaves usable.
    void applyLinkControls(bool open);
    // After an exchange, or after the last of a held action's: the pages back.
    void restoreAfterExchange();
    void linkLostNow(const QString &reason);
    void showLinkState(int state, const QString &detail);
    // Identification (Get S/N and its Get Version); true when the device answered it.
    bool identifyNow();
    // Reopening a lost link (main_window_reconnect.cpp).
    void startReconnect(const QString &reason);
    void stopReconnect();
    void linkBack();
    // The trace of one exchange: its request line at once, its answer line when the
    // exchange's verdict is known.
    void traceAnswerNow();
    QString traceVerdict() const;
    void traceFileFailed(const QString &path, const QString &reason);
    void applyTraceTexts();
    void showMessageBox(const QString &title, const QString &text, bool error);

    ToolEdition edition_;
    ToolSettings settings_;
    LinkPort port_;
    Exchange exchange_;
    int languageIndex_ = 0;
    DeviceIdentity identity_;
    std::function<void(const QString &)> messageSink_;

    LinkStrip *linkStrip_ = nullptr;
    OptionsPanel *options_ = nullptr;
    QTabWidget *pcCommand = nullptr;
    TracePanel *trace_ = nullptr;
    ResultBar *result_ = nullptr;
    QPushButton *btnDefault = nullptr;
    LoopControl *loop_ = nullptr;
    QAction *mnuEnglish = nullptr;
    QAction *mnuSimplified = nullptr;
    QAction *mnuTraditional = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuSaveTrace = nullptr;
    QAction *mnuTraceToFile = nullptr;
    QAction *mnuTrace = nullptr;
    QAction *mnuTraceHistory = nullptr;
    QMenu *mnuView = nullptr;

    TraceLog *traceLog_ = nullptr;
    ProfileActions *profiles_ = nullptr;
    QPointer<QDialog> traceHistory_;
    std::optional<bool> traceShown_;  // set once the View menu was used
    bool traceRequestOpen_ = false;   // a request traced, its answer line not yet written
    bool traceAnswerSeen_ = false;
    QDateTime traceAnswerTime_;
    QByteArray traceAnswer_;
    bool traceAnswerRaw_ = false;
    // Counts traced requests: a deferred answer line belongs to the request it was
    // armed for and never closes a later one.
    quint64 traceRequestCount_ = 0;
    int linkState_ = 0;               // LinkStrip::State, for the language switch
    QString linkDetail_;

    // The link as it was last opened, to open it again the same way when it is lost.
    struct LinkTarget {
        bool tcp = false;
        QString address, port, comPort, comSettings;
    };
    LinkTarget lastLink_;
    QAction *mnuReconnect = nullptr;
    QTimer *tmrReconnect = nullptr;
    bool reconnectTrying_ = false;       // an open of tmrReconnect waits on the stack
    DeviceIdentity identityBeforeLoss_;  // model 0: nothing was identified
    QString pageBeforeLoss_;

    // What pages offer each other, found by type among the pages.
    CommonActions *common_ = nullptr;
    InitialFollowUp *followUp_ = nullptr;
    AesKeySource *aesKeys_ = nullptr;
    CardUidSource *cardUid_ = nullptr;
    ApbResetTimeRead *apbResetTime_ = nullptr;
};
