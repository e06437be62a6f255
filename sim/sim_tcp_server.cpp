#include "sim_tcp_server.h"

#include "sim_device.h"

SimTcpServer::SimTcpServer(SimDevice *device, QObject *parent) : QObject(parent), device_(device)
{
    connect(&server_, &QTcpServer::newConnection, this, &SimTcpServer::acceptClient);
    connect(device_, &SimDevice::transmit, this, [this](const QByteArray &bytes) {
        if (client_) client_->write(bytes);
    });
    connect(device_, &SimDevice::linkDropRequested, this, &SimTcpServer::dropClient);
}

SimTcpServer::~SimTcpServer()
{
    // The sockets are children of server_ and signal their disconnection from their
    // destructors; cut their signals first, or those handlers would run against a
    // half-destroyed server.
    for (QTcpSocket *socket : server_.findChildren<QTcpSocket *>()) socket->disconnect(this);
    if (client_) client_->abort();
}

bool SimTcpServer::listen(const QHostAddress &address, quint16 port)
{
    if (!address.isLoopback()) {
        error_ = QStringLiteral("refusing to listen on %1: only loopback addresses (127.0.0.0/8, ::1) are served")
                     .arg(address.toString());
        return false;
    }
    if (!server_.listen(address, port)) {
        error_ = server_.errorString();
        return false;
    }
    error_.clear();
    return true;
}

void SimTcpServer::acceptClient()
{
    while (QTcpSocket *next = server_.nextPendingConnection()) {
        // The served client may have closed without the server having noticed yet (a
        // tool that reconnects): take in what it still has, and its close with it.
        if (client_)
            client_->waitForReadyRead(0);
        if (client_ && client_->state() == QAbstractSocket::ConnectedState) {
            const QString peer = QStringLiteral("%1:%2").arg(next->peerAddress().toString()).arg(next->peerPort());
            next->abort();
            next->deleteLater();
            emit clientRefused(peer);
            continue;
        }
        client_ = next;
        device_->resetInput();
        connect(next, &QTcpSocket::readyRead, this, [this, next] { device_->receive(next->readAll()); });
        connect(next, &QTcpSocket::disconnected, this, [this, next] {
            if (client_ != next) return;
            client_ = nullptr;
            next->deleteLater();
            device_->resetInput();
            emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void SimTcpServer::dropClient()
{
    if (!client_) return;
    QTcpSocket *c = client_;
    client_ = nullptr;
    c->disconnect(this);
    c->disconnectFromHost();
    c->deleteLater();
    device_->resetInput();
    emit clientDisconnected();
}
