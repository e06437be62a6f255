// The simulated keypad/security settings, Wiegand converter, DI/DO module and
// fingerprint reader, driven with hand-written request data: the records they refuse,
// the state one command leaves for the next, and the AES key a load switches to.
#include <QTest>

#include <array>

#include "aes128.h"
#include "dido_model.h"
#include "fingerprint_model.h"
#include "frame.h"
#include "reader_model.h"
#include "reader_modules.h"
#include "security_model.h"
#include "sim_device.h"
#include "sim_test_frames.h"
#include "wiegand_model.h"

namespace {

// Each test builds its own device with the reader modules attached, so no setting written in one
// row or test carries into another.
struct Device {
    SimDevice device;
    Device() { AttachReaderModules(device); }

    // Goes straight to execute, without framing or encryption; when execute gives no answer, the
    // status becomes 0xFFFF, which matches no expected status.
    SimAnswer ask(uint16_t command, const QByteArray &data = {})
    {
        SimRequest r;
        r.command = command;
        r.data = data;
        return device.execute(r).value_or(SimAnswer{0xFFFF, {}});
    }
};

// Frames as the link builds and reads them, through the device's bytes.
struct Link {
    // A reference only, so the Device that owns the SimDevice must outlive this Link.
    SimDevice &device;
    // Collects every byte the device transmits; aes clears it before sending, so each call decodes
    // only its own answer.
    QByteArray out;
    // The same counter is handed to BuildRequest and to DecodeResponse in each exchange.
    int32_t sequence = 0;

    explicit Link(SimDevice &d) : device(d)
    {
        // The lambda captures this, so the Link must stay where it was built for out to keep
        // filling.
        QObject::connect(&device, &SimDevice::transmit, [this](const QByteArray &b) { out += b; });
    }

    // One AES exchange under keyText; the answer decoded with the same key.
    DecodeResult aes(const char *keyText, uint16_t command, const QByteArray &data, ResponseBuffer &rb)
    {
        FrameOptions opts;
        opts.aes = true;
        ParseAesKeyText(keyText, opts.aesKey);
        // The schedule BuildRequest is given is the one the decoder reads through ctx.aes, so
        // request and answer use one key.
        AesKeySchedule ks;
        uint8_t frame[kFrameMax];
        const size_t n = BuildRequest(opts, command, reinterpret_cast<const uint8_t *>(data.constData()),
                                      size_t(data.size()), sequence, ks, frame);
        out.clear();
        // Decoding right after this call relies on the device transmitting its answer within
        // receive.
        device.receive(QByteArray(reinterpret_cast<const char *>(frame), int(n)));
        DecodeContext ctx;
        // The decoder is told which command was sent so it can match the answer to it.
        ctx.requestCommand = command;
        ctx.aes = &ks;
        return DecodeResponse(reinterpret_cast<const uint8_t *>(out.constData()), size_t(out.size()), ctx,
                              rb, sequence);
    }
};

// The key a fresh device accepts: the first exchange in loadedAesKeyProtectsTheNextFrame decodes
// under it.
constexpr const char *kFactoryKey = "E5937B1A40C2D86F19A7C3E5B2D4F608";
constexpr const char *kNewKey = "00112233445566778899AABBCCDDEEFF";

}  // namespace

class ReaderModulesTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void loadedAesKeyProtectsTheNextFrame();
    void pinSetByItsSerialNumber();
    void wiegandChannelOneIsTheDeviceId();
    void wiegandReadsByChannel();
    void didoScriptedInputsAndOutputWrites();
    void fingerprintSlots();
    void fingerprintTemplateRoundTrip();
};

// One request on a fresh device (model 0x0101) and its answer.
void ReaderModulesTests::answers_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    // Most rows expect one of these two statuses; the analogue row expects NotSupported instead.
    const int ok = SimStatus::Ok, refused = SimStatus::DataError;
    QTest::newRow("keypad factory") << 0x0301 << QByteArray() << ok << hexBytes("04000005021E0000");
    QTest::newRow("keypad mode 4") << 0x0301 << hexBytes("0404000502 1E0000") << refused << QByteArray();
    // The factory record minus its last byte is refused, so the record's length is checked as well
    // as its values.
    QTest::newRow("keypad 7 bytes") << 0x0301 << hexBytes("04000005021E00") << refused << QByteArray();
    QTest::newRow("PIN error factory") << 0x0522 << QByteArray() << ok << hexBytes("0005001E00000000");
    QTest::newRow("PIN get") << 0x003F << QByteArray() << ok << hexBytes("0000000000000000");
    // The serial 10010002 is not the device's own; pinSetByItsSerialNumber succeeds with 10010001.
    QTest::newRow("PIN set, other serial") << 0x003F << hexBytes("10010002 AB000000") << refused << QByteArray();
    QTest::newRow("encryption AES") << 0x0011 << hexBytes("0200000000000000") << ok << QByteArray();
    QTest::newRow("encryption type 3") << 0x0011 << hexBytes("0300000000000000") << refused << QByteArray();
    QTest::newRow("key load type 3") << 0x0012 << hexBytes("03") + QByteArray(23, '\0') << refused << QByteArray();
    // 16 bytes in all is refused; the accepted AES load later is 24 bytes: type, seven zero bytes,
    // then the 16-byte key.
    QTest::newRow("key load 16 bytes") << 0x0012 << hexBytes("02") + QByteArray(15, '\0') << refused << QByteArray();
    QTest::newRow("Wiegand IDs factory") << 0x0211 << QByteArray() << ok << hexBytes("0001000200030004");
    QTest::newRow("Wiegand mode factory") << 0x0210 << QByteArray() << ok << hexBytes("0001010000000000");
    QTest::newRow("Wiegand 64 bits") << 0x0210 << hexBytes("0000030101000000") << ok << hexBytes("0000030101000000");
    QTest::newRow("Wiegand bits 4") << 0x0210 << hexBytes("0000040000000000") << refused << QByteArray();
    QTest::newRow("DI/DO NO/NC factory") << 0x1002 << QByteArray() << ok << hexBytes("0100000000000000");
    QTest::newRow("DI mode 2") << 0x1002 << hexBytes("0200000000000000") << refused << QByteArray();
    QTest::newRow("DO16 on") << 0x1001 << hexBytes("0000800000000000") << ok << hexBytes("0000800000000000");
    QTest::newRow("outputs 4 bytes") << 0x1001 << hexBytes("00008000") << refused << QByteArray();
    // A fresh device is model 0x0101; didoScriptedInputsAndOutputWrites sets 0x0303 before this
    // command is answered.
    QTest::newRow("analogue on a digital model") << 0x1005 << QByteArray() << int(SimStatus::NotSupported)
                                                 << QByteArray();
    QTest::newRow("finger ready") << 0x0601 << hexBytes("0000000000010001") << ok << hexBytes("0000000000010001");
    QTest::newRow("finger slot 0") << 0x0601 << hexBytes("0001000000000001") << refused << QByteArray();
    // 0x07D1 is slot 2001; slot 0x07D0 (2000) is used successfully in the fingerprint tests.
    QTest::newRow("finger slot 2001") << 0x0601 << hexBytes("00010000 07D10001") << refused << QByteArray();
    QTest::newRow("finger kind 3") << 0x0601 << hexBytes("0001000007D00003") << refused << QByteArray();
    // Delete all with a zero second field is refused; fingerprintSlots sends 00000001 there and it
    // succeeds.
    QTest::newRow("delete all unguarded") << 0x0601 << hexBytes("0005000000000000") << refused << QByteArray();
    // An empty slot's template read returns only the 8-byte request.
    QTest::newRow("template of an empty slot") << 0x0611 << hexBytes("000007D000000000") << ok
                                               << hexBytes("000007D000000000");
    QTest::newRow("facility factory") << 0x0602 << QByteArray() << ok << QByteArray(16, '\0');
}

void ReaderModulesTests::answers()
{
    QFETCH(int, command);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    Device d;
    const SimAnswer a = d.ask(uint16_t(command), request);
    // Both sides are compared as spaced hex so a failing row prints readable bytes.
    QCOMPARE(int(a.status), status);
    QCOMPARE(a.data.toHex(' '), answer.toHex(' '));
}

// The load is answered under the key it replaces; from the next frame on only the
// loaded key reaches the device.
void ReaderModulesTests::loadedAesKeyProtectsTheNextFrame()
{
    Device d;
    Link link(d.device);
    ResponseBuffer rb;
    // Type 02, seven zero bytes, then kNewKey: 24 bytes in all.
    const QByteArray load = hexBytes("02 00000000000000") + hexBytes(kNewKey);
    // The answer to the load still decodes under the factory key it replaces.
    QCOMPARE(link.aes(kFactoryKey, 0x0012, load, rb), DecodeResult::Ok);
    QCOMPARE(rb.dataLength, uint16_t(0));
    QCOMPARE(d.device.requests().last().data, load);

    QCOMPARE(link.aes(kNewKey, 0x0301, {}, rb), DecodeResult::Ok);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rb.data), rb.dataLength), hexBytes("04000005021E0000"));

    // The factory key is now refused with EncryptError in the status bits of the answer's flags.
    QCOMPARE(link.aes(kFactoryKey, 0x0301, {}, rb), DecodeResult::StatusError);
    QCOMPARE(int(rb.flags & FrameFlags::StatusMask), int(SimStatus::EncryptError));

    // An SES load leaves the AES key alone and is kept for inspection.
    const QByteArray ses = hexBytes("01 00000000000000 7C41E9B25A0D36F8 D28A4F1C6E93B507");
    // Type 01 with an 8-byte key and an 8-byte public key; the next frame under kNewKey still
    // decodes.
    QCOMPARE(link.aes(kNewKey, 0x0012, ses, rb), DecodeResult::Ok);
    QCOMPARE(link.aes(kNewKey, 0x0301, {}, rb), DecodeResult::Ok);
    SecurityModel &security = SecurityModel::attach(d.device);
    QCOMPARE(security.sesKey(), hexBytes("7C41E9B25A0D36F8"));
    QCOMPARE(security.sesPublicKey(), hexBytes("D28A4F1C6E93B507"));
    // Both the AES load and the SES load are counted.
    QCOMPARE(security.keyLoads(), 2);
}

void ReaderModulesTests::pinSetByItsSerialNumber()
{
    Device d;
    // Serial 10010001 followed by the PIN byte AB; the answer holds the PIN as 00AB followed by
    // zeros.
    const SimAnswer set = d.ask(0x003F, hexBytes("10010001 AB 000000"));
    QCOMPARE(set.status, SimStatus::Ok);
    QCOMPARE(set.data, hexBytes("00AB000000000000"));
    QCOMPARE(d.device.identity().pin, uint16_t(0x00AB));

    // Frames with the PIN flag must now carry the new PIN.
    Link link(d.device);
    // The frame carries 0000, the factory PIN that row "PIN get" reads; the answer's bytes 3 and 4
    // differ from the 0200 of the accepted answer.
    link.device.receive(hexBytes("05 0006 8200 003F 0000"));
    QCOMPARE(link.out.mid(3, 2), hexBytes("5200"));
    link.out.clear();
    link.device.receive(hexBytes("05 0006 8200 003F 00AB"));
    QCOMPARE(link.out, hexBytes("06 000E 0200 003F 00AB 00AB000000000000"));
}

void ReaderModulesTests::wiegandChannelOneIsTheDeviceId()
{
    Device d;
    // The device ID shows up as channel 1's ID: 7 answers as 0007.
    d.device.setId(7);
    QCOMPARE(d.ask(0x0211).data, hexBytes("0007000200030004"));
    // 0x270F is 9999, written to channel 1, so the device identity follows it.
    QCOMPARE(d.ask(0x0211, hexBytes("270F 0010 0011 FFFF")).data, hexBytes("270F00100011FFFF"));
    QCOMPARE(d.device.identity().id, uint16_t(9999));
    QCOMPARE(WiegandModel::attach(d.device).channelId(4), uint16_t(0xFFFF));
}

void ReaderModulesTests::wiegandReadsByChannel()
{
    Device d;
    WiegandModel &wiegand = WiegandModel::attach(d.device);
    // Queued reads come back one per 0x0101 poll, in the order pushed.
    wiegand.pushCard(WiegandModel::channelMask(3), 0x0102030405060708ull);
    wiegand.pushKeys(WiegandModel::channelMask(4), "12#");
    wiegand.pushCard(0x03, 0x11);
    // The 64-bit card number comes out least significant byte first: 0x0102030405060708 as 08 07 …
    // 01.
    QCOMPARE(d.ask(0x0101).data, hexBytes("0101 04 00 0000 0000 0807060504030201"));
    // The keys "12#" arrive as ASCII 31 32 23, zero-padded to eight bytes.
    QCOMPARE(d.ask(0x0101).data, hexBytes("1001 08 00 0000 0000 313223 0000000000"));
    QCOMPARE(d.ask(0x0101).data, hexBytes("0101 03 00 0000 0000 1100000000000000"));
    // Nothing left: the reader's idle answer, which the card test does not show.
    QCOMPARE(d.ask(0x0101).data.size(), 8);
    // The idle fourth poll counts too.
    QCOMPARE(wiegand.reader().polls(), 4);
}

void ReaderModulesTests::didoScriptedInputsAndOutputWrites()
{
    Device d;
    // A model on which 0x1005 is supported, unlike the fresh 0x0101.
    d.device.setModel(0x0303);
    DidoModel &io = DidoModel::attach(d.device);
    io.setInputs(0x0001);
    // The scripted change is consumed by the first test cycle: the answer shows inputs 0003, not
    // 0001.
    io.queueInputs(0x0003);
    // 1150 is 0x047E and appears as the first analogue word; 124 is 0x007C, the fifth.
    io.setAnalogInput(1, 1150);
    io.setAnalogInput(5, 124);

    // The first test cycle sends the outputs and meets the scripted input change.
    SimAnswer a = d.ask(0x1005, hexBytes("0000 8001 00000000"));
    // Inputs, outputs, four zero bytes, then analogue words; the last 20 bytes stay zero.
    QCOMPARE(a.data.size(), 40);
    QCOMPARE(a.data.left(20), hexBytes("0003 8001 00000000 047E 0000 0000 0000 007C 0000"));
    QCOMPARE(a.data.mid(20), QByteArray(20, '\0'));
    // A read without data keeps the inputs where the script left them.
    a = d.ask(0x1005);
    QCOMPARE(a.data.left(4), hexBytes("0003 8001"));
    QCOMPARE(d.ask(0x1001).data, hexBytes("0003 8001 00000000"));
    // Only the 0x1005 call with data wrote the outputs; the empty read left 8001 in place.
    QCOMPARE(io.outputWrites(), QList<uint16_t>{0x8001});
    QCOMPARE(io.stateReads(), 2);
    QCOMPARE(io.queuedInputs(), 0);
}

void ReaderModulesTests::fingerprintSlots()
{
    Device d;
    FingerprintModel &fp = FingerprintModel::attach(d.device);
    // Slot 0x07D0 = 2000; the UID bytes 34 12 are read least significant first, giving 0x1234.
    QCOMPARE(d.ask(0x0601, hexBytes("0003 000007D0 0002 3412000000000000")).status, SimStatus::Ok);
    QCOMPARE(fp.slot(2000)->uid, quint64(0x1234));
    QCOMPARE(d.ask(0x0601, hexBytes("0004 000007D0 0000")).data,
             hexBytes("0004 000007D0 0002 3412000000000000"));

    // Enrolment needs a ready sensor; it stores a template and answers 16 bytes.
    fp.ready = false;
    // With the sensor not ready, the status query answers 0000 in its last field instead of 0001.
    QCOMPARE(d.ask(0x0601, hexBytes("0000000000010001")).data, hexBytes("0000000000010000"));
    QCOMPARE(d.ask(0x0601, hexBytes("0001 00000005 0001")).status, SimStatus::DataError);
    fp.ready = true;
    QCOMPARE(d.ask(0x0601, hexBytes("0001 00000005 0001")).data, hexBytes("0001 00000005 0001 0000000000000000"));
    QCOMPARE(fp.enrolled(), 1);
    // 520 bytes: a 16-byte header and the 504-byte template, the same layout
    // fingerprintTemplateRoundTrip writes.
    QCOMPARE(d.ask(0x0611, hexBytes("00000005 00000000")).data.size(), 520);

    QCOMPARE(d.ask(0x0601, hexBytes("0002 00000005 0000")).data, hexBytes("0002 00000005 0000"));
    // After deleting slot 5, its template read shrinks to the 8-byte empty form.
    QCOMPARE(d.ask(0x0611, hexBytes("00000005 00000000")).data.size(), 8);
    // Delete all with the guard field set clears slot 2000 as well.
    QCOMPARE(d.ask(0x0601, hexBytes("0005 00000001 0000")).status, SimStatus::Ok);
    QVERIFY(!fp.slot(2000));
}

void ReaderModulesTests::fingerprintTemplateRoundTrip()
{
    Device d;
    QByteArray templ(504, '\0');
    for (int i = 0; i < templ.size(); ++i)
        templ[i] = char(255 - i % 256);
    // A 16-byte header (slot 2000 and the UID 0x1234) plus the template: 520 bytes.
    const QByteArray write = hexBytes("000007D0 00 02 0000 3412000000000000") + templ;
    QCOMPARE(d.ask(0x0611, write).data, hexBytes("000007D0 00000000"));
    QCOMPARE(d.ask(0x0611, hexBytes("000007D0 00000000")).data, write);
    // One byte short of the full 520 is refused.
    QCOMPARE(d.ask(0x0611, write.left(519)).status, SimStatus::DataError);
}

QTEST_GUILESS_MAIN(ReaderModulesTests)
#include "reader_modules_tests.moc"
