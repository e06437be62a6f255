// The FACTORY page's answer decoders and the identity answer it reads, for fuzz_records.
#include "fuzz_input.h"

#include "common_records.h"
#include "factory_records.h"

void FactoryPage(const uint8_t *d, size_t n)
{
    if (DecodeIdentity(d, n)) FUZZ_CHECK(n == kIdentityAnswerSize);
    const FactoryPoll poll = DecodeFactoryPoll(d, n);
    // A short answer never shows fields it does not carry.
    if (n < kCardReadFullSize) {
        FUZZ_CHECK(poll.kind == FactoryPoll::Kind::InputsOnly);
        FUZZ_CHECK(!poll.eventTime && !poll.cardText);
    }
}

