/*
 * Table-driven reflected CRC-16. The 256-entry table is built at compile time from 0x8408, and
 * Crc16 folds each byte in low-order first, starting from 0.
 */
#include "crc16.h"

#include <array>

namespace {

// Reflected table of polynomial 0x1021 (0x8408 in reflected form).
constexpr std::array<uint16_t, 256> MakeTable()
{
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t c = uint16_t(i);
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? uint16_t((c >> 1) ^ 0x8408) : uint16_t(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

uint16_t Crc16(const uint8_t *data, size_t len)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < len; ++i)
        crc = uint16_t(kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}
