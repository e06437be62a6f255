/*
 * Converts between NovaDoorForm and the controller's 128-byte door record. The two tables kLists
 * and kFlags give every list and check box a byte position, and both BuildNovaDoor and
 * DecodeNovaDoor read them, so the two directions always use the same layout. Build starts from a
 * zeroed record with two blocks filled with 0xFF. It then writes list indexes, 0/1 flags, the
 * packed PIN and the 16-bit timeout, collecting every refusal in one FieldReader. Decode checks
 * the length first, then reads the same offsets back.
 */
#include "nova_door_records.h"

#include <cstring>

namespace {

// Where each list sits in the record, with its control and item count.
struct ListField {
    // Byte offset within the 128-byte record.
    size_t byte;
    // Pointer-to-member, so one loop can read and write any of the int fields in the form.
    int NovaDoorForm::*member;
    const char *control;
    // Passed to FieldReader::index as the item count of this list.
    int items;
};

// The gaps in these offsets are taken by kFlags (1, 3, 17, 18), the PIN block from kPinAt and the
// 16-bit timeout at 24 and 25.
constexpr ListField kLists[] = {
    {0, &NovaDoorForm::lockDo, "cmbNovaLockDO", kNovaDoItems},
    {2, &NovaDoorForm::buttonDi, "cmbNovaButtonDI", kNovaDiItems},
    {4, &NovaDoorForm::blackDo, "cmbNovaBlackDO", kNovaDoItems},
    {5, &NovaDoorForm::blackMsg, "cmbNovaBlackMSG", kNovaMsgItems},
    {7, &NovaDoorForm::duressDo, "cmbNovaDuressDO", kNovaDoItems},
    {16, &NovaDoorForm::sensorDi, "cmbNovaSensorDI", kNovaDiItems},
    {19, &NovaDoorForm::forceDo, "cmbNovaForceDO", kNovaDoItems},
    {20, &NovaDoorForm::forceMsg, "cmbNovaForceMSG", kNovaMsgItems},
    {26, &NovaDoorForm::timeoutDo, "cmbNovaTimeoutDO", kNovaDoItems},
    {27, &NovaDoorForm::timeoutMsg, "cmbNovaTimeoutMSG", kNovaMsgItems},
};

struct FlagField {
    size_t byte;
    bool NovaDoorForm::*member;
};

constexpr FlagField kFlags[] = {
    {1, &NovaDoorForm::buttonTimezone},
    {3, &NovaDoorForm::buttonLog},
    {17, &NovaDoorForm::sensorLog},
    {18, &NovaDoorForm::forceEnable},
};

constexpr size_t kPinAt = 8;
constexpr size_t kTimeoutAt = 24;
constexpr size_t kFilledAt = 40;  // 40-47 travel as 0xFF, like the PIN block before them

}  // namespace

std::optional<FieldError> BuildNovaDoor(const NovaDoorForm &f, uint8_t out[kNovaDoorRecordSize])
{
    FieldReader r;
    uint8_t rec[kNovaDoorRecordSize] = {};
    // The PIN block is filled with 0xFF first; PinFromText then writes the duress PIN into that
    // same block.
    std::memset(rec + kPinAt, 0xFF, kPinSize);
    std::memset(rec + kFilledAt, 0xFF, 8);
    for (const ListField &l : kLists)
        rec[l.byte] = r.index(l.control, f.*l.member, l.items);
    for (const FlagField &c : kFlags)
        rec[c.byte] = f.*c.member ? 1 : 0;
    // The same packing as a card's PIN in the card table.
    std::string badPair;
    if (!PinFromText(f.duressPin, rec + kPinAt, &badPair))
        r.refuse(Refusal("edNovaDuressPIN", FieldRule::Pairs, badPair));
    // The limit of 0xFFFF makes the cast lossless. A refused timeout such as 70000 makes r.ok()
    // false, so the record is dropped before the copy.
    PutU16(rec + kTimeoutAt, uint16_t(r.number("edNovaTimeoutTime", f.timeout, 0xFFFF)));
    if (!r.ok())
        return r.error();
    // out is written only after every field has passed, so a refused form leaves the caller's
    // buffer as it was.
    std::memcpy(out, rec, kNovaDoorRecordSize);
    return std::nullopt;
}

std::optional<NovaDoorAnswer> DecodeNovaDoor(const uint8_t *d, size_t length)
{
    // Any length other than exactly 128 is rejected before a single byte is read.
    if (length != kNovaDoorRecordSize)
        return std::nullopt;
    NovaDoorAnswer a;
    for (const ListField &l : kLists) {
        // A negative index means the byte names no item. For example, byte 9 in a five-item DO
        // list makes that control unlisted.
        const int index = ListIndexFromByte(d[l.byte], l.items);
        a.form.*l.member = index;
        if (index < 0)
            a.unlisted.emplace_back(l.control);
    }
    for (const FlagField &c : kFlags)
        a.form.*c.member = d[c.byte] == 1;
    a.form.duressPin = PinToText(d + kPinAt);
    // Unsigned, so what a Get shows goes back unchanged with the next Set.
    a.form.timeout = std::to_string(GetU16(d + kTimeoutAt));
    return a;
}
