// The device's settings state: the records of its Get/Set rule, its own identity
// records and those its models list, saved to and loaded from a SimState.
#include "sim_device.h"

#include <QMetaMethod>

#include <algorithm>

#include "sim_bytes.h"

namespace {

// Command codes of the device's own records. The two serial-port codes are only named for the
// Get/Set rule, so saveState lists them even before they are set.
constexpr uint16_t kDeviceId = 0x0002;
constexpr uint16_t kSerialFormat = 0x0004;
constexpr uint16_t kSerialTiming = 0x0005;
constexpr uint16_t kKeyLoad = 0x0012;
constexpr uint16_t kPin = 0x003F;
constexpr int kKeySize = 16;

// The two bytes as appendU16 writes them; the ID and PIN setters read them back with U16 at offset
// 0.
QByteArray Word(uint16_t v)
{
    QByteArray d;
    appendU16(d, v);
    return d;
}

// "0x0203" or "0x0203 NAME": the command of a key in the rule's form.
std::optional<uint16_t> RuleCommand(const QString &key, QString *name)
{
    // Only a lowercase "0x", four code characters, then the end or a space: "0x0203 card mode"
    // gives 0x0203 and "card mode", "0x0203" gives an empty name, "0X0203" and "0x203" are
    // refused.
    if (key.size() < 6 || !key.startsWith(QLatin1String("0x")) || (key.size() > 6 && key.at(6) != QLatin1Char(' ')))
        return std::nullopt;
    bool ok = false;
    const uint16_t command = uint16_t(key.mid(2, 4).toUInt(&ok, 16));
    if (!ok) return std::nullopt;
    *name = key.mid(7);
    return command;
}

}  // namespace

void SimDevice::installStateRecords()
{
    nameRecord(kSerialFormat, QStringLiteral("serial port"));
    nameRecord(kSerialTiming, QStringLiteral("serial port delays"));
    addStateRecords(this, [this] {
        // A key loaded by a request but not yet in use is the one the device answers with next, so
        // that is the one saved.
        const auto key = [this] { return pendingAesKey_.value_or(identity_.aesKey); };
        return QList<SimStateRecord>{
            {SimStateKey(kDeviceId, QStringLiteral("device ID")), 2, [this] { return Word(identity_.id); },
             [this](const QByteArray &d) { setId(U16(d, 0)); return true; }},
            {SimStateKey(kPin, QStringLiteral("PIN")), 2, [this] { return Word(identity_.pin); },
             [this](const QByteArray &d) { setPin(U16(d, 0)); return true; }},
            {SimStateKey(kKeyLoad, QStringLiteral("AES-128 key")), kKeySize,
             [key] { const auto k = key(); return QByteArray(reinterpret_cast<const char *>(k.data()), kKeySize); },
             [this](const QByteArray &d) {
                 // loadState has already matched the size to kKeySize, so exactly 16 bytes are
                 // there to copy.
                 std::array<uint8_t, kKeySize> k{};
                 std::copy_n(bytes(d), kKeySize, k.begin());
                 setAesKey(k);
                 return true;
             }},
        };
    });
}

void SimDevice::addStateRecords(const QObject *owner, StateSource source)
{
    // Replacing in place keeps each owner at the position of its first call; on equal keys a later
    // source overwrites an earlier one in saveState and loadState.
    const auto it = std::find_if(stateSources_.begin(), stateSources_.end(), [owner](const auto &s) { return s.first == owner; });
    if (it != stateSources_.end())
        it->second = std::move(source);
    else
        stateSources_.emplace_back(owner, std::move(source));
}

bool SimDevice::stateWatched() const
{
    // The QMetaMethod is looked up once; the result is true only while some receiver is connected
    // to settingsChanged.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&SimDevice::settingsChanged);
    return isSignalConnected(signal);
}

SimState SimDevice::saveState() const
{
    SimState state;
    state.model = identity_.model;
    const auto rule = [this, &state](uint16_t command) {
        if (handlers_.count(command)) return;  // a handler answers it, not the rule
        const auto name = recordNames_.find(command);
        // A command never set reads its factory value through record(); a set command that is also
        // named is visited by both loops and lands once under the same key.
        state.records[SimStateKey(command, name != recordNames_.end() ? name->second : QString())] = record(command);
    };
    for (const auto &[command, bytes] : records_)
        rule(command);
    for (const auto &[command, name] : recordNames_)
        rule(command);
    // Model records come after the rule's, so a source listing the same key replaces the rule's
    // entry.
    for (const auto &[owner, source] : stateSources_) {
        for (const SimStateRecord &r : source()) {
            const QByteArray bytes = r.get();
            if (!bytes.isEmpty()) state.records[r.key] = bytes;  // empty: nothing kept yet
        }
    }
    return state;
}

bool SimDevice::loadState(const SimState &state, SimStateError *error)
{
    const auto fail = [&state, error](const QString &key, const QString &reason) {
        if (error) *error = SimStateError{state.lines.value(key), reason};
        return false;
    };
    if (state.model != identity_.model)
        return fail(QStringLiteral("model"), QString::asprintf("the state is of model 0x%04X, the device is model 0x%04X",
                                                               unsigned(state.model), unsigned(identity_.model)));
    std::map<QString, SimStateRecord> known;
    for (const auto &[owner, source] : stateSources_) {
        for (SimStateRecord &r : source())
            known[r.key] = std::move(r);
    }
    // Every record is checked before the first one is put back.
    std::map<uint16_t, QByteArray> rule;
    std::vector<std::pair<const SimStateRecord *, QByteArray>> kept;
    for (const auto &[key, bytes] : state.records) {
        const auto it = known.find(key);
        if (it != known.end()) {
            if (bytes.size() != it->second.size)
                return fail(key, QStringLiteral("record \"%1\": %2 bytes, %3 expected").arg(key).arg(bytes.size()).arg(it->second.size));
            kept.emplace_back(&it->second, bytes);
            continue;
        }
        QString name;
        const std::optional<uint16_t> command = RuleCommand(key, &name);
        const auto named = command ? recordNames_.find(*command) : recordNames_.end();
        const QString knownName = named != recordNames_.end() ? named->second : QString();
        // Refused when not in rule form, when a handler answers the command, or when the name
        // differs from the one nameRecord gave: "0x0004 serial port" and a bare "0x0004" pass,
        // "0x0004 port" fails. Rule records get no size check.
        if (!command || handlers_.count(*command) || (!name.isEmpty() && name != knownName))
            return fail(key, QStringLiteral("record \"%1\": not a settings record of this device").arg(key));
        rule[*command] = bytes;
    }
    const SimState before = saveState();
    const std::map<uint16_t, QByteArray> recordsBefore = records_;
    for (const auto &[record, bytes] : kept) {
        if (record->set(bytes)) continue;
        // Refused: what was put back so far is undone.
        for (const auto &[r, b] : kept) {
            const auto was = before.records.find(r->key);
            if (was != before.records.end()) r->set(was->second);
        }
        records_ = recordsBefore;
        return fail(record->key, QStringLiteral("record \"%1\": the device refuses %2").arg(record->key, QString::fromLatin1(bytes.toHex().toUpper())));
    }
    // Rule records are written only once every model record was accepted.
    for (const auto &[command, bytes] : rule)
        records_[command] = bytes;
    return true;
}
