/*
 * Turns a record's bytes into the text of each field, and checks hand-edited text against a
 * field's kind and width. FieldValue and FieldMisfit use the same formats: decimal for numbers and
 * list items, "0" or "1" for flags, upper-case hex pairs, and Latin-1 text. That shared format
 * lets the profile reader compare the file's text with FieldValue's output directly. Each field is
 * found by the offset and width in its WireField.
 */
#include "profile_fields.h"

#include <QRegularExpression>

#include "pages/catalogue/catalogue_wire_records.h"

namespace {

uint64_t MaxOf(uint8_t width)
{
    // Width 1 gives 0xFF and width 2 gives 0xFFFF. At 8 bytes the shift would be 64 bits, which is
    // too wide for uint64_t, so all ones is returned instead.
    return width >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * width)) - 1;
}

uint64_t NumberAt(const WireField &f, const QByteArray &bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < f.width; ++i) {
        // A little-endian field is read from its last byte backwards. For example, bytes 34 12 at
        // width 2 give 0x1234, which is 4660.
        const int at = f.littleEndian ? f.offset + f.width - 1 - i : f.offset + i;
        v = (v << 8) | uint8_t(bytes.at(at));
    }
    return v;
}

}  // namespace

QString FieldValue(const WireField &f, const QByteArray &bytes)
{
    // A record too short for the field gives an empty text.
    if (bytes.size() < f.offset + f.width)
        return QString();
    switch (f.kind) {
    case WireKind::Number:
    case WireKind::List:
        return QString::number(NumberAt(f, bytes));
    case WireKind::Flag:
        // A flag is a single bit, f.bit, of the byte at f.offset.
        return (uint8_t(bytes.at(f.offset)) >> f.bit) & 1 ? QStringLiteral("1") : QStringLiteral("0");
    case WireKind::Hex:
        return QString::fromLatin1(bytes.mid(f.offset, f.width).toHex().toUpper());
    case WireKind::Text: {
        // Byte for byte: a text in any code page survives the round trip through the file.
        const QByteArray t = bytes.mid(f.offset, f.width);
        const qsizetype end = t.indexOf('\0');
        // The text ends at the first zero byte, or runs the full width when there is none.
        return QString::fromLatin1(end < 0 ? t : t.left(end));
    }
    }
    return QString();
}

std::optional<QString> FieldMisfit(const WireField &f, const QString &value)
{
    switch (f.kind) {
    case WireKind::Number:
    case WireKind::List: {
        // Only 1 to 20 plain digits pass, so signs, blanks and decimal points are refused.
        // toULongLong then refuses anything above 2^64-1.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
        bool ok = false;
        const qulonglong v = value.toULongLong(&ok);
        if (!digits.match(value).hasMatch() || !ok)
            return QStringLiteral("'%1' is not a whole number").arg(value);
        if (v > MaxOf(f.width))
            return QStringLiteral("%1 does not fit %2 byte(s) (0 to %3)").arg(value).arg(f.width).arg(MaxOf(f.width));
        return std::nullopt;
    }
    case WireKind::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return QStringLiteral("'%1' is not a flag (true or false)").arg(value);
        return std::nullopt;
    case WireKind::Hex: {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
        if (!hex.match(value).hasMatch())
            return QStringLiteral("'%1' is not hexadecimal").arg(value);
        // There must be exactly two digits per byte. For example, width 3 needs 6 digits.
        if (value.size() != 2 * f.width)
            return QStringLiteral("'%1' has %2 digits, %3 expected").arg(value).arg(value.size()).arg(2 * f.width);
        return std::nullopt;
    }
    case WireKind::Text:
        // Each character has to be one Latin-1 byte other than zero, because FieldValue stops a
        // text at its first zero byte.
        for (const QChar c : value)
            if (c.unicode() > 0xFF || c.unicode() == 0)
                return QStringLiteral("'%1' holds a character the device text cannot carry").arg(value);
        if (value.size() > f.width)
            return QStringLiteral("'%1' is longer than %2 characters").arg(value).arg(f.width);
        return std::nullopt;
    }
    return std::nullopt;
}

QString BytesText(const QByteArray &bytes)
{
    // For example, bytes 0x0A and 0x1B give "0A 1B".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
