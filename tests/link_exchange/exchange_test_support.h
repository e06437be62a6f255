#pragma once
// What the exchange tests over the scripted peer share: an observer that records
// what the engine shows, and answer frames written out by hand.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "aes128.h"
#include "crc16.h"
#include "exchange.h"

struct Recorder : ExchangeObserver {
    RequestOptions opts;
    QString request;
    QString response;
    QStringList unexpected;
    bool markTexts = false;  // answer every text id as "<id>"
    bool trace = true;       // wantsTrace()
    bool wantsTrace() const override { return trace; }
    bool readOptions(RequestOptions &o) override
    {
        o = opts;
        return true;
    }
    void requestTrace(const QString &t) override { request = t; }
    void responseTrace(const QString &t) override { response = t; }
    void unexpectedInput(const QString &t) override { unexpected << t; }
    QString linkText(LinkText id) override
    {
        return markTexts ? QStringLiteral("<%1>").arg(int(id)) : ExchangeObserver::linkText(id);
    }
};

inline QString Mark(LinkText id)
{
    return QStringLiteral("<%1>").arg(int(id));
}

inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An answer frame: 06, length, flags, command, data [, CRC high byte first].
inline QByteArray Answer(uint16_t flags, uint16_t command, const QByteArray &data, bool crc = false)
{
    QByteArray f;
    if (crc)
        flags |= 0x0001;
    const int length = 4 + int(data.size()) + (crc ? 2 : 0);
    f.append(char(0x06)).append(char(length >> 8)).append(char(length));
    f.append(char(flags >> 8)).append(char(flags)).append(char(command >> 8)).append(char(command));
    f.append(data);
    if (crc) {
        const uint16_t c = Crc16(reinterpret_cast<const uint8_t *>(f.constData()) + 1, size_t(f.size() - 1));
        f.append(char(c >> 8)).append(char(c));
    }
    return f;
}

// An AES answer carrying sequence and the data, encrypted with ks.
inline QByteArray AesAnswer(const AesKeySchedule &ks, uint16_t sequence, uint16_t command, const QByteArray &data,
                            bool crc)
{
    QByteArray body(16 + (data.size() + 15) / 16 * 16, '\0');
    uint8_t *b = reinterpret_cast<uint8_t *>(body.data());
    const uint8_t magic[4] = {0xAA, 0x55, 0xBB, 0x66};
    std::memcpy(b, magic, 4);
    b[4] = uint8_t(sequence >> 8);
    b[5] = uint8_t(sequence);
    b[8] = uint8_t(data.size() >> 8);
    b[9] = uint8_t(data.size());
    std::memcpy(b + 16, data.constData(), size_t(data.size()));
    AesEncrypt(ks, b, size_t(body.size()));
    return Answer(0x0020, command, body, crc);
}

// The sequence an AES request carries in its check block.
inline uint16_t RequestSequence(const AesKeySchedule &ks, const QByteArray &request)
{
    QByteArray cb = request.mid(7, 16);
    AesDecrypt(ks, reinterpret_cast<uint8_t *>(cb.data()), 16);
    return uint16_t((uint8_t(cb[4]) << 8) | uint8_t(cb[5]));
}

inline const QByteArray kVersion = QByteArray("GEN2-SIM\0\0\0\0", 12) + Hex("0816 0000");

// The data of the last answer.
inline QByteArray Data(const Exchange &ex)
{
    return QByteArray(reinterpret_cast<const char *>(ex.response().data), ex.response().dataLength);
}

inline const uint8_t *Bytes(const QByteArray &b)
{
    return reinterpret_cast<const uint8_t *>(b.constData());
}

inline QString Trace(const QByteArray &bytes)
{
    QString t;
    for (unsigned char b : bytes)
        t += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return t;
}
