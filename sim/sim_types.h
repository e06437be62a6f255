#pragma once
// Plain records the simulated device works with: who it is, what it received, what
// it answers, and which faults it injects.
#include <QByteArray>
#include <QList>
#include <QMetaType>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What the device and its models keep of the requests they received (the requests
// themselves, restart actions, messages, writes): the last this many of each, so a
// device that runs for days keeps its memory.
constexpr int kSimRecordLimit = 1000;

template <typename T>
void appendBounded(QList<T> &record, T item, qsizetype limit = kSimRecordLimit)
{
    if (record.size() >= limit) record.remove(0, record.size() - limit + 1);
    record.append(std::move(item));
}

// Status codes a device puts into bits 12-14 of its answer's flags.
namespace SimStatus {
constexpr uint16_t Ok = 0x0000;
constexpr uint16_t CrcError = 0x1000;
constexpr uint16_t NotSupported = 0x2000;
constexpr uint16_t CommandError = 0x3000;
constexpr uint16_t DataError = 0x4000;
constexpr uint16_t PinError = 0x5000;
constexpr uint16_t EncryptError = 0x6000;
}  // namespace SimStatus

// The key every device leaves the factory with.
constexpr const char *kSimDefaultAesKeyText = "E5937B1A40C2D86F19A7C3E5B2D4F608";

struct SimIdentity {
    uint16_t model = 0x0101;
    uint32_t serial = 0x10010001;
    uint16_t id = 1;
    uint16_t pin = 0x0000;
    QByteArray firmwareName = "GEN2-SIM";  // zero-padded (or cut) to 12 bytes on the wire
    uint16_t version = 0x0816;
    uint16_t special = 0x0000;  // the word after the ID in the Get ID answer
    uint32_t framSize = 0x00008000;
    uint32_t flashSize = 0x00200000;
    std::array<uint8_t, 16> aesKey = defaultAesKey();

    static std::array<uint8_t, 16> defaultAesKey();
};

// One request frame as the device took it apart.
struct SimRequest {
    uint16_t flags = 0;
    uint16_t command = 0;
    std::optional<uint16_t> id;
    std::optional<uint32_t> serial;
    std::optional<uint16_t> pin;
    bool aes = false;         // encryption type 0x20
    uint16_t sequence = 0;    // AES check block: frame counter
    QByteArray data;          // plain data: decrypted and cut to the check block's length
    QByteArray raw;           // the whole frame as received, 0x05 to the last byte
    // Status the frame itself earned before any command ran: CrcError for a bad
    // checksum, EncryptError for a check block without its magic, CommandError for
    // optional fields that do not fit the frame. 0 for a sound frame.
    uint16_t frameStatus = 0;
    bool routed = false;      // handed over by a controller inside command 0x8016

    bool wantsAnswer() const { return flags & 0x8000; }
};
Q_DECLARE_METATYPE(SimRequest)

// What a command handler answers: the status code and the data.
struct SimAnswer {
    uint16_t status = SimStatus::Ok;
    QByteArray data;
};

// A handler returns std::nullopt when the device stays silent.
using SimHandler = std::function<std::optional<SimAnswer>(const SimRequest &)>;

// Faults the device injects into its answers. Set them with SimDevice::setFaults
// (they then apply to every request until cleared) or SimDevice::setNextFaults
// (they apply to the next request frame only, replacing the persistent ones for it).
struct SimFaults {
    int delayMs = 0;                  // answer this much later (a timer, never blocking)
    QByteArray noise;                 // bytes written before the answer frame
    int splitInto = 1;                // the answer goes out in this many writes
    int splitGapMs = 10;              // pause between those writes
    int truncateTo = -1;              // only the first N bytes of the frame (noise excluded)
    int flipByte = -1;                // this byte of the frame is damaged after its CRC was computed:
    uint8_t flipMask = 0x01;          //   these bits of it flip
    QByteArray trailer;               // bytes written after the answer frame
    bool silent = false;              // the request is carried out but not answered
    bool corruptCrc = false;          // the answer carries a CRC field with a wrong value
    std::optional<uint16_t> echoCommand;    // command code echoed instead of the request's
    std::optional<uint16_t> status;         // status code forced into the answer (no data)
    std::optional<std::array<uint8_t, 16>> answerAesKey;  // AES answers use this key
    std::optional<uint16_t> answerSequence; // AES answers carry this frame counter
    bool dropLink = false;            // the transport closes instead of answering

    bool any() const;
};

// The kinds of fault a soak run draws at random, by their command-line names:
// noise, truncate, silence, badcrc, echo, late, split, drop.
enum class SimFaultKind { Noise, Truncate, Silence, BadCrc, Echo, Late, Split, Drop };
constexpr int kSimFaultKinds = 8;

// What the device has seen and done since it was made (or since resetCounters()).
struct SimCounters {
    quint64 requests = 0;  // request frames received while plugged
    quint64 answers = 0;   // answer frames built (sent now, late, cut or damaged)
    std::array<quint64, kSimFaultKinds> faults{};  // answers faulted at random, by kind

    quint64 faulted() const;
};
