/*
 * Attaches the card technology, APDU and display models to one device, in this order.
 */
#include "reader_peripherals.h"

#include "apdu_model.h"
#include "card_tech_model.h"
#include "display_model.h"
#include "sim_device.h"

void AttachReaderPeripherals(SimDevice &device)
{
    CardTechModel::attach(device);
    ApduModel::attach(device);
    DisplayModel::attach(device);
}
