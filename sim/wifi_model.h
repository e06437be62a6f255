#pragma once
// A Wi-Fi (GPRS, 3G) serial module from the device's side: its radio mode, network
// name and pass phrase, addresses, link records per kind and data packing, answered by
// the Get/Set rule with each command's own read form (the text record is read by
// selector, the link record by kind); and its radio chip's AT lines, which arrive
// unframed: "OK" to the set-up lines, the list of networks in range to the scan once
// the chip was initialised. Requests are read by their byte offsets; none of the tool's
// record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "raw_input.h"
#include "sim_types.h"

class SimDevice;

class WifiModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kPacking = 0x0703;
    static constexpr uint16_t kMode = 0x0711;
    static constexpr uint16_t kText = 0x0712;
    static constexpr uint16_t kAddress = 0x0713;
    static constexpr uint16_t kLink = 0x0714;

    static constexpr int kTextSelectors = 2;  // 0 network name, 1 pass phrase
    static constexpr int kTextMax = 32;

    explicit WifiModel(QObject *parent = nullptr);

    // The module state of a device: made on first use, owned by the device, answering
    // the commands above and the AT lines from then on. Tests preset and inspect it here.
    static WifiModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);
    std::optional<SimRawAnswer> handleLine(const QByteArray &line);

    // ---- Settings, as the module keeps them --------------------------------------------
    // 8 bytes: 0, network type, 0, 0, authentication, 0, idle reboot seconds.
    QByteArray modeRecord() const { return mode_; }
    void setModeRecord(const QByteArray &r) { mode_ = r; }
    QByteArray text(int selector) const { return texts_[size_t(selector)]; }
    void setText(int selector, const QByteArray &t) { texts_[size_t(selector)] = t.left(kTextMax); }
    // 16 bytes: four zeros, address, mask, gateway.
    QByteArray addressRecord() const { return address_; }
    void setAddressRecord(const QByteArray &r) { address_ = r; }
    // The 16-byte record of link kind 0, 1 or 3 as answered (byte 1 tells whether that
    // kind is the module's link).
    QByteArray linkRecord(uint8_t kind) const;
    void setLinkRecord(uint8_t kind, const QByteArray &r);
    // The module's link kind; nullopt when the last Set cleared it without choosing one.
    std::optional<uint8_t> linkKind() const { return linkKind_; }
    void setLinkKind(std::optional<uint8_t> kind) { linkKind_ = kind; }
    // 8 bytes: force time-out, delimiter 1 on and byte, delimiter 2 on and byte, 0, 0.
    QByteArray packingRecord() const { return packing_; }
    void setPackingRecord(const QByteArray &r) { packing_ = r; }

    // ---- Radio chip --------------------------------------------------------------------
    struct Network {
        QByteArray ssid;        // up to 32 bytes
        uint8_t security = 2;   // 0 open, 1 WPA, 2 WPA2, 3 WEP
        uint8_t strength = 60;  // -dBm
    };
    // The networks in range (three until set; none is a valid list too).
    void setNetworks(const QList<Network> &networks) { networks_ = networks; }
    // The scan list goes out in this many pieces, gapMs apart (a long list does).
    void setScanPieces(int pieces, int gapMs = 10);
    // What ends the scan list: CR LF until set (a chip that sends none ends it with "").
    void setScanEnd(const QByteArray &end) { scanEnd_ = end; }
    // The scan answer the chip would give now: "OK", 34 bytes per network, its end.
    QByteArray scanAnswer() const;
    // Whether at+rsi_init ran since the last reset; a scan needs it.
    bool initialised() const { return initialised_; }
    int scans() const { return scans_; }

private:
    static int linkSlot(uint8_t kind);

    QByteArray mode_;
    std::array<QByteArray, kTextSelectors> texts_;
    QByteArray address_;
    std::array<QByteArray, 3> links_;
    std::optional<uint8_t> linkKind_;
    QByteArray packing_;

    QList<Network> networks_;
    int scanPieces_ = 1;
    int scanGapMs_ = 10;
    QByteArray scanEnd_ = "\r\n";
    bool initialised_ = false;
    int scans_ = 0;
};
