/*
 * Implements the 8-byte block scheme declared in ses.h: a bit transpose with its last byte
 * complemented, combined with an XOR key. DeriveSesKeys builds both keys from the four constant
 * tables on its first call, through DeriveSesKey. SesEncode and SesDecode then work in place,
 * block by block; with the same key, decode undoes encode because it XORs first and
 * inverse-transposes second.
 */
#include "ses.h"

namespace {

constexpr uint8_t kDecodeA[8] = {0x7C, 0x41, 0xE9, 0xB2, 0x5A, 0x0D, 0x36, 0xF8};
constexpr uint8_t kDecodeB[8] = {0xD2, 0x8A, 0x4F, 0x1C, 0x6E, 0x93, 0xB5, 0x07};
constexpr uint8_t kEncodeA[8] = {0x5B, 0x17, 0xC9, 0xE2, 0x0A, 0x4D, 0x86, 0xF3};
constexpr uint8_t kEncodeB[8] = {0x9E, 0x2C, 0x71, 0xB4, 0xD8, 0x0F, 0x5A, 0x63};

}  // namespace

void SesTranspose(const uint8_t in[8], uint8_t out[8])
{
    // The result is built in a temporary and copied out last, so in and out may be the same
    // buffer, as SesEncode passes them.
    uint8_t y[8] = {};
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k)
            if (in[k] & (1u << (7 - j))) y[j] = uint8_t(y[j] | (1u << k));
    y[7] = uint8_t(~y[7]);
    for (int j = 0; j < 8; ++j) out[j] = y[j];
}

void SesTransposeInverse(const uint8_t in[8], uint8_t out[8])
{
    uint8_t y[8];
    for (int j = 0; j < 8; ++j) y[j] = in[j];
    y[7] = uint8_t(~y[7]);
    uint8_t x[8] = {};
    // Undo "bit k of y[j] = bit (7 - j) of x[k]".
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k)
            if (y[j] & (1u << k)) x[k] = uint8_t(x[k] | (1u << (7 - j)));
    for (int k = 0; k < 8; ++k) out[k] = x[k];
}

void DeriveSesKey(const uint8_t sourceA[8], const uint8_t sourceB[8], uint8_t key[8])
{
    uint8_t t[8];
    SesTranspose(sourceA, t);
    uint8_t x = 0;
    for (int i = 0; i < 7; ++i) x ^= t[i];
    t[7] = uint8_t(~x);
    for (int i = 0; i < 8; ++i) key[i] = uint8_t(t[i] ^ sourceB[i]);
}

const SesKeys &DeriveSesKeys()
{
    // A function-local static: the lambda runs once, on the first call, and every later call
    // returns the same keys.
    static const SesKeys keys = [] {
        SesKeys k{};
        DeriveSesKey(kEncodeA, kEncodeB, k.encode);
        DeriveSesKey(kDecodeA, kDecodeB, k.decode);
        return k;
    }();
    return keys;
}

void SesEncode(uint8_t *buf, size_t len, const uint8_t key[8])
{
    // With len 9, blocks start at offsets 0 and 8, so the second block also rewrites bytes 9 to
    // 15.
    for (size_t off = 0; off < len; off += 8) {
        uint8_t *b = buf + off;
        SesTranspose(b, b);
        for (int i = 0; i < 8; ++i) b[i] ^= key[i];
    }
}

void SesDecode(uint8_t *buf, size_t len, const uint8_t key[8])
{
    for (size_t off = 0; off < len; off += 8) {
        uint8_t *b = buf + off;
        for (int i = 0; i < 8; ++i) b[i] ^= key[i];
        SesTransposeInverse(b, b);
    }
}
