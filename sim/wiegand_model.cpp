/*
 * Models the Wiegand converter's two Get/Set commands on a SimDevice, and turns card and key
 * events into 16-byte records in the device's ReaderModel queue. The constructor sends both
 * commands to handle() and adds both records as state; attach() keeps it to one model per device.
 * Channel 1's ID is the device ID, so reading or setting it goes through the device.
 */
#include "wiegand_model.h"

#include "reader_model.h"
#include "sim_bytes.h"
#include "sim_device.h"

namespace {

// Entries of each list the mode record selects from: ID mode, RS-485 mode, RS-485
// bits, W34 mode, R-UID.
constexpr int kModeItems[] = {2, 2, 4, 2, 2};
constexpr int kMaxKeys = 8;

SimAnswer Ok(const QByteArray &d) { return SimAnswer{SimStatus::Ok, d}; }
SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

}  // namespace

WiegandModel::WiegandModel(SimDevice &device)
    : QObject(&device), device_(device), reader_(ReaderModel::attach(device)),
      mode_(QByteArray::fromHex("0001010000000000"))
{
    for (uint16_t command : {kMode, kIds})
        device.setHandler(command, [this](const SimRequest &r) { return handle(r); });
    device.addStateRecords(this, [&device] {
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("Wiegand mode"), kMode, kRecordSize),
                                     SimWireRecord(device, QStringLiteral("channel IDs"), kIds, kRecordSize)};
    });
}

WiegandModel &WiegandModel::attach(SimDevice &device)
{
    if (auto *existing = device.findChild<WiegandModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WiegandModel(device);
}

uint16_t WiegandModel::channelId(int channel) const
{
    // Channel 1 reads the device ID, not ids_[0]. A channel outside 1..4 makes at() throw
    // std::out_of_range.
    return channel == 1 ? device_.identity().id : ids_.at(channel - 1);
}

void WiegandModel::setChannelId(int channel, uint16_t id)
{
    if (channel == 1)
        device_.setId(id);
    ids_.at(channel - 1) = id;
}

std::optional<SimAnswer> WiegandModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    // An empty payload is a Get and an 8-byte one a Set; any other size is refused before the
    // command is looked at.
    if (!d.isEmpty() && d.size() != kRecordSize)
        return Refused();
    if (r.command == kIds) {
        if (!d.isEmpty()) {
            // A Set writes all four 16-bit words in channel order, and channel 1's word changes
            // the device ID.
            for (int ch = 1; ch <= kChannels; ++ch)
                setChannelId(ch, U16(d, 2 * (ch - 1)));
        }
        QByteArray answer(kRecordSize, '\0');
        for (int ch = 1; ch <= kChannels; ++ch)
            Put16(answer, 2 * (ch - 1), channelId(ch));
        return Ok(answer);
    }
    if (r.command != kMode)
        return std::nullopt;
    if (!d.isEmpty()) {
        // Only the first five bytes are range-checked, e.g. byte 2 (RS-485 bits) may be 0..3.
        // Bytes 5-7 are stored as sent.
        for (int i = 0; i < int(std::size(kModeItems)); ++i) {
            if (At(d, i) >= kModeItems[i])
                return Refused();
        }
        mode_ = d;
    }
    return Ok(mode_);
}

QByteArray WiegandModel::read(uint8_t mask, uint16_t type) const
{
    // Layout: type in bytes 0-1, channel mask in byte 2, zeros through byte 7, and the card number
    // or keys from byte 8.
    QByteArray d(kReadSize, '\0');
    Put16(d, 0, type);
    d[2] = char(mask);
    return d;
}

void WiegandModel::pushCard(uint8_t mask, uint64_t number)
{
    QByteArray d = read(mask, kTypeCard);
    PutUid(d, 8, number);
    reader_.pushRaw(d);
}

void WiegandModel::pushKeys(uint8_t mask, const QByteArray &keys)
{
    QByteArray d = read(mask, kTypeKey);
    // More than 8 keys are cut to 8, which fill bytes 8-15; fewer keys leave the rest zero.
    const QByteArray chars = keys.left(kMaxKeys);
    d.replace(8, int(chars.size()), chars);
    reader_.pushRaw(d);
}
