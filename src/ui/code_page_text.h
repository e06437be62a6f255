#pragma once
// Texts that a device keeps as bytes in the character set of the tool's language: the
// single-byte Western code page (windows-1252) for English, GBK for Simplified and
// Big5 for Traditional Chinese (one or two bytes per character). Every page encodes and
// decodes its device texts here (door names, the Wi-Fi network name, pass phrase and
// scan list, the card test's greeting, the LED boards' texts), so each goes out in the
// same set it is read in.
//
// - A character the set lacks is refused with a message naming it, never sent as a
//   stand-in '?' or as UTF-8.
// - Bytes read from a device go back byte for byte when the text is written back
//   unchanged, also bytes the set does not define: a byte that is not (the start of) a
//   character of the set, or a pair whose character the set would write with other
//   bytes, is shown as one private-use character per byte, U+F870 + (byte - 0x80).
//   That block is mapped by none of the three sets (GBK's and Big5's user-defined
//   characters end at U+F848, their byte 0xFF is U+F8F5 and U+F8F8), so such a
//   character can only have come from a byte, and the encoder writes it back as that
//   byte. ASCII bytes are characters in every set and never need it.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

enum class CodePage { Western, Gbk, Big5 };

// 0 English, 1 Simplified Chinese, 2 Traditional Chinese; any other index is English.
CodePage CodePageOfLanguage(int languageIndex);
// "windows-1252", "GBK", "Big5".
const char *CodePageName(CodePage page);

// The private-use character that stands for byte b (0x80..0xFF) the set does not define.
constexpr char16_t kUndefinedByteFirst = 0xF870;
constexpr char16_t UndefinedByteChar(uint8_t b) { return char16_t(kUndefinedByteFirst + (b - 0x80)); }

struct CodePageBytes {
    std::string bytes;  // the text in the code page, when every character has its bytes
    QString error;      // otherwise why not, naming the first character the set lacks,
                        // or saying that the bytes do not fit
    bool ok() const { return error.isEmpty(); }
};
// The text in the code page. A character the set lacks, or more than maxBytes bytes,
// refuses the text (no bytes); the message is in the language of languageIndex.
CodePageBytes EncodeCodePage(const QString &text, CodePage page, int languageIndex = 0,
                             size_t maxBytes = std::numeric_limits<size_t>::max());
// Bytes back to text, every byte kept (see above).
QString DecodeCodePage(std::string_view bytes, CodePage page);

// ---- What pages call: the tool's language picks the set --------------------------------

// A device text typed for a field of at most maxBytes bytes.
CodePageBytes EncodeDeviceText(const QString &text, int languageIndex,
                               size_t maxBytes = std::numeric_limits<size_t>::max());
// A device text as shown: the bytes up to the first zero byte (all when none).
QString DecodeDeviceText(std::string_view bytes, int languageIndex);
QString DecodeDeviceText(const uint8_t *bytes, size_t length, int languageIndex);
