/*
 * Answers a fingerprint reader's three commands for a SimDevice: the store command (check, add,
 * delete, set and get UID, delete all), the facility code, and template read and write. The
 * constructor routes all three commands to handle(), which dispatches on the command number. State
 * lives in a map of slots, each created when a command first touches it, and in the 8-byte
 * facility code, which is also registered as a state record. A malformed or out-of-range request
 * answers DataError with no data and leaves the state unchanged.
 */
#include "fingerprint_model.h"

#include "sim_bytes.h"
#include "sim_device.h"

namespace {

// Byte 1 of a store request.
enum Op : uint8_t { Check = 0, Add = 1, Delete = 2, SetUid = 3, GetUid = 4, DeleteAll = 5 };

constexpr int kRequestSize = 8;
constexpr int kUidRequestSize = 16;
constexpr int kFacilitySize = 16;
constexpr int kTemplateAt = 16;

SimAnswer Ok(const QByteArray &d) { return SimAnswer{SimStatus::Ok, d}; }
SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

// Slots are numbered from 1, so 0 and anything above 2000 are refused.
bool ValidSlot(uint32_t n) { return n >= 1 && n <= uint32_t(FingerprintModel::kSlots); }
bool ValidKind(uint8_t k) { return k == FingerprintModel::kNormal || k == FingerprintModel::kDuress; }

// The UID as the 8 bytes that PutUid writes, appended to Add, Get UID and template answers.
QByteArray UidBytes(uint64_t uid)
{
    QByteArray d(8, '\0');
    PutUid(d, 0, uid);
    return d;
}

}  // namespace

FingerprintModel::FingerprintModel(SimDevice &device) : QObject(&device), facility_(8, '\0')
{
    for (uint16_t command : {kStore, kFacility, kTemplate})
        device.setHandler(command, [this](const SimRequest &r) { return handle(r); });
    // The facility code is listed as a state record under the facility command with its 16-byte
    // write size.
    device.addStateRecords(this, [&device] {
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("facility code"), kFacility, kFacilitySize)};
    });
}

FingerprintModel &FingerprintModel::attach(SimDevice &device)
{
    // Only direct children are searched. The new model is parented to the device, so a second
    // attach finds it and returns it.
    if (auto *existing = device.findChild<FingerprintModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FingerprintModel(device);
}

std::optional<FingerprintModel::Slot> FingerprintModel::slot(int number) const
{
    // A slot touched only by Set UID exists here with enrolled false, so callers must check
    // enrolled as well.
    const auto it = slots_.find(number);
    if (it == slots_.end())
        return std::nullopt;
    return it->second;
}

int FingerprintModel::enrolled() const
{
    int n = 0;
    for (const auto &[number, s] : slots_)
        n += s.enrolled ? 1 : 0;
    return n;
}

QByteArray FingerprintModel::enrolledTemplate(int number)
{
    QByteArray t(kTemplateSize, '\0');
    for (int i = 0; i < kTemplateSize; ++i)
        t[i] = char((number * 7 + i) & 0xFF);
    return t;
}

std::optional<SimAnswer> FingerprintModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kStore: return store(r.data);
    case kFacility: return facilityCommand(r.data);
    case kTemplate: return templateCommand(r.data);
    // Commands other than the three get no answer from this model.
    default: return std::nullopt;
    }
}

// 0, operation, slot (32-bit), 0, finger kind; Set UID adds the UID in bytes 8-15.
// Add and the UID commands answer 16 bytes, the others 8.
std::optional<SimAnswer> FingerprintModel::store(const QByteArray &d)
{
    // The op is read first because it sets the expected size: 16 bytes for Set UID, 8 for every
    // other op. A request under 2 bytes gets op 0xFF, so the size check refuses it.
    const uint8_t op = d.size() >= 2 ? At(d, 1) : 0xFF;
    if (d.size() != (op == SetUid ? kUidRequestSize : kRequestSize) || At(d, 0) != 0)
        return Refused();
    if (op == Check) {
        QByteArray answer = d;
        // Check echoes the request with byte 7 set to 1 when the sensor is ready and to 0
        // otherwise.
        answer[7] = char(ready ? 1 : 0);
        return Ok(answer);
    }
    if (op == DeleteAll) {
        // Delete all takes only this exact 8-byte request. Any other bytes are refused.
        if (d != QByteArray::fromHex("0005000000010000"))
            return Refused();
        slots_.clear();
        return Ok(d);
    }
    // The slot number is in bytes 2-5 and the finger kind in byte 7.
    const uint32_t number = U32(d, 2);
    if (!ValidSlot(number))
        return Refused();
    const uint8_t kind = At(d, 7);
    switch (op) {
    case Add: {
        // Add needs a valid kind and a ready sensor. It keeps any UID already set on the slot and
        // answers the request followed by that UID, 16 bytes.
        if (!ValidKind(kind) || !ready)
            return Refused();
        Slot &s = slots_[int(number)];
        s.enrolled = true;
        s.kind = kind;
        s.templ = enrolledTemplate(int(number));
        return Ok(d + UidBytes(s.uid));
    }
    case Delete:
        // The whole slot is removed, UID included. Deleting an untouched slot still answers Ok.
        slots_.erase(int(number));
        return Ok(d);
    case SetUid: {
        if (!ValidKind(kind))
            return Refused();
        // Creates the slot if needed without enrolling it, so a UID can be bound before the
        // finger.
        Slot &s = slots_[int(number)];
        s.kind = kind;
        s.uid = UidAt(d, 8);
        return Ok(d);
    }
    case GetUid: {
        // An untouched slot reads as kind 0 and UID 0, so byte 7 of the answer becomes 0.
        const Slot s = slot(int(number)).value_or(Slot{false, 0, 0, {}});
        QByteArray answer = d;
        answer[7] = char(s.kind);
        return Ok(answer + UidBytes(s.uid));
    }
    default:
        return Refused();
    }
}

// Get answers the code and 8 zero bytes; Set takes bytes 0-7 and answers the same.
std::optional<SimAnswer> FingerprintModel::facilityCommand(const QByteArray &d)
{
    // A write must be 16 bytes, of which only bytes 0-7 are kept. The answer is always the code
    // followed by 8 zero bytes.
    if (!d.isEmpty()) {
        if (d.size() != kFacilitySize)
            return Refused();
        facility_ = d.left(8);
    }
    return Ok(facility_ + QByteArray(8, '\0'));
}

// 8 bytes read a slot: 520 bytes (slot, 0, kind, 0, 0, UID, template) when a finger
// is stored there, else the reader's 8-byte error answer. 520 bytes write a slot and
// are answered with the slot and four zero bytes.
std::optional<SimAnswer> FingerprintModel::templateCommand(const QByteArray &d)
{
    // A read is 8 bytes and a write 520. Both carry the slot number in bytes 0-3.
    if (d.size() != kRequestSize && d.size() != kTemplateRecordSize)
        return Refused();
    const uint32_t number = U32(d, 0);
    if (!ValidSlot(number))
        return Refused();
    QByteArray head(kRequestSize, '\0');
    Put32(head, 0, number);
    if (d.size() == kRequestSize) {
        const auto s = slot(int(number));
        // An empty or unenrolled slot answers only the 8-byte head: the slot number followed by
        // zeros.
        if (!s || !s->enrolled)
            return Ok(head);
        QByteArray answer = head;
        answer[5] = char(s->kind);
        // 8 + 8 + 504 = 520 bytes when the template has 504 bytes, the same size as a write.
        return Ok(answer + UidBytes(s->uid) + s->templ);
    }
    const uint8_t kind = At(d, 5);
    if (!ValidKind(kind))
        return Refused();
    Slot &s = slots_[int(number)];
    s.enrolled = true;
    s.kind = kind;
    s.uid = UidAt(d, 8);
    // The UID is in bytes 8-15 and the template in bytes 16-519. Unlike Add, a template write
    // enrols without checking that the sensor is ready.
    s.templ = d.mid(kTemplateAt, kTemplateSize);
    return Ok(head);
}
