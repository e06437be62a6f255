// The Nova panel's records: touch sensor, DI/DO roles with the two orders of the
// output lists, BT / Orbit with its gain rule, PIN completion and name; the BT card
// write, auto-add and answer.
#include <gtest/gtest.h>

#include <string>

#include "pages/modules/nova_panel_records.h"
#include "records_test_bytes.h"

namespace {

TEST(NovaTouch, IndexesAtTheirBytes)
{
    std::array<uint8_t, kNovaTouchSize> r;
    // Build writes four list indexes into bytes 0, 4, 8 and 9 of the sixteen-byte record; rfidMode
    // reads back from byte 0 and irPower from byte 9.
    ASSERT_FALSE(BuildNovaTouch({4, 3, 2, 1}, r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Hex("04 000000 03 000000 02 01 000000000000"));
    const auto back = DecodeNovaTouch(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rfidMode, 4);
    EXPECT_EQ(back->irPower, 1);
    // The touch key list has four entries, so 4 decodes as -1 while the other fields still decode.
    r[4] = 4;  // one past "DISABLE"
    EXPECT_EQ(DecodeNovaTouch(r.data(), r.size())->touchKey, -1);
    // A record one byte short is refused.
    EXPECT_FALSE(DecodeNovaTouch(r.data(), 15));
    // An RFID mode of 5 is past its list and refused with the combo's name.
    EXPECT_EQ(BuildNovaTouch({5, 0, 0, 0}, r.data())->field, "cmbNovaRFIDMode");
}

TEST(NovaDiDo, RecordAndControllerMode)
{
    NovaDiDoForm f;
    f.patrol = true;
    // 999 = 0x03E7 lands in the sixth DO time, bytes 34 and 35; the other five keep the default 50
    // = 0x0032.
    f.doTimes[5] = "999";
    std::array<uint8_t, kNovaDiDoSize> r;
    ASSERT_FALSE(BuildNovaDiDo(f, r.data()));
    // patrol sets byte 2 to 1; byte 8 holds the RS485 DO1 index and byte 17 the Wiegand DO1 index.
    EXPECT_EQ(Of(r.data(), r.size()), Hex("000001000000 0000 03010000 00000000 00 02 00 0000000000"
                                          "0032 0032 0032 0032 0032 03E7 00000000"));

    // Controller mode puts DO1 of both interfaces on "Auto": index 0 and index 3.
    f.controllerMode = true;
    // Applies the controller-mode tick to the form as a click on the box would: byte 0 becomes 1,
    // byte 8 drops from 3 to 0 and byte 17 moves from 2 to 3.
    NovaControllerModeChecked(f);
    ASSERT_FALSE(BuildNovaDiDo(f, r.data()));
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[8], 0);
    EXPECT_EQ(r[17], 3);

    const auto back = DecodeNovaDiDo(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->controllerMode);
    EXPECT_TRUE(back->patrol);
    EXPECT_FALSE(back->wiegandIn);
    EXPECT_EQ(back->wiegandDo1, 3);
    // The DO time comes back as the same decimal text.
    EXPECT_EQ(back->doTimes[5], "999");
    r[16] = 5;
    // Byte 16 is the message list and 5 is past it; byte 1 = 2 is not 1, so its box reads
    // unticked.
    r[1] = 2;  // only the value 1 ticks a box
    const auto odd = DecodeNovaDiDo(r.data(), r.size());
    EXPECT_EQ(odd->message, -1);
    EXPECT_FALSE(odd->rs485Master);
    // 39 bytes are refused; the record is forty.
    EXPECT_FALSE(DecodeNovaDiDo(r.data(), 39));
}

TEST(NovaDiDo, OneFieldTypedWrongSendsNothing)
{
    const struct {
        const char *field;
        void (*spoil)(NovaDiDoForm &);
    } cases[] = {
        {"edNovaDO3Time", [](NovaDiDoForm &f) { f.doTimes[2] = "x"; }},
        {"edNovaDO6Time", [](NovaDiDoForm &f) { f.doTimes[5] = "65536"; }},
        {"cmbNovaWieDO2", [](NovaDiDoForm &f) { f.wiegandDo2 = -1; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        NovaDiDoForm f;
        c.spoil(f);
        std::array<uint8_t, kNovaDiDoSize> r;
        // The 0xEE fill proves a refusal leaves byte 0 unwritten.
        r.fill(0xEE);
        const auto err = BuildNovaDiDo(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r[0], 0xEE);
    }
}

TEST(NovaBtOrbit, DefaultRecord)
{
    std::array<uint8_t, kNovaBtOrbitSize> r;
    ASSERT_FALSE(BuildNovaBtOrbit({}, r.data()));
    // Default form: RSSI 0x78 = 120, gain 0x0D = 13, BT version 2, PIN 7526 in bytes 16 to 19,
    // four zero bytes, then the sixteen-byte name field from byte 24.
    EXPECT_EQ(Of(r.data(), r.size()),
              Cat(Cat(Hex("00 78 0032 0D 00 0000 00 0000 32 02 00 0000"), Text("7526")),
                  Cat(Cat(Bytes(4), Text("KDKV_84266212")), Bytes(3))));
    const auto back = DecodeNovaBtOrbit(r.data(), r.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rssi, "120");
    EXPECT_EQ(back->gain, "13");
    EXPECT_EQ(back->btVersion, 2);
    EXPECT_EQ(back->btPin, "7526");
    EXPECT_EQ(back->btName, "KDKV_84266212");
}

TEST(NovaBtOrbit, GainAndPinRules)
{
    const struct {
        const char *gain;
        const char *pin;
        uint8_t gainByte;
        const char *pinSent;
    } cases[] = {
        {"0", "", 13, "7526"},   {"20", "12", 13, "1275"},  {"300", "1", 13, "1752"},
        {"5", "9999", 5, "9999"}, {"13", "AB", 13, "AB75"},
    };
    // Gain 0, 20 and 300 go out as 13 while 5 and 13 are kept; a short PIN is completed from the
    // start of 7526, so 12 becomes 1275, 1 becomes 1752, AB becomes AB75, and an empty PIN 7526.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gain);
        NovaBtOrbitForm f;
        f.gain = c.gain;
        f.btPin = c.pin;
        std::array<uint8_t, kNovaBtOrbitSize> r;
        ASSERT_FALSE(BuildNovaBtOrbit(f, r.data()));
        // The gain sits in byte 4 and the PIN's four characters in bytes 16 to 19.
        EXPECT_EQ(r[4], c.gainByte);
        EXPECT_EQ(Of(r.data() + 16, 4), Text(c.pinSent));
    }
    std::array<uint8_t, kNovaBtOrbitSize> a{};
    a[4] = 0;
    // Decoding applies the same rule: bytes 0 and 200 show as 13, 9 as itself.
    EXPECT_EQ(DecodeNovaBtOrbit(a.data(), a.size())->gain, "13");
    a[4] = 200;
    EXPECT_EQ(DecodeNovaBtOrbit(a.data(), a.size())->gain, "13");
    a[4] = 9;
    EXPECT_EQ(DecodeNovaBtOrbit(a.data(), a.size())->gain, "9");
}

TEST(NovaBtOrbit, OneFieldTypedWrongKeepsTheName)
{
    const struct {
        const char *field;
        void (*spoil)(NovaBtOrbitForm &);
    } cases[] = {
        {"edNovaOrbitRSSI", [](NovaBtOrbitForm &f) { f.rssi = "x"; }},
        {"edNovaOrbitRSSI", [](NovaBtOrbitForm &f) { f.rssi = "256"; }},
        {"edNovaOrbitGain", [](NovaBtOrbitForm &f) { f.gain = "-1"; }},
        {"edNovaOrbitExID2", [](NovaBtOrbitForm &f) { f.exciter2 = "70000"; }},
        {"edNovaBTSame", [](NovaBtOrbitForm &f) { f.btSame = ""; }},
        {"edNovaBTPIN", [](NovaBtOrbitForm &f) { f.btPin = "12345"; }},
        {"edNovaBTNAME", [](NovaBtOrbitForm &f) { f.btName = "ABCDEFGHIJKLMNOPQ"; }},
        {"cmbBt3040", [](NovaBtOrbitForm &f) { f.btVersion = 3; }},
    };
    // Cases cover text that is no number, values past a byte or 16 bits, a negative gain, an empty
    // field, a five-character PIN, a seventeen-character name and version 3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        NovaBtOrbitForm f;
        c.spoil(f);
        std::array<uint8_t, kNovaBtOrbitSize> r;
        r.fill(0xEE);
        const auto err = BuildNovaBtOrbit(f, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        // Byte 24, the first byte of the name, stays 0xEE, so a refusal leaves the name unwritten.
        EXPECT_EQ(r[24], 0xEE);
    }
}

TEST(NovaBtOrbit, NameAndPinStopAtTheFirstZero)
{
    std::array<uint8_t, kNovaBtOrbitSize> a{};
    const Bytes pin = Hex("31 00 33 34");
    const Bytes name = Cat(Text("Door"), Cat(Bytes(1), Text("garbage")));
    std::copy(pin.begin(), pin.end(), a.begin() + 16);
    std::copy(name.begin(), name.end(), a.begin() + 24);
    const auto v = DecodeNovaBtOrbit(a.data(), a.size());
    ASSERT_TRUE(v);
    // Decoding the PIN stops at its zero byte after 1.
    EXPECT_EQ(v->btPin, "1");
    EXPECT_EQ(v->btName, "Door");
    std::fill(a.begin() + 24, a.end(), 'N');
    // A name with no zero byte reads all sixteen characters of its field.
    EXPECT_EQ(DecodeNovaBtOrbit(a.data(), a.size())->btName, std::string(16, 'N'));
}

TEST(BtCard, WriteRequest)
{
    BtCardForm f;
    f.btPin = "12";
    f.uid = "1A";
    f.pin = "1234";
    f.admin = true;
    f.clock = ClockSample{2026, 3, 4, 5, 6, 7};
    std::array<uint8_t, kBtCardRequestSize> r;
    ASSERT_FALSE(BuildBtCardWrite(f, r.data()));
    // Write layout: four header bytes, the completed PIN 1275, the UID right-aligned in eight
    // bytes, the card PIN as hex digits padded with FF, the admin flag, the year as a big-endian
    // 16-bit value, then one byte each for month, day, hour, minute and second.
    EXPECT_EQ(Of(r.data(), r.size()),
              Cat(Cat(Hex("010101 00"), Text("1275")),
                  Hex("00000000000000 1A 1234FFFFFFFFFFFF 01 07EA 03 04 05 06 07")));

    f.uid = "0102030405060708";
    ASSERT_FALSE(BuildBtCardWrite(f, r.data()));
    // A sixteen-digit UID fills all eight bytes with no padding.
    EXPECT_EQ(Of(r.data() + 8, 8), Hex("0102030405060708"));
}

TEST(BtCard, WriteRefusals)
{
    const struct {
        const char *field;
        BtCardForm form;
    } cases[] = {
        {"edBTCardUID", {"7526", "1G", "", false, {}}},
        {"edBTCardUID", {"7526", "01020304050607080", "", false, {}}},
        {"edBTCardPIN", {"7526", "1", "12X4", false, {}}},
        {"edBTCardBTPIN", {"75261", "1", "", false, {}}},
    };
    // The refusals: a UID with a non-hex digit, a UID of seventeen digits, a card PIN with a
    // letter, and a five-character BT PIN.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        std::array<uint8_t, kBtCardRequestSize> r;
        r.fill(0xEE);
        const auto err = BuildBtCardWrite(c.form, r.data());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r[0], 0xEE);
    }
}

TEST(BtCard, AutoAddAndAnswer)
{
    std::array<uint8_t, kBtCardRequestSize> r;
    // An empty BT PIN becomes 7526; auto-add differs from the write in byte 1 and leaves the last
    // 24 bytes zero.
    ASSERT_FALSE(BuildBtCardAutoAdd("", r.data()));
    EXPECT_EQ(Of(r.data(), r.size()), Cat(Cat(Hex("013101 00"), Text("7526")), Bytes(24)));
    EXPECT_EQ(BuildBtCardAutoAdd("12345", r.data())->field, "edBTCardBTPIN");

    // Answer layout: six zero bytes, the model in bytes 6 and 7, the serial in bytes 8 to 11, four
    // bytes, then year, month, day, hour, minute, second and a final byte shown in brackets.
    const Bytes a = Hex("000000000000 0603 10020304 00000000 07EA 0C 1F 17 3B 3A 03");
    const auto v = DecodeBtCard(a.data(), a.size());
    ASSERT_TRUE(v);
    // Model and serial are shown as uppercase hex, four and eight digits.
    EXPECT_EQ(v->model, "0603");
    EXPECT_EQ(v->serial, "10020304");
    EXPECT_EQ(v->clock, "2026/12/31 23:59:58 (3)");
    // The 24-byte answer decodes; 23 and 32 bytes are refused.
    EXPECT_FALSE(DecodeBtCard(a.data(), 23));
    EXPECT_FALSE(DecodeBtCard(Cat(a, Bytes(8)).data(), 32));
}

}  // namespace
