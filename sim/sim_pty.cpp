/*
 * Bridges a SimDevice to the master side of a pseudo-terminal: bytes read from the master go to
 * the device's receive(), and what it transmits is queued in a pending buffer written as fast as
 * the master takes it. open() builds the pair and two notifiers; close(), reachable from
 * linkDropRequested and from inside a notifier, retires the notifiers, closes both descriptors and
 * clears the device's partial input.
 */
#include "sim_pty.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "sim_device.h"

SimPty::SimPty(SimDevice *device, QObject *parent) : QObject(parent), device_(device)
{
    connect(device_, &SimDevice::transmit, this, &SimPty::writeMaster);
    connect(device_, &SimDevice::linkDropRequested, this, &SimPty::close);
}

// No resetInput() on the device and no closed() signal here.
SimPty::~SimPty()
{
    // Only the descriptors: the device may already be gone.
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool SimPty::fail(const QString &what)
{
    // errno is read before close(), whose ::close calls could change it.
    error_ = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    close();
    return false;
}

bool SimPty::open()
{
    // Open already: the existing pty is kept; after close() a fresh pty is made.
    if (isOpen()) return true;
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail(QStringLiteral("posix_openpt"));
    if (grantpt(master_) != 0) return fail(QStringLiteral("grantpt"));
    if (unlockpt(master_) != 0) return fail(QStringLiteral("unlockpt"));
    char name[128] = {};
    if (ptsname_r(master_, name, sizeof name) != 0) return fail(QStringLiteral("ptsname"));
    slavePath_ = QString::fromLocal8Bit(name);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);

    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return fail(QStringLiteral("open %1").arg(slavePath_));
    termios tio{};
    if (tcgetattr(slave_, &tio) != 0) return fail(QStringLiteral("tcgetattr"));
    // Raw mode: no echo and no line editing, so frame bytes pass unchanged.
    cfmakeraw(&tio);
    if (tcsetattr(slave_, TCSANOW, &tio) != 0) return fail(QStringLiteral("tcsetattr"));

    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &SimPty::readMaster);
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    // Off until a write stays incomplete; on, it would fire while the master is writable.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &SimPty::flushPending);
    error_.clear();
    return true;
}

void SimPty::close()
{
    // closed() is emitted only when something was open, so repeated calls are harmless.
    const bool wasOpen = isOpen();
    // close() may run inside a notifier's own activation: retire them, delete later.
    for (QSocketNotifier *n : {readNotifier_, writeNotifier_}) {
        if (!n) continue;
        n->setEnabled(false);
        n->deleteLater();
    }
    readNotifier_ = writeNotifier_ = nullptr;
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
    pending_.clear();
    device_->resetInput();
    if (wasOpen) emit closed();
}

void SimPty::readMaster()
{
    char buf[1024];
    for (;;) {
        // The master is non-blocking, so reading loops until EAGAIN; a zero read or other error
        // falls through to close().
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            device_->receive(QByteArray(buf, int(n)));
            if (!isOpen()) return;  // the device dropped the link while handling the bytes
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // EIO with our own slave descriptor open should not happen; stop listening
        // rather than spin on a notifier that keeps firing.
        close();
        return;
    }
}

void SimPty::writeMaster(const QByteArray &bytes)
{
    // Answers emitted while closed are dropped, not kept.
    if (!isOpen()) return;
    pending_.append(bytes);
    flushPending();
}

void SimPty::flushPending()
{
    while (!pending_.isEmpty()) {
        const ssize_t n = ::write(master_, pending_.constData(), size_t(pending_.size()));
        if (n > 0) {
            pending_.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A hard write error drops what is left rather than retry forever.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) pending_.clear();
        break;  // otherwise wait for the write notifier
    }
    if (writeNotifier_) writeNotifier_->setEnabled(!pending_.isEmpty());
}
