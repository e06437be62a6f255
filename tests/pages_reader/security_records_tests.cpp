// Records of the SECURITY page: the link PIN, the encryption type and the key loads,
// with the key texts that must never reach the device.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "link/aes128.h"
#include "pages/reader/security_records.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;
using KeyLoad = std::array<uint8_t, kKeyLoadSize>;

// Turns each pair of hex digits into a byte, dropping an odd last digit; used only on the default
// key texts.
std::vector<uint8_t> Hex(const std::string &digits)
{
    std::vector<uint8_t> v;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        v.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return v;
}

// The set-PIN request holds the serial number as four big-endian bytes and the seed in byte 4, and
// the 0xEE prefill shows bytes 5-7 are zeroed. A serial that is not hexadecimal, or is empty, goes
// out as zero, while a seed over one byte, non-hex or empty is refused under edSetPIN.
TEST(LinkPin, SetPinRequest)
{
    struct Case {
        const char *serial, *seed;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {"1001000A", "AB", {0x10, 0x01, 0x00, 0x0A, 0xAB, 0, 0, 0}},
        {"ffffffff", "0", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0}},
        // A serial number that is not hexadecimal goes out as 0; the seed stays.
        {"1001-00A", "5", {0, 0, 0, 0, 0x05, 0, 0, 0}},
        {"", "7F", {0, 0, 0, 0, 0x7F, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        Bytes8 b;
        b.fill(0xEE);
        ASSERT_FALSE(BuildSetPin({c.serial, c.seed}, b.data()));
        EXPECT_EQ(b, c.bytes);
    }
    for (const char *seed : {"1FF", "zz", ""}) {
        SCOPED_TRACE(seed);
        Bytes8 b{};
        const auto e = BuildSetPin({"10010001", seed}, b.data());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->field, "edSetPIN");
    }
}

// The PIN answer must be exactly eight bytes, with the PIN big-endian in bytes 0-1 shown as four
// uppercase hex digits; two or sixteen bytes decode to nothing.
TEST(LinkPin, AnswerShownAsFourHexDigits)
{
    const Bytes8 answer{0x00, 0xAB, 0, 0, 0, 0, 0, 0};
    const auto pin = DecodePin(answer.data(), answer.size());
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->pin, 0x00AB);
    EXPECT_EQ(pin->text(), "00AB");
    const Bytes8 high{0xBE, 0xEF, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DecodePin(high.data(), 8)->text(), "BEEF");
    EXPECT_FALSE(DecodePin(answer.data(), 2));
    EXPECT_FALSE(DecodePin(answer.data(), 16));
}

// AES wins when both buttons are checked, and the builder writes zeros over bytes 1-7.
TEST(EncryptionType, RadioButtonsToTypeByte)
{
    struct Case {
        bool aes, ses;
        uint8_t type;
    };
    const Case cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 2}};
    for (const auto &c : cases) {
        Bytes8 b;
        b.fill(0xEE);
        BuildEncryptionType(EncryptionTypeFromButtons(c.aes, c.ses), b.data());
        EXPECT_EQ(b, (Bytes8{c.type, 0, 0, 0, 0, 0, 0, 0})) << c.aes << c.ses;
    }
    // The device takes the type with an answer without data.
    const Bytes8 data{};
    EXPECT_TRUE(DecodeEncryptionTypeAnswer(data.data(), 0));
    EXPECT_FALSE(DecodeEncryptionTypeAnswer(data.data(), 8));
}

// A key load is an eight-byte header with type 2 in byte 0 followed by the sixteen key bytes; the
// second half checks that lowercase text gives the device the same bytes ParseAesKeyText gives the
// link.
TEST(KeyLoad, AesKeyRecordIsTheKeyTheLinkUses)
{
    KeyLoad b;
    b.fill(0xEE);
    ASSERT_FALSE(BuildAesKeyLoad(kDefaultAesKeyText, b.data()));
    std::vector<uint8_t> expected{2, 0, 0, 0, 0, 0, 0, 0};
    const auto key = Hex(kDefaultAesKeyText);
    expected.insert(expected.end(), key.begin(), key.end());
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), expected);

    // The same 16 bytes the link reads from the same text for its frames.
    uint8_t linkKey[16] = {};
    ASSERT_TRUE(ParseAesKeyText("00112233445566778899aabbccddeeff", linkKey));
    ASSERT_FALSE(BuildAesKeyLoad("00112233445566778899aabbccddeeff", b.data()));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 8, b.end()), std::vector<uint8_t>(linkKey, linkKey + 16));
}

// The SES load uses type 1 and packs the key bytes and then the public-key bytes after the header.
TEST(KeyLoad, SesRecordKeyThenPublicKey)
{
    KeyLoad b;
    b.fill(0xEE);
    ASSERT_FALSE(BuildSesKeyLoad(kDefaultSesKeyText, kDefaultSesPubText, b.data()));
    std::vector<uint8_t> expected{1, 0, 0, 0, 0, 0, 0, 0};
    for (const char *text : {kDefaultSesKeyText, kDefaultSesPubText}) {
        const auto part = Hex(text);
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), expected);
}

// Sending the pairs that converted plus zeros would lock the device to a key the link
// itself refuses: a key text of any other shape sends nothing.
TEST(KeyLoad, KeyTextsOfAnotherShapeAreRefused)
{
    // Pairs are read in order and the first bad one is quoted, so "E5 37..." fails on " 3" at
    // digits 2-3; a wrong length only has to give some message, hence the empty expected texts.
    const std::string aes = kDefaultAesKeyText;
    struct Case {
        const char *what;
        std::string key, pub;
        bool ses;
        const char *field;
        std::string message;
    };
    const Case cases[] = {
        {"31 digits", aes.substr(0, 31), "", false, "edAESKey", ""},
        {"33 digits", aes + "0", "", false, "edAESKey", ""},
        {"empty", "", "", false, "edAESKey", ""},
        {"pair not hex", "E5597F9S25K8T63L83Y1C9V4Q7I3C8W1", "", false, "edAESKey",
         "'G8' is not a pair of hexadecimal digits"},
        {"blank inside", "E5 37B1A40C2D86F19A7C3E5B2D4F608", "", false, "edAESKey",
         "' 3' is not a pair of hexadecimal digits"},
        {"SES key short", "7C41E9B25A0D36F", kDefaultSesPubText, true, "edSESKey", ""},
        {"SES public key not hex", kDefaultSesKeyText, "D28A4F1C6E93B5O7", true, "edSESPub",
         "'O7' is not a pair of hexadecimal digits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeyLoad b;
        b.fill(0xEE);
        const auto e = c.ses ? BuildSesKeyLoad(c.key, c.pub, b.data()) : BuildAesKeyLoad(c.key, b.data());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->field, c.field);
        if (!c.message.empty()) {
            EXPECT_EQ(e->message, c.message);
        }
        EXPECT_FALSE(e->message.empty());
        // The first and last bytes still holding 0xEE show that a refused key writes nothing.
        EXPECT_EQ(b[0], 0xEE) << "nothing written";
        EXPECT_EQ(b[23], 0xEE) << "nothing written";
    }
}

}  // namespace
