#pragma once
// A 2.4 GHz radio's certification test modes from the device's side. The CC2510/CC2500
// test record arrives on the module port's radio transmit command (module_port_model.h
// keeps every such request); with byte 7 = 1 it is a test record and its mode (3 TX,
// 2 RX), modulation (1 on, 2 off), channel code (0x10, 0x20, 0x30, or 0 for the
// radio's own) and zero bytes 4-6 are checked first. The CC2530 test record has a
// command of its own and is answered with the record. Requests are read by their byte
// offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <optional>

#include "sim_types.h"

class ModulePortModel;
class SimDevice;

class RfTestModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kCc2510 = 0x604F;
    static constexpr uint16_t kCc2530 = 0x606F;

    explicit RfTestModel(ModulePortModel &port, QObject *parent = nullptr);

    // The test modes of a device: made on first use (over the module port's model, which
    // keeps answering the plain transmit switch), owned by the device. Tests preset and
    // inspect it here.
    static RfTestModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // The CC2510 radio answers its test record without data until this is set; some
    // firmware echoes the 8 bytes.
    void setCc2510Echo(bool on) { cc2510Echo_ = on; }

    struct Mode {
        bool transmit = false;
        bool modulated = false;
        uint8_t channel = 0;  // CC2510: the channel code
        uint8_t power = 0;
    };
    // The test mode each radio was last put into.
    std::optional<Mode> cc2510() const { return cc2510_; }
    std::optional<Mode> cc2530() const { return cc2530_; }

private:
    ModulePortModel &port_;
    bool cc2510Echo_ = false;
    std::optional<Mode> cc2510_;
    std::optional<Mode> cc2530_;
};
