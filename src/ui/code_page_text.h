#pragma once
// Texts that a device keeps as bytes in the character set of the tool's language: the
// single-byte Western code page for English, GB2312 for Simplified and Big5 for
// Traditional Chinese (one or two bytes per character). A character the set lacks is
// refused with a message naming it, never sent as a stand-in '?'.
#include <QString>
#include <optional>
#include <string>

enum class CodePage { Western, Gb2312, Big5 };

// 0 English, 1 Simplified Chinese, 2 Traditional Chinese; any other index is English.
CodePage CodePageOfLanguage(int languageIndex);
// "windows-1252", "GB2312", "Big5".
const char *CodePageName(CodePage page);

struct CodePageBytes {
    std::string bytes;  // the text in the code page, when every character has its bytes
    QString error;      // otherwise why not, naming the first character the set lacks
    bool ok() const { return error.isEmpty(); }
};
CodePageBytes EncodeCodePage(const QString &text, CodePage page);

// Bytes back to text; a byte sequence the set does not define becomes U+FFFD.
QString DecodeCodePage(const std::string &bytes, CodePage page);
