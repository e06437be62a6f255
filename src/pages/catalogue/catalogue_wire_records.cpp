/*
 * Describes, field by field, the byte layout of each settings record for the COMM, READER, keypad,
 * Wiegand, exciter, module-port, Wi-Fi, Nova and Lynx pages, so a device's Get answer can be
 * carried into the matching Set. Each WireField array gives a control's name and its byte offset
 * in the answer, and kRecords ties each array to its page, Get button, command, request bytes,
 * record size and per-unit flag. WireRecords merges this table with WireRecordsMore once and
 * orders the result by the catalogue's rows. FindWireRecord looks records up by name in that
 * merged, ordered list.
 */
#include "catalogue_wire_records.h"
#include "catalogue_records.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using enum WireKind;

using namespace wire;

// ---- COMM., READER, KEYPAD, WIEGAND -------------------------------------------------
constexpr WireField kCommDelay[] = {Num("Time-out", 0), Num("TX Delay", 2), Num("RX Delay", 4),
                                    Pairs("EOF 1", 6, 1), Pairs("EOF 2", 7, 1)};
// The card-type word means a list item on the EM sub-page and check boxes on the others.
constexpr WireField kCardMode[] = {Num("Card Type", 0), Num("Same Card Delay", 2), Tick("Green Mode", 5, 0),
                                   Tick("Reset", 5, 1)};
// Three list items take bytes 0 to 2 and the R-UID box reads byte 3.
constexpr WireField kInterface[] = {Item("Interface", 0), Item("WIEGAND", 1), Item("RS485", 2), Tick("R-UID", 3)};
// The message word: the LED item in bits 0-6, Active in bit 7.
constexpr WireField kMessageMode[] = {Num("Message LED", 0), Tick("Active", 1, 7), Num("LED Delay", 2),
                                      Num("BEEP Delay", 4)};
// Every keypad setting is one byte wide, filling bytes 0 to 5 of the 8-byte answer in order.
constexpr WireField kKeypad[] = {Num("Key Number", 0, 1),   Item("Key Mode", 1),    Num("Status Number", 2, 1),
                                 Num("Status Delay", 3, 1), Num("Touch Level", 4, 1), Num("Backlight Time", 5, 1)};
// The alarm box sits in byte 5, after the two words at offsets 0 and 2.
constexpr WireField kPinError[] = {Num("Number", 0), Num("Delay", 2), Tick("PIN Error Alarm", 5)};
// Four channel IDs at 0, 2, 4 and 6 fill the whole 8-byte answer, which is why this record is
// flagged as the unit's own.
constexpr WireField kWiegandIds[] = {Num("ID CH1", 0), Num("ID CH2", 2), Num("ID CH3", 4), Num("ID CH4", 6)};

// ---- Exciters -------------------------------------------------------------------------
constexpr WireField kExciterMode[] = {Item("Mode", 0, 2), Num("Delay", 2), Num("Loop", 4), Num("Power", 6, 1)};
// The area ID is carried as its two raw bytes rather than as a number.
constexpr WireField kExciterArea[] = {Pairs("Area ID", 0, 2)};
// The header (0, 8, six zeros), then eight channels of 8 bytes: enabled, ID, power, delay.
#define GEN2_M8_CHANNEL(n)                                                                     \
    Tick("Enabled " #n, 8 * (n)), Num("ID " #n, 8 * (n) + 1), Num("Power " #n, 8 * (n) + 3, 1), \
        Num("Delay " #n, 8 * (n) + 4)
// Channel n starts at byte 8n, so channel 1 uses bytes 8, 9, 11 and 12, and channel 8 uses bytes
// 64, 65, 67 and 68, ending inside the 72-byte record.
constexpr WireField kM8Channels[] = {GEN2_M8_CHANNEL(1), GEN2_M8_CHANNEL(2), GEN2_M8_CHANNEL(3),
                                     GEN2_M8_CHANNEL(4), GEN2_M8_CHANNEL(5), GEN2_M8_CHANNEL(6),
                                     GEN2_M8_CHANNEL(7), GEN2_M8_CHANNEL(8)};
#undef GEN2_M8_CHANNEL

// ---- Module port, Wi-Fi ---------------------------------------------------------------
constexpr WireField kPortFormat[] = {Item("Speed", 0), Item("Parity", 1), Item("Data Bits", 2), Item("Stop Bits", 3)};
// Same offsets as the COMM delays, without the two end-of-frame bytes.
constexpr WireField kPortTiming[] = {Num("Time-out", 0), Num("TX Delay", 2), Num("RX Delay", 4)};
// Only bytes 1, 4 and 6 feed controls. Bytes 0, 2, 3 and 5 travel with the record untouched.
constexpr WireField kWiFiMode[] = {Item("Network", 1), Item("Auth. Mode", 4), Num("idle Reboot", 6)};
// Selector, seven zeros, the text.
constexpr WireField kWiFiSsid[] = {Chars("SSID", 8, 32)};
// Same layout as the SSID. The request bytes starting 01 rather than 00 make command 0x0712 answer
// with the key instead.
constexpr WireField kWiFiPass[] = {Chars("PSK Key", 8, 32)};
// Each delimiter has an on/off box followed by its one-byte code.
constexpr WireField kWiFiPacking[] = {Num("Force Tx Timeout", 0), Tick("Delimiter#1", 2), Pairs("Delimiter#1 Code", 3, 1),
                                      Tick("Delimiter#2", 4), Pairs("Delimiter#2 Code", 5, 1)};

// ---- Nova panel and Nova controller ---------------------------------------------------
constexpr WireField kNovaTouch[] = {Item("HF/LF Read", 0), Item("Touch Key", 4), Item("IR Sensor", 8),
                                    Item("IR Power", 9)};
// Mode boxes sit in bytes 0 to 5 and output items in 8 to 11 and 16 to 18. Six two-byte DO times
// run from 24 to 34, ending inside the 40-byte record.
constexpr WireField kNovaDiDo[] = {
    Tick("Controller Mode", 0), Tick("RS485 Reader Mode", 1), Tick("Patrol Mode", 2), Tick("BCard Free Mode", 3),
    Tick("Orbit Direct Mode", 4), Tick("Wiegand Reader Mode", 5), Item("RS485 DO1", 8), Item("RS485 DO2", 9),
    Item("RS485 DI2/DO3", 10), Item("RS485 DI3/DO4", 11), Item("MESSAGE", 16), Item("Wiegand DO1", 17),
    Item("Wiegand DO2", 18), Num("DO1 Time", 24), Num("DO2 Time", 26), Num("DO3 Time", 28), Num("DO4 Time", 30),
    Num("DO5 Time", 32), Num("DO6 Time", 34)};
// The name's 16 characters at 24 to 39 reach the end of the 40-byte record.
constexpr WireField kNovaBtOrbit[] = {Item("Orbit Tag", 0), Num("RSSI", 1, 1),     Num("Same", 2),
                                      Num("Gain", 4, 1),    Num("Exciter ID 1", 6), Item("BT Card", 8),
                                      Num("BT Same", 11, 1), Item("BT", 12),        Num("Exciter ID 2", 14),
                                      Chars("BT PIN", 16, 4), Chars("BT Name", 24, 16)};
// Only the first 28 bytes of the 128-byte door record map to controls. The duress PIN is eight raw
// bytes at 8 to 15.
constexpr WireField kNovaDoor[] = {
    Item("Lock DO", 0),       Tick("TimeZone", 1),     Item("Botton DI", 2),    Tick("Button LOG", 3),
    Item("Black DO", 4),      Item("Black MSG", 5),    Item("Duress DO", 7),    Pairs("Duress PIN", 8, 8),
    Item("Sensor DI", 16),    Tick("Sensor LOG", 17),  Tick("Force Enable", 18), Item("Force DO", 19),
    Item("Force MSG", 20),    Num("Timeout Time", 24), Item("Timeout DO", 26), Item("Timeout MSG", 27)};

// ---- LYNX and LynxD -------------------------------------------------------------------
constexpr WireField kLynxMode[] = {Item("Mode", 0)};
// LYNX shows the PAN ID as raw bytes, while LynxD below reads the same two bytes at offset 0 as a
// number.
constexpr WireField kLynxPanHex[] = {Pairs("PanID", 0, 2)};
constexpr WireField kLynxPanDec[] = {Num("PanID", 0)};
constexpr WireField kLynxChannel[] = {Num("Channel", 0, 1)};
// The network's key, but a key all the same: copied to another transceiver only when named.
constexpr WireField kLynxKey[] = {Pairs("AES Key", 0, 16)};
// The transmission mode, RF idle time and COM idle time are single-field records, each read with
// its own command.
constexpr WireField kLynxTran[] = {Item("Trans Mode", 0)};
constexpr WireField kLynxIdle[] = {Num("RF Idle Time", 0)};
constexpr WireField kLynxComIdle[] = {Num("COM Idle Time", 0)};

// clang-format off
const WireRecord kRecords[] = {
    {"COMM delays",          "tsComm",     "btnGetCommDelay",   0x0005, "", 8,  false, kCommDelay},
    {"Card mode",            "tsReader",   "btnGetCardMode",    0x0203, "", 8,  false, kCardMode},
    {"Output interface",     "tsReader",   "btnGetInterface",   0x0202, "", 8,  false, kInterface},
    {"Message mode",         "tsReader",   "btnGetMessageMode", 0x0204, "", 8,  false, kMessageMode},
    {"Keypad",               "tsKeypad",   "btnGetKeypad",      0x0301, "", 8,  false, kKeypad},
    {"PIN error alarm",      "tsKeypad",   "btnGetPinError",    0x0522, "", 8,  false, kPinError},
    // The channel IDs are the converter's addresses on RS-485.
    {"Wiegand IDs",          "tsWiegand",  "btnWieGetID",       0x0211, "", 8,  true,  kWiegandIds},
    {"Exciter mode",         "tsPulsarS",  "btnGetExciter",     0x0291, "", 8,  false, kExciterMode},
    {"Exciter area ID",      "tsPulsarS",  "btnGetExID",        0x0293, "", 8,  true,  kExciterArea},
    // Each channel's ID tells it from its neighbours: the record goes only when named.
    {"PulsarM channels",     "tsPulsarM",  "btnGetM8",          0x0294, "0008000000000000", 72, true, kM8Channels},
    {"Module port format",   "tsModuleComm", "btnGetBaud2",     0x0701, "", 8,  false, kPortFormat},
    {"Module port timing",   "tsModuleComm", "btnGetCommDelay2", 0x0702, "", 8, false, kPortTiming},
    {"Wi-Fi mode",           "tsWiFi",     "btnGetWiFiMode",    0x0711, "", 8,  false, kWiFiMode},
    {"Wi-Fi SSID",           "tsWiFi",     "btnGetWiFiMode",    0x0712, "0000000000000000", 40, false, kWiFiSsid},
    {"Wi-Fi PSK key",        "tsWiFi",     "btnGetWiFiMode",    0x0712, "0100000000000000", 40, false, kWiFiPass},
    {"Wi-Fi data packing",   "tsWiFi",     "btnGetWiFiDataPacking", 0x0703, "", 8, false, kWiFiPacking},
    {"Nova touch sensor",    "tsNova",     "btnGetNovaTouchSensor", 0x0205, "", 16, false, kNovaTouch},
    {"Nova DI/DO",           "tsNova",     "btnGetNovaDIDO",    0x0207, "", 40, false, kNovaDiDo},
    // The panel's BT name and PIN and its exciter IDs are its own.
    {"Nova BT/Orbit",        "tsNova",     "btnGetNovaBtOrbit", 0x0206, "", 40, true,  kNovaBtOrbit},
    {"Nova door",            "tsControllerNova", "btnNovaDoorDataGet", 0x8031, "", 128, false, kNovaDoor},
    // A node's role (coordinator or router) is its own; PAN ID, channel and key are the network's.
    {"Lynx role",            "tsLynx",     "btnLynxGetMode",    0x6050, "", 8,  true,  kLynxMode},
    {"Lynx PAN ID",          "tsLynx",     "btnLynxGetPanId",   0x6051, "", 8,  false, kLynxPanHex},
    {"Lynx channel",         "tsLynx",     "btnLynxGetChannel", 0x6054, "", 8,  false, kLynxChannel},
    {"Lynx AES key",         "tsLynx",     "btnLynxGetKey",     0x6052, "", 16, true,  kLynxKey},
    {"Lynx transmission mode", "tsLynx",   "btnLynxGetTran",    0x6060, "", 8,  false, kLynxTran},
    {"Lynx RF idle time",    "tsLynx",     "btnLynxGetIdleTime", 0x6055, "", 8, false, kLynxIdle},
    {"Lynx COM idle time",   "tsLynx",     "btnLynxGetComIdleTime", 0x6056, "", 8, false, kLynxComIdle},
    {"LynxD role",           "tsLynxD",    "btnGetDeviceMode",  0x6050, "", 8,  true,  kLynxMode},
    {"LynxD PAN ID",         "tsLynxD",    "btnGetPanId",       0x6051, "", 8,  false, kLynxPanDec},
    {"LynxD channel",        "tsLynxD",    "btnGetChannel",     0x6054, "", 8,  false, kLynxChannel},
    {"LynxD AES key",        "tsLynxD",    "btnGetAesKey",      0x6052, "", 16, true,  kLynxKey},
};
// clang-format on

}  // namespace

// Returns only this file's table, in its written order, without the records from WireRecordsMore.
std::span<const WireRecord> WireRecordsReaderAndModules()
{
    return kRecords;
}

// Returns every record from both tables, ordered by the catalogue. The span stays valid for the
// whole run because it points into a static vector that is never changed.
std::span<const WireRecord> WireRecords()
{
    // The lambda runs once, on the first call. Every later call returns the same vector.
    static const std::vector<WireRecord> all = [] {
        // This file's records go first. Since the sort is stable, when both tables share a
        // catalogue row, these records stay ahead of the others.
        std::vector<WireRecord> v(kRecords, kRecords + std::size(kRecords));
        const auto more = WireRecordsMore();
        v.insert(v.end(), more.begin(), more.end());
        // In the order of the catalogue's rows, so a settings file reads page by page.
        const auto rows = RecordCatalogue();
        // A record's sort key is the index of its catalogue row. A record whose page and Get
        // button have no row gets rows.size(), which puts it after every catalogued record.
        const auto rowOf = [rows](const WireRecord &r) {
            const CatalogueRow *row = FindCatalogueRow(r.page, r.get);
            return row ? row - rows.data() : std::ptrdiff_t(rows.size());
        };
        // A stable sort keeps records that share a row in table order. For example, the Wi-Fi
        // mode, SSID and PSK records all map to btnGetWiFiMode and keep that sequence.
        std::stable_sort(v.begin(), v.end(),
                         [&](const WireRecord &a, const WireRecord &b) { return rowOf(a) < rowOf(b); });
        return v;
    }();
    return all;
}

// Returns nullptr when no record has this name. Otherwise it returns a pointer into the static
// list, which stays valid for the whole run.
const WireRecord *FindWireRecord(std::string_view name)
{
    const auto all = WireRecords();
    // The search is linear and compares the whole name. If two records share a name, the first one
    // in catalogue order wins.
    const auto it = std::find_if(all.begin(), all.end(), [name](const WireRecord &r) { return name == r.name; });
    return it == all.end() ? nullptr : &*it;
}
