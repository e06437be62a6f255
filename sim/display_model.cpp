#include "display_model.h"

#include "sim_device.h"

const uint16_t DisplayModel::kCommands[3] = {kParameter, kText, kRealTime};

namespace {

constexpr int kHeader = 8;
constexpr uint8_t kRealTitle = 1;

SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

// How many values each parameter takes; 256 for a plain byte.
int Choices(uint8_t number)
{
    switch (number) {
    case 1: case 2: case 18: return 3;  // language, encoding, date type
    case 3: return 2;                   // hour mode
    case 4: case 5: return 10;          // volumes
    case 17: case 20: return 4;         // title mode, UID display
    case 19: return 4;                  // status bits 0 and 1
    case 21: return 256;                // show delay
    default: return 0;                  // no such parameter
    }
}

QByteArray Utf16Field(const QString &text, int bytes)
{
    QByteArray f(bytes, '\0');
    for (int i = 0; i < text.size() && 2 * i + 1 < bytes; ++i) {
        const char16_t c = text.at(i).unicode();
        f[2 * i] = char(c >> 8);
        f[2 * i + 1] = char(c);
    }
    return f;
}

QString Utf16Text(const QByteArray &field)
{
    QString s;
    for (int i = 0; i + 1 < field.size(); i += 2) {
        const char16_t c = char16_t(uint8_t(field[i]) << 8 | uint8_t(field[i + 1]));
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

}  // namespace

DisplayModel::DisplayModel(QObject *parent) : QObject(parent)
{
    parameters_ = {{1, 0}, {2, 0}, {3, 0}, {4, 5}, {5, 9}, {17, 0}, {18, 0}, {19, 1}, {20, 1}, {21, 30}};
    for (int s = 0; s < kSlots; ++s)
        slots_[size_t(s)] = QByteArray(slotBytes(s), '\0');
}

DisplayModel &DisplayModel::attach(SimDevice &device)
{
    auto *model = device.findChild<DisplayModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!model) {
        model = new DisplayModel(&device);
        device.addStateRecords(model, [model, &device] { return model->stateRecords(device); });
    }
    for (uint16_t command : kCommands)
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

// The parameters as one byte each (put back with the display's own Set, which checks
// them), the titles and title message as their Get answers them, and the pop-up's
// text as kept: its Get would take it off the display.
QList<SimStateRecord> DisplayModel::stateRecords(SimDevice &device)
{
    QList<SimStateRecord> list;
    for (const auto &[number, value] : parameters_) {
        const uint8_t n = number;
        list.append({SimStateKey(kParameter, QString::asprintf("parameter %02d", n)), 1,
                     [this, n] { return QByteArray(1, char(parameter(n).value_or(0))); },
                     [this, n](const QByteArray &d) {
                         QByteArray set(kHeader, '\0');
                         set[0] = 1;
                         set[1] = char(n);
                         set[3] = d[0];
                         return parameterCommand(set)->status == SimStatus::Ok;
                     }});
    }
    const char *names[kSlots] = {"title 1", "title 2", "title message", "pop-up message"};
    for (int slot = 0; slot < kSlotPopup; ++slot) {
        const QByteArray get = QByteArray(1, '\0') + char(slot) + QByteArray(kHeader - 2, '\0');
        list.append(SimWireRecord(device, QLatin1String(names[slot]), kText, kHeader + slotBytes(slot), get));
    }
    list.append({SimStateKey(kText, QLatin1String(names[kSlotPopup])), slotBytes(kSlotPopup),
                 [this] { return textField(kSlotPopup); },
                 [this](const QByteArray &d) { setTextField(kSlotPopup, d); return true; }});
    return list;
}

std::optional<SimAnswer> DisplayModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kParameter: return parameterCommand(r.data);
    case kText: return textCommand(r.data);
    case kRealTime: return realTimeCommand(r.data);
    default: return std::nullopt;
    }
}

std::optional<uint8_t> DisplayModel::parameter(uint8_t number) const
{
    const auto it = parameters_.find(number);
    if (it == parameters_.end())
        return std::nullopt;
    return it->second;
}

// 1 to set or 0 to get, the parameter number, 0, the value, four zeros. The answer
// has the same layout with the value the display now uses.
std::optional<SimAnswer> DisplayModel::parameterCommand(const QByteArray &d)
{
    if (d.size() != 8 || uint8_t(d[0]) > 1)
        return Refused();
    const uint8_t number = uint8_t(d[1]);
    const uint8_t value = uint8_t(d[3]);
    if (Choices(number) == 0 || (d[0] == 1 && value >= Choices(number)))
        return Refused();
    if (d[0] == 1)
        parameters_[number] = value;
    QByteArray a(8, '\0');
    a[1] = char(number);
    a[3] = char(parameters_[number]);
    return SimAnswer{SimStatus::Ok, a};
}

QByteArray DisplayModel::textField(int slot) const
{
    return slot >= 0 && slot < kSlots ? slots_[size_t(slot)] : QByteArray();
}

void DisplayModel::setTextField(int slot, const QByteArray &field)
{
    if (slot >= 0 && slot < kSlots)
        slots_[size_t(slot)] = field.left(slotBytes(slot)).leftJustified(slotBytes(slot), '\0');
}

QString DisplayModel::text(int slot) const { return Utf16Text(textField(slot)); }

void DisplayModel::setText(int slot, const QString &text)
{
    if (slot >= 0 && slot < kSlots)
        setTextField(slot, Utf16Field(text, slotBytes(slot)));
}

// 0, slot, six bytes, then the slot's whole field to set it. Eight bytes alone read
// the slot, except for the pop-up, which they take off the display.
std::optional<SimAnswer> DisplayModel::textCommand(const QByteArray &d)
{
    if (d.size() < kHeader || d[0] != 0 || uint8_t(d[1]) >= kSlots)
        return Refused();
    const int slot = uint8_t(d[1]);
    QByteArray header(kHeader, '\0');
    header[1] = char(slot);
    if (d.size() == kHeader && slot == kSlotPopup) {
        popupShown_ = false;
        return SimAnswer{SimStatus::Ok, header};
    }
    if (d.size() > kHeader) {
        if (d.size() != kHeader + slotBytes(slot))
            return Refused();
        setTextField(slot, d.mid(kHeader));
        if (slot == kSlotPopup) {
            popupShown_ = true;
            popupFlags_ = uint8_t(d[3]);
            popupDuration_ = uint16_t(uint8_t(d[4]) << 8 | uint8_t(d[5]));
        }
    }
    return SimAnswer{SimStatus::Ok, header + textField(slot)};
}

// 0, kind, 0, flags, 0, seconds, 0, 0, then the text: 32 bytes of UTF-16 for the
// real-time title, single-byte characters of any length otherwise.
std::optional<SimAnswer> DisplayModel::realTimeCommand(const QByteArray &d)
{
    if (d.size() < kHeader || d[0] != 0)
        return Refused();
    const uint8_t kind = uint8_t(d[1]);
    if (kind == kRealTitle && d.size() != kHeader + slotBytes(1))
        return Refused();
    appendBounded(realTime_, RealTime{kind, uint8_t(d[3]), uint8_t(d[5]), d.mid(kHeader)});
    return SimAnswer{SimStatus::Ok, d.left(kHeader)};
}

QString DisplayModel::RealTime::shown() const
{
    return kind == kRealTitle ? Utf16Text(text) : QString::fromLatin1(text);
}
