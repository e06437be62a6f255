#pragma once
// The device's side of the frame: collecting request frames from a byte stream,
// taking them apart by their byte offsets, and building the answer frame.
#include "sim_types.h"

#include <QByteArray>
#include <QList>

#include "aes128.h"

// Collects request frames. Bytes before a 0x05 are skipped; a frame is complete
// when its length field equals the number of bytes after that field. A length field
// that cannot describe a frame (under 4, or a frame over 1500 bytes) drops that 0x05
// and the search for a start byte resumes right after it.
class RequestAssembler {
public:
    // Appends bytes and returns every frame they completed, in order.
    QList<QByteArray> feed(const QByteArray &bytes);
    void reset() { pending_.clear(); }
    bool idle() const { return pending_.isEmpty(); }

private:
    QByteArray pending_;  // starts with 0x05 when not empty
};

// Takes a complete request frame apart. AES data is decrypted with ks. Never fails:
// a frame the device cannot use gets its status in frameStatus.
SimRequest ParseRequest(const QByteArray &frame, const AesKeySchedule &ks);

// Everything that shapes one answer frame.
struct AnswerFrame {
    uint16_t status = 0;
    uint16_t command = 0;
    std::optional<uint16_t> id;
    std::optional<uint32_t> serial;
    std::optional<uint16_t> pin;
    enum class Cipher { None, Aes, Ses } cipher = Cipher::None;
    const AesKeySchedule *aesKey = nullptr;  // for Cipher::Aes
    uint16_t sequence = 0;                   // for Cipher::Aes
    bool crc = false;
    bool corruptCrc = false;
    QByteArray data;  // plain
};

// The answer frame's bytes, 0x06 to the last byte. AES data is zero-padded to a
// multiple of 16 and SES data to a multiple of 8 before it is encoded, because the
// tool decodes whole blocks.
QByteArray BuildAnswer(const AnswerFrame &answer);

// The same CRC the tool checks, placed high byte first after the frame's bytes 1..end.
void AppendFrameCrc(QByteArray &frame);
