#pragma once
// Big-endian numbers in the simulator's request and answer buffers, card UIDs, and
// the bytes of a buffer as the frame code of the core (which works on uint8_t) wants them.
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

// Reads at index i of a buffer long enough.
inline uint8_t At(const QByteArray &d, int i) { return uint8_t(d.at(i)); }
inline uint16_t U16(const QByteArray &d, int i) { return uint16_t(At(d, i) << 8 | At(d, i + 1)); }
inline uint32_t U32(const QByteArray &d, int i) { return uint32_t(U16(d, i)) << 16 | U16(d, i + 2); }

// Card UIDs travel least significant byte first.
inline uint64_t UidAt(const QByteArray &d, int i)
{
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k)
        v = v << 8 | At(d, i + k);
    return v;
}
inline void PutUid(QByteArray &d, int i, uint64_t uid)
{
    for (int k = 0; k < 8; ++k)
        d[i + k] = char(uid >> (8 * k));
}
