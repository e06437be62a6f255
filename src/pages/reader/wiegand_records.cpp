/*
 * Encodes and decodes the converter's 8-byte channel ID and mode records, and interprets the
 * 16-byte answer of a card read. Each builder fills a zeroed local record through a FieldReader
 * and copies it to out only when every field passes, so a refused form leaves out untouched. Each
 * decoder and the card view require the exact length and otherwise give nothing.
 */
#include "wiegand_records.h"

#include <cstdio>
#include <cstring>

#include "reader_records.h"

const std::array<const char *, kWiegandChannels> kWiegandIdControls{"edWieId1", "edWieId2",
                                                                    "edWieId3", "edWieId4"};

namespace {

// Byte 4 of the mode record carries R-UID. Byte 2 of a card answer carries the channel mask.
constexpr size_t kRUidAt = 4;
constexpr size_t kChannelMaskAt = 2;

}  // namespace

// ---- Channel IDs -------------------------------------------------------------------

std::optional<FieldError> BuildWiegandIds(const WiegandIdsForm &f, uint8_t out[kWiegandRecordSize])
{
    FieldReader r;
    uint8_t rec[kWiegandRecordSize] = {};
    for (int ch = 0; ch < kWiegandChannels; ++ch)
        PutU16(rec + 2 * ch, uint16_t(r.numberOr(kWiegandIdControls[ch], f.ids[ch], 0xFFFF, ch + 1)));
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kWiegandRecordSize);
    return std::nullopt;
}

std::string WiegandIdText(uint16_t id)
{
    char buf[8];
    // IDs are zero-padded to four digits, so 7 gives "0007". Values from 10000 up to 65535 print
    // five digits, which still fit in buf.
    std::snprintf(buf, sizeof buf, "%04d", int(id));
    return buf;
}

std::optional<WiegandIdsForm> DecodeWiegandIds(const uint8_t *d, size_t length)
{
    if (length != kWiegandRecordSize)
        return std::nullopt;
    WiegandIdsForm f;
    for (int ch = 0; ch < kWiegandChannels; ++ch)
        f.ids[ch] = WiegandIdText(GetU16(d + 2 * ch));
    return f;
}

// ---- Mode --------------------------------------------------------------------------

std::optional<FieldError> BuildWiegandMode(const WiegandModeForm &f, uint8_t out[kWiegandRecordSize])
{
    FieldReader r;
    uint8_t rec[kWiegandRecordSize] = {};
    rec[0] = r.index("cmbWieIdMode", f.idMode, kWieIdModeItems);
    rec[1] = r.index("cmbWieRS485Mode", f.rs485Mode, kWieRs485ModeItems);
    rec[2] = r.index("cmbWieRS485Bits", f.rs485Bits, kWieRs485BitsItems);
    rec[3] = r.index("cmbWie34", f.w34, kWie34Items);
    if (!r.ok())
        return r.error();
    // R-UID is written only after the lists pass. Bytes 5 to 7 stay zero.
    rec[kRUidAt] = f.rUid ? 1 : 0;
    std::memcpy(out, rec, kWiegandRecordSize);
    return std::nullopt;
}

std::optional<WiegandModeForm> DecodeWiegandMode(const uint8_t *d, size_t length)
{
    if (length != kWiegandRecordSize)
        return std::nullopt;
    return WiegandModeForm{ListIndexFromByte(d[0], kWieIdModeItems),
                           ListIndexFromByte(d[1], kWieRs485ModeItems),
                           ListIndexFromByte(d[2], kWieRs485BitsItems),
                           ListIndexFromByte(d[3], kWie34Items), d[kRUidAt] == 1};
}

// ---- Card test ---------------------------------------------------------------------

std::optional<int> ChannelFromMask(uint8_t mask)
{
    for (int ch = 0; ch < kWiegandChannels; ++ch) {
        // Only a mask with exactly one bit set names a channel. For example, 4 gives channel 2,
        // while 0 or 3 give none.
        if (mask == 1u << ch)
            return ch;
    }
    return std::nullopt;
}

std::optional<WiegandCardView> ViewWiegandCard(const uint8_t *d, size_t length)
{
    if (length != kWiegandCardSize)
        return std::nullopt;
    WiegandCardView v;
    v.channel = ChannelFromMask(d[kChannelMaskAt]);
    // The first two bytes decide the format. If they equal kRecordKey the answer is shown as
    // entered keys, otherwise as a card number.
    v.text = GetU16(d) == kRecordKey ? "KEY : " + EnteredChars(d, length) : CardNumberText(d, length);
    return v;
}
