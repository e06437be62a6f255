#include "frame.h"

#include <cstdint>
#include <cstring>

#include "crc16.h"
#include "ses.h"

namespace {

constexpr uint8_t kCheckMagic[4] = {0xAA, 0x55, 0xBB, 0x66};

// Bytes the optional fields and the CRC add to the frame length (not the check block).
size_t OptionalBytes(const FrameOptions &opts)
{
    return (opts.useId ? 2 : 0) + (opts.useSn ? 4 : 0) + (opts.usePin ? 2 : 0) + (opts.crc ? 2 : 0);
}

}  // namespace

size_t RequestSize(const FrameOptions &opts, size_t len)
{
    // Keeps the arithmetic below from wrapping for absurd lengths.
    if (len > SIZE_MAX / 2) return SIZE_MAX;
    const size_t padded = opts.aes ? (len + 15) / 16 * 16 : len;
    return 3 + padded + 4 + (opts.aes ? kCheckBlockSize : 0) + OptionalBytes(opts);
}

size_t BuildRequest(const FrameOptions &opts, uint16_t command, const uint8_t *data, size_t len,
                    int32_t &frameSequence, AesKeySchedule &ks, uint8_t *out)
{
    const size_t size = RequestSize(opts, len);
    if (size > kFrameMax) return 0;
    const size_t padded = opts.aes ? (len + 15) / 16 * 16 : len;

    std::memset(out, 0, size);
    uint16_t flags = opts.response ? FrameFlags::Response : 0;
    if (opts.aes) flags |= FrameFlags::EncryptAes;
    if (opts.useId) flags |= FrameFlags::Id;
    if (opts.useSn) flags |= FrameFlags::Sn;
    if (opts.usePin) flags |= FrameFlags::Pin;
    if (opts.crc) flags |= FrameFlags::Crc;

    out[0] = kRequestStart;
    PutU16(out + 1, uint16_t(size - 3));
    PutU16(out + 3, flags);
    PutU16(out + 5, command);
    size_t pos = 7;
    if (opts.useId) {
        PutU16(out + pos, opts.id);
        pos += 2;
    }
    if (opts.useSn) {
        PutU32(out + pos, opts.sn);
        pos += 4;
    }
    if (opts.usePin) {
        PutU16(out + pos, opts.pin);
        pos += 2;
    }
    if (opts.aes) {
        AesExpandKey(opts.aesKey, ks);
        // Incremented before use; wraps like the 32-bit counter it models, without UB.
        frameSequence = int32_t(uint32_t(frameSequence) + 1u);
        uint8_t *block = out + pos;
        std::memcpy(block, kCheckMagic, 4);
        PutU16(block + 4, uint16_t(uint32_t(frameSequence)));
        PutU16(block + 8, uint16_t(len));
        AesEncrypt(ks, block, kCheckBlockSize);
        pos += kCheckBlockSize;
    }
    if (len > 0) std::memmove(out + pos, data, len);  // padding already zero
    if (opts.aes) AesEncrypt(ks, out + pos, padded);
    pos += padded;
    if (opts.crc) {
        PutU16(out + pos, Crc16(out + 1, pos - 1));
        pos += 2;
    }
    return pos;
}

void BuildRoutingHeader(const RoutingOptions &routing, bool crc, uint16_t command, uint8_t out[16])
{
    std::memset(out, 0, kRoutingHeaderSize);
    out[0] = uint8_t(routing.type);
    out[1] = 0x64;
    out[2] = 0x00;
    out[3] = 0xC8;
    uint16_t flags = FrameFlags::Response;
    if (routing.mdIdChecked) flags |= FrameFlags::Id;
    if (crc) flags |= FrameFlags::Crc;
    PutU16(out + 4, flags);
    PutU16(out + 6, command);
    PutU16(out + 8, routing.mdIdChecked ? routing.mdId : 0);
}

void ResponseAssembler::reset()
{
    begin_ = end_ = frameSize_ = need_ = 0;
    complete_ = false;
    checkEcho_ = false;
    wrongEchoes_ = 0;
}

void ResponseAssembler::reset(uint16_t echo)
{
    reset();
    checkEcho_ = true;
    echo_ = echo;
}

void ResponseAssembler::dropCandidate()
{
    const void *next = std::memchr(buf_ + begin_ + 1, kResponseStart, end_ - begin_ - 1);
    if (next) {
        begin_ = size_t(static_cast<const uint8_t *>(next) - buf_);
    } else {
        begin_ = end_ = 0;
    }
}

// Decides about the candidate at begin_ with the bytes kept: complete, waiting for
// more, or dropped (and then the next one, until one is complete or waits).
void ResponseAssembler::settle()
{
    while (end_ > begin_) {
        const uint8_t *f = buf_ + begin_;
        const size_t have = end_ - begin_;
        need_ = 3;
        if (have < need_) return;
        const size_t size = size_t(GetU16(f + 1)) + 3;
        if (size >= 7 && size <= kFrameMax) {
            need_ = 7;
            if (have < need_) return;
            if (!checkEcho_ || GetU16(f + 5) == echo_) {
                need_ = size;
                if (have < need_) return;
                frameSize_ = size;
                complete_ = true;
                return;
            }
            ++wrongEchoes_;
        }
        dropCandidate();
    }
    need_ = 0;
}

bool ResponseAssembler::feed(const uint8_t *p, size_t n, size_t &taken)
{
    taken = 0;
    if (complete_) return false;  // the frame is in; further bytes wait for skip() or reset()
    while (taken < n) {
        const uint8_t b = p[taken++];
        if (end_ == begin_) {
            if (b != kResponseStart) continue;
            begin_ = end_ = 0;
        }
        if (end_ == sizeof buf_) {
            // The candidate is shorter than kFrameMax: move it to the front.
            std::memmove(buf_, buf_ + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        buf_[end_++] = b;
        if (end_ - begin_ >= need_) {
            settle();
            if (complete_) return true;
        }
    }
    return false;
}

bool ResponseAssembler::skip()
{
    complete_ = false;
    if (end_ > begin_) {
        dropCandidate();
        settle();
    }
    return complete_;
}

DecodeResult DecodeResponse(const uint8_t *frame, size_t count, const DecodeContext &ctx,
                            ResponseBuffer &out, int32_t &frameSequence)
{
    out.dataLength = 0;
    if (count < 7 || count > kFrameMax) return DecodeResult::Malformed;

    // Step 1: header fields.
    out.frameLength = GetU16(frame + 1);
    out.flags = GetU16(frame + 3);
    out.command = GetU16(frame + 5);
    const uint16_t flags = out.flags;

    // Step 2: echo.
    if (out.command != ctx.requestCommand) return DecodeResult::WrongEcho;

    // The length field must describe exactly the bytes received, and every announced
    // field must fit in it; otherwise nothing past the header is read.
    if (size_t(out.frameLength) + 3 != count) return DecodeResult::Malformed;
    const bool aes = (flags & FrameFlags::EncryptMask) == FrameFlags::EncryptAes;
    const bool ses = (flags & FrameFlags::EncryptMask) == FrameFlags::EncryptSes;
    const bool crc = (flags & FrameFlags::Crc) != 0;
    const size_t announced = ((flags & FrameFlags::Id) ? 2 : 0) + ((flags & FrameFlags::Sn) ? 4 : 0) +
                             ((flags & FrameFlags::Pin) ? 2 : 0) + (aes ? kCheckBlockSize : 0) +
                             (crc ? 2 : 0);
    if (out.frameLength < 4 || size_t(out.frameLength) - 4 < announced) return DecodeResult::Malformed;
    const size_t dataLength = size_t(out.frameLength) - 4 - announced;

    // Step 3: optional fields.
    size_t pos = 7;
    if (flags & FrameFlags::Id) {
        out.deviceId = GetU16(frame + pos);
        pos += 2;
    }
    if (flags & FrameFlags::Sn) {
        out.serialNumber = GetU32(frame + pos);
        pos += 4;
    }
    if (flags & FrameFlags::Pin) {
        out.pin = GetU16(frame + pos);
        pos += 2;
    }

    // Step 4: AES check block.
    if (aes) {
        static const AesKeySchedule kZeroSchedule{};
        uint8_t block[kCheckBlockSize];
        std::memcpy(block, frame + pos, kCheckBlockSize);
        AesDecrypt(ctx.aes ? *ctx.aes : kZeroSchedule, block, kCheckBlockSize);
        pos += kCheckBlockSize;
        out.plainLength = GetU16(block + 8);
        if (std::memcmp(block, kCheckMagic, 4) != 0) return DecodeResult::CheckBlockError;
        if (ctx.staleSequence && GetU16(block + 4) == *ctx.staleSequence) return DecodeResult::WrongEcho;
        frameSequence = int32_t(GetU16(block + 4)) + 1;
    }

    // Step 5: CRC over bytes 1 .. count-3, compared with the last two bytes.
    if (crc) {
        if (Crc16(frame + 1, count - 3) != GetU16(frame + count - 2)) return DecodeResult::CrcError;
    }

    if (aes && out.plainLength > dataLength) return DecodeResult::Malformed;

    // Step 7: data. dataLength <= kFrameMax - 7, so the rounded-up cipher length fits too.
    std::memcpy(out.data, frame + pos, dataLength);

    // Step 8: decode or decrypt in place.
    if (ses && ctx.sesKey) {
        const size_t blocks = (dataLength + 7) / 8 * 8;
        std::memset(out.data + dataLength, 0, blocks - dataLength);
        SesDecode(out.data, dataLength, ctx.sesKey);
        out.dataLength = uint16_t(dataLength);
    } else if (aes) {
        static const AesKeySchedule kZeroSchedule{};
        const size_t blocks = (dataLength + 15) / 16 * 16;
        std::memset(out.data + dataLength, 0, blocks - dataLength);
        AesDecrypt(ctx.aes ? *ctx.aes : kZeroSchedule, out.data, dataLength);
        out.dataLength = out.plainLength;
    } else {
        out.dataLength = uint16_t(dataLength);
    }

    // Step 9: status.
    if (flags & FrameFlags::StatusMask) return DecodeResult::StatusError;

    // An answer that passes with less protection than asked for, or for another
    // routed command, may be anyone's: it is not this request's answer.
    if ((ctx.needCrc && !crc) || (ctx.needAes && !aes)) {
        out.dataLength = 0;
        return DecodeResult::WeakProtection;
    }
    if (ctx.innerCommand &&
        (out.dataLength < kRoutingHeaderSize || GetU16(out.data + 6) != *ctx.innerCommand)) {
        out.dataLength = 0;
        return DecodeResult::WrongEcho;
    }
    return DecodeResult::Ok;
}

size_t FormatTrace(const uint8_t *p, size_t n, char *out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        out[k++] = kHex[p[i] >> 4];
        out[k++] = kHex[p[i] & 0x0F];
        out[k++] = ' ';
    }
    out[k] = '\0';
    return k;
}
