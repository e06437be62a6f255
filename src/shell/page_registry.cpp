#include "page_registry.h"

#include <QWidget>

#include "pages/common/comm_page.h"
#include "pages/common/command_page.h"
#include "pages/common/common_page.h"
#include "pages/controller/card_page.h"
#include "pages/controller/clock_page.h"
#include "pages/controller/log_page.h"
#include "pages/factory/factory_page.h"
#include "pages/reader/dido_page.h"
#include "pages/reader/fingerprint_page.h"
#include "pages/reader/keypad_page.h"
#include "pages/reader/reader_page.h"
#include "pages/reader/security_page.h"
#include "pages/reader/wiegand_page.h"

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
        {"tsKeypad", "KEYPAD", &Create<KeypadPage>},
        {"tsSecurity", "SECURITY", &Create<SecurityPage>},
        {"tsDisplay", "DISPLAY", nullptr},
        {"tsWiegand", "WIEGAND", &Create<WiegandPage>},
        {"tsDIDO", "DI/DO", &Create<DidoPage>},
        {"tsUHF", "UHF", nullptr},
        {"tsFingerprint", "FINGERPRINT", &Create<FingerprintPage>},
        {"tsClock", "CLOCK/MASTER", &Create<ClockPage>},
        {"tsLog", "LOG", &Create<LogPage>},
        {"tsCard", "CARD", &Create<CardPage>},
        {"tsController", "CONTROLLER", nullptr},
        {"tsControllerNova", "Nova Controller", nullptr},
        {"tsNova", "Nova", nullptr},
        {"tsBTTest", "BT Card", nullptr},
        {"tsPulsarS", "EXCITER(PulsarS1)", nullptr},
        {"tsPulsarM", "EXCITER(PulsarM)", nullptr},
        {"tsModuleComm", "MODULE COMM", nullptr},
        {"tsRepeater", "REPEATER", nullptr},
        {"tsPrint", "PRINTER", nullptr},
        {"tsWiFi", "WI-FI", nullptr},
        {"tsWiFiFactory", "WI-FI FACTORY", nullptr},
        {"tsLynx", "Lynx", nullptr},
        {"tsLynxD", "LynxD", nullptr},
        {"tsOrbit", "Orbit", nullptr},
        {"tsCommand", "COMMAND", &Create<CommandPage>},
    };
    return entries;
}
