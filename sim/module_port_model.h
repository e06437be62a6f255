#pragma once
// A network or I/O module's second serial port from the device's side: its format
// (item indexes of speed, parity, data bits, stop bits), its timing, the direct-mode
// record (which on Wi-Fi modules also holds the debug and reconnect switches) and the
// radio transmit test. Format, timing and direct mode follow the Get/Set rule; the
// transmit test answers without data. Requests are read by their byte offsets; none
// of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>

#include "sim_types.h"

class SimDevice;

class ModulePortModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kFormat = 0x0701;
    static constexpr uint16_t kTiming = 0x0702;
    static constexpr uint16_t kDirect = 0x07F1;
    static constexpr uint16_t kRadioTest = 0x604F;
    static constexpr int kSpeeds = 16;  // 300 ... 230400

    // Wi-Fi, GPRS and 3G modules leave the factory at 115200, no parity, 8 data bits,
    // stop item 1 with 10 ms, 0.2 ms, 0.2 ms; every other module at 19200, even parity,
    // 8 data bits, 1 stop bit with 10 ms, 2 ms, 1 ms.
    explicit ModulePortModel(bool netModule, QObject *parent = nullptr);

    // The port state of a device: made on first use (its factory values chosen by the
    // device's model code), owned by the device, answering the commands above from
    // then on. Tests preset and inspect it here.
    static ModulePortModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    QByteArray formatRecord() const { return format_; }
    void setFormatRecord(const QByteArray &r) { format_ = r; }
    QByteArray timingRecord() const { return timing_; }
    void setTimingRecord(const QByteArray &r) { timing_ = r; }
    // Byte 0 direct, 1 debug, 2 reconnect.
    QByteArray directRecord() const { return direct_; }
    void setDirectRecord(const QByteArray &r) { direct_ = r; }
    // Data of every radio transmit request, oldest first.
    const QList<QByteArray> &radioTests() const { return radioTests_; }

private:
    QByteArray format_;
    QByteArray timing_;
    QByteArray direct_;
    QList<QByteArray> radioTests_;
};
