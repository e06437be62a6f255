/*
 * Simulates a card reader's poll queue and its settings records. Each push helper builds an answer
 * with header() and queues it. handle pops one entry per 0x0101 poll and writes the current
 * digital inputs into bytes 4-5; it answers idle when the queue is empty or the reader sleeps.
 * 0x0201 messages are kept and can switch sleep on or off. attach installs both handlers once per
 * device and gives untouched settings records their factory values, and the card timer feeds the
 * same queue.
 */
#include "reader_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

namespace {

constexpr int kCardSize = 16;      // type, mask, DI, card number in bytes 8-15
constexpr int kLongCardSize = 24;  // with the high half of a 16-byte number
constexpr int kEntrySize = 24;     // keys and PIN: up to 16 characters from byte 8
constexpr int kEventSize = 56;
constexpr int kIdleSize = 8;
constexpr int kMaxChars = 16;
// Every answer carries channel 1 at byte 2; a message whose byte 1 is 0x10 is a power-state
// change.
constexpr uint8_t kChannel = 0x01;
constexpr uint8_t kPowerState = 0x10;

// Card numbers travel least significant byte first.
void PutNumber(QByteArray &d, int i, uint64_t v)
{
    // For example, 0x1234 at i gives 0x34 at i, 0x12 at i+1 and zero in the six bytes after.
    for (int k = 0; k < 8; ++k)
        d[i + k] = char(v >> (8 * k));
}

// What a reader answers before anything was set: EM cards, 1 s same-card delay, Green
// Mode and Reset; Wiegand and RS-485, 26 and 64 bits; blue LED, 300 ms LED and beep.
QByteArray FactoryRecord(uint16_t command)
{
    // Any command other than the three settings records gets eight zero bytes.
    QByteArray d(8, '\0');
    switch (command) {
    case ReaderModel::kCardMode:
        Put16(d, 0, 1);
        Put16(d, 2, 10);
        d[5] = 0x03;
        break;
    case ReaderModel::kInterface:
        d[0] = 2;
        d[1] = 0;
        d[2] = 3;
        break;
    case ReaderModel::kMessageMode:
        Put16(d, 0, 3);
        Put16(d, 2, 30);
        Put16(d, 4, 30);
        break;
    }
    return d;
}

}  // namespace

ReaderModel::ReaderModel(QObject *parent) : QObject(parent)
{
    // Pushes only into an empty queue, so a tool that does not poll finds one card waiting, not a
    // backlog; the number goes up by one per push.
    connect(&cardTimer_, &QTimer::timeout, this, [this] {
        if (queue_.empty())
            pushCard(nextCard_++);
    });
}

ReaderModel &ReaderModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<ReaderModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new ReaderModel(&device);
    for (uint16_t command : {kCardRead, kMessage})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    device.nameRecord(kInterface, QStringLiteral("output interface"));
    device.nameRecord(kCardMode, QStringLiteral("card mode"));
    device.nameRecord(kMessageMode, QStringLiteral("message mode"));
    // An all-zero record counts as never set, so a record a test stored before attaching is kept.
    const QByteArray never(8, '\0');
    for (uint16_t command : {kCardMode, kInterface, kMessageMode}) {
        if (device.record(command) == never)
            device.setRecord(command, FactoryRecord(command));
    }
    return *model;
}

QByteArray ReaderModel::header(int size, uint16_t type) const
{
    QByteArray d(size, '\0');
    Put16(d, 0, type);
    d[2] = char(kChannel);
    Put16(d, 4, di_);
    return d;
}

QByteArray ReaderModel::idleAnswer() const { return header(kIdleSize, kTypeIdle); }

void ReaderModel::pushCard(uint64_t number, uint16_t type)
{
    QByteArray d = header(kCardSize, type);
    PutNumber(d, 8, number);
    push(d);
}

void ReaderModel::pushLongCard(uint64_t low, uint64_t high, uint16_t type)
{
    QByteArray d = header(kLongCardSize, type);
    PutNumber(d, 8, low);
    PutNumber(d, 16, high);
    push(d);
}

void ReaderModel::pushKeys(const QByteArray &keys)
{
    QByteArray d = header(kEntrySize, kTypeKey);
    // Longer input is cut to 16 characters; replacing with the same length keeps the answer at 24
    // bytes.
    const QByteArray chars = keys.left(kMaxChars);
    d.replace(8, chars.size(), chars);
    push(d);
}

void ReaderModel::pushPin(const QByteArray &digits)
{
    QByteArray d = header(kEntrySize, kTypePin);
    const QByteArray chars = digits.left(kMaxChars);
    d.replace(8, chars.size(), chars);
    push(d);
}

void ReaderModel::pushEvent(uint16_t type, const QDateTime &time, uint64_t card, uint8_t bitCount)
{
    QByteArray d = header(kEventSize, type);
    const QDate date = time.date();
    const QTime clock = time.time();
    Put16(d, 16, uint16_t(date.year()));
    d[18] = char(date.month());
    d[19] = char(date.day());
    d[20] = char(clock.hour());
    d[21] = char(clock.minute());
    d[22] = char(clock.second());
    // Only card events get the number: bytes 40-47 least significant first, its low 32 bits again
    // at 50-53, and the bit count at 55.
    if (type == kTypeEventCard) {
        PutNumber(d, 40, card);
        Put32(d, 50, uint32_t(card));
        d[55] = char(bitCount);
    }
    push(d);
}

void ReaderModel::pushInputs(uint16_t di)
{
    // Has no data and is not stamped; handle takes its inputs and answers idle.
    queue_.push_back({QByteArray(), false, di});
}

void ReaderModel::startCardTimer(int ms, uint64_t first)
{
    nextCard_ = first;
    if (ms > 0)
        cardTimer_.start(ms);
    else
        cardTimer_.stop();
}

std::optional<SimAnswer> ReaderModel::handle(const SimRequest &r)
{
    if (r.command == kMessage) {
        appendBounded(messages_, r.data);
        // Needs at least four bytes; a nonzero byte 3 puts the reader to sleep, and zero wakes it.
        if (r.data.size() >= 4 && uint8_t(r.data[1]) == kPowerState)
            sleeping_ = r.data[3] != 0;
        return SimAnswer{SimStatus::Ok, {}};
    }
    if (r.command != kCardRead)
        return std::nullopt;
    // Counted even when the answer is idle.
    ++polls_;
    if (sleeping_ || queue_.empty())
        return SimAnswer{SimStatus::Ok, idleAnswer()};
    Entry e = std::move(queue_.front());
    queue_.pop_front();
    if (e.newInputs) {
        di_ = *e.newInputs;
        return SimAnswer{SimStatus::Ok, idleAnswer()};
    }
    // Because inputs are written at poll time, a setInputs call made after a push still shows in
    // that entry's answer; pushRaw entries keep their own bytes 4-5.
    if (e.stampInputs)
        Put16(e.data, 4, di_);
    return SimAnswer{SimStatus::Ok, e.data};
}
