// The link strip: serial and TCP pages, open and close, and the link settings.
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTabWidget>

#include "ui/controls.h"
#include "main_window.h"
#include "ui/widget_lookup.h"

namespace {

// The command buttons that follow the link: enabled while it is open.
const char *const kCommandButtons =
    "btnGetSN btnSetID btnGetVersion btnWarmStart btnGetID btnInitial btnNetInitial btnSetBaudrate "
    "btnGetBaudrate btnSetCommDelay btnEngineerMode btnEngineerModeStop btnScanDevice btnAutoMode "
    "btnGetAutoMode btnSetInterface btnGetInterface btnSetMessageMode btnGetMessageMode btnSetCardMode "
    "btnGetCardMode btnAutoRead btnSetKeypad btnGetKeypad btnSetDIDONoNc btnGetDIDONoNc btnSetDO "
    "btnAutoDIDO btnWieID btnWieMode btnWieGetID btnWieGetMode btnWieCard btnRepStatus btnRepData "
    "btnPrintStatus btnPrintData btnPrintCode btnSetBaud2 btnGetBaud2 btnSetCommDelay2 btnGetCommDelay2 "
    "btnSetExciter btnGetExciter btnSetExciter21 btnSetExciter22 btnSetExciter41 btnSetExciter42 "
    "btnSetExciter43 btnSetExciter44 btnSetMessageMode2 btnGetMessageMode2 btnSetPIN btnGetPIN btnSetSES "
    "btnClearSES btnSetAES btnClearAES btnGetSN3 btnSetPIN2 btnInitial2 btnInitialController btnSetSN "
    "btnSerVersion btnFactoryAuto btnCommand";
const char *const kNetButtons = "btnNetSave btnNetFactory btnNetSave2 btnNetFactory2";

// The serial ports of this machine; sixteen names in the platform's own form when
// the system lists none.
QStringList SerialPortNames()
{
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

}  // namespace

QWidget *MainWindow::buildLinkStrip()
{
    auto *strip = new QWidget(this);
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    pcPort = MakeTabs(strip, "pcPort");
    pcPort->setFixedHeight(62);

    tsCom = new QWidget(pcPort);
    tsCom->setObjectName(QStringLiteral("tsCom"));
    auto *c = new QHBoxLayout(tsCom);
    c->setContentsMargins(4, 2, 4, 2);
    c->addWidget(MakeLabel(tsCom, "lblComPort", QStringLiteral("Port:")));
    cmbComPort = MakeCombo(tsCom, "cmbComPort", {QStringLiteral("COM1")}, 0, true);
    cmbComPort->setFixedWidth(104);
    c->addWidget(cmbComPort);
    c->addWidget(MakeLabel(tsCom, "lblComSpeed", QStringLiteral("Speed:")));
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

    tsTcpServer = new QWidget(pcPort);
    tsTcpServer->setObjectName(QStringLiteral("tsTcpServer"));
    auto *t = new QHBoxLayout(tsTcpServer);
    t->setContentsMargins(4, 2, 4, 2);
    t->addWidget(MakeLabel(tsTcpServer, "lblTcpServerIP", QStringLiteral("IP:")));
    cmbTcpServerIP = MakeCombo(tsTcpServer, "cmbTcpServerIP", {QStringLiteral("192.168.1.101")}, 0, true);
    cmbTcpServerIP->setMinimumWidth(140);
    t->addWidget(cmbTcpServerIP);
    t->addWidget(MakeLabel(tsTcpServer, "lblTcpServerPort", QStringLiteral("Port:")));
    edTcpServerPort = MakeEdit(tsTcpServer, "edTcpServerPort", QStringLiteral("5001"), 5);
    edTcpServerPort->setMaximumWidth(60);
    t->addWidget(edTcpServerPort);
    btnTcpServerConnect = MakeButton(tsTcpServer, "btnTcpServerConnect", QStringLiteral("Connect"));
    btnSearch = MakeButton(tsTcpServer, "btnSearch", QStringLiteral("NET Search"));
    btnWebConfig = MakeButton(tsTcpServer, "btnWebConfig", QStringLiteral("Web Config"));
    t->addWidget(btnTcpServerConnect);
    t->addWidget(btnSearch);
    t->addWidget(btnWebConfig);
    t->addStretch(1);
    pcPort->addTab(tsTcpServer, QStringLiteral("TCP Server"));

    btnClose = MakeButton(strip, "btnClose", QStringLiteral("Close"));
    btnClose->setFixedWidth(56);
    btnClose->setEnabled(false);
    h->addWidget(pcPort, 1);
    h->addWidget(btnClose);

    connect(btnComOpen, &QPushButton::clicked, this, &MainWindow::btnComOpenClick);
    connect(btnTcpServerConnect, &QPushButton::clicked, this, &MainWindow::btnTcpServerConnectClick);
    connect(btnClose, &QPushButton::clicked, this, &MainWindow::btnCloseClick);
    connect(btn19200, &QPushButton::clicked, this, &MainWindow::btn19200Click);
    connect(btn115200, &QPushButton::clicked, this, &MainWindow::btn115200Click);
    return strip;
}

void MainWindow::loadSettingsIntoControls()
{
    cmbComPort->clear();
    cmbComPort->addItems(SerialPortNames());
    cmbComPort->setCurrentIndex(0);
    const int portIndex = cmbComPort->findText(settings_.comPortName);
    if (portIndex >= 0)
        cmbComPort->setCurrentIndex(portIndex);

    const QStringList parts = settings_.comBaudRate.split(QLatin1Char(','));
    const int baud = cmbComBaud->findText(parts.value(0));
    if (baud >= 0)
        cmbComBaud->setCurrentIndex(baud);
    const QString parity = parts.value(1);
    cmbComParity->setCurrentIndex(parity == QLatin1String("N") ? 0 : parity == QLatin1String("O") ? 1 : 2);
    cmbComData->setCurrentIndex(parts.value(2) == QLatin1String("7") ? 0 : 1);
    cmbComStop->setCurrentIndex(parts.value(3) == QLatin1String("1") ? 0 : 1);

    cmbTcpServerIP->setCurrentText(settings_.netIp);
    if (cmbTcpServerIP->count() > 0)
        cmbTcpServerIP->setItemText(0, settings_.netIp);
    edTcpServerPort->setText(settings_.netPort);
    pcPort->setCurrentWidget(settings_.type != 0 ? tsTcpServer : tsCom);
    edAID->setText(settings_.cardUid);
}

namespace {
QString PortSettingsText(QComboBox *baud, QComboBox *parity, QComboBox *data, QComboBox *stop)
{
    const int p = parity->currentIndex();
    return baud->currentText() + QLatin1Char(',') + (p == 0 ? "N" : p == 1 ? "O" : "E") + QLatin1Char(',') +
           (data->currentIndex() == 0 ? "7" : "8") + QLatin1Char(',') + (stop->currentIndex() == 0 ? "1" : "2");
}
}  // namespace

void MainWindow::btnComOpenClick()
{
    settings_.comPortName = cmbComPort->currentText();
    settings_.comBaudRate = PortSettingsText(cmbComBaud, cmbComParity, cmbComData, cmbComStop);
    OpenLink();
}

void MainWindow::btnTcpServerConnectClick()
{
    settings_.netIp = cmbTcpServerIP->currentText();
    settings_.netPort = edTcpServerPort->text();
    OpenLink();
}

void MainWindow::btnCloseClick()
{
    CloseLink();
}

void MainWindow::btn19200Click()
{
    cmbComBaud->setCurrentIndex(10);
    cmbComParity->setCurrentIndex(2);
    cmbComData->setCurrentIndex(1);
    cmbComStop->setCurrentIndex(0);
}

void MainWindow::btn115200Click()
{
    cmbComBaud->setCurrentIndex(14);
    cmbComParity->setCurrentIndex(0);
    cmbComData->setCurrentIndex(1);
    cmbComStop->setCurrentIndex(0);
}

void MainWindow::setCommandButtonsEnabled(bool enabled)
{
    ForEachName(kCommandButtons, [&](const QString &name) { SetEnabledByName(this, name, enabled); });
}

void MainWindow::applyLinkControls(bool open)
{
    btnDefault->setEnabled(open);
    btnClose->setEnabled(open);
    pcCommand->setEnabled(open);
    setCommandButtonsEnabled(open);
    pcPort->setEnabled(!open);
    for (QWidget *w : {static_cast<QWidget *>(btn19200), static_cast<QWidget *>(btn115200),
                       static_cast<QWidget *>(btnComOpen), static_cast<QWidget *>(btnTcpServerConnect)})
        w->setEnabled(!open);
}

bool MainWindow::OpenLink()
{
    CloseLink();
    const bool tcp = pcPort->currentWidget() == tsTcpServer;
    bool ok;
    if (tcp) {
        ok = port_.openTcp(settings_.netIp, settings_.netPort);
        if (ok)
            ShowStatus(Text(TextId::ConnectIp) + QLatin1Char(' ') + settings_.netIp + QLatin1Char(':') +
                       settings_.netPort);
    } else {
        ok = port_.openSerial(settings_.comPortName, settings_.comBaudRate);
        if (ok)
            ShowStatus(Text(TextId::PortOpen) + QLatin1Char(' ') + settings_.comPortName + QLatin1Char(' ') +
                       settings_.comBaudRate);
    }
    if (!ok) {
        if (!tcp)
            CloseLink();
        ShowMessageLine(false, Text(TextId::OpenPortError));
        return false;
    }

    ResetPages(true);
    applyLinkControls(true);
    ForEachName(kNetButtons, [&](const QString &name) { SetShown(this, name, true); });

    // The page that opened the link gives its values; what was typed on the other
    // page has not been used and leaves that page's saved values alone.
    if (tcp) {
        settings_.netIp = cmbTcpServerIP->currentText();
        settings_.netPort = edTcpServerPort->text();
    } else {
        settings_.comPortName = cmbComPort->currentText();
        settings_.comBaudRate = PortSettingsText(cmbComBaud, cmbComParity, cmbComData, cmbComStop);
    }
    settings_.type = tcp ? 1 : 0;
    SaveLinkSettings(edition_, settings_);

    ShowMessageLine(true, Text(TextId::OpenPortOk));
    if (edition_.rfTest())
        pcCommand->setCurrentWidget(FindControl(pcCommand, QStringLiteral("tsCEFCC")));
    else if (edition_.factory())
        pcCommand->setCurrentWidget(FindControl(pcCommand, QStringLiteral("tsFactory")));
    else
        pcCommand->setCurrentIndex(0);
    return true;
}

void MainWindow::CloseLink()
{
    ResetPages(true);
    applyLinkControls(false);
    ForEachName(kNetButtons, [&](const QString &name) { SetShown(this, name, false); });
    pcCommand->setCurrentWidget(FindControl(pcCommand, QStringLiteral("tsCommon")));
    linkLostPending_ = false;
    port_.close();
    ShowStatus(Text(TextId::PortClose));
    ShowMessageLine(false, Text(TextId::PortClose));
}
