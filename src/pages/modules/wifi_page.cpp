/*
 * Builds the Wi-Fi page's three groups of controls and turns their buttons into module exchanges
 * through the host. Each Set handler reads the controls into a plain form. It has wifi_records
 * build every request from that form and stops with a conversion error before anything is sent.
 * The mode and TCP/IP buttons queue several exchanges on an ExchangeRun. Each exchange decodes its
 * own answer and writes the module's values back into the controls it covers. Data packing is a
 * single exchange through host_.ask.
 */
#include "wifi_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "exchange_run.h"
#include "ui/code_page_text.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

QLabel *Label(QWidget *parent, const char *name, const char *text)
{
    return MakeLabel(parent, name, QString::fromLatin1(text));
}

}  // namespace

// The mode and packing groups stack on the left with a stretch beneath them. The TCP/IP group sits
// to their right, pinned to the top. The last stretch keeps both columns at their natural width as
// the page widens.
WiFiPage::WiFiPage(PageHost &host, QWidget *parent) : Page(host, "tsWiFi", parent)
{
    auto *left = new QVBoxLayout;
    left->addWidget(buildMode());
    left->addWidget(buildPacking());
    left->addStretch(1);
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(left);
    outer->addWidget(buildTcpIp(), 0, Qt::AlignTop);
    outer->addStretch(1);

    // Binding has to follow the build* calls, because the button pointers are null until those
    // calls create the buttons.
    BindSet(this, btnSetWiFiMode, [this] { btnSetWiFiModeClick(); });
    BindGet(this, btnGetWiFiMode, [this] { btnGetWiFiModeClick(); });
    BindSet(this, btnSetWiFiTCPIP, [this] { btnSetWiFiTCPIPClick(); });
    BindGet(this, btnGetWiFiTCPIP, [this] { btnGetWiFiTCPIPClick(); });
    BindSet(this, btnSetWiFiDataPacking, [this] { btnSetWiFiDataPackingClick(); });
    BindGet(this, btnGetWiFiDataPacking, [this] { btnGetWiFiDataPackingClick(); });
}

QWidget *WiFiPage::buildMode()
{
    gbWiFiMode = MakeGroup(this, "gbWiFiMode", QStringLiteral("WI-FI"));
    QWidget *g = gbWiFiMode;
    lblWiFiNetwork = Label(g, "lblWiFiNetwork", "Network:");
    // The item index is what goes into the mode record's network byte, and r.index checks it
    // against kWiFiNetworkItems (2). Adding or reordering items changes what the module is told.
    cmbWiFiNetwork = MakeCombo(g, "cmbWiFiNetwork", {QStringLiteral("Infrastructure"), QStringLiteral("Ad-Hoc ")}, 0);
    lblWiFiAuthMode = Label(g, "lblWiFiAuthMode", "Auth. Mode:");
    // The initial choice 1 (Shared Key) matches WiFiModeForm's default auth and loadDefaults.
    cmbWiFiAuthMode = MakeCombo(g, "cmbWiFiAuthMode", {QStringLiteral("Open Key "), QStringLiteral("Shared Key ")}, 1);
    lblWiFiReboot = Label(g, "lblWiFiReboot", "idle Reboot");
    // The reboot time is in seconds, per the Sec label beside it. BuildWiFiModeSet refuses
    // anything that is not a number from 0 to 65535.
    edWiFiReboot = MakeEdit(g, "edWiFiReboot", QStringLiteral("600"), 5);
    lblWiFiRebootSec = Label(g, "lblWiFiRebootSec", "Sec");
    lblWiFiJoinSSID = Label(g, "lblWiFiJoinSSID", "SSID:");
    // kWiFiTextMax (32) is the same limit that EncodeDeviceText and BuildWiFiModeSet apply to the
    // SSID and pass phrase.
    edWiFiJoinSSID = MakeEdit(g, "edWiFiJoinSSID", QStringLiteral("DLINK_AP_19"), int(kWiFiTextMax));
    lblWiFiPSKKey = Label(g, "lblWiFiPSKKey", "PSK Key:");
    edWiFiPSKKey = MakeEdit(g, "edWiFiPSKKey", QStringLiteral("5317264809"), int(kWiFiTextMax));
    btnSetWiFiMode = MakeButton(g, "btnSetWiFiMode", QStringLiteral("Set WI-FI Mode"));
    btnGetWiFiMode = MakeButton(g, "btnGetWiFiMode", QStringLiteral("Get"));
    edWiFiReboot->setMaximumWidth(60);
    edWiFiJoinSSID->setMinimumWidth(180);

    // The reboot row uses three columns (box, then Sec), so the combos span two columns and the
    // SSID and PSK boxes span three. Get sits under the labels and Set spans the rest of the last
    // row.
    auto *grid = new QGridLayout(gbWiFiMode);
    grid->addWidget(lblWiFiNetwork, 0, 0);
    grid->addWidget(cmbWiFiNetwork, 0, 1, 1, 2);
    grid->addWidget(lblWiFiAuthMode, 1, 0);
    grid->addWidget(cmbWiFiAuthMode, 1, 1, 1, 2);
    grid->addWidget(lblWiFiReboot, 2, 0);
    grid->addWidget(edWiFiReboot, 2, 1);
    grid->addWidget(lblWiFiRebootSec, 2, 2);
    grid->addWidget(lblWiFiJoinSSID, 3, 0);
    grid->addWidget(edWiFiJoinSSID, 3, 1, 1, 3);
    grid->addWidget(lblWiFiPSKKey, 4, 0);
    grid->addWidget(edWiFiPSKKey, 4, 1, 1, 3);
    grid->addWidget(btnGetWiFiMode, 5, 0);
    grid->addWidget(btnSetWiFiMode, 5, 1, 1, 3);
    return gbWiFiMode;
}

QWidget *WiFiPage::buildTcpIp()
{
    gbWiFiTCPIP = MakeGroup(this, "gbWiFiTCPIP", QStringLiteral("TCP/UDP Mode"));
    QWidget *g = gbWiFiTCPIP;
    lblWiFiIP = Label(g, "lblWiFiIP", "IP:");
    edWiFiIP = MakeEdit(g, "edWiFiIP", QStringLiteral("192.168.1.11"), 15);
    lblWiFiNetMask = Label(g, "lblWiFiNetMask", "Mask:");
    edWiFiNetMask = MakeEdit(g, "edWiFiNetMask", QStringLiteral("255.255.255.0"), 15);
    lblWiFiGateway = Label(g, "lblWiFiGateway", "Gateway:");
    edWiFiGateway = MakeEdit(g, "edWiFiGateway", QStringLiteral("192.168.1.254"), 15);
    rbWiFiTCPServer = MakeRadio(g, "rbWiFiTCPServer", QStringLiteral("TCP Server"));
    rbWiFiTCPClient = MakeRadio(g, "rbWiFiTCPClient", QStringLiteral("TCP Client"));
    rbWiFiUDP = MakeRadio(g, "rbWiFiUDP", QStringLiteral("UDP Mode"), true);
    lblWiFiLocalPort = Label(g, "lblWiFiLocalPort", "Local Port:");
    edWiFiLocalPort = MakeEdit(g, "edWiFiLocalPort", QStringLiteral("5001"), 5);
    lblWiFiRemotePort = Label(g, "lblWiFiRemotePort", "Remote Port:");
    edWiFiRemotePort = MakeEdit(g, "edWiFiRemotePort", QStringLiteral("5001"), 5);
    lblWiFiRemoteIP = Label(g, "lblWiFiRemoteIP", "Remote IP:");
    edWiFiRemoteIP = MakeEdit(g, "edWiFiRemoteIP", QStringLiteral("192.168.1.10"), 15);
    btnSetWiFiTCPIP = MakeButton(g, "btnSetWiFiTCPIP", QStringLiteral("Set WI-FI TCP/IP/UDP"));
    btnGetWiFiTCPIP = MakeButton(g, "btnGetWiFiTCPIP", QStringLiteral("Get"));

    // Addresses and ports on the left, the link kind and the buttons on the right.
    auto *grid = new QGridLayout(gbWiFiTCPIP);
    // Each label/edit pair takes the next row, so rows 0 to 5 are IP, mask, gateway, local port,
    // remote port and remote IP. The radio buttons and buttons in column 2 are placed against
    // those row numbers.
    const std::pair<QLabel *, QLineEdit *> fields[] = {
        {lblWiFiIP, edWiFiIP},
        {lblWiFiNetMask, edWiFiNetMask},
        {lblWiFiGateway, edWiFiGateway},
        {lblWiFiLocalPort, edWiFiLocalPort},
        {lblWiFiRemotePort, edWiFiRemotePort},
        {lblWiFiRemoteIP, edWiFiRemoteIP},
    };
    int row = 0;
    for (const auto &[label, edit] : fields) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->addWidget(rbWiFiTCPServer, 0, 2);
    grid->addWidget(rbWiFiTCPClient, 1, 2);
    grid->addWidget(rbWiFiUDP, 2, 2);
    // Row 3 of column 2 is left empty so that Get and Set line up with the remote port and remote
    // IP rows.
    grid->addWidget(btnGetWiFiTCPIP, 4, 2);
    grid->addWidget(btnSetWiFiTCPIP, 5, 2);
    return gbWiFiTCPIP;
}

QWidget *WiFiPage::buildPacking()
{
    gbWiFiDataPacking = MakeGroup(this, "gbWiFiDataPacking", QStringLiteral("Data Packing"));
    QWidget *g = gbWiFiDataPacking;
    lblWiFiForceDelay = Label(g, "lblWiFiForceDelay", "Force Tx Timeout:");
    edWiFiForceDelay = MakeEdit(g, "edWiFiForceDelay", QStringLiteral("10"), 5);
    lblWiFiForceDelayMs = Label(g, "lblWiFiForceDelayMs", "ms");
    chkWiFiChar1 = MakeCheck(g, "chkWiFiChar1", QStringLiteral("Delimiter#1"));
    edWiFiChar1 = MakeEdit(g, "edWiFiChar1", QStringLiteral("0D"), 2);
    chkWiFiChar2 = MakeCheck(g, "chkWiFiChar2", QStringLiteral("Delimiter#2"));
    edWiFiChar2 = MakeEdit(g, "edWiFiChar2", QStringLiteral("00"), 2);
    btnSetWiFiDataPacking = MakeButton(g, "btnSetWiFiDataPacking", QStringLiteral("Set Data Packing"));
    btnGetWiFiDataPacking = MakeButton(g, "btnGetWiFiDataPacking", QStringLiteral("Get"));
    for (QLineEdit *e : {edWiFiForceDelay, edWiFiChar1, edWiFiChar2})
        e->setMaximumWidth(60);

    auto *grid = new QGridLayout(gbWiFiDataPacking);
    grid->addWidget(lblWiFiForceDelay, 0, 0);
    grid->addWidget(edWiFiForceDelay, 0, 1);
    grid->addWidget(lblWiFiForceDelayMs, 0, 2);
    grid->addWidget(chkWiFiChar1, 1, 0);
    grid->addWidget(edWiFiChar1, 1, 1);
    grid->addWidget(chkWiFiChar2, 1, 2);
    grid->addWidget(edWiFiChar2, 1, 3);
    grid->addWidget(btnGetWiFiDataPacking, 2, 0);
    grid->addWidget(btnSetWiFiDataPacking, 2, 1, 1, 3);
    return gbWiFiDataPacking;
}

void WiFiPage::loadDefaults()
{
    cmbWiFiNetwork->setCurrentIndex(0);
    cmbWiFiAuthMode->setCurrentIndex(1);
    edWiFiPSKKey->setText(QStringLiteral("5317264809"));
    edWiFiJoinSSID->setText(QStringLiteral("DLINK_AP_19"));
    edWiFiReboot->setText(QStringLiteral("0"));
    edWiFiForceDelay->setText(QStringLiteral("10"));
    edWiFiLocalPort->setText(QStringLiteral("5001"));
    edWiFiRemotePort->setText(QStringLiteral("5001"));
    edWiFiIP->setText(QStringLiteral("192.168.1.14"));
    edWiFiGateway->setText(QStringLiteral("192.168.1.254"));
    edWiFiNetMask->setText(QStringLiteral("255.255.255.0"));
    edWiFiRemoteIP->setText(QStringLiteral("192.168.1.10"));
    rbWiFiTCPServer->setChecked(true);
    chkWiFiChar1->setChecked(false);
    chkWiFiChar2->setChecked(false);
    edWiFiChar1->setText(QStringLiteral("0D"));
    edWiFiChar2->setText(QStringLiteral("00"));
}

// ---- Radio mode, network name and pass phrase ---------------------------------------

WiFiModeForm WiFiPage::modeForm() const
{
    // The texts' bytes come from the character set, in btnSetWiFiModeClick.
    return WiFiModeForm{cmbWiFiNetwork->currentIndex(), cmbWiFiAuthMode->currentIndex(), S(edWiFiReboot), {}, {}};
}

// Set passes the 8-byte mode record and Get passes nothing. Either way the answer in
// host_.response() must be exactly the 8-byte mode record before network, auth and reboot are
// shown. A network or auth byte outside the lists arrives as -1.
bool WiFiPage::modeExchange(const uint8_t *data, int length)
{
    if (!host_.SendCommand(kWiFiMode, data, 0, length))
        return false;
    const auto v = DecodeWiFiMode(host_.response().data, size_t(host_.response().dataLength));
    if (!v)
        return false;
    host_.ShowListChoice(cmbWiFiNetwork, v->network);
    host_.ShowListChoice(cmbWiFiAuthMode, v->auth);
    ShowDevice(edWiFiReboot, Q(v->reboot));
    return true;
}

// Shared by the SSID and pass-phrase exchanges; into names the box that receives the answer. The
// answer's bytes are turned back into text with the same language index that Set used to encode
// them.
bool WiFiPage::textExchange(const uint8_t *data, int length, QLineEdit *into)
{
    if (!host_.SendCommand(kWiFiText, data, 0, length))
        return false;
    const auto v = DecodeWiFiText(host_.response().data, size_t(host_.response().dataLength));
    if (!v)
        return false;
    ShowDevice(into, DecodeDeviceText(*v, host_.LanguageIndex()));
    return true;
}

void WiFiPage::btnSetWiFiModeClick()
{
    // The module keeps its network name and pass phrase in the language's character set.
    WiFiModeForm form = modeForm();
    // Each box is encoded in the language's character set and stored through the pointer into its
    // form field. The first box that cannot be encoded ends the click before any record is built.
    for (auto [box, bytes] : {std::pair{edWiFiJoinSSID, &form.ssid}, std::pair{edWiFiPSKKey, &form.passPhrase}}) {
        const CodePageBytes text = EncodeDeviceText(box->text(), host_.LanguageIndex(), kWiFiTextMax);
        if (!text.ok())
            return host_.ShowConversionError(text.error);
        *bytes = text.bytes;
    }
    WiFiModeRequests req;
    // BuildWiFiModeSet then checks the combos, the reboot number and both text lengths, and fills
    // all three records.
    if (const auto bad = BuildWiFiModeSet(form, req))
        return host_.ShowConversionError(*bad);
    // The steps follow the order of WiFiModeRequests: the 8-byte mode record, then the 40-byte
    // SSID record, then the 40-byte pass-phrase record.
    ExchangeRun run(host_, kWiFiExchangePauseMs);
    run.step([&] { return modeExchange(req.mode, int(kWiFiModeSize)); });
    run.step([&] { return textExchange(req.ssid, int(kWiFiTextRecordSize), edWiFiJoinSSID); });
    run.step([&] { return textExchange(req.passPhrase, int(kWiFiTextRecordSize), edWiFiPSKKey); });
    run.report();
}

void WiFiPage::btnGetWiFiModeClick()
{
    // Both 8-byte read requests are built before the run starts, each holding only its selector in
    // byte 0.
    uint8_t ssid[kWiFiTextReadSize];
    uint8_t pass[kWiFiTextReadSize];
    BuildWiFiTextRead(WiFiTextSelector::Ssid, ssid);
    BuildWiFiTextRead(WiFiTextSelector::PassPhrase, pass);
    ExchangeRun run(host_, kWiFiExchangePauseMs);
    // The mode is read with no data, but its answer is still decoded as the full 8-byte record.
    run.step([&] { return modeExchange(nullptr, 0); });
    run.step([&] { return textExchange(ssid, int(kWiFiTextReadSize), edWiFiJoinSSID); });
    run.step([&] { return textExchange(pass, int(kWiFiTextReadSize), edWiFiPSKKey); });
    run.report();
}

// ---- Addresses and link kinds ------------------------------------------------------

WiFiTcpIpForm WiFiPage::tcpIpForm() const
{
    // UDP is taken whenever neither TCP button is ticked. That includes the state where
    // linkExchange has cleared every radio button.
    WiFiLinkKind selected = WiFiLinkKind::Udp;
    if (rbWiFiTCPServer->isChecked())
        selected = WiFiLinkKind::TcpServer;
    else if (rbWiFiTCPClient->isChecked())
        selected = WiFiLinkKind::TcpClient;
    return WiFiTcpIpForm{S(edWiFiIP),        S(edWiFiNetMask),    S(edWiFiGateway), selected,
                         S(edWiFiLocalPort), S(edWiFiRemotePort), S(edWiFiRemoteIP)};
}

// Set sends the 16-byte address record and Get sends nothing. Only an answer of exactly 16 bytes
// updates IP, mask and gateway.
bool WiFiPage::addressExchange(const uint8_t *data, int length)
{
    if (!host_.SendCommand(kWiFiAddress, data, 0, length))
        return false;
    const auto v = DecodeWiFiAddress(host_.response().data, size_t(host_.response().dataLength));
    if (!v)
        return false;
    ShowDevice(edWiFiIP, Q(v->ip));
    ShowDevice(edWiFiNetMask, Q(v->netMask));
    ShowDevice(edWiFiGateway, Q(v->gateway));
    return true;
}

// The controls are chosen by the kind that was asked for, not by the kind byte in the answer. Only
// the TCP server answer fills the local port, and only the TCP client answer fills the remote port
// and address. The UDP answer sets only its radio button.
bool WiFiPage::linkExchange(WiFiLinkKind kind, const uint8_t *data, int length)
{
    if (!host_.SendCommand(kWiFiLink, data, 0, length))
        return false;
    const auto v = DecodeWiFiLink(host_.response().data, size_t(host_.response().dataLength));
    if (!v)
        return false;
    // The module may answer that none of its link kinds is chosen: each button is shown
    // on its own, cleared ones included (the kit lets an exclusive button go unticked).
    switch (kind) {
    case WiFiLinkKind::TcpServer:
        ShowDevice(rbWiFiTCPServer, v->selected);
        ShowDevice(edWiFiLocalPort, Q(v->localPort));
        break;
    case WiFiLinkKind::TcpClient:
        ShowDevice(rbWiFiTCPClient, v->selected);
        ShowDevice(edWiFiRemotePort, Q(v->remotePort));
        ShowDevice(edWiFiRemoteIP, Q(v->remoteIp));
        break;
    case WiFiLinkKind::Udp:
        ShowDevice(rbWiFiUDP, v->selected);
        break;
    }
    return true;
}

void WiFiPage::btnSetWiFiTCPIPClick()
{
    WiFiTcpIpRequests req;
    if (const auto bad = BuildWiFiTcpIpSet(tcpIpForm(), req))
        return host_.ShowConversionError(*bad);
    ExchangeRun run(host_, kWiFiExchangePauseMs);
    run.step([&] { return addressExchange(req.address, int(kWiFiAddressSize)); });
    // Steps after the address record: one link record per kind, in kWiFiLinkKinds order (server,
    // client, UDP), each sent as req.links[i] with 16 bytes.
    for (size_t i = 0; i < kWiFiLinkKinds.size(); ++i)
        run.step([&] { return linkExchange(kWiFiLinkKinds[i], req.links[i].data(), int(kWiFiLinkSize)); });
    run.report();
}

void WiFiPage::btnGetWiFiTCPIPClick()
{
    ExchangeRun run(host_, kWiFiExchangePauseMs);
    run.step([&] { return addressExchange(nullptr, 0); });
    // The addresses are read first with no data. Then each kind gets its own 8-byte read request
    // carrying the kind in byte 0.
    for (const WiFiLinkKind kind : kWiFiLinkKinds) {
        uint8_t read[kWiFiLinkReadSize];
        BuildWiFiLinkRead(kind, read);
        run.step([&] { return linkExchange(kind, read, int(kWiFiLinkReadSize)); });
    }
    run.report();
}

// ---- Data packing ------------------------------------------------------------------

WiFiPackingForm WiFiPage::packingForm() const
{
    return WiFiPackingForm{S(edWiFiForceDelay), chkWiFiChar1->isChecked(), S(edWiFiChar1),
                           chkWiFiChar2->isChecked(), S(edWiFiChar2)};
}

// The delimiter texts arrive as two-digit upper-case hex; for example, a byte 0x0D shows as 0D.
// Each box is ticked only by the value 1.
void WiFiPage::showPacking(const WiFiPackingForm &v)
{
    ShowDevice(edWiFiForceDelay, Q(v.forceDelay));
    ShowDevice(chkWiFiChar1, v.char1On);
    ShowDevice(edWiFiChar1, Q(v.char1));
    ShowDevice(chkWiFiChar2, v.char2On);
    ShowDevice(edWiFiChar2, Q(v.char2));
}

void WiFiPage::btnSetWiFiDataPackingClick()
{
    uint8_t rec[kWiFiPackingSize];
    if (const auto bad = BuildWiFiPacking(packingForm(), rec))
        return host_.ShowConversionError(*bad);
    // A single exchange: the controls change only when ask returns a decoded 8-byte answer.
    if (const auto v = host_.ask(kWiFiPacking, rec, DecodeWiFiPacking))
        showPacking(*v);
}

void WiFiPage::btnGetWiFiDataPackingClick()
{
    // This overload of ask sends no request bytes and decodes the answer with the same decoder
    // that Set uses.
    if (const auto v = host_.ask(kWiFiPacking, DecodeWiFiPacking))
        showPacking(*v);
}
