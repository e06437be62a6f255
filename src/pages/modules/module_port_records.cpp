/*
 * Converts Port #2 forms to and from the 8-byte module records. The builders validate through a
 * FieldReader and write the caller's buffer only when every field passes. The decoders accept
 * exactly kModuleRecordSize bytes and return nothing for any other length.
 */
#include "module_port_records.h"

#include <cstring>

std::optional<FieldError> BuildModulePortFormat(const ModulePortFormat &f,
                                                uint8_t out[kModuleRecordSize])
{
    FieldReader r;
    // Built in a local copy so that out keeps its old bytes when a field is refused. Bytes 4-7
    // stay 0.
    uint8_t rec[kModuleRecordSize] = {};
    rec[0] = r.index("cmbBaud2", f.baud, int(kModuleBaudItems.size()));
    rec[1] = r.index("cmbParity2", f.parity, kModuleParityItems);
    rec[2] = r.index("cmbData2", f.data, kModuleDataItems);
    rec[3] = r.index("cmbStop2", f.stop, kModuleStopItems);
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kModuleRecordSize);
    return std::nullopt;
}

std::optional<ModulePortFormat> DecodeModulePortFormat(const uint8_t *d, size_t length)
{
    if (length != kModuleRecordSize)
        return std::nullopt;
    // Each byte becomes a list index, and an out-of-range byte reads as -1; for example, a baud
    // byte of 16 or more.
    return ModulePortFormat{ListIndexFromByte(d[0], int(kModuleBaudItems.size())),
                            ListIndexFromByte(d[1], kModuleParityItems),
                            ListIndexFromByte(d[2], kModuleDataItems),
                            ListIndexFromByte(d[3], kModuleStopItems)};
}

std::optional<FieldError> BuildModulePortTiming(const ModulePortTimingForm &f,
                                                uint8_t out[kModuleRecordSize])
{
    FieldReader r;
    const auto timeout = r.numberOr("edCommTimeout2", f.timeout, 0xFFFF, kModuleTimeoutFallback);
    const auto tx = r.numberOr("edCommTxDelay2", f.txDelay, 0xFFFF, kModuleTxDelayFallback);
    const auto rx = r.numberOr("edCommRxDelay2", f.rxDelay, 0xFFFF, kModuleRxDelayFallback);
    if (!r.ok())
        return r.error();
    // Cleared only after validation, so a refusal leaves out untouched. Bytes 0-1, 2-3 and 4-5
    // then hold the time-out, TX delay and RX delay, and bytes 6-7 stay 0.
    std::memset(out, 0, kModuleRecordSize);
    PutU16(out, uint16_t(timeout));
    PutU16(out + 2, uint16_t(tx));
    PutU16(out + 4, uint16_t(rx));
    return std::nullopt;
}

std::optional<ModulePortTimingForm> DecodeModulePortTiming(const uint8_t *d, size_t length)
{
    if (length != kModuleRecordSize)
        return std::nullopt;
    return ModulePortTimingForm{std::to_string(GetU16(d)), std::to_string(GetU16(d + 2)),
                                std::to_string(GetU16(d + 4))};
}

void BuildDirectMode(const DirectModeForm &f, uint8_t out[kModuleRecordSize])
{
    std::memset(out, 0, kModuleRecordSize);
    // Each flag becomes exactly 0 or 1 in bytes 0 to 2.
    out[0] = f.direct ? 1 : 0;
    out[1] = f.debug ? 1 : 0;
    out[2] = f.reconnect ? 1 : 0;
}

void BuildRadioTransmit(uint8_t out[kModuleRecordSize])
{
    std::memset(out, 0, kModuleRecordSize);
    out[0] = kRadioTransmitOn;
}
