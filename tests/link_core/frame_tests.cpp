// Request building, response assembly and decoding, with AES frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aes128.h"
#include "crc16.h"
#include "frame.h"
#include "ses.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Build(const FrameOptions &opts, uint16_t command, const Bytes &data, int32_t &seq,
            AesKeySchedule &ks)
{
    // A buffer of the largest frame; BuildRequest returns the bytes written, 0 when refused.
    uint8_t out[kFrameMax];
    const size_t n = BuildRequest(opts, command, data.data(), data.size(), seq, ks, out);
    return Bytes(out, out + n);
}

// A response frame: 06, length, flags, command, body (fields, check block, data), CRC
// appended when the flags say so.
Bytes Response(uint16_t flags, uint16_t command, const Bytes &body)
{
    const bool crc = flags & FrameFlags::Crc;
    const size_t length = 4 + body.size() + (crc ? 2 : 0);
    Bytes f = {kResponseStart, uint8_t(length >> 8), uint8_t(length), uint8_t(flags >> 8),
               uint8_t(flags), uint8_t(command >> 8), uint8_t(command)};
    for (uint8_t b : body) f.push_back(b);
    if (crc) {
        const uint16_t c = Crc16(f.data() + 1, f.size() - 1);
        f.push_back(uint8_t(c >> 8));
        f.push_back(uint8_t(c));
    }
    return f;
}

const uint8_t kKey[16] = {0xE5, 0x93, 0x7B, 0x1A, 0x40, 0xC2, 0xD8, 0x6F,
                          0x19, 0xA7, 0xC3, 0xE5, 0xB2, 0xD4, 0xF6, 0x08};

FrameOptions AesOptions()
{
    FrameOptions o;
    o.aes = true;
    std::memcpy(o.aesKey, kKey, 16);
    return o;
}

struct Decoded {
    DecodeResult result;
    ResponseBuffer rb;
    int32_t seq;
};

// seq defaults to 100 and is returned in Decoded, so a test can see whether decoding moved it.
Decoded Decode(const Bytes &f, uint16_t requestCommand, const AesKeySchedule *aes = nullptr,
               const uint8_t *sesKey = nullptr, int32_t seq = 100)
{
    Decoded d{};
    DecodeContext ctx;
    ctx.requestCommand = requestCommand;
    ctx.aes = aes;
    ctx.sesKey = sesKey;
    d.seq = seq;
    d.result = DecodeResponse(f.data(), f.size(), ctx, d.rb, d.seq);
    return d;
}

}  // namespace

// ---- Requests ------------------------------------------------------------------

TEST(BuildRequest, GetVersionWithOnlyResponse)
{
    FrameOptions o;
    int32_t seq = 1;
    AesKeySchedule ks;
    const Bytes f = Build(o, 0x0003, {}, seq, ks);
    // Seven bytes: request start 0x05, length 4, flags 0x8000 since an answer is wanted by
    // default, command.
    EXPECT_EQ(f, (Bytes{0x05, 0x00, 0x04, 0x80, 0x00, 0x00, 0x03}));
    EXPECT_EQ(RequestSize(o, 0), 7u);
    EXPECT_EQ(seq, 1);

    // Three characters per byte (two hex digits and a space) plus the terminator; the returned 21
    // leaves the terminator out.
    char trace[3 * 7 + 1];
    EXPECT_EQ(FormatTrace(f.data(), f.size(), trace), 21u);
    EXPECT_STREQ(trace, "05 00 04 80 00 00 03 ");
}

TEST(BuildRequest, IdSnPinCrcNoResponse)
{
    FrameOptions o;
    o.response = false;
    o.useId = true;
    o.id = 1;
    o.useSn = true;
    o.sn = 0x12345678;
    o.usePin = true;
    o.pin = 0x1234;
    o.crc = true;
    int32_t seq = 1;
    AesKeySchedule ks;
    const Bytes f = Build(o, 0x0001, {0xAA}, seq, ks);
    // Length 15 = flags 2 + command 2 + ID 2 + SN 4 + PIN 2 + data 1 + CRC 2; flags 0x0E01 lack
    // the 0x8000 bit because no answer is wanted.
    EXPECT_EQ(f, (Bytes{0x05, 0x00, 0x0F, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x01, 0x12, 0x34, 0x56,
                        0x78, 0x12, 0x34, 0xAA, 0xC8, 0x79}));
    EXPECT_EQ(RequestSize(o, 1), f.size());
}

TEST(BuildRequest, AesWithoutDataCarriesOnlyTheCheckBlock)
{
    const FrameOptions o = AesOptions();
    int32_t seq = 1;
    AesKeySchedule ks;
    const Bytes f = Build(o, 0x0003, {}, seq, ks);
    // Header 7 + check block 16 = 23; length 20 = 16 + 4; flags 0x8020 add the AES bit to the
    // answer bit.
    ASSERT_EQ(f.size(), 23u);
    EXPECT_EQ(GetU16(&f[1]), 20);
    EXPECT_EQ(GetU16(&f[3]), 0x8020);
    EXPECT_EQ(seq, 2);

    AesKeySchedule ref;
    AesExpandKey(kKey, ref);
    // BuildRequest expands the key into ks itself, so the caller's schedule need not be set
    // beforehand.
    EXPECT_EQ(0, std::memcmp(ks.round, ref.round, sizeof ref.round));
    uint8_t block[16];
    std::memcpy(block, &f[7], 16);
    AesDecrypt(ref, block, 16);
    // The sequence moved from 1 to 2 before the block was built; plain length 0.
    const uint8_t expect[16] = {0xAA, 0x55, 0xBB, 0x66, 0x00, 0x02, 0, 0, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(block, expect, 16));
}

TEST(BuildRequest, AesWithFiveBytesPadsToOneBlock)
{
    const FrameOptions o = AesOptions();
    int32_t seq = 1;
    AesKeySchedule ks;
    const Bytes data = {1, 2, 3, 4, 5};
    const Bytes f = Build(o, 0x0012, data, seq, ks);
    // Five data bytes padded to one 16-byte block: 7 + 16 + 16 = 39 bytes, length 36.
    ASSERT_EQ(f.size(), 7u + 16 + 16);
    EXPECT_EQ(GetU16(&f[1]), 36);
    EXPECT_EQ(RequestSize(o, 5), f.size());

    uint8_t body[32];
    std::memcpy(body, &f[7], 32);
    AesDecrypt(ks, body, 32);
    // The plain length 5 lets the receiver drop the 11 zero bytes of padding.
    const uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, 0x00, 0x02, 0, 0, 0x00, 0x05};
    EXPECT_EQ(0, std::memcmp(body, block, 16));
    const uint8_t plain[16] = {1, 2, 3, 4, 5};
    EXPECT_EQ(0, std::memcmp(body + 16, plain, 16));
}

TEST(BuildRequest, SequenceIncrementsBeforeEveryAesRequestOnly)
{
    int32_t seq = 1;
    AesKeySchedule ks;
    Build(AesOptions(), 0x0003, {}, seq, ks);
    EXPECT_EQ(seq, 2);
    Build(AesOptions(), 0x0003, {}, seq, ks);
    EXPECT_EQ(seq, 3);
    Build(FrameOptions{}, 0x0003, {}, seq, ks);
    EXPECT_EQ(seq, 3);

    // 0x1FFFF + 1 = 0x20000, whose low 16 bits are 0, so the block carries 0x0000.
    seq = 0x0001FFFF;  // only the low 16 bits travel
    const Bytes f = Build(AesOptions(), 0x0003, {}, seq, ks);
    uint8_t block[16];
    std::memcpy(block, &f[7], 16);
    AesDecrypt(ks, block, 16);
    EXPECT_EQ(seq, 0x00020000);
    EXPECT_EQ(GetU16(block + 4), 0x0000);
}

TEST(BuildRequest, OversizeIsRefusedUntouched)
{
    AesKeySchedule ks;
    const Bytes big(1500, 0x11);
    uint8_t out[kFrameMax];

    struct Case {
        FrameOptions opts;
        size_t fits, refused;
    };
    FrameOptions all = AesOptions();
    all.useId = all.useSn = all.usePin = all.crc = true;
    // Plain: 7 + 1493 = 1500 fits, 1494 gives 1501. AES: 1472 is 92 whole blocks, 7 + 16 + 1472 =
    // 1495 fits; 1473 pads to 1488 and gives 1511.
    const Case cases[] = {
        {FrameOptions{}, 1493, 1494},  // 7 + n
        {AesOptions(), 1472, 1473},    // 7 + 16 + padded
        {all, 1456, 1457},             // 7 + 10 + 16 + padded + 2 = 1497 / 1513
    };
    for (const auto &c : cases) {
        int32_t seq = 1;
        EXPECT_LE(RequestSize(c.opts, c.fits), kFrameMax);
        EXPECT_GT(RequestSize(c.opts, c.refused), kFrameMax);
        // Prefilling with 0xEE shows that a refused request writes neither end of the buffer, and
        // seq stays 1.
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(BuildRequest(c.opts, 0x0001, big.data(), c.refused, seq, ks, out), 0u);
        EXPECT_EQ(seq, 1);
        EXPECT_EQ(out[0], 0xEE);
        EXPECT_EQ(out[kFrameMax - 1], 0xEE);
        EXPECT_EQ(BuildRequest(c.opts, 0x0001, big.data(), c.fits, seq, ks, out),
                  RequestSize(c.opts, c.fits));
    }
    // Even SIZE_MAX data bytes must not wrap to a size that fits.
    EXPECT_GT(RequestSize(FrameOptions{}, SIZE_MAX), kFrameMax);
}

TEST(BuildRoutingHeader, Layouts)
{
    uint8_t out[16];
    RoutingOptions r;
    r.type = 1;
    r.mdIdChecked = true;
    r.mdId = 0x0105;
    BuildRoutingHeader(r, true, 0x0003, out);
    // Type in byte 0, command in bytes 6-7, mdId in bytes 8-9 only when mdIdChecked.
    const uint8_t a[16] = {0x01, 0x64, 0x00, 0xC8, 0x88, 0x01, 0x00, 0x03, 0x01, 0x05};
    EXPECT_EQ(0, std::memcmp(out, a, 16));

    r.type = 2;
    r.mdIdChecked = false;
    // The 0xEE prefill shows that all 16 bytes are written, the unused ones as zero.
    std::memset(out, 0xEE, 16);
    BuildRoutingHeader(r, false, 0x8051, out);
    const uint8_t b[16] = {0x02, 0x64, 0x00, 0xC8, 0x80, 0x00, 0x80, 0x51, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(out, b, 16));
}

// ---- Assembly --------------------------------------------------------------------

TEST(ResponseAssembler, SkipsNoiseBeforeStartAndIgnoresTheRestOfTheRead)
{
    ResponseAssembler a;
    a.reset();
    // The noise 0x11 and the request start 0x05 are skipped; 06 00 04 with length 4 makes a 7-byte
    // frame, and 0x99 0x98 are left unread.
    const Bytes in = {0x11, 0x05, 0x00, 0x06, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x99, 0x98};
    EXPECT_TRUE(a.feed(in.data(), in.size()));
    EXPECT_TRUE(a.complete());
    ASSERT_EQ(a.count(), 7u);
    EXPECT_EQ(Bytes(a.frame(), a.frame() + 7), (Bytes{0x06, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03}));
    const uint8_t more[] = {0x06, 0x01};
    // Feeding a completed frame returns false and leaves count at 7.
    EXPECT_FALSE(a.feed(more, 2));  // already complete: nothing changes
    EXPECT_EQ(a.count(), 7u);
}

TEST(ResponseAssembler, StartByteInsideFrameIsData)
{
    ResponseAssembler a;
    a.reset();
    // Length 6 makes a 9-byte frame, so both trailing 0x06 bytes are data.
    const Bytes in = {0x06, 0x00, 0x06, 0x00, 0x00, 0x00, 0x03, 0x06, 0x06};
    EXPECT_TRUE(a.feed(in.data(), in.size()));
    EXPECT_EQ(a.count(), 9u);
    EXPECT_EQ(a.frame()[7], 0x06);
}

TEST(ResponseAssembler, FrameSplitAcrossReads)
{
    ResponseAssembler a;
    a.reset();
    const Bytes f = Response(0, 0x0003, {1, 2, 3});
    // feed returns true only on the byte that completes the frame.
    for (size_t i = 0; i + 1 < f.size(); ++i) EXPECT_FALSE(a.feed(&f[i], 1)) << i;
    EXPECT_TRUE(a.feed(&f.back(), 1));
    EXPECT_EQ(Bytes(a.frame(), a.frame() + a.count()), f);
}

TEST(ResponseAssembler, ShortFrameNeverCompletes)
{
    ResponseAssembler a;
    a.reset();
    // A length below 4 cannot hold flags and command, so the frame never completes, even when more
    // bytes come.
    const Bytes in = {0x06, 0x00, 0x03, 0x00, 0x00, 0x00};  // length 3 = count - 3 at 6 bytes
    EXPECT_FALSE(a.feed(in.data(), in.size()));
    const uint8_t more[] = {0x00};
    EXPECT_FALSE(a.feed(more, 1));
    EXPECT_FALSE(a.complete());
}

TEST(ResponseAssembler, LengthPastTheFrameBufferNeverCompletes)
{
    // A length field no frame can have is dropped at once; what follows without a
    // 0x06 is not kept, so nothing grows however long the noise runs.
    ResponseAssembler a;
    a.reset();
    // Length 0xFFFF would need 65538 bytes, far beyond kFrameMax.
    const uint8_t head[] = {0x06, 0xFF, 0xFF};
    EXPECT_FALSE(a.feed(head, 3));
    const Bytes zeros(3000, 0x00);
    EXPECT_FALSE(a.feed(zeros.data(), zeros.size()));
    EXPECT_FALSE(a.complete());
    EXPECT_FALSE(a.holding());
    EXPECT_EQ(a.count(), 0u);
    a.reset();
    EXPECT_EQ(a.count(), 0u);
    EXPECT_FALSE(a.complete());
}

// ---- Decoding --------------------------------------------------------------------

TEST(DecodeResponse, PlainAnswer)
{
    const Decoded d = Decode(Response(0, 0x0003, {'A', 'B', 'C'}), 0x0003);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    // frameLength is the length field: 4 + 3 data bytes; a plain answer leaves seq at 100.
    EXPECT_EQ(d.rb.frameLength, 7);
    EXPECT_EQ(d.rb.command, 0x0003);
    ASSERT_EQ(d.rb.dataLength, 3);
    EXPECT_EQ(0, std::memcmp(d.rb.data, "ABC", 3));
    EXPECT_EQ(d.seq, 100);
}

TEST(DecodeResponse, OptionalFields)
{
    // Flags 0x0E00 announce ID (2 bytes), serial number (4) and PIN (2) before the data, so 9 body
    // bytes leave one byte of data.
    const Decoded d = Decode(Response(0x0E00, 0x0001, {0x00, 0x07, 0xDE, 0xAD, 0xBE, 0xEF, 0x12, 0x34, 0x55}),
                             0x0001);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    EXPECT_EQ(d.rb.deviceId, 7);
    EXPECT_EQ(d.rb.serialNumber, 0xDEADBEEF);
    EXPECT_EQ(d.rb.pin, 0x1234);
    ASSERT_EQ(d.rb.dataLength, 1);
    EXPECT_EQ(d.rb.data[0], 0x55);
}

TEST(DecodeResponse, WrongEchoStoresFlagsAndCommand)
{
    // The flags and command of a wrong echo are kept for the error message, but no data is.
    const Decoded d = Decode(Response(0x3000, 0x0004, {1}), 0x0003);
    EXPECT_EQ(d.result, DecodeResult::WrongEcho);
    EXPECT_EQ(d.rb.flags, 0x3000);
    EXPECT_EQ(d.rb.command, 0x0004);
    EXPECT_EQ(d.rb.dataLength, 0);
}

TEST(DecodeResponse, Crc)
{
    Bytes f = Response(FrameFlags::Crc, 0x0003, {1, 2, 3});
    Decoded d = Decode(f, 0x0003);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    EXPECT_EQ(d.rb.dataLength, 3);

    // Index 7 is the first body byte, so this corrupts the second; the flags are still stored.
    f[8] ^= 0x40;
    d = Decode(f, 0x0003);
    EXPECT_EQ(d.result, DecodeResult::CrcError);
    EXPECT_EQ(d.rb.dataLength, 0);
    EXPECT_EQ(d.rb.flags, FrameFlags::Crc);
}

TEST(DecodeResponse, StatusCodes)
{
    const StatusCode codes[] = {StatusCode::CrcBcc, StatusCode::NotSupported, StatusCode::Command,
                                StatusCode::Data,   StatusCode::Pin,          StatusCode::Encrypt,
                                StatusCode::Other};
    for (StatusCode c : codes) {
        const uint16_t status = uint16_t(c);
        const Decoded d = Decode(Response(uint16_t(status | 0x8000), 0x0003, {9}), 0x0003);
        EXPECT_EQ(d.result, DecodeResult::StatusError) << std::hex << status;
        EXPECT_EQ(d.rb.flags, status | 0x8000);
        // An answer carrying a status code still hands over its data.
        EXPECT_EQ(d.rb.dataLength, 1);
        EXPECT_EQ(StatusOf(d.rb.flags), c);
        // Bits outside 12-14 never change the code.
        EXPECT_EQ(StatusOf(uint16_t(status | 0x8FFF)), c);
    }
    EXPECT_EQ(StatusOf(0x8000), StatusCode::None);
    EXPECT_EQ(StatusOf(0x0FFF), StatusCode::None);
}

TEST(DecodeResponse, AesAnswer)
{
    AesKeySchedule ks;
    AesExpandKey(kKey, ks);
    // Sequence 0x1234 and plain length 5; the data block is padded to 16 bytes.
    uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, 0x12, 0x34, 0, 0, 0x00, 0x05};
    uint8_t data[16] = {'h', 'e', 'l', 'l', 'o'};
    AesEncrypt(ks, block, 16);
    AesEncrypt(ks, data, 16);
    Bytes body(block, block + 16);
    body.insert(body.end(), data, data + 16);
    const Bytes f = Response(0x0021, 0x0012, body);

    Decoded d = Decode(f, 0x0012, &ks);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    // seq becomes the answer's sequence plus one: 0x1234 + 1 = 0x1235.
    EXPECT_EQ(d.seq, 0x1235);
    EXPECT_EQ(d.rb.plainLength, 5);
    ASSERT_EQ(d.rb.dataLength, 5);
    EXPECT_EQ(0, std::memcmp(d.rb.data, "hello", 5));

    // Round keys never set (no AES request yet): the check block cannot match.
    d = Decode(f, 0x0012, nullptr);
    EXPECT_EQ(d.result, DecodeResult::CheckBlockError);
    EXPECT_EQ(d.seq, 100);
    EXPECT_EQ(d.rb.dataLength, 0);
    EXPECT_EQ(d.rb.flags, 0x0021);
}

TEST(DecodeResponse, AesPlainLengthLongerThanDataIsMalformed)
{
    AesKeySchedule ks;
    AesExpandKey(kKey, ks);
    // Plain length 0x0011 = 17 exceeds the 16 data bytes carried.
    uint8_t block[16] = {0xAA, 0x55, 0xBB, 0x66, 0x00, 0x01, 0, 0, 0x00, 0x11};
    uint8_t data[16] = {};
    AesEncrypt(ks, block, 16);
    AesEncrypt(ks, data, 16);
    Bytes body(block, block + 16);
    body.insert(body.end(), data, data + 16);
    const Decoded d = Decode(Response(0x0020, 0x0012, body), 0x0012, &ks);
    EXPECT_EQ(d.result, DecodeResult::Malformed);
    EXPECT_EQ(d.rb.dataLength, 0);
}

TEST(DecodeResponse, OwnAesRequestReadBackAsAnswer)
{
    FrameOptions o = AesOptions();
    o.crc = o.useId = true;
    // Build raises 41 to 42 and puts 42 in the check block; decoding sets seq to 43.
    int32_t seq = 41;
    AesKeySchedule ks;
    // Seventeen bytes pad to 32, and the plain length restores 17.
    const Bytes data = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170};
    Bytes f = Build(o, 0x0511, data, seq, ks);
    f[0] = kResponseStart;  // not covered by the CRC
    const Decoded d = Decode(f, 0x0511, &ks, nullptr, seq);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    EXPECT_EQ(d.seq, 43);
    ASSERT_EQ(d.rb.dataLength, data.size());
    EXPECT_EQ(Bytes(d.rb.data, d.rb.data + data.size()), data);
}

TEST(DecodeResponse, SesAnswerDecodedWithDecodeKey)
{
    const uint8_t *key = DeriveSesKeys().decode;
    // SES answers carry whole 8-byte blocks.
    const uint8_t plain[16] = {'G', 'e', 'n', '2', ' ', 'S', 'E', 'S', 1, 2, 3};
    uint8_t enc[16];
    std::memcpy(enc, plain, 16);
    // The same key both ways, so encoding here mirrors what the decoder undoes.
    SesEncode(enc, 16, key);  // transpose then XOR: undone by SesDecode with the same key
    const Bytes f = Response(0x0010, 0x0003, Bytes(enc, enc + 16));

    Decoded d = Decode(f, 0x0003, nullptr, key);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    ASSERT_EQ(d.rb.dataLength, 16);
    EXPECT_EQ(0, std::memcmp(d.rb.data, plain, 16));

    // Without a key the undecoded bytes are passed on unchanged.
    d = Decode(f, 0x0003, nullptr, nullptr);  // no key: passed on undecoded
    ASSERT_EQ(d.rb.dataLength, 16);
    EXPECT_EQ(0, std::memcmp(d.rb.data, enc, 16));
}

TEST(DecodeResponse, AnnouncedFieldsLongerThanFrameAreMalformed)
{
    struct Case {
        uint16_t flags;
        Bytes body;
    };
    const Case cases[] = {
        {0x0E00, {1, 2, 3, 4, 5, 6, 7}},  // ID+SN+PIN need 8
        {0x0020, Bytes(15, 0)},           // check block needs 16
        {0x0001, {}},                     // CRC needs 2 (Response() would append it)
        {0x0E21, Bytes(20, 0)},
    };
    for (const auto &c : cases) {
        // Built without the CRC flag so nothing is appended; rewriting the low flags byte then
        // announces the CRC.
        Bytes f = Response(uint16_t(c.flags & ~FrameFlags::Crc), 0x0003, c.body);
        f[4] = uint8_t(c.flags);  // announce the CRC without carrying it
        Decoded d{};
        // 0xEE and a length of 77 show that a malformed frame resets the length to 0 without
        // writing the data buffer.
        std::memset(d.rb.data, 0xEE, sizeof d.rb.data);
        d.rb.dataLength = 77;
        DecodeContext ctx;
        ctx.requestCommand = 0x0003;
        d.seq = 100;
        d.result = DecodeResponse(f.data(), f.size(), ctx, d.rb, d.seq);
        EXPECT_EQ(d.result, DecodeResult::Malformed) << std::hex << c.flags;
        EXPECT_EQ(d.rb.flags, c.flags);
        EXPECT_EQ(d.rb.dataLength, 0);
        EXPECT_EQ(d.rb.data[0], 0xEE);
        EXPECT_EQ(d.seq, 100);
    }
}

TEST(DecodeResponse, LengthFieldThatDisagreesWithCountIsMalformed)
{
    Bytes f = Response(0, 0x0003, {1, 2, 3});
    // Length 0x00FF against a 10-byte frame.
    f[2] = 0xFF;  // claims more than was received
    EXPECT_EQ(Decode(f, 0x0003).result, DecodeResult::Malformed);
    f[1] = 0x00;
    f[2] = 0x02;  // frame length below 4
    EXPECT_EQ(Decode(f, 0x0003).result, DecodeResult::Malformed);
    // Six bytes whose length 3 matches count minus 3 are still below the minimum of 4.
    EXPECT_EQ(Decode(Bytes{0x06, 0x00, 0x03, 0x00, 0x00, 0x00}, 0x0003).result, DecodeResult::Malformed);
}

TEST(DecodeResponse, LargestFrame)
{
    // count 1500: the SES rounding of 1493 data bytes stays inside the data buffer.
    const Bytes f = Response(0x0010, 0x0003, Bytes(kFrameMax - 7, 0x5A));
    ASSERT_EQ(f.size(), kFrameMax);
    const Decoded d = Decode(f, 0x0003, nullptr, DeriveSesKeys().decode);
    EXPECT_EQ(d.result, DecodeResult::Ok);
    EXPECT_EQ(d.rb.dataLength, kFrameMax - 7);
}
