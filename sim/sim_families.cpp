/*
 * Attaches each family's models to one device in a fixed order; where two of them set a handler
 * for the same command, the later one stands, since setHandler replaces.
 */
#include "sim_families.h"

#include "controller_model.h"
#include "door_model.h"
#include "exciter_model.h"
#include "module_port_model.h"
#include "radio_modules.h"
#include "reader_model.h"
#include "reader_modules.h"
#include "reader_peripherals.h"
#include "sim_device.h"
#include "uhf_model.h"
#include "wifi_model.h"

void AttachSimFamilies(SimDevice &device)
{
    ReaderModel::attach(device);
    ControllerModel::attach(device);
    DoorModel::attach(device);
    AttachReaderPeripherals(device);
    AttachReaderModules(device);
    WifiModel::attach(device);
    UhfModel::attach(device);
    ExciterModel::attach(device);
    ModulePortModel::attach(device);
    AttachRadioModules(device);
}
