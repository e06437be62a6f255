/*
 * Turns the NOVA and BT card forms into the fixed-size request records the panel takes, and the
 * panel's answers back into forms. Each builder fills a zeroed local record through a FieldReader,
 * which checks every typed field against its limit and names the control when it refuses one. The
 * record is copied to the caller's buffer only if the reader is still ok, so a refused set leaves
 * out untouched. Each decoder accepts only a record of its exact size; it turns list bytes into
 * list indexes and numbers into decimal text. The two BT card builders share the header writer and
 * the PIN completion.
 */
#include "nova_panel_records.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pages/controller/log_records.h"  // ClockAnswerText: the clock as the CLOCK page shows it

namespace {

// Byte offsets inside the records. DI/DO times start at 24, and the BT/Orbit PIN and name at 16
// and 24. In the BT card request, the BT PIN sits at 4, the UID at 8, the card PIN at 16, the
// admin flag at 24 and the clock at 25.
constexpr size_t kDoTimesAt = 24;
constexpr size_t kBtPinAt = 16;
constexpr size_t kBtNameAt = 24;
constexpr size_t kCardBtPinAt = 4;
constexpr size_t kCardUidAt = 8;
constexpr size_t kCardPinAt = 16;
constexpr size_t kCardAdminAt = 24;
constexpr size_t kCardClockAt = 25;
// With a 32-byte request this is 7, so only bytes 25-31 carry clock data.
constexpr size_t kCardClockSize = kBtCardRequestSize - kCardClockAt;  // the record without byte 7

// The typed PIN followed by the default PIN, its first four characters: "12" is "1275".
bool PutBtPin(FieldReader &r, std::string_view field, std::string_view text, uint8_t *out)
{
    // A text longer than four characters is refused; nothing is then written to out, and false
    // goes back.
    const std::string_view typed = r.text(field, text, kNovaBtPinSize);
    if (!r.ok())
        return false;
    // Appending the default and cutting to four fills a short PIN: "" gives "7526", and "1234"
    // stays "1234".
    const std::string pin = (std::string(typed) + std::string(kNovaDefaultBtPin)).substr(0, kNovaBtPinSize);
    std::memcpy(out, pin.data(), kNovaBtPinSize);
    return true;
}

// Characters up to the first zero byte, at most n.
std::string TextUpToZero(const uint8_t *p, size_t n)
{
    const auto *c = reinterpret_cast<const char *>(p);
    // Without a zero byte all n characters are kept, so a full 16-character name comes back whole.
    return std::string(c, std::find(c, c + n, '\0'));
}

void PutBtCardHeader(uint8_t second, uint8_t out[kBtCardRequestSize])
{
    // Zero-fills all 32 bytes first, so byte 3 and any field a builder leaves alone stay 0x00. The
    // second byte picks the command: 0x01 to write a card, 0x31 for automatic adding.
    std::memset(out, 0, kBtCardRequestSize);
    out[0] = 0x01;
    out[1] = second;
    out[2] = 0x01;
}

}  // namespace

// ---- Touch sensor ----------------------------------------------------------------------

std::optional<FieldError> BuildNovaTouch(const NovaTouchForm &f, uint8_t out[kNovaTouchSize])
{
    FieldReader r;
    // Built locally so that out is written only after every index has passed.
    uint8_t rec[kNovaTouchSize] = {};
    rec[0] = r.index("cmbNovaRFIDMode", f.rfidMode, kNovaRfidModeItems);
    rec[4] = r.index("cmbNovaTouchKey", f.touchKey, kNovaTriggerItems);
    rec[8] = r.index("cmbNovaIRSensor", f.irSensor, kNovaTriggerItems);
    rec[9] = r.index("cmbNovaIRPower", f.irPower, kNovaIrPowerItems);
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kNovaTouchSize);
    return std::nullopt;
}

std::optional<NovaTouchForm> DecodeNovaTouch(const uint8_t *d, size_t length)
{
    // Any other length, short or long, yields no form, so d is never read past its end.
    if (length != kNovaTouchSize)
        return std::nullopt;
    return NovaTouchForm{ListIndexFromByte(d[0], kNovaRfidModeItems),
                         ListIndexFromByte(d[4], kNovaTriggerItems),
                         ListIndexFromByte(d[8], kNovaTriggerItems),
                         ListIndexFromByte(d[9], kNovaIrPowerItems)};
}

// ---- DI/DO mode --------------------------------------------------------------------------

void NovaControllerModeChecked(NovaDiDoForm &f)
{
    // Only DO1 of each interface moves: "Auto" is index 0 in the RS-485 list and index 3 in the
    // Wiegand list.
    f.rs485Do1 = kNovaRs485Auto;
    f.wiegandDo1 = kNovaWiegandAuto;
}

std::optional<FieldError> BuildNovaDiDo(const NovaDiDoForm &f, uint8_t out[kNovaDiDoSize])
{
    FieldReader r;
    uint8_t rec[kNovaDiDoSize] = {};
    const bool flags[] = {f.controllerMode, f.rs485Master, f.patrol,
                          f.bCardFree,      f.orbitDirect, f.wiegandIn};
    // Flags land in bytes 0-5 in the array's order; bytes 6 and 7 stay 0x00.
    for (size_t i = 0; i < std::size(flags); ++i)
        rec[i] = flags[i] ? 1 : 0;
    rec[8] = r.index("cmbNovaRS485DO1", f.rs485Do1, kNovaOutputItems);
    rec[9] = r.index("cmbNovaRS485DO2", f.rs485Do2, kNovaOutputItems);
    rec[10] = r.index("cmbNovaRS485DO3", f.rs485Do3, kNovaOutputItems);
    rec[11] = r.index("cmbNovaRS485DO4", f.rs485Do4, kNovaOutputItems);
    rec[16] = r.index("cmbNovaMessage", f.message, kNovaMessageItems);
    rec[17] = r.index("cmbNovaWieDO1", f.wiegandDo1, kNovaOutputItems);
    rec[18] = r.index("cmbNovaWieDO2", f.wiegandDo2, kNovaOutputItems);
    for (size_t i = 0; i < kNovaDoTimes; ++i) {
        // Names the control in a refusal message: i = 0 gives "edNovaDO1Time", i = 5 gives
        // "edNovaDO6Time".
        const std::string field = "edNovaDO" + std::to_string(i + 1) + "Time";
        // Each time takes two bytes: the first at 24-25, the sixth at 34-35. A text that is not a
        // number or is above 65535 is refused.
        PutU16(rec + kDoTimesAt + 2 * i, uint16_t(r.number(field, f.doTimes[i], 0xFFFF)));
    }
    if (!r.ok())
        return r.error();
    std::memcpy(out, rec, kNovaDiDoSize);
    return std::nullopt;
}

std::optional<NovaDiDoForm> DecodeNovaDiDo(const uint8_t *d, size_t length)
{
    if (length != kNovaDiDoSize)
        return std::nullopt;
    NovaDiDoForm f;
    // Only the value 1 ticks a flag; 0 or any other byte reads as unticked.
    f.controllerMode = d[0] == 1;
    f.rs485Master = d[1] == 1;
    f.patrol = d[2] == 1;
    f.bCardFree = d[3] == 1;
    f.orbitDirect = d[4] == 1;
    f.wiegandIn = d[5] == 1;
    f.rs485Do1 = ListIndexFromByte(d[8], kNovaOutputItems);
    f.rs485Do2 = ListIndexFromByte(d[9], kNovaOutputItems);
    f.rs485Do3 = ListIndexFromByte(d[10], kNovaOutputItems);
    f.rs485Do4 = ListIndexFromByte(d[11], kNovaOutputItems);
    f.message = ListIndexFromByte(d[16], kNovaMessageItems);
    f.wiegandDo1 = ListIndexFromByte(d[17], kNovaOutputItems);
    f.wiegandDo2 = ListIndexFromByte(d[18], kNovaOutputItems);
    for (size_t i = 0; i < kNovaDoTimes; ++i)
        f.doTimes[i] = std::to_string(GetU16(d + kDoTimesAt + 2 * i));
    return f;
}

// ---- BT / Orbit ---------------------------------------------------------------------------

uint8_t NovaGain(uint32_t gain)
{
    // Worked: 0 gives 13, 14 gives 13, 5 stays 5.
    return gain == 0 || gain > kNovaGainMax ? kNovaGainMax : uint8_t(gain);
}

std::optional<FieldError> BuildNovaBtOrbit(const NovaBtOrbitForm &f, uint8_t out[kNovaBtOrbitSize])
{
    FieldReader r;
    uint8_t rec[kNovaBtOrbitSize] = {};
    rec[0] = r.index("cmbNovaOrbit", f.orbitMode, kNovaOrbitModeItems);
    rec[1] = uint8_t(r.number("edNovaOrbitRSSI", f.rssi, 0xFF));
    PutU16(rec + 2, uint16_t(r.number("edNovaOrbitSame", f.same, 0xFFFF)));
    // Any gain the panel does not have means its highest; only a text that is no
    // number (or a negative one) is refused.
    rec[4] = NovaGain(r.number("edNovaOrbitGain", f.gain, std::numeric_limits<uint32_t>::max()));
    PutU16(rec + 6, uint16_t(r.number("edNovaOrbitExID1", f.exciter1, 0xFFFF)));
    rec[8] = r.index("cmbNovaBtMode", f.btMode, kNovaBtModeItems);
    rec[11] = uint8_t(r.number("edNovaBTSame", f.btSame, 0xFF));
    rec[12] = r.index("cmbBt3040", f.btVersion, kNovaBtVersionItems);
    PutU16(rec + 14, uint16_t(r.number("edNovaOrbitExID2", f.exciter2, 0xFFFF)));
    // The return value is not needed: a refused PIN leaves the reader not ok, and the check below
    // returns its error.
    PutBtPin(r, "edNovaBTPIN", f.btPin, rec + kBtPinAt);
    const std::string_view name = r.text("edNovaBTNAME", f.btName, kNovaBtNameSize);
    if (!r.ok())
        return r.error();
    // Copied only after all checks pass; a name shorter than 16 leaves the rest of bytes 24-39
    // zero from the record's initialisation.
    std::memcpy(rec + kBtNameAt, name.data(), name.size());
    std::memcpy(out, rec, kNovaBtOrbitSize);
    return std::nullopt;
}

std::optional<NovaBtOrbitForm> DecodeNovaBtOrbit(const uint8_t *d, size_t length)
{
    if (length != kNovaBtOrbitSize)
        return std::nullopt;
    NovaBtOrbitForm f;
    f.orbitMode = ListIndexFromByte(d[0], kNovaOrbitModeItems);
    f.rssi = std::to_string(d[1]);
    f.same = std::to_string(GetU16(d + 2));
    // A stored 0 shows as "13", the same gain the builder writes for it.
    f.gain = std::to_string(NovaGain(d[4]));
    f.exciter1 = std::to_string(GetU16(d + 6));
    f.btMode = ListIndexFromByte(d[8], kNovaBtModeItems);
    f.btSame = std::to_string(d[11]);
    f.btVersion = ListIndexFromByte(d[12], kNovaBtVersionItems);
    f.exciter2 = std::to_string(GetU16(d + 14));
    f.btPin = TextUpToZero(d + kBtPinAt, kNovaBtPinSize);
    f.btName = TextUpToZero(d + kBtNameAt, kNovaBtNameSize);
    return f;
}

// ---- BT card --------------------------------------------------------------------------------

std::optional<FieldError> BuildBtCardWrite(const BtCardForm &f, uint8_t out[kBtCardRequestSize])
{
    FieldReader r;
    // Left uninitialised here because PutBtCardHeader clears all 32 bytes.
    uint8_t rec[kBtCardRequestSize];
    PutBtCardHeader(0x01, rec);
    PutBtPin(r, "edBTCardBTPIN", f.btPin, rec + kCardBtPinAt);

    const std::string_view uidText = r.text("edBTCardUID", f.uid, 2 * kUidSize);
    uint8_t uid[kUidSize] = {};
    // Skipped once the reader has refused, so the message names the first bad field; a UID text
    // that UidFromText cannot read is refused under edBTCardUID.
    if (r.ok() && !UidFromText(uidText, uid))
        r.refuse("edBTCardUID", uidText);
    // UidFromText keeps the least significant byte first, as card records do; this
    // request carries the UID the other way round.
    std::reverse_copy(uid, uid + kUidSize, rec + kCardUidAt);

    const std::string_view pinText = r.text("edBTCardPIN", f.pin, 2 * kPinSize);
    std::string badPair;
    // PinFromText packs the digits into bytes 16-23 and reports the pair it could not pack, which
    // the refusal then names.
    if (r.ok() && !PinFromText(pinText, rec + kCardPinAt, &badPair))
        r.refuse(Refusal("edBTCardPIN", FieldRule::Pairs, badPair));
    if (!r.ok())
        return r.error();

    // The admin flag and clock are written only after every check has passed.
    rec[kCardAdminAt] = f.admin ? 1 : 0;
    uint8_t clock[kClockRecordSize];
    PutClockRecord(clock, f.clock);
    // Only the first seven bytes of the clock record fit, landing in bytes 25-31.
    std::memcpy(rec + kCardClockAt, clock, kCardClockSize);
    std::memcpy(out, rec, kBtCardRequestSize);
    return std::nullopt;
}

std::optional<FieldError> BuildBtCardAutoAdd(std::string_view btPin, uint8_t out[kBtCardRequestSize])
{
    FieldReader r;
    uint8_t rec[kBtCardRequestSize];
    PutBtCardHeader(0x31, rec);
    // Only the BT PIN is checked; bytes 8-31 stay zero from the header writer.
    if (!PutBtPin(r, "edBTCardBTPIN", btPin, rec + kCardBtPinAt))
        return r.error();
    std::memcpy(out, rec, kBtCardRequestSize);
    return std::nullopt;
}

std::optional<BtCardAnswer> DecodeBtCard(const uint8_t *d, size_t length)
{
    if (length != kBtCardAnswerSize)
        return std::nullopt;
    ClockAnswer clock;
    clock.time = GetClockRecord(d + 16, &clock.extra);
    // Reads the model from bytes 6-7 as four hex digits and the serial from bytes 8-11 as eight.
    // The clock, read from byte 16 with its extra value, is shown with '/' between its date parts.
    return BtCardAnswer{HexText(GetU16(d + 6), 4), HexText(GetU32(d + 8), 8),
                        ClockAnswerText(clock, '/')};
}
