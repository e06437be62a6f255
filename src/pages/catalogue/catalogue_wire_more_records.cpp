#include "catalogue_wire_records.h"

#include <array>

// The records of the COMM, DI/DO, display, UHF, fingerprint, MIFARE, Wiegand mode,
// exciter, Wi-Fi, radio and controller pages whose Set sends back what their Get answers
// (the display's parameters with the Set's own first byte), so a copy of a device's
// settings can carry the answer's bytes to the Set.
//
// The Sets a copy cannot carry (another layout than the Get answers) are listed at the
// end, each with its reason.
// The exciter's message mode is READER's message-mode record, listed in the first half.
// The fingerprint template (520 bytes) matches, but is longer than a record's size can
// say; it is a person's finger besides, never a unit's setting.
namespace {

using enum WireKind;

using namespace wire;

// ---- Display parameters: read with 00 n, answered 00 n 00 value, written with 01 n 00 value.
constexpr WireField kLanguage[] = {Item("Language", 3)};
constexpr WireField kEncode[] = {Item("Encode", 3)};
constexpr WireField kHour[] = {Item("Hour", 3)};
constexpr WireField kDateType[] = {Item("Date Type", 3)};
constexpr WireField kTitleMode[] = {Item("Title Mode", 3)};
constexpr WireField kShowUid[] = {Item("Show UID", 3)};
constexpr WireField kStatusShow[] = {Tick("Status", 3, 0), Tick("Orbit", 3, 1)};
constexpr WireField kShowDelay[] = {Num("Show Delay", 3, 1)};
constexpr WireField kSound[] = {Item("Sound", 3)};
constexpr WireField kAlarm[] = {Item("Alarm", 3)};

// ---- COMM., exciters -------------------------------------------------------------------
// The mode word (the check boxes' bits; the encryption item in bits 4-7 of its second
// byte travels with the bytes), the delay and the heartbeat.
constexpr WireField kAutoMode[] = {Tick("EN", 0, 7),  Tick("TIME", 0, 5), Tick("DI", 0, 4),   Tick("ID", 0, 3),
                                   Tick("S/N", 0, 2), Tick("PIN", 0, 1),  Tick("ASC", 0, 0),  Tick("EXIT", 1, 3),
                                   Tick("CLR", 1, 2), Tick("BCC", 1, 1),  Tick("CRC", 1, 0),  Num("Delay", 2),
                                   Num("Heartbeat", 4)};
constexpr WireField kM8Mode[] = {Item("Mode", 0)};

// ---- Wi-Fi and radios ------------------------------------------------------------------
// Four zeros, then the unit's address, mask and gateway.
constexpr WireField kWiFiAddress[] = {Pairs("IP", 4, 4), Pairs("Mask", 8, 4), Pairs("Gateway", 12, 4)};
// Kind, chosen (1), six zeros, local port, remote port, remote address.
constexpr WireField kWiFiLink[] = {Num("Kind", 0, 1), Tick("Chosen", 1), Num("Local Port", 8), Num("Remote Port", 10),
                                   Pairs("Remote IP", 12, 4)};
// ID mode, connect device, then the flags word: ID, S/N, PIN in the first byte, the
// encryption item in bits 4-7 of the second, BCC and CRC in its bits 1 and 0.
// The ticks are the RxFlags group's.
constexpr WireField kLynxIdMode[] = {Item("ID", 0),              Item("Connect Device", 1), Tick("RxFlags ID", 2, 3),
                                     Tick("RxFlags S/N", 2, 2),  Tick("RxFlags PIN", 2, 1), Tick("RxFlags BCC", 3, 1),
                                     Tick("RxFlags CRC", 3, 0)};
// The type code: 6 LynxD, 3 Orbit Reader, 5 Zigbee Dongle.
constexpr WireField kLynxDType[] = {Num("Type", 0, 1)};

// ---- DI/DO, display, UHF, fingerprint, MIFARE, Wiegand -------------------------------
// DI mode, DO mode, then the three masks of sixteen boxes (box n is bit n-1).
constexpr WireField kDidoNoNc[] = {Item("DI Mode", 0), Item("DO Mode", 1), Pairs("DI NO/NC", 2, 2),
                                   Pairs("DO NO/NC", 4, 2), Pairs("LINK", 6, 2)};
// The display keeps its titles as UTF-16 (big-endian): the bytes travel as they are.
constexpr WireField kTitle1[] = {Pairs("Set Title #1", 8, 32)};
constexpr WireField kTitle2[] = {Pairs("Set Title #2", 8, 32)};
constexpr WireField kTitleMessage[] = {Pairs("Set Title Message", 8, 128)};
// The reader takes one of Reverse (bit 0) and ID Check (bit 1).
constexpr WireField kUhfIdBlock[] = {Item("Auto Read", 0), Num("Addr", 1, 1),    Num("Length", 2, 1),
                                     Num("Start", 3, 1),   Num("Byte", 4, 1),    Tick("ID Reverse", 5, 0),
                                     Tick("ID Check", 5, 1), Item("Err Msg", 6), Num("Same", 7, 1)};
// Eight bytes least significant first, then eight zero bytes.
constexpr WireField kFacility[] = {Pairs("Facility Code", 0, 8)};
constexpr WireField kM1IdSector[] = {Item("Key A / Key B", 0), Num("Sector", 1, 1), Num("Block", 2, 1),
                                     Num("Start", 3, 1),       Num("Byte", 4, 1),   Tick("ID Reverse", 5),
                                     Item("Err Msg", 6)};
constexpr WireField kWiegandMode[] = {Item("Gen1 ID Mode", 0), Item("RS485 Mode", 1), Item("RS485 Bits", 2),
                                      Item("W34 Mode", 3), Tick("R-UID", 4)};

// ---- Controller ------------------------------------------------------------------------
// Bytes 1 and 4 hold fixed values the controller expects.
constexpr WireField kControllerData[] = {Tick("Show ASCII", 7), Num("WIE1", 16, 1),       Num("WIE2", 17, 1),
                                         Num("WIE3", 18, 1),    Num("WIE4", 19, 1),       Pairs("DI LOG", 20, 2),
                                         Pairs("DO LOG", 22, 2)};
// The door number, then its record; bytes 24-29 and 72-79 are kept at FF. The name is
// 8 bytes in the tool's code page.
constexpr WireField kDoorData[] = {Num("Door", 0, 1),          Pairs("Lock DO", 2, 2),  Num("Lock time", 4),
                                   Pairs("Button DI", 13, 2),  Tick("Button LOG", 15), Pairs("Sensor DI", 32, 2),
                                   Tick("Sensor LOG", 34),     Tick("Door Disable", 71), Chars("Door name", 80, 8)};
constexpr WireField kDoorTimezone[] = {Num("Door", 0, 1),     Num("Mode", 1, 1),    Pairs("Week", 2, 1),
                                       Num("T1 hour", 8, 1),  Num("T1 minute", 9, 1), Num("T2 hour", 10, 1),
                                       Num("T2 minute", 11, 1)};
// Enabled, fixed 1E 3C, the eight timers' switches, twelve fixed 01, the eight times.
#define GEN2_APB_TIMER(n)                                                                     \
    Tick("Timer#" #n, 3 + (n)), Num("Timer#" #n " hour", 22 + 2 * (n), 1),                   \
        Num("Timer#" #n " minute", 23 + 2 * (n), 1)
constexpr WireField kApbTimes[] = {Tick("APB Enabled", 0), GEN2_APB_TIMER(1), GEN2_APB_TIMER(2), GEN2_APB_TIMER(3),
                                   GEN2_APB_TIMER(4),      GEN2_APB_TIMER(5), GEN2_APB_TIMER(6), GEN2_APB_TIMER(7),
                                   GEN2_APB_TIMER(8)};
#undef GEN2_APB_TIMER

// clang-format off
const WireRecord kRecords[] = {
    {"COMM auto mode",        "tsComm",        "btnGetAutoMode",       0x0110, "",                 8,   false, kAutoMode},
    {"PulsarM mode",          "tsPulsarM",     "btnGetM8Mode",         0x0295, "",                 8,   false, kM8Mode},
    // The address is the unit's own; the links are the site's.
    {"Wi-Fi address",         "tsWiFi",        "btnGetWiFiTCPIP",      0x0713, "",                 16,  true,  kWiFiAddress},
    {"Wi-Fi TCP server",      "tsWiFi",        "btnGetWiFiTCPIP",      0x0714, "0000000000000000", 16,  false, kWiFiLink},
    {"Wi-Fi TCP client",      "tsWiFi",        "btnGetWiFiTCPIP",      0x0714, "0100000000000000", 16,  false, kWiFiLink},
    {"Wi-Fi UDP",             "tsWiFi",        "btnGetWiFiTCPIP",      0x0714, "0300000000000000", 16,  false, kWiFiLink},
    {"Lynx ID mode",          "tsLynx",        "btnLynxGetIdMode",     0x6061, "",                 8,   false, kLynxIdMode},
    {"LynxD device type",     "tsLynxD",       "btnGetDeviceType",     0x6062, "",                 8,   true,  kLynxDType},
    {"DI/DO NO/NC",           "tsDIDO",        "btnGetDIDONoNc",       0x1002, "",                 8,   false, kDidoNoNc},
    {"Display title 1",       "tsDisplay",     "btnGetTitle",          0x0511, "0000000000000000", 40,  false, kTitle1},
    {"Display title 2",       "tsDisplay",     "btnGetTitle2",         0x0511, "0001000000000000", 40,  false, kTitle2},
    {"Display title message", "tsDisplay",     "btnGetTitle3",         0x0511, "0002000000000000", 136, false, kTitleMessage},
    {"UHF ID block",          "tsUHF",         "btnUHF_GetAutoBlock",  0x0221, "",                 8,   false, kUhfIdBlock},
    {"Fingerprint facility",  "tsFingerprint", "btnGetFingerFacility", 0x0602, "",                 16,  false, kFacility},
    {"MIFARE ID sector",      "tsMifare",      "btnGetM1IDSector",     0x0401, "",                 8,   false, kM1IdSector},
    {"Wiegand mode",          "tsWiegand",     "btnWieGetMode",        0x0210, "",                 8,   false, kWiegandMode},
    {"Controller data",       "tsController",  "btnGetControllerData", 0x8012, "",                 40,  false, kControllerData},
    // One record per door of a four-door controller, read by its number.
    {"Door 1",                "tsController",  "btnGetDoorData",       0x8031, "0100000000000000", 88,  false, kDoorData},
    {"Door 2",                "tsController",  "btnGetDoorData",       0x8031, "0200000000000000", 88,  false, kDoorData},
    {"Door 3",                "tsController",  "btnGetDoorData",       0x8031, "0300000000000000", 88,  false, kDoorData},
    {"Door 4",                "tsController",  "btnGetDoorData",       0x8031, "0400000000000000", 88,  false, kDoorData},
    {"Door 1 time zone",      "tsController",  "btnGetDoorTimezoneNo", 0x8037, "0100000000000000", 40,  false, kDoorTimezone},
    {"Door 2 time zone",      "tsController",  "btnGetDoorTimezoneNo", 0x8037, "0200000000000000", 40,  false, kDoorTimezone},
    {"Door 3 time zone",      "tsController",  "btnGetDoorTimezoneNo", 0x8037, "0300000000000000", 40,  false, kDoorTimezone},
    {"Door 4 time zone",      "tsController",  "btnGetDoorTimezoneNo", 0x8037, "0400000000000000", 40,  false, kDoorTimezone},
    {"APB reset times",       "tsController",  "btnGetApbReset",       0x8034, "",                 40,  false, kApbTimes},
    {"Display language",      "tsDisplay",     "btnGetLanguage",       0x0502, "0001000000000000", 8,   false, kLanguage, 1},
    {"Display encoding",      "tsDisplay",     "btnGetEncode",         0x0502, "0002000000000000", 8,   false, kEncode, 1},
    {"Display hour",          "tsDisplay",     "btnGetHour",           0x0502, "0003000000000000", 8,   false, kHour, 1},
    {"Display date type",     "tsDisplay",     "btnGetDateType",       0x0502, "0012000000000000", 8,   false, kDateType, 1},
    {"Display title mode",    "tsDisplay",     "btnGetTitleMode",      0x0502, "0011000000000000", 8,   false, kTitleMode, 1},
    {"Display UID",           "tsDisplay",     "btnGetShowUid",        0x0502, "0014000000000000", 8,   false, kShowUid, 1},
    {"Display status",        "tsDisplay",     "btnGetShowStatus",     0x0502, "0013000000000000", 8,   false, kStatusShow, 1},
    {"Display show delay",    "tsDisplay",     "btnGetShowDelay",      0x0502, "0015000000000000", 8,   false, kShowDelay, 1},
    {"Display sound volume",  "tsDisplay",     "btnGetVolume",         0x0502, "0004000000000000", 8,   false, kSound, 1},
    {"Display alarm volume",  "tsDisplay",     "btnGetVolume",         0x0502, "0005000000000000", 8,   false, kAlarm, 1},
};

constexpr WireLeftOut kLeftOut[] = {
    {"tsPulsarS", "btnGetMessageMode2", 0, "READER's message-mode record, copied with READER"},
    {"tsComm", "btnGetBaudrate", 0, "a device may answer the serial format with 16 bytes; the Set sends 8"},
    {"tsDisplay", "btnGetTitle", 0x0502, "the title's Set also switches the title mode, a record of its own"},
    {"tsDisplay", "btnGetTitle2", 0x0502, "the title's Set also switches the title mode, a record of its own"},
    {"tsUHF", "btnGetPower", 0, "read and written with different text commands"},
    {"tsUHF", "btnGetFrequency", 0, "read and written with different text commands"},
    {"tsFingerprint", "btnGetFingerID", 0, "answered with the read operation, set with another"},
    {"tsFingerprint", "btnGetTemplate", 0, "a person's finger, never a unit's setting"},
    {"tsOrbit", "btnGuestMode_GET", 0, "read as a state record, written one register at a time"},
    {"tsOrbit", "btnGuestRssi_GET", 0, "read as a state record, written one register at a time"},
    {"tsOrbit", "btnGuestVer_GET", 0, "read as a state record, written one register at a time"},
    {"tsOrbit", "btnGainLevel_GET", 0, "read as a state record, written one register at a time"},
    {"tsController", "btnGetControllerMode", 0, "the Set carries guard bytes the answer does not"},
    {"tsController", "btnGetDoorAccessNumber", 0, "the Set names which of the two numbers it changes"},
};
// clang-format on

}  // namespace

std::span<const WireRecord> WireRecordsMore()
{
    return kRecords;
}

std::span<const WireLeftOut> WireRecordsLeftOut()
{
    return kLeftOut;
}
