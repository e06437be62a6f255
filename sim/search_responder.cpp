#include "search_responder.h"

#include <QNetworkDatagram>

SearchResponder::SearchResponder(QObject *parent) : QObject(parent)
{
    connect(&socket_, &QUdpSocket::readyRead, this, &SearchResponder::readPending);
}

QByteArray SearchResponder::DefaultReply()
{
    // The content is the module's business; the tool only counts the bytes.
    return QByteArrayLiteral("HLK-SIM 00:11:22:33:44:55");
}

bool SearchResponder::listen(const QHostAddress &address, quint16 port)
{
    // Never on a real network: a test's module must not answer anyone else's search.
    if (!address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return socket_.bind(address, port);
}

void SearchResponder::sendTo(const QHostAddress &address, quint16 port, const QByteArray &payload)
{
    socket_.writeDatagram(payload, address, port);
}

void SearchResponder::readPending()
{
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_.receiveDatagram();
        if (d.data() != "HLK")
            continue;
        ++searches_;
        lastSender_ = d.senderAddress();
        lastSenderPort_ = quint16(d.senderPort());
        for (const QByteArray &reply : replies_)
            socket_.writeDatagram(reply, lastSender_, lastSenderPort_);
        emit searched(lastSender_, lastSenderPort_);
    }
}
