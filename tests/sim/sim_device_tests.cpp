// The simulated device driven with hand-written request bytes; answers are checked
// byte for byte, so a fault in the device's framing cannot hide behind the tool's.
#include <QSignalSpy>
#include <QTest>

#include <array>

#include "aes128.h"
#include "ses.h"
#include "sim_device.h"
#include "sim_test_frames.h"
#include "sim_wire.h"

// Sends whole frames to a SimDevice through Wire and compares the bytes it writes back, covering
// plain, CRC, addressed, AES, SES and routed frames, the record store and handlers, identity
// changes and injected faults. In these rows a request starts with 05 and an answer with 06,
// followed by a two-byte length that counts everything after it (CRC included), a two-byte flags
// word and a two-byte command. An answer's flags repeat the request's address and CRC bits and
// carry the status in the top nibble. aesRequest and decryptAnswer build and take apart encrypted
// frames by hand, so the device's framing is never checked against itself. The metatype
// declaration lets SimFaults rows travel through QTest data columns.
Q_DECLARE_METATYPE(SimFaults)

namespace {

constexpr const char *kVersionData = "47454E322D53494D00000000 0816 0000";  // "GEN2-SIM", 0x0816

// The array starts zeroed, so any bytes that ParseAesKeyText leaves unwritten stay zero.
std::array<uint8_t, 16> keyFromText(const char *text)
{
    std::array<uint8_t, 16> key{};
    ParseAesKeyText(text, key.data());
    return key;
}

// An AES request assembled by hand: check block and zero-padded data encrypted with key.
QByteArray aesRequest(uint16_t command, const QByteArray &data, uint16_t sequence, const std::array<uint8_t, 16> &key)
{
    AesKeySchedule ks;
    AesExpandKey(key.data(), ks);
    // In the check block, bytes 0 to 3 are fixed, bytes 4 and 5 hold the sequence and bytes 8 and
    // 9 hold the unpadded data length; the rest stays zero. decryptAnswer reads these same offsets
    // back.
    QByteArray check = hexBytes("AA55BB66 0000 0000 0000 000000000000");
    check[4] = char(sequence >> 8);
    check[5] = char(sequence);
    check[8] = char(data.size() >> 8);
    check[9] = char(data.size());
    // Pads to whole 16-byte blocks: 3 bytes get 13 zeros, and 16 bytes get none because the outer
    // % 16 turns a full 16 into 0.
    QByteArray padded = data + QByteArray((16 - data.size() % 16) % 16, '\0');
    AesEncrypt(ks, reinterpret_cast<uint8_t *>(check.data()), 16);
    AesEncrypt(ks, reinterpret_cast<uint8_t *>(padded.data()), size_t(padded.size()));
    // The length counts flags and command (4), the check block (16) and the padded data, so three
    // data bytes give 4 + 16 + 16 = 36.
    const int length = 4 + 16 + int(padded.size());
    QByteArray frame = hexBytes("05");
    frame += char(length >> 8);
    frame += char(length);
    // Flags 0x8020 are the answer-requested bit of the plain rows plus 0x0020, which the device's
    // answer repeats as 0020.
    frame += hexBytes("8020");
    frame += char(command >> 8);
    frame += char(command);
    return frame + check + padded;
}

// magic records whether bytes 0 to 3 decrypted to the expected constant, which fails when the
// answer was encrypted under another key.
struct AesAnswer {
    bool magic = false;
    uint16_t sequence = 0;
    uint16_t plainLength = 0;
    QByteArray data;
};

// Takes an answer of the form 06 len 0020 cmd check data apart with key.
AesAnswer decryptAnswer(const QByteArray &frame, const std::array<uint8_t, 16> &key)
{
    AesKeySchedule ks;
    AesExpandKey(key.data(), ks);
    // The answer has a 7-byte header (start byte, length, flags, command), then the 16-byte check
    // block, then the data from offset 23.
    QByteArray check = frame.mid(7, 16);
    QByteArray data = frame.mid(23);
    AesDecrypt(ks, reinterpret_cast<uint8_t *>(check.data()), 16);
    AesDecrypt(ks, reinterpret_cast<uint8_t *>(data.data()), size_t(data.size()));
    const auto *c = reinterpret_cast<const uint8_t *>(check.constData());
    AesAnswer a;
    a.magic = check.left(4) == hexBytes("AA55BB66");
    a.sequence = uint16_t(c[4] << 8 | c[5]);
    a.plainLength = uint16_t(c[8] << 8 | c[9]);
    // plainLength drops the zero padding that follows the data.
    a.data = data.left(a.plainLength);
    return a;
}

}  // namespace

class SimDeviceTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void framesSplitAndJoined();
    void storeAndHandlers();
    void setIdAndRestartChangeState();
    void aesRoundTrip_data();
    void aesRoundTrip();
    void sesAnswer();
    void routedRequest();
    void faults_data();
    void faults();
    void timedFaults();
    void nextFaultsApplyOnce();
    void unplugAndReplug();
    void requestLog();
};

// Each row: a request (CRC appended when the row says so) and the exact answer
// (likewise), or no answer at all.
void SimDeviceTests::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");

    // row appends a CRC to the request and, when an answer is expected, to the answer too; an
    // empty answer means the device must stay silent.
    auto row = [](const char *name, const char *request, QByteArray answer, bool crc = false) {
        QByteArray req = hexBytes(request);
        if (crc) {
            req = withCrc(req);
            if (!answer.isEmpty()) answer = withCrc(answer);
        }
        QTest::newRow(name) << req << answer;
    };
    const QByteArray none;
    // Worked length: 0x0014 = 4 + 16 bytes of version data. Flag bit 0x0001 adds a 2-byte CRC, so
    // that variant has 0x0006 and 0x0016.
    row("version", "05 0004 8000 0003", hexBytes("06 0014 0000 0003") + hexBytes(kVersionData));
    row("version with crc", "05 0006 8001 0003", hexBytes("06 0016 0001 0003") + hexBytes(kVersionData), true);
    // Identify returns model, serial and ID; get id returns serial, ID and two zero bytes.
    row("identify", "05 0004 8000 0001", hexBytes("06 000C 0000 0001 0101 10010001 0001"));
    row("get id", "05 0004 8000 0002", hexBytes("06 000C 0000 0002 10010001 0001 0000"));
    row("memory", "05 0004 8000 001F", hexBytes("06 000C 0000 001F 00008000 00200000"));
    row("scan", "05 000C 8000 0031 FFFFFFFF 0001 0000", hexBytes("06 000C 0000 0031 0001 10010001 0101"));
    row("engineer mode", "05 000C 8000 0032 0001 003C 00000000", hexBytes("06 000C 0000 0032 0000000000000000"));
    // Flags 0x0C00 add a 2-byte ID and a 4-byte serial after the command. Both match this device,
    // so it answers and repeats the address ahead of its identify data.
    row("id and serial match", "05 000A 8C00 0001 0001 10010001",
        hexBytes("06 0012 0C00 0001 0001 10010001 0101 10010001 0001"));
    // Flag 0x0200 adds a 2-byte PIN, and PIN 0000 is accepted.
    row("id, serial, pin and crc", "05 000E 8E01 0001 0001 10010001 0000",
        hexBytes("06 0016 0E01 0001 0001 10010001 0000 0101 10010001 0001"), true);
    // An address that names another device gets no answer at all, unlike the wrong PIN below,
    // which is answered with an error.
    row("serial of another device", "05 0008 8400 0001 10010002", none);
    row("id of another device", "05 0006 8800 0001 0002", none);
    // Wrong PIN 1234: the status nibble is 5, with the ID echoed and no data.
    row("wrong pin", "05 0006 8200 0001 1234", hexBytes("06 0006 5200 0001 0000"));
    // A CRC mismatch is still answered, with status nibble 1 and a valid CRC of its own. As the
    // next row shows, this happens even when the serial does not match, and the answer then
    // carries the device's own serial.
    row("bad crc", "05 0006 8001 0003 0000", withCrc(hexBytes("06 0006 1001 0003")));
    row("bad crc is answered whatever the serial", "05 000A 8401 0003 12345678 0000",
        withCrc(hexBytes("06 000A 1401 0003 10010001")));
    // A length of 5 cannot hold the ID and serial the flags announce; the answer carries status
    // nibble 3 with the device's own ID and serial.
    row("fields longer than the frame", "05 0005 8C00 0001 00", hexBytes("06 000A 3C00 0001 0001 10010001"));
    // The leading FF 06 00 are skipped until a request start byte with a valid frame behind it.
    row("garbage before the start byte", "FF 06 00 05 0004 8000 0001", hexBytes("06 000C 0000 0001 0101 10010001 0001"));
    // A length of 2 cannot even hold flags and command, so the parser moves past it to the frame
    // that follows.
    row("impossible length skipped", "05 0002 05 0004 8000 0001", hexBytes("06 000C 0000 0001 0101 10010001 0001"));
    // Without bit 0x8000 in the flags, nothing is written back.
    row("no answer requested", "05 0004 0000 0003", none);
    // Record 0x0204 starts as 8 zero bytes. A frame with data stores the data and echoes it, so
    // the presence of data decides between get and set.
    row("store get", "05 0004 8000 0204", hexBytes("06 000C 0000 0204 0000000000000000"));
    row("store set", "05 0007 8000 0204 010203", hexBytes("06 0007 0000 0204 010203"));
    // Command 0x8016 needs a 16-byte routing header; 2 bytes give status nibble 4 with no data.
    row("routing header too short", "05 0006 8000 8016 0164", hexBytes("06 0004 4000 8016"));
}

void SimDeviceTests::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Wire w;
    // Hex with blanks makes a mismatch readable byte by byte in the failure message.
    QCOMPARE(w.ask(request).toHex(' '), answer.toHex(' '));
}

// Frames may arrive a byte at a time or two to a chunk, and each complete frame is answered in
// order.
void SimDeviceTests::framesSplitAndJoined()
{
    Wire w;
    const QByteArray version = hexBytes("05 0004 8000 0003");
    const QByteArray identify = hexBytes("05 0004 8000 0001");
    // Even when the request is fed one byte per receive call, only a single write comes out.
    for (char b : version) w.device.receive(QByteArray(1, b));
    QCOMPARE(w.writes, 1);
    QCOMPARE(w.out.mid(5, 2), hexBytes("0003"));

    w.ask(version + identify);
    QCOMPARE(w.writes, 2);
    // After the joined request, out holds the version answer (3 + 0x14 = 23 bytes) followed by the
    // identify answer (3 + 0x0C = 15), whose command therefore sits at offset 23 + 5.
    QCOMPARE(w.out.size(), 23 + 15);
    QCOMPARE(w.out.mid(23 + 5, 2), hexBytes("0001"));
}

void SimDeviceTests::storeAndHandlers()
{
    Wire w;
    // A set stores exactly the bytes sent, 3 here, in place of the 8-byte default; a get then
    // returns them with length 4 + 3 = 7.
    w.ask(hexBytes("05 0007 8000 0204 0A0B0C"));
    QCOMPARE(w.device.record(0x0204), hexBytes("0A0B0C"));
    QCOMPARE(w.ask(hexBytes("05 0004 8000 0204")), hexBytes("06 0007 0000 0204 0A0B0C"));

    w.device.setRecord(0x0205, hexBytes("01020304"));
    QCOMPARE(w.ask(hexBytes("05 0004 8000 0205")), hexBytes("06 0008 0000 0205 01020304"));

    // A handler replaces the rule; std::nullopt keeps the device silent.
    w.device.setHandler(0x0205, [](const SimRequest &r) -> std::optional<SimAnswer> {
        if (r.data.isEmpty()) return std::nullopt;
        return SimAnswer{SimStatus::NotSupported, {}};
    });
    QCOMPARE(w.ask(hexBytes("05 0004 8000 0205")), QByteArray());
    // Status NotSupported appears as 0x2000 in the answer flags. The record keeps what setRecord
    // stored, because the handler served 0x0205 in place of the store rule.
    QCOMPARE(w.ask(hexBytes("05 0005 8000 0205 01")), hexBytes("06 0004 2000 0205"));
    QCOMPARE(w.device.record(0x0205), hexBytes("01020304"));
}

void SimDeviceTests::setIdAndRestartChangeState()
{
    Wire w;
    // Set id takes a serial, the new ID and two bytes. The serial matches, so the ID becomes 7 and
    // the answer repeats the data.
    QCOMPARE(w.ask(hexBytes("05 000C 8000 0002 10010001 0007 0000")), hexBytes("06 000C 0000 0002 10010001 0007 0000"));
    QCOMPARE(w.device.identity().id, uint16_t(7));
    // Now only ID 7 answers.
    QCOMPARE(w.ask(hexBytes("05 0006 8800 0001 0001")), QByteArray());
    QCOMPARE(w.ask(hexBytes("05 0006 8800 0001 0007")), hexBytes("06 000E 0800 0001 0007 0101 10010001 0007"));
    // A serial belonging to another device is refused with status nibble 4, and ID 7 stays.
    QCOMPARE(w.ask(hexBytes("05 000C 8000 0002 12345678 0009 0000")), hexBytes("06 0004 4000 0002"));
    QCOMPARE(w.device.identity().id, uint16_t(7));

    // Restart data is a serial, three zero bytes, then an action byte. Accepted actions are
    // recorded in order; one sent with another device's serial is refused and not recorded.
    QCOMPARE(w.ask(hexBytes("05 000C 8000 000F 10010001 000000 01")), hexBytes("06 0004 0000 000F"));
    QCOMPARE(w.ask(hexBytes("05 000C 8000 000F 10010001 000000 05")), hexBytes("06 0004 0000 000F"));
    QCOMPARE(w.ask(hexBytes("05 000C 8000 000F 10010002 000000 02")), hexBytes("06 0004 4000 000F"));
    QCOMPARE(w.device.restartActions(), (QList<uint8_t>{1, 5}));
}

void SimDeviceTests::aesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("wrongRequestKey");
    QTest::addColumn<bool>("wrongAnswerKey");
    QTest::addColumn<int>("answerSequence");  // -1: the request's

    QTest::newRow("three bytes") << hexBytes("010203") << false << false << -1;
    QTest::newRow("a whole block") << QByteArray(16, '\x5A') << false << false << -1;
    QTest::newRow("answer sequence overridden") << hexBytes("0102") << false << false << 0x1234;
    QTest::newRow("request under a key the device lacks") << hexBytes("0102") << true << false << -1;
    QTest::newRow("answer under another key") << hexBytes("0102") << false << true << -1;
}

// Each row sends one AES Store Set with sequence 5. The device must decrypt it, store the data and
// answer encrypted, under the key and sequence that the faults leave it.
void SimDeviceTests::aesRoundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, wrongRequestKey);
    QFETCH(bool, wrongAnswerKey);
    QFETCH(int, answerSequence);
    // Requests under key succeed, so the device holds that key; requests under other fail with
    // EncryptError.
    const auto key = keyFromText("E5937B1A40C2D86F19A7C3E5B2D4F608");
    const auto other = keyFromText("00112233445566778899AABBCCDDEEFF");

    Wire w;
    SimFaults f;
    // answerAesKey encrypts only the answer under another key, and answerSequence replaces the
    // sequence echoed from the request.
    if (wrongAnswerKey) f.answerAesKey = other;
    if (answerSequence >= 0) f.answerSequence = uint16_t(answerSequence);
    w.device.setFaults(f);
    const QByteArray answer = w.ask(aesRequest(0x0204, data, 5, wrongRequestKey ? other : key));

    if (wrongRequestKey) {
        // An undecryptable request gets status nibble 6 and no data.
        QCOMPARE(answer, hexBytes("06 0004 6000 0204"));
        QCOMPARE(w.device.requests().last().frameStatus, SimStatus::EncryptError);
        return;
    }
    // Both the log and the store hold the decrypted data, with no padding.
    QCOMPARE(w.device.requests().last().data, data);
    QCOMPARE(w.device.record(0x0204), data);
    QCOMPARE(answer.mid(3, 4), hexBytes("0020 0204"));
    const int padded = (int(data.size()) + 15) / 16 * 16;
    // 7 header bytes, the 16-byte check block and data padded to 16: three bytes give 7 + 16 + 16
    // = 39.
    QCOMPARE(answer.size(), 7 + 16 + padded);
    const AesAnswer a = decryptAnswer(answer, key);
    // Decrypting with key yields the magic constant only when the answer was not encrypted under
    // other.
    QCOMPARE(a.magic, !wrongAnswerKey);
    if (wrongAnswerKey) return;
    QCOMPARE(a.sequence, uint16_t(answerSequence >= 0 ? answerSequence : 5));
    QCOMPARE(a.plainLength, uint16_t(data.size()));
    QCOMPARE(a.data, data);
}

// With SES answers on, the body after the 7-byte header is encoded and the flags read 0x0010;
// decoding with the derived key restores the plain answer.
void SimDeviceTests::sesAnswer()
{
    Wire w;
    w.device.setSesAnswers(true);
    w.device.setRecord(0x0204, hexBytes("010203"));
    for (const auto &[command, plain] : {std::pair{"0003", hexBytes(kVersionData)},
                                         std::pair{"0204", hexBytes("0102030000000000")}}) {
        const QByteArray answer = w.ask(hexBytes("05 0004 8000") + hexBytes(command));
        QCOMPARE(answer.mid(3, 4), hexBytes("0010") + hexBytes(command));
        // Encoded in whole 8-byte blocks: the tool decodes whole blocks.
        QByteArray data = answer.mid(7);
        QCOMPARE(data.size(), plain.size());
        // Makes sure encoding changed the bytes, so an answer passed through unencoded cannot
        // satisfy the decode comparison.
        QVERIFY(data != plain);
        SesDecode(reinterpret_cast<uint8_t *>(data.data()), size_t(data.size()), DeriveSesKeys().decode);
        QCOMPARE(data, plain);
    }
}

void SimDeviceTests::routedRequest()
{
    Wire w;
    // The controller owns a second SimDevice reached through command 0x8016; setModel gives it a
    // model distinct from the controller's 0x0101.
    SimDevice &behind = w.device.routedDevice();
    behind.setModel(0x0102);
    // Identify the device with ID 1 behind the controller ("4A", with ID).
    const QByteArray header = hexBytes("01 6400C8 8800 0001 0001 000000000000");
    QByteArray answer = w.ask(hexBytes("05 0014 8000 8016") + header);
    // Answer length 0x1C = 4 + a 16-byte header + 8 bytes of identify data from the device behind.
    QCOMPARE(answer.left(7), hexBytes("06 001C 0000 8016"));
    QCOMPARE(answer.mid(7 + 16), hexBytes("0102 10020001 0001"));
    // Each device logs only its own request, and the inner one is marked as routed.
    QCOMPARE(behind.requests().size(), 1);
    QVERIFY(behind.requests().first().routed);
    QCOMPARE(w.device.requests().size(), 1);

    // Store Set on the device behind ("4R", without ID), not on the controller.
    answer = w.ask(hexBytes("05 0016 8000 8016 02 6400C8 8000 0204 0000 000000000000 AABB"));
    QCOMPARE(answer.mid(7 + 16), hexBytes("AABB"));
    QCOMPARE(behind.record(0x0204), hexBytes("AABB"));
    // The controller's own record keeps its 8-zero default.
    QCOMPARE(w.device.record(0x0204), QByteArray(8, '\0'));

    // No device with ID 2 on the controller's bus; a broken header is a data error.
    QCOMPARE(w.ask(hexBytes("05 0014 8000 8016 01 6400C8 8800 0001 0002 000000000000")), QByteArray());
    // Only the second header byte differs from the accepted header, 0x65 in place of 0x64.
    QCOMPARE(w.ask(hexBytes("05 0014 8000 8016 01 6500C8 8800 0001 0001 000000000000")), hexBytes("06 0004 4000 8016"));
}

void SimDeviceTests::faults_data()
{
    QTest::addColumn<SimFaults>("faults");
    QTest::addColumn<QByteArray>("answer");

    // The CRC flag 0x0001 makes the length 0x16, which includes the 2 CRC bytes.
    const QByteArray version = hexBytes("06 0016 0001 0003") + hexBytes(kVersionData);
    // f is reset before each row so that one fault applies per row, except in the last row, which
    // combines two.
    SimFaults f;
    QTest::newRow("none") << f << withCrc(version);
    f = {};
    // echoCommand replaces the command in the answer, and the CRC is computed over the changed
    // bytes.
    f.echoCommand = 0x0004;
    QTest::newRow("wrong echo") << f << withCrc(hexBytes("06 0016 0001 0004") + hexBytes(kVersionData));
    f = {};
    // A forced status drops the data, leaving length 6 for flags, command and CRC.
    f.status = SimStatus::CommandError;
    QTest::newRow("forced status") << f << withCrc(hexBytes("06 0006 3001 0003"));
    f = {};
    // Truncation cuts the finished frame, CRC included, to 10 bytes.
    f.truncateTo = 10;
    QTest::newRow("truncated") << f << withCrc(version).left(10);
    f = {};
    f.silent = true;
    QTest::newRow("silent") << f << QByteArray();
    f = {};
    // Noise is written ahead of the answer.
    f.noise = hexBytes("06 FF 00");
    QTest::newRow("noise") << f << hexBytes("06 FF 00") + withCrc(version);
    f = {};
    f.corruptCrc = true;
    QByteArray bad = withCrc(version);
    // corruptCrc flips the last byte with 0x5A.
    bad[bad.size() - 1] = char(bad[bad.size() - 1] ^ 0x5A);
    QTest::newRow("corrupted crc") << f << bad;
    f = {};
    f.flipByte = 8;
    f.flipMask = 0x80;
    bad = withCrc(version);
    // flipByte damages byte 8 after the CRC is computed, so the CRC no longer matches; an index
    // past the end of the frame changes nothing.
    bad[8] = char(bad[8] ^ 0x80);
    QTest::newRow("byte damaged after the crc") << f << bad;
    f = {};
    f.flipByte = 200;
    QTest::newRow("damage past the end") << f << withCrc(version);
    f = {};
    f.trailer = hexBytes("06 00");
    // The trailer is appended after the truncation and is not cut by it.
    f.truncateTo = 3;
    QTest::newRow("trailer after a truncated answer") << f << withCrc(version).left(3) + hexBytes("06 00");
}

void SimDeviceTests::faults()
{
    QFETCH(SimFaults, faults);
    QFETCH(QByteArray, answer);
    Wire w;
    w.device.setFaults(faults);
    // Faults act only on the answer: the request is logged exactly once, even when the device
    // stays silent.
    QCOMPARE(w.ask(withCrc(hexBytes("05 0006 8001 0003"))).toHex(' '), answer.toHex(' '));
    QCOMPARE(w.device.requests().size(), 1);
}

// With a delay and a split set, ask returns before anything is written; QTRY_COMPARE runs the
// event loop until all three pieces have arrived in order.
void SimDeviceTests::timedFaults()
{
    const QByteArray request = hexBytes("05 0004 8000 0003");
    const QByteArray answer = hexBytes("06 0014 0000 0003") + hexBytes(kVersionData);
    Wire w;
    SimFaults f;
    f.delayMs = 50;
    f.splitInto = 3;
    f.splitGapMs = 5;
    w.device.setFaults(f);
    QCOMPARE(w.ask(request), QByteArray());
    QTRY_COMPARE(w.out, answer);
    QCOMPARE(w.writes, 3);

    // dropLink writes nothing and emits linkDropRequested exactly once.
    QSignalSpy dropped(&w.device, &SimDevice::linkDropRequested);
    f = {};
    f.dropLink = true;
    w.device.setFaults(f);
    QCOMPARE(w.ask(request), QByteArray());
    QCOMPARE(dropped.size(), 1);
}

// A fault from setNextFaults overrides the persistent ones for the next answer only. After it, the
// persistent echo fault returns, and clearFaults removes that as well.
void SimDeviceTests::nextFaultsApplyOnce()
{
    Wire w;
    SimFaults persistent;
    persistent.echoCommand = 0x0009;
    w.device.setFaults(persistent);
    SimFaults once;
    once.silent = true;
    w.device.setNextFaults(once);
    const QByteArray request = hexBytes("05 0004 8000 0001");
    QCOMPARE(w.ask(request), QByteArray());
    QCOMPARE(w.ask(request).mid(5, 2), hexBytes("0009"));
    w.device.clearFaults();
    QCOMPARE(w.ask(request).mid(5, 2), hexBytes("0001"));
}

// An unplugged device neither answers nor logs. replug installs the new identity and resets the
// store to its 8-zero default.
void SimDeviceTests::unplugAndReplug()
{
    Wire w;
    w.device.setRecord(0x0204, hexBytes("01"));
    w.device.unplug();
    const QByteArray identify = hexBytes("05 0004 8000 0001");
    QCOMPARE(w.ask(identify), QByteArray());
    QVERIFY(w.device.requests().isEmpty());

    SimIdentity fresh;
    fresh.serial = 0xFFFFFFFF;
    fresh.model = 0x8901;
    w.device.replug(fresh);
    // fresh sets no ID, and the answer shows ID 0001.
    QCOMPARE(w.ask(identify), hexBytes("06 000C 0000 0001 8901 FFFFFFFF 0001"));
    QCOMPARE(w.device.record(0x0204), QByteArray(8, '\0'));
}

void SimDeviceTests::requestLog()
{
    Wire w;
    QSignalSpy spy(&w.device, &SimDevice::requestReceived);
    // Length 0x0D = 4 + ID 2 + serial 4 + PIN 2 + 1 data byte, the fields that flags 0x8E00
    // announce.
    const QByteArray request = hexBytes("05 000D 8E00 0205 0001 10010001 0000 77");
    w.ask(request);
    QCOMPARE(spy.size(), 1);
    const SimRequest r = w.device.requests().first();
    QCOMPARE(r.flags, uint16_t(0x8E00));
    QCOMPARE(r.command, uint16_t(0x0205));
    QCOMPARE(r.id, std::optional<uint16_t>(1));
    QCOMPARE(r.serial, std::optional<uint32_t>(0x10010001));
    QCOMPARE(r.pin, std::optional<uint16_t>(0));
    QCOMPARE(r.data, hexBytes("77"));
    QCOMPARE(r.raw, request);
    QCOMPARE(qvariant_cast<SimRequest>(spy.first().first()).command, uint16_t(0x0205));
    w.device.clearRequests();
    QVERIFY(w.device.requests().isEmpty());
}

QTEST_GUILESS_MAIN(SimDeviceTests)
#include "sim_device_tests.moc"
