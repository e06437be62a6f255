#include "page_registry.h"

#include <QWidget>

#include "pages/common/comm_page.h"
#include "pages/common/command_page.h"
#include "pages/common/common_page.h"
#include "pages/controller/card_page.h"
#include "pages/controller/clock_page.h"
#include "pages/controller/log_page.h"
#include "pages/factory/factory_page.h"
#include "pages/modules/module_comm_page.h"
#include "pages/modules/print_page.h"
#include "pages/modules/pulsar_m_page.h"
#include "pages/modules/pulsar_s_page.h"
#include "pages/modules/repeater_page.h"
#include "pages/modules/wifi_factory_page.h"
#include "pages/modules/wifi_page.h"
#include "pages/reader/reader_page.h"
#include "pages/reader/uhf_page.h"

namespace {
template <class T>
QWidget *Create(PageHost &host)
{
    return new T(host);
}
}  // namespace

std::span<const PageEntry> PageEntries()
{
    // A page whose class is not written yet is an empty widget with the same name, so
    // identification can already show and hide it.
    static const PageEntry entries[] = {
        {"tsCommon", "COMMON", &Create<CommonPage>},
        {"tsComm", "COMM.", &Create<CommPage>},
        {"tsFactory", "FACTORY", &Create<FactoryPage>},
        {"tsCEFCC", "CE/FCC", nullptr},
        {"tsReader", "READER", &Create<ReaderPage>},
        {"tsMifare", "MIFARE", nullptr},
        {"ts15693", "ISO15693", nullptr},
        {"tsMifareBlock", "MIFARE Block", nullptr},
        {"tsAPDU", "APDU", nullptr},
        {"tsKeypad", "KEYPAD", nullptr},
        {"tsSecurity", "SECURITY", nullptr},
        {"tsDisplay", "DISPLAY", nullptr},
        {"tsWiegand", "WIEGAND", nullptr},
        {"tsDIDO", "DI/DO", nullptr},
        {"tsUHF", "UHF", &Create<UhfPage>},
        {"tsFingerprint", "FINGERPRINT", nullptr},
        {"tsClock", "CLOCK/MASTER", &Create<ClockPage>},
        {"tsLog", "LOG", &Create<LogPage>},
        {"tsCard", "CARD", &Create<CardPage>},
        {"tsController", "CONTROLLER", nullptr},
        {"tsControllerNova", "Nova Controller", nullptr},
        {"tsNova", "Nova", nullptr},
        {"tsBTTest", "BT Card", nullptr},
        {"tsPulsarS", "EXCITER(PulsarS1)", &Create<PulsarSPage>},
        {"tsPulsarM", "EXCITER(PulsarM)", &Create<PulsarMPage>},
        {"tsModuleComm", "MODULE COMM", &Create<ModuleCommPage>},
        {"tsRepeater", "REPEATER", &Create<RepeaterPage>},
        {"tsPrint", "PRINTER", &Create<PrintPage>},
        {"tsWiFi", "WI-FI", &Create<WiFiPage>},
        {"tsWiFiFactory", "WI-FI FACTORY", &Create<WiFiFactoryPage>},
        {"tsLynx", "Lynx", nullptr},
        {"tsLynxD", "LynxD", nullptr},
        {"tsOrbit", "Orbit", nullptr},
        {"tsCommand", "COMMAND", &Create<CommandPage>},
    };
    return entries;
}
