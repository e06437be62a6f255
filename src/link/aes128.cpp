/*
 * AES-128 in ECB mode, working in place on 16-byte blocks. AesExpandKey turns a 16-byte key into
 * 11 round keys of 16 bytes each, stored back to back in AesKeySchedule::round, and it must run
 * before AesEncrypt or AesDecrypt. Each block passes through EncryptBlock or DecryptBlock, which
 * use the round key at offset 16·r for round r. Multiplication in GF(2^8) is built from Xtime and
 * Mul. ParseAesKeyText turns the hex key text into the 16 key bytes.
 */
#include "aes128.h"

#include <cstring>

#include "text_convert.h"

namespace {

constexpr uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// Built at compile time by swapping index and value of kSbox: entry kSbox[i] receives i. This
// gives an inverse only because kSbox holds each byte value exactly once.
struct InvSbox {
    uint8_t t[256];
    constexpr InvSbox() : t{}
    {
        for (int i = 0; i < 256; ++i) t[kSbox[i]] = uint8_t(i);
    }
};
constexpr InvSbox kInv{};

// Multiplies by 2 in GF(2^8), reducing by 0x1B when the top bit falls off. For example 0x57
// becomes 0xAE, and 0x80 becomes 0x1B.
constexpr uint8_t Xtime(uint8_t x) { return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Shift-and-add multiplication: for each set bit of b, the current multiple of a is XORed in. For
// b = 9 (binary 1001), r = a ^ Xtime(Xtime(Xtime(a))), which is 9·a.
constexpr uint8_t Mul(uint8_t a, uint8_t b)
{
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return r;
}

// State is column-major, as in FIPS-197: s[r + 4c].
void AddRoundKey(uint8_t s[16], const uint8_t *rk)
{
    for (int i = 0; i < 16; ++i) s[i] ^= rk[i];
}

void SubBytes(uint8_t s[16])
{
    for (int i = 0; i < 16; ++i) s[i] = kSbox[s[i]];
}

void InvSubBytes(uint8_t s[16])
{
    for (int i = 0; i < 16; ++i) s[i] = kInv.t[s[i]];
}

// Rotates row r left by r columns. The byte of row r in column c comes from column (c + r) mod 4,
// so for row 1, column 0 takes column 1's byte. The result is built in t because the update cannot
// be done in place.
void ShiftRows(uint8_t s[16])
{
    uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r + 4 * c] = s[r + 4 * ((c + r) % 4)];
    std::memcpy(s, t, 16);
}

// Uses the same index mapping as ShiftRows with source and target swapped, so each row rotates
// right by r.
void InvShiftRows(uint8_t s[16])
{
    uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r + 4 * ((c + r) % 4)] = s[r + 4 * c];
    std::memcpy(s, t, 16);
}

// Multiplies each column by the circulant matrix with first row 2, 3, 1, 1. Xtime(a) ^ a is 3·a.
void MixColumns(uint8_t s[16])
{
    for (int c = 0; c < 4; ++c) {
        uint8_t *col = s + 4 * c;
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = uint8_t(Xtime(a0) ^ (Xtime(a1) ^ a1) ^ a2 ^ a3);
        col[1] = uint8_t(a0 ^ Xtime(a1) ^ (Xtime(a2) ^ a2) ^ a3);
        col[2] = uint8_t(a0 ^ a1 ^ Xtime(a2) ^ (Xtime(a3) ^ a3));
        col[3] = uint8_t((Xtime(a0) ^ a0) ^ a1 ^ a2 ^ Xtime(a3));
    }
}

// Uses the inverse matrix with coefficients 14, 11, 13 and 9. These have no short Xtime form, so
// the general Mul is used.
void InvMixColumns(uint8_t s[16])
{
    for (int c = 0; c < 4; ++c) {
        uint8_t *col = s + 4 * c;
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = uint8_t(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
        col[1] = uint8_t(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
        col[2] = uint8_t(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
        col[3] = uint8_t(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
    }
}

// Round 0 only adds the round key, rounds 1 to 9 are full rounds, and round 10 skips MixColumns
// and uses the last round key at offset 160.
void EncryptBlock(const AesKeySchedule &ks, uint8_t s[16])
{
    AddRoundKey(s, ks.round);
    for (int r = 1; r < 10; ++r) {
        SubBytes(s);
        ShiftRows(s);
        MixColumns(s);
        AddRoundKey(s, ks.round + 16 * r);
    }
    SubBytes(s);
    ShiftRows(s);
    AddRoundKey(s, ks.round + 160);
}

// Runs the encryption steps backwards. Within each round InvMixColumns comes after AddRoundKey,
// which is the reverse of the order in encryption.
void DecryptBlock(const AesKeySchedule &ks, uint8_t s[16])
{
    AddRoundKey(s, ks.round + 160);
    for (int r = 9; r >= 1; --r) {
        InvShiftRows(s);
        InvSubBytes(s);
        AddRoundKey(s, ks.round + 16 * r);
        InvMixColumns(s);
    }
    InvShiftRows(s);
    InvSubBytes(s);
    AddRoundKey(s, ks.round);
}

}  // namespace

// Produces 44 words of 4 bytes each. The first 4 words are the key itself. Each later word i is
// word i−4 XOR word i−1, where word i−1 is first transformed when i is a multiple of 4. That
// transformation happens for i = 4, 8, … 40, ten times, with rcon taking the values 01, 02, 04 …
// 80, 1B and 36.
void AesExpandKey(const uint8_t key[16], AesKeySchedule &ks)
{
    uint8_t *w = ks.round;
    std::memcpy(w, key, 16);
    uint8_t rcon = 0x01;
    for (int i = 4; i < 44; ++i) {
        uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % 4 == 0) {
            const uint8_t t0 = t[0];
            // Rotates the word one byte left, substitutes each byte through kSbox, and XORs rcon
            // into the first byte. t0 is saved first because t[0] is overwritten before t[3] needs
            // the old value.
            t[0] = uint8_t(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[t0];
            rcon = Xtime(rcon);
        }
        for (int j = 0; j < 4; ++j) w[4 * i + j] = uint8_t(w[4 * (i - 4) + j] ^ t[j]);
    }
}

void AesEncrypt(const AesKeySchedule &ks, uint8_t *buf, size_t len)
{
    // An offset that starts below len processes a full block. A len of 0 does nothing, and a len
    // of 17 processes both blocks at offsets 0 and 16.
    for (size_t off = 0; off < len; off += 16) EncryptBlock(ks, buf + off);
}

void AesDecrypt(const AesKeySchedule &ks, uint8_t *buf, size_t len)
{
    for (size_t off = 0; off < len; off += 16) DecryptBlock(ks, buf + off);
}

bool ParseAesKeyText(std::string_view text, uint8_t key[16], std::string *badText)
{
    // The bytes are collected here first, so key is written only after all 16 pairs have
    // converted.
    uint8_t parsed[16];
    for (size_t i = 0; i < 16; ++i) {
        const size_t pos = 2 * i;
        // substr shortens a pair that runs past the end. When pos equals the length of the text,
        // or goes beyond it, the pair is empty. For a 30-character text, byte 15 therefore gets an
        // empty pair.
        const std::string_view pair = pos < text.size() ? text.substr(pos, 2) : std::string_view{};
        const auto v = HexToInt(pair);
        if (!v) {
            if (badText) {
                badText->assign("0x");
                badText->append(pair);
            }
            return false;
        }
        // Keeps only the low 8 bits of the converted value.
        parsed[i] = uint8_t(*v & 0xFF);
    }
    std::memcpy(key, parsed, 16);
    return true;
}
