/*
 * Builds the byte records the display page sends and decodes the display's answers. A parameter
 * record carries get or set in byte 0, the parameter in byte 1 and the value in byte 3. A text
 * record is a header holding the slot in byte 1, followed by a UTF-16 field as wide as that slot.
 * An access event is an 8-byte header holding the action and holder, followed by UID bytes or a
 * name. A builder that cannot convert the form calls refuse on its RequestRecord and returns
 * without setting the size.
 */
#include "display_records.h"

#include <cstring>

namespace {

constexpr uint8_t kGet = 0;
constexpr uint8_t kSet = 1;
constexpr uint8_t kRealTitleKind = 1;

// Zeroes the whole header first, so every byte not written later goes out as 0.
void PutTextHeader(uint8_t *out, uint8_t slot)
{
    std::memset(out, 0, kDisplayHeaderSize);
    out[1] = slot;
}

// The first 8 bytes of every access event; false when the action or holder does not
// convert (the request is then refused).
bool PutEventHeader(RequestRecord<kAccessNameSize> &r, const AccessEventForm &f)
{
    // The action index selects a byte in kDisplayActionCodes, so a value outside the list, or no
    // selection (-1), must stop here before that table is read.
    if (f.actionIndex < 0 || f.actionIndex >= kDisplayActions) {
        r.refuse(RequestError::NoItem);
        return false;
    }
    // A holder field that is empty or not hex leaves the holder at 1; only a value above
    // 0xFFFFFFFF refuses the record.
    uint32_t holder = 1;
    const FieldNumber typed = HexField(f.holderText, 0xFFFFFFFFu);
    if (typed.kind == FieldNumber::Kind::OutOfRange) {
        r.refuse(Refusal("edDisplayHolder", FieldRule::HexRange, f.holderText, 0, 0xFFFFFFFF));
        return false;
    }
    if (typed.ok())
        holder = typed.value;
    r.bytes[1] = kDisplayActionCodes[f.actionIndex];
    r.bytes[3] = kAccessEventMark;
    PutU32(r.bytes.data() + 4, holder);
    return true;
}

}  // namespace

// ---- Parameters --------------------------------------------------------------------

int DisplayParameterItems(uint8_t param)
{
    // Number of items in each list parameter; 0 means the parameter holds a plain byte, as the
    // show delay and status bits do.
    switch (param) {
    case kParamLanguage: return 3;
    case kParamEncode: return 3;
    case kParamHour: return 2;
    case kParamSound:
    case kParamAlarm: return 10;
    case kParamTitleMode: return 4;
    case kParamDateType: return 3;
    case kParamShowUid: return 4;
    default: return 0;
    }
}

void BuildDisplayGet(uint8_t param, uint8_t out[kDisplayParameterSize])
{
    std::memset(out, 0, kDisplayParameterSize);
    out[0] = kGet;
    out[1] = param;
}

void BuildDisplaySet(uint8_t param, uint8_t value, uint8_t out[kDisplayParameterSize])
{
    std::memset(out, 0, kDisplayParameterSize);
    out[0] = kSet;
    out[1] = param;
    out[3] = value;
}

// Status in bit 0 and orbit in bit 1; both checked gives 0x03, which StatusShowFromValue splits
// back into two flags.
uint8_t StatusShowValue(bool status, bool orbit)
{
    return uint8_t((status ? 0x01 : 0) | (orbit ? 0x02 : 0));
}

StatusShow StatusShowFromValue(uint8_t value) { return {bool(value & 0x01), bool(value & 0x02)}; }

RequestRecord<kDisplayParameterSize> BuildShowDelaySet(std::string_view text)
{
    RequestRecord<kDisplayParameterSize> r;
    // Text that is not a number falls back to kDefaultShowDelay, while a number over 255 refuses
    // the record.
    const FieldNumber typed = DecimalField(text, 0xFF);
    if (typed.kind == FieldNumber::Kind::OutOfRange) {
        r.refuse(Refusal("edShowDelay", FieldRule::Range, text, 0, 0xFF));
        return r;
    }
    BuildDisplaySet(kParamShowDelay, typed.ok() ? uint8_t(typed.value) : kDefaultShowDelay,
                    r.bytes.data());
    r.size = kDisplayParameterSize;
    return r;
}

std::optional<ListChoice> DecodeDisplayParameter(const uint8_t *d, size_t length, uint8_t param)
{
    // Any answer length other than one full parameter record counts as a failed exchange.
    if (length != kDisplayParameterSize)
        return std::nullopt;
    const uint8_t value = d[3];
    const int items = DisplayParameterItems(param);
    // List parameters map the byte to an item index through the item count; every other parameter
    // returns the raw byte.
    if (items > 0)
        return ListIndexFromByte(value, items);
    return ListChoice(value);
}

// ---- Titles and messages -----------------------------------------------------------

size_t DisplaySlotChars(uint8_t slot)
{
    // Title slots 1 and 2 are kTitleChars wide and every other slot is kMessageChars wide, which
    // keeps the check in WholeText and the field built here the same size.
    return slot == kSlotTitle1 || slot == kSlotTitle2 ? kTitleChars : kMessageChars;
}

RequestRecord<kDisplayTextMax> BuildDisplayTextSet(uint8_t slot, std::u16string_view text)
{
    RequestRecord<kDisplayTextMax> r;
    if (slot > kSlotPopup) {
        r.refuse(RequestError::NoItem);
        return r;
    }
    PutTextHeader(r.bytes.data(), slot);
    const size_t chars = DisplaySlotChars(slot);
    PutUtf16Field(r.bytes.data() + kDisplayHeaderSize, chars, text);
    // Each UTF-16 unit takes two bytes, and the field always has full slot width whatever the
    // text's length.
    r.size = kDisplayHeaderSize + 2 * chars;
    return r;
}

void BuildDisplayTextGet(uint8_t slot, uint8_t out[kDisplayHeaderSize]) { PutTextHeader(out, slot); }

uint8_t DisplayMessageFlags(bool beeper, bool green, bool red)
{
    return uint8_t((beeper ? 0x01 : 0) | (green ? 0x02 : 0) | (red ? 0x04 : 0));
}

RequestRecord<kDisplayTextMax> BuildShowMessage(uint8_t flags, std::u16string_view text)
{
    RequestRecord<kDisplayTextMax> r = BuildDisplayTextSet(kSlotPopup, text);
    // Byte 3 and bytes 4 and 5 of the popup header carry the flags and the display time, and byte
    // 1 keeps the popup slot.
    r.bytes[3] = flags;
    PutU16(r.bytes.data() + 4, kPopupDuration);
    return r;
}

void BuildOffMessage(uint8_t out[kDisplayHeaderSize]) { PutTextHeader(out, kSlotPopup); }

std::optional<std::u16string> DecodeDisplayText(const uint8_t *d, size_t length, uint8_t slot)
{
    // An answer that is only the header, or shorter, carries no text and counts as failed.
    if (length <= kDisplayHeaderSize)
        return std::nullopt;
    return GetUtf16Field(d + kDisplayHeaderSize, length - kDisplayHeaderSize, DisplaySlotChars(slot));
}

std::optional<uint8_t> TitleModeBeforeTitle(int titleModeIndex, uint8_t slot)
{
    if (titleModeIndex != kTitleModeAuto || slot > kSlotTitle2)
        return std::nullopt;
    // A slot maps to the mode index one above it, so title 1 gets mode index kSlotTitle1 + 1.
    return uint8_t(slot + 1);
}

// ---- Real-time title ---------------------------------------------------------------

void BuildRealTitle(bool beep, bool led, std::u16string_view text, uint8_t out[kRealTitleSize])
{
    PutTextHeader(out, kRealTitleKind);
    out[3] = uint8_t((beep ? 0x01 : 0) | (led ? 0x02 : 0));
    PutUtf16Field(out + kDisplayHeaderSize, kTitleChars, text);
}

// ---- Access events -----------------------------------------------------------------

void DisplayUidBytes(std::string_view text, uint8_t out[kUidSize])
{
    std::memset(out, 0, kUidSize);
    std::string padded(text);
    // The text is padded on the right with '0' and cut to 16 hex digits, so "1A2B" becomes
    // "1A2B000000000000".
    padded.append(16, '0');
    ParseHexBytes(std::string_view(padded).substr(0, 16), kUidSize, out);
}

RequestRecord<kAccessNameSize> BuildDisplayHolder(const AccessEventForm &f)
{
    RequestRecord<kAccessNameSize> r;
    if (PutEventHeader(r, f))
        r.size = kAccessEventSize;
    return r;
}

RequestRecord<kAccessNameSize> BuildDisplayUid(const AccessEventForm &f)
{
    RequestRecord<kAccessNameSize> r;
    if (!PutEventHeader(r, f))
        return r;
    uint8_t uid[kUidSize];
    DisplayUidBytes(f.uidText, uid);
    // The first UID byte lands at byte 15, so the UID is stored in reverse order, while
    // BuildDisplayName copies it at byte 8 in its parsed order.
    for (size_t i = 0; i < kUidSize; ++i)
        r.bytes[15 - i] = uid[i];
    r.size = kAccessEventSize;
    return r;
}

RequestRecord<kAccessNameSize> BuildDisplayName(const AccessEventForm &f)
{
    RequestRecord<kAccessNameSize> r;
    if (!PutEventHeader(r, f))
        return r;
    DisplayUidBytes(f.uidText, r.bytes.data() + 8);
    PutUtf16Field(r.bytes.data() + kAccessEventSize, kHolderNameChars, f.name);
    r.size = kAccessNameSize;
    return r;
}

void BuildDisplayApbReset(uint8_t out[kApbResetSize])
{
    std::memset(out, 0, kApbResetSize);
    out[1] = kApbResetCode;
}
