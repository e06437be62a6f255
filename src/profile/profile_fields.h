#pragma once
// A record's fields as the profile file shows them, and the checks of a hand-edited
// value: each field's text from the bytes, and whether a value fits its field.
#include <QByteArray>
#include <QString>

#include <optional>

struct WireField;

// The field's value from the record's bytes: numbers and list items in decimal, a flag
// "1" or "0", hexadecimal pairs without blanks ("0A1B"), a text up to its first zero byte.
QString FieldValue(const WireField &field, const QByteArray &bytes);
// Why `value` cannot be the field's (not a number, too wide, not a flag, ...); nothing
// when it fits.
std::optional<QString> FieldMisfit(const WireField &field, const QString &value);
// The record's bytes as the file writes them: hexadecimal pairs with a blank between.
QString BytesText(const QByteArray &bytes);
