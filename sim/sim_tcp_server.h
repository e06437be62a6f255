#pragma once
// Serves a SimDevice to one TCP client at a time, on loopback only. A client that
// connects while another is served is refused (closed at once), as a serial-to-network
// server with one serial port does; a served client that has gone away frees the place.
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

class SimDevice;

class SimTcpServer : public QObject {
    Q_OBJECT
public:
    explicit SimTcpServer(SimDevice *device, QObject *parent = nullptr);
    ~SimTcpServer() override;

    // Port 0 picks a free port. Addresses outside 127.0.0.0/8 and ::1 are refused,
    // so a test or a demo never exposes the simulated device to the network.
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return server_.serverPort(); }
    QHostAddress address() const { return server_.serverAddress(); }
    QString errorString() const { return error_; }
    bool hasClient() const { return client_ != nullptr; }

    // Disconnects the current client; the server keeps listening.
    void dropClient();

signals:
    void clientConnected();
    void clientDisconnected();
    // A second client was turned away: its address and port.
    void clientRefused(const QString &peer);

private:
    void acceptClient();

    SimDevice *device_;
    QTcpServer server_;
    QTcpSocket *client_ = nullptr;  // a child of server_
    QString error_;
};
