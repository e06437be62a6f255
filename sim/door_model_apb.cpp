// Anti-passback of the door model: reset times, reset of every card, and the
// commands on the state of all cards or one card.
#include "controller_model.h"
#include "door_model.h"
#include "sim_bytes.h"

namespace {

// Operation byte values that are not levels.
constexpr uint8_t kDisable = 4, kEnable = 5, kReset = 6, kLevelMax = 9;

void Apply(DoorModel::ApbCard &c, uint8_t op)
{
    switch (op) {
    case kDisable: c.enabled = false; break;
    case kEnable: c.enabled = true; break;
    case kReset: c.passage = 0; break;
    default: c.level = op; break;
    }
}

// The answer to the APB commands: D[0] = 1 done, 0 no such card.
SimAnswer Verdict(bool done)
{
    QByteArray a(8, '\0');
    a[0] = char(done ? 1 : 0);
    return SimAnswer{SimStatus::Ok, a};
}

}  // namespace

DoorModel::ApbCard DoorModel::apbCard(uint64_t uid) const
{
    const auto it = apbCards_.find(uid);
    return it != apbCards_.end() ? it->second : apbAll_;
}

std::optional<SimAnswer> DoorModel::apbResetTime(const QByteArray &d)
{
    if (d.size() == kApbTimesRecordSize) {
        for (int i = 24; i < kApbTimesRecordSize; i += 2)
            if (At(d, i) > 23 || At(d, i + 1) > 59)
                return refused();
        apbTimes_ = d;
    } else if (!d.isEmpty()) {
        return refused();
    }
    return answer(apbTimes_);
}

std::optional<SimAnswer> DoorModel::apbReset(const QByteArray &d)
{
    if (d != QByteArray(8, '\0'))
        return refused();
    apbAll_.passage = 0;
    for (auto &[uid, card] : apbCards_)
        card.passage = 0;
    ++apbResets_;
    return Verdict(true);
}

std::optional<SimAnswer> DoorModel::apbCommand(const QByteArray &d)
{
    if ((d.size() != 8 && d.size() != 16) || At(d, 0) != 1 || At(d, 1) > kLevelMax)
        return refused();
    const uint8_t op = At(d, 1);
    if (d.size() == 8) {
        // Every card, including those addressed alone before.
        Apply(apbAll_, op);
        for (auto &[uid, card] : apbCards_)
            Apply(card, op);
        return Verdict(true);
    }
    const uint64_t uid = UidAt(d, 8);
    if (!controller_.cardByUid(uid))
        return Verdict(false);
    ApbCard card = apbCard(uid);
    Apply(card, op);
    apbCards_[uid] = card;
    return Verdict(true);
}
