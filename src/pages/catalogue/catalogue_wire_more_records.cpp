#include "catalogue_wire_records.h"

// The records of the controller, DI/DO, display, UHF, fingerprint, MIFARE, security and
// Orbit pages.
std::span<const WireRecord> WireRecordsMore()
{
    return {};
}
