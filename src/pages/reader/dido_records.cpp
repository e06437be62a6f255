/*
 * Converts between the DI/DO widgets' values and the device's byte records, without Qt. Sixteen
 * booleans become a 16-bit mask with bit n-1 for box n, written and read through PutU16/GetU16.
 * Builders fill a caller-supplied 8-byte buffer, and decoders check the answer's exact length
 * before reading it. DidoTestOutputs remembers the last mask the device took, so the test loop
 * resends outputs only after they change or after a failed send.
 */
#include "dido_records.h"

#include <cstdio>
#include <cstring>

namespace {

// Byte offset of the output mask, both in the Set DO request and in the answer.
constexpr size_t kOutputsAt = 2;
// Six readings of two bytes each start here and end at byte 20, inside a 40-byte answer.
constexpr size_t kAnalogAt = 8;
constexpr uint16_t kAnalogModels[] = {0x0303, 0x0304};

std::string Scaled(uint16_t raw, double scale)
{
    char buf[32];
    // One decimal place; raw 1150 with kVoltScale 115 gives "10.0".
    std::snprintf(buf, sizeof buf, "%0.1f", raw / scale);
    return buf;
}

}  // namespace

// ---- A row of sixteen check boxes --------------------------------------------------

uint16_t RowMask(const CheckRow &row)
{
    uint16_t mask = 0;
    for (int n = 0; n < kDidoChannels; ++n) {
        // Boxes 1 and 3 checked give mask 0x0005.
        if (row[n])
            mask |= uint16_t(1u << n);
    }
    return mask;
}

CheckRow RowFromMask(uint16_t mask)
{
    CheckRow row{};
    for (int n = 0; n < kDidoChannels; ++n)
        row[n] = (mask >> n) & 1;
    return row;
}

CheckRow ToggledRow(const CheckRow &row)
{
    // Only box 1 is read: checked clears all sixteen, unchecked sets all sixteen.
    return RowFromMask(row[0] ? 0x0000 : 0xFFFF);
}

// ---- NO/NC, modes and links ----------------------------------------------------------

std::optional<FieldError> BuildDidoNoNc(const DidoNoNcForm &f, uint8_t out[kDidoRecordSize])
{
    FieldReader r;
    // Each index is checked against its list size, so -1 or 2 is refused.
    const uint8_t diMode = r.index("cmbDIMode", f.diMode, kDiModeItems);
    const uint8_t doMode = r.index("cmbDOMode", f.doMode, kDoModeItems);
    if (!r.ok())
        return r.error();
    // Layout: DI mode, DO mode, then the DI, DO and link masks at offsets 2, 4 and 6, which fills
    // all 8 bytes.
    out[0] = diMode;
    out[1] = doMode;
    PutU16(out + 2, RowMask(f.diNoNc));
    PutU16(out + 4, RowMask(f.doNoNc));
    PutU16(out + 6, RowMask(f.link));
    return std::nullopt;
}

std::optional<DidoNoNcForm> DecodeDidoNoNc(const uint8_t *d, size_t length)
{
    // A length other than 8 rejects the answer, and the caller then shows nothing.
    if (length != kDidoRecordSize)
        return std::nullopt;
    return DidoNoNcForm{ListIndexFromByte(d[0], kDiModeItems), ListIndexFromByte(d[1], kDoModeItems),
                        RowFromMask(GetU16(d + 2)), RowFromMask(GetU16(d + 4)),
                        RowFromMask(GetU16(d + 6))};
}

// ---- Outputs -----------------------------------------------------------------------

void BuildOutputs(uint16_t outputMask, uint8_t out[kDidoRecordSize])
{
    // Zeroing first leaves every byte except the output mask at 0.
    std::memset(out, 0, kDidoRecordSize);
    PutU16(out + kOutputsAt, outputMask);
}

std::optional<DidoStates> DecodeDidoStates(const uint8_t *d, size_t length)
{
    if (length != kDidoRecordSize)
        return std::nullopt;
    // The inputs mask is at offset 0 and the outputs mask at kOutputsAt.
    return DidoStates{GetU16(d), GetU16(d + kOutputsAt)};
}

// ---- Live test -------------------------------------------------------------------

int DidoTestDelayMs(std::string_view text)
{
    return LoopDelayMs(text, kDidoTestDelayMs);
}

bool IsAnalogModel(uint16_t model)
{
    for (uint16_t m : kAnalogModels) {
        if (model == m)
            return true;
    }
    return false;
}

uint16_t DidoTestCommand(uint16_t model)
{
    return IsAnalogModel(model) ? kAnalogTest : kDoOutputs;
}

std::optional<DidoTestView> DecodeDidoTest(const uint8_t *d, size_t length)
{
    // Only 8 and 40 bytes are accepted; the input mask is in the first two bytes of either.
    if (length != kDidoRecordSize && length != kAnalogAnswerSize)
        return std::nullopt;
    DidoTestView v;
    v.inputs = GetU16(d);
    v.analog = length == kAnalogAnswerSize;
    if (v.analog) {
        for (int ch = 0; ch < kAnalogChannels; ++ch) {
            const uint16_t raw = GetU16(d + kAnalogAt + 2 * ch);
            v.raw[ch] = std::to_string(raw);
            v.scaled[ch] = Scaled(raw, ch < 4 ? kVoltScale : kMilliampScale);
        }
    }
    return v;
}

size_t DidoTestOutputs::request(uint16_t mask, uint8_t out[kDidoRecordSize]) const
{
    // taken_ starts empty and matches no mask, so the first cycle always sends the outputs.
    if (taken_ == mask)
        return 0;
    BuildOutputs(mask, out);
    return kDidoRecordSize;
}

void DidoTestOutputs::exchanged(uint16_t mask, size_t sentLength, bool ok)
{
    if (!ok) {
        ++failed_;
        return;
    }
    ++succeeded_;
    // A read-only cycle (length 0) succeeds without changing taken_, which already equals its
    // mask.
    if (sentLength == kDidoRecordSize)
        taken_ = mask;
}
