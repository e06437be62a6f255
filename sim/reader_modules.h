#pragma once
// The reader-side modules a simulated device may have beside its card reader, attached
// in one call: keypad and security settings (SecurityModel), the Wiegand converter
// (WiegandModel), the DI/DO module (DidoModel) and the fingerprint reader
// (FingerprintModel). The model code decides which of them the tool's pages use.
class SimDevice;

void AttachReaderModules(SimDevice &device);
