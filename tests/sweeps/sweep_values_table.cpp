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
        {"READER message mode", 0x0101, "tsReader", "btnGetMessageMode", "btnSetMessageMode", 0x0204,
         Rule(0x0204, Hex("0084FFFFFFFF0000")), Hex("0084FFFFFFFF0000")},
        {"PulsarS exciter mode", 0x0105, "tsPulsarS", "btnGetExciter", "btnSetExciter", 0x0291,
         [](SimDevice &d) { ExciterModel::attach(d).setModeRecord(Hex("0001FFFFFFFFFF00")); }, Hex("0001FFFFFFFFFF00")},
        {"PulsarM channels", 0x0218, "tsPulsarM", "btnGetM8", "btnSetM8", 0x0294,
         [](SimDevice &d) {
             for (int n = 1; n <= 8; ++n)
                 ExciterModel::attach(d).setChannel(n, {true, 0xFFFF, 9, 0xFFFF});
         },
         Hex("0008000000000000") + Repeat("01FFFF09FFFF0000", 8)},
        {"module port timing", 0x0311, "tsModuleComm", "btnGetCommDelay2", "btnSetCommDelay2", 0x0702,
         [](SimDevice &d) { ModulePortModel::attach(d).setTimingRecord(Hex("FFFFFFFFFFFF0000")); },
         Hex("FFFFFFFFFFFF0000")},
        {"Nova DI/DO", 0x0321, "tsNova", "btnGetNovaDIDO", "btnSetNovaDIDO", 0x0207,
         [](SimDevice &d) { NovaModel::attach(d).setDiDoRecord(WidestNovaDiDo()); }, WidestNovaDiDo()},
        {"Nova door", 0x8901, "tsControllerNova", "btnNovaDoorDataGet", "btnNovaDoorDataSet", 0x8031,
         [](SimDevice &d) { DoorModel::attach(d).setNovaRecord(WidestNovaDoor()); }, WidestNovaDoor()},
        {"LynxD channel", 0x8462, "tsLynxD", "btnGetChannel", "btnSetChannel", 0x6054,
         [](SimDevice &d) { LynxModel::attach(d).setRecord(0x6054, Hex("1A00000000000000")); },
         Hex("1A00000000000000")},
        {"COMM delays", 0x0101, "tsComm", "btnGetCommDelay", "btnSetCommDelay", 0x0005,
         Rule(0x0005, Hex("FFFFFFFFFFFFFFFF")), Hex("FFFFFFFFFFFFFFFF")},
        {"READER card mode", 0x0101, "tsReader", "btnGetCardMode", "btnSetCardMode", 0x0203,
         Rule(0x0203, Hex("0001FFFF00030000")), Hex("0001FFFF00030000")},
        {"READER interface", 0x0101, "tsReader", "btnGetInterface", "btnSetInterface", 0x0202,
         Rule(0x0202, Hex("0200030100000000")), Hex("0200030100000000")},
        {"KEYPAD keypad", 0x0103, "tsKeypad", "btnGetKeypad", "btnSetKeypad", 0x0301,
         [](SimDevice &d) { SecurityModel::attach(d).setKeypadRecord(Hex("FF03FFFFFFFF0000")); },
         Hex("FF03FFFFFFFF0000")},
        {"KEYPAD PIN error", 0x0103, "tsKeypad", "btnGetPinError", "btnSetPinError", 0x0522,
         [](SimDevice &d) { SecurityModel::attach(d).setPinErrorRecord(Hex("FFFFFFFF00010000")); },
         Hex("FFFFFFFF00010000")},
        {"module port format", 0x0311, "tsModuleComm", "btnGetBaud2", "btnSetBaud2", 0x0701,
         [](SimDevice &d) { ModulePortModel::attach(d).setFormatRecord(Hex("0E02010100000000")); },
         Hex("0E02010100000000")},
        {"PulsarS area ID", 0x0105, "tsPulsarS", "btnGetExID", "btnSetExID", 0x0293,
         [](SimDevice &d) { ExciterModel::attach(d).setAreaId(0xFFFF); }, Hex("FFFF000000000000")},
        {"Wiegand IDs", 0x0201, "tsWiegand", "btnWieGetID", "btnWieID", 0x0211,
         [](SimDevice &d) {
             for (int ch = 1; ch <= 4; ++ch)
                 WiegandModel::attach(d).setChannelId(ch, 0xFFFF);
         },
         Hex("FFFFFFFFFFFFFFFF")},
        // Identification copies the module's ID to channel 1; the other channels keep
        // the page's values.
        {"Wiegand ID from identification", 0x0201, "tsWiegand", nullptr, "btnWieID", 0x0211,
         [](SimDevice &d) { WiegandModel::attach(d).setChannelId(1, 0xFFFF); }, Hex("FFFF000200030004")},

        // Reads without a Set.
        {"LOG by index",
         0x8901,
         "tsLog",
         "btnControllerGetLogIndex",
         nullptr,
         0,
         [](SimDevice &d) { ControllerModel::attach(d).fillLog(3); },
         {}},
        {"COMMON memory", 0x8901, "tsCommon", "btnMemory", nullptr, 0, [](SimDevice &) {}, {}},
        {"CARD by number",
         0x8901,
         "tsCard",
         "btnCardGet",
         nullptr,
         0,
         [](SimDevice &d) { ControllerModel::attach(d).fillCards(3); },
         {}},
        {"COMMAND answer", 0x8901, "tsCommand", "btnCommand", nullptr, 0, [](SimDevice &) {}, {}},
    };
    return rows;
}
