#pragma once
// CRC-16 of the device protocol: reflected polynomial 0x1021 (table form 0x8408),
// initial value 0, no final XOR. Frames carry it high byte first.
#include <cstddef>
#include <cstdint>

uint16_t Crc16(const uint8_t *data, size_t len);
