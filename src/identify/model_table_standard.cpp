// Every model outside the wall-box family, one row per code. Rows of one family that
// differ only in the display name follow each other.
#include "model_table.h"

namespace {

using enum DiDoPreset;


// One row per model, laid out by hand.
// clang-format off
constexpr ModelRow kRows[] = {
    // 125 kHz readers.
    {.code = 0x0101, .name = "RD-0101", .showPages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x0143, .name = "RD-0143", .showPages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x0106, .name = "RD-0106", .showPages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x0108, .name = "RD-0108", .showPages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x010A, .name = "RD-010A", .showPages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .messageLed = 4},
    // MIFARE readers.
    {.code = 0x0102, .name = "RD-0102", .showPages = "tsReader tsCardM1 tsDIDO tsMifare", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x0109, .name = "RD-0109", .showPages = "tsReader tsCardM1 tsDIDO tsMifare", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x010B, .name = "RD-010B", .showPages = "tsReader tsCardM1 tsDIDO tsMifare", .preset1 = P2x2, .messageLed = 4},
    // Multi-technology readers.
    {.code = 0x0107, .name = "RD-0107",
     .showPages = "tsReader tsCardMIC tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P2x2, .messageLed = 4},
    {.code = 0x0144, .name = "RD-0144",
     .showPages = "tsReader tsCardMIC tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P2x2, .messageLed = 4},
    // Readers with keypad.
    {.code = 0x0103, .name = "RD-0103", .showPages = "tsReader tsKeypad tsCardEM tsDIDO", .preset1 = P5x2},
    {.code = 0x010C, .name = "RD-010C", .showPages = "tsReader tsKeypad tsCardEM tsDIDO", .preset1 = P5x2},
    {.code = 0x0111, .name = "RD-0111", .showPages = "tsReader tsKeypad tsCardEM tsDIDO", .preset1 = P5x2},
    {.code = 0x0104, .name = "RD-0104",
     .showPages = "tsReader tsCardMIC tsKeypad tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P5x2},
    {.code = 0x010D, .name = "RD-010D",
     .showPages = "tsReader tsCardMIC tsKeypad tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P5x2},
    {.code = 0x0112, .name = "RD-0112",
     .showPages = "tsReader tsCardMIC tsKeypad tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P5x2},
    {.code = 0x0113, .name = "RD-0113", .showPages = "tsKeypad tsReader tsCardEM tsDIDO", .preset1 = P2x2},
    {.code = 0x0114, .name = "RD-0114",
     .showPages = "tsKeypad tsReader tsCardM1 tsDIDO tsMifare ts15693", .preset1 = P2x2},
    // Readers with keypad, display and clock.
    {.code = 0x0121, .name = "RD-0121",
     .showPages = "tsModuleComm tsKeypad tsDisplay tsReader tsCardEM tsDIDO tsClock",
     .showControls = "cmbInitLanguage", .tickControls = "chkSetClock chkLanguage", .preset1 = P5x2},
    {.code = 0x0122, .name = "RD-0122",
     .showPages = "tsModuleComm tsKeypad tsDisplay tsReader tsCardMIC tsMifare ts15693 tsMifareBlock tsAPDU "
                  "tsDIDO tsClock",
     .showControls = "cmbInitLanguage", .tickControls = "chkSetClock chkLanguage", .preset1 = P5x2},
    // Readers with an exciter.
    {.code = 0x0141, .name = "RD-0141",
     .showPages = "tsKeypad tsReader tsCardMIC tsDIDO tsMifare ts15693 tsPulsarS tsMifareBlock tsAPDU",
     .showControls = "gbExciterLed", .preset1 = P2x2},
    {.code = 0x0142, .name = "RD-0142",
     .showPages = "tsReader tsCardMIC tsDIDO tsMifare ts15693 tsPulsarS tsMifareBlock tsAPDU",
     .showControls = "gbExciterLed", .preset1 = P2x2},
    // Fingerprint readers.
    {.code = 0x0131, .name = "RD-0131", .showPages = "tsReader tsCardEM tsDIDO tsFingerprint", .preset1 = P4x2},
    {.code = 0x0133, .name = "RD-0133", .showPages = "tsReader tsCardEM tsDIDO tsFingerprint", .preset1 = P4x2},
    {.code = 0x0132, .name = "RD-0132",
     .showPages = "tsReader tsCardM1 tsDIDO tsMifare tsFingerprint", .preset1 = P4x2},
    {.code = 0x0134, .name = "RD-0134",
     .showPages = "tsReader tsCardM1 tsDIDO tsMifare tsFingerprint", .preset1 = P4x2},
    // Exciters.
    {.code = 0x0105, .name = "EX-0105", .showPages = "tsPulsarS", .showControls = "gbExciterLed", .messageLed = 4},
    {.code = 0x0151, .name = "EX-0151",
     .showPages = "tsPulsarS tsReader tsCardOrbit tsDIDO", .hideControls = "gbExciterLed"},
    {.code = 0x0211, .name = "EX-0211", .showPages = "tsPulsarM", .m8Channels = 1},
    {.code = 0x0212, .name = "EX-0212", .showPages = "tsPulsarM", .m8Channels = 2},
    {.code = 0x0214, .name = "EX-0214", .showPages = "tsPulsarM", .m8Channels = 4},
    {.code = 0x0218, .name = "EX-0218", .showPages = "tsPulsarM", .m8Channels = 8},
    // Wiegand and RS-485 converters.
    {.code = 0x0201, .name = "WG-0201", .showPages = "tsWiegand tsKeypad", .serialCopies = true},
    {.code = 0x0311, .name = "WG-0311", .showPages = "tsDIDO tsWiegand tsKeypad tsModuleComm",
     .preset1 = P12x2, .preset2 = W34, .serialCopies = true},
    {.code = 0x0312, .name = "WG-0312", .showPages = "tsDIDO tsWiegand tsKeypad tsModuleComm",
     .preset1 = P8x4, .serialCopies = true},
    // DI/DO and analogue I/O modules.
    {.code = 0x0301, .name = "IO-0301", .showPages = "tsDIDO", .preset1 = P4x2},
    {.code = 0x0302, .name = "IO-0302", .showPages = "tsDIDO", .preset1 = P16},
    {.code = 0x0303, .name = "IO-0303", .showPages = "tsDIDO", .preset1 = P16},
    {.code = 0x0304, .name = "IO-0304", .showPages = "tsDIDO", .showControls = kModelNetButtons, .preset1 = P16},
    {.code = 0x0321, .name = "IO-0321", .showPages = "tsNova tsDIDO", .preset1 = P5x6},
    {.code = 0x0322, .name = "IO-0322", .showPages = "tsNova tsDIDO", .preset1 = P5x6},
    {.code = 0x0323, .name = "IO-0323", .showPages = "tsNova tsDIDO", .preset1 = P5x6},
    // Products without pages of their own.
    {.code = 0x0381, .name = "IO-0381"},
    {.code = 0x0391, .name = "IO-0391"},
    {.code = 0x0721, .name = "NM-0721"},
    {.code = 0x0401, .name = "PR-0401", .showPages = "tsPrint"},
    // Serial-to-network and Wi-Fi modules.
    {.code = 0x0702, .name = "NM-0702", .showControls = kModelNetButtons},
    {.code = 0x0701, .name = "NM-0701", .showPages = "tsWiFi tsWiFiFactory",
     .hidePages = "tsAutoMode tsEngineerMode tsModuleComm tsSecurity tsCommand", .modulePort = &kModulePortWiFi},
    {.code = 0x0711, .name = "NM-0711", .showPages = "tsWiFi tsWiFiFactory",
     .hidePages = "tsAutoMode tsEngineerMode tsModuleComm tsSecurity tsCommand", .modulePort = &kModulePortWiFi},
    {.code = 0x0712, .name = "NM-0712", .showPages = "tsWiFi tsWiFiFactory",
     .hidePages = "tsAutoMode tsEngineerMode tsModuleComm tsSecurity tsCommand", .modulePort = &kModulePortWiFi},
    // Door controllers with a built-in reader.
    {.code = 0x8001, .name = "CT-8001", .showPages = "tsKeypad tsReader tsCardEM tsDIDO tsClock tsLog tsCard",
     .showControls = "btnInitialController pnInitial3", .hideControls = "gbInterface", .tickControls = "chkSetClock",
     .preset1 = P5x3},
    {.code = 0x8002, .name = "CT-8002",
     .showPages = "tsKeypad tsReader tsCardMIC tsMifare ts15693 tsDIDO tsClock tsLog tsCard",
     .showControls = "btnInitialController pnInitial3", .hideControls = "gbInterface", .tickControls = "chkSetClock",
     .preset1 = P5x3},
    {.code = 0x8011, .name = "CT-8011",
     .showPages = "tsKeypad tsReader tsCardEM tsDIDO tsDisplay tsClock tsLog tsCard",
     .showControls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
     .tickControls = "chkSetClock chkLanguage", .preset1 = P5x4},
    {.code = 0x8031, .name = "CT-8031",
     .showPages = "tsKeypad tsReader tsCardEM tsDIDO tsDisplay tsClock tsLog tsCard",
     .showControls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
     .tickControls = "chkSetClock chkLanguage", .preset1 = P5x4},
    {.code = 0x8012, .name = "CT-8012",
     .showPages = "tsKeypad tsReader tsCardMIC tsMifare ts15693 tsDIDO tsDisplay tsClock tsLog tsCard",
     .showControls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
     .tickControls = "chkSetClock chkLanguage", .preset1 = P5x4},
    {.code = 0x8032, .name = "CT-8032",
     .showPages = "tsKeypad tsReader tsCardMIC tsMifare ts15693 tsDIDO tsDisplay tsClock tsLog tsCard",
     .showControls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
     .tickControls = "chkSetClock chkLanguage", .preset1 = P5x4},
    {.code = 0x8021, .name = "CT-8021",
     .showPages = "tsKeypad tsReader tsCardEM tsDIDO tsDisplay tsClock tsLog tsCard",
     .hideControls = "gbInterface", .tickControls = "chkSetClock", .preset1 = P5x4},
    {.code = 0x8022, .name = "CT-8022",
     .showPages = "tsKeypad tsReader tsCardMIC tsMifare ts15693 tsDIDO tsDisplay tsClock tsLog tsCard",
     .hideControls = "gbInterface", .tickControls = "chkSetClock", .preset1 = P5x4},
    // Door controllers without keypad, with a selectable sub-model.
    {.code = 0x8701, .name = "CT-8701", .versionText = "CT-8701", .showPages = "tsKeypad tsClock tsDIDO tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P12x4, .setModelList = SetModelListId::A},
    {.code = 0x8702, .name = "CT-8702", .versionText = "CT-8702", .showPages = "tsKeypad tsClock tsDIDO tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P12x4, .setModelList = SetModelListId::A},
    {.code = 0x8703, .name = "CT-8703", .versionText = "CT-8703", .showPages = "tsKeypad tsClock tsDIDO tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P12x4, .setModelList = SetModelListId::A},
    {.code = 0x8704, .name = "CT-8704", .versionText = "CT-8704", .showPages = "tsKeypad tsClock tsDIDO tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P12x4, .setModelList = SetModelListId::A},
    {.code = 0x8081, .name = "CT-8081-S", .versionText = "CT-8081", .showPages = "tsDIDO tsLog tsCard tsClock",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P8x4, .setModelList = SetModelListId::B},
    {.code = 0x8101, .name = "CT-8101", .showPages = "tsDIDO tsDisplay tsClock tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P8x4,
     .modulePort = &kModulePortStandard, .setModelList = SetModelListId::C},
    {.code = 0x8102, .name = "CT-8102", .showPages = "tsDIDO tsClock tsLog tsCard",
     .hideControls = "gbKeypad", .tickControls = "chkSetClock", .preset1 = P8x4, .setModelList = SetModelListId::C},
    // Clocks and small controllers.
    {.code = 0x8111, .name = "CT-8111", .showPages = "tsClock",
     .showControls = "cmbInitLanguage btnInitialController pnInitial3", .tickControls = "chkSetClock chkLanguage"},
    {.code = 0x8131, .name = "CT-8131", .showPages = "tsClock tsLog tsCard", .tickControls = "chkSetClock"},
    {.code = 0x8132, .name = "CT-8132", .showPages = "tsClock tsLog tsCard", .tickControls = "chkSetClock"},
    // Radio products configured through the command page only.
    {.code = 0x8401, .name = "RF-8401", .hidePages = "tsComm"},
    {.code = 0x8402, .name = "RF-8402", .hidePages = "tsComm"},
    {.code = 0x8403, .name = "RF-8403", .hidePages = "tsComm"},
    {.code = 0x8411, .name = "RF-8411", .hidePages = "tsComm"},
    {.code = 0x8421, .name = "RF-8421", .hidePages = "tsComm"},
    {.code = 0x8425, .name = "RF-8425", .hidePages = "tsComm"},
    {.code = 0x8431, .name = "RF-8431", .hidePages = "tsComm"},
    {.code = 0x8441, .name = "RF-8441", .hidePages = "tsComm"},
    {.code = 0x8451, .name = "RF-8451", .hidePages = "tsComm"},
    // Lynx transceiver, LynxD and Orbit tags.
    {.code = 0x8461, .name = "RF-8461", .showPages = "tsLynx tsDIDO tsCommand",
     .hidePages = "tsLynxD tsAutoMode tsEngineerMode tsModuleComm tsSecurity", .hideControls = "pnCommDevice",
     .preset1 = P4x2, .preset2 = L0},
    {.code = 0x8462, .name = "RF-8462", .showPages = "tsLynxD tsCommand",
     .hidePages = "tsComm tsLynxDStatus tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity",
     .hideControls = "pnCommDevice"},
    {.code = 0x8472, .name = "RF-8472", .showPages = "tsOrbit tsCommand",
     .hidePages = "tsComm tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity", .hideControls = "pnCommDevice"},
    // Networked door controllers.
    {.code = 0x8901, .name = "CT-8901", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8911, .name = "CT-8911", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8912, .name = "CT-8912", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8913, .name = "CT-8913", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8921, .name = "CT-8921", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8922, .name = "CT-8922", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8923, .name = "CT-8923", .showPages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8902, .name = "CT-8902", .showPages = "tsController tsLog tsModuleComm tsClock tsCard",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
    {.code = 0x8903, .name = "CT-8903", .showPages = "tsController tsLog tsModuleComm tsClock tsCard",
     .showControls = kModelNetButtons, .hideControls = "pnCommDevice", .preset1 = P12x4},
};
// clang-format on

}  // namespace

// Returns the whole table of this file, in the order the rows are written, as a read-only view.
// The rows are not sorted by code (0x0143 comes right after 0x0101, and 0x8701 before 0x8081), so
// a lookup has to scan every row rather than search by order. In the shown rows each code appears
// once. Rows that omit a field, such as IO-0381 with only a code and a name, leave it at whatever
// default ModelRow declares.
std::span<const ModelRow> StandardModelRows()
{
    // The span's length is deduced from the array, so adding or removing a row needs no other
    // change. kRows is a constexpr array at namespace scope and lives for the whole program, so
    // the returned view never dangles. Being in an unnamed namespace, it can only be reached
    // through this function.
    return kRows;
}
