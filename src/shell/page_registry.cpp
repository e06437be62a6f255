#include "page_registry.h"

#include <QWidget>

// A page family joins the window by existing: when its header is present, its class
// builds the page; until then the page is an empty widget with the same name, so
// identification can already show and hide it.
#if __has_include("pages/reader/common_page.h")
#include "pages/reader/common_page.h"
#define GEN2_COMMON_PAGE CommonPage
#endif
#if __has_include("pages/reader/comm_page.h")
#include "pages/reader/comm_page.h"
#define GEN2_COMM_PAGE CommPage
#endif
#if __has_include("pages/reader/command_page.h")
#include "pages/reader/command_page.h"
#define GEN2_COMMAND_PAGE CommandPage
#endif
#if __has_include("pages/reader/reader_page.h")
#include "pages/reader/reader_page.h"
#define GEN2_READER_PAGE ReaderPage
#endif
#if __has_include("pages/controller/log_page.h")
#include "pages/controller/log_page.h"
#define GEN2_LOG_PAGE LogPage
#endif
#if __has_include("pages/controller/clock_page.h")
#include "pages/controller/clock_page.h"
#define GEN2_CLOCK_PAGE ClockPage
#endif
#if __has_include("pages/controller/card_page.h")
#include "pages/controller/card_page.h"
#define GEN2_CARD_PAGE CardPage
#endif
#if __has_include("shell/factory_page.h")
#include "shell/factory_page.h"
#define GEN2_FACTORY_PAGE FactoryPage
#endif

namespace {
template <class T>
QWidget *Create(PageHost &host)
{
    return new T(host);
}
}  // namespace

#define GEN2_PAGE(cls) &Create<cls>

std::span<const PageEntry> PageEntries()
{
    static const PageEntry entries[] = {
#ifdef GEN2_COMMON_PAGE
        {"tsCommon", "COMMON", GEN2_PAGE(GEN2_COMMON_PAGE)},
#else
        {"tsCommon", "COMMON", nullptr},
#endif
#ifdef GEN2_COMM_PAGE
        {"tsComm", "COMM.", GEN2_PAGE(GEN2_COMM_PAGE)},
#else
        {"tsComm", "COMM.", nullptr},
#endif
#ifdef GEN2_FACTORY_PAGE
        {"tsFactory", "FACTORY", GEN2_PAGE(GEN2_FACTORY_PAGE)},
#else
        {"tsFactory", "FACTORY", nullptr},
#endif
        {"tsCEFCC", "CE/FCC", nullptr},
#ifdef GEN2_READER_PAGE
        {"tsReader", "READER", GEN2_PAGE(GEN2_READER_PAGE)},
#else
        {"tsReader", "READER", nullptr},
#endif
        {"tsMifare", "MIFARE", nullptr},
        {"ts15693", "ISO15693", nullptr},
        {"tsMifareBlock", "MIFARE Block", nullptr},
        {"tsAPDU", "APDU", nullptr},
        {"tsKeypad", "KEYPAD", nullptr},
        {"tsSecurity", "SECURITY", nullptr},
        {"tsDisplay", "DISPLAY", nullptr},
        {"tsWiegand", "WIEGAND", nullptr},
        {"tsDIDO", "DI/DO", nullptr},
        {"tsUHF", "UHF", nullptr},
        {"tsFingerprint", "FINGERPRINT", nullptr},
#ifdef GEN2_CLOCK_PAGE
        {"tsClock", "CLOCK/MASTER", GEN2_PAGE(GEN2_CLOCK_PAGE)},
#else
        {"tsClock", "CLOCK/MASTER", nullptr},
#endif
#ifdef GEN2_LOG_PAGE
        {"tsLog", "LOG", GEN2_PAGE(GEN2_LOG_PAGE)},
#else
        {"tsLog", "LOG", nullptr},
#endif
#ifdef GEN2_CARD_PAGE
        {"tsCard", "CARD", GEN2_PAGE(GEN2_CARD_PAGE)},
#else
        {"tsCard", "CARD", nullptr},
#endif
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
#ifdef GEN2_COMMAND_PAGE
        {"tsCommand", "COMMAND", GEN2_PAGE(GEN2_COMMAND_PAGE)},
#else
        {"tsCommand", "COMMAND", nullptr},
#endif
    };
    return entries;
}
