/*
 * Converts a SimState to and from its JSON file and makes records that save and restore themselves
 * through the device's own command answers. Reading checks in turn that the text is JSON, that
 * only the three known fields appear, the format number, the model code and each record's
 * hexadecimal bytes, and stops at the first problem with the line where it was found. Lines are
 * found by searching the raw text for a key as JSON spells it. Writing goes through QSaveFile.
 */
#include "sim_state.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "sim_device.h"

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kModelKey = QStringLiteral("model");
const QString kRecordsKey = QStringLiteral("records");

int LineAt(const QByteArray &json, qsizetype offset)
{
    return int(json.left(offset).count('\n')) + 1;
}

// The line where a key first appears as a JSON string; 0 when it cannot be found.
int LineOfKey(const QByteArray &json, const QString &key)
{
    // The key serialized alone carries the escapes QJsonDocument writes, as SimStateToJson used;
    // the first match anywhere in the text counts.
    const QByteArray quoted = QJsonDocument(QJsonObject{{key, 0}}).toJson(QJsonDocument::Compact);
    // {"KEY":0} -> "KEY" as the file spells it.
    const qsizetype at = json.indexOf(quoted.mid(1, quoted.size() - 4));
    return at < 0 ? 0 : LineAt(json, at);
}

bool IsHexText(const QString &text)
{
    // An empty string passes; callers check the length themselves.
    for (QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

std::optional<uint16_t> ModelCode(const QString &text)
{
    // "0x0103" or "0X0103" gives 0x0103; "0x103" and "0x01030" are refused, so toUInt below cannot
    // fail.
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || text.size() != 6 || !IsHexText(text.mid(2)))
        return std::nullopt;
    return uint16_t(text.mid(2).toUInt(nullptr, 16));
}

}  // namespace

QString SimStateError::text(const QString &file) const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason) : QStringLiteral("%1: %2").arg(file, reason);
}

QString SimStateKey(uint16_t command, const QString &name)
{
    // Four uppercase digits: SimStateKey(0x301, "keypad") is "0x0301 keypad", the form RuleCommand
    // reads back.
    const QString code = QString::asprintf("0x%04X", unsigned(command));
    return name.isEmpty() ? code : code + QLatin1Char(' ') + name;
}

SimStateRecord SimWireRecord(SimDevice &device, const QString &name, uint16_t command, int size,
                             const QByteArray &getData)
{
    // The records hold a raw pointer and work only while the device exists.
    SimDevice *d = &device;
    SimStateRecord r;
    r.key = SimStateKey(command, name);
    r.size = size;
    r.get = [d, command, getData] {
        SimRequest get;
        get.command = command;
        get.data = getData;
        const std::optional<SimAnswer> a = d->execute(get);
        // No answer or any status but Ok gives empty bytes, which saveState takes as nothing kept
        // yet.
        return a && a->status == SimStatus::Ok ? a->data : QByteArray();
    };
    r.set = [d, command](const QByteArray &bytes) {
        SimRequest set;
        set.command = command;
        set.data = bytes;
        const std::optional<SimAnswer> a = d->execute(set);
        return a && a->status == SimStatus::Ok;
    };
    return r;
}

QByteArray SimStateToJson(const SimState &state)
{
    QJsonObject records;
    for (const auto &[key, bytes] : state.records)
        records.insert(key, QString::fromLatin1(bytes.toHex().toUpper()));
    QJsonObject root;
    root.insert(kFormatKey, SimState::kFormat);
    root.insert(kModelKey, QString::asprintf("0x%04X", unsigned(state.model)));
    root.insert(kRecordsKey, records);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SimState> SimStateFromJson(const QByteArray &json, SimStateError *error)
{
    const auto fail = [error](int line, const QString &reason) -> std::optional<SimState> {
        if (error) *error = SimStateError{line, reason};
        return std::nullopt;
    };
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(LineAt(json, parse.offset), QStringLiteral("not JSON: %1").arg(parse.errorString()));
    if (!doc.isObject()) return fail(1, QStringLiteral("a JSON object with \"format\", \"model\" and \"records\" expected"));
    const QJsonObject root = doc.object();
    // Unknown fields are reported before any missing one.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != kFormatKey && it.key() != kModelKey && it.key() != kRecordsKey)
            return fail(LineOfKey(json, it.key()), QStringLiteral("unknown field \"%1\"").arg(it.key()));
    }
    if (!root.contains(kFormatKey)) return fail(1, QStringLiteral("no \"format\""));
    const QJsonValue format = root.value(kFormatKey);
    if (!format.isDouble())
        return fail(LineOfKey(json, kFormatKey), QStringLiteral("\"format\": a number expected"));
    // Compared as a number: 1 and 1.0 pass; a string "1" was refused above.
    if (format.toDouble() != SimState::kFormat)
        return fail(LineOfKey(json, kFormatKey), QStringLiteral("format %1 is not known (this simulator reads format %2)")
                                                      .arg(format.toDouble()).arg(SimState::kFormat));
    SimState state;
    const std::optional<uint16_t> model = ModelCode(root.value(kModelKey).toString());
    if (!model) return fail(root.contains(kModelKey) ? LineOfKey(json, kModelKey) : 1, QStringLiteral("\"model\": a code such as \"0x0101\" expected"));
    state.model = *model;
    state.lines.insert(kModelKey, LineOfKey(json, kModelKey));
    const QJsonValue records = root.value(kRecordsKey);
    if (!records.isObject())
        return fail(root.contains(kRecordsKey) ? LineOfKey(json, kRecordsKey) : 1, QStringLiteral("\"records\": an object of record keys and hexadecimal bytes expected"));
    const QJsonObject list = records.toObject();
    for (auto it = list.begin(); it != list.end(); ++it) {
        const int line = LineOfKey(json, it.key());
        const QString hex = it.value().toString();
        // A non-empty string of hex pairs: "0A1" and "" are refused, "0a1b" gives two bytes.
        if (!it.value().isString() || hex.isEmpty() || hex.size() % 2 != 0 || !IsHexText(hex))
            return fail(line, QStringLiteral("record \"%1\": hexadecimal pairs expected").arg(it.key()));
        state.records[it.key()] = QByteArray::fromHex(hex.toLatin1());
        state.lines.insert(it.key(), line);
    }
    return state;
}

std::optional<SimState> ReadSimStateFile(const QString &path, SimStateError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = SimStateError{0, QStringLiteral("cannot read: %1").arg(file.errorString())};
        return std::nullopt;
    }
    return SimStateFromJson(file.readAll(), error);
}

bool WriteSimStateFile(const QString &path, const SimState &state, QString *error)
{
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit(); any failure leaves the previous file.
    if (!file.open(QIODevice::WriteOnly) || file.write(SimStateToJson(state)) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}
