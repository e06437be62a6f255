#pragma once
// What the value sweeps load into the simulated device for each row of the record
// catalogue: every field at its widest (5-digit 16-bit numbers, FFFF masks, the last
// item of each list, full-length texts), and what the row's Set must send back.
#include <QByteArray>
#include <QList>
#include <functional>

class SimDevice;

struct ValueRead {
    const char *name;
    uint16_t model;
    const char *page;
    const char *get;  // with the page, the catalogue's row; nullptr: identification reads
    std::function<void(SimDevice &)> load;
    QList<QByteArray> sent;     // what the Set sends, request by request: the device's own bytes
    const char *set = nullptr;  // the Set, where identification reads (else the catalogue's)
};

const QList<ValueRead> &ValueReads();
