#pragma once
// The radio and panel products a simulated device may be, attached in one call: the
// Lynx transceiver and LynxD node (LynxModel), the Orbit tag receiver (OrbitModel),
// the Nova panel with its BT card reader (NovaModel) and the certification test modes
// (RfTestModel). The model code decides which of them the tool's pages use.
class SimDevice;

void AttachRadioModules(SimDevice &device);
