// The option panel (pnFlags) and what the exchange engine asks of the window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "link/aes128.h"
#include "ui/controls.h"
#include "main_window.h"
#include "link/text_convert.h"
#include "ui/widget_lookup.h"

namespace {
// Builds the option strip of ID, serial-number, PIN, CRC, response and AES checks, and a routing
// group that stays hidden until its button is pressed. readOptions turns that strip into the
// RequestOptions of one request. The exchange-begin/end, progress, trace and link-text methods are
// what the exchange engine calls back while it runs. BeginLoop disables every control a loop must
// not touch and remembers each one, so that EndLoop re-enables exactly those and then runs the
// same after-work as a finished exchange.
constexpr const char *kDefaultAesKey = "E574E42BA4833B69790EED596BF8102C";
}

QWidget *MainWindow::buildFlagsPanel()
{
    pnFlags = new QWidget(this);
    pnFlags->setObjectName(QStringLiteral("pnFlags"));
    auto *h = new QHBoxLayout(pnFlags);
    h->setContentsMargins(2, 0, 2, 0);
    chkID = MakeCheck(pnFlags, "chkID", QStringLiteral("ID"));
    edID = MakeEdit(pnFlags, "edID", QStringLiteral("1"), 4);
    chkSN = MakeCheck(pnFlags, "chkSN", QStringLiteral("S/N"));
    edSN = MakeEdit(pnFlags, "edSN", QStringLiteral("00000000"), 8);
    chkPIN = MakeCheck(pnFlags, "chkPIN", QStringLiteral("PIN"));
    edPIN = MakeEdit(pnFlags, "edPIN", QStringLiteral("0000"), 4);
    chkCRC = MakeCheck(pnFlags, "chkCRC", QStringLiteral("CRC-16"));
    chkResponse = MakeCheck(pnFlags, "chkResponse", QStringLiteral("Response"), true);
    chkAES = MakeCheck(pnFlags, "chkAES", QStringLiteral("AES-128"));
    btnController = MakeButton(pnFlags, "btnController", QStringLiteral("Direct"));
    edID->setMaximumWidth(50);
    edSN->setMaximumWidth(90);
    edPIN->setMaximumWidth(50);
    // The order of this list is the left-to-right order of the strip.
    for (QWidget *w : {static_cast<QWidget *>(chkID), static_cast<QWidget *>(edID),
                       static_cast<QWidget *>(chkSN), static_cast<QWidget *>(edSN),
                       static_cast<QWidget *>(chkPIN), static_cast<QWidget *>(edPIN),
                       static_cast<QWidget *>(chkCRC), static_cast<QWidget *>(chkResponse),
                       static_cast<QWidget *>(chkAES), static_cast<QWidget *>(btnController)})
        h->addWidget(w);

    // The routing group lives out of view until btnController brings it in.
    gbController = MakeGroup(pnFlags, "gbController", QStringLiteral("Direct"));
    auto *g = new QHBoxLayout(gbController);
    g->setContentsMargins(4, 0, 4, 0);
    rbMd4A = MakeRadio(gbController, "rbMd4A", QStringLiteral("4A"));
    rbMd4R = MakeRadio(gbController, "rbMd4R", QStringLiteral("4R"));
    rbMdNone = MakeRadio(gbController, "rbMdNone", QStringLiteral("None"), true);
    chkMdID = MakeCheck(gbController, "chkMdID", QStringLiteral("ID"), true);
    edMdID = MakeEdit(gbController, "edMdID", QStringLiteral("1"), 4);
    edMdID->setMaximumWidth(50);
    for (QWidget *w : {static_cast<QWidget *>(rbMd4A), static_cast<QWidget *>(rbMd4R),
                       static_cast<QWidget *>(rbMdNone), static_cast<QWidget *>(chkMdID),
                       static_cast<QWidget *>(edMdID)})
        g->addWidget(w);
    h->addWidget(gbController);
    // btnControllerClick shows the group and routingChosen hides it again, so it is on view only
    // while a routing is being chosen.
    gbController->hide();
    // The stretch keeps the controls packed to the left when the window is wider than they need.
    h->addStretch(1);

    connect(btnController, &QPushButton::clicked, this, &MainWindow::btnControllerClick);
    for (QRadioButton *rb : {rbMd4A, rbMd4R, rbMdNone})
        connect(rb, &QRadioButton::clicked, this, &MainWindow::routingChosen);
    // textChanged also fires when the text is set from code, so filling edPIN ticks chkPIN as
    // well.
    connect(edPIN, &QLineEdit::textChanged, this, &MainWindow::edPINChange);
    return pnFlags;
}

void MainWindow::btnControllerClick()
{
    gbController->show();
}

void MainWindow::routingChosen()
{
    gbController->hide();
    // With 4R chosen the button reads the Direct text followed by "(4R)"; with None it reads the
    // Direct text alone.
    QString caption = Text(TextId::Direct);
    if (rbMd4A->isChecked())
        caption += QStringLiteral("(4A)");
    else if (rbMd4R->isChecked())
        caption += QStringLiteral("(4R)");
    btnController->setText(caption);
}

void MainWindow::edPINChange()
{
    chkPIN->setChecked(true);
}

QString MainWindow::SerialNumberText() const
{
    return edSN->text();
}

bool MainWindow::IsDirect() const
{
    return rbMdNone->isChecked();
}

void MainWindow::SetSerialNumberText(const QString &text)
{
    edSN->setText(text);
}

void MainWindow::SetDeviceIdText(const QString &text)
{
    edID->setText(text);
}

bool MainWindow::readOptions(RequestOptions &opts)
{
    FrameOptions &f = opts.frame;
    f.response = chkResponse->isChecked();
    f.useId = chkID->isChecked();
    // Text that does not parse falls back without any message: ID to 1, S/N to 1, PIN to 0. S/N
    // and PIN are read as hex, so "12AB" gives 0x12AB. The casts keep the low bits, so an ID of
    // 70000 becomes 4464.
    f.id = uint16_t(StrToIntStrict(edID->text().toStdString()).value_or(1));
    f.useSn = chkSN->isChecked();
    f.sn = uint32_t(HexToInt(edSN->text().toStdString()).value_or(1));
    f.usePin = chkPIN->isChecked();
    f.pin = uint16_t(HexToInt(edPIN->text().toStdString()).value_or(0));
    f.crc = chkCRC->isChecked();
    f.aes = chkAES->isChecked();
    if (f.aes) {
        // The key is read afresh for every request, so an edit takes effect at once.
        const auto *key = qobject_cast<QLineEdit *>(FindControl(this, QStringLiteral("edAESKey")));
        // Without an edAESKey control on the window, the built-in default key is used.
        const QString text = key ? key->text() : QString::fromLatin1(kDefaultAesKey);
        std::string bad;
        // On a bad key the offending text is shown and false is returned, so the caller must not
        // send; opts is left partly filled.
        if (!ParseAesKeyText(text.toStdString(), f.aesKey, &bad)) {
            ShowConversionError(QString::fromStdString(ConversionMessage(bad)));
            return false;
        }
    }
    RoutingOptions &r = opts.routing;
    // 1 is 4A, 2 is 4R and 0 is None (direct).
    r.type = rbMd4A->isChecked() ? 1 : rbMd4R->isChecked() ? 2 : 0;
    r.mdIdChecked = chkMdID->isChecked();
    r.mdId = 0;
    // The controller ID counts only when routing is on and its box is ticked. Unlike the frame
    // fields, unparsable text here stops the request instead of taking a default.
    if (r.type != 0 && r.mdIdChecked) {
        const auto id = StrToIntStrict(edMdID->text().toStdString());
        if (!id) {
            ShowConversionError(QString::fromStdString(ConversionMessage(edMdID->text().toStdString())));
            return false;
        }
        r.mdId = uint16_t(*id);
    }
    return true;
}

void MainWindow::exchangeBegins()
{
    pcPort->setEnabled(false);
    // During a loop the pages stay usable, so the controls the loop kept enabled (such as its own)
    // still answer.
    if (!exchange_.LoopRunning)
        pcCommand->setEnabled(false);
}

void MainWindow::exchangeEnds()
{
    if (!port_.isOpen()) {
        // The link was closed while the exchange waited (Close, a language switch):
        // the window stays in the closed state.
        applyLinkControls(false);
    } else {
        pcCommand->setEnabled(true);
        // During a loop the link strip stays as the loop left it.
        if (!exchange_.LoopRunning)
            pcPort->setEnabled(true);
    }
    // Only the outermost exchange (depth 0 or 1) queues the after-work, and it runs from the event
    // loop once this call stack has unwound.
    if (exchange_.depth() <= 1)
        QTimer::singleShot(0, this, &MainWindow::afterExchangeOrLoop);
}

void MainWindow::progressStart(int maximum)
{
    // A range of 0..0 would turn QProgressBar into a busy indicator, so the maximum is at least 1.
    pbMain->setRange(0, qMax(1, maximum));
    pbMain->setValue(0);
    pbMain->show();
}

void MainWindow::progressStep(int position)
{
    // Positions past the end are clamped to the maximum, so the bar fills to full instead of being
    // set out of range.
    pbMain->setValue(qMin(position, pbMain->maximum()));
}

void MainWindow::progressStop()
{
    pbMain->hide();
}

void MainWindow::requestTrace(const QString &text)
{
    edRequest->setText(text);
}

void MainWindow::responseTrace(const QString &text)
{
    edResponse->setText(text);
}

QString MainWindow::linkText(LinkText id)
{
    switch (id) {
    case LinkText::CommunicationTimeout: return Text(TextId::CommunicationTimeout);
    case LinkText::CrcError: return Text(TextId::CrcError);
    case LinkText::EncryptCheckError: return Text(TextId::EncryptCheckError);
    }
    // A value that matches no case gives an empty text.
    return {};
}

void MainWindow::BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled)
{
    exchange_.StopRequest = false;
    exchange_.LoopRunning = true;
    loopDisabled_.clear();
    // Only widgets this lambda actually turns off are recorded, so ones that were already disabled
    // stay disabled after EndLoop.
    auto disable = [&](QWidget *w) {
        if (w && w->isEnabled() && !keepEnabled.contains(w)) {
            w->setEnabled(false);
            loopDisabled_ << w;
        }
    };
    disable(pcPort);
    disable(btnClose);
    disable(pnFlags);
    disable(btnDefault);
    if (page) {
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const bool isControl = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                   qobject_cast<QComboBox *>(w);
            if (!isControl)
                continue;
            bool kept = false;
            // A control is spared when it is a kept widget or lies inside one; the lambda's own
            // check matches only the exact widgets listed.
            for (QWidget *k : keepEnabled)
                kept = kept || k == w || k->isAncestorOf(w);
            if (!kept)
                disable(w);
        }
    }
    // raise() puts the stop panel above its siblings so it is not hidden behind them.
    pnStop->raise();
    pnStop->show();
}

void MainWindow::EndLoop()
{
    for (QWidget *w : loopDisabled_)
        w->setEnabled(true);
    loopDisabled_.clear();
    // A link closed during the loop keeps the closed state over what the loop gives back.
    if (!port_.isOpen())
        applyLinkControls(false);
    // LoopRunning is cleared only after the widgets are restored and the link state is settled.
    pnStop->hide();
    exchange_.LoopRunning = false;
    // Unlike exchangeEnds, this calls the after-work at once, not through a timer.
    afterExchangeOrLoop();
}
