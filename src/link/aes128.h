#pragma once
// AES-128 block cipher (FIPS-197), ECB, in place. Used for frames of encryption type 0x20.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct AesKeySchedule {
    uint8_t round[176] = {};  // 11 round keys; all zero until the first AES request
};

void AesExpandKey(const uint8_t key[16], AesKeySchedule &ks);

// Process 16-byte blocks at offsets 0, 16, 32 ... while the offset is below len:
// a len that is not a multiple of 16 also processes the whole last block, so the
// buffer must hold the padded length.
void AesEncrypt(const AesKeySchedule &ks, uint8_t *buf, size_t len);
void AesDecrypt(const AesKeySchedule &ks, uint8_t *buf, size_t len);

// Reads the key text the way the SECURITY page holds it: byte i is the pair of
// characters at 0-based positions 2i and 2i+1, read as hexadecimal. A missing or
// non-hexadecimal pair fails; badText then receives the text that did not convert
// ("0x" + pair), for the conversion message. A 31-character text takes its last
// byte from the single last digit. Characters past 32 are ignored; on failure key is
// left untouched.
bool ParseAesKeyText(std::string_view text, uint8_t key[16], std::string *badText = nullptr);
