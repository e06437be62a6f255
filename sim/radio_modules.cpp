/*
 * Attaches the Lynx, Orbit, Nova and RF test models to one device, in this order.
 */
#include "radio_modules.h"

#include "lynx_model.h"
#include "nova_model.h"
#include "orbit_model.h"
#include "rf_test_model.h"

void AttachRadioModules(SimDevice &device)
{
    LynxModel::attach(device);
    OrbitModel::attach(device);
    NovaModel::attach(device);
    RfTestModel::attach(device);
}
