#pragma once
// A loopback TCP peer that answers each request with bytes the test wrote out by
// hand, so answers the simulator would never produce (noise, stray start bytes, lying
// length fields) can be put on the wire exactly.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class ScriptedPeer : public QObject {
    Q_OBJECT
public:
    QByteArray answer;     // sent once per request
    int delayMs = 0;       // before the answer
    bool silent = false;   // no answer at all
    bool dropOnRequest = false;  // close the connection instead of answering
    QList<QByteArray> requests;

    ScriptedPeer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            socket_ = server_.nextPendingConnection();
            connect(socket_, &QTcpSocket::readyRead, this, [this] {
                requests << socket_->readAll();
                emit requestReceived();
                if (dropOnRequest) {
                    socket_->disconnectFromHost();
                    return;
                }
                if (silent)
                    return;
                QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this] {
                    if (socket_)
                        socket_->write(answer);
                });
            });
        });
    }
    quint16 port() const { return server_.serverPort(); }

signals:
    void requestReceived();

private:
    QTcpServer server_;
    QTcpSocket *socket_ = nullptr;
};
