// The simulated device's settings state: what a Set over the wire changed is in the
// saved state, survives its file and answers the next Get of a fresh device; files
// and states that do not fit are refused with their line and reason, nothing changed;
// gen2sim --state keeps the file as the tool changes settings.
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "sim_bytes.h"
#include "sim_device.h"
#include "sim_families.h"
#include "sim_state.h"
#include "sim_test_frames.h"

namespace {

// A request frame without options: start byte, length, flags (answer wanted), command, data.
QByteArray request(uint16_t command, const QByteArray &data)
{
    // The length field counts everything after itself: flags, command and data, hence 4 plus the
    // data. For example, command 0x0003 with no data gives 05 0004 8000 0003, the same bytes as
    // the transport tests' version request.
    QByteArray f(1, '\x05');
    appendU16(f, uint16_t(4 + data.size()));
    appendU16(f, 0x8000);
    appendU16(f, command);
    return f + data;
}

// A device of every family, as gen2sim serves it, answering over its byte interface.
struct Device {
    // Each answer the device transmits is appended to out, and ask clears it before every request.
    SimDevice device;
    QByteArray out;

    // AttachSimFamilies gives the device the handlers of every family, so any model code below can
    // answer the family commands it serves. The lambda holds this, so a Device must stay where it
    // was built.
    explicit Device(uint16_t model) : device(identity(model))
    {
        AttachSimFamilies(device);
        QObject::connect(&device, &SimDevice::transmit, [this](const QByteArray &b) { out += b; });
    }
    // Only the model is set; every other identity field keeps SimIdentity's default, so two
    // devices built with the same code start from the same state.
    static SimIdentity identity(uint16_t model)
    {
        SimIdentity id;
        id.model = model;
        return id;
    }
    // The answer's status bits and data; status 0xFFFF when no whole answer came.
    std::pair<uint16_t, QByteArray> ask(uint16_t command, const QByteArray &data)
    {
        // ask reads out as soon as receive returns, so it relies on transmit being emitted during
        // receive.
        out.clear();
        device.receive(request(command, data));
        // A whole answer is the start byte, the two length bytes and then exactly the length they
        // give, with at least status and command (7 bytes). For example, 06 000C 0000 0301 plus 8
        // data bytes is 15 bytes, and 3 + 12 = 15. Only bits 0x7000 of the status word are
        // returned, and the data starts at byte 7.
        if (out.size() < 7 || out.size() != 3 + U16(out, 1)) return {0xFFFF, out};
        return {uint16_t(U16(out, 3) & 0x7000), out.mid(7)};
    }
};

// Keys whose bytes differ between two states.
QStringList differing(const SimState &a, const SimState &b)
{
    // The first loop finds keys of a that are missing from b or hold other bytes. The second adds
    // keys only b has, so no key is listed twice. The list follows the iteration order of records,
    // and the test's expected key lists are compared in that order.
    QStringList keys;
    for (const auto &[key, bytes] : a.records) {
        const auto it = b.records.find(key);
        if (it == b.records.end() || it->second != bytes) keys << key;
    }
    for (const auto &[key, bytes] : b.records)
        if (!a.records.count(key)) keys << key;
    return keys;
}

// The refused rows edit this text by replacement, and their line numbers count from here: 1 is the
// brace, 2 format, 3 model, 4 records, 5 the card mode record and 6 the keypad record. The model
// is 0x0103, the device the refused test builds.
const char *kReaderFile = R"({
    "format": 1,
    "model": "0x0103",
    "records": {
        "0x0203 card mode": "0002001400010000",
        "0x0301 keypad": "04010005021E0000"
    }
}
)";

}  // namespace

class SimStateTests : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void program();
};

// Each row: a Set over the wire on device A, the records it changes, and the Get that
// reads it back (getData "-": the record has no Get; the saved state alone shows it).
// The Set's data is written out, or, when empty, the fresh device's Get answer with
// byte `at` made `value`.
void SimStateTests::roundTrip_data()
{
    // set is the Set's data; getCommand and getData make the reading Get. at and value patch a
    // fresh Get answer when set is empty, and keys are the records expected to differ from a fresh
    // device.
    QTest::addColumn<uint>("model");
    QTest::addColumn<uint>("command");
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<uint>("getCommand");
    QTest::addColumn<QByteArray>("getData");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("keys");

    // A get of 0 means the Get uses the Set's own command. getData "-" is kept as the literal
    // marker instead of being read as hex, and at = -1 is only a default, used by rows that write
    // their set out.
    const auto row = [](const char *name, uint model, uint command, const char *set, uint get, const char *getData,
                        const QStringList &keys, int at = -1, int value = 0) {
        QTest::newRow(name) << model << command << hexBytes(set) << (get ? get : command)
                            << (QByteArray(getData) == "-" ? QByteArray("-") : hexBytes(getData)) << at << value << keys;
    };
    // Records the device itself keeps.
    row("rule record, named", 0x0101, 0x0004, "0C02080100000000", 0, "", {"0x0004 serial port"});
    row("rule record, unnamed", 0x0101, 0x0A01, "1122334455667788", 0, "", {"0x0A01"});
    // Setting the device ID also changes the channel IDs record, so the saved state differs in two
    // keys.
    row("device ID", 0x0101, 0x0002, "1001000100070000", 0, "", {"0x0002 device ID", "0x0211 channel IDs"});
    row("PIN", 0x0103, 0x003F, "1001000142000000", 0, "", {"0x003F PIN"});
    // This record has no Get, so only the saved state and the reloaded device's saved state show
    // the Set took.
    row("AES-128 key", 0x0103, 0x0012, "020000000000000000112233445566778899AABBCCDDEEFF", 0, "-", {"0x0012 AES-128 key"});
    // Reader, keypad, security, MIFARE, display, fingerprint.
    row("reader card mode", 0x0101, 0x0203, "0002001400010000", 0, "", {"0x0203 card mode"});
    row("keypad", 0x0103, 0x0301, "04010005021E0000", 0, "", {"0x0301 keypad"});
    row("wrong-PIN alarm", 0x0103, 0x0522, "0003003C01000000", 0, "", {"0x0522 wrong-PIN alarm"});
    row("encryption type", 0x0103, 0x0011, "0200000000000000", 0, "", {"0x0011 encryption type"});
    row("SES keys", 0x0103, 0x0012, "0100000000000000A1A2A3A4A5A6A7A8B1B2B3B4B5B6B7B8", 0, "-", {"0x0012 SES keys"});
    row("MIFARE ID sector", 0x0107, 0x0401, "0100010004000100", 0, "", {"0x0401 ID sector"});
    row("MIFARE EEPROM key", 0x0107, 0x0402, "6103A0A1A2A3A4A5", 0, "-", {"0x0402 EEPROM keys sector 03"});
    // The Get's data selects the record to read back (here parameter 04), so it can differ from
    // the Set's data.
    row("display parameter", 0x0101, 0x0502, "0104000700000000", 0, "0004000000000000", {"0x0502 parameter 04"});
    // With no Set data, the fresh Get answer for title 1 is taken, byte 9 is made 'A', and those
    // bytes are sent back as the Set.
    row("display title", 0x0101, 0x0511, "", 0, "0000000000000000", {"0x0511 title 1"}, 9, 'A');
    row("fingerprint facility", 0x0131, 0x0602, "00001234000000000000000000000000", 0, "", {"0x0602 facility code"});
    // Wiegand, I/O, UHF, exciters.
    row("Wiegand mode", 0x0201, 0x0210, "0101020100000000", 0, "", {"0x0210 Wiegand mode"});
    row("Wiegand channel IDs", 0x0201, 0x0211, "0001000900080007", 0, "", {"0x0211 channel IDs"});
    row("I/O NO/NC", 0x0301, 0x1002, "0001000300050000", 0, "", {"0x1002 NO/NC"});
    row("UHF ID block", 0x0681, 0x0221, "0103060002010232", 0, "", {"0x0221 ID block"});
    row("UHF power", 0x0681, 0x0222, "00064E312C31300D", 0, "00064E302C30300D", {"0x0222 power"});
    row("exciter mode", 0x0105, 0x0291, "0001000A00140400", 0, "", {"0x0291 exciter mode"});
    row("exciter area ID", 0x0105, 0x0293, "0007000000000000", 0, "", {"0x0293 area ID"});
    row("exciter channels", 0x0105, 0x0294, "", 0, "0008000000000000", {"0x0294 channels"}, 11, 9);
    row("exciter M8 mode", 0x0105, 0x0295, "0100000000000000", 0, "", {"0x0295 M8 mode"});
    // Wi-Fi and the module port.
    row("Wi-Fi mode", 0x0701, 0x0711, "0001000001000384", 0, "", {"0x0711 Wi-Fi mode"});
    row("Wi-Fi pass phrase", 0x0701, 0x0712, "", 0, "0100000000000000", {"0x0712 pass phrase"}, 8, 'Z');
    row("Wi-Fi addresses", 0x0701, 0x0713, "", 0, "", {"0x0713 addresses"}, 7, 0x20);
    row("Wi-Fi link", 0x0701, 0x0714, "", 0, "0300000000000000", {"0x0714 link kind 3"}, 9, 0x99);
    row("Wi-Fi packing", 0x0701, 0x0703, "0014010D010A0000", 0, "", {"0x0703 packing"});
    row("module port format", 0x0701, 0x0701, "0C00010100000000", 0, "", {"0x0701 port format"});
    row("module port timing", 0x0702, 0x0702, "0014000400040000", 0, "", {"0x0702 port timing"});
    row("module direct mode", 0x0701, 0x07F1, "0001010000000000", 0, "", {"0x07F1 direct mode"});
    // Nova panel, door controller.
    row("Nova touch sensor", 0x0321, 0x0205, "02000000020000000202000000000000", 0, "", {"0x0205 touch sensor"});
    row("Nova BT / Orbit", 0x0321, 0x0206, "", 0, "", {"0x0206 BT / Orbit"}, 4, 5);
    row("Nova DI/DO", 0x0321, 0x0207, "", 0, "", {"0x0207 DI/DO"}, 25, 0x40);
    row("door record", 0x8901, 0x8031, "", 0, "0200000000000000", {"0x8031 door 2"}, 5, 0x64);
    // Disabling door 2 with 0x8038 is read back with the door record Get 0x8031, and the change
    // lands in the 0x8031 door 2 record, not a record of its own.
    row("door disable", 0x8901, 0x8038, "0201000000000000", 0x8031, "0200000000000000", {"0x8031 door 2"});
    row("door time zone", 0x8901, 0x8037, "", 0, "0300000000000000", {"0x8037 door 3 time zone"}, 8, 7);
    row("door numbers", 0x8901, 0x8039, "0101000500030000", 0, "0100000000000000", {"0x8039 door 1 numbers"});
    row("controller mode", 0x8901, 0x8011, "02000000000055AA", 0, "", {"0x8011 controller mode"});
    row("controller data", 0x8901, 0x8012, "", 0, "", {"0x8012 controller data"}, 1, 0x3C);
    row("Nova door", 0x8901, 0x8031, "", 0, "", {"0x8031 Nova door"}, 0, 2);
    row("APB reset times", 0x8901, 0x8034, "", 0, "", {"0x8034 APB reset times"}, 24, 5);
    // Radio.
    row("Lynx channel", 0x8461, 0x6054, "1400000000000000", 0, "", {"0x6054 channel"});
    row("Lynx network key", 0x8461, 0x6052, "00112233445566778899AABBCCDDEEFF", 0, "", {"0x6052 network key"});
    row("Lynx ID mode", 0x8461, 0x6061, "0101040100000000", 0, "", {"0x6061 ID mode"});
    // The Set 0x6030 carries 32 bytes, and the record it changes is the one Get 0x6031 reads,
    // under the 0x6031 key.
    row("Orbit receiver", 0x8461, 0x6030, "FFFF011101000000000000000000500000000000000000000000000000000000", 0x6031,
        "FFFF0111010000000000000000000000", {"0x6031 receiver"});
}

void SimStateTests::roundTrip()
{
    QFETCH(uint, model);
    QFETCH(uint, command);
    QFETCH(QByteArray, set);
    QFETCH(uint, getCommand);
    QFETCH(QByteArray, getData);
    QFETCH(int, at);
    QFETCH(int, value);
    QFETCH(QStringList, keys);
    // Rows whose getData is "-" skip every Get and check the saved state alone.
    const bool hasGet = getData != "-";

    const uint16_t code = uint16_t(model);
    // fresh never receives a Set, so it serves as the baseline for both the Get answers and the
    // saved records.
    Device fresh(code);
    Device a(code);
    // The patch starts from a's Get answer before any Set, which is the same answer fresh would
    // give.
    if (set.isEmpty()) {
        set = a.ask(uint16_t(command), getData).second;
        // at must fall inside the answer; an index past its end would grow the array and send a
        // longer Set than the device gave.
        QVERIFY(at < set.size());
        set[at] = char(value);
    }
    // The spy starts after the patching Get, so the count sees only the Set.
    QSignalSpy changed(&a.device, &SimDevice::settingsChanged);
    QCOMPARE(a.ask(uint16_t(command), set).first, uint16_t(0));
    // One accepted Set signals exactly once.
    QCOMPARE(changed.size(), 1);
    const QByteArray answered = hasGet ? a.ask(uint16_t(getCommand), getData).second : QByteArray();
    QCOMPARE(changed.size(), 1);  // a Get changes nothing
    // The read-back must differ from a fresh device; otherwise the round trip below would pass
    // even if the Set had been ignored.
    if (hasGet) QVERIFY(answered != fresh.ask(uint16_t(getCommand), getData).second);

    const SimState saved = a.device.saveState();
    // The saved state must differ from a fresh device's in exactly the row's keys, in order, so a
    // Set that also touched some other record fails here.
    QCOMPARE(differing(saved, fresh.device.saveState()), keys);

    SimStateError error;
    // The state passes through JSON text and back, and must come out equal, before it is loaded
    // anywhere.
    const std::optional<SimState> read = SimStateFromJson(SimStateToJson(saved), &error);
    QVERIFY2(read, qPrintable(error.reason));
    QCOMPARE(*read, saved);
    Device b(code);
    // b is a third device that never saw the Set; it only gets the state read from the JSON.
    QVERIFY2(b.device.loadState(*read, &error), qPrintable(error.reason));
    QCOMPARE(b.device.saveState(), saved);
    // b must answer the Get with status 0 and the very bytes a gave, so the loaded state drives
    // its answers and not just its saved state.
    if (hasGet) QCOMPARE(b.ask(uint16_t(getCommand), getData), std::pair(uint16_t(0), answered));
}

// A file (or the state read from it) and what refuses it: the line and a word of the reason.
void SimStateTests::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray good = kReaderFile;
    // good is copied before replace, so each row edits the untouched file.
    const auto with = [&good](const char *from, const char *to) { return QByteArray(good).replace(from, to); };
    QTest::newRow("not JSON") << with("\"model\": \"0x0103\",", "\"model\": \"0x0103\"") << 4 << "not JSON";
    QTest::newRow("truncated") << good.left(good.indexOf("\"0x0301")) << 6 << "not JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << 1 << "object";
    QTest::newRow("unknown format") << with("\"format\": 1", "\"format\": 2") << 2 << "format 2 is not known";
    QTest::newRow("format as text") << with("\"format\": 1", "\"format\": \"1\"") << 2 << "a number";
    QTest::newRow("no format") << with("\"format\": 1,\n", "") << 1 << "no \"format\"";
    QTest::newRow("unknown field") << with("\"format\": 1,", "\"format\": 1,\n    \"comment\": \"x\",") << 3 << "unknown field \"comment\"";
    QTest::newRow("model not a code") << with("0x0103", "reader") << 3 << "\"model\"";
    QTest::newRow("record not hexadecimal") << with("04010005021E0000", "0401000502ZZ0000") << 6 << "hexadecimal";
    QTest::newRow("record of odd length") << with("04010005021E0000", "04010005021E000") << 6 << "hexadecimal";
    // A number where hex text is expected fails with the same reason as bad digits or an odd
    // count.
    QTest::newRow("record as a number") << with("\"04010005021E0000\"", "4") << 6 << "hexadecimal";
    // Read well, refused by the device.
    QTest::newRow("unknown record") << with("0x0301 keypad", "0x0301 keypads") << 6 << "not a settings record";
    QTest::newRow("rule record under another name") << with("0x0203 card mode", "0x0203 card size") << 5 << "not a settings record";
    // A command that has a named record is not accepted under its bare code, although the unnamed
    // 0x0A01 record in roundTrip is.
    QTest::newRow("handled command under its bare code") << with("0x0301 keypad", "0x0301") << 6 << "not a settings record";
    // The keypad record must be 8 bytes; "0401" is 2.
    QTest::newRow("record of the wrong size") << with("04010005021E0000", "0401") << 6 << "2 bytes, 8 expected";
    QTest::newRow("value the device refuses") << with("04010005021E0000", "04090005021E0000") << 6 << "refuses";
    // The file's model 0x8901 does not match the 0x0103 device the test builds.
    QTest::newRow("another model") << with("0x0103", "0x8901") << 3 << "model 0x8901";
}

void SimStateTests::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, reason);

    // The device's model 0x0103 matches the file, so only the edited part can cause the refusal.
    Device d(0x0103);
    // The state before the load is kept to check afterwards that nothing in it changed.
    const SimState before = d.device.saveState();
    SimStateError error;
    const std::optional<SimState> read = SimStateFromJson(file, &error);
    // If reading fails, loadState is never called, and error holds the reader's line and reason;
    // otherwise loadState must return false and fill error itself.
    QVERIFY(!read || !d.device.loadState(*read, &error));
    QCOMPARE(error.line, line);
    QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
    QCOMPARE(d.device.saveState(), before);  // the card mode before the refused keypad is not kept either
}

// gen2sim --state: a new file at start, the Set in it before its answer came, the state
// back after the program was killed, and a bad file refused before anything is served.
void SimStateTests::program()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("reader.json"));
    // Port 0 lets the system choose; the first stdout line announces the real port. It returns 0
    // when the program does not start or the line does not match, and the caller's QVERIFY catches
    // that. The pattern requires model 0x0103 even when no --model is given.
    const auto start = [&path](QProcess &sim, const QStringList &more) -> quint16 {
        sim.start(QStringLiteral(GEN2SIM_PROGRAM), QStringList{"--tcp", "127.0.0.1:0", "--state", path} + more);
        if (!sim.waitForStarted() || !sim.waitForReadyRead(10000)) return 0;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^gen2sim: listening on 127\\.0\\.0\\.1:(\\d+) model 0x0103\\n$")).match(QString::fromUtf8(sim.readLine()));
        return m.hasMatch() ? m.captured(1).toUShort() : 0;
    };
    // Each exchange opens its own connection. It reads until the length field can be seen and the
    // whole frame has arrived, and stops early, returning what it has, after 5 seconds of silence.
    const auto exchange = [](quint16 port, const QByteArray &frame) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        if (!client.waitForConnected(5000)) return QByteArray();
        client.write(frame);
        QByteArray got;
        while (got.size() < 3 || got.size() < 3 + U16(got, 1)) {
            if (!client.waitForReadyRead(5000)) break;
            got += client.readAll();
        }
        return got;
    };
    const QByteArray keypad = hexBytes("04010005021E0000");

    QProcess first;
    const quint16 port = start(first, {"--model", "0x0103"});
    QVERIFY(port);
    // The state file must exist right after start, before any Set is made.
    QVERIFY(QFile::exists(path));
    // The answer to the Set echoes status 0, command 0x0301 and the keypad bytes; 000C is 4 + 8.
    QCOMPARE(exchange(port, request(0x0301, keypad)), hexBytes("06 000C 0000 0301") + keypad);
    SimStateError error;
    // The file is read right after the answer, while the program still runs, so the Set must
    // already be written by then.
    std::optional<SimState> kept = ReadSimStateFile(path, &error);
    QVERIFY2(kept, qPrintable(error.reason));
    QCOMPARE(kept->model, uint16_t(0x0103));
    QCOMPARE(kept->records["0x0301 keypad"], keypad);
    // kill ends the program with no chance to write on exit, so the next start can only find what
    // was written during the run.
    first.kill();
    QVERIFY(first.waitForFinished(10000));

    QProcess second;  // the model comes from the file
    const quint16 again = start(second, {});
    QVERIFY(again);
    // A Get with no data must answer the keypad bytes the first program saved.
    QCOMPARE(exchange(again, request(0x0301, {})), hexBytes("06 000C 0000 0301") + keypad);
    second.terminate();
    QVERIFY(second.waitForFinished(10000));

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(kReaderFile).replace("0x0301 keypad", "0x0301 keypads"));
    file.close();
    QProcess bad;
    bad.start(QStringLiteral(GEN2SIM_PROGRAM), {"--tcp", "127.0.0.1:0", "--state", path});
    // The program must exit without announcing a port; nothing is served from a refused file.
    QVERIFY(bad.waitForFinished(10000));
    QCOMPARE(bad.exitCode(), 2);
    QVERIFY(bad.readAllStandardOutput().isEmpty());
    const QString message = QString::fromUtf8(bad.readAllStandardError());
    QVERIFY2(message.startsWith(QStringLiteral("gen2sim: %1:6: record \"0x0301 keypads\"").arg(path)), qPrintable(message));
}

QTEST_GUILESS_MAIN(SimStateTests)
#include "sim_state_tests.moc"
