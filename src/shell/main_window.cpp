#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/page.h"
#include "ui/widget_lookup.h"
#include "net_search.h"

namespace {
constexpr int kClientWidth = 872;
constexpr int kClientHeight = 525;
}  // namespace

MainWindow::MainWindow(ToolEdition edition, QWidget *parent)
    : QMainWindow(parent), edition_(edition), port_(this), exchange_(port_, this)
{
    setObjectName(QStringLiteral("frmModule"));
    setWindowTitle(QStringLiteral("Gen2 Command Tools"));
    exchange_.setObserver(this);
    exchange_.setFrameSequence(1);
    exchange_.LoopRunning = false;
    connect(&port_, &LinkPort::linkLost, this, &MainWindow::onLinkLost, Qt::QueuedConnection);

    buildMenu();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnClient"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    v->addWidget(buildLinkStrip());
    v->addWidget(buildFlagsPanel());
    v->addWidget(buildPages(), 1);
    v->addWidget(buildBottom());
    setCentralWidget(central);
    // The network search of the TCP page finds its controls by name.
    new NetSearch(this, *this);
    buildStopPanel();

    // Pages that only some editions show start hidden.
    SetShown(this, QStringLiteral("tsFactory"), false);
    SetShown(this, QStringLiteral("tsCEFCC"), false);
    SetShown(this, QStringLiteral("gbFrequency"), false);

    tmrMsgClear.setObjectName(QStringLiteral("tmrMsgClear"));
    tmrMsgClear.setInterval(3000);
    // A coarse timer may fire up to 5% early; the result must stay its full 3 seconds.
    tmrMsgClear.setTimerType(Qt::PreciseTimer);
    tmrMsgClear.setSingleShot(true);
    connect(&tmrMsgClear, &QTimer::timeout, this, &MainWindow::tmrMsgClearTimer);
    tmrClock.setObjectName(QStringLiteral("tmrClock"));
    tmrClock.setInterval(500);
    connect(&tmrClock, &QTimer::timeout, this, &MainWindow::tmrClockTimer);
    tmrClock.start();
    tmrStatus.setObjectName(QStringLiteral("tmrStatus"));
    tmrStatus.setInterval(2000);
    connect(&tmrStatus, &QTimer::timeout, this, &MainWindow::tmrStatusTimer);

    settings_ = LoadSettings(edition_);
    languageIndex_ = LanguageIndexOf(settings_.languageFlag);
    loadSettingsIntoControls();

    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(kClientWidth, kClientHeight + menuHeight);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

MainWindow::~MainWindow()
{
    exchange_.setObserver(nullptr);
    port_.close();
}

void MainWindow::buildMenu()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &MainWindow::mnuExitClick);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuLanguage = menuBar()->addMenu(QStringLiteral("&Language"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuEnglish = mnuLanguage->addAction(QStringLiteral("&English"), this, &MainWindow::mnuEnglishClick);
    mnuEnglish->setObjectName(QStringLiteral("mnuEnglish"));
    mnuSimplified = mnuLanguage->addAction(QString::fromUtf8("&Simplified Chinese(简体)"), this,
                                           &MainWindow::mnuSimplifiedClick);
    mnuSimplified->setObjectName(QStringLiteral("mnuSimplified"));
    mnuTraditional = mnuLanguage->addAction(QString::fromUtf8("&Traditional Chinese(繁體)"), this,
                                            &MainWindow::mnuTraditionalClick);
    mnuTraditional->setObjectName(QStringLiteral("mnuTraditional"));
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

    pnResp = new QWidget(box);
    pnResp->setObjectName(QStringLiteral("pnResp"));
    auto *rg = new QGridLayout(pnResp);
    rg->setContentsMargins(0, 0, 0, 0);
    rg->setSpacing(1);
    rg->addWidget(MakeLabel(pnResp, "lblRequest", QStringLiteral("Request:")), 0, 0);
    edRequest = MakeReadOnlyEdit(pnResp, "edRequest");
    rg->addWidget(edRequest, 0, 1);
    rg->addWidget(MakeLabel(pnResp, "lblResponse", QStringLiteral("Response:")), 1, 0);
    edResponse = MakeReadOnlyEdit(pnResp, "edResponse");
    rg->addWidget(edResponse, 1, 1);

    pnMessage = new QWidget(box);
    pnMessage->setObjectName(QStringLiteral("pnMessage"));
    auto *mh = new QHBoxLayout(pnMessage);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(2);
    edMessage = MakeReadOnlyEdit(pnMessage, "edMessage", QStringLiteral("Message"));
    edStatus = MakeReadOnlyEdit(pnMessage, "edStatus", QStringLiteral("Status"));
    pbMain = new QProgressBar(pnMessage);
    pbMain->setObjectName(QStringLiteral("pbMain"));
    pbMain->setRange(0, 100);
    pbMain->setTextVisible(false);
    pbMain->setMaximumWidth(160);
    pbMain->hide();
    mh->addWidget(edMessage, 1);
    mh->addWidget(edStatus, 1);
    mh->addWidget(pbMain);

    btnDefault = MakeButton(box, "btnDefault", QStringLiteral("Default"));
    btnDefault->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(btnDefault, &QPushButton::clicked, this, &MainWindow::btnDefaultClick);

    g->addWidget(pnResp, 0, 0);
    g->addWidget(pnMessage, 1, 0);
    g->addWidget(btnDefault, 0, 1, 2, 1);
    return box;
}

void MainWindow::buildStopPanel()
{
    // Parked at the top left over the link strip; loops show it.
    pnStop = new QWidget(centralWidget());
    pnStop->setObjectName(QStringLiteral("pnStop"));
    pnStop->setAutoFillBackground(true);
    pnStop->setGeometry(2, 2, kClientWidth - 4, 64);
    auto *h = new QHBoxLayout(pnStop);
    h->setContentsMargins(2, 2, 2, 2);
    btnStop = MakeButton(pnStop, "btnStop", QStringLiteral("Stop"));
    QFont big = btnStop->font();
    big.setPointSize(16);
    big.setBold(true);
    btnStop->setFont(big);
    btnStop->setMinimumWidth(110);
    connect(btnStop, &QPushButton::clicked, this, &MainWindow::btnStopClick);
    h->addWidget(btnStop);
    for (QLabel **p : {&pnAMsg, &pnAStatus, &pnASN, &pnAID}) {
        const char *name = p == &pnAMsg ? "pnAMsg" : p == &pnAStatus ? "pnAStatus" : p == &pnASN ? "pnASN" : "pnAID";
        *p = MakePanel(pnStop, name, QString());
        (*p)->setStyleSheet(QStringLiteral("background:#ff0000; color:#ffff00; font-weight:bold;"));
        (*p)->setAlignment(Qt::AlignCenter);
        h->addWidget(*p, 1);
    }
    auto *checks = new QVBoxLayout;
    chkASN = MakeCheck(pnStop, "chkASN", QStringLiteral("Check S/N"), true);
    chkASN->setEnabled(false);
    chkASN->hide();
    chkAID = MakeCheck(pnStop, "chkAID", QStringLiteral("Check Card"), true);
    chkAID->hide();
    edAID = MakeEdit(pnStop, "edAID", QStringLiteral("00000000"), 8);
    edAID->hide();
    checks->addWidget(chkASN);
    checks->addWidget(chkAID);
    checks->addWidget(edAID);
    h->addLayout(checks);
    pnStop->hide();
}

QString MainWindow::Text(TextId id) const
{
    return ::Text(id, languageIndex_);
}

void MainWindow::ShowResult(bool ok)
{
    if (ok) {
        ShowMessageLine(true, Text(TextId::CommandOk));
        return;
    }
    QString text = Text(TextId::CommandError);
    // The detail names what the device answered; after a time-out the flags still
    // hold an older answer's code, which would blame the wrong fault.
    const uint16_t flags = exchange_.lastAnswered() ? exchange_.response().flags : 0;
    switch (flags) {
    case 0x1000: text += QStringLiteral("(Error CRC)"); break;
    case 0x2000: text += QStringLiteral("(Error Not Support)"); break;
    case 0x3000: text += QStringLiteral("(Error Command)"); break;
    case 0x4000: text += QStringLiteral("(Error Data)"); break;
    case 0x5000: text += QStringLiteral("(Error PIN)"); break;
    case 0x6000: text += QStringLiteral("(Error Encrypt)"); break;
    default: break;
    }
    ShowMessageLine(false, text);
}

void MainWindow::ShowMessageLine(bool ok, const QString &text)
{
    tmrMsgClear.stop();
    edMessage->setText(text);
    SetBackground(edMessage, ok ? int(kGreen) : int(kYellow));
    // Every result stays 3 seconds after the last write.
    tmrMsgClear.start();
    QApplication::restoreOverrideCursor();
}

void MainWindow::ShowStatus(const QString &text)
{
    edStatus->setText(text);
}

void MainWindow::showMessageBox(const QString &title, const QString &text, bool error)
{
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
    showMessageBox(windowTitle(), text, true);
}

void MainWindow::tmrMsgClearTimer()
{
    tmrMsgClear.stop();
    edMessage->clear();
    SetBackground(edMessage, -1);
}

void MainWindow::tmrStatusTimer()
{
    edStatus->clear();
    SetBackground(edStatus, -1);
    tmrStatus.stop();
}

void MainWindow::tmrClockTimer()
{
    if (auto *clock = qobject_cast<QLineEdit *>(FindControl(this, QStringLiteral("edClock"))))
        clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

void MainWindow::mnuAboutClick()
{
    showMessageBox(Text(TextId::About), Text(TextId::AboutText), false);
}

void MainWindow::mnuExitClick()
{
    close();
}

void MainWindow::btnStopClick()
{
    exchange_.StopRequest = true;
}

void MainWindow::btnDefaultClick()
{
    edRequest->clear();
    edResponse->clear();
    QWidget *current = pcCommand->currentWidget();
    if (auto *page = qobject_cast<Page *>(current))
        page->loadDefaults();
    // The SECURITY page's Default also resets the factory and free-command fields.
    if (current && current->objectName() == QLatin1String("tsSecurity")) {
        SetControlText(this, QStringLiteral("edSetSN2"), QStringLiteral("10010001"));
        SetControlText(this, QStringLiteral("edSetPIN2"), QStringLiteral("0000"));
        SetControlText(this, QStringLiteral("edCommand"), QStringLiteral("0001"));
        SetTicked(this, QStringLiteral("chkData"), false);
        SetControlText(this, QStringLiteral("edData"), QStringLiteral("0000000000000000"));
    }
}

bool MainWindow::InvokePageSlot(const char *page, const char *slot)
{
    QWidget *w = FindControl(this, QLatin1String(page));
    return w && QMetaObject::invokeMethod(w, slot, Qt::DirectConnection);
}

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // An exchange or a loop further down the stack still uses the link and the pages:
    // end the loop, let the exchange return, and close afterwards.
    if (exchange_.depth() > 0 || exchange_.LoopRunning) {
        closePending_ = true;
        exchange_.StopRequest = true;
        e->ignore();
        return;
    }
    closePending_ = false;
    CloseLink();
    e->accept();
}

void MainWindow::afterExchangeOrLoop()
{
    if (exchange_.depth() > 0 || exchange_.LoopRunning)
        return;
    if (linkLostPending_) {
        linkLostPending_ = false;
        CloseLink();
        ShowStatus(Text(TextId::PortClose) + QStringLiteral(" (") + linkLostReason_ + QLatin1Char(')'));
    }
    if (closePending_)
        QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::onLinkLost(const QString &reason)
{
    if (!port_.isOpen())
        return;
    linkLostPending_ = true;
    linkLostReason_ = reason;
    afterExchangeOrLoop();
}

bool MainWindow::LoopMustEnd()
{
    // A vanished link is closed once the loop has ended; polling it meanwhile only
    // fails, so the loop ends as it would on a closed link.
    return closePending_ || linkLostPending_ || !port_.isOpen();
}
