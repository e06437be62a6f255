/*
 * Builds the activation and pass-through requests and decodes the UID, Desfire-select and
 * pass-through answers. A pass-through request is a count byte followed by the typed bytes, and
 * its answer is read back by its own leading count.
 */
#include "apdu_records.h"

#include <algorithm>
#include <cstring>

void BuildActivate(uint8_t out[kActivateSize])
{
    std::memset(out, 0, kActivateSize);
    out[0] = 1;
}

std::optional<std::string> DecodeIso14443Uid(const uint8_t *d, size_t length)
{
    // Only an exact 8-byte answer is accepted. Shorter or longer answers give nothing.
    if (length != kUidAnswerSize)
        return std::nullopt;
    return ByteListText(d, kUidAnswerSize);
}

std::optional<std::string> DecodeDesfireSelect(const uint8_t *d, size_t length)
{
    if (length != kDesfireSelectAnswerSize)
        return std::nullopt;
    return ByteListText(d, kDesfireSelectShown);
}

RequestRecord<kPassRequestMax> BuildPassThrough(std::string_view text, std::string_view field)
{
    RequestRecord<kPassRequestMax> r;
    const size_t count = ByteListCount(text);
    // The count is checked before parsing, so at most 66 bytes are written after the count byte.
    // With that byte, the request is 67 bytes.
    if (count > kPassCommandMax) {
        r.refuse(Refusal(field, FieldRule::TooManyBytes, text, 0, int64_t(kPassCommandMax)));
        return r;
    }
    std::string bad;
    bool runsOn = false;
    // Parsing starts at byte 1, which leaves byte 0 free for the count written below.
    if (!ParseByteList(text, count, r.bytes.data() + 1, &bad, &runsOn)) {
        r.refuse(Refusal(field, runsOn ? FieldRule::PairsRunOn : FieldRule::Pairs, bad));
        return r;
    }
    // For example, "E0 00" gives count 2, bytes 02 E0 00 and size 3.
    r.bytes[0] = uint8_t(count);
    r.size = 1 + count;
    return r;
}

std::optional<PassThroughAnswer> DecodePassThrough(const uint8_t *d, size_t length)
{
    if (length == 0)
        return std::nullopt;
    PassThroughAnswer a;
    a.count = d[0];
    // length is at least 1 here. For example, length 3 with count 5 shows 2 bytes and marks the
    // answer incomplete, while count 1 shows 1 byte and leaves a trailing byte unshown.
    const size_t shown = std::min(a.count, length - 1);
    a.complete = shown == a.count;
    a.text = ByteListText(d + 1, shown);
    return a;
}
