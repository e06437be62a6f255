/*
 * Builds the connection strip: a tab widget with a serial page and a TCP page, a Close button and
 * a coloured state label. load() fills the boxes from saved settings, and takeInto() writes back
 * only the page in front, with PortSettingsText packing the serial format as
 * "baud,parity,data,stop". A one-second timer polls a port source, and refreshPorts() rewrites the
 * port box when the list changes. setOpen() stops that polling and locks the connection controls
 * while a link is open. Open, Connect and Close only emit signals; showState() records the state
 * that setRetrying() consults.
 */
#include "link_strip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/controls.h"

namespace {

// Light shades, so the state's word stays readable on them.
constexpr int kOpenColour = 0x98E698;
constexpr int kLostColour = 0xFF9A9A;
// The port list is polled every 1000 ms.
constexpr int kPortListMs = 1000;

// The serial ports of this machine; sixteen names in the platform's own form when
// the system lists none.
QStringList SerialPortNames()
{
    // Names are trimmed before listing. With none found, the fallback is COM1..COM16 on Windows
    // and /dev/ttyS0..ttyS15 elsewhere, because the device suffix is i - 1.
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName().trimmed();
    if (names.isEmpty()) {
        for (int i = 1; i <= 16; ++i) {
#ifdef Q_OS_WIN
            names << QStringLiteral("COM%1").arg(i);
#else
            names << QStringLiteral("/dev/ttyS%1").arg(i - 1);
#endif
        }
    }
    return names;
}

// Parity index 0 maps to N, 1 to O and any other to E. Data index 0 maps to 7, else 8; stop index
// 0 maps to 1, else 2. So baud 19200 with indexes 2, 1, 0 gives "19200,E,8,1", the form load()
// splits.
QString PortSettingsText(QComboBox *baud, QComboBox *parity, QComboBox *data, QComboBox *stop)
{
    const int p = parity->currentIndex();
    return baud->currentText() + QLatin1Char(',') + (p == 0 ? "N" : p == 1 ? "O" : "E") + QLatin1Char(',') +
           (data->currentIndex() == 0 ? "7" : "8") + QLatin1Char(',') + (stop->currentIndex() == 0 ? "1" : "2");
}

}  // namespace

LinkStrip::LinkStrip(QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    pcPort = MakeTabs(this, "pcPort");
    pcPort->setFixedHeight(62);
    buildSerialPage();
    buildTcpPage();

    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    btnClose->setFixedWidth(64);
    // Close stays disabled until setOpen(true) or setRetrying(true) enables it.
    btnClose->setEnabled(false);
    lblLinkState = MakeLabel(this, "lblLinkState", QStringLiteral("Closed"));
    lblLinkState->setFixedWidth(64);
    lblLinkState->setAlignment(Qt::AlignCenter);
    // The label fills its own background, so the shade showState gives it is visible.
    lblLinkState->setAutoFillBackground(true);
    lblLinkState->setFrameShape(QFrame::StyledPanel);
    auto *side = new QVBoxLayout;
    side->setContentsMargins(0, 20, 0, 2);
    side->setSpacing(2);
    side->addWidget(btnClose);
    side->addWidget(lblLinkState);
    h->addWidget(pcPort, 1);
    h->addLayout(side);

    // Open and Connect emit the same openClicked; tcpChosen() tells which page was in front.
    connect(btnComOpen, &QPushButton::clicked, this, &LinkStrip::openClicked);
    connect(btnTcpServerConnect, &QPushButton::clicked, this, &LinkStrip::openClicked);
    connect(btnClose, &QPushButton::clicked, this, &LinkStrip::closeClicked);
    connect(btn19200, &QPushButton::clicked, this, &LinkStrip::btn19200Click);
    connect(btn115200, &QPushButton::clicked, this, &LinkStrip::btn115200Click);

    // This is the default source; setPortSource() replaces it, and refreshPorts() is the only
    // caller shown.
    portSource_ = &SerialPortNames;
    tmrPortList = new QTimer(this);
    tmrPortList->setObjectName(QStringLiteral("tmrPortList"));
    tmrPortList->setInterval(kPortListMs);
    connect(tmrPortList, &QTimer::timeout, this, &LinkStrip::refreshPorts);
    // Polling starts at once and runs until setOpen(true) stops it.
    tmrPortList->start();
}

void LinkStrip::refreshPorts()
{
    // With no source set the list is empty, so a box that shows names gets emptied.
    const QStringList names = portSource_ ? portSource_() : QStringList();
    QStringList shown;
    for (int i = 0; i < cmbComPort->count(); ++i)
        shown << cmbComPort->itemText(i);
    // An open list is left alone: its rows would move under the pointer.
    if (names == shown || cmbComPort->view()->isVisible())
        return;
    const QString typed = cmbComPort->currentText();
    const QLineEdit *edit = cmbComPort->lineEdit();
    const int cursor = edit ? edit->cursorPosition() : 0;
    // Blocking signals keeps clear() and addItems() from sending index changes for this rebuild.
    const QSignalBlocker quiet(cmbComPort);
    cmbComPort->clear();
    cmbComPort->addItems(names);
    const int index = cmbComPort->findText(typed);
    if (index >= 0)
        cmbComPort->setCurrentIndex(index);
    // The typed text is put back even when the new list lacks it, so a hand-typed device path
    // survives a refresh.
    cmbComPort->setEditText(typed);
    if (QLineEdit *e = cmbComPort->lineEdit())
        e->setCursorPosition(cursor);
}

void LinkStrip::buildSerialPage()
{
    tsCom = new QWidget(pcPort);
    tsCom->setObjectName(QStringLiteral("tsCom"));
    auto *c = new QHBoxLayout(tsCom);
    c->setContentsMargins(4, 2, 4, 2);
    c->addWidget(MakeLabel(tsCom, "lblComPort", QStringLiteral("Port:")));
    cmbComPort = MakeCombo(tsCom, "cmbComPort", {QStringLiteral("COM1")}, 0, true);
    cmbComPort->setFixedWidth(104);
    c->addWidget(cmbComPort);
    c->addWidget(MakeLabel(tsCom, "lblComSpeed", QStringLiteral("Speed:")));
    // These start indexes are the ones btn19200Click sets, so the strip opens on that format until
    // load() runs.
    cmbComBaud = MakeCombo(tsCom, "cmbComBaud", BaudItems(), 10);
    cmbComParity = MakeCombo(tsCom, "cmbComParity", ParityItems(), 2);
    cmbComData = MakeCombo(tsCom, "cmbComData", DataBitsItems(), 1);
    cmbComStop = MakeCombo(tsCom, "cmbComStop", StopBitsItems(), 0);
    cmbComBaud->setFixedWidth(72);
    for (QWidget *w : {cmbComParity, cmbComData, cmbComStop})
        w->setFixedWidth(90);
    for (QWidget *w : {cmbComBaud, cmbComParity, cmbComData, cmbComStop})
        c->addWidget(w);
    btnComOpen = MakeButton(tsCom, "btnComOpen", QStringLiteral("Open"));
    btn19200 = MakeButton(tsCom, "btn19200", QStringLiteral("19200,E,8,1"));
    btn115200 = MakeButton(tsCom, "btn115200", QStringLiteral("115200,N,8,1"));
    btnComOpen->setFixedWidth(60);
    btn19200->setFixedWidth(84);
    btn115200->setFixedWidth(90);
    c->setSpacing(4);
    c->addWidget(btnComOpen);
    c->addWidget(btn19200);
    c->addWidget(btn115200);
    c->addStretch(1);
    pcPort->addTab(tsCom, QStringLiteral("COM"));
}

void LinkStrip::buildTcpPage()
{
    tsTcpServer = new QWidget(pcPort);
    tsTcpServer->setObjectName(QStringLiteral("tsTcpServer"));
    auto *t = new QHBoxLayout(tsTcpServer);
    t->setContentsMargins(4, 2, 4, 2);
    t->addWidget(MakeLabel(tsTcpServer, "lblTcpServerIP", QStringLiteral("IP:")));
    // load() overwrites this first item with the saved address.
    cmbTcpServerIP = MakeCombo(tsTcpServer, "cmbTcpServerIP", {QStringLiteral("192.168.1.101")}, 0, true);
    cmbTcpServerIP->setMinimumWidth(140);
    t->addWidget(cmbTcpServerIP);
    t->addWidget(MakeLabel(tsTcpServer, "lblTcpServerPort", QStringLiteral("Port:")));
    edTcpServerPort = MakeEdit(tsTcpServer, "edTcpServerPort", QStringLiteral("5001"), 5);
    edTcpServerPort->setMaximumWidth(60);
    t->addWidget(edTcpServerPort);
    btnTcpServerConnect = MakeButton(tsTcpServer, "btnTcpServerConnect", QStringLiteral("Connect"));
    btnSearch = MakeButton(tsTcpServer, "btnSearch", QStringLiteral("NET Search"));
    edSearchTarget = MakeEdit(tsTcpServer, "edSearchTarget", QString(), 21);
    edSearchTarget->setPlaceholderText(QStringLiteral("x.x.x.255:988"));
    edSearchTarget->setFixedWidth(118);
    btnWebConfig = MakeButton(tsTcpServer, "btnWebConfig", QStringLiteral("Web Config"));
    t->addWidget(btnTcpServerConnect);
    t->addWidget(btnSearch);
    t->addWidget(edSearchTarget);
    t->addWidget(btnWebConfig);
    t->addStretch(1);
    pcPort->addTab(tsTcpServer, QStringLiteral("TCP Server"));
}

void LinkStrip::load(const ToolSettings &s)
{
    // The list is refilled from the system's ports directly, not from portSource_.
    cmbComPort->clear();
    cmbComPort->addItems(SerialPortNames());
    cmbComPort->setCurrentIndex(0);
    const int portIndex = cmbComPort->findText(s.comPortName);
    if (portIndex >= 0) {
        cmbComPort->setCurrentIndex(portIndex);
    } else if (!s.comPortName.isEmpty() && s.comPortName != QLatin1String("COM1")) {
        // A device path the system does not list (a USB adapter that is not plugged in,
        // a pseudo-terminal) was typed and opened last time: it comes back as typed.
        cmbComPort->setCurrentText(s.comPortName);
    }

    // Missing parts read as empty strings. "115200,N,8,1" selects 115200 and indexes 0, 1, 0. An
    // empty setting keeps the baud box and picks E, 8 and stop index 1.
    const QStringList parts = s.comBaudRate.split(QLatin1Char(','));
    const int baud = cmbComBaud->findText(parts.value(0));
    if (baud >= 0)
        cmbComBaud->setCurrentIndex(baud);
    const QString parity = parts.value(1);
    cmbComParity->setCurrentIndex(parity == QLatin1String("N") ? 0 : parity == QLatin1String("O") ? 1 : 2);
    cmbComData->setCurrentIndex(parts.value(2) == QLatin1String("7") ? 0 : 1);
    cmbComStop->setCurrentIndex(parts.value(3) == QLatin1String("1") ? 0 : 1);

    cmbTcpServerIP->setCurrentText(s.netIp);
    // Item 0 is replaced so the list shows the saved address as its first entry.
    if (cmbTcpServerIP->count() > 0)
        cmbTcpServerIP->setItemText(0, s.netIp);
    edTcpServerPort->setText(s.netPort);
    // Any non-zero type brings the TCP page to the front.
    pcPort->setCurrentWidget(s.type != 0 ? tsTcpServer : tsCom);
}

void LinkStrip::takeInto(ToolSettings &s) const
{
    if (tcpChosen()) {
        s.netIp = cmbTcpServerIP->currentText();
        s.netPort = edTcpServerPort->text();
    } else {
        s.comPortName = cmbComPort->currentText();
        s.comBaudRate = PortSettingsText(cmbComBaud, cmbComParity, cmbComData, cmbComStop);
    }
}

bool LinkStrip::tcpChosen() const
{
    return pcPort->currentWidget() == tsTcpServer;
}

void LinkStrip::setOpen(bool open)
{
    // Close follows the open state here; setRetrying() may enable it again while closed.
    btnClose->setEnabled(open);
    // While the link is open the port it uses stays listed as it is.
    if (open)
        tmrPortList->stop();
    else
        tmrPortList->start();
    // Disabling the tab widget also disables both pages. The buttons are disabled on their own as
    // well, so they stay off when setPortsEnabled(true) re-enables the tabs.
    pcPort->setEnabled(!open);
    for (QWidget *w : std::initializer_list<QWidget *>{btn19200, btn115200, btnComOpen, btnTcpServerConnect})
        w->setEnabled(!open);
}

void LinkStrip::setRetrying(bool retrying)
{
    // Only a closed strip retries; an open link keeps Close as it is.
    if (state_ == State::Lost || retrying)
        btnClose->setEnabled(retrying);
}

void LinkStrip::setPortsEnabled(bool enabled)
{
    // Only the tabs change; Close keeps its state.
    pcPort->setEnabled(enabled);
}

void LinkStrip::btn19200Click()
{
    // These indexes give ",E,8,1" in PortSettingsText, with baud box index 10.
    cmbComBaud->setCurrentIndex(10);
    cmbComParity->setCurrentIndex(2);
    cmbComData->setCurrentIndex(1);
    cmbComStop->setCurrentIndex(0);
}

void LinkStrip::btn115200Click()
{
    // These indexes give ",N,8,1" in PortSettingsText, with baud box index 14.
    cmbComBaud->setCurrentIndex(14);
    cmbComParity->setCurrentIndex(0);
    cmbComData->setCurrentIndex(1);
    cmbComStop->setCurrentIndex(0);
}

void LinkStrip::showState(State state, const QString &text, const QString &detail)
{
    state_ = state;
    lblLinkState->setText(text);
    // The tooltip shows the text alone when detail is empty, else "text: detail".
    lblLinkState->setToolTip(detail.isEmpty() ? text : text + QStringLiteral(": ") + detail);
    switch (state) {
    // Closed passes -1; Serial and Tcp share kOpenColour, and Lost uses kLostColour.
    case State::Closed: SetBackground(lblLinkState, -1); break;
    case State::Serial:
    case State::Tcp: SetBackground(lblLinkState, kOpenColour); break;
    case State::Lost: SetBackground(lblLinkState, kLostColour); break;
    }
}

QList<QWidget *> LinkStrip::loopLocked() const
{
    // A running loop locks the tabs and Close, so it cannot change or close the link.
    return {pcPort, btnClose};
}

LinkStrip::SearchControls LinkStrip::searchControls() const
{
    // noteRow is the layout buildTcpPage gave the TCP page, so the cast finds a QHBoxLayout.
    return {btnSearch, btnWebConfig, cmbTcpServerIP, edSearchTarget, qobject_cast<QHBoxLayout *>(tsTcpServer->layout())};
}
