// The simulator's side of the line: any bytes fed in chunks to its request
// assembler, every frame taken apart by its parser, and the answer it builds for a
// sound request read back by the tool's own assembler and decoder. Then the same bytes
// through a whole simulated device, whose every answer must be a frame the tool reads.
//
// Input: chunk seed, then the stream.
#include <QByteArray>

#include <algorithm>
#include <memory>

#include "fuzz_input.h"

#include "frame.h"
#include "request_frame.h"
#include "sim_device.h"

namespace {

// The tool's reading of answer bytes: each frame its assembler completes, decoded as
// the answer to the command it echoes.
void toolReads(const QByteArray &bytes, const AesKeySchedule &ks, int expectedFrames)
{
    ResponseAssembler assembler;
    assembler.reset();
    auto out = std::make_unique<ResponseBuffer>();
    int frames = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        if (!assembler.feed(&b, 1)) continue;
        ++frames;
        const std::vector<uint8_t> frame = Exact(assembler.frame(), assembler.count());
        DecodeContext ctx;
        ctx.requestCommand = GetU16(frame.data() + 5);
        ctx.aes = &ks;
        int32_t sequence = 0;
        const DecodeResult r = DecodeResponse(frame.data(), frame.size(), ctx, *out, sequence);
        FUZZ_CHECK(r == DecodeResult::Ok || r == DecodeResult::StatusError);
        assembler.reset();
    }
    FUZZ_CHECK(assembler.count() == 0);
    if (expectedFrames >= 0) FUZZ_CHECK(frames == expectedFrames);
}

void parseFrame(const QByteArray &frame, const AesKeySchedule &ks)
{
    FUZZ_CHECK(frame.size() >= 7 && size_t(frame.size()) <= kFrameMax);
    const auto *f = reinterpret_cast<const uint8_t *>(frame.constData());
    FUZZ_CHECK(f[0] == kRequestStart);
    FUZZ_CHECK(GetU16(f + 1) + 3 == frame.size());

    const SimRequest r = ParseRequest(frame, ks);
    FUZZ_CHECK(r.raw == frame);
    FUZZ_CHECK(r.data.size() <= frame.size() - 7);
    if (r.frameStatus != 0) return;

    // The answer the device gives a sound request, as the tool reads it.
    AnswerFrame a;
    a.command = r.command;
    a.id = r.id;
    a.serial = r.serial;
    a.pin = r.pin;
    a.crc = r.flags & FrameFlags::Crc;
    a.data = r.data;
    if (r.aes) {
        a.cipher = AnswerFrame::Cipher::Aes;
        a.aesKey = &ks;
        a.sequence = r.sequence;
    }
    const QByteArray answer = BuildAnswer(a);
    if (size_t(answer.size()) <= kFrameMax) toolReads(answer, ks, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t chunkSeed = in.byte();
    const std::vector<uint8_t> stream = in.rest();

    // The device's key, so AES requests made with it get through.
    AesKeySchedule ks;
    AesExpandKey(SimIdentity::defaultAesKey().data(), ks);

    RequestAssembler assembler;
    SimDevice device;
    device.setRequestLimit(16);
    QByteArray answers;
    QObject::connect(&device, &SimDevice::transmit, [&answers](const QByteArray &b) { answers += b; });

    ChunkSizes chunks(chunkSeed);
    size_t pos = 0;
    while (pos < stream.size()) {
        const size_t n = std::min(chunks.next(), stream.size() - pos);
        const QByteArray chunk(reinterpret_cast<const char *>(stream.data() + pos), int(n));
        pos += n;
        for (const QByteArray &frame : assembler.feed(chunk)) parseFrame(frame, ks);
        device.receive(chunk);
    }
    FUZZ_CHECK(device.requests().size() <= 16);
    // Answers that would not fit a frame are the device's to refuse, not the tool's to read.
    bool fits = true;
    for (const SimRequest &r : device.requests()) fits = fits && r.data.size() + 64 <= int(kFrameMax);
    if (fits && device.counters().requests <= 16) toolReads(answers, ks, -1);
    return 0;
}
