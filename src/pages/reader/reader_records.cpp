/*
 * Turns the READER page's form values into the 8-byte records sent for card mode, output
 * interface, message mode and test messages, and decodes the device's answers back into form
 * values. Each Build function zeroes its output before writing, so any byte it does not set goes
 * out as zero. The builders that read typed numbers run them through a FieldReader and return its
 * error before touching the output. The three settings decoders refuse any answer whose length is
 * not exactly the record size. ViewCardRead turns a card read answer into a CardTestView, choosing
 * the DI, type, ID and time text by the answer's length and record type.
 */
#include "reader_records.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kEmItems = 4;  // EM, Corvid, SECURITY, OFF

// Yields the flag bit when the box is ticked, else 0, so a card-type word is the OR of its ticked
// boxes: m1Uid and m1Type7Byte ticked gives 0x01 | 0x04 = 0x05.
uint16_t Bit(bool on, uint16_t bit) { return on ? bit : 0; }

}  // namespace

// ---- Card mode ---------------------------------------------------------------------

uint16_t CardTypeWord(const CardModeForm &f)
{
    switch (f.subPage) {
    case CardSubPage::EM:
        // EM items are numbered from 1 on the wire: combo index 0 sends 1 and index 3 sends 4.
        return uint16_t(f.emIndex + 1);
    case CardSubPage::M1:
        return Bit(f.m1Uid, kM1Uid) | Bit(f.m1Block, kM1Block) | Bit(f.m1Type7Byte, kM1Type7Byte);
    case CardSubPage::MIC:
        return Bit(f.typeA, kTypeA) | Bit(f.typeABlock, kTypeABlock) | Bit(f.type7Byte, kType7Byte) |
               Bit(f.type15693, kType15693) | Bit(f.typeB, kTypeB) | Bit(f.typeBG, kTypeBG);
    case CardSubPage::Orbit:
        // The Orbit sub-page has no card-type controls, so its word is fixed at 1.
        return 1;
    }
    // Reached only for a subPage value outside the four enumerators.
    return 0;
}

void ApplyCardTypeWord(CardModeForm &f, uint16_t word)
{
    switch (f.subPage) {
    case CardSubPage::EM:
        // Inverse of CardTypeWord's EM case: word 2 gives index 1, while word 0 or any word above
        // 4 gives -1.
        f.emIndex = (word >= 1 && word <= kEmItems) ? word - 1 : -1;
        break;
    case CardSubPage::M1:
        // Each box takes only its own bit and bits without a box are dropped, so a word of 0x0D
        // ticks UID and 7-byte and clears Block.
        f.m1Uid = word & kM1Uid;
        f.m1Block = word & kM1Block;
        f.m1Type7Byte = word & kM1Type7Byte;
        break;
    case CardSubPage::MIC:
        f.typeA = word & kTypeA;
        f.typeABlock = word & kTypeABlock;
        f.type7Byte = word & kType7Byte;
        f.type15693 = word & kType15693;
        f.typeB = word & kTypeB;
        f.typeBG = word & kTypeBG;
        break;
    case CardSubPage::Orbit:
        break;
    }
}

std::optional<FieldError> BuildCardModeRecord(const CardModeForm &f, uint8_t out[kReaderSettingsSize])
{
    FieldReader r;
    // Text that is not a number becomes kSameCardDelayFallback (10, which is 1 s in x100 ms
    // units); a value above 0xFFFF becomes an error under the name edSameCard.
    const auto delay = uint16_t(r.numberOr("edSameCard", f.sameCardText, 0xFFFF, kSameCardDelayFallback));
    if (!r.ok())
        return r.error();
    // The record is zeroed only after validation, so a refused field leaves out untouched. Bytes
    // 4, 6 and 7 stay zero.
    std::memset(out, 0, kReaderSettingsSize);
    PutU16(out, CardTypeWord(f));
    PutU16(out + 2, delay);
    // Byte 5 packs both checkboxes: green and reset both ticked gives 0x01 | 0x02 = 0x03.
    out[5] = uint8_t((f.greenMode ? kGreenModeFlag : 0) | (f.resetMode ? kResetModeFlag : 0));
    return std::nullopt;
}

std::optional<CardModeAnswer> DecodeCardMode(const uint8_t *d, size_t length)
{
    // Only an exact length is accepted. Bytes 4, 6 and 7 of the answer are not read.
    if (length != kReaderSettingsSize)
        return std::nullopt;
    return CardModeAnswer{GetU16(d), GetU16(d + 2), d[5]};
}

// ---- Output interface --------------------------------------------------------------

void BuildInterfaceRecord(const InterfaceForm &f, uint8_t out[kReaderSettingsSize])
{
    std::memset(out, 0, kReaderSettingsSize);
    // The combo indexes go out unchanged as the device values, so the item order of each combo
    // decides what is sent.
    out[0] = uint8_t(f.interfaceIndex);
    out[1] = uint8_t(f.wieBitsIndex);
    out[2] = uint8_t(f.rs485BitsIndex);
    out[3] = f.rUid ? 1 : 0;
}

std::optional<InterfaceForm> DecodeInterface(const uint8_t *d, size_t length)
{
    if (length != kReaderSettingsSize)
        return std::nullopt;
    return InterfaceForm{d[0], d[1], d[2], d[3] == 1};
}

// ---- Message mode ------------------------------------------------------------------

uint16_t MessageModeWord(int ledIndex, bool active)
{
    // The LED index keeps its low 7 bits and the active flag sets bit 7: index 3 with active gives
    // 0x03 | 0x80 = 0x83.
    return uint16_t((ledIndex & kMessageLedMask) | (active ? kMessageActive : 0));
}

std::optional<FieldError> BuildMessageModeRecord(const MessageModeForm &f, uint8_t out[kReaderSettingsSize])
{
    FieldReader r;
    // Both fields go through one FieldReader, so the single ok() check below covers a failure in
    // either one.
    const auto led = uint16_t(r.numberOr("edMessageLedDelay", f.ledDelayText, 0xFFFF, kMessageDelayFallback));
    const auto beep = uint16_t(r.numberOr("edMessageBeepDelay", f.beepDelayText, 0xFFFF, kMessageDelayFallback));
    if (!r.ok())
        return r.error();
    std::memset(out, 0, kReaderSettingsSize);
    PutU16(out, MessageModeWord(f.ledIndex, f.active));
    PutU16(out + 2, led);
    PutU16(out + 4, beep);
    return std::nullopt;
}

std::optional<MessageModeAnswer> DecodeMessageMode(const uint8_t *d, size_t length)
{
    if (length != kReaderSettingsSize)
        return std::nullopt;
    const uint16_t word = GetU16(d);
    // Splits the word the same way MessageModeWord built it: 0x83 gives LED index 3 with active
    // true.
    return MessageModeAnswer{word & kMessageLedMask, (word & kMessageActive) != 0, GetU16(d + 2),
                             GetU16(d + 4)};
}

// ---- Reader messages ---------------------------------------------------------------

void BuildTestMessageRecord(int messageIndex, uint8_t out[kReaderMessageSize])
{
    std::memset(out, 0, kReaderMessageSize);
    // Sleep (7) and Run (8) are not message codes themselves. Both send message 0x10, with byte 3
    // set to 1 for sleep and 0 for run.
    if (messageIndex == kMessageReaderSleep || messageIndex == kMessageReaderRun) {
        out[1] = kPowerStateMessage;
        out[3] = messageIndex == kMessageReaderSleep ? 1 : 0;
    } else if (messageIndex >= 0 && messageIndex < kMessageReaderSleep) {
        out[1] = uint8_t(messageIndex);
    }
}

uint8_t AcknowledgeMessage(int messageIndex)
{
    // Index 3 is acknowledged with 3. Index 0 (None), 7 or 8 is acknowledged with kMessageOk (1).
    return (messageIndex >= 1 && messageIndex <= 6) ? uint8_t(messageIndex) : kMessageOk;
}

void BuildAcknowledgeRecord(int messageIndex, uint8_t out[kReaderMessageSize])
{
    std::memset(out, 0, kReaderMessageSize);
    out[1] = AcknowledgeMessage(messageIndex);
}

int ReadDelayMs(std::string_view text)
{
    return LoopDelayMs(text, kDefaultReadDelayMs);
}

// ---- Card read record --------------------------------------------------------------

std::optional<CardReadRecord> DecodeCardRead(const uint8_t *d, size_t length)
{
    if (length < kCardReadMinSize)
        return std::nullopt;
    // Byte 3 is skipped: bytes 0-1 are the type, byte 2 the channel mask and bytes 4-5 the DI
    // word.
    return CardReadRecord{length, GetU16(d), d[2], GetU16(d + 4)};
}

std::string EnteredChars(const uint8_t *d, size_t length)
{
    std::string s;
    // Stops at whichever comes first: the end of the answer, 16 characters (byte 23), or a zero
    // byte. A 12-byte answer yields at most bytes 8 to 11.
    for (size_t i = 8; i < length && i < 8 + kEnteredCharsMax && d[i] != 0; ++i)
        s += char(d[i]);
    return s;
}

std::string CardNumberText(const uint8_t *d, size_t length)
{
    // UidToText prints its 8 bytes last byte first, which is the card number's order.
    if (length < kCardReadLongSize)
        return UidToText(d + 8);
    // From 24 bytes on, the upper half (bytes 16-23) is printed first, so the 16-byte number reads
    // in the same order as the 8-byte one.
    return UidToText(d + 16) + " - " + UidToText(d + 8);
}

std::optional<std::string> EventTimeText(const uint8_t *d, size_t length)
{
    if (length < kEventTimeSize)
        return std::nullopt;
    // Bytes 16 onward are read as a clock record; a 22-byte answer stops short of it and gets no
    // time.
    const ClockSample t = GetClockRecord(d + 16);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return std::string(buf);
}

std::optional<std::string> EventCardText(const uint8_t *d, size_t length)
{
    if (length < kEventCardSize)
        return std::nullopt;
    // Up to 16 in byte 55 the event carries its card as a plain number; above it, as
    // the 8 bytes of a card number.
    if (d[55] <= 16)
        return std::to_string(GetU32(d + 50));  // a card number is never negative
    return UidToText(d + 40);
}

std::optional<CardTestView> ViewCardRead(const uint8_t *d, size_t length)
{
    const auto rec = DecodeCardRead(d, length);
    if (!rec)
        return std::nullopt;
    CardTestView v;
    // DI text is filled for any answer of 6 bytes or more. An answer under 16 bytes yields a view
    // holding only the DI text.
    v.diText = DiText(rec->di);
    if (!rec->full())
        return v;
    v.typeText = HexText(rec->type, 4);
    // Reads, keys and PINs (types below 0x7000) are highlighted and acknowledged. Events are never
    // acknowledged, and only an event card is highlighted.
    if (!rec->isEvent()) {
        v.highlight = true;
        v.acknowledge = true;
        if (rec->type == kRecordKey)
            v.idText = "KEY : " + EnteredChars(d, length);
        else if (rec->type == kRecordPin)
            v.idText = "PIN : " + EnteredChars(d, length);
        else
            v.idText = CardNumberText(d, length);
        return v;
    }
    // timeText stays empty for an event answer under 23 bytes. idText stays empty for an event
    // card answer under 56 bytes and for any other event type.
    v.timeText = EventTimeText(d, length);
    if (rec->type == kRecordEventCard) {
        v.highlight = true;
        v.idText = EventCardText(d, length);
    }
    return v;
}
