#include "sweep_values_table.h"

#include "controller_model.h"
#include "door_model.h"
#include "exciter_model.h"
#include "lynx_model.h"
#include "module_port_model.h"
#include "nova_model.h"
#include "security_model.h"
#include "sim_device.h"
#include "sweep_values_support.h"
#include "wiegand_model.h"
#include "wifi_model.h"

namespace {

// A settings record answered by the device's Get/Set rule.
std::function<void(SimDevice &)> Rule(uint16_t command, QByteArray record)
{
    return [command, record](SimDevice &d) { d.setRecord(command, record); };
}

QByteArray Repeat(const char *hex, int times)
{
    return Hex(hex).repeated(times);
}

// The Nova door record at its widest: the last item of every list, every flag, a
// duress PIN of every digit, the time-out FFFF (65535).
QByteArray WidestNovaDoor()
{
    QByteArray r(DoorModel::kNovaRecordSize, '\0');
    r.replace(0, 8, Hex("0401050104020004"));
    r.replace(8, 8, Hex("12345678FFFFFFFF"));
    r.replace(16, 5, Hex("0501010402"));
    r.replace(24, 4, Hex("FFFF0402"));
    r.replace(40, 8, Hex("FFFFFFFFFFFFFFFF"));
    return r;
}

// A record of the radio transceiver.
std::function<void(SimDevice &)> Lynx(uint16_t command, const char *hex)
{
    return [command, record = Hex(hex)](SimDevice &d) { LynxModel::attach(d).setRecord(command, record); };
}

// The Nova panel's BT / Orbit record: the last list items, numbers at their widest, a
// four-character BT PIN and a BT name of the full 16 characters.
QByteArray WidestNovaBtOrbit()
{
    return Hex("03FFFFFF0D00FFFF020000FF0200FFFF") + QByteArray("9999") + QByteArray(4, '\0') +
           QByteArray("ABCDEFGHIJKLMNOP");
}

// The Wi-Fi module's mode at its widest (reboot time 65535) with a network name and a
// pass phrase of the full 32 characters.
const QByteArray kWidestSsid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
const QByteArray kWidestPassPhrase = "0123456789abcdefghijklmnopqrstuv";

void WidestWiFiMode(SimDevice &d)
{
    WifiModel &wifi = WifiModel::attach(d);
    wifi.setModeRecord(Hex("000100000100FFFF"));
    wifi.setText(0, kWidestSsid);
    wifi.setText(1, kWidestPassPhrase);
}

// A Wi-Fi text record: selector, seven zeros, the text.
QByteArray TextRecord(char selector, const QByteArray &text)
{
    return QByteArray(1, selector) + QByteArray(7, '\0') + text;
}

// The Nova panel's DI/DO record: every flag, the last list items, six DO times of FFFF.
QByteArray WidestNovaDiDo()
{
    QByteArray r(NovaModel::kDiDoSize, '\0');
    r.replace(0, 6, Hex("010101010101"));
    r.replace(8, 4, Hex("04040404"));
    r.replace(16, 3, Hex("040404"));
    r.replace(24, 12, Repeat("FFFF", 6));
    return r;
}

}  // namespace

const QList<ValueRead> &ValueReads()
{
    static const QList<ValueRead> rows = {
        {"READER message mode",
         0x0101,
         "tsReader",
         "btnGetMessageMode",
         Rule(0x0204, Hex("0084FFFFFFFF0000")),
         {Hex("0084FFFFFFFF0000")}},
        {"PulsarS exciter mode",
         0x0105,
         "tsPulsarS",
         "btnGetExciter",
         [](SimDevice &d) { ExciterModel::attach(d).setModeRecord(Hex("0001FFFFFFFFFF00")); },
         {Hex("0001FFFFFFFFFF00")}},
        {"PulsarM channels",
         0x0218,
         "tsPulsarM",
         "btnGetM8",
         [](SimDevice &d) {
             for (int n = 1; n <= 8; ++n)
                 ExciterModel::attach(d).setChannel(n, {true, 0xFFFF, 9, 0xFFFF});
         },
         {Hex("0008000000000000") + Repeat("01FFFF09FFFF0000", 8)}},
        {"module port timing",
         0x0311,
         "tsModuleComm",
         "btnGetCommDelay2",
         [](SimDevice &d) { ModulePortModel::attach(d).setTimingRecord(Hex("FFFFFFFFFFFF0000")); },
         {Hex("FFFFFFFFFFFF0000")}},
        {"Nova DI/DO",
         0x0321,
         "tsNova",
         "btnGetNovaDIDO",
         [](SimDevice &d) { NovaModel::attach(d).setDiDoRecord(WidestNovaDiDo()); },
         {WidestNovaDiDo()}},
        {"Nova door",
         0x8901,
         "tsControllerNova",
         "btnNovaDoorDataGet",
         [](SimDevice &d) { DoorModel::attach(d).setNovaRecord(WidestNovaDoor()); },
         {WidestNovaDoor()}},
        {"LynxD channel",
         0x8462,
         "tsLynxD",
         "btnGetChannel",
         [](SimDevice &d) { LynxModel::attach(d).setRecord(0x6054, Hex("1A00000000000000")); },
         {Hex("1A00000000000000")}},
        {"COMM delays",
         0x0101,
         "tsComm",
         "btnGetCommDelay",
         Rule(0x0005, Hex("FFFFFFFFFFFFFFFF")),
         {Hex("FFFFFFFFFFFFFFFF")}},
        {"READER card mode",
         0x0101,
         "tsReader",
         "btnGetCardMode",
         Rule(0x0203, Hex("0001FFFF00030000")),
         {Hex("0001FFFF00030000")}},
        {"READER interface",
         0x0101,
         "tsReader",
         "btnGetInterface",
         Rule(0x0202, Hex("0200030100000000")),
         {Hex("0200030100000000")}},
        {"KEYPAD keypad",
         0x0103,
         "tsKeypad",
         "btnGetKeypad",
         [](SimDevice &d) { SecurityModel::attach(d).setKeypadRecord(Hex("FF03FFFFFFFF0000")); },
         {Hex("FF03FFFFFFFF0000")}},
        {"KEYPAD PIN error",
         0x0103,
         "tsKeypad",
         "btnGetPinError",
         [](SimDevice &d) { SecurityModel::attach(d).setPinErrorRecord(Hex("FFFFFFFF00010000")); },
         {Hex("FFFFFFFF00010000")}},
        {"module port format",
         0x0311,
         "tsModuleComm",
         "btnGetBaud2",
         [](SimDevice &d) { ModulePortModel::attach(d).setFormatRecord(Hex("0E02010100000000")); },
         {Hex("0E02010100000000")}},
        {"PulsarS area ID",
         0x0105,
         "tsPulsarS",
         "btnGetExID",
         [](SimDevice &d) { ExciterModel::attach(d).setAreaId(0xFFFF); },
         {Hex("FFFF000000000000")}},
        {"Nova touch sensor",
         0x0321,
         "tsNova",
         "btnGetNovaTouchSensor",
         [](SimDevice &d) { NovaModel::attach(d).setTouchRecord(Hex("04000000030000000303000000000000")); },
         {Hex("04000000030000000303000000000000")}},
        {"Nova BT/Orbit",
         0x0321,
         "tsNova",
         "btnGetNovaBtOrbit",
         [](SimDevice &d) { NovaModel::attach(d).setBtOrbitRecord(WidestNovaBtOrbit()); },
         {WidestNovaBtOrbit()}},
        {"Lynx role", 0x8401, "tsLynx", "btnLynxGetMode", Lynx(0x6050, "0100000000000000"), {Hex("0100000000000000")}},
        {"Lynx PAN ID",
         0x8401,
         "tsLynx",
         "btnLynxGetPanId",
         Lynx(0x6051, "FFFF000000000000"),
         {Hex("FFFF000000000000")}},
        {"Lynx channel",
         0x8401,
         "tsLynx",
         "btnLynxGetChannel",
         Lynx(0x6054, "1A00000000000000"),
         {Hex("1A00000000000000")}},
        {"Lynx key",
         0x8401,
         "tsLynx",
         "btnLynxGetKey",
         Lynx(0x6052, "FFEEDDCCBBAA99887766554433221100"),
         {Hex("FFEEDDCCBBAA99887766554433221100")}},
        {"Lynx transmission mode",
         0x8401,
         "tsLynx",
         "btnLynxGetTran",
         Lynx(0x6060, "0100000000000000"),
         {Hex("0100000000000000")}},
        {"Lynx RF idle time",
         0x8401,
         "tsLynx",
         "btnLynxGetIdleTime",
         Lynx(0x6055, "FFFF000000000000"),
         {Hex("FFFF000000000000")}},
        {"Lynx COM idle time",
         0x8401,
         "tsLynx",
         "btnLynxGetComIdleTime",
         Lynx(0x6056, "FFFF000000000000"),
         {Hex("FFFF000000000000")}},
        {"LynxD role",
         0x8462,
         "tsLynxD",
         "btnGetDeviceMode",
         Lynx(0x6050, "0000000000000000"),
         {Hex("0000000000000000")}},
        {"LynxD PAN ID", 0x8462, "tsLynxD", "btnGetPanId", Lynx(0x6051, "FFFF000000000000"), {Hex("FFFF000000000000")}},
        {"LynxD key",
         0x8462,
         "tsLynxD",
         "btnGetAesKey",
         Lynx(0x6052, "FFEEDDCCBBAA99887766554433221100"),
         {Hex("FFEEDDCCBBAA99887766554433221100")}},
        {"Wi-Fi mode",
         0x0711,
         "tsWiFi",
         "btnGetWiFiMode",
         WidestWiFiMode,
         {Hex("000100000100FFFF"), TextRecord(0, kWidestSsid), TextRecord(1, kWidestPassPhrase)}},
        {"Wi-Fi data packing",
         0x0711,
         "tsWiFi",
         "btnGetWiFiDataPacking",
         [](SimDevice &d) { WifiModel::attach(d).setPackingRecord(Hex("FFFF01FF01FF0000")); },
         {Hex("FFFF01FF01FF0000")}},
        {"Wiegand IDs",
         0x0201,
         "tsWiegand",
         "btnWieGetID",
         [](SimDevice &d) {
             for (int ch = 1; ch <= 4; ++ch)
                 WiegandModel::attach(d).setChannelId(ch, 0xFFFF);
         },
         {Hex("FFFFFFFFFFFFFFFF")}},
        {"Wiegand ID from identification",
         0x0201,
         "tsWiegand",
         nullptr,
         [](SimDevice &d) { WiegandModel::attach(d).setChannelId(1, 0xFFFF); },
         {Hex("FFFF000200030004")},
         "btnWieID"},
        {"LOG by index",
         0x8901,
         "tsLog",
         "btnControllerGetLogIndex",
         [](SimDevice &d) { ControllerModel::attach(d).fillLog(3); },
         {}},
        {"COMMON memory", 0x8901, "tsCommon", "btnMemory", [](SimDevice &) {}, {}},
        {"CARD by number",
         0x8901,
         "tsCard",
         "btnCardGet",
         [](SimDevice &d) { ControllerModel::attach(d).fillCards(3); },
         {}},
        {"COMMAND answer", 0x8901, "tsCommand", "btnCommand", [](SimDevice &) {}, {}},
    };
    return rows;
}
