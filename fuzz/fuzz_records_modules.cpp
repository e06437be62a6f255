// The module pages' answer decoders (radio transceivers, tags and panels, Wi-Fi, UHF,
// exciters, module ports), for fuzz_records; a file of their own so their names
// cannot meet the reader and controller records'.
#include "fuzz_input.h"

#include "exciter_records.h"
#include "lynx_records.h"
#include "lynxd_orbit_records.h"
#include "module_port_records.h"
#include "nova_panel_records.h"
#include "rf_test_records.h"
#include "uhf_records.h"
#include "wifi_records.h"

void ModulePages(const uint8_t *d, size_t n)
{
    DecodeExciterMode(d, n);
    DecodeExciterAreaId(d, n);
    DecodeExciterM8Mode(d, n);
    DecodeExciterChannels(d, n);

    DecodeLynxRole(d, n);
    DecodeLynxTransMode(d, n);
    DecodeLynxChannel(d, n);
    DecodeLynxPanId(d, n);
    DecodeLynxIdleTime(d, n);
    DecodeLynxKey(d, n);
    DecodeLynxIdMode(d, n);
    DecodeZigbeeInfo(d, n);
    DecodeLynxOutputs(d, n);
    DecodeLynxInputs(d, n);
    DecodeLynxDPanId(d, n);
    DecodeLynxDChannel(d, n);
    DecodeLynxDDeviceType(d, n);
    DecodeOrbitTags(d, n);

    DecodeModulePortFormat(d, n);
    DecodeModulePortTiming(d, n);
    DecodeNovaTouch(d, n);
    DecodeNovaDiDo(d, n);
    DecodeNovaBtOrbit(d, n);
    DecodeBtCard(d, n);
    Cc2510AnswerOk(n);
    Cc2530AnswerOk(n);

    DecodeUhfIdBlock(d, n);
    DecodeUhfRead(d, n);
    DecodeUhfPower(d, n);
    DecodeUhfBand(d, n);

    DecodeWiFiMode(d, n);
    DecodeWiFiText(d, n);
    DecodeWiFiAddress(d, n);
    DecodeWiFiLink(d, n);
    DecodeWiFiPacking(d, n);
    // A scan answer of at least 36 bytes lists at most 19 networks; below, nothing.
    if (const auto scan = ParseWiFiScan(d, n)) {
        FUZZ_CHECK(n >= 36);
        FUZZ_CHECK(scan->size() <= 19);
    }
    WiFiScanAnswerComplete(d, n);
}
