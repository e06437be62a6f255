/*
 * Lists the tool's tab pages in a fixed order. Each entry holds the object name its tab page
 * carries, the caption it is designed with, and a factory that builds its widget against a
 * PageHost. The table is built once, on the first call. It is handed out as a span over static
 * storage, so callers may keep the span and its strings for the program's lifetime.
 */
#include "page_registry.h"

#include <QWidget>

#include "pages/common/comm_page.h"
#include "pages/common/command_page.h"
#include "pages/common/common_page.h"
#include "pages/controller/card_page.h"
#include "pages/controller/clock_page.h"
#include "pages/controller/controller_page.h"
#include "pages/controller/log_page.h"
#include "pages/controller/nova_controller_page.h"
#include "pages/factory/factory_page.h"
#include "pages/modules/bt_test_page.h"
#include "pages/modules/cefcc_page.h"
#include "pages/modules/lynx_page.h"
#include "pages/modules/lynxd_page.h"
#include "pages/modules/module_comm_page.h"
#include "pages/modules/nova_page.h"
#include "pages/modules/orbit_page.h"
#include "pages/modules/print_page.h"
#include "pages/modules/pulsar_m_page.h"
#include "pages/modules/pulsar_s_page.h"
#include "pages/modules/repeater_page.h"
#include "pages/modules/wifi_factory_page.h"
#include "pages/modules/wifi_page.h"
#include "pages/reader/apdu_page.h"
#include "pages/reader/dido_page.h"
#include "pages/reader/display_page.h"
#include "pages/reader/fingerprint_page.h"
#include "pages/reader/iso15693_page.h"
#include "pages/reader/keypad_page.h"
#include "pages/reader/mifare_block_page.h"
#include "pages/reader/mifare_page.h"
#include "pages/reader/reader_page.h"
#include "pages/reader/security_page.h"
#include "pages/reader/uhf_page.h"
#include "pages/reader/wiegand_page.h"

namespace {
// One instantiation per page class gives each entry a plain function pointer that fits
// PageEntry::create, so every listed page class needs a constructor taking a PageHost reference.
template <class T>
QWidget *Create(PageHost &host)
{
    // A new page is built on each call, so calling the same create twice yields two separate
    // widgets.
    return new T(host);
}
}  // namespace

// Entries come back in array order. Inserting, removing or moving a line here changes the index of
// every entry after it, while names and captions stay attached to their own entries.
std::span<const PageEntry> PageEntries()
{
    // A page whose class is not written yet is an empty widget with the same name, so
    // identification can already show and hide it.
    static const PageEntry entries[] = {
        {"tsCommon", "COMMON", &Create<CommonPage>},
        {"tsComm", "COMM.", &Create<CommPage>},
        {"tsFactory", "FACTORY", &Create<FactoryPage>},
        {"tsCEFCC", "CE/FCC", &Create<CeFccPage>},
        {"tsReader", "READER", &Create<ReaderPage>},
        {"tsMifare", "MIFARE", &Create<MifarePage>},
        {"ts15693", "ISO15693", &Create<Iso15693Page>},
        {"tsMifareBlock", "MIFARE Block", &Create<MifareBlockPage>},
        {"tsAPDU", "APDU", &Create<ApduPage>},
        {"tsKeypad", "KEYPAD", &Create<KeypadPage>},
        {"tsSecurity", "SECURITY", &Create<SecurityPage>},
        {"tsDisplay", "DISPLAY", &Create<DisplayPage>},
        {"tsWiegand", "WIEGAND", &Create<WiegandPage>},
        {"tsDIDO", "DI/DO", &Create<DidoPage>},
        {"tsUHF", "UHF", &Create<UhfPage>},
        {"tsFingerprint", "FINGERPRINT", &Create<FingerprintPage>},
        {"tsClock", "CLOCK/MASTER", &Create<ClockPage>},
        {"tsLog", "LOG", &Create<LogPage>},
        {"tsCard", "CARD", &Create<CardPage>},
        {"tsController", "CONTROLLER", &Create<ControllerPage>},
        {"tsControllerNova", "Nova Controller", &Create<NovaControllerPage>},
        {"tsNova", "Nova", &Create<NovaPage>},
        {"tsBTTest", "BT Card", &Create<BtTestPage>},
        {"tsPulsarS", "EXCITER(PulsarS1)", &Create<PulsarSPage>},
        {"tsPulsarM", "EXCITER(PulsarM)", &Create<PulsarMPage>},
        {"tsModuleComm", "MODULE COMM", &Create<ModuleCommPage>},
        {"tsRepeater", "REPEATER", &Create<RepeaterPage>},
        {"tsPrint", "PRINTER", &Create<PrintPage>},
        {"tsWiFi", "WI-FI", &Create<WiFiPage>},
        {"tsWiFiFactory", "WI-FI FACTORY", &Create<WiFiFactoryPage>},
        {"tsLynx", "Lynx", &Create<LynxPage>},
        {"tsLynxD", "LynxD", &Create<LynxDPage>},
        {"tsOrbit", "Orbit", &Create<OrbitPage>},
        {"tsCommand", "COMMAND", &Create<CommandPage>},
    };
    // The array converts to a span of its full length, 34 entries here; the storage is static, so
    // the span never dangles.
    return entries;
}
