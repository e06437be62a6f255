/*
 * Builds the table the value sweeps iterate over. Each ValueRead row gives a name, a device model
 * number, the page, its Get button, a loader that prepares the simulated device (for most rows
 * with values at their widest) and the records the page is expected to send back; one row names a
 * further button in place of a Get. The helpers in the unnamed namespace build those records byte
 * by byte, so a loader and its expected record come from the same bytes. ValueReads builds the
 * list once, and the sweeps address rows by index, so the order of the rows fixes the numbering of
 * the test rows.
 */
#include "sweep_values_table.h"

#include "controller_model.h"
#include "dido_model.h"
#include "display_model.h"
#include "door_model.h"
#include "exciter_model.h"
#include "fingerprint_model.h"
#include "lynx_model.h"
#include "module_port_model.h"
#include "nova_model.h"
#include "orbit_model.h"
#include "pages/modules/lynxd_orbit_records.h"
#include "security_model.h"
#include "sim_device.h"
#include "sweep_values_support.h"
#include "uhf_model.h"
#include "wiegand_model.h"
#include "wifi_model.h"

namespace {

// A settings record answered by the device's Get/Set rule.
std::function<void(SimDevice &)> Rule(uint16_t command, QByteArray record)
{
    // The record is captured by value, so the loader can run later, on any SimDevice, and load the
    // same bytes each time; every row that uses Rule expects back exactly the record it loaded.
    return [command, record](SimDevice &d) { d.setRecord(command, record); };
}

QByteArray Repeat(const char *hex, int times)
{
    // Repeat("FFFF", 6) gives twelve FF bytes, the six DO times of WidestNovaDiDo; Repeat("173B",
    // 8) gives the eight 23:59 times of WidestApbTimes.
    return Hex(hex).repeated(times);
}

// The Nova door record at its widest: the last item of every list, every flag, a
// duress PIN of every digit, the time-out FFFF (65535).
QByteArray WidestNovaDoor()
{
    // Starts from an all-zero record of the Nova size, so bytes not replaced below, such as 21 to
    // 23 and 28 to 39, stay zero; each replace writes exactly as many bytes as it removes, so the
    // size never changes.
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
    // The hex is decoded once, when the row is built, in the lambda's capture; each run of the
    // loader attaches the Lynx model to the device and sets that command's record.
    return [command, record = Hex(hex)](SimDevice &d) { LynxModel::attach(d).setRecord(command, record); };
}

// The Nova panel's BT / Orbit record: the last list items, numbers at their widest, a
// four-character BT PIN and a BT name of the full 16 characters.
QByteArray WidestNovaBtOrbit()
{
    // Sixteen bytes of settings, the four PIN digits, four zero bytes and sixteen name characters
    // make a 40-byte record.
    return Hex("03FFFFFF0D00FFFF020000FF0200FFFF") + QByteArray("9999") + QByteArray(4, '\0') +
           QByteArray("ABCDEFGHIJKLMNOP");
}

// The Wi-Fi module's mode at its widest (reboot time 65535) with a network name and a
// pass phrase of the full 32 characters.
const QByteArray kWidestSsid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
// Both texts are exactly 32 characters, and the loader and the row's expected TextRecords use the
// same constants, so the loaded and expected texts cannot drift apart.
const QByteArray kWidestPassPhrase = "0123456789abcdefghijklmnopqrstuv";

void WidestWiFiMode(SimDevice &d)
{
    // The mode record and both texts go into the same attached model; the row expects them back as
    // mode record, then text 0, then text 1.
    WifiModel &wifi = WifiModel::attach(d);
    wifi.setModeRecord(Hex("000100000100FFFF"));
    wifi.setText(0, kWidestSsid);
    wifi.setText(1, kWidestPassPhrase);
}

// A Wi-Fi text record: selector, seven zeros, the text.
QByteArray TextRecord(char selector, const QByteArray &text)
{
    // For the network name this gives one selector byte 00, seven zero bytes and 32 text bytes, 40
    // bytes in all; the selector matches the slot that setText used.
    return QByteArray(1, selector) + QByteArray(7, '\0') + text;
}

// The Nova panel's DI/DO record: every flag, the last list items, six DO times of FFFF.
QByteArray WidestNovaDiDo()
{
    // Six flags 01 go at bytes 0 to 5, four list items 04 at 8 to 11 and three at 16 to 18, then
    // six FFFF times at 24 to 35; the gaps stay zero.
    QByteArray r(NovaModel::kDiDoSize, '\0');
    r.replace(0, 6, Hex("010101010101"));
    r.replace(8, 4, Hex("04040404"));
    r.replace(16, 3, Hex("040404"));
    r.replace(24, 12, Repeat("FFFF", 6));
    return r;
}


// ---- DISPLAY -------------------------------------------------------------------------

// A display parameter at `value`; its Set: 01, the parameter, 00, the value, four zeros.
std::function<void(SimDevice &)> DisplayParameter(uint8_t number, uint8_t value)
{
    // The loader sets the parameter in the display model, while DisplaySet builds the record the
    // row expects, from the same number and value.
    return [number, value](SimDevice &d) { DisplayModel::attach(d).setParameter(number, value); };
}

QByteArray DisplaySet(uint8_t number, uint8_t value)
{
    // DisplaySet(21, 255), the show-delay row, gives 01 15 00 FF 00 00 00 00: byte 1 holds the
    // parameter number and byte 3 the value.
    QByteArray r(8, '\0');
    r[0] = 1;
    r[1] = char(number);
    r[3] = char(value);
    return r;
}

// Display texts are UTF-16, big-endian, zero-filled to the slot's bytes. Every slot is
// filled to its last character, with characters past Latin-1.
QString FullText(int chars)
{
    // Repeated four times and cut, the pattern gives exactly chars characters as long as the four
    // copies are long enough; it mixes ASCII with characters from several scripts.
    const QString pattern = QStringLiteral("Tür门禁ÄÖÜ-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ абвгд ΩΣ€");
    return pattern.repeated(4).left(chars);
}

QByteArray DisplayTextRecord(uint8_t slot, const QString &text)
{
    // The slot number sits in byte 1 of the eight-byte header. Each QChar then adds its high byte
    // first, and leftJustified pads with zeros up to the slot's size but does not cut a longer
    // text.
    QByteArray r(8, '\0');
    r[1] = char(slot);
    for (const QChar c : text) {
        r += char(c.unicode() >> 8);
        r += char(c.unicode() & 0xFF);
    }
    return r.leftJustified(8 + DisplayModel::slotBytes(slot), '\0');
}

std::function<void(SimDevice &)> DisplayText(int slot)
{
    // The loader and DisplayTextSent both ask FullText for half the slot's bytes, since each
    // UTF-16 character takes two bytes, so both sides use the same characters.
    return [slot](SimDevice &d) { DisplayModel::attach(d).setText(slot, FullText(DisplayModel::slotBytes(slot) / 2)); };
}

QByteArray DisplayTextSent(int slot)
{
    return DisplayTextRecord(uint8_t(slot), FullText(DisplayModel::slotBytes(slot) / 2));
}

// ---- UHF -----------------------------------------------------------------------------

// A text command as the reader carries it: its length with the CR, the text, CR, zeros
// to whole 8-byte blocks.
QByteArray UhfText(const QByteArray &text)
{
    // UhfText("N1,1B") gives 00 06, the five characters and CR, eight bytes in all; (8 + 7) / 8 *
    // 8 is 8, so nothing is padded, while a nine-byte result would be padded to 16.
    QByteArray r;
    r += char(0);
    r += char(text.size() + 1);
    r += text + '\r';
    return r.leftJustified((r.size() + 7) / 8 * 8, '\0');
}

// ---- Fingerprint ---------------------------------------------------------------------

constexpr uint64_t kWidestFingerUid = 0xF1E2D3C4B5A69788ull;

// The UID as the reader carries it: least significant byte first.
QByteArray FingerUid()
{
    QByteArray r;
    // Shifting by 8 × i takes the bytes from the low end, so the UID 0xF1E2D3C4B5A69788 becomes 88
    // 97 A6 B5 C4 D3 E2 F1.
    for (int i = 0; i < 8; ++i)
        r += char(kWidestFingerUid >> (8 * i));
    return r;
}

// Every byte value, in a slot's 504 template bytes.
QByteArray FullTemplate()
{
    QByteArray t;
    // Byte i is 255 minus i mod 256, so the bytes count down from FF to 00 over the first 256 and
    // then start again at FF.
    for (int i = 0; i < FingerprintModel::kTemplateSize; ++i)
        t += char(255 - i % 256);
    return t;
}

void LoadFingerSlot(SimDevice &d)
{
    // The fingerprint UID and template rows both load slot 1 this way: in use, the duress kind,
    // the widest UID and the full template.
    FingerprintModel::attach(d).setSlot(1, {true, FingerprintModel::kDuress, kWidestFingerUid, FullTemplate()});
}

// Sixteen bytes: eight of facility code, then eight zeros; the same constant is loaded and
// expected back.
const QByteArray kWidestFacility = Hex("EFCDAB9078563412") + QByteArray(8, '\0');

void LoadFacility(SimDevice &d)
{
    // The reader's facility code has no setter: it is set as the tool sets it.
    SimRequest set;
    // The request goes through the model's own handler, the path a Set from the tool takes, so the
    // model stores the code as it would from the page.
    set.command = FingerprintModel::kFacility;
    set.data = kWidestFacility;
    FingerprintModel::attach(d).handle(set);
}

// ---- Orbit ---------------------------------------------------------------------------

QByteArray OrbitSet(OrbitValue value, uint8_t byte)
{
    // BuildOrbitSet fills a fixed array of kOrbitSetSize bytes, and the QByteArray is built from
    // that array with the size given explicitly.
    uint8_t rec[kOrbitSetSize];
    BuildOrbitSet(value, byte, rec);
    return QByteArray(reinterpret_cast<const char *>(rec), int(kOrbitSetSize));
}

// ---- Controller ----------------------------------------------------------------------

// The controller data at its widest: Show ASCII, Wiegand ports 255, both log masks FFFF;
// bytes 1 and 4 hold the fixed values the controller expects.
QByteArray WidestControllerData()
{
    // Bytes 1 and 4 carry the fixed values, byte 7 is set to 01 and bytes 16 to 23 hold the log
    // masks; everything else stays zero.
    QByteArray r(DoorModel::kControllerDataSize, '\0');
    r[1] = 0x1E;
    r[4] = 0x01;
    r[7] = 0x01;
    r.replace(16, 8, Hex("FFFFFFFFFFFFFFFF"));
    return r;
}

// Door 1 at its widest: every output and input mask FFFF, lock time 65535, every flag,
// the filled areas the controller keeps at FF, and a name of the full 8 bytes with a
// character past ASCII (Windows-1252, the English tool's code page).
QByteArray WidestDoor()
{
    // Byte 0 is 01 for door 1, and the name fills bytes 80 to 87. The name's QByteArray is built
    // with an explicit count of 8, so the 0xFC byte is kept as one raw byte.
    QByteArray r(DoorModel::kDoorRecordSize, '\0');
    r[0] = 1;
    r.replace(2, 4, Hex("FFFFFFFF"));
    r.replace(13, 3, Hex("FFFF01"));
    r.replace(24, 6, Hex("FFFFFFFFFFFF"));
    r.replace(32, 3, Hex("FFFF01"));
    r[71] = 1;
    r.replace(72, 8, Hex("FFFFFFFFFFFFFFFF"));
    r.replace(80, 8, QByteArray("T\xFCr-Ost1", 8));
    return r;
}

// Door 1's time zone: mode and week mask FF, both times 23:59.
QByteArray WidestDoorTimezone()
{
    // Bytes 8 to 11 are 17 3B 17 3B, hex for 23 and 59, so both times read 23:59; bytes 0 to 2
    // hold 01 FF FF.
    QByteArray r(DoorModel::kTimezoneRecordSize, '\0');
    r.replace(0, 3, Hex("01FFFF"));
    r.replace(8, 4, Hex("173B173B"));
    return r;
}

// The APB reset times: enabled, all eight times on at 23:59, with the fixed bytes.
QByteArray WidestApbTimes()
{
    // Four header bytes, twenty 01 bytes at 4 to 23 and eight 23:59 times at 24 to 39 fill the
    // record's first forty bytes.
    QByteArray r(DoorModel::kApbTimesRecordSize, '\0');
    r.replace(0, 4, Hex("01001E3C"));
    r.replace(4, 20, QByteArray(20, '\x01'));
    r.replace(24, 16, Repeat("173B", 8));
    return r;
}

}  // namespace

const QList<ValueRead> &ValueReads()
{
    // This is a function-local static: it is built on the first call and shared by every later
    // one, so the row index a data function stores still names the same row when its test runs.
    // Rows with a null Get are skipped by the stale-value sweep.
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
             // Each of the eight channels gets {true, FFFF, 9, FFFF}. After its eight-byte header,
             // the expected record shows this as 01 FFFF 09 FFFF 0000, repeated eight times.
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
             // Four channel IDs of FFFF, two bytes each, make the expected record eight FF bytes.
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
        {"DI/DO NO/NC",
         0x0101,
         "tsDIDO",
         "btnGetDIDONoNc",
         [](SimDevice &d) { DidoModel::attach(d).setNoNcRecord(Hex("0101FFFFFFFFFFFF")); },
         {Hex("0101FFFFFFFFFFFF")}},
        {"DISPLAY language", 0x0121, "tsDisplay", "btnGetLanguage", DisplayParameter(1, 2), {DisplaySet(1, 2)}},
        {"DISPLAY encoding", 0x0121, "tsDisplay", "btnGetEncode", DisplayParameter(2, 2), {DisplaySet(2, 2)}},
        {"DISPLAY hour mode", 0x0121, "tsDisplay", "btnGetHour", DisplayParameter(3, 1), {DisplaySet(3, 1)}},
        {"DISPLAY date type", 0x0121, "tsDisplay", "btnGetDateType", DisplayParameter(18, 2), {DisplaySet(18, 2)}},
        {"DISPLAY title mode", 0x0121, "tsDisplay", "btnGetTitleMode", DisplayParameter(17, 3), {DisplaySet(17, 3)}},
        {"DISPLAY UID display", 0x0121, "tsDisplay", "btnGetShowUid", DisplayParameter(20, 3), {DisplaySet(20, 3)}},
        {"DISPLAY status display",
         0x0121,
         "tsDisplay",
         "btnGetShowStatus",
         DisplayParameter(19, 3),
         {DisplaySet(19, 3)}},
        {"DISPLAY show delay", 0x0121, "tsDisplay", "btnGetShowDelay", DisplayParameter(21, 255), {DisplaySet(21, 255)}},
        {"DISPLAY volumes",
         0x0121,
         "tsDisplay",
         "btnGetVolume",
         [](SimDevice &d) {
             // Both volume parameters are set to 9, and the row expects two Sets: parameter 4
             // first, then parameter 5.
             DisplayModel::attach(d).setParameter(4, 9);
             DisplayModel::attach(d).setParameter(5, 9);
         },
         {DisplaySet(4, 9), DisplaySet(5, 9)}},
        // Title mode "Auto" would not show a title: its Set first selects the mode that does.
        {"DISPLAY title 1", 0x0121, "tsDisplay", "btnGetTitle", DisplayText(0), {DisplaySet(17, 1), DisplayTextSent(0)}},
        {"DISPLAY title 2", 0x0121, "tsDisplay", "btnGetTitle2", DisplayText(1), {DisplaySet(17, 2), DisplayTextSent(1)}},
        {"DISPLAY title message", 0x0121, "tsDisplay", "btnGetTitle3", DisplayText(2), {DisplayTextSent(2)}},
        // The mode list keeps its own choice (EPC, byte 0); Reverse and ID Check share one
        // flag byte, Reverse winning, so 01 is the widest flag that comes back.
        {"UHF ID block",
         0x0681,
         "tsUHF",
         "btnUHF_GetAutoBlock",
         [](SimDevice &d) { UhfModel::attach(d).setIdBlockRecord(Hex("0027080F100103FF")); },
         {Hex("0027080F100103FF")}},
        {"UHF power",
         0x0681,
         "tsUHF",
         "btnGetPower",
         [](SimDevice &d) { UhfModel::attach(d).setPower(UhfModel::kPowerMax); },
         {UhfText("N1,1B")}},
        {"UHF band",
         0x0681,
         "tsUHF",
         "btnGetFrequency",
         [](SimDevice &d) { UhfModel::attach(d).setBand(UhfModel::kBands); },
         {UhfText("N5,05")}},
        {"Fingerprint UID",
         0x0131,
         "tsFingerprint",
         "btnGetFingerID",
         LoadFingerSlot,
         {Hex("0003000000010002") + FingerUid()}},
        {"Fingerprint facility", 0x0131, "tsFingerprint", "btnGetFingerFacility", LoadFacility, {kWidestFacility}},
        {"Fingerprint template",
         0x0131,
         "tsFingerprint",
         "btnGetTemplate",
         LoadFingerSlot,
         {Hex("0000000100020000") + FingerUid() + FullTemplate()}},
        {"MIFARE ID sector", 0x0102, "tsMifare", "btnGetM1IDSector", Rule(0x0401, Hex("0127030F08010300")),
         {Hex("0127030F08010300")}},
        {"WIEGAND mode",
         0x0201,
         "tsWiegand",
         "btnWieGetMode",
         [](SimDevice &d) { WiegandModel::attach(d).setModeRecord(Hex("0101030101000000")); },
         {Hex("0101030101000000")}},
        {"Orbit send mode",
         0x8472,
         "tsOrbit",
         "btnGuestMode_GET",
         [](SimDevice &d) { OrbitModel::attach(d).sendMode = '3'; },
         {OrbitSet(OrbitValue::SendMode, '3')}},
        {"Orbit RSSI filter",
         0x8472,
         "tsOrbit",
         "btnGuestRssi_GET",
         [](SimDevice &d) { OrbitModel::attach(d).rssiFilter = 0xFF; },
         {OrbitSet(OrbitValue::Rssi, 0xFF)}},
        {"Orbit tag versions",
         0x8472,
         "tsOrbit",
         "btnGuestVer_GET",
         [](SimDevice &d) { OrbitModel::attach(d).versionMask = 0x07; },
         {OrbitSet(OrbitValue::VersionFilter, 0x07)}},
        {"Orbit gain",
         0x8472,
         "tsOrbit",
         "btnGainLevel_GET",
         [](SimDevice &d) { OrbitModel::attach(d).gain = 0xC7; },
         {OrbitSet(OrbitValue::Gain, 0xC7)}},
        {"Controller data",
         0x8901,
         "tsController",
         "btnGetControllerData",
         [](SimDevice &d) { DoorModel::attach(d).setControllerData(WidestControllerData()); },
         {WidestControllerData()}},
        {"Controller mode",
         0x8901,
         "tsController",
         "btnGetControllerMode",
         [](SimDevice &d) { DoorModel::attach(d).controllerMode = 4; },
         {Hex("04000000000055AA")}},
        {"Controller door",
         0x8901,
         "tsController",
         "btnGetDoorData",
         [](SimDevice &d) { DoorModel::attach(d).setDoorRecord(1, WidestDoor()); },
         {WidestDoor()}},
        {"Controller door numbers",
         0x8901,
         "tsController",
         "btnGetDoorAccessNumber",
         [](SimDevice &d) { DoorModel::attach(d).setDoorNumbers(1, {0xFFFF, 0xFFFF}); },
         {Hex("0101FFFFFFFF0000")}},
        {"Controller door time zone",
         0x8901,
         "tsController",
         "btnGetDoorTimezoneNo",
         [](SimDevice &d) { DoorModel::attach(d).setDoorTimezone(1, WidestDoorTimezone()); },
         {WidestDoorTimezone()}},
        {"Controller APB reset times",
         0x8901,
         "tsController",
         "btnGetApbReset",
         [](SimDevice &d) { DoorModel::attach(d).setApbResetTimes(WidestApbTimes()); },
         {WidestApbTimes()}},
        {"SECURITY link PIN", 0x0101, "tsSecurity", "btnGetPIN", [](SimDevice &d) { d.setPin(0xFFFF); }, {}},
        {"COMM serial format",
         0x0101,
         "tsComm",
         "btnGetBaudrate",
         Rule(0x0004, Hex("0E02080200000000")),
         {Hex("0E02080200000000")}},
        {"COMM auto mode",
         0x0101,
         "tsComm",
         "btnGetAutoMode",
         Rule(0x0110, Hex("BF2FFFFFFFFF0000")),
         {Hex("BF2FFFFFFFFF0000")}},
        // READER's delay boxes show the delays Get read: the Set sends them back.
        {"PulsarS message mode",
         0x0105,
         "tsPulsarS",
         "btnGetMessageMode2",
         Rule(0x0204, Hex("0086FFFFFFFF0000")),
         {Hex("0086FFFFFFFF0000")}},
        {"PulsarM mode",
         0x0218,
         "tsPulsarM",
         "btnGetM8Mode",
         [](SimDevice &d) { ExciterModel::attach(d).setM8Mode(1); },
         {Hex("0100000000000000")}},
        {"Wi-Fi TCP/IP",
         0x0711,
         "tsWiFi",
         "btnGetWiFiTCPIP",
         [](SimDevice &d) {
             // The address record, link records 0, 1 and 3 and link kind 3 are loaded; the row
             // expects the four records back in the same order as they are set here.
             WifiModel &wifi = WifiModel::attach(d);
             wifi.setAddressRecord(Hex("00000000FFFFFFFFFFFFFFFFFFFFFFFF"));
             wifi.setLinkRecord(0, Hex("0000000000000000FFFF000000000000"));
             wifi.setLinkRecord(1, Hex("0100000000000000FFFFFFFFFFFFFFFF"));
             wifi.setLinkRecord(3, Hex("0301000000000000FFFFFFFFFFFFFFFF"));
             wifi.setLinkKind(3);
         },
         {Hex("00000000FFFFFFFFFFFFFFFFFFFFFFFF"), Hex("0000000000000000FFFF000000000000"),
          Hex("0100000000000000FFFFFFFFFFFFFFFF"), Hex("0301000000000000FFFFFFFFFFFFFFFF")}},
        {"Lynx ID mode",
         0x8401,
         "tsLynx",
         "btnLynxGetIdMode",
         Lynx(0x6061, "01010E2200000000"),
         {Hex("01010E2200000000")}},
        {"LynxD device type",
         0x8462,
         "tsLynxD",
         "btnGetDeviceType",
         Lynx(0x6062, "0500000000000000"),
         {Hex("0500000000000000")}},
        {"COMMON device ID", 0x8901, "tsCommon", "btnGetID", [](SimDevice &d) { d.setId(0xFFFF); }, {}},
        {"Lynx device information",
         0x8401,
         "tsLynx",
         "btnLynxGetDeviceInfo",
         [](SimDevice &d) {
             // Device information is loaded from several parts: state 10, RSSI -128, and the PAN
             // ID and channel records. The row's expected list is empty.
             LynxModel &lynx = LynxModel::attach(d);
             lynx.setState(10);
             lynx.setRssi(-128);
             lynx.setRecord(0x6051, Hex("FFFF000000000000"));
             lynx.setRecord(0x6054, Hex("1A00000000000000"));
         },
         {}},
        {"Lynx outputs",
         0x8401,
         "tsLynx",
         "btnLynxGetDo",
         [](SimDevice &d) {
             // Both outputs on, as the tool switches them.
             for (const char *one : {"3031000000000000", "3131000000000000"}) {
                 // No setter is used for the outputs. Each request goes to the model's handler
                 // with command 0x6012, one request per output, as the page would send it.
                 SimRequest on;
                 on.command = 0x6012;
                 on.data = Hex(one);
                 LynxModel::attach(d).handle(on);
             }
         },
         {}},
        {"Clock", 0x8901, "tsClock", "btnGetClock", [](SimDevice &) {}, {}},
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
    // The list is returned by reference to the static, so callers never copy the table and may
    // hold the reference for the whole run.
    return rows;
}
