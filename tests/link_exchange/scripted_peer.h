#pragma once
// A loopback TCP peer that answers each request with bytes the test wrote out by
// hand, so answers the simulator would never produce (noise, stray start bytes, lying
// length fields, late answers, floods) can be put on the wire exactly.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

class ScriptedPeer : public QObject {
    Q_OBJECT
public:
    QByteArray answer;     // sent once per request
    int delayMs = 0;       // before the answer
    // When set, replaces delayMs: the wait before the answer to request number i.
    std::function<int(int i)> delayFor;
    bool silent = false;   // no answer at all
    bool dropOnRequest = false;  // close the connection instead of answering
    // When set, replaces answer: the bytes for request number i (from 0).
    std::function<QByteArray(int i, const QByteArray &request)> script;
    QList<QByteArray> requests;
    int answersSent = 0;  // answers written, empty ones included

    ScriptedPeer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            socket_ = server_.nextPendingConnection();
            connect(socket_, &QTcpSocket::readyRead, this, [this] {
                const QByteArray request = socket_->readAll();
                requests << request;
                emit requestReceived();
                if (dropOnRequest) {
                    socket_->disconnectFromHost();
                    return;
                }
                if (silent)
                    return;
                const int i = int(requests.size()) - 1;
                const QByteArray bytes = script ? script(i, request) : answer;
                QTimer::singleShot(delayFor ? delayFor(i) : delayMs, Qt::PreciseTimer, this, [this, bytes] {
                    if (socket_) {
                        socket_->write(bytes);
                        ++answersSent;
                    }
                });
            });
        });
    }
    quint16 port() const { return server_.serverPort(); }

    // Puts bytes on the wire now, unasked: when this returns they are in the tool's
    // system buffer (loopback), whatever the tool's event loop does next.
    void push(const QByteArray &bytes)
    {
        if (!socket_)
            return;
        socket_->write(bytes);
        while (socket_->bytesToWrite() > 0 && socket_->waitForBytesWritten(1000)) {
        }
    }
    // Queues bytes that go out as the event loop runs (a flood larger than the
    // system buffers).
    void queue(const QByteArray &bytes)
    {
        if (socket_)
            socket_->write(bytes);
    }
    qint64 bytesToWrite() const { return socket_ ? socket_->bytesToWrite() : 0; }

signals:
    void requestReceived();

private:
    QTcpServer server_;
    QTcpSocket *socket_ = nullptr;
};
