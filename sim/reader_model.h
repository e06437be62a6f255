#pragma once
// A card reader from the device's side: what it has read (cards, key presses, PIN
// entries, stored events) waits in a queue until the tool polls for it with 0x0101,
// its digital inputs are reported with every poll, and the messages the tool sends
// back with 0x0201 are kept in order. Card mode, output interface and message mode are
// settings records of the device's Get/Set rule; attaching presets them as a reader
// leaves the factory. Requests are read by their byte offsets; none of the tool's
// record builders is used.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <optional>

#include "sim_types.h"

class SimDevice;

class ReaderModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kCardRead = 0x0101;
    static constexpr uint16_t kMessage = 0x0201;
    static constexpr uint16_t kInterface = 0x0202;
    static constexpr uint16_t kCardMode = 0x0203;
    static constexpr uint16_t kMessageMode = 0x0204;

    // Record types of the poll answer.
    static constexpr uint16_t kTypeIdle = 0x0000;
    static constexpr uint16_t kTypeCard = 0x0101;
    static constexpr uint16_t kTypeKey = 0x1001;
    static constexpr uint16_t kTypePin = 0x1002;
    static constexpr uint16_t kTypeEventCard = 0x7001;

    explicit ReaderModel(QObject *parent = nullptr);

    // The reader state of a device: made on first use, owned by the device, answering
    // 0x0101 and 0x0201 from then on. Tests script and inspect it here.
    static ReaderModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- What the reader has to report, oldest first ------------------------------
    // A card number of 8 bytes (the answer's bytes 8-15, least significant first).
    void pushCard(uint64_t number, uint16_t type = kTypeCard);
    // A 16-byte card number: low goes to bytes 8-15, high to bytes 16-23.
    void pushLongCard(uint64_t low, uint64_t high, uint16_t type = kTypeCard);
    // Keys pressed or a PIN entered: up to 16 characters from byte 8.
    void pushKeys(const QByteArray &keys);
    void pushPin(const QByteArray &digits);
    // A stored event: its time, and for kTypeEventCard the card that caused it, as a
    // plain number (bitCount up to 16) or as 8 bytes.
    void pushEvent(uint16_t type, const QDateTime &time, uint64_t card = 0, uint8_t bitCount = 0);
    // Any answer, as given (a test's own layout or length).
    void pushRaw(const QByteArray &data) { queue_.push_back({data, false, std::nullopt}); }
    // An input change in its place among the reads: the poll that reaches it answers
    // idle with the new inputs.
    void pushInputs(uint16_t di);
    int pending() const { return int(queue_.size()); }

    // Digital inputs, reported in bytes 4-5 of every answer from the next poll on.
    void setInputs(uint16_t di) { di_ = di; }
    uint16_t inputs() const { return di_; }

    // A new card every ms milliseconds, numbers counting up from first; one waits at a
    // time, so an idle tool does not pile them up. 0 stops.
    void startCardTimer(int ms, uint64_t first = 0x1000);

    // ---- What the tool sent ---------------------------------------------------------
    // Data of every 0x0201 request, oldest first.
    const QList<QByteArray> &messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    // "Reader Sleep" holds the queue until "Reader Run".
    bool sleeping() const { return sleeping_; }
    int polls() const { return polls_; }

private:
    QByteArray header(int size, uint16_t type) const;
    QByteArray idleAnswer() const;

    struct Entry {
        QByteArray data;
        bool stampInputs = true;  // bytes 4-5 get the inputs current when it is polled
        std::optional<uint16_t> newInputs;
    };
    void push(const QByteArray &data) { queue_.push_back({data, true, std::nullopt}); }

    std::deque<Entry> queue_;
    uint16_t di_ = 0;
    bool sleeping_ = false;
    int polls_ = 0;
    QList<QByteArray> messages_;
    QTimer cardTimer_;
    uint64_t nextCard_ = 0;
};
