#pragma once
// A network module answering the tool's search: it listens for UDP datagrams on a
// loopback address and port and answers each "HLK" with its replies, sent from the
// port it listens on to wherever the search came from.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

class SearchResponder : public QObject {
    Q_OBJECT
public:
    explicit SearchResponder(QObject *parent = nullptr);

    // Loopback addresses only (127.0.0.0/8); port 0 picks a free one.
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return socket_.localPort(); }

    // What each search is answered with, one datagram per entry; empty answers nothing.
    // A module's reply carries at least 8 bytes.
    void setReplies(const QList<QByteArray> &replies) { replies_ = replies; }
    // A reply on the module's own account, e.g. one that arrives late.
    void sendTo(const QHostAddress &address, quint16 port, const QByteArray &payload);

    // Searches received (datagrams reading "HLK"), and where the last came from.
    int searches() const { return searches_; }
    QHostAddress lastSender() const { return lastSender_; }
    quint16 lastSenderPort() const { return lastSenderPort_; }

    static QByteArray DefaultReply();

signals:
    void searched(const QHostAddress &from, quint16 port);

private:
    void readPending();

    QUdpSocket socket_;
    QList<QByteArray> replies_{DefaultReply()};
    int searches_ = 0;
    QHostAddress lastSender_;
    quint16 lastSenderPort_ = 0;
};
