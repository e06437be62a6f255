/*
 * Attaches the security, Wiegand, DI/DO and fingerprint models to one device, one call each, in
 * this order.
 */
#include "reader_modules.h"

#include "dido_model.h"
#include "fingerprint_model.h"
#include "security_model.h"
#include "sim_device.h"
#include "wiegand_model.h"

void AttachReaderModules(SimDevice &device)
{
    SecurityModel::attach(device);
    WiegandModel::attach(device);
    DidoModel::attach(device);
    FingerprintModel::attach(device);
}
