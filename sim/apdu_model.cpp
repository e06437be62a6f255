/*
 * Simulates the ISO14443A card commands a reader sends. Activation, UID and DESFire select get
 * fixed answers. The two pass-through commands record their command bytes and return queued
 * answers in order. With no card in the field every request is refused. Pass-through answers start
 * with a count byte: pushAnswer and the default answer get it through Counted, while raw answers
 * are queued as given.
 */
#include "apdu_model.h"

#include "sim_device.h"

const uint16_t ApduModel::kCommands[5] = {kActivate, kApdu, kUid, kDesfireSelect, kDesfire};

namespace {

SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

QByteArray Counted(const QByteArray &cardAnswer)
{
    // The count is the answer's size cut to 8 bits: "9000" becomes 02 90 00, and an answer over
    // 255 bytes gets a wrapped count.
    return char(uint8_t(cardAnswer.size())) + cardAnswer;
}

}  // namespace

ApduModel::ApduModel(QObject *parent)
    : QObject(parent),
      uid_(QByteArray::fromHex("04A1B2C3D4E5F608")),
      desfireSelect_(QByteArray::fromHex("0411223344556620")),
      defaultAnswer_(QByteArray::fromHex("9000"))
{
}

ApduModel &ApduModel::attach(SimDevice &device)
{
    // An existing child is reused, so a second attach keeps queued answers, received commands and
    // activations and only reinstalls the handlers.
    auto *model = device.findChild<ApduModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!model)
        model = new ApduModel(&device);
    for (uint16_t command : kCommands)
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

void ApduModel::pushAnswer(const QByteArray &cardAnswer) { answers_.push_back(Counted(cardAnswer)); }

std::optional<SimAnswer> ApduModel::handle(const SimRequest &r)
{
    // This is checked before the command code, so with no card even a code this model does not
    // handle gets DataError instead of nullopt.
    if (!inField_)
        return Refused();
    const QByteArray &d = r.data;
    switch (r.command) {
    case kActivate:
        // Byte 0 = 1 activates; the answer carries the card's ATQA and SAK.
        if (d.size() != 8 || d[0] != 1)
            return Refused();
        ++activations_;
        return SimAnswer{SimStatus::Ok, QByteArray::fromHex("0044200000000000")};
    case kUid:
        if (!d.isEmpty())
            return Refused();
        return SimAnswer{SimStatus::Ok, uid_};
    case kDesfireSelect:
        if (!d.isEmpty())
            return Refused();
        return SimAnswer{SimStatus::Ok, desfireSelect_};
    case kApdu:
    case kDesfire: return passThrough(r.command, d);
    default: return std::nullopt;
    }
}

// One count byte n, then exactly n command bytes, n at most 66.
std::optional<SimAnswer> ApduModel::passThrough(uint16_t command, const QByteArray &d)
{
    if (d.isEmpty())
        return Refused();
    const int n = uint8_t(d[0]);
    // A count of 3 needs exactly 4 bytes in all; a count above 66, or any byte more or less, is
    // refused before anything is recorded.
    if (n > kCommandMax || d.size() != n + 1)
        return Refused();
    appendBounded(received_, Received{command, d.mid(1)});
    // The default answer is never used up; each queued answer is used once.
    if (answers_.empty())
        return SimAnswer{SimStatus::Ok, Counted(defaultAnswer_)};
    QByteArray a = answers_.front();
    answers_.pop_front();
    return SimAnswer{SimStatus::Ok, a};
}
