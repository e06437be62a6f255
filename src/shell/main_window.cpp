/*
 * Builds the fixed-size main window and wires its parts: the menus, link strip, options panel,
 * pages, trace and result bar, and a LoopControl parked over the link strip. As PageHost it serves
 * the pages mostly by forwarding to those parts. As the exchange's observer it supplies request
 * options, disables the port controls and tab pages while an exchange runs, and restores them
 * afterwards. Work that must wait for running exchanges, loops or held actions is handed to
 * LoopControl::settle through zero-delay timers, so it runs only after the stack has unwound.
 * Messages are translated into the current language before they reach the result bar or a box.
 */
#include "main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QGridLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "link_strip.h"
#include "loop_control.h"
#include "net_search.h"
#include "options_panel.h"
#include "profile_actions.h"
#include "result_bar.h"
#include "trace_log.h"
#include "trace_panel.h"
#include "ui/device_values.h"
#include "ui/ui_text_project.h"
#include "ui/controls.h"
#include "ui/page_services.h"
#include "ui/refusal_text.h"
#include "ui/widget_lookup.h"

MainWindow::MainWindow(ToolEdition edition, QWidget *parent)
    : QMainWindow(parent), edition_(edition), port_(this), exchange_(port_, this)
{
    setObjectName(QStringLiteral("frmModule"));
    setWindowTitle(QStringLiteral("Gen2 Command Tools"));
    exchange_.setObserver(this);
    exchange_.setFrameSequence(1);
    traceLog_ = new TraceLog(this);
    connect(traceLog_, &TraceLog::fileFailed, this, &MainWindow::traceFileFailed);
    // loop_ is still null at this point; the lambda reads it only when called. The queued
    // connection defers the report to the event loop, so the loss is never handled inside the
    // port's own call.
    connect(&port_, &LinkPort::linkLost, this, [this](const QString &reason) { loop_->linkLost(reason); },
            Qt::QueuedConnection);

    buildMenu();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnClient"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    linkStrip_ = new LinkStrip(central);
    options_ = new OptionsPanel(central);
    v->addWidget(linkStrip_);
    v->addWidget(options_);
    v->addWidget(buildPages(), 1);
    v->addWidget(buildBottom());
    setCentralWidget(central);
    connect(linkStrip_, &LinkStrip::openClicked, this, &MainWindow::OpenLink);
    connect(linkStrip_, &LinkStrip::closeClicked, this, &MainWindow::CloseLink);
    const LinkStrip::SearchControls search = linkStrip_->searchControls();
    auto *netSearch = new NetSearch(this, {search.search, search.webConfig, search.addresses, search.target, search.noteRow},
                                    [this](const QString &text) { ShowStatus(text); });
    netSearch->setMessageLine([this](bool ok, const QString &text) { ShowMessageLine(ok, text); });

    // Parked at the top left over the link strip; loops show it.
    loop_ = new LoopControl(exchange_, port_, central);
    loop_->setGeometry(2, 2, kDesignedWidth - 4, 64);
    connect(loop_, &LoopControl::closeNow, this, &QWidget::close);
    connect(loop_, &LoopControl::linkLostNow, this, &MainWindow::linkLostNow);

    findPageServices();
    // The option panel receives a key source only when a page offering AES keys was found among
    // the pages.
    if (aesKeys_)
        options_->setAesKeySource([this] { return aesKeys_->aesKeyText(); });

    settings_ = LoadSettings(edition_);
    languageIndex_ = LanguageIndexOf(settings_.languageFlag);
    linkStrip_->load(settings_);
    mnuReconnect->setChecked(settings_.reconnect);
    loop_->setExpectedCard(settings_.cardUid);

    const int menuHeight = menuBar()->sizeHint().height();
    // The fixed height adds the menu bar's height, so the client area keeps its designed size. For
    // example, a 22-pixel menu bar gives a window of 872 by 547.
    setFixedSize(kDesignedWidth, kDesignedHeight + menuHeight);
    // The window is centred on the primary screen, and stays where it is when there is none.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

MainWindow::~MainWindow()
{
    // The window is detached from the exchange before the port closes, so the exchange no longer
    // points at a window that is being destroyed.
    exchange_.setObserver(nullptr);
    port_.close();
}

void MainWindow::buildMenu()
{
    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSaveTrace = mnuFile->addAction(QStringLiteral("&Save trace..."), this, &MainWindow::mnuSaveTraceClick);
    mnuSaveTrace->setObjectName(QStringLiteral("mnuSaveTrace"));
    mnuTraceToFile = mnuFile->addAction(QStringLiteral("Trace to &file..."));
    mnuTraceToFile->setObjectName(QStringLiteral("mnuTraceToFile"));
    mnuTraceToFile->setCheckable(true);
    connect(mnuTraceToFile, &QAction::triggered, this, &MainWindow::mnuTraceToFileClick);
    mnuFile->addSeparator();
    // Profile actions report through showMessageBox, so a test sink catches their boxes as well.
    profiles_ = new ProfileActions(*this, mnuFile,
                                   [this](const QString &text, bool error) { showMessageBox(windowTitle(), text, error); });
    mnuFile->addSeparator();
    QAction *mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &MainWindow::mnuExitClick);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // The trace panel in every edition: the editions differ only in whether it starts
    // shown.
    mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuTrace = mnuView->addAction(QStringLiteral("&Trace"));
    mnuTrace->setObjectName(QStringLiteral("mnuTrace"));
    mnuTrace->setCheckable(true);
    mnuTrace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(mnuTrace, &QAction::triggered, this, &MainWindow::showTrace);
    mnuTraceHistory = mnuView->addAction(QStringLiteral("Trace &history..."), this, &MainWindow::mnuTraceHistoryClick);
    mnuTraceHistory->setObjectName(QStringLiteral("mnuTraceHistory"));
    mnuTraceHistory->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    mnuView->addSeparator();
    mnuReconnect = mnuView->addAction(QStringLiteral("&Reconnect automatically"));
    mnuReconnect->setObjectName(QStringLiteral("mnuReconnect"));
    mnuReconnect->setCheckable(true);
    connect(mnuReconnect, &QAction::triggered, this, &MainWindow::mnuReconnectClick);
    tmrReconnect = new QTimer(this);
    tmrReconnect->setObjectName(QStringLiteral("tmrReconnect"));
    // The reconnect timer ticks once a second but is not started here.
    tmrReconnect->setInterval(1000);
    connect(tmrReconnect, &QTimer::timeout, this, &MainWindow::tmrReconnectTimer);
    QMenu *mnuLanguage = menuBar()->addMenu(QStringLiteral("&Language"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuEnglish = mnuLanguage->addAction(QStringLiteral("&English"), this, &MainWindow::mnuEnglishClick);
    mnuEnglish->setObjectName(QStringLiteral("mnuEnglish"));
    mnuSimplified = mnuLanguage->addAction(QString::fromUtf8("&Simplified Chinese(简体)"), this,
                                           &MainWindow::mnuSimplifiedClick);
    mnuSimplified->setObjectName(QStringLiteral("mnuSimplified"));
    mnuTraditional = mnuLanguage->addAction(QString::fromUtf8("&Traditional Chinese(繁體)"), this,
                                            &MainWindow::mnuTraditionalClick);
    mnuTraditional->setObjectName(QStringLiteral("mnuTraditional"));
    // The three language actions are made checkable but are not put in an exclusive group here.
    for (QAction *a : {mnuEnglish, mnuSimplified, mnuTraditional})
        a->setCheckable(true);
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"), this, &MainWindow::mnuAboutClick);
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

QWidget *MainWindow::buildBottom()
{
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    trace_ = new TracePanel(box);
    result_ = new ResultBar(box);
    btnDefault = MakeButton(box, "btnDefault", QStringLiteral("Default"));
    btnDefault->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(btnDefault, &QPushButton::clicked, this, &MainWindow::btnDefaultClick);
    g->addWidget(trace_, 0, 0);
    g->addWidget(result_, 1, 0);
    // The Default button spans both rows in the second column, beside the trace panel and the
    // result bar.
    g->addWidget(btnDefault, 0, 1, 2, 1);
    return box;
}

// ---- The result line and the boxes ---------------------------------------------------

QString MainWindow::Text(TextId id) const
{
    // The global ::Text is qualified because this member function hides it.
    return ::Text(id, languageIndex_);
}

void MainWindow::ShowResult(bool ok)
{
    if (ok) {
        ShowMessageLine(true, Text(TextId::CommandOk));
        return;
    }
    QString text = Text(TextId::CommandError);
    // The detail names the status code the device answered with, when the answer's
    // flags word is that code alone; any other failure (a time-out, an answer that did
    // not fit) has none.
    if (exchange_.lastResult() == ExchangeResult::Status &&
        response().flags == uint16_t(exchange_.lastStatus())) {
        switch (exchange_.lastStatus()) {
        case StatusCode::CrcBcc: text += Text(TextId::ResultCrc); break;
        case StatusCode::NotSupported: text += Text(TextId::ResultNotSupported); break;
        case StatusCode::Command: text += Text(TextId::ResultCommand); break;
        case StatusCode::Data: text += Text(TextId::ResultData); break;
        case StatusCode::Pin: text += Text(TextId::ResultPin); break;
        case StatusCode::Encrypt: text += Text(TextId::ResultEncrypt); break;
        case StatusCode::None:
        case StatusCode::Other: break;
        }
    }
    ShowMessageLine(false, text);
}

void MainWindow::ShowMessageLine(bool ok, const QString &text)
{
    result_->showLine(ok, ProjectMessage(text, languageIndex_));
}

void MainWindow::ShowStatus(const QString &text)
{
    result_->showStatus(ProjectMessage(text, languageIndex_));
}

void MainWindow::ShowStatusNotice(const QString &text)
{
    // Unlike the status and message lines, a notice is passed on untranslated.
    result_->showStatusNotice(text);
}

void MainWindow::showMessageBox(const QString &title, const QString &text, bool error)
{
    // With a sink set, no box is shown, so tests never block on a modal dialog.
    if (messageSink_) {
        messageSink_(text);
        return;
    }
    if (error)
        QMessageBox::critical(this, title, text);
    else
        QMessageBox::information(this, title, text);
}

void MainWindow::ShowConversionError(const QString &text)
{
    // A refusal never leaves the previous command's green line on show.
    ShowMessageLine(false, Text(TextId::CommandError));
    showMessageBox(windowTitle(), ProjectMessage(text, languageIndex_), true);
}

void MainWindow::ShowRefusal(const FieldError &error)
{
    // The control is looked up by the field name. When none is found, only the message line and
    // the box are shown.
    QWidget *control = FindControl(this, QString::fromStdString(error.field));
    ShowMessageLine(false, Text(TextId::CommandError));
    const QString text = RefusalText(error, FieldCaption(control), TypedText(control), languageIndex_);
    // Focus moves only to an enabled control whose tab pages can all be brought forward. A line
    // edit also gets its text selected, so the next keystroke replaces the refused value.
    if (control && control->isEnabled() && bringToFront(control)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
    showMessageBox(windowTitle(), text, true);
}

bool MainWindow::bringToFront(QWidget *control)
{
    // Every tab page above the control comes to the front, unless a tab is hidden (a
    // page this device does not have): then the control stays where it is.
    QList<std::pair<QTabWidget *, QWidget *>> tabs;
    // Walks up from the control: whenever a widget's parent is a stacked widget inside a tab
    // widget, that widget is a tab page. Every tab is checked before any is switched, so a hidden
    // outer tab leaves all tabs as they were.
    for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tab = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (!tab)
            continue;
        if (!tab->isTabVisible(tab->indexOf(w)))
            return false;
        tabs.append({tab, w});
    }
    for (const auto &[tab, page] : tabs)
        tab->setCurrentWidget(page);
    return true;
}

bool MainWindow::ShowListChoice(QWidget *list, ListChoice choice)
{
    // Shown as the device's value either way, so a new device or a read clears it.
    auto *combo = qobject_cast<QComboBox *>(list);
    // An index inside the combo's range is shown; for example, index 3 in a list of 5. Index -1 or
    // anything past the end clears the combo and reports the raw answer byte. A list that is not a
    // combo only gets the error line.
    if (combo && choice.index >= 0 && choice.index < combo->count()) {
        ShowDevice(combo, choice.index);
        return true;
    }
    if (combo)
        ShowDevice(combo, -1);
    ShowMessageLine(false, Text(TextId::CommandError) + QLatin1Char(' ') +
                               AnswerNotInListText(FieldCaption(list), choice.byte, languageIndex_));
    return false;
}

void MainWindow::ShowProgress(int position, int maximum)
{
    result_->showProgress(position, maximum);
}

void MainWindow::HideProgress()
{
    result_->progressStop();
}

void MainWindow::mnuAboutClick()
{
    // The About text, then the program and its version as `gen2tool --version` prints them.
    showMessageBox(Text(TextId::About), Text(TextId::AboutText) + QStringLiteral("\n\ngen2tool " GEN2_VERSION), false);
}

void MainWindow::mnuExitClick()
{
    close();
}

// ---- The option panel ------------------------------------------------------------------

QString MainWindow::SerialNumberText() const
{
    return options_->serialNumberText();
}

bool MainWindow::IsDirect() const
{
    return options_->isDirect();
}

void MainWindow::SetSerialNumberText(const QString &text)
{
    options_->setSerialNumberText(text);
}

void MainWindow::SetDeviceIdText(const QString &text)
{
    options_->setDeviceIdText(text);
}

void MainWindow::AddressBySerialNumber(const QString &text)
{
    options_->addressBySerialNumber(text);
}

void MainWindow::SetPinText(const QString &text)
{
    options_->setPinText(text);
}

// ---- What the exchange engine asks of the window ----------------------------------------

bool MainWindow::readOptions(RequestOptions &opts)
{
    FieldError bad;
    // When the snapshot is empty, bad names the refused field, and the refusal is shown instead of
    // sending.
    const auto snapshot = options_->snapshot(&bad);
    if (!snapshot) {
        ShowRefusal(bad);
        return false;
    }
    opts = *snapshot;
    return true;
}

void MainWindow::exchangeBegins()
{
    linkStrip_->setPortsEnabled(false);
    // During a loop the tab widget stays enabled, because the loop has already disabled the page
    // controls and deliberately kept some of them usable.
    if (!loop_->running())
        pcCommand->setEnabled(false);
}

void MainWindow::exchangeEnds()
{
    // The answer line is traced first, before the pages are restored.
    traceAnswerNow();
    // While an action is held, the pages come back only after the last release.
    if (!loop_->held())
        restoreAfterExchange();
    // Settle is queued only when the outermost exchange ends, since the ending exchange still
    // counts in depth(). It is queued because settle() returns early while depth() is above zero.
    if (exchange_.depth() <= 1)
        QTimer::singleShot(0, loop_, &LoopControl::settle);
}

void MainWindow::restoreAfterExchange()
{
    if (!port_.isOpen()) {
        // The link was closed while the exchange waited (Close, a language switch):
        // the window stays in the closed state.
        applyLinkControls(false);
        return;
    }
    pcCommand->setEnabled(true);
    // During a loop the link strip stays as the loop left it.
    if (!loop_->running())
        linkStrip_->setPortsEnabled(true);
}

void MainWindow::holdPages(bool hold)
{
    if (hold) {
        // Only the first hold disables the controls; nested holds just count. For example, hold,
        // hold, release leaves the pages disabled, and only the second release restores them and
        // queues settle.
        if (!loop_->held())
            exchangeBegins();
        loop_->hold();
        return;
    }
    loop_->release();
    if (!loop_->held()) {
        restoreAfterExchange();
        QTimer::singleShot(0, loop_, &LoopControl::settle);
    }
}

void MainWindow::progressStart(int maximum)
{
    result_->progressStart(maximum);
}

void MainWindow::progressStep(int position)
{
    result_->progressStep(position);
}

void MainWindow::progressStop()
{
    result_->progressStop();
}

QString MainWindow::linkText(LinkText id)
{
    // Each link text maps to the TextId of the same name. Any value outside the listed cases
    // yields an empty string.
    switch (id) {
    case LinkText::CommunicationTimeout: return Text(TextId::CommunicationTimeout);
    case LinkText::CrcError: return Text(TextId::CrcError);
    case LinkText::EncryptCheckError: return Text(TextId::EncryptCheckError);
    case LinkText::StatusCrcTcp: return Text(TextId::StatusCrcTcp);
    case LinkText::StatusCrcSerial: return Text(TextId::StatusCrcSerial);
    case LinkText::StatusNotSupported: return Text(TextId::StatusNotSupported);
    case LinkText::StatusCommand: return Text(TextId::StatusCommand);
    case LinkText::StatusData: return Text(TextId::StatusData);
    case LinkText::StatusPin: return Text(TextId::StatusPin);
    case LinkText::StatusEncrypt: return Text(TextId::StatusEncrypt);
    case LinkText::FrameLengthError: return Text(TextId::FrameLengthError);
    case LinkText::RequestTooLong: return Text(TextId::RequestTooLong);
    case LinkText::WeakProtection: return Text(TextId::WeakProtection);
    case LinkText::UnexpectedInput: return Text(TextId::UnexpectedInput);
    }
    return {};
}
