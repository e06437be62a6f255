#pragma once
// The device protocol's frame: request building, response assembly and decoding.
// Pure functions over fixed buffers; no I/O, no clock, no allocation.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "aes128.h"

constexpr size_t kFrameMax = 1500;
constexpr uint8_t kRequestStart = 0x05;
constexpr uint8_t kResponseStart = 0x06;
constexpr uint16_t kRoutedCommand = 0x8016;
constexpr size_t kRoutingHeaderSize = 16;
constexpr size_t kCheckBlockSize = 16;

namespace FrameFlags {
constexpr uint16_t Response = 0x8000;
constexpr uint16_t StatusMask = 0x7000;
constexpr uint16_t Id = 0x0800;
constexpr uint16_t Sn = 0x0400;
constexpr uint16_t Pin = 0x0200;
constexpr uint16_t EncryptMask = 0x00F0;
constexpr uint16_t EncryptSes = 0x0010;
constexpr uint16_t EncryptAes = 0x0020;
constexpr uint16_t Crc = 0x0001;
}  // namespace FrameFlags

// The status code a device puts into bits 12-14 of its answer's flags; 0 is success.
enum class StatusCode : uint16_t {
    None = 0x0000,
    CrcBcc = 0x1000,
    NotSupported = 0x2000,
    Command = 0x3000,
    Data = 0x4000,
    Pin = 0x5000,
    Encrypt = 0x6000,
    Other = 0x7000,  // a failure without a name
};
constexpr StatusCode StatusOf(uint16_t flags) { return StatusCode(flags & FrameFlags::StatusMask); }

// Snapshot of the option panel, taken afresh for every exchange.
struct FrameOptions {
    bool response = true;
    bool useId = false;
    uint16_t id = 1;
    bool useSn = false;
    uint32_t sn = 0;
    bool usePin = false;
    uint16_t pin = 0;
    bool crc = false;
    bool aes = false;
    uint8_t aesKey[16] = {};
};

// Routing through a controller: 0 direct, 1 "4A", 2 "4R".
struct RoutingOptions {
    int type = 0;
    bool mdIdChecked = true;
    uint16_t mdId = 1;
};

inline void PutU16(uint8_t *p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
inline void PutU32(uint8_t *p, uint32_t v) { PutU16(p, uint16_t(v >> 16)); PutU16(p + 2, uint16_t(v)); }
inline uint16_t GetU16(const uint8_t *p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t GetU32(const uint8_t *p) { return uint32_t(GetU16(p)) << 16 | GetU16(p + 2); }

// Size of the request frame for len data bytes under opts.
size_t RequestSize(const FrameOptions &opts, size_t len);

// Builds the request frame into out (kFrameMax bytes). With AES, frameSequence is
// incremented before use and ks receives the key schedule the answer is decrypted
// with. Returns the frame size, or 0 when the frame would not fit kFrameMax (nothing
// is then written and the sequence is left alone).
size_t BuildRequest(const FrameOptions &opts, uint16_t command, const uint8_t *data, size_t len,
                    int32_t &frameSequence, AesKeySchedule &ks, uint8_t *out);

// The 16-byte ControllerRouting header that precedes the data of command 0x8016.
void BuildRoutingHeader(const RoutingOptions &routing, bool crc, uint16_t command, uint8_t out[16]);

// RxFrame: finds the answer frame among the bytes received. Bytes before a 0x06 are
// skipped; from a 0x06 on the bytes are kept as a candidate, complete when at least 7
// are kept and its length field equals their count - 3 (so a 0x06 inside a frame is
// data). A candidate that can never be an answer is dropped as soon as that shows: a
// length field below 4 or past kFrameMax, or, when an echo is given, another command
// code. The search then goes on from the next 0x06 after the dropped start byte, among
// the bytes already kept, and so does skip() for a candidate its caller rejects; the
// frames in the bytes kept are therefore tried in the order they start.
class ResponseAssembler {
public:
    void reset();  // any command code
    void reset(uint16_t echo);
    // Takes bytes up to the one that completes a frame and reports whether one did;
    // taken tells how many it took, the rest being the caller's to offer again after
    // skip(). Once complete, it takes nothing until skip() or reset().
    bool feed(const uint8_t *p, size_t n, size_t &taken);
    bool feed(const uint8_t *p, size_t n)
    {
        size_t taken;
        return feed(p, n, taken);
    }
    bool complete() const { return complete_; }
    // Whether a candidate, complete or not, is kept.
    bool holding() const { return end_ > begin_; }
    // Drops the current candidate and looks again from the next 0x06 after its start;
    // true when a frame is complete again among the bytes kept.
    bool skip();
    // The candidate: the complete frame, or the bytes kept so far.
    const uint8_t *frame() const { return buf_ + begin_; }
    size_t count() const { return complete_ ? frameSize_ : end_ - begin_; }
    // Candidates dropped for another command code since reset().
    unsigned wrongEchoes() const { return wrongEchoes_; }

private:
    void settle();
    void dropCandidate();

    // A candidate never outgrows kFrameMax; the room beyond saves moving it per byte.
    uint8_t buf_[2 * kFrameMax] = {};
    size_t begin_ = 0;
    size_t end_ = 0;
    size_t frameSize_ = 0;
    size_t need_ = 0;  // kept bytes at which the candidate is looked at again
    bool complete_ = false;
    bool checkEcho_ = false;
    uint16_t echo_ = 0;
    unsigned wrongEchoes_ = 0;
};

// The decoded answer of the last exchange.
struct ResponseBuffer {
    uint16_t frameLength = 0;
    uint16_t flags = 0;
    uint16_t command = 0;
    uint16_t deviceId = 0;
    uint32_t serialNumber = 0;
    uint16_t pin = 0;
    uint8_t data[kFrameMax] = {};
    uint16_t dataLength = 0;
    uint16_t plainLength = 0;
};

enum class DecodeResult {
    Ok,
    WrongEcho,        // answer for another command: fails silently
    CheckBlockError,  // "Encrypt check error!"
    CrcError,         // "CRC error!"
    StatusError,      // non-zero status code: its status text
    Malformed,        // announced fields longer than the frame: " Frame length error!"
    WeakProtection,   // no CRC or no AES although the request had it
};

struct DecodeContext {
    uint16_t requestCommand = 0;
    const AesKeySchedule *aes = nullptr;  // key schedule of the most recent AES request
    const uint8_t *sesKey = nullptr;      // SES-decode type 0x10 answers when set
    // The protection the request carried, which a successful answer must carry too.
    bool needCrc = false;
    bool needAes = false;
    // For a routed request: the command the routed device must answer, read from its
    // 16-byte header at the start of the data.
    std::optional<uint16_t> innerCommand;
    // The sequence of an earlier AES request that went unanswered: an AES answer that
    // carries it is that request's late answer (WrongEcho; the sequence is left alone).
    std::optional<uint16_t> staleSequence;
};

// Decodes a complete frame (from RxFrame) into out. Header fields are stored as soon
// as they are read; data is copied only when the announced fields fit the frame.
// After a valid AES answer frameSequence becomes its sequence + 1 (set as soon as the
// check block is accepted, before the CRC test). out.dataLength is
// 0 on every failure except StatusError. Malformed also covers count outside 7..kFrameMax
// and a length field that is not count - 3. A non-zero status code is StatusError
// whatever the protection; only an answer that would succeed is held to the
// protection asked for (WeakProtection) and to the routed command (WrongEcho, also
// when the data is too short to hold the routed header).
DecodeResult DecodeResponse(const uint8_t *frame, size_t count, const DecodeContext &ctx,
                            ResponseBuffer &out, int32_t &frameSequence);

// "%02X " per byte, into out (3 * n characters + NUL); returns the length written.
size_t FormatTrace(const uint8_t *p, size_t n, char *out);
