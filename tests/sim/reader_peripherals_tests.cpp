// The simulated cards and display answering hand-written request data: a request
// with a wrong length, offset or value is refused, so an encoder fault in the tool
// shows up as an error instead of passing unnoticed.
#include <QTest>

#include "apdu_model.h"
#include "card_tech_model.h"
#include "display_model.h"
#include "reader_model.h"
#include "reader_peripherals.h"
#include "sim_device.h"
#include "sim_test_frames.h"

namespace {

// Feeds raw request data to the card and display peripherals attached to a SimDevice, then checks
// the status and answer bytes that come back. Peer owns one device with AttachReaderPeripherals
// applied in its constructor, so each test starts from fresh peripheral state; its ask turns
// spaced hex text into a request. The table-driven singleRequests runs each row on a new Peer. The
// other tests attach CardTechModel, ApduModel or DisplayModel to that same device and read back
// the state their requests leave behind. A request that breaks a length, offset or value rule is
// answered with kRefused.
struct Peer {
    SimDevice device;
    // Attaching in the constructor means every Peer begins with its peripherals in their initial
    // state, so nothing carries over between rows or tests.
    Peer() { AttachReaderPeripherals(device); }

    SimAnswer ask(uint16_t command, const QByteArray &hex)
    {
        SimRequest r;
        r.command = command;
        r.data = hexBytes(hex.constData());
        const auto a = device.execute(r);
        // An empty optional from execute means the device gave no answer; it becomes status 0xFFFF
        // with no data, so a silent device shows up as a mismatched status instead of a
        // dereference of an empty optional.
        return a ? *a : SimAnswer{0xFFFF, {}};
    }
};

// Every refusal in these tests has this one status whatever rule was broken, so the row names say
// which rule each refusal probes.
constexpr uint16_t kRefused = SimStatus::DataError;

// Key A, sector 1, block 0, then 13 zeros to byte 15.
constexpr const char *kKeyA1 = "60 01 00 00000000 000000000000000000";
// Six key bytes, then two zero bytes; appended to kKeyA1 it makes the 24-byte read request, 16
// bytes of block address plus 8 of key.
constexpr const char *kDefaultKey = "A0B1C2D3E4F5 0000";
constexpr const char *kUid = "7856341200000000";  // 0x12345678, least significant first

}  // namespace

class ReaderPeripheralsTests : public QObject {
    Q_OBJECT
private slots:
    void singleRequests_data();
    void singleRequests();
    void mifareKeysDecideAccess();
    void blockTestSeesTheCardItWasShown();
    void vicinityWriteThenRead();
    void apduAnswersInOrder();
    void displayTextsAndPopup();
};

void ReaderPeripheralsTests::singleRequests_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");  // empty: not compared

    const QByteArray key = hexBytes(kKeyA1) + hexBytes(kDefaultKey);
    // Worked answer: the first 8 bytes repeat the request's first 3 and then zeros, the UID fills
    // bytes 8 to 15, then come the 16 bytes of the block, all zero on a fresh card.
    QTest::newRow("M1 read with key") << 0x0403 << key << 0
                                      << hexBytes("600100 0000000000") + hexBytes(kUid) + QByteArray(16, '\0');
    // The length is still 24, but the extra zero byte pushes the key one place right, so the key
    // bytes no longer match and the read is refused.
    QTest::newRow("M1 read, key one byte late") << 0x0403 << hexBytes(kKeyA1) + hexBytes("00 A0B1C2D3E4F5 00")
                                                << int(kRefused) << QByteArray();
    // The key is cut to 4 of its 6 bytes; 16 + 4 = 20 is neither of the two lengths that the
    // accepted rows use, 16 and 24.
    QTest::newRow("M1 read, 20 bytes") << 0x0403 << key.left(20) << int(kRefused) << QByteArray();
    QTest::newRow("M1 read, key type 0 instead of 0x60") << 0x0403 << QByteArray(1, '\0') + key.mid(1)
                                                       << int(kRefused) << QByteArray();
    // The second byte, 0x28, names sector 40, which is refused even though every other field is
    // valid.
    QTest::newRow("M1 read, sector 40") << 0x0403 << hexBytes("6028") + key.mid(2) << int(kRefused) << QByteArray();
    // The 16-byte form carries no key and relies on a stored EEPROM key; none is stored on a fresh
    // Peer, so the read is refused.
    QTest::newRow("M1 read, EEPROM key never written") << 0x0403 << hexBytes(kKeyA1) << int(kRefused) << QByteArray();
    // Sector 0, block 0, with a valid key and 16 data bytes: the block is refused for writing
    // although the request is well formed.
    QTest::newRow("M1 write of the manufacturer block")
        << 0x0404 << hexBytes("60 00 00 00000000 000000000000000000") + hexBytes(kDefaultKey) + QByteArray(16, 'x')
        << int(kRefused) << QByteArray();
    // A write needs 24 + 16 = 40 bytes; 39 bytes are refused rather than padded.
    QTest::newRow("M1 write, data missing") << 0x0404 << key + QByteArray(15, 'x') << int(kRefused) << QByteArray();
    // The key-store request is a type byte, a sector byte and 6 key bytes, 8 in all. Seven bytes
    // are refused, and so is a type byte of 1 in place of the 0x60 or 0x61 used elsewhere.
    QTest::newRow("EEPROM key, 7 bytes") << 0x0402 << hexBytes("6001 A0B1C2D3E4") << int(kRefused) << QByteArray();
    QTest::newRow("EEPROM key, type 1") << 0x0402 << hexBytes("0101 A0B1C2D3E4F5") << int(kRefused) << QByteArray();

    // The first byte is the start block and the second is the block count minus one, so 00 01
    // reads blocks 0 and 1. The answer is the 8 request bytes, an 8-byte field, then 4 bytes per
    // block.
    QTest::newRow("15693 read 2 blocks") << 0x0411 << hexBytes("0001 000000000000") << 0
                                         << hexBytes("0001000000000000 E004015012345678 0000000000000000");
    // Count byte 0 means a single 4-byte block, so 8 data bytes do not match the count and are
    // refused.
    QTest::newRow("15693 write count 1, 8 data bytes") << 0x0412 << hexBytes("0000 000000000000 11223344 55667788")
                                                       << int(kRefused) << QByteArray();
    // Start block 63 with count byte 1 asks for blocks 63 and 64, which the simulated card does
    // not reach.
    QTest::newRow("15693 read past the card") << 0x0411 << hexBytes("3F01 000000000000") << int(kRefused) << QByteArray();

    // The first byte counts the APDU bytes that follow it. With nothing queued, the card gives the
    // default answer 02 90 00, the same one apduAnswersInOrder gets once its queue is empty.
    QTest::newRow("APDU 02 E0 00") << 0x0432 << hexBytes("02E000") << 0 << hexBytes("029000");
    QTest::newRow("APDU count 3 for 2 bytes") << 0x0432 << hexBytes("03E000") << int(kRefused) << QByteArray();
    // A count of 67 with 67 bytes after it is consistent, yet it is refused, so the length limit
    // lies below 67.
    QTest::newRow("APDU 67 bytes") << 0x0432 << QByteArray(1, char(67)) + QByteArray(67, 'x') << int(kRefused)
                                   << QByteArray();
    // Command 0x0437 with no bytes at all is refused, while apduAnswersInOrder has it accept a
    // count byte plus data.
    QTest::newRow("APDU no data") << 0x0437 << QByteArray() << int(kRefused) << QByteArray();
    // Activation is refused when its first byte is 0, and the UID command in the next row is
    // refused when it carries any data.
    QTest::newRow("activate with byte 0 = 0") << 0x0431 << hexBytes("0000000000000000") << int(kRefused)
                                              << QByteArray();
    QTest::newRow("UID with data") << 0x0433 << hexBytes("01") << int(kRefused) << QByteArray();

    // Parameter requests are 8 bytes: byte 0 is 1 to set and 0 to get, byte 1 names the parameter,
    // and bytes 2 and 3 hold the value. The answer repeats them with byte 0 cleared.
    QTest::newRow("set language 2") << 0x0502 << hexBytes("01 01 00 02 00000000") << 0 << hexBytes("0001000200000000");
    // Value 3 is out of range for parameter 1, while value 2 in the row above is accepted.
    QTest::newRow("set language 3") << 0x0502 << hexBytes("01 01 00 03 00000000") << int(kRefused) << QByteArray();
    // A get returns the current value, 5 here, in bytes 2 and 3 of the answer.
    QTest::newRow("get sound") << 0x0502 << hexBytes("00 04 00 00 00000000") << 0 << hexBytes("0004000500000000");
    // Parameter 6 is refused as unknown, and the next row's 7-byte request is one byte short of
    // the required 8.
    QTest::newRow("parameter 6") << 0x0502 << hexBytes("00 06 00 00 00000000") << int(kRefused) << QByteArray();
    QTest::newRow("parameter, 7 bytes") << 0x0502 << hexBytes("00 04 00 00 000000") << int(kRefused) << QByteArray();
    // Text requests carry an 8-byte header whose second byte picks the slot. Slot 0 accepts the
    // 32-byte field that displayTextsAndPopup uses, so a 128-byte field on it is refused, and a
    // 32-byte field on slot 2 is refused as well.
    QTest::newRow("title #1 with a message field") << 0x0511 << hexBytes("0000000000000000") + QByteArray(128, 'a')
                                                   << int(kRefused) << QByteArray();
    QTest::newRow("title message with a title field") << 0x0511 << hexBytes("0002000000000000") + QByteArray(32, 'a')
                                                      << int(kRefused) << QByteArray();
    // Slot 4 is refused even with no text field after the header.
    QTest::newRow("slot 4") << 0x0511 << hexBytes("0004000000000000") << int(kRefused) << QByteArray();
    // A real-time text of 8 header bytes plus 12 bytes, 20 in all, is refused;
    // displayTextsAndPopup has the same command accept 8 plus 4.
    QTest::newRow("real-time title, 20 bytes") << 0x0512 << hexBytes("0001000300000000") + QByteArray(12, 'a')
                                               << int(kRefused) << QByteArray();
}

// Runs each row on a fresh Peer and calls execute directly rather than ask, so a missing answer
// fails QVERIFY instead of becoming status 0xFFFF.
void ReaderPeripheralsTests::singleRequests()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    Peer p;
    SimRequest r;
    r.command = uint16_t(command);
    r.data = data;
    const auto a = p.device.execute(r);
    QVERIFY(a);
    QCOMPARE(int(a->status), status);
    if (!answer.isEmpty())
        QCOMPARE(a->data, answer);
}

// One Peer is used throughout, so the keys and blocks written early decide what the later requests
// may do.
void ReaderPeripheralsTests::mifareKeysDecideAccess()
{
    Peer p;
    CardTechModel &card = CardTechModel::attach(p.device);
    // The EEPROM key takes effect for the 16-byte request.
    QCOMPARE(p.ask(0x0402, "6101 A0B1C2D3E4F5").status, SimStatus::Ok);
    QCOMPARE(card.eepromKey(1, true), hexBytes("A0B1C2D3E4F5"));
    QCOMPARE(p.ask(0x0403, "61 01 02 00000000 000000000000000000").status, SimStatus::Ok);
    // The access record of that read marks the EEPROM as the key's source, which tells it apart
    // from a key carried in the request.
    QVERIFY(card.accesses().last().eeprom);

    // Writing a block with the key in the request, read back in the answer.
    const SimAnswer w = p.ask(0x0404, "60 01 02 00000000 000000000000000000 A0B1C2D3E4F5 0000 "
                                      "00112233445566778899AABBCCDDEEFF");
    QCOMPARE(w.status, SimStatus::Ok);
    // The write's answer keeps the same 16-byte header as a read, followed by the block as stored.
    QCOMPARE(w.data.mid(16), hexBytes("00112233445566778899AABBCCDDEEFF"));
    QCOMPARE(card.block(1, 2), hexBytes("00112233445566778899AABBCCDDEEFF"));

    // A new trailer changes the keys: the old key is refused, the new one works, and
    // key A reads back as zeros.
    QCOMPARE(p.ask(0x0404, "61 01 03 00000000 000000000000000000 A0B1C2D3E4F5 0000 "
                           "111111111111 FF078069 222222222222").status,
             SimStatus::Ok);
    // Block 0 is read here, so the refusal can only come from the sector's keys, which the trailer
    // written to block 3 has replaced.
    QCOMPARE(p.ask(0x0403, "60 01 00 00000000 000000000000000000 A0B1C2D3E4F5 0000").status, kRefused);
    // The key bytes in this request are 111111111111, the first six bytes of the trailer just
    // written.
    const SimAnswer t = p.ask(0x0403, "60 01 03 00000000 000000000000000000 111111111111 0000");
    QCOMPARE(t.status, SimStatus::Ok);
    // After the 16-byte header, the trailer's bytes 6 to 9 and 10 to 15 come back exactly as they
    // were written.
    QCOMPARE(t.data.mid(16), hexBytes("000000000000 FF078069 222222222222"));

    // Once the card is out of the field, even the working key is refused.
    card.setMifareInField(false);
    QCOMPARE(p.ask(0x0403, "60 01 03 00000000 000000000000000000 111111111111 0000").status, kRefused);
}

void ReaderPeripheralsTests::blockTestSeesTheCardItWasShown()
{
    Peer p;
    CardTechModel &card = CardTechModel::attach(p.device);
    card.presentMifare(0x0102030405060708ull);
    const SimAnswer poll = p.ask(0x0101, "");
    // The first two bytes of a poll answer are 02 01 while a card waits and 00 00 when none does;
    // the UID sits at bytes 8 to 15, least significant byte first.
    QCOMPARE(poll.data.left(2), hexBytes("0201"));
    QCOMPARE(poll.data.mid(8, 8), hexBytes("0807060504030201"));
    // kKeyA1 and kDefaultKey joined by a blank make the same 24-byte read as in singleRequests,
    // and its answer carries the UID of the card that was presented.
    QCOMPARE(p.ask(0x0403, kKeyA1 + QByteArray(" ") + kDefaultKey).data.mid(8, 8), hexBytes("0807060504030201"));
    // Nothing else waits: the next poll is idle.
    QCOMPARE(p.ask(0x0101, "").data.left(2), hexBytes("0000"));
}

void ReaderPeripheralsTests::vicinityWriteThenRead()
{
    Peer p;
    CardTechModel &card = CardTechModel::attach(p.device);
    // Block 5 is written with count byte 0, one 4-byte block.
    QCOMPARE(p.ask(0x0412, "0500 000000000000 DEADBEEF").status, SimStatus::Ok);
    QCOMPARE(card.vicinityBlock(5), hexBytes("DEADBEEF"));
    // Reading from block 4 with count byte 1 returns the untouched block 4 and then block 5, after
    // the 16-byte header.
    const SimAnswer r = p.ask(0x0411, "0401 000000000000");
    QCOMPARE(r.data.mid(16), hexBytes("00000000 DEADBEEF"));
}

void ReaderPeripheralsTests::apduAnswersInOrder()
{
    Peer p;
    ApduModel &card = ApduModel::attach(p.device);
    // pushAnswer adds the count byte itself, so 6 bytes go out as 06 followed by those bytes.
    card.pushAnswer(hexBytes("3B8180018080"));
    card.pushRawAnswer(hexBytes("059000"));  // count promises more than follows
    QCOMPARE(p.ask(0x0432, "02E000").data, hexBytes("06 3B8180018080"));
    // The raw answer goes out byte for byte, with its count left exactly as it was queued.
    QCOMPARE(p.ask(0x0437, "01AB").data, hexBytes("059000"));
    // With the queue empty, the default 02 90 00 comes back, and a request holding only a zero
    // count byte is accepted.
    QCOMPARE(p.ask(0x0432, "00").data, hexBytes("029000"));
    QCOMPARE(card.received().size(), 3);
    QCOMPARE(card.received()[1].command, uint16_t(0x0437));
    // Recorded bytes leave out the leading count byte: 01 AB is recorded as AB, and 00 as no bytes
    // at all.
    QCOMPARE(card.received()[1].bytes, hexBytes("AB"));
    QCOMPARE(card.received()[2].bytes, QByteArray());
}

// A text stored by a full request is read back by a header-only request to the same slot. The
// popup slot shows a popup whose flags and duration come from its header, and a header-only
// request to that slot hides the popup again.
void ReaderPeripheralsTests::displayTextsAndPopup()
{
    Peer p;
    DisplayModel &display = DisplayModel::attach(p.device);
    // The header picks slot 0; then 4 text bytes and 28 zeros fill the 32-byte field.
    QByteArray title = hexBytes("0000000000000000");
    title += QByteArray::fromHex("6B228FCE") + QByteArray(28, '\0');
    // The answer to a store repeats the whole request data. toHex is needed because ask takes hex
    // text.
    QCOMPARE(p.ask(0x0511, title.toHex()).data, title);
    QCOMPARE(display.text(0), QStringLiteral("欢迎"));
    // A request of only the 8-byte header is answered with the header plus the stored 32-byte
    // field.
    QCOMPARE(p.ask(0x0511, "0000000000000000").data, title);

    // Slot 3 header: byte 3 holds the flags, 3, and bytes 4 and 5 hold the duration 0x012C = 300.
    // Then 2 text bytes and 126 zeros fill a 128-byte field.
    const QByteArray popup = hexBytes("00030003012C0000") + QByteArray::fromHex("0041") + QByteArray(126, '\0');
    QCOMPARE(p.ask(0x0511, popup.toHex()).status, SimStatus::Ok);
    QVERIFY(display.popupShown());
    QCOMPARE(display.popupDuration(), uint16_t(300));
    QCOMPARE(display.popupFlags(), uint8_t(3));
    // A header-only request to slot 3 is answered with just the header and takes the popup down,
    // while the stored text stays.
    QCOMPARE(p.ask(0x0511, "0003000000000000").data, hexBytes("0003000000000000"));
    QVERIFY(!display.popupShown());
    QCOMPARE(display.text(3), QStringLiteral("A"));

    // Bytes 4 and 5 of this header hold 0x000A, the 10 seconds checked below, followed by a 4-byte
    // text; the answer is only the header.
    QCOMPARE(p.ask(0x0512, "00030001000A0000 446F6F72").data, hexBytes("00030001000A0000"));
    QCOMPARE(display.realTime().last().shown(), QStringLiteral("Door"));
    QCOMPARE(display.realTime().last().seconds, uint8_t(10));
}

QTEST_GUILESS_MAIN(ReaderPeripheralsTests)
#include "reader_peripherals_tests.moc"
