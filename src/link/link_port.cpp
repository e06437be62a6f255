#include "link_port.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include "text_convert.h"

namespace {
constexpr qint64 kTcpReadBufferSize = 64 * 1024;
}  // namespace

SerialSettings ParseSerialSettings(const QString &text)
{
    SerialSettings s;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 0) {
        bool ok = false;
        const int baud = parts[0].trimmed().toInt(&ok);
        if (ok && baud > 0)
            s.baud = baud;
    }
    if (parts.size() > 1) {
        const QString p = parts[1].trimmed().toUpper();
        if (p.size() == 1 && QStringLiteral("NOEMS").contains(p))
            s.parity = p[0].toLatin1();
    }
    if (parts.size() > 2) {
        const int d = parts[2].trimmed().toInt();
        if (d >= 5 && d <= 8)
            s.dataBits = d;
    }
    if (parts.size() > 3)
        s.stopBits = parts[3].trimmed() == QLatin1String("2") ? 2 : 1;
    return s;
}

LinkPort::LinkPort(QObject *parent)
    : QObject(parent), serial_(new QSerialPort(this)), tcp_(new QTcpSocket(this))
{
    // Both objects live as long as the link port: they are never deleted while an
    // exchange further up the stack may still be waiting on them.
    connect(serial_, &QSerialPort::readyRead, this, &LinkPort::readyRead);
    connect(serial_, &QSerialPort::errorOccurred, this, &LinkPort::onSerialError);
    connect(tcp_, &QTcpSocket::readyRead, this, &LinkPort::readyRead);
    connect(tcp_, &QTcpSocket::disconnected, this, &LinkPort::onTcpDisconnected);
    // Input nobody reads yet (a peer that floods while a dialog is open) stays in the
    // system's socket buffer beyond this, where TCP holds the sender back.
    tcp_->setReadBufferSize(kTcpReadBufferSize);
}

LinkPort::~LinkPort()
{
    close();
}

bool LinkPort::openSerial(const QString &portName, const QString &settings)
{
    close();
    error_.clear();
    serial_->setPortName(portName.trimmed());
    if (!serial_->open(QIODevice::ReadWrite)) {
        error_ = serial_->errorString();
        return false;
    }
    const SerialSettings s = ParseSerialSettings(settings);
    serialSettings_ = s;
    serial_->setBaudRate(s.baud);
    serial_->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    switch (s.parity) {
    case 'N': serial_->setParity(QSerialPort::NoParity); break;
    case 'O': serial_->setParity(QSerialPort::OddParity); break;
    case 'M': serial_->setParity(QSerialPort::MarkParity); break;
    case 'S': serial_->setParity(QSerialPort::SpaceParity); break;
    default: serial_->setParity(QSerialPort::EvenParity); break;
    }
    serial_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal refuses some of these; the port still counts as open.
    serial_->clearError();
    serial_->clear();
    kind_ = Kind::Serial;
    return true;
}

std::optional<QList<QHostAddress>> ResolveHost(const QString &host, int timeoutMs, QString *error)
{
    const QString name = host.trimmed();
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("invalid address");
        return std::nullopt;
    }
    const QHostAddress literal(name);
    if (!literal.isNull())
        return QList<QHostAddress>{literal};
    // The resolver answers on the event loop; the window keeps running meanwhile.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    std::optional<QHostInfo> answer;
    const int lookup = QHostInfo::lookupHost(name, &loop, [&answer, &loop](const QHostInfo &info) {
        answer = info;
        loop.quit();
    });
    if (!answer) {
        timer.start(timeoutMs);
        loop.exec();
    }
    if (!answer) {
        QHostInfo::abortHostLookup(lookup);
        if (error)
            *error = QStringLiteral("%1: no answer from the name resolver").arg(name);
        return std::nullopt;
    }
    if (answer->error() != QHostInfo::NoError || answer->addresses().isEmpty()) {
        if (error)
            *error = answer->errorString();
        return std::nullopt;
    }
    return answer->addresses();
}

bool LinkPort::openTcp(const QString &address, const QString &portText, int connectTimeoutMs)
{
    close();
    error_.clear();
    const quint16 port = quint16(AtoiLoose(portText.toStdString()));
    if (port == 0) {
        error_ = QStringLiteral("invalid address");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const auto hosts = ResolveHost(address, connectTimeoutMs, &error_);
    if (!hosts)
        return false;
    // A name may stand for several addresses (localhost: ::1 and 127.0.0.1): the first
    // that connects is the link, within the one time allowed for the whole open.
    for (const QHostAddress &host : *hosts) {
        const qint64 left = connectTimeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        if (connectTo(host, port, int(left)))
            return true;
    }
    if (error_.isEmpty())
        error_ = QStringLiteral("no answer within %1 ms").arg(connectTimeoutMs);
    return false;
}

bool LinkPort::connectTo(const QHostAddress &host, quint16 port, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto c1 = connect(tcp_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    auto c2 = connect(tcp_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    tcp_->connectToHost(host, port);
    if (tcp_->state() != QAbstractSocket::ConnectedState &&
        tcp_->state() != QAbstractSocket::UnconnectedState) {
        timer.start(timeoutMs);
        loop.exec();
    }
    disconnect(c1);
    disconnect(c2);
    if (tcp_->state() != QAbstractSocket::ConnectedState) {
        error_ = tcp_->error() == QAbstractSocket::UnknownSocketError
                     ? QStringLiteral("no answer within %1 ms").arg(timeoutMs)
                     : tcp_->errorString();
        tcp_->abort();
        return false;
    }
    // Only a connected socket takes the option. Without it, a request that follows
    // one the peer has not answered waits for the peer's delayed acknowledgement.
    tcp_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    kind_ = Kind::Tcp;
    return true;
}

void LinkPort::close()
{
    const Kind was = kind_;
    kind_ = Kind::None;
    if (was == Kind::Tcp || tcp_->state() != QAbstractSocket::UnconnectedState)
        tcp_->abort();
    if (serial_->isOpen()) {
        serial_->clear();
        serial_->close();
    }
}

bool LinkPort::write(const uint8_t *p, size_t n)
{
    QIODevice *dev = device();
    if (!dev)
        return false;
    if (dev->write(reinterpret_cast<const char *>(p), qint64(n)) != qint64(n))
        return false;
    // Push the bytes out now; the answer may come back before the next loop turn.
    if (kind_ == Kind::Tcp)
        tcp_->flush();
    else
        serial_->flush();
    return true;
}

double LinkPort::characterTimeMs() const
{
    if (kind_ != Kind::Serial)
        return 0;
    const SerialSettings &s = serialSettings_;
    const int bits = 1 + s.dataBits + (s.parity == 'N' ? 0 : 1) + s.stopBits;
    return s.baud > 0 ? 1000.0 * bits / s.baud : 0;
}

QIODevice *LinkPort::device() const
{
    // A serial port that vanished is closed at once but stays the link until the
    // window closes it: nothing may touch the closed handle meanwhile.
    if (kind_ == Kind::Tcp)
        return tcp_;
    if (kind_ == Kind::Serial && serial_->isOpen())
        return serial_;
    return nullptr;
}

qint64 LinkPort::bytesAvailable() const
{
    const QIODevice *dev = device();
    return dev ? dev->bytesAvailable() : 0;
}

qint64 LinkPort::read(uint8_t *buf, qint64 max)
{
    QIODevice *dev = device();
    if (!dev)
        return 0;
    const qint64 n = dev->read(reinterpret_cast<char *>(buf), max);
    return n < 0 ? 0 : n;
}

void LinkPort::pollInput()
{
    if (QIODevice *dev = device())
        dev->waitForReadyRead(0);
}

void LinkPort::discardInput()
{
    if (kind_ == Kind::Tcp) {
        if (tcp_->bytesAvailable() > 0)
            tcp_->skip(tcp_->bytesAvailable());
    } else if (kind_ == Kind::Serial && serial_->isOpen()) {
        serial_->clear();
        if (serial_->bytesAvailable() > 0)
            serial_->skip(serial_->bytesAvailable());
    }
}

void LinkPort::onSerialError()
{
    const QSerialPort::SerialPortError e = serial_->error();
    if (kind_ != Kind::Serial || e == QSerialPort::NoError)
        return;
    // A vanished device (USB adapter pulled, pseudo-terminal peer gone) shows up as a
    // resource error; its read notifier is dead until the port is opened again.
    if (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError ||
        e == QSerialPort::DeviceNotFoundError) {
        error_ = serial_->errorString();
        // Close the handle at once so a dead notifier cannot fire again; the link
        // stays marked open until the window closes it.
        serial_->close();
        emit linkLost(error_);
    }
}

void LinkPort::onTcpDisconnected()
{
    if (kind_ != Kind::Tcp)
        return;
    error_ = QStringLiteral("connection closed by the server");
    emit linkLost(error_);
}
