/*
 * Builds and decodes the anti-passback records. The reset-time builder reads all eight times
 * through one FieldReader and fills a local buffer, copying it to out only when no time was
 * refused. The per-card builder reuses the all-cards 8-byte head and appends the UID. The decoders
 * accept only exact lengths.
 */
#include "antipassback_records.h"

#include <cstring>

// Index-aligned with the form's arrays; the time names are the field names given in refusals.
const std::array<const char *, kApbResetTimes> kApbTimeControls{
    "edApbTS1", "edApbTS2", "edApbTS3", "edApbTS4",
    "edApbTS5", "edApbTS6", "edApbTS7", "edApbTS8"};
const std::array<const char *, kApbResetTimes> kApbTimeEnableControls{
    "chkApbTSC1", "chkApbTSC2", "chkApbTSC3", "chkApbTSC4",
    "chkApbTSC5", "chkApbTSC6", "chkApbTSC7", "chkApbTSC8"};

namespace {

// Record layout: byte 0 master switch, byte 1 zero, 2-3 fixed, 4-11 time enables, 12-23 ones,
// 24-39 eight hour/minute pairs; 24 + 2 × 8 = 40, the record size.
constexpr size_t kEnablesAt = 4;
constexpr size_t kOnesAt = 12, kOnesSize = 12;
constexpr size_t kTimesAt = 24;

}  // namespace

// ---- Reset times -----------------------------------------------------------------------

std::optional<FieldError> BuildApbResetTime(const ApbResetTimeForm &f,
                                            uint8_t out[kApbResetTimeRecordSize])
{
    FieldReader r;
    // A local buffer keeps out untouched when a time is refused.
    uint8_t rec[kApbResetTimeRecordSize] = {};
    for (int i = 0; i < kApbResetTimes; ++i) {
        // Every time is read, even when its box is unticked, so a bad text in a disabled slot
        // still refuses the record.
        const TimeOfDay t = r.time(kApbTimeControls[size_t(i)], f.times[size_t(i)]);
        rec[kTimesAt + 2 * i] = uint8_t(t.hour);
        rec[kTimesAt + 2 * i + 1] = uint8_t(t.minute);
    }
    if (!r.ok())
        return r.error();
    rec[0] = f.enable ? 1 : 0;
    // Bytes 2-3 and 12-23 are fixed values the controller expects.
    rec[2] = 0x1E;
    rec[3] = 0x3C;
    for (int i = 0; i < kApbResetTimes; ++i)
        rec[kEnablesAt + size_t(i)] = f.timeEnabled[size_t(i)] ? 1 : 0;
    std::memset(rec + kOnesAt, 0x01, kOnesSize);
    std::memcpy(out, rec, kApbResetTimeRecordSize);
    return std::nullopt;
}

std::optional<ApbResetTimeForm> DecodeApbResetTime(const uint8_t *d, size_t length)
{
    if (length != kApbResetTimeRecordSize)
        return std::nullopt;
    ApbResetTimeForm f;
    // Only a byte of exactly 1 counts as enabled. The fixed bytes 2-3 and 12-23 are not checked on
    // decode.
    f.enable = d[0] == 1;
    for (size_t i = 0; i < size_t(kApbResetTimes); ++i) {
        f.timeEnabled[i] = d[kEnablesAt + i] == 1;
        // For example, hour byte 7 and minute byte 5 give "07:05".
        f.times[i] = TimeOfDayText(d[kTimesAt + 2 * i], d[kTimesAt + 2 * i + 1]);
    }
    return f;
}

void BuildApbReset(uint8_t out[kApbRequestSize]) { std::memset(out, 0, kApbRequestSize); }

// ---- APB commands ----------------------------------------------------------------------

uint8_t ApbLevelFromText(FieldReader &r, std::string_view text)
{
    // The limit of 9 keeps the uint8_t cast exact.
    return uint8_t(r.number("edApbLevel", text, kApbLevelMax));
}

void BuildApbAllCards(uint8_t op, uint8_t out[kApbRequestSize])
{
    std::memset(out, 0, kApbRequestSize);
    // Byte 0 of 1 addresses every card, with the operation or level in byte 1.
    out[0] = 0x01;
    out[1] = op;
}

std::optional<FieldError> BuildApbCard(uint8_t op, std::string_view uidText,
                                       std::string_view uidField,
                                       uint8_t out[kApbCardRequestSize])
{
    uint8_t uid[kUidSize];
    // Refused before out is written, so no partial request is left.
    if (!UidFromText(uidText, uid))
        return RefuseNumber(uidField, uidText);
    BuildApbAllCards(op, out);
    // Bytes 8-15 are zeroed and then the UID is copied from byte 8, so any bytes after it stay
    // zero.
    std::memset(out + kApbRequestSize, 0, kApbCardRequestSize - kApbRequestSize);
    std::memcpy(out + kApbRequestSize, uid, kUidSize);
    return std::nullopt;
}

bool ApbAllCardsDone(const uint8_t *d, size_t length)
{
    // Unlike DecodeApbCard, success needs D[0] of exactly 1; an 8-byte answer starting 0x02 counts
    // as failure.
    return length == kApbAnswerSize && d[0] == 1;
}

std::optional<ApbCardResult> DecodeApbCard(const uint8_t *d, size_t length)
{
    if (length != kApbAnswerSize)
        return std::nullopt;
    // Any nonzero first byte counts as Done; only 0 means no such card.
    return d[0] == 0 ? ApbCardResult::NoCard : ApbCardResult::Done;
}
