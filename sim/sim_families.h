#pragma once
// Every family's models on one device, as gen2sim serves it: a reader's card queue and
// peripherals, a controller's clock, log, cards and doors, the module records (Wi-Fi,
// UHF, exciters, module port) and the radio products. The model code decides which
// pages the tool shows for it. The factory-fresh behaviour is not among them: only a
// device that is to take the factory writes gets it (FactoryModel::attach).
class SimDevice;

void AttachSimFamilies(SimDevice &device);
