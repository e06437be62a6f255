#include "code_page_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

CodePage CodePageOfLanguage(int languageIndex)
{
    switch (languageIndex) {
    case 1:
        return CodePage::Gb2312;
    case 2:
        return CodePage::Big5;
    default:
        return CodePage::Western;
    }
}

const char *CodePageName(CodePage page)
{
    switch (page) {
    case CodePage::Gb2312:
        return "GB2312";
    case CodePage::Big5:
        return "Big5";
    case CodePage::Western:
        break;
    }
    return "windows-1252";
}

CodePageBytes EncodeCodePage(const QString &text, CodePage page)
{
    CodePageBytes out;
    // Character by character, so the refusal can name the one the set lacks (the
    // encoder itself would put a '?' in its place and only say that something failed).
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        QStringEncoder encoder(CodePageName(page), QStringConverter::Flag::Stateless);
        const QByteArray b = encoder.encode(one);
        if (!encoder.isValid() || encoder.hasError() || b.isEmpty()) {
            out.bytes.clear();
            out.error = QStringLiteral("'%1' cannot be sent in the %2 character set")
                            .arg(one, QLatin1String(CodePageName(page)));
            return out;
        }
        out.bytes.append(b.constData(), size_t(b.size()));
        i += n;
    }
    return out;
}

QString DecodeCodePage(const std::string &bytes, CodePage page)
{
    QStringDecoder decoder(CodePageName(page), QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
