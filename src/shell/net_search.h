#pragma once
// NET Search and Web Config on the link strip's TCP page: the "HLK" datagram to the
// local /24 broadcast address (or to the address typed into the search's target box),
// sent three times 300 ms apart so one lost datagram hides no module; every module
// that answers listed once in cmbTcpServerIP; the chosen module's web page opened in
// the browser.
//
// The search socket is bound at the first search and kept for the window's lifetime, so
// late replies are still listed. Replies are read on the user-interface thread by the
// socket's notifier, like every other window event.
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUdpSocket;
class QWidget;

class NetSearch : public QObject {
    Q_OBJECT
public:
    // The modules listen and answer on this port.
    static constexpr quint16 kModulePort = 988;
    static constexpr int kFoundMax = 256;  // a /24 has 254 hosts
    // Tries of the timer step before giving up on finding the PC's own address.
    static constexpr int kLocalAddressTries = 15;
    // The search datagram goes out this many times, this far apart.
    static constexpr int kSends = 3;
    static constexpr int kResendMs = 300;
    // After the last send the search listens this long, then says how many answered.
    static constexpr int kListenMs = 600;

    // The TCP page's controls the search works with.
    struct Controls {
        QPushButton *search;     // btnSearch
        QPushButton *webConfig;  // btnWebConfig
        QComboBox *addresses;    // cmbTcpServerIP
        QLineEdit *target;       // edSearchTarget: ADDRESS or ADDRESS:PORT; empty for the default
        QHBoxLayout *noteRow;    // the note moNote goes into it
    };
    // Connects the buttons and adds moNote; the window is disabled while a search is
    // sent, and status texts go to showStatus.
    NetSearch(QWidget *window, const Controls &controls, std::function<void(const QString &)> showStatus);
    ~NetSearch() override;

    // For tests: with the target box empty, the search goes to address:port instead of
    // the broadcast address and port 988, and only replies from that port count.
    void setTarget(const QHostAddress &address, quint16 port);
    // For tests: the local port the search socket binds (988 unless set; 0 any).
    void setBindPort(quint16 port) { bindPort_ = port; }
    // For tests: where the PC's own IPv4 address comes from.
    void setLocalAddressSource(std::function<std::optional<QHostAddress>()> source)
    {
        localAddress_ = std::move(source);
    }

    // "%03d.%03d.%03d.255" from the first three octets of the PC's address.
    static QString DestinationText(const QHostAddress &local);
    // The same destination as an address, built from the numbers (a resolver would read
    // "010" as octal).
    static QHostAddress BroadcastFor(const QHostAddress &local);
    // The first IPv4 address of an interface that is up and not the loopback.
    static std::optional<QHostAddress> FirstLocalIPv4();
    // "http://" + host + "/" for a bare IPv4/IPv6 address or host name; nothing for any
    // other text (a scheme, a path, a port, blanks).
    static std::optional<QUrl> WebConfigUrl(const QString &text);
    // The search target box: "a.b.c.d" (port 988) or "a.b.c.d:port" with port 1 to
    // 65535, an IPv4 host or broadcast address, or a host name in place of the address
    // (name set, address left null until the search resolves it); blanks around it
    // allowed. Nothing for any other text.
    struct Target {
        QHostAddress address;
        QString name;
        quint16 port = kModulePort;
    };
    static std::optional<Target> ParseTarget(const QString &text);

    // Where the count of modules goes ("2 modules found" as a success, "No module
    // answered" as a failure): the window's message line.
    void setMessageLine(std::function<void(bool, const QString &)> show) { showMessage_ = std::move(show); }
    // "No module answered", "1 module found", "2 modules found".
    static QString FoundText(int count);

    const QStringList &found() const { return found_; }
    QUdpSocket *socket() const { return socket_; }
    // The port the search socket is bound to, 0 before the first search.
    quint16 boundPort() const;

    QTimer tmeSearch;
    QTimer tmeSearchListen;  // the listening window after the last send
    QPlainTextEdit *moNote = nullptr;

public slots:
    void btnSearchClick();
    void tmeSearchTimer();
    void btnWebConfigClick();

signals:
    // The datagram has left (or the search gave up) and the window is usable again.
    void searchSent(bool sent);
    // The listening window is over: this many modules had answered.
    void searchReported(int found);

private:
    bool openSocket();
    bool resolveTyped();
    void readReplies();
    void send();
    void endSearch(bool sent);

    QWidget *window_;
    std::function<void(const QString &)> showStatus_;
    std::function<void(bool, const QString &)> showMessage_;
    QPushButton *btnSearch_ = nullptr;
    QPushButton *btnWebConfig_ = nullptr;
    QComboBox *cmbTcpServerIP_ = nullptr;
    QLineEdit *edSearchTarget_ = nullptr;
    QUdpSocket *socket_ = nullptr;
    QStringList found_;
    quint16 bindPort_ = kModulePort;
    quint16 modulePort_ = kModulePort;  // set by setTarget
    quint16 replyPort_ = kModulePort;   // this search's: only replies from it count
    std::optional<QHostAddress> target_;
    std::optional<Target> typed_;                // this search's typed target
    std::optional<QHostAddress> destination_;   // set once the first datagram has left
    int sends_ = 0;
    std::function<std::optional<QHostAddress>()> localAddress_ = &NetSearch::FirstLocalIPv4;
    int tries_ = 0;
};
