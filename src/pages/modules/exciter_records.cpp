/*
 * Builds the byte records sent to the exciters and decodes their answers. Each builder reads typed
 * text through a FieldReader and checks r.ok() before writing to out, so a refused field leaves
 * out untouched. The single-loop mode, sync and preset builders all end in PutModeRecord and
 * differ only in where mode, delay, loop and power come from. The decoders reject any answer whose
 * length is not the exact record size and turn numbers back into text. The eight-channel record is
 * an 8-byte header followed by eight 8-byte channel slots.
 */
#include "exciter_records.h"

#include <cstring>

namespace {

// Lays out the mode record as mode at byte 0, delay at 2, loop at 4 and power at 6. For example,
// preset Of4No2 gives mode 0 (slave), delay 15 and loop 60.
void PutModeRecord(uint16_t mode, uint16_t delay, uint16_t loop, uint8_t power,
                   uint8_t out[kExciterRecordSize])
{
    // Byte 7 is never written below, so the memset is what keeps it 0 even when out held an
    // earlier record.
    std::memset(out, 0, kExciterRecordSize);
    PutU16(out, mode);
    PutU16(out + 2, delay);
    PutU16(out + 4, loop);
    out[6] = power;
}

// The mode, delay and loop of the form; power comes from the caller.
std::optional<FieldError> BuildModeWith(const ExciterModeForm &f, FieldReader &r,
                                        uint8_t power, uint8_t out[kExciterRecordSize])
{
    const uint8_t mode = r.index("cmbExciterMode", f.mode, kExciterModeItems);
    const auto delay = uint16_t(r.numberOr("edExciterDelay", f.delay, 0xFFFF, kExciterDelayFallback));
    const auto loop = uint16_t(r.numberOr("edExciterLoop", f.loop, 0xFFFF, kExciterLoopFallback));
    // For Set Exciter Mode the power was read earlier through this same reader, so this one check
    // also refuses a bad power before anything reaches out.
    if (!r.ok())
        return r.error();
    PutModeRecord(mode, delay, loop, power, out);
    return std::nullopt;
}

}  // namespace

// ---- Exciter mode (single loop) ------------------------------------------------------

std::optional<FieldError> BuildExciterMode(const ExciterModeForm &f, uint8_t out[kExciterRecordSize])
{
    FieldReader r;
    // A refused power is not returned here; it surfaces in BuildModeWith's single ok() check.
    const auto power = uint8_t(r.number("edExciterPower", f.power, 0xFF));
    return BuildModeWith(f, r, power, out);
}

std::optional<FieldError> BuildExciterSync(const ExciterModeForm &f, uint8_t out[kExciterRecordSize])
{
    FieldReader r;
    // Power is fixed at 0 and f.power is never read, so a bad power box cannot refuse a sync.
    return BuildModeWith(f, r, 0, out);
}

std::optional<FieldError> BuildExciterPreset(ExciterPreset preset, std::string_view powerText,
                                             uint8_t out[kExciterRecordSize])
{
    FieldReader r;
    const auto power = uint8_t(r.number("edExciterPower", powerText, 0xFF));
    if (!r.ok())
        return r.error();
    // The enum's six values index the six table entries in the same order. For example, Of2No2 is
    // index 1, which gives slave, delay 15 and loop 30.
    const ExciterPresetValues &p = kExciterPresets[size_t(preset)];
    PutModeRecord(p.mode, p.delay, p.loop, power, out);
    return std::nullopt;
}

std::optional<ExciterModeView> DecodeExciterMode(const uint8_t *d, size_t length)
{
    if (length != kExciterRecordSize)
        return std::nullopt;
    // The mode word passes through ListIndexFromByte, and the other fields become decimal text, so
    // they can go straight back into the form.
    return ExciterModeView{ListIndexFromByte(GetU16(d), kExciterModeItems),
                           std::to_string(GetU16(d + 2)), std::to_string(GetU16(d + 4)),
                           std::to_string(d[6])};
}

// ---- LED message mode ----------------------------------------------------------------

std::optional<FieldError> BuildExciterMessageMode(const ExciterMessageForm &f,
                                                  uint8_t out[kReaderSettingsSize])
{
    FieldReader r;
    const uint8_t led = r.index("cmbMessageLed2", f.ledIndex, kExciterLedItems);
    // The delays are turned into numbers here and back into text below. A non-number therefore
    // becomes "30", and an oversized value is refused before the reader's builder ever sees the
    // text.
    const auto ledDelay = r.numberOr("edMessageLedDelay", f.readerLedDelay, 0xFFFF,
                                     kExciterMessageDelayFallback);
    const auto beepDelay = r.numberOr("edMessageBeepDelay", f.readerBeepDelay, 0xFFFF,
                                      kExciterMessageDelayFallback);
    if (!r.ok())
        return r.error();
    // Both delays are checked numbers now: the reader's builder sends them as they are.
    return BuildMessageModeRecord(MessageModeForm{led, f.active, std::to_string(ledDelay),
                                                  std::to_string(beepDelay)},
                                  out);
}

// ---- Area ID -------------------------------------------------------------------------

std::optional<FieldError> BuildExciterAreaId(std::string_view text, uint8_t out[kExciterRecordSize])
{
    FieldReader r;
    // The text is read as hexadecimal. For example, "1A2B" gives 0x1A2B in bytes 0-1, and bytes
    // 2-7 are zeroed below.
    const auto area = uint16_t(r.hexOr("edExID", text, 0xFFFF, kExciterAreaFallback));
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kExciterRecordSize);
    PutU16(out, area);
    return std::nullopt;
}

std::optional<std::string> DecodeExciterAreaId(const uint8_t *d, size_t length)
{
    if (length != kExciterRecordSize)
        return std::nullopt;
    // Only bytes 0-1 are read; the other six bytes of the answer are ignored.
    return HexText(GetU16(d), 4);
}

// ---- Eight-channel exciter -----------------------------------------------------------

std::optional<FieldError> BuildExciterM8Mode(int modeIndex, uint8_t out[kExciterRecordSize])
{
    FieldReader r;
    const uint8_t mode = r.index("cmbM8Mode", modeIndex, kExciterM8ModeItems);
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kExciterRecordSize);
    // Only byte 0 carries the mode index; the rest of the record stays zero.
    out[0] = mode;
    return std::nullopt;
}

std::optional<ListChoice> DecodeExciterM8Mode(const uint8_t *d, size_t length)
{
    if (length != kExciterRecordSize)
        return std::nullopt;
    return ListIndexFromByte(d[0], kExciterM8ModeItems);
}

ExciterChannelForms DefaultExciterChannels()
{
    ExciterChannelForms f;
    for (size_t i = 0; i < f.size(); ++i)
        f[i].id = std::to_string(i + 1);
    return f;
}

void BuildExciterChannelsRead(uint8_t out[kExciterRecordSize])
{
    std::memset(out, 0, kExciterRecordSize);
    // Byte 1 carries the channel count (8). The same header also opens the full write record in
    // BuildExciterChannels.
    out[1] = uint8_t(kExciterChannelCount);
}

std::optional<FieldError> BuildExciterChannels(const ExciterChannelForms &f,
                                               uint8_t out[kExciterChannelsSize])
{
    FieldReader r;
    // Building into a local buffer means out is only written once every field has been accepted.
    uint8_t rec[kExciterChannelsSize] = {};
    BuildExciterChannelsRead(rec);
    for (size_t i = 0; i < f.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Channel i starts after the 8-byte header. For example, i = 2 (channel 3) starts at byte
        // 8 + 16 = 24: enabled at 0, ID at 1-2, power at 3, delay at 4-5, and 6-7 left zero.
        uint8_t *ch = rec + kExciterRecordSize + i * kExciterChannelRecordSize;
        ch[0] = f[i].enabled ? 1 : 0;
        // Control names count from 1 (edM8ID1 to edM8ID8), so an error names the box the user
        // sees.
        PutU16(ch + 1, uint16_t(r.number("edM8ID" + n, f[i].id, 0xFFFF)));
        ch[3] = uint8_t(r.number("edM8Power" + n, f[i].power, 0xFF));
        PutU16(ch + 4, uint16_t(r.number("edM8Delay" + n, f[i].delay, 0xFFFF)));
    }
    // The loop reads every channel even after a bad field; this single check then refuses the
    // whole request.
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kExciterChannelsSize);
    return std::nullopt;
}

std::optional<ExciterChannelForms> DecodeExciterChannels(const uint8_t *d, size_t length)
{
    if (length != kExciterChannelsSize)
        return std::nullopt;
    ExciterChannelForms f;
    for (size_t i = 0; i < f.size(); ++i) {
        // The header bytes of the answer are skipped, not checked.
        const uint8_t *ch = d + kExciterRecordSize + i * kExciterChannelRecordSize;
        // A channel is ticked only when its byte is exactly 1. The initializer follows the
        // struct's order: enabled, id, delay, power.
        f[i] = ExciterChannelForm{ch[0] == 1, std::to_string(GetU16(ch + 1)),
                                  std::to_string(GetU16(ch + 4)), std::to_string(ch[3])};
    }
    return f;
}
