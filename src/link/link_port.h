#pragma once
// The tool's single connection to one device: a serial port or a TCP client to a
// serial-to-network server. Only the OS side lives here; what the window shows when
// a link opens or closes is the window's business.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

class QIODevice;
class QSerialPort;
class QTcpSocket;

// Serial definition text "19200,E,8,1": baud, parity letter, data bits, stop bits.
struct SerialSettings {
    qint32 baud = 19200;
    char parity = 'E';  // N, O, E, M, S
    int dataBits = 8;
    int stopBits = 1;  // 1 or 2 (1.5 is read as 1)
};
// Fields that are missing or not understood keep their start values.
SerialSettings ParseSerialSettings(const QString &text);

// The addresses a host text stands for: an address as it stands, a host name through the
// system's resolver (waiting at most timeoutMs with the event loop running). Nothing,
// and the resolver's reason in error, when the name does not resolve.
std::optional<QList<QHostAddress>> ResolveHost(const QString &host, int timeoutMs, QString *error);

class LinkPort : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Serial, Tcp };

    explicit LinkPort(QObject *parent = nullptr);
    ~LinkPort() override;

    // Opens the serial port (a name as listed or typed: "ttyS0", "/dev/pts/3", "COM3").
    // Settings the port refuses are ignored: the port counts as open.
    bool openSerial(const QString &portName, const QString &settings);
    // Connects to address:port, giving up after connectTimeoutMs; the caller's window
    // keeps running meanwhile. The address is an IP address or a host name; of the
    // addresses a name resolves to, the first that connects is used. The port text is
    // read like C's atoi and cut to 16 bits.
    bool openTcp(const QString &address, const QString &portText, int connectTimeoutMs = 3000);
    void close();

    Kind kind() const { return kind_; }
    bool isOpen() const { return kind_ != Kind::None; }
    bool isTcp() const { return kind_ == Kind::Tcp; }

    // Writes the whole buffer now (not at the next event loop turn).
    bool write(const uint8_t *p, size_t n);
    qint64 bytesAvailable() const;
    qint64 read(uint8_t *buf, qint64 max);
    // Takes in whatever the system has received by now, without waiting; readyRead
    // follows when there was something.
    void pollInput();
    // Drops stale input before a request.
    void discardInput();
    // Milliseconds one character takes on the serial line at its settings (start bit,
    // data bits, parity, stop bits); 0 over TCP or when closed.
    double characterTimeMs() const;
    // Why the last open failed or the link was lost (for the status line).
    QString errorText() const { return error_; }

signals:
    void readyRead();
    // The peer closed the connection or the serial device vanished. The link stays
    // marked open until someone calls close(), so the window decides when to react.
    void linkLost(const QString &reason);

private:
    QIODevice *device() const;
    bool connectTo(const QHostAddress &host, quint16 port, int timeoutMs);
    void onSerialError();
    void onTcpDisconnected();

    QSerialPort *serial_;
    QTcpSocket *tcp_;
    Kind kind_ = Kind::None;
    SerialSettings serialSettings_;
    QString error_;
};
