#pragma once
// Two simulated devices of one model served over TCP loopback in this process, each
// reached through a gen2ctl session, and the settings records read and set on the
// device's side without the link.
#include <QTextStream>

#include "ctl/ctl_profile.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "sim_device.h"
#include "sim_tcp_server.h"
#include "sweep_values_support.h"

// A field of a record's bytes set to the value as the file writes it.
inline void PutField(const WireField &f, QByteArray &bytes, const QString &value)
{
    switch (f.kind) {
    case WireKind::Number:
    case WireKind::List: {
        qulonglong v = value.toULongLong();
        for (int i = f.width - 1; i >= 0; --i, v >>= 8)
            bytes[f.offset + i] = char(v & 0xFF);
        break;
    }
    case WireKind::Flag:
        bytes[f.offset] = char(value == QLatin1String("1") ? bytes[f.offset] | (1 << f.bit)
                                                           : bytes[f.offset] & ~(1 << f.bit));
        break;
    case WireKind::Hex:
        bytes.replace(f.offset, f.width, QByteArray::fromHex(value.toLatin1()));
        break;
    case WireKind::Text:
        bytes.replace(f.offset, f.width, value.toLatin1().leftJustified(f.width, '\0', true));
        break;
    }
}

struct SimUnit {
    SimUnit(uint16_t model, uint32_t serial)
    {
        device.setModel(model);
        device.setSerial(serial);
        AttachSimFamilies(device);
        listening = server.listen();
    }

    std::optional<SimAnswer> execute(uint16_t command, const QByteArray &data)
    {
        SimRequest q;
        q.command = command;
        q.data = data;
        return device.execute(q);
    }
    // The record as the device holds it, read without the link.
    QByteArray record(const WireRecord &r)
    {
        const auto a = execute(r.command, QByteArray::fromHex(r.getData));
        return a ? a->data : QByteArray();
    }
    // One field of a record changed on the device's side; false when the device refuses.
    bool setField(const char *recordName, const char *field, const QString &value)
    {
        const WireRecord *r = FindWireRecord(recordName);
        if (!r)
            return false;
        QByteArray bytes = record(*r);
        for (const WireField &f : r->fields)
            if (QLatin1String(f.name) == QLatin1String(field))
                PutField(f, bytes, value);
        QByteArray set = bytes;
        if (r->setFirstByte >= 0)
            set[0] = char(r->setFirstByte);
        const auto a = execute(r->command, set);
        return a && a->status == SimStatus::Ok && record(*r) == bytes;
    }
    // Requests that carried a whole settings record: the writes.
    int writes() const
    {
        // A request of a record's size that is no record's Get (the display's parameters
        // are all read with 8 bytes of the command they are written with).
        const auto isGet = [](const SimRequest &q) {
            for (const WireRecord &r : WireRecords())
                if (q.command == r.command && q.data == QByteArray::fromHex(r.getData))
                    return true;
            return false;
        };
        int n = 0;
        for (const SimRequest &q : device.requests())
            for (const WireRecord &r : WireRecords())
                if (q.command == r.command && q.data.size() == r.size && !isGet(q)) {
                    ++n;
                    break;
                }
        return n;
    }

    SimDevice device;
    SimTcpServer server{&device};
    bool listening = false;
};

// A gen2ctl session to one simulated device and the profile steps over it.
struct UnitSession {
    explicit UnitSession(const SimUnit &unit) : o(&out), e(&err), io{o, e, false}, session(Options(unit), io) {}
    static CtlOptions Options(const SimUnit &unit)
    {
        CtlOptions opt;
        opt.tcp = true;
        opt.host = QStringLiteral("127.0.0.1");
        opt.port = QString::number(unit.server.port());
        return opt;
    }
    bool open() { return session.open() == kExitOk; }

    QString out, err;
    QTextStream o, e;
    CtlIo io;
    CtlSession session;
    CtlProfileLink link{session, "records"};
};
