#pragma once
// Big-endian numbers in the simulator's buffers, and their bytes as the frame code
// of the core (which works on uint8_t) wants them.
#include <QByteArray>
#include <cstdint>

inline const uint8_t *bytes(const QByteArray &a) { return reinterpret_cast<const uint8_t *>(a.constData()); }
inline uint8_t *bytes(QByteArray &a) { return reinterpret_cast<uint8_t *>(a.data()); }

inline void appendU16(QByteArray &out, uint16_t v)
{
    out.append(char(v >> 8));
    out.append(char(v));
}

inline void appendU32(QByteArray &out, uint32_t v)
{
    appendU16(out, uint16_t(v >> 16));
    appendU16(out, uint16_t(v));
}

// Writes at index i of a buffer already long enough.
inline void Put16(QByteArray &d, int i, uint16_t v)
{
    d[i] = char(v >> 8);
    d[i + 1] = char(v);
}

inline void Put32(QByteArray &d, int i, uint32_t v)
{
    Put16(d, i, uint16_t(v >> 16));
    Put16(d, i + 2, uint16_t(v));
}
