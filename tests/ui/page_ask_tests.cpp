// PageHost::ask against the simulated device over TCP, with a host that records what a
// page's user would see: what was sent, the value handed back, the result line and
// the conversion message.
#include <QtTest>
#include <optional>

#include "link/exchange.h"
#include "link/link_port.h"
#include "sim_device.h"
#include "sim_tcp_server.h"
#include "ui/page_host.h"

namespace {

// Any command code serves here: answers registers the simulated device's handler for it, while the
// refused and no-link tests expect it never to reach the device.
constexpr uint16_t kCommand = 0x0123;

// Everything but asking is a no-op here.
class RecordingHost : public PageHost {
public:
    // exchange_ is built on port_, so port_ must stay declared before exchange_; members are
    // constructed in declaration order, and swapping them would hand the exchange an unbuilt port.
    RecordingHost() : exchange_(port_) {}
    // Connects to the simulated server on loopback; noLinkIsAnError skips this, so its ask finds
    // no open link.
    bool open(quint16 tcpPort) { return port_.openTcp(QStringLiteral("127.0.0.1"), QString::number(tcpPort)); }

    QStringList lines;        // result lines, "ok" or "error"
    QStringList conversions;  // conversion messages
    // The looks a wait takes at the window's close and the link, and from which look on
    // Stop is pressed or the link is lost (0: never).
    int looks = 0;
    int stopFromLook = 0;
    int lostFromLook = 0;

    Exchange &exchange() override { return exchange_; }
    void ShowResult(bool ok) override { lines << (ok ? QStringLiteral("ok") : QStringLiteral("error")); }
    void ShowMessageLine(bool ok, const QString &) override { ShowResult(ok); }
    void ShowStatus(const QString &) override {}
    void ShowStatusNotice(const QString &) override {}
    void ShowConversionError(const QString &text) override { conversions << text; }
    void ShowRefusal(const FieldError &error) override
    {
        conversions << QString::fromStdString(error.field + ": " + error.message);
    }
    // A list choice counts as accepted only when it carries a non-negative index.
    bool ShowListChoice(QWidget *, ListChoice choice) override { return choice.index >= 0; }
    void ShowProgress(int, int) override {}
    void HideProgress() override {}
    void ShowPage(QWidget *) override {}
    // Language 0, matching LanguageIndex, so messages compared in these tests are the English
    // ones.
    QString Text(TextId id) const override { return ::Text(id, 0); }
    int LanguageIndex() const override { return 0; }
    const ToolEdition &Edition() const override { return edition_; }
    const DeviceIdentity &Identity() const override { return identity_; }
    void UpdateIdentity(IdentityChange, const DeviceIdentity &) override {}
    void ResetPages(bool) override {}
    void RunIdentify() override {}
    QString SerialNumberText() const override { return {}; }
    bool IsDirect() const override { return true; }
    void SetSerialNumberText(const QString &) override {}
    void SetDeviceIdText(const QString &) override {}
    void AddressBySerialNumber(const QString &) override {}
    void SetPinText(const QString &) override {}
    // Always lets a loop start, so Wait runs against the look counters below and nothing else.
    bool BeginLoop(QWidget *, const QList<QWidget *> &, std::initializer_list<LoopLock>) override { return true; }
    void EndLoop() override {}
    // looks only advances in LoopMustEnd, so Stop shows from the look numbered stopFromLook on;
    // with stopFromLook 0 it never shows.
    bool StopRequested() const override { return stopFromLook > 0 && looks >= stopFromLook; }
    bool LoopMustEnd() override
    {
        // Counted before the check so the first look is number 1: with lostFromLook 3 the third
        // look reports the link lost.
        ++looks;
        return lostFromLook > 0 && looks >= lostFromLook;
    }
    void ShowRunChecks(bool) override {}
    RunChecks ReadRunChecks() const override { return {}; }
    void ShowLamp(RunLamp, const QString &, bool) override {}
    CommonActions *commonActions() override { return nullptr; }
    InitialFollowUp *initialFollowUp() override { return nullptr; }
    CardUidSource *cardUidSource() override { return nullptr; }
    ApbResetTimeRead *apbResetTimeRead() override { return nullptr; }

protected:
    void holdPages(bool) override {}

private:
    LinkPort port_;
    Exchange exchange_;
    ToolEdition edition_;
    DeviceIdentity identity_;
};

// A decoded value with the device's verdict in its first byte.
struct Verdict {
    bool accepted = false;
};
// Anything but exactly two bytes is no value; the second byte is ignored, so 01 00 decodes as
// accepted and 00 00 as refused.
std::optional<Verdict> DecodeVerdict(const uint8_t *d, size_t n)
{
    if (n != 2)
        return std::nullopt;
    return Verdict{d[0] == 1};
}

}  // namespace

class PageAskTests : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void refusedRequestIsNotSent_data();
    void refusedRequestIsNotSent();
    void noLinkIsAnError();
    void waitLooksEverySlice_data();
    void waitLooksEverySlice();
};

// The kit's wait looks at Stop, the link and the close before each slice of 50 ms and
// ends at the first look after one of them: never more than one slice late.
void PageAskTests::waitLooksEverySlice_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("stopToo");
    QTest::addColumn<int>("stopFromLook");
    QTest::addColumn<int>("lostFromLook");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("looks");
    // Each slice is preceded by a look, plus one final look: 500 ms is ten slices of 50 and 11
    // looks, 120 ms is 50, 50, 20 and 4 looks, and no wait still takes one look.
    QTest::newRow("500 ms: ten slices") << 500 << true << 0 << 0 << true << 11;
    QTest::newRow("120 ms: 50, 50, 20") << 120 << true << 0 << 0 << true << 4;
    QTest::newRow("no wait") << 0 << true << 0 << 0 << true << 1;
    // Stop is seen at look 4, the one after the third slice, so Wait returns false before the
    // whole time passes.
    QTest::newRow("Stop during the third slice") << 500 << true << 4 << 0 << false << 4;
    QTest::newRow("Stop at once") << 500 << true << 1 << 0 << false << 1;
    // With stopToo false, Stop from look 2 is ignored: 200 ms runs four slices and five looks and
    // counts as whole.
    QTest::newRow("Stop not asked for") << 200 << false << 2 << 0 << true << 5;
    // A lost link ends the wait at look 3 even though Stop was not asked for.
    QTest::newRow("link lost, Stop not asked for") << 500 << false << 0 << 3 << false << 3;
}

void PageAskTests::waitLooksEverySlice()
{
    QFETCH(int, ms);
    QFETCH(bool, stopToo);
    QFETCH(int, stopFromLook);
    QFETCH(int, lostFromLook);
    QFETCH(bool, whole);
    QFETCH(int, looks);
    RecordingHost host;
    host.stopFromLook = stopFromLook;
    host.lostFromLook = lostFromLook;
    // Wait needs no open link here; its result says whether the whole time passed.
    QCOMPARE(host.Wait(ms, stopToo), whole);
    QCOMPARE(host.looks, looks);
}

void PageAskTests::answers_data()
{
    QTest::addColumn<QByteArray>("answer");  // the device's data; null: it stays silent
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<bool>("value");   // a value came back to the page
    QTest::addColumn<QString>("line");

    QTest::newRow("length as expected") << QByteArray("\x01\x02", 2) << "length 2" << true << "ok";
    QTest::newRow("length not as expected") << QByteArray("\x01\x02", 2) << "length 3" << false << "error";
    QTest::newRow("any answer") << QByteArray() << "any" << true << "ok";
    QTest::newRow("device accepts") << QByteArray("\x01\x00", 2) << "verdict" << true << "ok";
    // The refusal comes back for the page to show, and the line says it failed.
    QTest::newRow("device refuses") << QByteArray("\x00\x00", 2) << "verdict" << true << "error";
    QTest::newRow("no answer") << QByteArray() << "silent" << false << "error";
}

void PageAskTests::answers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, decoder);
    QFETCH(bool, value);
    QFETCH(QString, line);

    SimDevice device;
    SimTcpServer server(&device);
    QVERIFY(server.listen());
    RecordingHost host;
    QVERIFY(host.open(server.port()));
    // The handler answers every request with status 0 and the row's bytes, so silence comes only
    // from the fault set below.
    device.setHandler(kCommand, [answer](const SimRequest &) { return std::optional(SimAnswer{0, answer}); });
    if (decoder == QLatin1String("silent")) {
        SimFaults faults;
        faults.silent = true;
        device.setNextFaults(faults);
    }

    // Sent unchanged; the device must receive exactly AA 55.
    const uint8_t record[] = {0xAA, 0x55};
    bool got = false;
    // Only the "any" branch passes the command together with 300 rather than the bare code.
    if (decoder == QLatin1String("length 2"))
        got = host.ask(kCommand, record, AnswerOfLength{2}).has_value();
    else if (decoder == QLatin1String("length 3"))
        got = host.ask(kCommand, record, AnswerOfLength{3}).has_value();
    else if (decoder == QLatin1String("verdict"))
        got = host.ask(kCommand, record, DecodeVerdict).has_value();
    else
        got = host.ask({kCommand, 300}, record, AnyAnswer).has_value();

    QCOMPARE(got, value);
    QCOMPARE(host.lines, QStringList{line});
    // One request in every row, the silent one included: a missing answer is not followed by a
    // resend.
    QCOMPARE(device.requests().size(), 1);
    QCOMPARE(device.requests().last().data, QByteArray("\xAA\x55", 2));
}

void PageAskTests::refusedRequestIsNotSent_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("conversions");
    QTest::addColumn<QStringList>("lines");
    // A conversion refusal reaches the conversion messages and leaves no result line.
    QTest::newRow("typed value does not fit") << int(RequestError::Conversion)
                                              << QStringList{"'300' is not a valid integer value"} << QStringList();
    // A field the records named: the refusal goes to the kit's one path with its field.
    QTest::newRow("field refused") << -1 << QStringList{"edDelay: '300' is not a number from 0 to 255"}
                                   << QStringList();
    // Too long and no item show only an error line, with no conversion message.
    QTest::newRow("too long") << int(RequestError::TooLong) << QStringList() << QStringList{"error"};
    QTest::newRow("no list item") << int(RequestError::NoItem) << QStringList() << QStringList{"error"};
}

void PageAskTests::refusedRequestIsNotSent()
{
    QFETCH(int, error);
    QFETCH(QStringList, conversions);
    QFETCH(QStringList, lines);

    SimDevice device;
    SimTcpServer server(&device);
    QVERIFY(server.listen());
    RecordingHost host;
    QVERIFY(host.open(server.port()));

    RequestRecord<4> record;
    // Range 0 to 255 with the typed text 300 makes the field refusal; any other row refuses with
    // its RequestError and the same text.
    if (error < 0)
        record.refuse(Refusal("edDelay", FieldRule::Range, "300", 0, 255));
    else
        record.refuse(RequestError(error), "300");
    // The refusal is found before sending: no value comes back and the device's request list stays
    // empty.
    QVERIFY(!host.ask(kCommand, record, AnyAnswer));
    QCOMPARE(host.conversions, conversions);
    QCOMPARE(host.lines, lines);
    QVERIFY(device.requests().isEmpty());
}

void PageAskTests::noLinkIsAnError()
{
    RecordingHost host;
    // The host was never opened, so even an ask without a record ends in a single error line.
    QVERIFY(!host.ask(kCommand, AnyAnswer));
    QCOMPARE(host.lines, QStringList{"error"});
}

QTEST_MAIN(PageAskTests)
#include "page_ask_tests.moc"
