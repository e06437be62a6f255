/*
 * Turns a byte stream into request frames, takes each frame apart into a SimRequest, and builds
 * answer frames in the same layout. RequestAssembler keeps unconsumed bytes in pending_ across
 * feed calls and cuts whole frames by the length field at bytes 1-2. ParseRequest reads flags and
 * command, checks the trailing CRC when flagged, takes the optional id, serial and PIN in that
 * order, and decrypts AES data behind a check block. BuildAnswer writes the answer's header,
 * patches its length once the body is known, and closes the frame with AppendFrameCrc.
 */
#include "request_frame.h"
#include "sim_bytes.h"

#include "crc16.h"
#include "frame.h"
#include "ses.h"

namespace {

// 1 + 2 + 2 + 2 bytes, so the optional fields begin at this offset and a shorter frame gets
// CommandError.
constexpr int kHeaderSize = 7;  // start, length, flags, command
// Both sides put these four bytes at the front of the check block; a mismatch after decryption
// marks a wrong key.
constexpr uint8_t kMagic[4] = {0xAA, 0x55, 0xBB, 0x66};

}  // namespace

QList<QByteArray> RequestAssembler::feed(const QByteArray &in)
{
    QList<QByteArray> frames;
    pending_.append(in);
    for (;;) {
        const int start = pending_.indexOf(char(kRequestStart));
        if (start < 0) {
            pending_.clear();
            break;
        }
        pending_.remove(0, start);
        // Reading the length needs the start byte plus both length bytes.
        if (pending_.size() < 3) break;
        const int length = GetU16(bytes(pending_) + 1);
        // A frame spans length + 3 bytes, so length 6 means 9 bytes. Dropping only the start byte
        // lets a later start byte inside the rejected bytes still begin a frame.
        if (length < 4 || length + 3 > int(kFrameMax)) {
            pending_.remove(0, 1);
            continue;
        }
        // Incomplete frame: the bytes wait for the next feed.
        if (pending_.size() < length + 3) break;
        frames.append(pending_.left(length + 3));
        pending_.remove(0, length + 3);
    }
    return frames;
}

SimRequest ParseRequest(const QByteArray &frame, const AesKeySchedule &ks)
{
    SimRequest r;
    r.raw = frame;
    const uint8_t *f = bytes(frame);
    const int size = int(frame.size());
    if (size < kHeaderSize) {
        r.frameStatus = SimStatus::CommandError;
        return r;
    }
    r.flags = GetU16(f + 3);
    r.command = GetU16(f + 5);

    int end = size;
    if (r.flags & FrameFlags::Crc) {
        end -= 2;
        // The CRC covers the length field up to just before the CRC bytes. For a 9-byte frame, end
        // is 7, and bytes 1..6 are checked against bytes 7..8.
        if (end < kHeaderSize || Crc16(f + 1, size_t(end - 1)) != GetU16(f + end)) {
            r.frameStatus = SimStatus::CrcError;
            return r;
        }
    }

    int pos = kHeaderSize;
    // Moves pos only when the n bytes lie before end, which excludes the CRC. A flagged field that
    // is missing then fails instead of reading into the CRC.
    auto take = [&](int n) {
        if (pos + n > end) return false;
        pos += n;
        return true;
    };
    if (r.flags & FrameFlags::Id) {
        if (!take(2)) return r.frameStatus = SimStatus::CommandError, r;
        r.id = GetU16(f + pos - 2);
    }
    if (r.flags & FrameFlags::Sn) {
        if (!take(4)) return r.frameStatus = SimStatus::CommandError, r;
        r.serial = GetU32(f + pos - 4);
    }
    if (r.flags & FrameFlags::Pin) {
        if (!take(2)) return r.frameStatus = SimStatus::CommandError, r;
        r.pin = GetU16(f + pos - 2);
    }

    // Only the AES encryption mode is decoded; data in any other mode is returned as it arrived.
    r.aes = (r.flags & FrameFlags::EncryptMask) == FrameFlags::EncryptAes;
    if (!r.aes) {
        r.data = frame.mid(pos, end - pos);
        return r;
    }

    // The check block proves the key: without its magic nothing of the data is usable.
    if (!take(int(kCheckBlockSize))) return r.frameStatus = SimStatus::EncryptError, r;
    uint8_t check[kCheckBlockSize];
    std::copy(f + pos - kCheckBlockSize, f + pos, check);
    AesDecrypt(ks, check, sizeof check);
    const int cipherLength = end - pos;
    const int plainLength = GetU16(check + 8);
    // The check block holds the marker at 0-3, the sequence at 4-5 and the plain length at 8-9,
    // and the ciphertext must be whole 16-byte blocks. For example, 20 plain bytes travel as 32.
    if (!std::equal(kMagic, kMagic + 4, check) || cipherLength % 16 != 0 || plainLength > cipherLength) {
        r.frameStatus = SimStatus::EncryptError;
        return r;
    }
    r.sequence = GetU16(check + 4);
    QByteArray plain = frame.mid(pos, cipherLength);
    AesDecrypt(ks, bytes(plain), size_t(plain.size()));
    // Drops the zero padding added before encryption.
    plain.truncate(plainLength);
    r.data = plain;
    return r;
}

void AppendFrameCrc(QByteArray &frame)
{
    // Skips the start byte, matching the range ParseRequest checks.
    appendU16(frame, Crc16(bytes(frame) + 1, size_t(frame.size() - 1)));
}

QByteArray BuildAnswer(const AnswerFrame &a)
{
    QByteArray data = a.data;
    QByteArray check;
    uint16_t flags = uint16_t(a.status & FrameFlags::StatusMask);
    // Without aesKey, an AES answer goes out plain with the encryption flag clear.
    if (a.cipher == AnswerFrame::Cipher::Aes && a.aesKey) {
        flags |= FrameFlags::EncryptAes;
        check = QByteArray(int(kCheckBlockSize), '\0');
        uint8_t *c = bytes(check);
        std::copy(kMagic, kMagic + 4, c);
        PutU16(c + 4, a.sequence);
        PutU16(c + 8, uint16_t(data.size()));
        AesEncrypt(*a.aesKey, c, kCheckBlockSize);
        // Adds (16 - n % 16) % 16 zeros: 20 bytes get 12, 32 bytes get none. The check block keeps
        // the unpadded 20.
        data.append(QByteArray((16 - data.size() % 16) % 16, '\0'));
        AesEncrypt(*a.aesKey, bytes(data), size_t(data.size()));
    } else if (a.cipher == AnswerFrame::Cipher::Ses) {
        flags |= FrameFlags::EncryptSes;
        data.append(QByteArray((8 - data.size() % 8) % 8, '\0'));
        // SES has no check block or length, so its padding zeros travel as data.
        SesEncode(bytes(data), size_t(data.size()), DeriveSesKeys().decode);
    }
    if (a.id) flags |= FrameFlags::Id;
    if (a.serial) flags |= FrameFlags::Sn;
    if (a.pin) flags |= FrameFlags::Pin;
    // corruptCrc forces a CRC so there is one to corrupt.
    const bool crc = a.crc || a.corruptCrc;
    if (crc) flags |= FrameFlags::Crc;

    QByteArray out;
    out.append(char(kResponseStart));
    appendU16(out, 0);  // length, filled in below
    appendU16(out, flags);
    appendU16(out, a.command);
    if (a.id) appendU16(out, *a.id);
    if (a.serial) appendU32(out, *a.serial);
    if (a.pin) appendU16(out, *a.pin);
    out.append(check);
    out.append(data);
    // Counts bytes after the length field, including the CRC still to come: a bare 7-byte header
    // with CRC gives 4 + 2 = 6.
    PutU16(bytes(out) + 1, uint16_t(out.size() - 3 + (crc ? 2 : 0)));
    if (crc) {
        AppendFrameCrc(out);
        // Flipping the last CRC byte makes the check fail.
        if (a.corruptCrc) out[out.size() - 1] = char(out[out.size() - 1] ^ 0x5A);
    }
    return out;
}
