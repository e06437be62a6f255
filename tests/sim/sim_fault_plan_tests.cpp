// The simulator's faults for soak runs: the command-line texts, each kind as the
// device applies it, the same faults for the same seed, and the request record that
// stays bounded however long the device runs.
#include <QSignalSpy>
#include <QTest>

#include "fault_plan.h"
#include "sim_test_frames.h"
#include "sim_wire.h"

// Checks the random fault plan that a SimDevice draws from during soak runs. ParseFaultOptions
// turns the four option texts into SimFaultPlanSettings, or into a message naming the bad option.
// setFaultPlan makes the device draw faults from a generator seeded by the settings, and the
// device counts requests, answers and faults per kind. only() builds settings that fault every
// answer with a single kind, so each kind's effect on the clean Get Version answer can be checked
// alone. The metatype declaration lets SimFaultKind travel through QTest data columns.
Q_DECLARE_METATYPE(SimFaultKind)

namespace {

// Get Version with CRC, and its clean answer.
const QByteArray kRequest = withCrc(hexBytes("05 0006 8001 0003"));
// Worked length: 0x16 = 4 + 16 data bytes + 2 CRC bytes, so the frame is 25 bytes in all.
const QByteArray kAnswer = withCrc(hexBytes("06 0016 0001 0003 47454E322D53494D00000000 0816 0000"));

// Rate 1.0 makes every answer draw a fault, and with a single bit set in the mask it can only be
// this kind.
SimFaultPlanSettings only(SimFaultKind kind, uint32_t seed = 1)
{
    SimFaultPlanSettings s;
    s.kinds = 1u << int(kind);
    s.rate = 1.0;
    s.seed = seed;
    return s;
}

// Counts differing bits over the length of a; it is used only after the two sizes were checked to
// be equal.
int bitsDiffering(const QByteArray &a, const QByteArray &b)
{
    int bits = 0;
    for (int i = 0; i < a.size(); ++i) bits += __builtin_popcount(uint8_t(a[i] ^ b[i]));
    return bits;
}

// Recomputes the CRC over all but the last two bytes and compares the result with the whole frame.
bool crcHolds(const QByteArray &frame)
{
    return withCrc(frame.left(frame.size() - 2)) == frame;
}

// The kind's bit in the kinds mask, the same form that only() builds.
constexpr uint32_t bit(SimFaultKind k) { return 1u << int(k); }

}  // namespace

class SimFaultPlanTests : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void immediateKinds_data();
    void immediateKinds();
    void lateAndSplitAnswersArriveWhole();
    void latenessDrawnWithinItsRange();
    void droppedLink();
    void rates_data();
    void rates();
    void sameSeedSameFaults();
    void requestRecordIsBounded();
};

// "faults=...", "rate=...", "seed=...", "late=..." for the options given; the expected
// settings, or the option an error must name.
void SimFaultPlanTests::options_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<uint>("kinds");
    QTest::addColumn<double>("rate");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("lateMin");
    QTest::addColumn<int>("lateMax");
    QTest::addColumn<QString>("error");

    using K = SimFaultKind;
    // faults=all, all eight names, and a rate given without faults= each yield this mask.
    const uint all = kAllFaultKinds;
    // ok fills in the defaults a row leaves out: rate 0.2, seed 1 and lateness 1500 ms. A zero
    // lateMax means late is used for both ends.
    auto ok = [](const char *name, QStringList given, uint kinds, double rate = 0.2, uint seed = 1, int late = 1500,
                 int lateMax = 0) {
        QTest::newRow(name) << given << kinds << rate << seed << late << (lateMax ? lateMax : late) << QString();
    };
    // bad rows expect no settings, and only the error column is compared.
    auto bad = [](const char *name, QStringList given, const char *option) {
        QTest::newRow(name) << given << 0u << 0.0 << 0u << 0 << 0 << QString::fromLatin1(option);
    };
    ok("nothing given: no faults", {}, 0);
    ok("one kind", {"faults=echo"}, bit(K::Echo));
    // Names are matched regardless of case and of blanks around them.
    ok("every name, blanks and case", {"faults= Noise,TRUNCATE ,silence,badcrc,echo,late,split,drop"}, all);
    ok("all", {"faults=all"}, all);
    ok("a rate alone faults with every kind", {"rate=0.5"}, all, 0.5);
    ok("everything given", {"faults=late,split", "rate=1", "seed=4294967295", "late=250"},
       bit(K::Late) | bit(K::Split), 1.0, 4294967295u, 250);
    ok("rate 0", {"faults=drop", "rate=0"}, bit(K::Drop), 0.0);
    // Blanks around a range are accepted, and a range of a single value sets both ends equal.
    ok("late as a range", {"faults=late", "late= 170-450 "}, bit(K::Late), 0.2, 1, 170, 450);
    ok("late range of one value", {"faults=late", "late=300-300"}, bit(K::Late), 0.2, 1, 300);
    bad("unknown kind", {"faults=noise,bogus"}, "--faults");
    bad("empty list", {"faults="}, "--faults");
    bad("empty item", {"faults=noise,,echo"}, "--faults");
    bad("rate above 1", {"rate=1.5"}, "--fault-rate");
    bad("negative rate", {"rate=-0.1"}, "--fault-rate");
    // nan and a percent sign are both refused as rates.
    bad("rate not a number", {"rate=nan"}, "--fault-rate");
    bad("rate as a percentage", {"rate=20%"}, "--fault-rate");
    bad("negative seed", {"seed=-1"}, "--seed");
    bad("seed past 32 bits", {"seed=4294967296"}, "--seed");
    // Lateness must be at least 1 ms at both ends, with the ends in order and one dash at most;
    // 600001 is over the limit.
    bad("late 0", {"late=0"}, "--late-ms");
    bad("late not a number", {"late=soon"}, "--late-ms");
    bad("late range upside down", {"late=450-170"}, "--late-ms");
    bad("late range without its end", {"late=170-"}, "--late-ms");
    bad("late range from 0", {"late=0-100"}, "--late-ms");
    bad("late range past the limit", {"late=100-600001"}, "--late-ms");
    bad("late with two dashes", {"late=1-2-3"}, "--late-ms");
}

void SimFaultPlanTests::options()
{
    QFETCH(QStringList, given);
    QFETCH(uint, kinds);
    QFETCH(double, rate);
    QFETCH(uint, seed);
    QFETCH(int, lateMin);
    QFETCH(int, lateMax);
    QFETCH(QString, error);

    SimFaultOptionTexts texts;
    for (const QString &g : given) {
        // The text before the first '=' names the option; section(..., 1) keeps everything after
        // it, blanks included, for the parser to trim.
        const QString name = g.section(QLatin1Char('='), 0, 0);
        const QString value = g.section(QLatin1Char('='), 1);
        if (name == QLatin1String("faults")) texts.faults = value;
        if (name == QLatin1String("rate")) texts.rate = value;
        if (name == QLatin1String("seed")) texts.seed = value;
        if (name == QLatin1String("late")) texts.lateMs = value;
    }
    QString message;
    const std::optional<SimFaultPlanSettings> s = ParseFaultOptions(texts, &message);
    if (!error.isEmpty()) {
        QVERIFY(!s);
        // The message must begin with "bad ", then the option's flag, then a blank.
        QVERIFY2(message.startsWith(QStringLiteral("bad ") + error + QLatin1Char(' ')), qPrintable(message));
        return;
    }
    QVERIFY2(s, qPrintable(message));
    QCOMPARE(s->kinds, kinds);
    QCOMPARE(s->rate, rate);
    QCOMPARE(s->seed, seed);
    QCOMPARE(s->lateMinMs, lateMin);
    QCOMPARE(s->lateMaxMs, lateMax);
}

void SimFaultPlanTests::immediateKinds_data()
{
    QTest::addColumn<SimFaultKind>("kind");
    for (SimFaultKind k : {SimFaultKind::Noise, SimFaultKind::Truncate, SimFaultKind::Silence, SimFaultKind::BadCrc,
                           SimFaultKind::Echo})
        QTest::newRow(FaultKindName(k)) << k;
}

// Every answer faulted with the one kind; the shape of the fault varies with the draws,
// what each kind does to the answer does not.
void SimFaultPlanTests::immediateKinds()
{
    QFETCH(SimFaultKind, kind);
    // 50 draws give each kind's random shape enough variety, such as noise both with and without a
    // 06 byte.
    constexpr int kRequests = 50;
    Wire w;
    w.device.setFaultPlan(only(kind));
    int startBytesInNoise = 0;
    for (int i = 0; i < kRequests; ++i) {
        const QByteArray out = w.ask(kRequest);
        switch (kind) {
        case SimFaultKind::Noise: {
            // Noise surrounds the clean answer without touching it. Noise that contains a 06 byte
            // is counted, and at least one of the 50 answers must have some.
            const int at = int(out.indexOf(kAnswer));
            QVERIFY(at >= 0);
            QVERIFY(out.size() > kAnswer.size());
            const QByteArray noise = out.left(at) + out.mid(at + kAnswer.size());
            if (noise.contains('\x06')) ++startBytesInNoise;
            break;
        }
        case SimFaultKind::Truncate:
            // Truncation leaves a non-empty strict prefix of the answer.
            QVERIFY(!out.isEmpty() && out.size() < kAnswer.size());
            QVERIFY(kAnswer.startsWith(out));
            break;
        case SimFaultKind::Silence: QVERIFY(out.isEmpty()); break;
        case SimFaultKind::BadCrc:
            QCOMPARE(out.size(), kAnswer.size());
            QCOMPARE(out[0], kAnswer[0]);
            // BadCrc flips exactly one bit and keeps the first byte, so the frame still begins
            // like an answer but fails its CRC.
            QCOMPARE(bitsDiffering(out, kAnswer), 1);
            QVERIFY(!crcHolds(out));
            break;
        case SimFaultKind::Echo:
            // A well-formed answer, for another command.
            QCOMPARE(out.size(), kAnswer.size());
            // Bytes 5 and 6 hold the echoed command. Everything else except the last two CRC bytes
            // is unchanged, and the CRC is recomputed so it still holds.
            QVERIFY(out.mid(5, 2) != kAnswer.mid(5, 2));
            QCOMPARE(out.left(5) + out.mid(7, out.size() - 9), kAnswer.left(5) + kAnswer.mid(7, kAnswer.size() - 9));
            QVERIFY(crcHolds(out));
            break;
        default: QFAIL("not an immediate kind");
        }
    }
    if (kind == SimFaultKind::Noise) QVERIFY(startBytesInNoise > 0);
    // Every request drew the one kind, so faulted() equals the request count; only Silence writes
    // no answers.
    const SimCounters &c = w.device.counters();
    QCOMPARE(c.requests, quint64(kRequests));
    QCOMPARE(c.faults[size_t(kind)], quint64(kRequests));
    QCOMPARE(c.faulted(), quint64(kRequests));
    QCOMPARE(c.answers, kind == SimFaultKind::Silence ? quint64(0) : quint64(kRequests));
}

void SimFaultPlanTests::lateAndSplitAnswersArriveWhole()
{
    Wire w;
    SimFaultPlanSettings late = only(SimFaultKind::Late);
    // With lateness fixed at 30 ms, ask returns empty and the whole answer arrives later.
    late.lateMinMs = late.lateMaxMs = 30;
    w.device.setFaultPlan(late);
    QCOMPARE(w.ask(kRequest), QByteArray());
    QTRY_COMPARE(w.out, kAnswer);

    w.device.setFaultPlan(only(SimFaultKind::Split));
    w.ask(kRequest);
    QTRY_COMPARE(w.out, kAnswer);
    // At least two writes show the split took place, and the split counts as a single fault.
    QVERIFY(w.writes >= 2);
    QCOMPARE(w.device.counters().faults[size_t(SimFaultKind::Split)], quint64(1));
}

// Each late answer draws its own lateness, never outside the range, reaching both ends
// of it, on top of a delay the answer already had.
void SimFaultPlanTests::latenessDrawnWithinItsRange()
{
    SimFaultPlanSettings s = only(SimFaultKind::Late);
    s.lateMinMs = 20;
    s.lateMaxMs = 23;
    // draw is called here without a device. Worked: 5 + 20 = 25 up to 5 + 23 = 28, and seen is
    // indexed by these four values.
    SimFaultPlan plan(s);
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        SimFaults f;
        f.delayMs = 5;
        QCOMPARE(plan.draw(0x0003, f), std::optional(SimFaultKind::Late));
        QVERIFY2(f.delayMs >= 25 && f.delayMs <= 28, qPrintable(QString::number(f.delayMs)));
        seen[f.delayMs - 25] = true;
    }
    QVERIFY(seen[0] && seen[1] && seen[2] && seen[3]);
}

void SimFaultPlanTests::droppedLink()
{
    Wire w;
    QSignalSpy dropped(&w.device, &SimDevice::linkDropRequested);
    w.device.setFaultPlan(only(SimFaultKind::Drop));
    // Drop answers nothing, asks once for the link to go and counts no answer.
    QCOMPARE(w.ask(kRequest), QByteArray());
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(w.device.counters().answers, quint64(0));

    // clearFaults() ends the draws too.
    w.device.clearFaults();
    QCOMPARE(w.ask(kRequest), kAnswer);
    // clearFaults leaves the counters alone, so the earlier drop still counts.
    QCOMPARE(w.device.counters().faulted(), quint64(1));
}

void SimFaultPlanTests::rates_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::newRow("0") << 0.0 << 0 << 0;
    // 300 answers at rate 0.2 expect about 60 faults, and 40 to 80 leaves room for the draws from
    // seed 99.
    QTest::newRow("0.2") << 0.2 << 40 << 80;
    QTest::newRow("1") << 1.0 << 300 << 300;
}

// 300 answers with the kinds that leave no timer behind.
void SimFaultPlanTests::rates()
{
    QFETCH(double, rate);
    QFETCH(int, least);
    QFETCH(int, most);
    Wire w;
    SimFaultPlanSettings s;
    s.kinds = bit(SimFaultKind::Noise) | bit(SimFaultKind::Echo) | bit(SimFaultKind::Silence);
    s.rate = rate;
    s.seed = 99;
    w.device.setFaultPlan(s);
    int clean = 0;
    // Each of these kinds changes the frame, so an answer equal to kAnswer was not faulted.
    for (int i = 0; i < 300; ++i) clean += w.ask(kRequest) == kAnswer;
    const SimCounters &c = w.device.counters();
    QVERIFY2(c.faulted() >= quint64(least) && c.faulted() <= quint64(most), qPrintable(QString::number(c.faulted())));
    QCOMPARE(quint64(clean), 300 - c.faulted());
    // Kinds outside the mask never show up in the counters.
    for (int k = 0; k < kSimFaultKinds; ++k)
        if (!s.has(SimFaultKind(k))) QCOMPARE(c.faults[size_t(k)], quint64(0));
    if (rate == 1.0)
        for (SimFaultKind k : {SimFaultKind::Noise, SimFaultKind::Echo, SimFaultKind::Silence})
            QVERIFY(c.faults[size_t(k)] > 0);
}

void SimFaultPlanTests::sameSeedSameFaults()
{
    // Five immediate kinds at rate 0.3 over 200 answers: the same seed must give the same bytes in
    // the same order, and another seed must give different ones.
    auto run = [](uint32_t seed) {
        Wire w;
        SimFaultPlanSettings s;
        s.kinds = bit(SimFaultKind::Noise) | bit(SimFaultKind::Truncate) | bit(SimFaultKind::Silence)
            | bit(SimFaultKind::BadCrc) | bit(SimFaultKind::Echo);
        s.rate = 0.3;
        s.seed = seed;
        w.device.setFaultPlan(s);
        QList<QByteArray> answers;
        for (int i = 0; i < 200; ++i) answers << w.ask(kRequest);
        return answers;
    };
    const QList<QByteArray> first = run(7);
    QCOMPARE(run(7), first);
    QVERIFY(run(8) != first);

    // setFaultPlan starts the draws again from the seed.
    Wire w;
    w.device.setFaultPlan(only(SimFaultKind::Noise, 5));
    const QByteArray a = w.ask(kRequest);
    w.device.setFaultPlan(only(SimFaultKind::Noise, 5));
    QCOMPARE(w.ask(kRequest), a);
}

void SimFaultPlanTests::requestRecordIsBounded()
{
    Wire w;
    QCOMPARE(w.device.requestLimit(), SimDevice::kDefaultRequestLimit);
    // 100 frames more than the limit leave exactly the limit in the log.
    for (int i = 0; i < SimDevice::kDefaultRequestLimit + 100; ++i) w.ask(hexBytes("05 0004 8000 0001"));
    QCOMPARE(w.device.requests().size(), SimDevice::kDefaultRequestLimit);

    // The last five, oldest first; the counters keep every frame.
    w.device.setRequestLimit(5);
    // Lowering the limit trims the log at once.
    QCOMPARE(w.device.requests().size(), 5);
    for (int i = 0; i < 12; ++i) w.ask(hexBytes("05 0005 8000 0204") + char(i));
    QCOMPARE(w.device.requests().size(), 5);
    // The 12 frames carry data bytes 0 to 11, so the five kept are 7 to 11.
    for (int i = 0; i < 5; ++i) QCOMPARE(w.device.requests().at(i).data, QByteArray(1, char(7 + i)));
    QCOMPARE(w.device.counters().requests, quint64(SimDevice::kDefaultRequestLimit + 100 + 12));
    QCOMPARE(w.device.counters().answers, w.device.counters().requests);

    // The device behind a controller keeps its own bounded record.
    SimDevice &behind = w.device.routedDevice();
    behind.setRequestLimit(2);
    // Each routed frame counts once on the inner device: 3 are counted, and 2 are kept.
    for (int i = 0; i < 3; ++i) w.ask(hexBytes("05 0014 8000 8016 01 6400C8 8800 0001 0001 000000000000"));
    QCOMPARE(behind.requests().size(), 2);
    QCOMPARE(behind.counters().requests, quint64(3));

    w.device.clearRequests();
    QVERIFY(w.device.requests().isEmpty());
    // clearRequests empties the log but leaves the counters, which only resetCounters sets to
    // zero.
    QVERIFY(w.device.counters().requests > 0);
    w.device.resetCounters();
    QCOMPARE(w.device.counters().requests, quint64(0));
    w.device.setRequestLimit(0);
    // A limit of 0 is raised to 1.
    QCOMPARE(w.device.requestLimit(), 1);
}

QTEST_GUILESS_MAIN(SimFaultPlanTests)
#include "sim_fault_plan_tests.moc"
