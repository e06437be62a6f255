#pragma once
// A simulated device with everything it writes collected, for tests that drive it
// with hand-written request bytes.
#include <QByteArray>
#include <QObject>

#include "sim_device.h"

struct Wire {
    SimDevice device;
    QByteArray out;
    int writes = 0;

    Wire()
    {
        QObject::connect(&device, &SimDevice::transmit, [this](const QByteArray &b) {
            out += b;
            ++writes;
        });
    }
    // Immediate answers are written before receive() returns.
    QByteArray ask(const QByteArray &request)
    {
        out.clear();
        writes = 0;
        device.receive(request);
        return out;
    }
};
