#include "nova_model.h"
#include "sim_bytes.h"

#include "controller_model.h"
#include "sim_device.h"

namespace {

SimAnswer ok(const QByteArray &data) { return SimAnswer{SimStatus::Ok, data}; }
SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

// The highest value each byte of a record may hold: 0 for a reserved byte, 0xFF for a
// number of the panel's own.
using Limits = QList<uint8_t>;

Limits TouchLimits()
{
    Limits l(NovaModel::kTouchSize, 0);
    l[0] = 4;  // read trigger
    l[4] = 3;  // touch key
    l[8] = 3;  // IR sensor
    l[9] = 3;  // IR power
    return l;
}

Limits DiDoLimits()
{
    Limits l(NovaModel::kDiDoSize, 0);
    for (int i = 0; i < 6; ++i)
        l[i] = 1;  // mode flags
    for (int i : {8, 9, 10, 11, 16, 17, 18})
        l[i] = 4;  // output roles and the message
    for (int i = 24; i < 36; ++i)
        l[i] = 0xFF;  // DO times
    return l;
}

Limits BtOrbitLimits()
{
    Limits l(NovaModel::kBtOrbitSize, 0);
    l[0] = 3;  // Orbit tag mode
    for (int i : {1, 2, 3, 4, 6, 7, 11, 14, 15})
        l[i] = 0xFF;
    l[8] = 2;   // BT mode
    l[12] = 2;  // BT version
    for (int i = 16; i < 20; ++i)
        l[i] = 0xFF;  // BT PIN
    for (int i = 24; i < 40; ++i)
        l[i] = 0xFF;  // BT name
    return l;
}

bool Within(const QByteArray &d, const Limits &limits)
{
    for (int i = 0; i < d.size(); ++i)
        if (At(d, i) > limits[i])
            return false;
    return true;
}

bool BtOrbitSound(const QByteArray &d)
{
    if (!Within(d, BtOrbitLimits()) || At(d, 4) < 1 || At(d, 4) > 13)
        return false;
    for (int i = 16; i < 20; ++i)
        if (At(d, i) == 0)
            return false;  // the PIN has four characters
    // The name is zero-filled: nothing follows its first zero byte.
    const int end = int(d.indexOf('\0', 24));
    for (int i = end < 0 ? 40 : end; i < 40; ++i)
        if (At(d, i) != 0)
            return false;
    return true;
}

}  // namespace

NovaModel::NovaModel(SimDevice &device, ControllerModel &controller, QObject *parent)
    : QObject(parent), device_(device), controller_(controller)
{
    // As the panel leaves the factory: reads on any trigger, touch key calls, the IR
    // sensor on DI4 at 10 %; DO1 on touch key or IR, DO2 on touch key; Orbit tags by
    // key, RSSI 120, gain 13, BT 4.0 with PIN 7526 and a name from its serial number.
    touch_ = QByteArray::fromHex("00000000 00000000 01 03 000000000000");
    diDo_ = QByteArray::fromHex("000000000000 0000 03010000 00000000 00 02 00 0000000000"
                                "0032 0032 0032 0032 0032 0032 00000000");
    btOrbit_ = QByteArray::fromHex("00 78 0032 0D 00 0000 00 0000 32 02 00 0000") + "7526" +
               QByteArray(4, '\0');
    const QByteArray name = "NOVA_" + QByteArray::number(device.identity().serial, 16).toUpper();
    btOrbit_ += name.left(16) + QByteArray(16 - qMin<int>(16, int(name.size())), '\0');
}

NovaModel &NovaModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<NovaModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new NovaModel(device, ControllerModel::attach(device), &device);
    for (uint16_t command : {kBtCard, kTouch, kBtOrbit, kDiDo})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    device.addStateRecords(model, [&device] {
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("touch sensor"), kTouch, kTouchSize),
                                     SimWireRecord(device, QStringLiteral("BT / Orbit"), kBtOrbit, kBtOrbitSize),
                                     SimWireRecord(device, QStringLiteral("DI/DO"), kDiDo, kDiDoSize)};
    });
    return *model;
}

QByteArray NovaModel::btCardAnswer() const
{
    QByteArray a(kBtCardAnswerSize, '\0');
    Put16(a, 6, device_.identity().model);
    Put32(a, 8, device_.identity().serial);
    const QDateTime t = controller_.clock();
    Put16(a, 16, uint16_t(t.date().year()));
    a[18] = char(t.date().month());
    a[19] = char(t.date().day());
    a[20] = char(t.time().hour());
    a[21] = char(t.time().minute());
    a[22] = char(t.time().second());
    a[23] = char(ControllerModel::clockExtra(t));
    return a;
}

std::optional<SimAnswer> NovaModel::btCard(const QByteArray &d)
{
    if (d.isEmpty())
        return ok(btCardAnswer());
    if (d.size() != kBtCardRequestSize || At(d, 0) != 1 || At(d, 2) != 1 || At(d, 3) != 0)
        return refused();
    if (d.mid(4, 4) != btPin())
        return refused();
    switch (At(d, 1)) {
    case 0x01: {
        const QDate date(U16(d, 25), At(d, 27), At(d, 28));
        const QTime time(At(d, 29), At(d, 30), At(d, 31));
        if (At(d, 24) > 1 || !date.isValid() || !time.isValid())
            return refused();
        cards_.append(BtCard{d.mid(8, 8), d.mid(16, 8), At(d, 24) == 1, QDateTime(date, time)});
        break;
    }
    case 0x31:
        if (d.mid(8) != QByteArray(kBtCardRequestSize - 8, '\0'))
            return refused();
        ++autoAdds_;
        break;
    default:
        return refused();
    }
    return ok(btCardAnswer());
}

std::optional<SimAnswer> NovaModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    switch (r.command) {
    case kBtCard:
        return btCard(d);
    case kTouch:
        if (d.size() == kTouchSize && Within(d, TouchLimits()))
            touch_ = d;
        else if (!d.isEmpty())
            return refused();
        return ok(touch_);
    case kDiDo:
        if (d.size() == kDiDoSize && Within(d, DiDoLimits()))
            diDo_ = d;
        else if (!d.isEmpty())
            return refused();
        return ok(diDo_);
    case kBtOrbit:
        if (d.size() == kBtOrbitSize && BtOrbitSound(d))
            btOrbit_ = d;
        else if (!d.isEmpty())
            return refused();
        return ok(btOrbit_);
    default:
        return std::nullopt;
    }
}
