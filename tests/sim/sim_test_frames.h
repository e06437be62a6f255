#pragma once
// Request and answer bytes written out by hand in the tests.
#include <QByteArray>

#include "crc16.h"

// "05 00 04 80 00 00 03" -> bytes; blanks are for reading only.
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Appends the CRC-16 of bytes 1..end, high byte first.
inline QByteArray withCrc(QByteArray frame)
{
    const uint16_t crc = Crc16(reinterpret_cast<const uint8_t *>(frame.constData()) + 1, size_t(frame.size() - 1));
    frame.append(char(crc >> 8));
    frame.append(char(crc));
    return frame;
}
