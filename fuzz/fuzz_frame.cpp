// The tool's answer path as the exchange drives it: bytes of any kind fed in chunks
// to the response assembler, each frame it completes decoded under options taken from
// the input (command, protection asked for, routed command, AES key, SES decoding) and
// either taken or rejected so that the assembler looks again from the next 0x06; the
// same bytes handed to the decoder directly as a frame of any length; and a sound
// answer built by the simulator with options and data from the input, which must
// complete exactly at its last byte and decode to what was put in.
//
// Input: options, request command, chunk seed, [AES key], [routed command], [stale
// sequence], then the stream, or for a round trip the answer's options, data length
// and data.
#include <QByteArray>

#include <algorithm>
#include <memory>

#include "fuzz_input.h"

#include "aes128.h"
#include "frame.h"
#include "request_frame.h"  // the simulator's answer builder
#include "ses.h"

namespace {

enum OptionBits : uint8_t {
    kCtxAes = 1,        // the request had AES (and so must the answer)
    kCtxSes = 2,        // SES answers are decoded (TCP)
    kRoundTrip = 4,
    kNeedCrc = 8,       // the request had a CRC
    kCheckEcho = 16,    // the assembler drops candidates for another command at once
    kRouted = 32,       // the request was routed: the data starts with the routed header
    kStale = 64,        // an earlier AES request went unanswered
};

// What must hold for every frame the assembler reports complete; true when the
// exchange would take it.
bool decodeCompleted(const ResponseAssembler &assembler, const DecodeContext &ctx, bool echoChecked)
{
    FUZZ_CHECK(assembler.complete());
    const size_t count = assembler.count();
    FUZZ_CHECK(count >= 7 && count <= kFrameMax);
    const uint8_t *f = assembler.frame();
    FUZZ_CHECK(f[0] == kResponseStart);
    FUZZ_CHECK(size_t(GetU16(f + 1)) + 3 == count);
    if (echoChecked) FUZZ_CHECK(GetU16(f + 5) == ctx.requestCommand);

    const std::vector<uint8_t> frame = Exact(f, count);
    auto out = std::make_unique<ResponseBuffer>();
    int32_t sequence = 0;
    const DecodeResult r = DecodeResponse(frame.data(), count, ctx, *out, sequence);
    FUZZ_CHECK(out->dataLength <= count - 7);
    if (r == DecodeResult::Ok || r == DecodeResult::StatusError) FUZZ_CHECK(out->command == ctx.requestCommand);
    if (r != DecodeResult::Ok) return false;
    // A success carries at least the protection asked for, and a routed success the
    // routed device's answer to the routed command.
    if (ctx.needCrc) FUZZ_CHECK(out->flags & FrameFlags::Crc);
    if (ctx.needAes) FUZZ_CHECK((out->flags & FrameFlags::EncryptMask) == FrameFlags::EncryptAes);
    if (ctx.innerCommand) {
        FUZZ_CHECK(out->dataLength >= kRoutingHeaderSize);
        FUZZ_CHECK(GetU16(out->data + 6) == *ctx.innerCommand);
    }
    return true;
}

// Any bytes as a frame of their own length: never a read past them, never more data
// than arrived.
void decodeDirect(const std::vector<uint8_t> &bytes, const DecodeContext &ctx)
{
    auto out = std::make_unique<ResponseBuffer>();
    int32_t sequence = 0;
    const DecodeResult r = DecodeResponse(bytes.data(), bytes.size(), ctx, *out, sequence);
    if (bytes.size() < 7 || bytes.size() > kFrameMax) {
        FUZZ_CHECK(r == DecodeResult::Malformed);
        FUZZ_CHECK(out->dataLength == 0);
        return;
    }
    FUZZ_CHECK(out->dataLength <= bytes.size() - 7);
}

// A sound answer from the simulator: complete at its last byte, decoded to its data.
void roundTrip(FuzzInput &in, uint16_t command, const AesKeySchedule &ks, uint8_t chunkSeed)
{
    const uint8_t o = in.byte();
    AnswerFrame a;
    a.command = command;
    a.crc = o & 1;
    a.cipher = (o >> 1) % 3 == 1 ? AnswerFrame::Cipher::Aes
             : (o >> 1) % 3 == 2 ? AnswerFrame::Cipher::Ses
                                 : AnswerFrame::Cipher::None;
    if (o & 0x08) a.id = in.u16();
    if (o & 0x10) a.serial = uint32_t(in.u16()) << 16 | in.u16();
    if (o & 0x20) a.pin = in.u16();
    a.aesKey = &ks;
    a.sequence = in.u16();

    // The most data that still fits one frame.
    const bool aes = a.cipher == AnswerFrame::Cipher::Aes;
    size_t budget = kFrameMax - 7 - (a.id ? 2 : 0) - (a.serial ? 4 : 0) - (a.pin ? 2 : 0) - (a.crc ? 2 : 0) -
                    (aes ? kCheckBlockSize : 0);
    if (aes) budget = budget / 16 * 16;
    if (a.cipher == AnswerFrame::Cipher::Ses) budget = budget / 8 * 8;
    const size_t length = in.u16() % (budget + 1);
    const std::vector<uint8_t> fill = in.take(length);
    a.data = QByteArray(int(length), '\0');
    for (size_t i = 0; i < length && !fill.empty(); ++i) a.data[int(i)] = char(fill[i % fill.size()]);

    const QByteArray built = BuildAnswer(a);
    FUZZ_CHECK(size_t(built.size()) <= kFrameMax);

    ResponseAssembler assembler;
    assembler.reset(command);
    ChunkSizes chunks(chunkSeed);
    size_t pos = 0;
    bool complete = false;
    while (pos < size_t(built.size())) {
        const size_t n = std::min(chunks.next(), size_t(built.size()) - pos);
        const std::vector<uint8_t> chunk = Exact(reinterpret_cast<const uint8_t *>(built.constData()) + pos, n);
        pos += n;
        size_t taken = 0;
        complete = assembler.feed(chunk.data(), chunk.size(), taken);
        FUZZ_CHECK(taken == n);
        FUZZ_CHECK(complete == (pos == size_t(built.size())));
    }
    FUZZ_CHECK(complete);
    FUZZ_CHECK(assembler.count() == size_t(built.size()));

    DecodeContext ctx;
    ctx.requestCommand = command;
    ctx.aes = &ks;
    ctx.sesKey = DeriveSesKeys().decode;
    ctx.needCrc = a.crc;
    ctx.needAes = aes;
    auto out = std::make_unique<ResponseBuffer>();
    int32_t sequence = 0;
    const std::vector<uint8_t> frame = Exact(assembler.frame(), assembler.count());
    FUZZ_CHECK(DecodeResponse(frame.data(), frame.size(), ctx, *out, sequence) == DecodeResult::Ok);
    // SES answers come back in whole blocks; the rest is exactly what was sent.
    const size_t expected = a.cipher == AnswerFrame::Cipher::Ses ? (length + 7) / 8 * 8 : length;
    FUZZ_CHECK(out->dataLength == expected);
    FUZZ_CHECK(std::equal(out->data, out->data + length, reinterpret_cast<const uint8_t *>(a.data.constData())));
    if (aes) FUZZ_CHECK(sequence == int32_t(a.sequence) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t options = in.byte();
    const uint16_t command = in.u16();
    const uint8_t chunkSeed = in.byte();
    uint8_t key[16] = {};
    if (options & kCtxAes) {
        const std::vector<uint8_t> k = in.take(16);
        std::copy(k.begin(), k.end(), key);
    }
    AesKeySchedule ks;
    AesExpandKey(key, ks);

    if (options & kRoundTrip) {
        roundTrip(in, command, ks, chunkSeed);
        return 0;
    }

    DecodeContext ctx;
    ctx.requestCommand = command;
    ctx.aes = (options & kCtxAes) ? &ks : nullptr;
    ctx.sesKey = (options & kCtxSes) ? DeriveSesKeys().decode : nullptr;
    ctx.needCrc = options & kNeedCrc;
    ctx.needAes = options & kCtxAes;
    if (options & kRouted) ctx.innerCommand = in.u16();
    if (options & kStale) ctx.staleSequence = in.u16();

    const std::vector<uint8_t> stream = in.rest();
    decodeDirect(stream, ctx);

    // As the exchange reads: each chunk offered until the assembler has taken all of
    // it; a frame the decoder rejects makes the assembler look again among the bytes
    // it keeps, a frame it takes ends the exchange and the next one starts afresh.
    const bool echoChecked = options & kCheckEcho;
    ResponseAssembler assembler;
    auto restart = [&] { echoChecked ? assembler.reset(command) : assembler.reset(); };
    restart();
    ChunkSizes chunks(chunkSeed);
    size_t pos = 0;
    while (pos < stream.size()) {
        const size_t n = std::min(chunks.next(), stream.size() - pos);
        const std::vector<uint8_t> chunk = Exact(stream.data() + pos, n);
        pos += n;
        for (size_t offered = 0; offered < n;) {
            size_t taken = 0;
            assembler.feed(chunk.data() + offered, n - offered, taken);
            FUZZ_CHECK(taken >= 1 && taken <= n - offered);
            offered += taken;
            while (assembler.complete()) {
                if (decodeCompleted(assembler, ctx, echoChecked))
                    restart();
                else
                    assembler.skip();
            }
            FUZZ_CHECK(assembler.count() < kFrameMax || !assembler.holding());
        }
    }
    return 0;
}
