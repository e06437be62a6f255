/*
 * Finds modules by UDP and opens a chosen module's web page. btnSearchClick checks and, if needed,
 * resolves the typed target, disables the window, binds the socket on first use and starts
 * tmeSearch. The first tick picks one destination, in this order: the typed address, the test
 * target, or the /24 broadcast of the PC's address. Later ticks resend until kSends datagrams have
 * left, then endSearch gives the window back and starts tmeSearchListen, whose timeout reports the
 * count. readReplies runs whenever the socket has data, apart from the timers, and adds each new
 * answering address to found_ and the combo box.
 */
#include "net_search.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUdpSocket>

#include "link/link_port.h"

namespace {

// A brace-initialised array, not a string literal, so sizeof is 3 and no terminating zero goes
// out.
constexpr char kSearchDatagram[] = {'H', 'L', 'K'};
// A datagram shorter than this many bytes is not counted, even when it comes from the reply port.
constexpr qint64 kReplyMin = 8;
// The first tick comes after the window has shown that it is busy.
constexpr int kFirstTickMs = 200;
// The modules' built-in web page accepts this account until the installer changes it.
constexpr const char *kNote = "Account = admin\nPassword = admin";

// Four decimal numbers up to 255, leading zeros allowed; rebuilt without them, so no
// browser reads "010" as octal.
std::optional<QString> CanonicalIPv4(const QString &text)
{
    // The pattern checks only the shape; three digits let 256 to 999 through, and the loop below
    // refuses those.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int v = m.captured(i).toInt();
        if (v > 255)
            return std::nullopt;
        parts << QString::number(v);
    }
    return parts.join(QLatin1Char('.'));
}

bool IsHostName(const QString &text)
{
    // One dot-separated label: 1 to 63 letters, digits or hyphens, neither starting nor ending
    // with a hyphen.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (text.isEmpty() || text.size() > 253)
        return false;
    // An empty label, from "a..b" or a trailing dot, fails the pattern, which needs at least one
    // character.
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString &l : labels)
        if (!label.match(l).hasMatch())
            return false;
    // A name ending in a number is an address to a browser ("192.168.1" is 192.168.0.1).
    bool numeric = false;
    // Only the last label is tested: "node.7" is refused, while "node7" and "7.node" pass.
    labels.last().toInt(&numeric);
    return !numeric;
}

}  // namespace

// The window is the QObject parent, so the search is deleted with it. Each control in Controls may
// be null; every use below checks it first.
NetSearch::NetSearch(QWidget *window, const Controls &controls, std::function<void(const QString &)> showStatus)
    : QObject(window), window_(window), showStatus_(std::move(showStatus)), btnSearch_(controls.search),
      btnWebConfig_(controls.webConfig), cmbTcpServerIP_(controls.addresses), edSearchTarget_(controls.target)
{
    setObjectName(QStringLiteral("netSearch"));
    tmeSearch.setObjectName(QStringLiteral("tmeSearch"));
    // tmeSearch starts at kFirstTickMs and is switched to kResendMs once a destination is chosen.
    // endSearch sets it back for the next search.
    tmeSearch.setInterval(kFirstTickMs);
    connect(&tmeSearch, &QTimer::timeout, this, &NetSearch::tmeSearchTimer);
    tmeSearchListen.setObjectName(QStringLiteral("tmeSearchListen"));
    tmeSearchListen.setSingleShot(true);
    tmeSearchListen.setInterval(kListenMs);
    // The count is taken when the listening window closes, so replies that came after the last
    // send are included; a count above zero is passed as success.
    connect(&tmeSearchListen, &QTimer::timeout, this, [this] {
        const int count = int(found_.size());
        if (showMessage_)
            showMessage_(count > 0, FoundText(count));
        emit searchReported(count);
    });
    if (btnSearch_)
        connect(btnSearch_, &QPushButton::clicked, this, &NetSearch::btnSearchClick);
    if (btnWebConfig_)
        connect(btnWebConfig_, &QPushButton::clicked, this, &NetSearch::btnWebConfigClick);

    if (QHBoxLayout *row = controls.noteRow) {
        QWidget *page = row->parentWidget();
        moNote = new QPlainTextEdit(QString::fromLatin1(kNote), page);
        moNote->setObjectName(QStringLiteral("moNote"));
        moNote->setReadOnly(true);
        moNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        moNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        moNote->setFixedSize(150, 36);
        // Two short lines in every language: keep the note's own small type.
        moNote->setStyleSheet(QStringLiteral("font-size: 11px;"));
        moNote->document()->setDocumentMargin(1);
        // Beside the buttons, ahead of the row's closing stretch.
        row->insertWidget(qMax(0, row->count() - 1), moNote);
    }
}

NetSearch::~NetSearch() = default;

void NetSearch::setTarget(const QHostAddress &address, quint16 port)
{
    target_ = address;
    modulePort_ = port;
}

quint16 NetSearch::boundPort() const
{
    return socket_ ? socket_->localPort() : 0;
}

QString NetSearch::DestinationText(const QHostAddress &local)
{
    const quint32 a = local.toIPv4Address();
    return QString::asprintf("%03u.%03u.%03u.255", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF);
}

QHostAddress NetSearch::BroadcastFor(const QHostAddress &local)
{
    return QHostAddress((local.toIPv4Address() & 0xFFFFFF00u) | 0xFFu);
}

std::optional<QHostAddress> NetSearch::FirstLocalIPv4()
{
    // The interfaces, not the host name: on many Linux systems the host name resolves to
    // a loopback address, whose broadcast reaches no module.
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        // Within an interface, IPv6 entries are skipped and the first IPv4 entry wins, so the
        // result depends on the order Qt lists interfaces in.
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                return e.ip();
    }
    return std::nullopt;
}

QString NetSearch::FoundText(int count)
{
    if (count <= 0)
        return QStringLiteral("No module answered");
    return count == 1 ? QStringLiteral("1 module found") : QStringLiteral("%1 modules found").arg(count);
}

std::optional<NetSearch::Target> NetSearch::ParseTarget(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? t : t.left(colon);
    const auto v4 = CanonicalIPv4(host);
    if (!v4 && !IsHostName(host))
        return std::nullopt;
    Target target;
    // A name keeps a null address here; resolveTyped fills it in before the search starts.
    if (v4)
        target.address = QHostAddress(*v4);
    else
        target.name = host;
    if (colon >= 0) {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
        const QString portText = t.mid(colon + 1);
        const int port = portText.toInt();
        if (!digits.match(portText).hasMatch() || port < 1 || port > 65535)
            return std::nullopt;
        target.port = quint16(port);
    }
    return target;
}

std::optional<QUrl> NetSearch::WebConfigUrl(const QString &text)
{
    QString host;
    if (const auto v4 = CanonicalIPv4(text)) {
        host = *v4;
    } else if (text.contains(QLatin1Char(':'))) {
        QHostAddress v6;
        if (!v6.setAddress(text) || v6.protocol() != QAbstractSocket::IPv6Protocol || !v6.scopeId().isEmpty())
            return std::nullopt;
        host = v6.toString();
    } else if (IsHostName(text)) {
        host = text;
    } else {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPath(QStringLiteral("/"));
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool NetSearch::openSocket()
{
    // The socket is bound once and kept, so replies that come after a search ends still reach
    // readReplies.
    if (socket_)
        return true;
    auto *s = new QUdpSocket(this);
    connect(s, &QUdpSocket::readyRead, this, &NetSearch::readReplies);
    if (!s->bind(QHostAddress::AnyIPv4, bindPort_)) {
        // Port 988 needs administrator rights on Linux. The search still goes out, but a
        // module that answers to port 988 rather than to the sender is not heard.
        const QString reason = s->errorString();
        // Port 0 lets the system pick a free port; if even that fails, the socket is deleted and
        // the search does not start.
        if (!s->bind(QHostAddress::AnyIPv4, 0)) {
            showStatus_(QStringLiteral("NET Search: no UDP port (%1)").arg(s->errorString()));
            delete s;
            return false;
        }
        showStatus_(QStringLiteral("NET Search: port %1 not available (%2); searching from port %3, "
                                        "replies sent to port %1 may be missed")
                             .arg(bindPort_)
                             .arg(reason)
                             .arg(s->localPort()));
    }
    socket_ = s;
    return true;
}

void NetSearch::btnSearchClick()
{
    const QString typed = edSearchTarget_ ? edSearchTarget_->text().trimmed() : QString();
    // Cleared first so that a target typed for an earlier search does not carry over into a search
    // with an empty box.
    typed_.reset();
    if (!typed.isEmpty()) {
        typed_ = ParseTarget(typed);
        if (!typed_) {
            showStatus_(QStringLiteral("NET Search: \"%1\" is not an address (a.b.c.d, a name, with :port or without)").arg(typed));
            return;
        }
        // A typed name is resolved before the window is locked. If resolution fails, the status
        // line gets the reason and no search starts.
        if (!typed_->name.isEmpty() && !resolveTyped())
            return;
    }
    // Replies count only from this port: the typed port, or modulePort_, which is 988 unless
    // setTarget changed it.
    replyPort_ = typed_ ? typed_->port : modulePort_;
    // Stops the listening window of an earlier search, so that its count is not reported partway
    // through this one.
    tmeSearchListen.stop();
    window_->setEnabled(false);
    // found_ is cleared at once, but the combo box only after the socket opens. A failed bind
    // leaves the old entries listed.
    found_.clear();
    if (!openSocket()) {
        endSearch(false);
        return;
    }
    if (cmbTcpServerIP_)
        cmbTcpServerIP_->clear();
    // tries_ counts ticks without a local address. The first tick comes kFirstTickMs after start.
    tries_ = 0;
    tmeSearch.start();
}

bool NetSearch::resolveTyped()
{
    QString error;
    const auto addresses = ResolveHost(typed_->name, 3000, &error);
    if (addresses) {
        // The first IPv4 address in the resolver's list is used; a name with only IPv6 addresses
        // fails with "no IPv4 address".
        for (const QHostAddress &a : *addresses) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                typed_->address = a;
                return true;
            }
        }
        error = QStringLiteral("no IPv4 address");
    }
    showStatus_(QStringLiteral("NET Search: \"%1\": %2").arg(typed_->name, error));
    typed_.reset();
    return false;
}

void NetSearch::tmeSearchTimer()
{
    // Once a destination is set, every later tick is a resend to it.
    if (destination_) {
        send();
        return;
    }
    QHostAddress destination;
    if (typed_) {
        destination = typed_->address;
        const QString shown = typed_->name.isEmpty() ? destination.toString()
                                                     : typed_->name + QStringLiteral(" (") + destination.toString() + QLatin1Char(')');
        showStatus_(QStringLiteral("NET Search: %1:%2").arg(shown).arg(replyPort_));
    } else if (target_) {
        destination = *target_;
    } else {
        const auto local = localAddress_ ? localAddress_() : std::nullopt;
        if (!local) {
            // Without an address of its own the PC has no network to search; after a few
            // tries the window is given back instead of staying locked.
            if (++tries_ >= kLocalAddressTries) {
                showStatus_(QStringLiteral("NET Search: this PC has no IPv4 network address"));
                endSearch(false);
            }
            return;
        }
        destination = BroadcastFor(*local);
        showStatus_(QStringLiteral("NET Search: ") + DestinationText(*local));
    }
    // The interval changes before the first send, which goes out on this same tick. The other two
    // follow at 300 and 600 ms.
    destination_ = destination;
    sends_ = 0;
    tmeSearch.setInterval(kResendMs);
    send();
}

void NetSearch::send()
{
    // A failed send is not reported: the modules that do not answer look the same.
    socket_->writeDatagram(kSearchDatagram, sizeof kSearchDatagram, *destination_, replyPort_);
    // Pending events, among them readyRead for replies that have already come in, are handled
    // before the send count is checked.
    QCoreApplication::processEvents();
    // sends_ counts 1, 2, 3; the third send ends the search with sent true.
    if (++sends_ >= kSends)
        endSearch(true);
}

void NetSearch::endSearch(bool sent)
{
    tmeSearch.stop();
    tmeSearch.setInterval(kFirstTickMs);
    // Clearing the destination makes the next search's first tick choose afresh.
    destination_.reset();
    window_->setEnabled(true);
    emit searchSent(sent);
    // Replies may still be on their way: the count comes after a short listening window.
    if (sent)
        tmeSearchListen.start();
}

void NetSearch::readReplies()
{
    // Everything waiting is read now: readyRead does not come again for datagrams that
    // arrived while this slot ran.
    while (socket_->hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        // The size is read before the datagram. readDatagram drops whatever exceeds the 64-byte
        // buffer, but the length check still sees the full datagram.
        char payload[64];
        const qint64 size = socket_->pendingDatagramSize();
        socket_->readDatagram(payload, sizeof payload, &from, &port);
        if (port != replyPort_ || size < kReplyMin)
            continue;
        bool mapped = false;
        // toIPv4Address succeeds both for a plain IPv4 sender and for an IPv4-mapped IPv6 one, so
        // both are listed in dotted form. Other IPv6 senders keep their own text.
        const QHostAddress v4(from.toIPv4Address(&mapped));
        const QString address = mapped ? v4.toString() : from.toString();
        // Each address is listed once, and at most kFoundMax are listed per search.
        if (found_.contains(address) || found_.size() >= kFoundMax)
            continue;
        found_ << address;
        if (cmbTcpServerIP_) {
            cmbTcpServerIP_->addItem(address);
            // The selection stays on the first module found as more are added.
            cmbTcpServerIP_->setCurrentIndex(0);
        }
    }
}

void NetSearch::btnWebConfigClick()
{
    const QString text = cmbTcpServerIP_ ? cmbTcpServerIP_->currentText().trimmed() : QString();
    if (text.isEmpty())
        return;
    // The combo box may hold typed text; anything that is not a bare address or host name is
    // reported, not opened.
    const auto url = WebConfigUrl(text);
    if (!url) {
        showStatus_(QStringLiteral("Web Config: \"%1\" is not an address").arg(text));
        return;
    }
    QDesktopServices::openUrl(*url);
}
