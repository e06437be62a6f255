#pragma once
// A fingerprint reader from the device's side: a store of 2000 slots, each with its
// enrolled template (504 bytes), the card UID bound to it and whether it is a duress
// finger; the facility code; and the sensor's readiness. Requests are read by their
// byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>

#include "sim_types.h"

class SimDevice;

class FingerprintModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kStore = 0x0601;
    static constexpr uint16_t kFacility = 0x0602;
    static constexpr uint16_t kTemplate = 0x0611;
    static constexpr int kSlots = 2000;  // numbered 1 to 2000
    static constexpr int kTemplateSize = 504;
    static constexpr int kTemplateRecordSize = 520;
    static constexpr uint8_t kNormal = 1;
    static constexpr uint8_t kDuress = 2;

    explicit FingerprintModel(SimDevice &device);

    // The fingerprint store of a device: made on first use, owned by the device,
    // answering the commands above from then on. Tests preset and inspect it here.
    static FingerprintModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    struct Slot {
        bool enrolled = false;   // a finger (template) is stored
        uint8_t kind = kNormal;  // 1 normal, 2 duress
        uint64_t uid = 0;        // the card bound to the finger
        QByteArray templ;        // 504 bytes while enrolled
    };
    // Nothing for a slot no command has touched, or one deleted since.
    std::optional<Slot> slot(int number) const;
    void setSlot(int number, const Slot &slot) { slots_[number] = slot; }
    int enrolled() const;
    // The template an enrolment stores in a slot: a pattern of the slot number, so two
    // slots never hold the same finger.
    static QByteArray enrolledTemplate(int number);

    // Whether the sensor answers "ready" to Fingerprint ON; it always is unless a test
    // says otherwise. Enrolment needs it.
    bool ready = true;

    // The facility code, 8 bytes least significant first.
    QByteArray facility() const { return facility_; }

private:
    std::optional<SimAnswer> store(const QByteArray &d);
    std::optional<SimAnswer> facilityCommand(const QByteArray &d);
    std::optional<SimAnswer> templateCommand(const QByteArray &d);

    std::map<int, Slot> slots_;
    QByteArray facility_;
};
