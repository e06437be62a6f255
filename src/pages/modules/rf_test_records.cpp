/*
 * Checks the CC2510 and CC2530 test forms and packs each one into a single test record.
 * PutTestRecord zeroes the whole record, writes mode, modulation, channel and power into bytes 0
 * to 3, and sets byte 7.
 */
#include "rf_test_records.h"

#include <cstring>
#include <string>

namespace {

constexpr uint8_t kTestModeOn = 1;  // byte 7 of both test records

std::optional<FieldError> PutTestRecord(uint8_t mode, uint8_t modulation, uint8_t channel,
                                        uint8_t power, uint8_t out[kRfTestSize])
{
    std::memset(out, 0, kRfTestSize);
    out[0] = mode;
    out[1] = modulation;
    out[2] = channel;
    out[3] = power;
    out[7] = kTestModeOn;
    return std::nullopt;
}

// Both bounds are inclusive: with max 15, the values 0 and 15 pass, while -1 and 16 are refused.
bool InRange(int v, int max) { return v >= 0 && v <= max; }

FieldError OutOfRange(const char *field, int v)
{
    return RefuseNumber(field, std::to_string(v));
}

}  // namespace

// Only the three button positions have a code: position 221, one past the middle, sends 0.
uint8_t Cc2510ChannelCode(int position)
{
    switch (position) {
    case kCc2510ChannelLow:
        return 0x10;
    case kCc2510ChannelMid:
        return 0x20;
    case kCc2510ChannelHigh:
        return 0x30;
    default:
        return 0;
    }
}

// The CC2510 channel is not range-checked here; any position goes through Cc2510ChannelCode.
std::optional<FieldError> BuildCc2510Mode(const Cc2510Form &f, uint8_t out[kRfTestSize])
{
    if (!InRange(f.power, kCc2510PowerMax))
        return OutOfRange("sbCC2510PA", f.power);
    return PutTestRecord(f.transmit ? 3 : 2, f.modulated ? 1 : 2, Cc2510ChannelCode(f.channel),
                         uint8_t(f.power), out);
}

std::optional<FieldError> BuildCc2530Mode(const Cc2530Form &f, uint8_t out[kRfTestSize])
{
    if (!InRange(f.channel, kCc2530ChannelMax))
        return OutOfRange("sbCC2530Ch", f.channel);
    if (!InRange(f.power, kCc2530PowerMax))
        return OutOfRange("sbCC2530PA", f.power);
    return PutTestRecord(f.transmit ? 1 : 0, f.modulated ? 1 : 0, uint8_t(f.channel),
                         uint8_t(f.power), out);
}
