#pragma once
// NOVA and BT CARD: the wall-box panel's touch key, IR sensor and read trigger, its
// DI/DO roles and relay times, its Bluetooth and Orbit tag reception, and the
// Bluetooth card command that writes a card, reads the panel's model, serial number
// and clock back, or starts the automatic card adding. Request builders, answer
// decoders and the typed-text checks, Qt-free.
//
// One field typed wrong refuses the whole set (naming its control): a stand-in record
// would rename the panel or reset fields the user did not touch.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kBtCard = 0x0105;
constexpr uint16_t kNovaTouch = 0x0205;
constexpr uint16_t kNovaBtOrbit = 0x0206;
constexpr uint16_t kNovaDiDo = 0x0207;

constexpr size_t kNovaTouchSize = 16;
constexpr size_t kNovaDiDoSize = 40;
constexpr size_t kNovaBtOrbitSize = 40;
constexpr size_t kBtCardRequestSize = 32;
constexpr size_t kBtCardAnswerSize = 24;

// ---- Touch sensor ----------------------------------------------------------------------

constexpr int kNovaRfidModeItems = 5;  // "Auto", "Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Off"
constexpr int kNovaTriggerItems = 4;   // "CALL", "DI4", "DI5", "DISABLE"
constexpr int kNovaIrPowerItems = 4;   // "100%", "50%", "25%", "10%"

struct NovaTouchForm {
    ListChoice rfidMode = 0;  // cmbNovaRFIDMode
    ListChoice touchKey = 0;  // cmbNovaTouchKey
    ListChoice irSensor = 1;  // cmbNovaIRSensor
    ListChoice irPower = 3;   // cmbNovaIRPower
};
// The four indexes at bytes 0, 4, 8 and 9, the rest 0x00.
std::optional<FieldError> BuildNovaTouch(const NovaTouchForm &f, uint8_t out[kNovaTouchSize]);
// Exactly 16 bytes; a byte outside its list reads as -1 (no selection).
std::optional<NovaTouchForm> DecodeNovaTouch(const uint8_t *d, size_t length);

// ---- DI/DO mode --------------------------------------------------------------------------

// The RS-485 output lists start with "Auto"; the Wiegand output lists hold the same
// choices in another order, with "Auto" at index 3.
constexpr int kNovaOutputItems = 5;
constexpr int kNovaRs485Auto = 0;
constexpr int kNovaWiegandAuto = 3;
constexpr int kNovaMessageItems = 5;  // "LEDGI", "LEDRI", "BEEPI", "DO1", "DO2"
constexpr size_t kNovaDoTimes = 6;

struct NovaDiDoForm {
    bool controllerMode = false;  // chkNovaControllerMode
    bool rs485Master = false;     // chkNovaRS485Master
    bool patrol = false;          // chkNovaPatrolMode
    bool bCardFree = false;       // chkNovaBCardMode
    bool orbitDirect = false;     // chkNovaOrbitDirectMode
    bool wiegandIn = false;       // chkNovaWieIn
    ListChoice rs485Do1 = 3;             // cmbNovaRS485DO1
    ListChoice rs485Do2 = 1;             // cmbNovaRS485DO2
    ListChoice rs485Do3 = 0;             // cmbNovaRS485DO3
    ListChoice rs485Do4 = 0;             // cmbNovaRS485DO4
    ListChoice message = 0;              // cmbNovaMessage
    ListChoice wiegandDo1 = 2;           // cmbNovaWieDO1
    ListChoice wiegandDo2 = 0;           // cmbNovaWieDO2
    std::array<std::string, kNovaDoTimes> doTimes{"50", "50", "50", "50", "50", "50"};  // edNovaDO<n>Time, x0.1 s
};

// Checking "Controller Mode" hands DO1 of both interfaces to the controller: both
// lists go to "Auto". Unchecking changes nothing.
void NovaControllerModeChecked(NovaDiDoForm &f);

// Flags 0-5 (1/0), RS-485 lists 8-11, message 16, Wiegand lists 17-18, the six times
// (16 bits) from byte 24, the rest 0x00. A time that is not a number or does not fit
// 16 bits, or a list without a selection, refuses the set.
std::optional<FieldError> BuildNovaDiDo(const NovaDiDoForm &f, uint8_t out[kNovaDiDoSize]);
// Exactly 40 bytes: a flag is ticked by the value 1; times in decimal.
std::optional<NovaDiDoForm> DecodeNovaDiDo(const uint8_t *d, size_t length);

// ---- BT / Orbit ---------------------------------------------------------------------------

constexpr int kNovaOrbitModeItems = 4;  // "Key", "Auto", "IR Sensor", "Off"
constexpr int kNovaBtModeItems = 3;     // "Auto", "IR Sensor", "Off"
constexpr int kNovaBtVersionItems = 3;  // "BT 3.0+4.0", "BT 3.0", "BT 4.0"
constexpr uint8_t kNovaGainMax = 13;
constexpr size_t kNovaBtPinSize = 4;
constexpr size_t kNovaBtNameSize = 16;
// What a short BT PIN is completed from.
constexpr std::string_view kNovaDefaultBtPin = "7526";

struct NovaBtOrbitForm {
    ListChoice orbitMode = 0;                    // cmbNovaOrbit
    std::string rssi = "120";             // edNovaOrbitRSSI, byte
    std::string same = "50";              // edNovaOrbitSame, 16 bits
    std::string gain = "13";              // edNovaOrbitGain
    std::string exciter1 = "0";           // edNovaOrbitExID1, 16 bits
    ListChoice btMode = 0;                       // cmbNovaBtMode
    std::string btSame = "50";            // edNovaBTSame, byte
    ListChoice btVersion = 2;                    // cmbBt3040
    std::string exciter2 = "0";           // edNovaOrbitExID2, 16 bits
    std::string btPin = "7526";           // edNovaBTPIN
    std::string btName = "KDKV_84266212"; // edNovaBTNAME
};

// The gain the panel takes: 0 and anything above 13 mean 13.
uint8_t NovaGain(uint32_t gain);

// Orbit mode 0, RSSI 1, Same 2-3, gain 4, exciter ID 6-7, BT mode 8, BT Same 11, BT
// version 12, exciter ID 14-15, BT PIN 16-19 (the typed PIN completed from "7526"),
// BT name 24-39 (zero-filled). A number that does not convert or fit (a negative
// gain), a PIN longer than 4 or a name longer than 16 characters refuses the set.
std::optional<FieldError> BuildNovaBtOrbit(const NovaBtOrbitForm &f, uint8_t out[kNovaBtOrbitSize]);
// Exactly 40 bytes: numbers in decimal (gain 0 or above 13 as "13"); PIN and name up
// to their first zero byte.
std::optional<NovaBtOrbitForm> DecodeNovaBtOrbit(const uint8_t *d, size_t length);

// ---- BT card --------------------------------------------------------------------------------

struct BtCardForm {
    std::string btPin = "7526";             // edBTCardBTPIN
    std::string uid = "0000000000000001";   // edBTCardUID, up to 16 hexadecimal digits
    std::string pin;                        // edBTCardPIN, up to 16 digits
    bool admin = false;                     // chkBTCardAdmin
    ClockSample clock;                      // the PC clock sample
};

// Write card: 01 01 01 00, BT PIN 4-7, UID 8-15 (most significant byte first, the
// typed digits right-aligned), card PIN 16-23 (packed, F-padded), admin 24, the clock
// 25-31 (year, month, day, hour, minute, second). A field typed wrong refuses it.
std::optional<FieldError> BuildBtCardWrite(const BtCardForm &f, uint8_t out[kBtCardRequestSize]);
// Automatic card adding: 01 31 01 00, BT PIN 4-7, the rest 0x00.
std::optional<FieldError> BuildBtCardAutoAdd(std::string_view btPin,
                                             uint8_t out[kBtCardRequestSize]);

struct BtCardAnswer {
    std::string model;   // bytes 6-7, "%04X"
    std::string serial;  // bytes 8-11, "%08X"
    std::string clock;   // bytes 16-23, "%04d/%02d/%02d %02d:%02d:%02d (%d)"
};
// Exactly 24 bytes.
std::optional<BtCardAnswer> DecodeBtCard(const uint8_t *d, size_t length);
