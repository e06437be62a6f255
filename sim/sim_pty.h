#pragma once
// Serves a SimDevice on a pseudo-terminal: the tool opens slavePath() as its serial
// port. The simulator keeps its own descriptor of the slave open, in raw mode, so
// the tool sees no echo and the master does not report hang-up when the tool closes.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class SimDevice;

class SimPty : public QObject {
    Q_OBJECT
public:
    explicit SimPty(SimDevice *device, QObject *parent = nullptr);
    ~SimPty() override;

    bool open();
    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }
    QString errorString() const { return error_; }

    // Closes the master and the simulator's slave descriptor: the tool's port then
    // reads as a vanished device. The pty cannot be reopened under the same path.
    void close();

signals:
    void closed();

private:
    void readMaster();
    void writeMaster(const QByteArray &bytes);
    void flushPending();
    bool fail(const QString &what);

    SimDevice *device_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString error_;
    QByteArray pending_;  // answer bytes the master could not take yet
    QSocketNotifier *readNotifier_ = nullptr;
    QSocketNotifier *writeNotifier_ = nullptr;
};
