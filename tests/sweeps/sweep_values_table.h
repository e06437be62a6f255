#pragma once
// The reads the value sweeps walk: each Get of a page with the device loaded with every
// field at its widest (5-digit 16-bit numbers, FFFF masks, the last item of each list,
// full-length texts), and where the page has one, the Set that writes the same record
// back.
#include <QByteArray>
#include <QList>
#include <functional>

class SimDevice;

struct ValueRead {
    const char *name;
    uint16_t model;
    const char *page;
    const char *get;   // nullptr: identification shows the values
    const char *set;   // nullptr: a read without a Set
    uint16_t command;  // of the Set request compared
    std::function<void(SimDevice &)> load;
    QByteArray sent;  // what the Set must send: the device's own bytes
};

const QList<ValueRead> &ValueReads();
