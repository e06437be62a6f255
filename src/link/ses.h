#pragma once
// SES-Corvid: the device family's light 8-byte block scheme (encryption type 0x10).
#include <cstddef>
#include <cstdint>

// bit k of out[j] = bit (7 - j) of in[k], then out[7] complemented.
void SesTranspose(const uint8_t in[8], uint8_t out[8]);
// The inverse of SesTranspose.
void SesTransposeInverse(const uint8_t in[8], uint8_t out[8]);

// Derives a key from its two stored sources: transpose A, replace byte 7 with the
// complement of the XOR of bytes 0..6, XOR with B.
void DeriveSesKey(const uint8_t sourceA[8], const uint8_t sourceB[8], uint8_t key[8]);

struct SesKeys {
    uint8_t encode[8];  // SesEncodeKey: what the tool encodes factory records with
    uint8_t decode[8];  // SesDecodeKey: what the tool decodes type 0x10 answers with
};
// Both keys, derived once from the four stored constants.
const SesKeys &DeriveSesKeys();

// In place, ceil(len / 8) whole blocks: the buffer must hold the rounded-up length.
// Encode: transpose, then XOR with key. Decode: XOR with key, then inverse transpose.
void SesEncode(uint8_t *buf, size_t len, const uint8_t key[8]);
void SesDecode(uint8_t *buf, size_t len, const uint8_t key[8]);
