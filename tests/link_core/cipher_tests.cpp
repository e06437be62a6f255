// CRC-16, AES-128 and SES-Corvid against known vectors.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "aes128.h"
#include "crc16.h"
#include "ses.h"

namespace {

// Reads 32 hex digits two at a time into 16 bytes; the text must hold at least 32 characters, and
// std::stoul throws on a pair with no leading hex digit.
std::array<uint8_t, 16> Hex16(const char *hex)
{
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < 16; ++i) b[i] = uint8_t(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    return b;
}

}  // namespace

TEST(Crc16, KermitCheckValue)
{
    const char *s = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t *>(s), 9), 0x2189);
    // With length zero no byte is read and the result is 0.
    EXPECT_EQ(Crc16(nullptr, 0), 0);
}

TEST(Aes128, Fips197AppendixC1BothWays)
{
    const auto key = Hex16("000102030405060708090a0b0c0d0e0f");
    const auto plain = Hex16("00112233445566778899aabbccddeeff");
    const auto cipher = Hex16("69c4e0d86a7b0430d8cdb78070b4c55a");
    AesKeySchedule ks;
    AesExpandKey(key.data(), ks);

    auto buf = plain;
    // In place, both ways: decrypting the known ciphertext must give back the plaintext.
    AesEncrypt(ks, buf.data(), 16);
    EXPECT_EQ(buf, cipher);
    AesDecrypt(ks, buf.data(), 16);
    EXPECT_EQ(buf, plain);
}

TEST(Aes128, PartialLengthProcessesWholeLastBlock)
{
    AesKeySchedule ks;
    AesExpandKey(Hex16("000102030405060708090a0b0c0d0e0f").data(), ks);
    uint8_t buf[32] = {};
    uint8_t ref[32] = {};
    // A length of 17 is rounded up to two whole blocks, so all 32 bytes change just as with length
    // 32; the buffer must hold the rounded length.
    AesEncrypt(ks, buf, 17);
    AesEncrypt(ks, ref, 32);
    EXPECT_EQ(0, std::memcmp(buf, ref, 32));
}

TEST(Aes128, KeyTextOf32Characters)
{
    uint8_t key[16] = {};
    ASSERT_TRUE(ParseAesKeyText("E574E42BA4833B69790EED596BF8102C", key));
    EXPECT_EQ(0, std::memcmp(key, Hex16("E574E42BA4833B69790EED596BF8102C").data(), 16));
}

TEST(Aes128, KeyTextOf31CharactersTakesLastDigitAlone)
{
    uint8_t key[16] = {};
    // Thirty characters fill key[0] through key[14]; the lone 31st digit becomes the low nibble of
    // key[15], so '0' gives 0x00 and 'a' gives 0x0A.
    ASSERT_TRUE(ParseAesKeyText("E50A62D448417F17857B670A7997C55", key));
    EXPECT_EQ(key[14], 0xF6);
    EXPECT_EQ(key[15], 0x00);
    ASSERT_TRUE(ParseAesKeyText("E5240I9I38R5O56T45D8I8C4G3D6Y4q", key));
    EXPECT_EQ(key[15], 0x0A);
}

TEST(Aes128, KeyTextFailures)
{
    uint8_t key[16] = {};
    std::string bad;
    // Thirty characters report just "0x"; otherwise the text reported is "0x" and the first pair
    // that fails, a space included.
    EXPECT_FALSE(ParseAesKeyText("E5D1826659A87CCA763E6E1690F17C", key, &bad));  // 30 chars
    EXPECT_EQ(bad, "0x");
    EXPECT_FALSE(ParseAesKeyText("E5074D4N44M8S04G09B6W0J5P4VMK354", key, &bad));
    EXPECT_EQ(bad, "0xDZ");
    EXPECT_FALSE(ParseAesKeyText("E5937B1A40C2D86F19A7C3E5B2D F608", key, &bad));
    EXPECT_EQ(bad, "0xD ");
    EXPECT_FALSE(ParseAesKeyText("", key));  // no badText wanted: must not crash
}

TEST(Ses, TransposeOfZeros)
{
    const uint8_t zero[8] = {};
    uint8_t out[8];
    SesTranspose(zero, out);
    // The last output byte comes out complemented: all zeros give 0xFF here.
    const uint8_t expect[8] = {0, 0, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_EQ(0, std::memcmp(out, expect, 8));
}

TEST(Ses, TransposeBitLayout)
{
    // bit k of out[j] = bit (7 - j) of in[k]: in[2] = 0x80 lands in bit 2 of out[0].
    const uint8_t in[8] = {0, 0, 0x80, 0, 0, 0, 0, 0};
    uint8_t out[8];
    SesTranspose(in, out);
    const uint8_t expect[8] = {0x04, 0, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_EQ(0, std::memcmp(out, expect, 8));
}

TEST(Ses, TransposeAndInverseRoundTrip)
{
    const uint8_t in[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    uint8_t t[8], back[8];
    SesTranspose(in, t);
    // By the bit rule, out[0] takes bit 7 of each input, set in the last four bytes: 0xF0. out[7]
    // takes bit 0, set in all eight, and complemented gives 0x00.
    const uint8_t expect[8] = {0xF0, 0xCC, 0xAA, 0x00, 0xF0, 0xCC, 0xAA, 0x00};
    EXPECT_EQ(0, std::memcmp(t, expect, 8));
    SesTransposeInverse(t, back);
    EXPECT_EQ(0, std::memcmp(back, in, 8));
}

TEST(Ses, DerivedKeys)
{
    // Reference values computed independently from the derivation steps.
    const SesKeys &k = DeriveSesKeys();
    const uint8_t decode[8] = {0x5E, 0x1D, 0x82, 0xC5, 0xDB, 0xF2, 0xED, 0x7B};
    const uint8_t encode[8] = {0x52, 0x81, 0xF9, 0x37, 0xED, 0x6D, 0x81, 0x7A};
    EXPECT_EQ(0, std::memcmp(k.decode, decode, 8));
    EXPECT_EQ(0, std::memcmp(k.encode, encode, 8));
}

TEST(Ses, EncodeDecodeRoundTripWithSameKey)
{
    const uint8_t *key = DeriveSesKeys().encode;
    uint8_t buf[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0};
    uint8_t orig[16];
    std::memcpy(orig, buf, 16);
    // Length 11 is rounded up to whole 8-byte blocks, so the buffer must hold 16 bytes.
    SesEncode(buf, 11, key);  // two whole blocks
    EXPECT_NE(0, std::memcmp(buf, orig, 16));
    // Decoding with the same key restores all 16 bytes.
    SesDecode(buf, 11, key);
    EXPECT_EQ(0, std::memcmp(buf, orig, 16));
}
