// Finding this exchange's answer among the bytes received: the largest frame, frames
// that fail their checks followed by the real one, stray start bytes, answers with
// less protection than asked for, and routed answers for another command.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "aes128.h"
#include "crc16.h"
#include "frame.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the parts in the order given; an empty list gives an empty vector.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A response frame: 06, length, flags, command, body, CRC when the flags say so.
Bytes Response(uint16_t flags, uint16_t command, const Bytes &body)
{
    // The length field counts flags, command, body and CRC but not the start byte or the two
    // length bytes, so the frame is always three bytes longer than it: a 4-byte body with CRC
    // gives length 4 + 4 + 2 = 10 and a 13-byte frame.
    const bool crc = flags & FrameFlags::Crc;
    const size_t length = 4 + body.size() + (crc ? 2 : 0);
    Bytes f = {kResponseStart, uint8_t(length >> 8), uint8_t(length), uint8_t(flags >> 8),
               uint8_t(flags), uint8_t(command >> 8), uint8_t(command)};
    f.insert(f.end(), body.begin(), body.end());
    if (crc) {
        // The CRC covers every byte after the start byte and is appended high byte first, so
        // changing the start byte leaves it valid.
        const uint16_t c = Crc16(f.data() + 1, f.size() - 1);
        f.push_back(uint8_t(c >> 8));
        f.push_back(uint8_t(c));
    }
    return f;
}

// Keeps the first n bytes; n must not exceed the frame's size.
Bytes Head(const Bytes &f, size_t n) { return Bytes(f.begin(), f.begin() + std::ptrdiff_t(n)); }

// What the engine does with the bytes of one wait: feed them in reads of `chunk`
// bytes, decode each complete frame, skip the refused ones; at the end (the
// deadline) skip a candidate still waiting and try what follows it.
struct Outcome {
    // Set only when a frame decodes as Ok or StatusError; result stays Malformed when nothing is
    // accepted.
    std::optional<Bytes> frame;  // the frame the exchange ends on
    DecodeResult result = DecodeResult::Malformed;
    // Each refused frame's result, in the order the frames were judged.
    std::vector<DecodeResult> refused;
    unsigned wrongEchoes = 0;
};

// The base context is copied and its requestCommand overwritten, so a caller's context only
// supplies keys and protection demands.
Outcome Receive(const Bytes &in, uint16_t command, size_t chunk, const DecodeContext &base = {})
{
    ResponseAssembler a;
    a.reset(command);
    DecodeContext ctx = base;
    ctx.requestCommand = command;
    ResponseBuffer rb;
    // A fresh sequence on every call; judge passes it by reference, so an accepted AES answer may
    // move it.
    int32_t seq = 1;
    Outcome o;
    // A status answer ends the exchange just as Ok does; any other result is recorded and the
    // candidate is dropped by the caller.
    auto judge = [&]() {
        const DecodeResult r = DecodeResponse(a.frame(), a.count(), ctx, rb, seq);
        if (r == DecodeResult::Ok || r == DecodeResult::StatusError) {
            o.frame = Bytes(a.frame(), a.frame() + a.count());
            o.result = r;
            return true;
        }
        o.refused.push_back(r);
        return false;
    };
    size_t pos = 0;
    while (pos < in.size() && !o.frame) {
        // Reads are at most chunk bytes, and the last is shorter: 13 bytes in chunks of 5 arrive
        // as 5, 5 and 3.
        const size_t n = std::min(chunk, in.size() - pos);
        size_t off = 0;
        while (off < n && !o.frame) {
            size_t taken = 0;
            // feed reports through taken how many bytes it used, which can be fewer than offered,
            // so the rest of the read is fed again after each complete frame is judged or skipped.
            a.feed(in.data() + pos + off, n - off, taken);
            off += taken;
            while (a.complete() && !o.frame)
                if (!judge()) a.skip();
        }
        pos += n;
    }
    // Once the input runs out, a candidate still held is skipped so that the bytes after its start
    // are searched too; skipping can leave a complete frame, which is judged before the next skip.
    while (!o.frame && a.holding()) {
        if (a.complete() && judge()) break;
        a.skip();
    }
    o.wrongEchoes = a.wrongEchoes();
    return o;
}

// Both answer command 0x0003: kGood is 11 bytes without CRC, kGoodCrc is 13 bytes with it.
const Bytes kGood = Response(0, 0x0003, {'G', 'E', 'N', '2'});
const Bytes kGoodCrc = Response(FrameFlags::Crc, 0x0003, {'G', 'E', 'N', '2'});

}  // namespace

// Length field 0x05D9 is 1497, and 1497 + 3 = 1500 bytes; the three chunk sizes feed it byte by
// byte, seven bytes at a time, and all at once.
TEST(AnswerMatching, LargestAnswerCompletes)
{
    // 06 05 D9 00 00 00 03 and 1493 zero bytes: exactly kFrameMax.
    const Bytes f = Cat({{0x06, 0x05, 0xD9, 0x00, 0x00, 0x00, 0x03}, Bytes(1493, 0x00)});
    ASSERT_EQ(f.size(), kFrameMax);
    for (size_t chunk : {size_t(1), size_t(7), size_t(1500)}) {
        const Outcome o = Receive(f, 0x0003, chunk);
        ASSERT_TRUE(o.frame) << chunk;
        EXPECT_EQ(*o.frame, f);
        EXPECT_EQ(o.result, DecodeResult::Ok);
    }
}

TEST(AnswerMatching, TheRightFrameIsFoundBehindWhatFails)
{
    // Flipping the low bit of the last CRC byte makes this frame fail only its CRC.
    Bytes badCrc = kGoodCrc;
    badCrc.back() ^= 0x01;
    // Same protection, other command: the cases below expect it counted as a wrong echo, not
    // refused.
    const Bytes otherCommand = Response(FrameFlags::Crc, 0x0004, {1, 2, 3});
    // A cut-off answer whose length field reaches into the next answer.
    const Bytes cutShort = Head(Response(FrameFlags::Crc, 0x0003, {'O', 'L', 'D', '!', 9, 9}), 9);
    // A cut-off answer whose length field reaches beyond everything that follows.
    const Bytes cutLong = Head(Response(FrameFlags::Crc, 0x0003, Bytes(100, 0x33)), 12);

    struct Case {
        const char *name;
        Bytes in;
        std::vector<DecodeResult> refused;
        unsigned wrongEchoes;
    };
    const Case cases[] = {
        {"stray 0x06 with an impossible length", Cat({{0x11, 0x06, 0x22, 0x33}, kGoodCrc}), {}, 0},
        {"stray 0x06 with a plausible length", Cat({{0x55, 0x06, 0x00, 0x08, 0xAA, 0x55, 0x06}, kGoodCrc}), {}, 1},
        {"stray 0x06 right before the answer", Cat({{0x06, 0x00}, kGoodCrc}), {}, 1},
        {"stray header with our command", Cat({{0x06, 0x00, 0x40, 0x00, 0x00, 0x00, 0x03}, kGoodCrc}), {}, 0},
        {"answer with a bad CRC", Cat({badCrc, kGoodCrc}), {DecodeResult::CrcError}, 0},
        {"answer for another command", Cat({otherCommand, kGoodCrc}), {}, 1},
        {"cut-off answer spliced to the next", Cat({cutShort, kGoodCrc}), {DecodeResult::CrcError}, 0},
        {"cut-off answer longer than the rest", Cat({cutLong, kGoodCrc}), {}, 0},
        {"trailing garbage", Cat({kGoodCrc, {0x06, 0x06, 0x00}}), {}, 0},
    };
    for (const Case &c : cases) {
        // Each case runs at three chunk sizes, so the chosen frame, the refusals and the echo
        // count must not depend on how the bytes are split into reads.
        for (size_t chunk : {size_t(1), size_t(5), size_t(1500)}) {
            const Outcome o = Receive(c.in, 0x0003, chunk, DecodeContext{});
            ASSERT_TRUE(o.frame) << c.name << " / " << chunk;
            EXPECT_EQ(*o.frame, kGoodCrc) << c.name << " / " << chunk;
            EXPECT_EQ(o.refused, c.refused) << c.name << " / " << chunk;
            EXPECT_EQ(o.wrongEchoes, c.wrongEchoes) << c.name << " / " << chunk;
        }
    }
}

TEST(AnswerMatching, FrameInsideTheDataOfTheAnswerIsData)
{
    // The data holds a complete frame for the same command, which ends before the
    // answer does: the frame that starts first is the answer.
    const Bytes answer = Response(0, 0x0003, Cat({kGood, {0x01, 0x02}}));
    // With reads of one byte, the inner frame's bytes arrive while the 20-byte answer (13-byte
    // body) is still incomplete.
    const Outcome o = Receive(answer, 0x0003, 1);
    ASSERT_TRUE(o.frame);
    EXPECT_EQ(*o.frame, answer);
}

TEST(AnswerMatching, NothingButRefusedFrames)
{
    Bytes badCrc = kGoodCrc;
    badCrc.back() ^= 0x01;
    // The trailing 06 00 never completes and is skipped at the end without being judged, so only
    // the CRC failure is refused.
    const Outcome o = Receive(Cat({badCrc, {0x06, 0x00}}), 0x0003, 3);
    EXPECT_FALSE(o.frame);
    EXPECT_EQ(o.refused, std::vector<DecodeResult>{DecodeResult::CrcError});
}

TEST(AnswerMatching, ProtectionAtLeastAsAskedFor)
{
    const uint8_t key[16] = {0xE5, 0x93, 0x7B, 0x1A, 0x40, 0xC2, 0xD8, 0x6F,
                             0x19, 0xA7, 0xC3, 0xE5, 0xB2, 0xD4, 0xF6, 0x08};
    AesKeySchedule ks;
    AesExpandKey(key, ks);
    // Check block carrying sequence 0x0007 in bytes 4-5 and plain length 0 in bytes 8-9.
    uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, 0x00, 0x07, 0, 0, 0x00, 0x00};
    AesEncrypt(ks, block, 16);
    const Bytes aesBody(block, block + 16);
    // The plain answer a relay could put in place of a protected one.
    const Bytes plain = {0x06, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x10, 0xAA, 0xAA, 0xAA, 0xAA,
                         0xAA, 0xAA, 0xAA, 0xAA};

    struct Case {
        const char *name;
        bool needCrc, needAes;
        Bytes answer;
        DecodeResult result;
    };
    const Case cases[] = {
        {"plain for plain", false, false, plain, DecodeResult::Ok},
        {"CRC for plain", false, false, Response(0x0001, 0x0010, {1}), DecodeResult::Ok},
        {"plain for CRC", true, false, plain, DecodeResult::WeakProtection},
        {"plain for CRC and AES", true, true, plain, DecodeResult::WeakProtection},
        {"CRC for CRC and AES", true, true, Response(0x0001, 0x0010, {1}), DecodeResult::WeakProtection},
        {"AES for CRC and AES", true, true, Response(0x0020, 0x0010, aesBody), DecodeResult::WeakProtection},
        {"AES and CRC for CRC and AES", true, true, Response(0x0021, 0x0010, aesBody), DecodeResult::Ok},
        {"SES for AES", false, true, Response(0x0010, 0x0010, Bytes(8, 0)), DecodeResult::WeakProtection},
        // A status code is a failure with its text whatever protection it came with.
        {"plain status for CRC and AES", true, true, Response(0x4000, 0x0010, {}), DecodeResult::StatusError},
    };
    for (const Case &c : cases) {
        DecodeContext ctx;
        ctx.requestCommand = 0x0010;
        ctx.aes = &ks;
        ctx.needCrc = c.needCrc;
        ctx.needAes = c.needAes;
        ResponseBuffer rb;
        int32_t seq = 1;
        // The check block's sequence 7 differs from seq 1, yet the AES-and-CRC case is expected
        // Ok.
        EXPECT_EQ(DecodeResponse(c.answer.data(), c.answer.size(), ctx, rb, seq), c.result) << c.name;
        // A refusal for weak protection must hand over no data.
        if (c.result == DecodeResult::WeakProtection) {
            EXPECT_EQ(rb.dataLength, 0) << c.name;
        }
    }
}

TEST(AnswerMatching, RoutedAnswerMustBeForTheRoutedCommand)
{
    auto routed = [](uint16_t flags, uint16_t inner, const Bytes &data) {
        // The inner command sits in bytes 6-7 of this 16-byte header.
        Bytes header = {0x01, 0x64, 0x00, 0xC8, 0x88, 0x00, uint8_t(inner >> 8), uint8_t(inner), 0x00, 0x07,
                        0, 0, 0, 0, 0, 0};
        return Response(flags, kRoutedCommand, Cat({header, data}));
    };
    struct Case {
        const char *name;
        Bytes answer;
        DecodeResult result;
    };
    const Case cases[] = {
        {"inner command matches", routed(0, 0x0003, {1, 2}), DecodeResult::Ok},
        {"inner command differs", routed(0, 0x0004, {1, 2}), DecodeResult::WrongEcho},
        {"no routed header", Response(0, kRoutedCommand, Bytes(15, 0)), DecodeResult::WrongEcho},
        {"status from the controller", Response(0x3000, kRoutedCommand, {}), DecodeResult::StatusError},
    };
    for (const Case &c : cases) {
        DecodeContext ctx;
        ctx.requestCommand = kRoutedCommand;
        ctx.innerCommand = 0x0003;
        ResponseBuffer rb;
        int32_t seq = 1;
        EXPECT_EQ(DecodeResponse(c.answer.data(), c.answer.size(), ctx, rb, seq), c.result) << c.name;
    }
}

TEST(AnswerMatching, LateAesAnswerGivesItselfAwayByItsSequence)
{
    const uint8_t key[16] = {1, 2, 3};
    AesKeySchedule ks;
    AesExpandKey(key, ks);
    auto answer = [&](uint16_t sequence) {
        uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, uint8_t(sequence >> 8), uint8_t(sequence)};
        AesEncrypt(ks, block, 16);
        return Response(0x0020, 0x0003, Bytes(block, block + 16));
    };
    DecodeContext ctx;
    ctx.requestCommand = 0x0003;
    ctx.aes = &ks;
    // An answer carrying staleSequence belongs to an earlier request.
    ctx.staleSequence = 0x0041;
    ResponseBuffer rb;
    int32_t seq = 0x42;
    const Bytes late = answer(0x0041);
    EXPECT_EQ(DecodeResponse(late.data(), late.size(), ctx, rb, seq), DecodeResult::WrongEcho);
    // A refused late answer leaves the sequence untouched.
    EXPECT_EQ(seq, 0x42);
    const Bytes own = answer(0x0042);
    EXPECT_EQ(DecodeResponse(own.data(), own.size(), ctx, rb, seq), DecodeResult::Ok);
    // An accepted AES answer sets seq to its own sequence plus one.
    EXPECT_EQ(seq, 0x43);
}
