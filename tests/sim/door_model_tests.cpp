// The simulated controller's doors, anti-passback and remote side, driven with
// hand-written request data: the record forms a command carries by length, the state
// one command leaves for another, and the requests the controller refuses.
#include <QTest>

#include "controller_model.h"
#include "door_model.h"
#include "sim_bytes.h"
#include "sim_device.h"
#include "sim_test_frames.h"

namespace {

// Holds a simulated device with the door model attached. doors and ctl are references taken from
// attach and controller(), and members start in declaration order, so device exists before they
// are bound.
struct Controller {
    SimDevice device;
    DoorModel &doors = DoorModel::attach(device);
    ControllerModel &ctl = doors.controller();

    // Sends one request with data written as hex. When execute gives no answer, value_or yields
    // status 0xFFFF and empty data, which no check here expects, so the check fails instead of
    // reading an empty optional.
    SimAnswer ask(uint16_t command, const char *hex)
    {
        SimRequest r;
        r.command = command;
        r.data = hexBytes(hex);
        const auto a = device.execute(r);
        return a.value_or(SimAnswer{0xFFFF, {}});
    }
};

}  // namespace

// Each private slot is one test case; the .moc include at the end of the file supplies the
// meta-object code this class needs.
class DoorModelTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void doorDataFormsByLength();
    void doorDisableIsTheRecordsFlag();
    void currentNumberKeepsAccessNumber();
    void apbPerCardNeedsTheCard();
    void apbAllCardsReachEveryCard();
    void remoteOutputsAndDoorStates();
    void cardTableByUid();
};

namespace {

// A card add request by UID (slot 0) or into a slot.
QByteArray CardAddRequest(uint32_t slot, uint64_t uid)
{
    // Every add in cardTableByUid uses this layout: byte 0 is 1, a 32-bit slot at offset 8, the
    // UID from offset 12, and zeros up to 96 bytes.
    QByteArray d(96, '\0');
    d[0] = 1;
    Put32(d, 8, slot);
    PutUid(d, 12, uid);
    return d;
}

}  // namespace

// One request on a factory-fresh controller (four doors, no cards) and its answer.
void DoorModelTests::answers_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    // Only these two statuses appear in the table, and every refused row expects empty answer
    // data.
    const int ok = SimStatus::Ok, refused = SimStatus::DataError;
    QTest::newRow("door 5 of 4") << 0x8031 << hexBytes("05 00000000000000") << refused << QByteArray();
    // Length alone decides here. The model takes 0, 8, 88 or 128 bytes (see
    // doorDataFormsByLength), so 40 bytes is refused whatever they hold.
    QTest::newRow("door data of 40 bytes") << 0x8031 << QByteArray(40, '\0') << refused << QByteArray();
    QTest::newRow("time zone get") << 0x8037 << hexBytes("02 00000000000000") << ok
                                   << hexBytes("0201FF 0000000000 0000173B") + QByteArray(28, '\0');
    QTest::newRow("time zone 24:00 refused") << 0x8037
                                             << hexBytes("0201FF 0000000000 18000000") + QByteArray(28, '\0')
                                             << refused << QByteArray();
    QTest::newRow("numbers unknown sub-command") << 0x8039 << hexBytes("01 03 000000000000") << refused << QByteArray();
    QTest::newRow("APB times factory") << 0x8034 << QByteArray() << ok
                                       << hexBytes("00001E3C 0000000000000000 010101010101010101010101") + QByteArray(16, '\0');
    QTest::newRow("APB time 25:00 refused") << 0x8034
                                            << hexBytes("01001E3C 0000000000000000 010101010101010101010101 1900") + QByteArray(14, '\0')
                                            << refused << QByteArray();
    QTest::newRow("APB reset needs eight zeros") << 0x8035 << hexBytes("0100000000000000") << refused << QByteArray();
    QTest::newRow("APB level 10 refused") << 0x8056 << hexBytes("010A000000000000") << refused << QByteArray();
    QTest::newRow("mode get") << 0x8011 << QByteArray() << ok << hexBytes("0100000000000000");
    QTest::newRow("mode set without guard") << 0x8011 << hexBytes("0200000000000000") << refused << QByteArray();
    // The same request with 55AA in its last two bytes is accepted, and the answer returns those
    // two bytes as zero.
    QTest::newRow("mode set") << 0x8011 << hexBytes("02000000000055AA") << ok << hexBytes("0200000000000000");
    QTest::newRow("mode 5 refused") << 0x8011 << hexBytes("05000000000055AA") << refused << QByteArray();
    QTest::newRow("controller data factory") << 0x8012 << QByteArray() << ok
                                             << hexBytes("001E000001000000 0000000000000000 01020304 0000 0000") + QByteArray(16, '\0');
    QTest::newRow("controller data of 48 bytes") << 0x8012 << QByteArray(48, '\0') << refused << QByteArray();
    // 48 bytes is the holiday record's size: zeros are stored and echoed, while 40 bytes are
    // refused in the next row.
    QTest::newRow("holidays cleared") << 0x8021 << QByteArray(48, '\0') << ok << QByteArray(48, '\0');
    QTest::newRow("holidays of 40 bytes") << 0x8021 << QByteArray(40, '\0') << refused << QByteArray();
    QTest::newRow("DO channel 0 refused") << 0x8072 << hexBytes("0000010000010000") << refused << QByteArray();
    // An accepted switch request is echoed unchanged, while function 4 in the next row is refused.
    QTest::newRow("switch stop plug-play") << 0x8079 << hexBytes("0001000000000000") << ok << hexBytes("0001000000000000");
    QTest::newRow("switch function 4") << 0x8079 << hexBytes("0004010000000000") << refused << QByteArray();
}

void DoorModelTests::answers()
{
    QFETCH(int, command);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    Controller c;
    SimRequest r;
    r.command = uint16_t(command);
    r.data = request;
    // execute returns an optional; QVERIFY(a) fails on a missing answer before it is dereferenced.
    const auto a = c.device.execute(r);
    QVERIFY(a);
    QCOMPARE(int(a->status), status);
    // Comparing spaced hex text rather than the arrays makes a failure print both byte strings
    // readably.
    QCOMPARE(a->data.toHex(' '), answer.toHex(' '));
}

void DoorModelTests::doorDataFormsByLength()
{
    Controller c;
    // No data: the Nova record; 128 bytes replace it.
    QCOMPARE(c.ask(0x8031, "").data.size(), 128);
    // Any 128-byte record is taken whole: the answer echoes it and novaRecord returns it
    // unchanged, the two set bytes included.
    QByteArray nova(128, '\0');
    nova[19] = 4;
    nova[20] = 2;
    SimRequest set;
    set.command = 0x8031;
    set.data = nova;
    QCOMPARE(c.device.execute(set)->data, nova);
    QCOMPARE(c.doors.novaRecord(), nova);

    // 88 bytes set the door their first byte names; 8 bytes read a door back.
    QByteArray door2 = c.doors.doorRecord(2);
    // doorRecord(2) is door 2's current record; the name goes into bytes 80 to 83 and the zero at
    // byte 84 ends it, so doorName reads 'Back'.
    door2.replace(80, 4, "Back");
    door2[84] = 0;
    set.data = door2;
    QCOMPARE(c.device.execute(set)->data, door2);
    // The 8-byte read names the door in its first byte and returns the whole record just written.
    QCOMPARE(c.ask(0x8031, "02 00000000000000").data, door2);
    QCOMPARE(c.doors.doorName(2), QByteArray("Back"));
    // Door 1 keeps its name, and the door write leaves the 128-byte record untouched.
    QCOMPARE(c.doors.doorName(1), QByteArray("Door 1"));
    QCOMPARE(c.doors.novaRecord(), nova);
}

void DoorModelTests::doorDisableIsTheRecordsFlag()
{
    Controller c;
    // Sub-command 01 disables door 3, and the flag shows at byte 71 of that door's record.
    // Sub-command 02 is refused and leaves the door disabled.
    QCOMPARE(c.ask(0x8038, "03 01 000000000000").status, SimStatus::Ok);
    QVERIFY(c.doors.doorDisabled(3));
    QCOMPARE(uint8_t(c.ask(0x8031, "03 00000000000000").data.at(71)), 1);
    QVERIFY(!c.doors.doorDisabled(1));
    QCOMPARE(c.ask(0x8038, "03 02 000000000000").status, SimStatus::DataError);
    QVERIFY(c.doors.doorDisabled(3));
}

void DoorModelTests::currentNumberKeepsAccessNumber()
{
    Controller c;
    // Sub-command 01 sets both numbers (03E8 and 0046), 02 changes only the second (0046 becomes
    // 0007 while 03E8 stays), and 00 reads them back. Each answer has 00 in its second byte.
    QCOMPARE(c.ask(0x8039, "01 01 03E8 0046 0000").data, hexBytes("01 00 03E8 0046 0000"));
    QCOMPARE(c.ask(0x8039, "01 02 0000 0007 0000").data, hexBytes("01 00 03E8 0007 0000"));
    QCOMPARE(c.ask(0x8039, "01 00 000000000000").data, hexBytes("01 00 03E8 0007 0000"));
    // Door 2 was never written, so its access number is still zero.
    QCOMPARE(c.doors.doorNumbers(2).access, uint16_t(0));
}

void DoorModelTests::apbPerCardNeedsTheCard()
{
    Controller c;
    c.ctl.putCard(1, 0x0000000099B7B334);
    // The card is stored in slot 1, and its anti-passback state starts enabled with passage 1.
    c.doors.setApbCard(0x0000000099B7B334, {true, 0, 1});
    // Another card: "No Card !" and nothing changes.
    QCOMPARE(c.ask(0x8056, "01 06 000000000000 35B3B79900000000").data, hexBytes("0000000000000000"));
    QCOMPARE(c.doors.apbCard(0x0000000099B7B334).passage, uint8_t(1));
    // The UID least significant byte first reaches the card.
    QCOMPARE(c.ask(0x8056, "01 06 000000000000 34B3B79900000000").data, hexBytes("0100000000000000"));
    QCOMPARE(c.doors.apbCard(0x0000000099B7B334).passage, uint8_t(0));
    // Level byte 04 on the named card gives a first answer byte of 1 and clears its enabled flag.
    QCOMPARE(c.ask(0x8056, "01 04 000000000000 34B3B79900000000").data.at(0), '\x01');
    QVERIFY(!c.doors.apbCard(0x0000000099B7B334).enabled);
    // A card never set reads back enabled, so the change reached only the named card.
    QVERIFY(c.doors.apbCard(0x1234).enabled);
}

void DoorModelTests::apbAllCardsReachEveryCard()
{
    Controller c;
    c.doors.setApbCard(0x1A, {false, 2, 2});
    // Level 5 for all cards is the same byte as "enabled".
    QCOMPARE(c.ask(0x8056, "01 05 000000000000").data, hexBytes("0100000000000000"));
    // Byte 05 sets enabled but leaves the level at 2; byte 07 then sets level 7 on every card,
    // even 0x99, which was never set.
    QVERIFY(c.doors.apbCard(0x1A).enabled);
    QCOMPARE(c.doors.apbCard(0x1A).level, uint8_t(2));
    QCOMPARE(c.ask(0x8056, "01 07 000000000000").status, SimStatus::Ok);
    QCOMPARE(c.doors.apbCard(0x1A).level, uint8_t(7));
    QCOMPARE(c.doors.apbCard(0x99).level, uint8_t(7));
    // 0x8035 with eight zero bytes clears passages and counts one reset; the answers table shows
    // that a first byte of 01 is refused.
    QCOMPARE(c.ask(0x8035, "0000000000000000").status, SimStatus::Ok);
    QCOMPARE(c.doors.apbCard(0x1A).passage, uint8_t(0));
    QCOMPARE(c.doors.apbResets(), 1);
}

void DoorModelTests::remoteOutputsAndDoorStates()
{
    Controller c;
    // doorState is cleared so the door-state reads below start from zero.
    c.ctl.doorState = 0;
    // Module 0 is the controller: its DO state is the one the event log reports too.
    QCOMPARE(c.ask(0x8072, "00 00 01 03 0001 0032").status, SimStatus::Ok);
    // Channel 3 lands on bit 2 (0x0004) and channel 16 (0x10) on bit 15 (0x8000), so channels
    // count from 1; that is why channel 0 is refused in the answers table.
    QCOMPARE(c.ctl.doState, uint16_t(0x0004));
    QCOMPARE(c.ask(0x8072, "00 02 01 10 0001 000A").status, SimStatus::Ok);
    QCOMPARE(c.doors.moduleOutputs(2), uint16_t(0x8000));
    // Writing module 2 leaves the controller's doState alone.
    QCOMPARE(c.ctl.doState, uint16_t(0x0004));
    c.doors.setModuleInputs(2, 0x0101);
    // Reading module 2 gives its inputs, 0101, then its outputs, 8000.
    QCOMPARE(c.ask(0x8072, "00 02 02 0000000000").data, hexBytes("00 02 0101 8000 0000"));
    // Value 0000 on channel 3 clears bit 2 again.
    QCOMPARE(c.ask(0x8072, "00 00 01 03 0000 0000").status, SimStatus::Ok);
    QCOMPARE(c.ctl.doState, uint16_t(0));

    // Open door 1, hold door 3 open, then close door 1 again: doors 1 and 3 are bits 0 and 2.
    QCOMPARE(c.ask(0x8071, "01 00 00 01 000A 0000").status, SimStatus::Ok);
    QCOMPARE(c.ask(0x8071, "01 01 00 03 000A 0000").status, SimStatus::Ok);
    // An empty 0x8071 request reads the door state: 0005 while doors 1 and 3 are open, 0004 once
    // door 1 closes.
    QCOMPARE(c.ask(0x8071, "").data, hexBytes("0005 000000000000"));
    QCOMPARE(c.ask(0x8071, "01 02 00 01 0000 0000").status, SimStatus::Ok);
    QCOMPARE(c.ask(0x8071, "").data, hexBytes("0004 000000000000"));
    // lastDoorOperation keeps the action byte of the last accepted request, so the refused action
    // 04 after it does not replace the 2.
    QCOMPARE(c.doors.lastDoorOperation()->action, uint8_t(2));
    QCOMPARE(c.ask(0x8071, "01 04 00 01 0000 0000").status, SimStatus::DataError);
}


// The card table as adds and deletes by UID leave it: a freed slot is taken again, a
// UID keeps its slot, one UID never holds two slots, clearing starts over at slot 1.
void DoorModelTests::cardTableByUid()
{
    Controller c;
    // A missing answer becomes status 0xFFFF and counts as a failed add; success also needs a
    // non-empty answer whose first byte is 1.
    auto add = [&](uint32_t slot, uint64_t uid) {
        SimRequest r;
        r.command = ControllerModel::kCardAdd;
        r.data = CardAddRequest(slot, uid);
        const SimAnswer a = c.device.execute(r).value_or(SimAnswer{0xFFFF, {}});
        return a.status == SimStatus::Ok && !a.data.isEmpty() && a.data.at(0) == 1;  // the device's verdict
    };
    auto done = [&](uint16_t command, const char *hex) {
        const SimAnswer a = c.ask(command, hex);
        return a.status == SimStatus::Ok && !a.data.isEmpty() && a.data.at(0) == 1;
    };
    // Gives 0 for a UID not in the table; the slots used here start at 1, so 0 never means a real
    // slot.
    auto slotOf = [&](uint64_t uid) { return c.ctl.cardByUid(uid) ? int(c.ctl.cardByUid(uid)->slot) : 0; };
    // Slot 0 lets the controller choose, so the three cards fill slots 1, 2 and 3 in order.
    for (uint64_t uid : {0xA1ull, 0xA2ull, 0xA3ull})
        QVERIFY(add(0, uid));
    QCOMPARE(slotOf(0xA1), 1);
    QCOMPARE(slotOf(0xA3), 3);

    // Deletes by UID; the UID field starts with A2, least significant byte first.
    QVERIFY(done(ControllerModel::kCardDelete, "01 00000000000000 A200000000000000"));
    QCOMPARE(slotOf(0xA2), 0);
    QVERIFY(add(0, 0xB1));
    QCOMPARE(slotOf(0xB1), 2);  // the freed slot
    QVERIFY(add(0, 0xB2));
    // Slot 2 was taken again, so the next free slot is 4.
    QCOMPARE(slotOf(0xB2), 4);

    QVERIFY(add(0, 0xA1));  // known UID: same slot, record replaced
    QCOMPARE(slotOf(0xA1), 1);
    // Four cards remain, A1, B1, A3 and B2 in slots 1 to 4, because re-adding A1 replaced its
    // record.
    QCOMPARE(c.ctl.cardCount(), 4);
    // Asking for slot 7 with A3 fails because A3 already holds slot 3.
    QVERIFY(!add(7, 0xA3));  // held by slot 3
    QVERIFY(add(3, 0xC3));   // slot 3 overwritten: A3 is gone
    QCOMPARE(slotOf(0xA3), 0);
    QCOMPARE(slotOf(0xC3), 3);

    // Deleting by slot number 1 frees A1.
    QVERIFY(done(ControllerModel::kCardDelete, "01 00000001 000000"));
    QCOMPARE(slotOf(0xA1), 0);
    // Sub-command 00 with 55AA in its last two bytes clears the whole table, the same two bytes
    // the mode set in the answers table requires.
    QVERIFY(done(ControllerModel::kCardDelete, "00 00000000 55AA00"));
    QCOMPARE(c.ctl.cardCount(), 0);
    QVERIFY(add(0, 0xB2));
    QCOMPARE(slotOf(0xB2), 1);
}

// QTEST_GUILESS_MAIN runs the slots without building a GUI application.
QTEST_GUILESS_MAIN(DoorModelTests)
#include "door_model_tests.moc"
