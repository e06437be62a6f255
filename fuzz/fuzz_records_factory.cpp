// The FACTORY page's answer decoders, for fuzz_records.
#include "fuzz_input.h"

#include "factory_records.h"

void FactoryPage(const uint8_t *d, size_t n)
{
    // Model code, serial number, device ID: 8 bytes.
    if (DecodeIdentity(d, n)) FUZZ_CHECK(n == 8);
    const FactoryPoll poll = DecodeFactoryPoll(d, n);
    // A short answer never shows fields it does not carry.
    if (n < kCardReadFullSize) {
        FUZZ_CHECK(poll.kind == FactoryPoll::Kind::InputsOnly);
        FUZZ_CHECK(!poll.eventTime && !poll.cardText);
    }
}

