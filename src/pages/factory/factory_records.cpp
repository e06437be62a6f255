/*
 * Builds the plain records for the three factory writes and the reader messages, SES-encodes them
 * in place, and does the serial-number arithmetic. FactoryLoop uses these in order: build a
 * record, encode it, then send it; after each answered poll, DecodeFactoryPoll turns the card-read
 * answer into the input, event and card texts the loop shows.
 */
#include "factory_records.h"

#include <cstdio>
#include <cstring>

#include "link/ses.h"

namespace {

// Formats into a 64-byte buffer; longer output is cut off by snprintf, which is well beyond the
// eight-digit serials made here.
std::string Printf(const char *format, auto... args)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

}  // namespace

uint32_t FactorySerialFromText(std::string_view text)
{
    // A text that is not hexadecimal gives 0, e.g. "00001234" gives 0x1234 and "xyz" gives 0.
    return uint32_t(HexToInt(text).value_or(0));
}

void BuildSerialRecord(std::string_view setSnText, uint8_t out[kSerialRecordSize])
{
    PutU32(out, FactorySerialFromText(setSnText));
    out[4] = 0x22;
    out[5] = 0x07;
    out[6] = 0x99;
    out[7] = 0x99;
}

std::string PaddedModelName(std::string_view name)
{
    std::string s(name.substr(0, kNameTextSize));
    s.resize(kNameTextSize, ' ');
    return s;
}

void BuildNameRecord(std::string_view name, std::optional<int> setModelIndex,
                     uint8_t out[kNameRecordSize])
{
    out[0] = '3';
    out[1] = 'U';
    // A negative index is sent as 0; without an index the two marker bytes take its place.
    if (setModelIndex) {
        out[2] = 0x00;
        out[3] = uint8_t(*setModelIndex < 0 ? 0 : *setModelIndex);
    } else {
        out[2] = 0x99;
        out[3] = 0xAA;
    }
    const std::string padded = PaddedModelName(name);
    std::memcpy(out + 4, padded.data(), kNameTextSize);
}

bool BuildPinRecord(std::string_view snText, std::string_view pinText,
                    uint8_t out[kPinRecordSize])
{
    const auto pin = HexToInt(pinText);
    // Returns before memset, so an invalid PIN leaves out untouched; e.g. "1A2B" puts 0x1A, 0x2B
    // at bytes 4 and 5.
    if (!pin || *pin > 0xFFFF)
        return false;
    std::memset(out, 0, kPinRecordSize);
    PutU32(out, FactorySerialFromText(snText));
    PutU16(out + 4, uint16_t(*pin));
    return true;
}

void SesEncodeRecord(uint8_t *record, size_t len)
{
    // The keys are derived again on each call, and only the encode key is used.
    SesEncode(record, len, DeriveSesKeys().encode);
}

void BuildNovaRtc512Record(uint8_t out[kReaderMessageSize])
{
    static const uint8_t kRecord[kReaderMessageSize] = {0x00, 0xF2, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x00};
    std::memcpy(out, kRecord, kReaderMessageSize);
}

uint16_t NextDoPattern(uint16_t pattern)
{
    switch (pattern) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 4: return 8;
    // Any value outside the walk, including 8, restarts it at 0.
    default: return 0;
    }
}

void BuildDoPatternRecord(uint16_t pattern, uint8_t out[kReaderMessageSize])
{
    std::memset(out, 0, kReaderMessageSize);
    PutU16(out + 2, pattern);
}

std::optional<std::string> StepSerialText(std::string_view text, int step)
{
    const auto v = StrToIntStrict(text);
    if (!v)
        return std::nullopt;
    // Decimal plus step, zero-padded to eight: "24050009" plus 1 gives "24050010".
    return Printf("%08lld", static_cast<long long>(*v + step));
}

std::string FirstSerialOfMonth(int year, int month)
{
    // For a year ending in 24 and month 5: 24,000,000 + 200,000 - 29,999 = 24,170,001, giving
    // "24170001".
    return Printf("%08d", 1000000 * (year % 100) + 40000 * month - 29999);
}

FactoryPoll DecodeFactoryPoll(const uint8_t *d, size_t length)
{
    FactoryPoll p;
    const auto rec = DecodeCardRead(d, length);
    // An answer that fails to decode is returned as InputsOnly with every text empty.
    if (!rec)
        return p;
    // The input text is filled before the full() check, so a short answer still moves the input
    // test.
    p.inputText = DiText(rec->di);
    if (!rec->full())
        return p;
    p.type = rec->type;
    if (rec->isEvent()) {
        p.kind = FactoryPoll::Kind::Event;
        p.eventTime = EventTimeText(d, length);
        if (p.type == kRecordEventCard) {
            p.kind = FactoryPoll::Kind::EventCard;
            // edAID holds eight digits, so the byte form is the low four: bytes 43 down to 40.
            if (length >= kEventCardSize)
                p.cardText = d[55] <= 16 ? *EventCardText(d, length)
                                         : Printf("%02X%02X%02X%02X", d[43], d[42], d[41], d[40]);
        }
    } else if (p.type == kRecordKey) {
        p.kind = FactoryPoll::Kind::Key;
        p.cardText = "KEY : " + EnteredChars(d, length);
    } else {
        p.kind = FactoryPoll::Kind::Card;
        // Bytes 11 down to 8, e.g. 0x78, 0x56, 0x34, 0x12 in bytes 8 to 11 give "12345678".
        p.cardText = Printf("%02X%02X%02X%02X", d[11], d[10], d[9], d[8]);
    }
    return p;
}
