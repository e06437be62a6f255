// The profile file: written by hand so it reads top to bottom in the catalogue's order
// with each record's fields in the page's order; read with QJsonDocument, and every
// entry checked before the file is used.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "pages/catalogue/catalogue_wire_records.h"
#include "profile.h"
#include "profile_fields.h"

namespace {

// Serialising a one-element array and stripping the brackets gives the string quoted and escaped
// as JSON. For example, a"b becomes "a\"b" with its quotes.
QString Json(const QString &s)
{
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Numbers and list items are written bare, flags as JSON true or false, and hex and text as JSON
// strings. These are the types FieldText accepts back.
QString FieldJson(const WireField &f, const QString &value)
{
    switch (f.kind) {
    case WireKind::Number:
    case WireKind::List:
        return value;
    case WireKind::Flag:
        return value == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    case WireKind::Hex:
    case WireKind::Text:
        return Json(value);
    }
    return Json(value);
}

// Returns the 1-based line number: one more than the count of newlines before offset.
int LineAt(const QByteArray &text, qsizetype offset)
{
    return 1 + int(text.left(offset).count('\n'));
}

// Where each element of the "records" array starts, by a scan that skips strings.
QList<qsizetype> RecordStarts(const QByteArray &text)
{
    QList<qsizetype> starts;
    const qsizetype key = text.indexOf("\"records\"");
    if (key < 0)
        return starts;
    const qsizetype open = text.indexOf('[', key);
    if (open < 0)
        return starts;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (depth == 0 && c == '{')
                starts << i;
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                break;
            --depth;
        }
    }
    return starts;
}

// Holds a reference to the file's text, so that text has to outlive the Locator. starts is
// computed once, when the Locator is built.
struct Locator {
    const QByteArray &text;
    QList<qsizetype> starts = RecordStarts(text);

    int key(const char *name) const
    {
        // Uses the first occurrence of the quoted key anywhere in the text, or returns 0 when the
        // key is absent.
        const qsizetype at = text.indexOf(QByteArray("\"") + name + '"');
        return at < 0 ? 0 : LineAt(text, at);
    }
    // The line of the entry's name (of its opening brace when it has none).
    int entry(int index) const
    {
        // An index with no known start gives 0, meaning the whole file.
        if (index >= starts.size())
            return 0;
        const qsizetype at = find(index, QStringLiteral("name"));
        return LineAt(text, at >= 0 ? at : starts[index]);
    }
    // The line of a key inside the entry; the entry's line when it is not found.
    int inEntry(int index, const QString &name) const
    {
        const qsizetype at = index < starts.size() ? find(index, name) : -1;
        return at >= 0 ? LineAt(text, at) : entry(index);
    }
    qsizetype find(int index, const QString &name) const
    {
        // The search stops at the next entry's start, so a key is never found inside a later
        // entry.
        const qsizetype end = index + 1 < starts.size() ? starts[index + 1] : text.size();
        const qsizetype at = text.indexOf(Json(name).toUtf8(), starts[index]);
        return at >= 0 && at < end ? at : -1;
    }
};

std::optional<QByteArray> BytesFromText(const QString &text)
{
    // Accepts pairs of hex digits with optional blanks between them, such as "0a 1B". An odd count
    // like "0A1" is refused. An empty text matches and gives no bytes.
    static const QRegularExpression pairs(QStringLiteral("^\\s*([0-9A-Fa-f]{2}\\s*)*$"));
    if (!pairs.match(text).hasMatch())
        return std::nullopt;
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return QByteArray::fromHex(compact.toLatin1());
}

std::optional<uint32_t> HexNumber(QString text, int maxDigits)
{
    // An optional 0x prefix is accepted. For example, "0x0103" gives 259. Too many digits, or an
    // empty text, give nothing.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (text.size() > maxDigits || !hex.match(text).hasMatch())
        return std::nullopt;
    return uint32_t(text.toULongLong(nullptr, 16));
}

// A field's JSON value as the text FieldValue gives; nothing when its kind is wrong.
std::optional<QString> FieldText(const WireField &f, const QJsonValue &v)
{
    switch (f.kind) {
    case WireKind::Number:
    case WireKind::List: {
        // Numbers may also be given as strings. These pass through unchanged, and FieldMisfit then
        // checks them as digits.
        if (!v.isDouble())
            return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
        const double d = v.toDouble();
        // Past 2^53 a JSON number is no longer exact; FieldMisfit refuses the text.
        if (d < 0 || d > 9007199254740992.0 || d != double(qint64(d)))
            return QString::number(d, 'g', 17);
        return QString::number(qint64(d));
    }
    case WireKind::Flag:
        // Only JSON booleans are accepted for a flag, so 1 or "1" is refused here.
        if (!v.isBool())
            return std::nullopt;
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case WireKind::Hex:
    case WireKind::Text:
        if (!v.isString())
            return std::nullopt;
        return v.toString();
    }
    return std::nullopt;
}

const char *KindWanted(WireKind kind)
{
    switch (kind) {
    case WireKind::Number:
    case WireKind::List: return "a whole number";
    case WireKind::Flag: return "true or false";
    case WireKind::Hex: return "a text of hexadecimal digits";
    case WireKind::Text: return "a text";
    }
    return "";
}

}  // namespace

// Fields come in the catalogue layout's order, each computed from the bytes.
QList<ProfileField> DecodeFields(const WireRecord &record, const QByteArray &bytes)
{
    QList<ProfileField> fields;
    for (const WireField &f : record.fields)
        fields << ProfileField{QString::fromUtf8(f.name), FieldValue(f, bytes)};
    return fields;
}

// The text is built by hand, so keys appear in a fixed order and records appear in the order of
// entries.
QByteArray WriteProfile(const Profile &p)
{
    QString s;
    s += QStringLiteral("{\n  \"format\": %1,\n").arg(Profile::kFormat);
    // The model is written as 0x and four hex digits, which is what ReadProfile's HexNumber(…, 4)
    // accepts.
    s += QStringLiteral("  \"model\": \"%1\",\n").arg(QString::asprintf("0x%04X", p.model));
    s += QStringLiteral("  \"modelName\": %1,\n").arg(Json(p.modelName));
    s += QStringLiteral("  \"firmwareName\": %1,\n").arg(Json(p.firmwareName));
    s += QStringLiteral("  \"firmwareVersion\": %1,\n").arg(Json(p.firmwareVersion));
    // The serial is written as eight hex digits with no prefix. HexNumber reads it with or without
    // a prefix.
    s += QStringLiteral("  \"serial\": \"%1\",\n").arg(QString::asprintf("%08X", p.serial));
    s += QStringLiteral("  \"readAt\": %1,\n").arg(Json(p.readAt.toUTC().toString(Qt::ISODate)));
    s += QStringLiteral("  \"records\": [");
    for (qsizetype i = 0; i < p.entries.size(); ++i) {
        const ProfileEntry &e = p.entries[i];
        s += i == 0 ? QStringLiteral("\n") : QStringLiteral(",\n");
        s += QStringLiteral("    {\n      \"name\": %1,\n").arg(Json(e.name));
        s += QStringLiteral("      \"command\": \"%1\",\n").arg(QString::asprintf("0x%04X", e.command));
        const WireRecord *rec = FindWireRecord(e.name.toStdString());
        // An entry with no catalogue layout has no fields to write, so it is written as not read.
        if (!e.read || !rec) {
            s += QStringLiteral("      \"notRead\": %1\n    }").arg(Json(e.reason.isEmpty() ? QStringLiteral("not read") : e.reason));
            continue;
        }
        s += QStringLiteral("      \"bytes\": \"%1\",\n      \"fields\": {").arg(BytesText(e.bytes));
        bool first = true;
        for (const WireField &f : rec->fields) {
            s += first ? QStringLiteral("\n") : QStringLiteral(",\n");
            first = false;
            // Each field's value is computed from the same bytes written above, so a file written
            // here passes the agreement check in ReadProfile.
            s += QStringLiteral("        %1: %2").arg(Json(QString::fromUtf8(f.name)), FieldJson(f, FieldValue(f, e.bytes)));
        }
        s += QStringLiteral("\n      }\n    }");
    }
    // An empty list closes on the same line as "[]".
    s += p.entries.isEmpty() ? QStringLiteral("]\n}\n") : QStringLiteral("\n  ]\n}\n");
    return s.toUtf8();
}

std::variant<Profile, ProfileFileError> ReadProfile(const QByteArray &json)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return ProfileFileError{LineAt(json, parse.offset), QStringLiteral("not a settings file: %1").arg(parse.errorString())};
    if (!doc.isObject())
        return ProfileFileError{1, QStringLiteral("not a settings file: a JSON object expected")};
    // The Locator is used only to give error lines. The values themselves come from the parsed
    // document.
    const Locator where{json};
    const QJsonObject top = doc.object();
    if (!top.contains(QLatin1String("format")))
        return ProfileFileError{1, QStringLiteral("not a settings file: no \"format\"")};
    // A format that is not a number reads as -1 and is refused. This includes the string "1".
    if (top.value(QLatin1String("format")).toDouble(-1) != Profile::kFormat)
        return ProfileFileError{where.key("format"),
                                QStringLiteral("unknown format %1: this tool reads format %2")
                                    .arg(top.value(QLatin1String("format")).toVariant().toString())
                                    .arg(Profile::kFormat)};

    Profile p;
    // The model is required. If it is missing, toString gives an empty text and HexNumber refuses
    // it.
    const auto model = HexNumber(top.value(QLatin1String("model")).toString(), 4);
    if (!model)
        return ProfileFileError{where.key("model"), QStringLiteral("\"model\": a model code like \"0x0103\" expected")};
    p.model = uint16_t(*model);
    const auto serial = HexNumber(top.value(QLatin1String("serial")).toString(), 8);
    // The serial is optional, and reads as 0 when absent. One that is present but malformed is
    // refused.
    if (top.contains(QLatin1String("serial")) && !serial)
        return ProfileFileError{where.key("serial"), QStringLiteral("\"serial\": 8 hexadecimal digits expected")};
    p.serial = serial.value_or(0);
    p.modelName = top.value(QLatin1String("modelName")).toString();
    p.firmwareName = top.value(QLatin1String("firmwareName")).toString();
    p.firmwareVersion = top.value(QLatin1String("firmwareVersion")).toString();
    // A missing or unparseable readAt gives an invalid time and is not refused.
    p.readAt = QDateTime::fromString(top.value(QLatin1String("readAt")).toString(), Qt::ISODate).toUTC();
    if (!top.value(QLatin1String("records")).isArray())
        return ProfileFileError{where.key("records"), QStringLiteral("\"records\": a list of records expected")};

    const QJsonArray records = top.value(QLatin1String("records")).toArray();
    QSet<QString> seen;
    for (int i = 0; i < records.size(); ++i) {
        // The entry's line is looked up before any check, so every refusal below can point at it.
        const int line = where.entry(i);
        if (!records[i].isObject())
            return ProfileFileError{line, QStringLiteral("record %1: an object expected").arg(i + 1)};
        const QJsonObject o = records[i].toObject();
        const QString name = o.value(QLatin1String("name")).toString();
        const WireRecord *rec = FindWireRecord(name.toStdString());
        if (!rec)
            return ProfileFileError{line, QStringLiteral("unknown record '%1'").arg(name)};
        // A record listed twice is refused.
        if (seen.contains(name))
            return ProfileFileError{line, QStringLiteral("record '%1' is listed twice").arg(name)};
        seen.insert(name);
        const auto command = HexNumber(o.value(QLatin1String("command")).toString(), 4);
        // The command has to match the catalogue's code for the record. A missing command is
        // refused.
        if (!command || *command != rec->command)
            return ProfileFileError{where.inEntry(i, QStringLiteral("command")),
                                    QStringLiteral("record '%1': command %2 expected")
                                        .arg(name, QString::asprintf("0x%04X", rec->command))};
        ProfileEntry e;
        e.name = name;
        e.command = rec->command;
        // A notRead entry keeps no bytes or fields. Any bytes or fields it holds are not checked.
        if (o.contains(QLatin1String("notRead"))) {
            e.read = false;
            e.reason = o.value(QLatin1String("notRead")).toString();
            p.entries << e;
            continue;
        }
        const auto bytes = BytesFromText(o.value(QLatin1String("bytes")).toString());
        // The isString check is needed because a missing or non-string value reads as an empty
        // text. BytesFromText accepts an empty text, giving zero bytes.
        if (!o.value(QLatin1String("bytes")).isString() || !bytes)
            return ProfileFileError{where.inEntry(i, QStringLiteral("bytes")),
                                    QStringLiteral("record '%1': \"bytes\" must be hexadecimal pairs").arg(name)};
        // The byte count has to equal the record's size exactly, for example 8 for an 8-byte
        // record.
        if (bytes->size() != rec->size)
            return ProfileFileError{where.inEntry(i, QStringLiteral("bytes")),
                                    QStringLiteral("record '%1': %2 bytes, the record has %3")
                                        .arg(name)
                                        .arg(bytes->size())
                                        .arg(rec->size)};
        e.bytes = *bytes;
        const QJsonObject fields = o.value(QLatin1String("fields")).toObject();
        QSet<QString> known;
        for (const WireField &f : rec->fields) {
            const QString fname = QString::fromUtf8(f.name);
            known.insert(fname);
            const int fline = where.inEntry(i, fname);
            const auto refuse = [&](const QString &why) {
                return ProfileFileError{fline, QStringLiteral("record '%1', field '%2': %3").arg(name, fname, why)};
            };
            // Every field in the catalogue layout has to be present.
            if (!fields.contains(fname))
                return refuse(QStringLiteral("missing"));
            const auto value = FieldText(f, fields.value(fname));
            if (!value)
                return refuse(QStringLiteral("%1 expected").arg(QLatin1String(KindWanted(f.kind))));
            if (const auto misfit = FieldMisfit(f, *value))
                return refuse(*misfit);
            const QString fromBytes = FieldValue(f, e.bytes);
            // Hex is compared in upper case, because FieldValue upper-cases it. So "0a1b" agrees
            // with bytes 0A 1B.
            const QString given = f.kind == WireKind::Hex ? value->toUpper() : *value;
            // The bytes are what gets written. A field that says 5 where the bytes hold 6 refuses
            // the whole file.
            if (given != fromBytes)
                return refuse(QStringLiteral("%1 disagrees with the bytes, which hold %2").arg(*value, fromBytes));
            // The stored text is the one computed from the bytes, so hex fields keep the
            // upper-case form.
            e.fields << ProfileField{fname, fromBytes};
        }
        // Any key under fields that the layout lacks is refused.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!known.contains(it.key()))
                return ProfileFileError{where.inEntry(i, it.key()),
                                        QStringLiteral("record '%1': unknown field '%2'").arg(name, it.key())};
        // Only entries that passed every check are added.
        p.entries << e;
    }
    return p;
}
