#pragma once
// A reader's or controller's text display, from the device's side: its parameter
// table (one byte per parameter number, read and written with 0x0502), four text
// slots (titles #1 and #2, the title message, the pop-up message) held as UTF-16 with
// the high byte first (0x0511), and the real-time titles and messages shown with
// 0x0512. Get answers and Set replaces, and both answer what the display now holds.
// Requests are read by their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "sim_state.h"
#include "sim_types.h"

class SimDevice;

class DisplayModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kParameter = 0x0502;
    static constexpr uint16_t kText = 0x0511;
    static constexpr uint16_t kRealTime = 0x0512;
    static const uint16_t kCommands[3];

    static constexpr int kSlots = 4;
    static constexpr uint8_t kSlotPopup = 3;

    explicit DisplayModel(QObject *parent = nullptr);

    // The display of a device: made on first use, owned by the device, answering the
    // commands above from then on (again after a handler override).
    static DisplayModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- Parameters -----------------------------------------------------------------
    // As the display leaves the factory: English, UNICODE, 24 h, sound 5, alarm 9,
    // title mode Auto, YYYY/MM/DD, status shown, UID as 8H, messages for 30 s.
    // A Set of a number the display does not know, or of a value beyond the
    // parameter's choices, is refused (status 0x4000).
    std::optional<uint8_t> parameter(uint8_t number) const;
    void setParameter(uint8_t number, uint8_t value) { parameters_[number] = value; }

    // ---- Text slots -----------------------------------------------------------------
    // Bytes of a slot's field: 32 for the titles, 128 for the messages.
    static int slotBytes(int slot) { return slot <= 1 ? 32 : 128; }
    QByteArray textField(int slot) const;
    void setTextField(int slot, const QByteArray &field);
    // The field as text, up to its first zero unit.
    QString text(int slot) const;
    void setText(int slot, const QString &text);

    // The pop-up message: shown by a Set of slot 3, taken off by its 8-byte request.
    bool popupShown() const { return popupShown_; }
    uint8_t popupFlags() const { return popupFlags_; }
    uint16_t popupDuration() const { return popupDuration_; }

    // ---- Real-time titles and messages (0x0512), oldest first ------------------------
    struct RealTime {
        uint8_t kind = 0;     // byte 1: 1 real-time title, 3 message, 0 time text
        uint8_t flags = 0;    // byte 3
        uint8_t seconds = 0;  // byte 5
        QByteArray text;      // the bytes after the header
        // The text read as UTF-16 (real-time title) or single-byte characters.
        QString shown() const;
    };
    const QList<RealTime> &realTime() const { return realTime_; }
    void clearRealTime() { realTime_.clear(); }

private:
    QList<SimStateRecord> stateRecords(SimDevice &device);
    std::optional<SimAnswer> parameterCommand(const QByteArray &d);
    std::optional<SimAnswer> textCommand(const QByteArray &d);
    std::optional<SimAnswer> realTimeCommand(const QByteArray &d);

    std::map<uint8_t, uint8_t> parameters_;
    std::array<QByteArray, kSlots> slots_;
    bool popupShown_ = false;
    uint8_t popupFlags_ = 0;
    uint16_t popupDuration_ = 0;
    QList<RealTime> realTime_;
};
