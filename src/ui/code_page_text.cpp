#include "code_page_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

#include "ui_text.h"

namespace {

bool IsUndefinedByteChar(char32_t c)
{
    return c >= kUndefinedByteFirst && c <= UndefinedByteChar(0xFF);
}

// The set's encoding of one character, when it has one that decodes back to the same
// character (a "best fit" stand-in does not count).
std::optional<QByteArray> EncodeOne(const QString &one, CodePage page)
{
    QStringEncoder encoder(CodePageName(page), QStringConverter::Flag::Stateless);
    const QByteArray b = encoder.encode(one);
    if (!encoder.isValid() || encoder.hasError() || b.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(CodePageName(page), QStringConverter::Flag::Stateless);
    const QString back = decoder.decode(b);
    if (decoder.hasError() || back != one)
        return std::nullopt;
    return b;
}

enum class Sequence { Character, OtherBytes, Undefined };

// Whether bytes are one character of the set that the set writes with the same bytes.
Sequence DecodeOne(std::string_view bytes, CodePage page, QString &out)
{
    QStringDecoder decoder(CodePageName(page), QStringConverter::Flag::Stateless);
    out = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError() || out.isEmpty() || out.contains(QChar(QChar::ReplacementCharacter)))
        return Sequence::Undefined;
    const bool onePoint = out.size() == 1 || (out.size() == 2 && out.at(0).isHighSurrogate());
    if (!onePoint || IsUndefinedByteChar(out.at(0).unicode()))
        return Sequence::Undefined;
    const auto back = EncodeOne(out, page);
    if (!back || back->toStdString() != bytes)
        return Sequence::OtherBytes;
    return Sequence::Character;
}

// Whether the decoder shows byte b (0x80..0xFF) as its private-use character: it is
// no character on its own.
bool ShownAsUndefined(uint8_t b, CodePage page)
{
    QString one;
    const char c = char(b);
    return DecodeOne(std::string_view(&c, 1), page, one) != Sequence::Character;
}

}  // namespace

CodePage CodePageOfLanguage(int languageIndex)
{
    switch (languageIndex) {
    case 1:
        return CodePage::Gbk;
    case 2:
        return CodePage::Big5;
    default:
        return CodePage::Western;
    }
}

const char *CodePageName(CodePage page)
{
    switch (page) {
    case CodePage::Gbk:
        return "GBK";
    case CodePage::Big5:
        return "Big5";
    case CodePage::Western:
        break;
    }
    return "windows-1252";
}

CodePageBytes EncodeCodePage(const QString &text, CodePage page, int languageIndex, size_t maxBytes)
{
    CodePageBytes out;
    const auto refuse = [&](const QString &one) {
        out.bytes.clear();
        out.error = Text(TextId::TextCharacterNotInSet, languageIndex).arg(one, QLatin1String(CodePageName(page)));
        return out;
    };
    // Character by character, so the refusal can name the one the set lacks (the
    // encoder itself would put a '?' in its place and only say that something failed).
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype n = pair ? 2 : 1;
        const QString one = text.mid(i, n);
        i += n;
        const char16_t c = one.at(0).unicode();
        if (c < 0x80) {
            out.bytes.push_back(char(c));
            continue;
        }
        if (IsUndefinedByteChar(c)) {
            // Only a byte the decoder would show this way: in English every byte is a
            // character, so these stand for nothing there.
            const uint8_t b = uint8_t(0x80 + (c - kUndefinedByteFirst));
            if (!ShownAsUndefined(b, page))
                return refuse(one);
            out.bytes.push_back(char(b));
            continue;
        }
        const auto b = EncodeOne(one, page);
        if (!b)
            return refuse(one);
        out.bytes.append(b->constData(), size_t(b->size()));
    }
    if (out.bytes.size() > maxBytes) {
        out.error = Text(TextId::TextTooLongForField, languageIndex)
                        .arg(QString::number(out.bytes.size()), QString::number(maxBytes));
        out.bytes.clear();
    }
    return out;
}

QString DecodeCodePage(std::string_view bytes, CodePage page)
{
    QString out;
    out.reserve(qsizetype(bytes.size()));
    QString one;
    // One byte on its own: its character, or the private-use character standing for it.
    const auto appendByte = [&](size_t at) {
        const uint8_t b = uint8_t(bytes[at]);
        if (b < 0x80)
            out += QChar(char16_t(b));
        else if (DecodeOne(bytes.substr(at, 1), page, one) == Sequence::Character)
            out += one;
        else
            out += QChar(UndefinedByteChar(b));
    };
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b < 0x80 || page == CodePage::Western || i + 1 == bytes.size() ||
            DecodeOne(bytes.substr(i, 1), page, one) == Sequence::Character) {
            appendByte(i);
            ++i;
            continue;
        }
        const Sequence two = DecodeOne(bytes.substr(i, 2), page, one);
        if (two == Sequence::Character) {
            out += one;
            i += 2;
            continue;
        }
        if (two == Sequence::OtherBytes) {
            // A character the set writes with another pair: both bytes kept as they
            // are, each on its own.
            out += QChar(UndefinedByteChar(b));
            appendByte(i + 1);
            i += 2;
            continue;
        }
        // No character starts here: the byte alone, and the next one on its own.
        out += QChar(UndefinedByteChar(b));
        ++i;
    }
    return out;
}

CodePageBytes EncodeDeviceText(const QString &text, int languageIndex, size_t maxBytes)
{
    return EncodeCodePage(text, CodePageOfLanguage(languageIndex), languageIndex, maxBytes);
}

QString DecodeDeviceText(std::string_view bytes, int languageIndex)
{
    return DecodeCodePage(bytes.substr(0, std::min(bytes.size(), bytes.find('\0'))), CodePageOfLanguage(languageIndex));
}

QString DecodeDeviceText(const uint8_t *bytes, size_t length, int languageIndex)
{
    return DecodeDeviceText(std::string_view(reinterpret_cast<const char *>(bytes), length), languageIndex);
}
