// Every answer decoder of every page, fed answers of any length and content: what a
// device (or a fault on the line) may hand a page after the frame checks passed. Each
// decoder gets the answer in a buffer of exactly its length, and what it claims about
// lengths must hold.
//
// Headers are included by name: the build finds them wherever the pages keep them.
#include "fuzz_input.h"

#include "antipassback_records.h"
#include "apdu_records.h"
#include "card_records.h"
#include "card_tech_records.h"
#include "comm_records.h"
#include "common_records.h"
#include "controller_records.h"
#include "dido_records.h"
#include "display_records.h"
#include "door_records.h"
#include "fingerprint_records.h"
#include "keypad_records.h"
#include "log_records.h"
#include "nova_door_records.h"
#include "reader_records.h"
#include "security_records.h"
#include "wiegand_records.h"

namespace {

bool oneOf(size_t length, std::initializer_list<size_t> sizes)
{
    for (size_t s : sizes)
        if (length == s) return true;
    return false;
}

void commonPages(const uint8_t *d, size_t n)
{
    if (const auto id = DecodeDeviceId(d, n)) {
        FUZZ_CHECK(n == kDeviceIdAnswerSize);
        FUZZ_CHECK(id->serialText().size() == 8);
    }
    if (const auto v = DecodeVersion(d, n)) {
        FUZZ_CHECK(n == kVersionAnswerSize);
        FUZZ_CHECK(v->name.size() <= kVersionNameMax);
        FUZZ_CHECK(v->name.find('\0') == std::string::npos);
    }
    if (DecodeMemory(d, n)) FUZZ_CHECK(n == kMemoryAnswerSize);

    for (const bool acceptLong : {false, true}) {
        if (const auto s = DecodeSerialSettings(d, n, acceptLong)) {
            FUZZ_CHECK(n == kCommRecordSize || (acceptLong && n == kCommLongAnswerSize));
            // An item of its list, or none (a byte outside the list is named, not shown).
            for (const auto &[c, items] : {std::pair{s->speed, kBaudItems}, std::pair{s->parity, kParityItems},
                                           std::pair{s->data, kDataItems}, std::pair{s->stop, kStopItems}})
                FUZZ_CHECK((c >= 0 && c < items) || c == -1);
        }
        if (const auto s = DecodeDelay(d, n, acceptLong)) {
            FUZZ_CHECK(n == kCommRecordSize || (acceptLong && n == kCommLongAnswerSize));
            const DelayTexts t = DelayToTexts(*s);
            FUZZ_CHECK(t.eof1.size() == 2 && t.eof2.size() == 2);
        }
    }
    if (const auto a = DecodeAutoMode(d, n)) FUZZ_CHECK(a->encryptIndex() < kAutoEncryptItems);
    if (const auto scan = DecodeScanAnswer(d, n)) FUZZ_CHECK(scan->size() == 18);
}

void readerPage(const uint8_t *d, size_t n)
{
    DecodeCardMode(d, n);
    DecodeInterface(d, n);
    DecodeMessageMode(d, n);
    const auto record = DecodeCardRead(d, n);
    if (record) {
        FUZZ_CHECK(n >= kCardReadMinSize);
        FUZZ_CHECK(record->length == n);
    }
    if (const auto view = ViewCardRead(d, n)) {
        FUZZ_CHECK(record);
        FUZZ_CHECK(view->diText.size() == 4);
    }
    FUZZ_CHECK(EnteredChars(d, n).size() <= kEnteredCharsMax);
    EventTimeText(d, n);
    EventCardText(d, n);
    if (n >= kCardReadFullSize) CardNumberText(d, n);
}

void controllerPages(const uint8_t *d, size_t n)
{
    CardView card;
    switch (DecodeCardGet(d, n, &card)) {
    case CardGetResult::Record:
        FUZZ_CHECK(oneOf(n, {kCardGetSizes[0], kCardGetSizes[1], kCardGetSizes[2]}));
        FUZZ_CHECK(card.name.size() <= kCardNameReadChars);
        FUZZ_CHECK(card.uid.size() == 16);
        break;
    case CardGetResult::NoRecord: FUZZ_CHECK(n == kCardReplySize); break;
    case CardGetResult::Failed: break;
    }
    if (DecodeCardVerdict(d, n)) FUZZ_CHECK(n == kCardReplySize);

    if (const auto clock = DecodeClockAnswer(d, n)) {
        FUZZ_CHECK(n == kClockRecordSize);
        ClockAnswerText(*clock, '-');
    }
    if (const auto log = DecodeLogRecord(d, n)) {
        FUZZ_CHECK(n == kLogHeaderSize || n >= kLogRecordSize);
        FUZZ_CHECK(log->empty == (n == kLogHeaderSize));
    }
    if (DecodeCapacity(d, n)) FUZZ_CHECK(n == kCapacityAnswerSize);
}

// The reader's modules: card technologies, display, keypad, security, Wiegand, DI/DO,
// fingerprints. The choice byte picks the parameter or slot a decoder is asked for.
void readerModules(const uint8_t *d, size_t n, uint8_t choice)
{
    DecodeIso14443Uid(d, n);
    DecodeDesfireSelect(d, n);
    DecodePassThrough(d, n);
    DecodeM1IdSector(d, n);
    DecodeM1Block(d, n);
    Decode15693(d, n);
    if (const auto uid = BlockRunCardUid(d, n)) {
        FUZZ_CHECK(n >= kCardReadFullSize);
        FUZZ_CHECK(uid->size() == 16);
    }
    DecodeDisplayParameter(d, n, choice);
    DecodeDisplayText(d, n, choice);
    DecodeKeypad(d, n);
    DecodePinError(d, n);
    DecodePin(d, n);
    DecodeEncryptionTypeAnswer(d, n);
    DecodeKeyLoadAnswer(d, n);
    DecodeWiegandIds(d, n);
    DecodeWiegandMode(d, n);
    ViewWiegandCard(d, n);
    DecodeDidoNoNc(d, n);
    DecodeDidoStates(d, n);
    DecodeDidoTest(d, n);
    DecodeFingerCheck(d, n);
    DecodeFingerAck(d, n);
    DecodeFingerUidAck(d, n);
    DecodeFingerUid(d, n);
    DecodeFingerFacility(d, n);
    DecodeTemplate(d, n);
}

// The controller's doors, anti-passback, I/O and modes.
void controllerModules(const uint8_t *d, size_t n)
{
    DecodeApbResetTime(d, n);
    ApbAllCardsDone(d, n);
    DecodeApbCard(d, n);
    DecodeDoorStatus(d, n);
    DecodeIoStatus(d, n);
    DecodeControllerData(d, n);
    DecodeControllerMode(d, n);
    DecodeDoorData(d, n);
    DecodeDoorNumbers(d, n);
    DecodeDoorTimezone(d, n);
    DecodeNovaDoor(d, n);
}

}  // namespace

// In files of their own: the factory records and the security records both name a
// kPinRecordSize of their own, and the module pages are many.
void FactoryPage(const uint8_t *d, size_t n);
void ModulePages(const uint8_t *d, size_t n);

// Input: a choice byte, then the answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.byte();
    const std::vector<uint8_t> answer = in.rest();
    const uint8_t *d = answer.data();
    const size_t n = answer.size();
    commonPages(d, n);
    readerPage(d, n);
    readerModules(d, n, choice);
    controllerPages(d, n);
    controllerModules(d, n);
    FactoryPage(d, n);
    ModulePages(d, n);
    return 0;
}
