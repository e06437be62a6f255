#pragma once
// A UHF (EPC tag) reader from the device's side: its ID-block record by the Get/Set
// rule, and its module's ASCII commands carried inside command 0x0222 (a 16-bit count,
// the text ending in CR, zero bytes to a whole number of 8-byte blocks): tag memory
// read and write on the tag in the field, transmit power and frequency band. Answers
// come back the same way: count, text ending in CR LF, zero-padded. A request that
// breaks the carrying rules or the text syntax is refused with a data error.
// Requests are read by their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "sim_types.h"

class SimDevice;

class UhfModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kIdBlock = 0x0221;
    static constexpr uint16_t kText = 0x0222;

    // Tag memory banks by their command character '1', '2', '3'.
    enum Bank { Epc = 0, Tid = 1, User = 2 };
    static constexpr int kPowerMax = 0x1B;  // 25 dBm
    static constexpr int kBands = 5;

    explicit UhfModel(QObject *parent = nullptr);

    // The UHF state of a device: made on first use, owned by the device, answering
    // the two commands from then on. Tests preset and inspect it here.
    static UhfModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // 8 bytes: mode, address, length, start, byte count, flags, message, same delay.
    QByteArray idBlockRecord() const { return idBlock_; }
    void setIdBlockRecord(const QByteArray &r) { idBlock_ = r; }

    // The tag's memory of a bank, 16-bit words high byte first.
    QByteArray memory(Bank bank) const { return memory_[size_t(bank)]; }
    void setMemory(Bank bank, const QByteArray &words) { memory_[size_t(bank)] = words; }
    int power() const { return power_; }      // 0..27, the dBm list's index
    void setPower(int p) { power_ = p; }
    int band() const { return band_; }        // 1..5
    void setBand(int b) { band_ = b; }

    // Every text command received (without its CR), oldest first, refused ones too.
    const QList<QByteArray> &texts() const { return texts_; }

private:
    std::optional<QByteArray> run(const QByteArray &text);

    QByteArray idBlock_;
    std::array<QByteArray, 3> memory_;
    int power_ = 27;
    int band_ = 5;
    QList<QByteArray> texts_;
};
