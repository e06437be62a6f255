#pragma once
// A Nova wall-box panel from the device's side: its touch sensor record (16 bytes),
// BT / Orbit record and DI/DO record (40 bytes each) answered by the Get/Set rule with
// every list value checked against the panel's own choices, and its Bluetooth card
// command: a card write (checked against the panel's BT PIN, its clock sample checked
// as a date), the start of automatic card adding, and a read, all answered with the
// panel's model, serial number and clock. The clock is the controller's (the panel
// keeps one clock). Requests are read by their byte offsets; none of the tool's record
// builders is used.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>

#include "sim_types.h"

class ControllerModel;
class SimDevice;

class NovaModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kBtCard = 0x0105;
    static constexpr uint16_t kTouch = 0x0205;
    static constexpr uint16_t kBtOrbit = 0x0206;
    static constexpr uint16_t kDiDo = 0x0207;

    static constexpr int kTouchSize = 16;
    static constexpr int kBtOrbitSize = 40;
    static constexpr int kDiDoSize = 40;
    static constexpr int kBtCardRequestSize = 32;
    static constexpr int kBtCardAnswerSize = 24;

    NovaModel(SimDevice &device, ControllerModel &controller, QObject *parent = nullptr);

    // The panel of a device: made on first use (with the controller's model for its
    // clock), owned by the device, answering the commands above from then on. Tests
    // preset and inspect it here.
    static NovaModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- Settings, as the panel keeps them ---------------------------------------------
    QByteArray touchRecord() const { return touch_; }
    void setTouchRecord(const QByteArray &r) { touch_ = r; }
    QByteArray btOrbitRecord() const { return btOrbit_; }
    void setBtOrbitRecord(const QByteArray &r) { btOrbit_ = r; }
    QByteArray diDoRecord() const { return diDo_; }
    void setDiDoRecord(const QByteArray &r) { diDo_ = r; }
    // Bytes 16-19 of the BT / Orbit record: what a card write must carry.
    QByteArray btPin() const { return btOrbit_.mid(16, 4); }

    // ---- Bluetooth cards -------------------------------------------------------------
    struct BtCard {
        QByteArray uid;   // 8 bytes as received, most significant first
        QByteArray pin;   // 8 bytes, packed digits, F-padded
        bool admin = false;
        QDateTime issued; // the clock sample of the write
    };
    const QList<BtCard> &btCards() const { return cards_; }
    int autoAddStarts() const { return autoAdds_; }
    // The 24-byte answer: model (bytes 6-7), serial number (8-11), clock record (16-23).
    QByteArray btCardAnswer() const;

private:
    std::optional<SimAnswer> btCard(const QByteArray &d);

    SimDevice &device_;
    ControllerModel &controller_;
    QByteArray touch_;
    QByteArray btOrbit_;
    QByteArray diDo_;
    QList<BtCard> cards_;
    int autoAdds_ = 0;
};
