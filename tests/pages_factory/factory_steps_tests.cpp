// The Auto Factory loop against a bench: one scripted device, the operator's controls as
// plain fields, virtual time. No window and no link.
#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "link/ses.h"
#include "pages/factory/factory_steps.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The poll answer with only the inputs ("1100": input 0 first).
Bytes Inputs(const char *bits)
{
    Bytes d(8, 0);
    for (int k = 0; k < 4; ++k)
        if (bits[k] == '1')
            d[5] = uint8_t(d[5] | (1 << k));
    return d;
}

// A card held to the reader, inputs all off.
Bytes Card(uint32_t uid)
{
    Bytes d(16, 0);
    d[0] = 0x01;
    d[1] = 0x01;
    for (int i = 0; i < 4; ++i)
        d[size_t(8 + i)] = uint8_t(uid >> (8 * i));
    return d;
}

class Bench : public FactoryStation {
public:
    // ---- The device on the bench --------------------------------------------------
    bool present = true;
    uint16_t model = 0x0101;
    uint32_t serial = 0xFFFFFFFF;
    Bytes name = Bytes(12, 0);
    std::deque<Bytes> polls;  // answers to 0x0101 in turn; afterwards the last inputs again
    Bytes idle = Inputs("0000");
    std::optional<uint16_t> refuse;  // this command fails as an exchange
    Bytes initialAnswer;             // data the device answers Initial with
    bool keepsSerial = false;        // the serial-number write does not take

    struct Sent {
        uint16_t command;
        Bytes data;
        int timeoutMs;
    };
    std::vector<Sent> sent;

    // ---- The operator's controls --------------------------------------------------
    QString setSn = QStringLiteral("10010009");
    QString version = QStringLiteral("GEN2-R101");
    QString sn = QStringLiteral("00000000");
    QString card = QStringLiteral("00000000");
    bool autoInc = false, checkSerial = true, checkCard = false, waitAfterInitial = false;

    // ---- What the window showed -------------------------------------------------------
    QStringList msgs;  // pnAMsg, each change once
    FactoryLamps lamps;
    bool passed = false;
    std::vector<int> progress;
    std::vector<InitialMark> initial;
    int identifies = 0, polls_ = 0, timeMs = 0;
    bool began = false, ended = false, endOk = false;
    std::optional<TextId> refused;

    // ---- Stop and the operator's hand ----------------------------------------------
    bool stop = false, linkGone = false;
    int pollLimit = 30;
    std::function<void(Bench &, int)> onProgress;
    std::function<void(Bench &, int)> onWait;  // each wait, with its length

    bool Send(uint16_t command, const uint8_t *data, int length, int timeoutMs) override
    {
        sent.push_back({command, Bytes(data, data + length), timeoutMs});
        answer_ = ResponseBuffer{};
        if (!present || refuse == command)
            return false;
        Bytes out;
        switch (command) {
        case 0x0101:
            ++polls_;
            if (!polls.empty()) {
                out = polls.front();
                polls.pop_front();
                if (out.size() == 8)
                    idle = out;
            } else {
                out = idle;
            }
            break;
        case 0x0001:
            if (length == 8 && !keepsSerial) {
                Bytes plain(data, data + 8);
                SesDecode(plain.data(), 8, DeriveSesKeys().encode);
                serial = GetU32(plain.data());
            }
            out = {uint8_t(model >> 8), uint8_t(model), 0, 0, 0, 0, 0, 7};
            PutU32(out.data() + 2, serial);
            break;
        case 0x0003:
            if (length == 16) {
                Bytes plain(data, data + 16);
                SesDecode(plain.data(), 16, DeriveSesKeys().encode);
                name.assign(plain.begin() + 4, plain.end());
            }
            out = name;
            out.insert(out.end(), {0x08, 0x16, 0, 0});
            break;
        case 0x000F:
            out = initialAnswer;
            break;
        default:
            out = Bytes(8, 0);
            break;
        }
        std::copy(out.begin(), out.end(), answer_.data);
        answer_.dataLength = uint16_t(out.size());
        return true;
    }
    const ResponseBuffer &Answer() override { return answer_; }
    void Identify() override { ++identifies; }
    uint16_t Model() override { return model; }
    // The kit's wait: Stop pressed or the link lost during it cut it short (the poll
    // limit stands for Stop pressed between passes).
    bool Wait(int ms, bool stopToo) override
    {
        timeMs += ms;
        if (onWait)
            onWait(*this, ms);
        return !(linkGone || (stopToo && stop));
    }
    void LetMessagesRun() override {}
    bool StopRequested() override { return stop || polls_ >= pollLimit; }
    bool MustEnd() override { return linkGone; }
    QString Text(TextId id) override { return ::Text(id, 0); }
    QString SetSnText() override { return setSn; }
    void SetSetSnText(const QString &text) override { setSn = text; }
    QString VersionText() override { return version; }
    std::optional<int> SetModelIndex() override { return std::nullopt; }
    QString SnText() override { return sn; }
    QString ExpectedCard() override { return card; }
    bool AutoInc() override { return autoInc; }
    bool CheckSerial() override { return checkSerial; }
    bool CheckCard() override { return checkCard; }
    bool WaitAfterInitial() override { return waitAfterInitial; }
    void ShowLamps(const FactoryLamps &l) override
    {
        if (msgs.isEmpty() || msgs.last() != l.msg.text)
            msgs << l.msg.text;
        lamps = l;
        if (l.msg.green) {
            passed = true;
            stop = true;  // the operator stops once a device has passed
        }
    }
    void ShowWrittenSerial(const IdentityAnswer &a) override
    {
        sn = QString::fromStdString(HexText(a.serialNumber, 8));
    }
    void ShowWrittenName(const uint8_t *) override {}
    void ShowInitial(InitialMark mark) override { initial.push_back(mark); }
    void ShowProgress(int position) override
    {
        progress.push_back(position);
        if (onProgress)
            onProgress(*this, position);
    }
    void SelectPage() override {}
    void RefuseStart(TextId reason) override { refused = reason; }
    void ShowRefusal(const FieldError &) override {}
    bool BeginRun() override
    {
        began = true;
        return true;
    }
    void EndRun(bool ok) override
    {
        ended = true;
        endOk = ok;
    }

    std::vector<uint16_t> commands() const
    {
        std::vector<uint16_t> c;
        for (const Sent &s : sent)
            c.push_back(s.command);
        return c;
    }
    std::vector<Bytes> dataOf(uint16_t command) const
    {
        std::vector<Bytes> d;
        for (const Sent &s : sent)
            if (s.command == command)
                d.push_back(s.data);
        return d;
    }

private:
    ResponseBuffer answer_;
};

QString T(TextId id) { return Text(id, 0); }

TEST(AutoFactory, OneDeviceThroughEveryStep)
{
    Bench b;
    b.autoInc = true;
    b.polls = {Inputs("1100"), Inputs("1000"), Inputs("0000")};
    FactoryLoop loop(b);
    ASSERT_TRUE(loop.Run());

    EXPECT_EQ(b.commands(), (std::vector<uint16_t>{0x0101, 0x0001, 0x0101, 0x0003, 0x0101, 0x000F, 0x0101,
                                                   0x0001, 0x0101}));
    const QStringList expected = {
        QString(),  // pnAStatus and pnAID emptied as the loop starts
        QString::fromUtf8("請接上讀卡機"),
        T(TextId::SetSn) + " : 10010009",
        T(TextId::SetSnOk),
        T(TextId::SetVersion) + " : GEN2-R101   ",
        T(TextId::SetVersionOk),
        T(TextId::Initial),
        T(TextId::SetInitialOk),
        T(TextId::CheckSn) + " : 10010009",
        T(TextId::CheckSnOk),
        QStringLiteral(" ***** Set Factory OK. *****"),
        QString(),  // the stop panel is emptied when the loop ends
    };
    EXPECT_EQ(b.msgs, expected);
    EXPECT_TRUE(b.passed);
    // The device took the serial number and name; Initial addressed it by the new serial.
    EXPECT_EQ(b.serial, 0x10010009u);
    EXPECT_EQ(std::string(b.name.begin(), b.name.end()), "GEN2-R101   ");
    const Bytes restart = b.dataOf(0x000F).at(0);
    EXPECT_EQ(restart, (Bytes{0x10, 0x01, 0x00, 0x09, 0, 0, 0, 2}));
    EXPECT_EQ(b.sent[5].timeoutMs, 3000);
    EXPECT_EQ(b.initial, (std::vector<InitialMark>{InitialMark::Busy, InitialMark::Ok}));
    // Identified at the start and again after the serial check.
    EXPECT_EQ(b.identifies, 2);
    EXPECT_EQ(b.setSn, "10010010");
    EXPECT_TRUE(b.began && b.ended && b.endOk);
    EXPECT_EQ(b.lamps, FactoryLamps{});
    // Three writes settle 500 ms, Initial waits 1000 ms more, the check 500 ms, every
    // pass 100 ms.
    EXPECT_EQ(b.timeMs, 3 * 500 + 1000 + 500 + 5 * 100);
}

TEST(AutoFactory, PassCondition)
{
    struct Case {
        const char *what;
        uint16_t model;
        bool checkCard;
        std::vector<Bytes> polls;
        bool passes;
        std::vector<uint8_t> beeps;
    };
    const Case cases[] = {
        {"two inputs, no card check", 0x0101, false, {Inputs("1100"), Inputs("0100"), Inputs("1000")}, true, {}},
        {"two inputs never released", 0x0101, false, {Inputs("1100")}, false, {}},
        {"expected card", 0x0101, true,
         {Inputs("1100"), Inputs("1000"), Inputs("0000"), Card(0x1A2B3C4D)}, true, {1}},
        {"wrong card", 0x0101, true,
         {Inputs("1100"), Inputs("1000"), Inputs("0000"), Card(0x01020304)}, false, {3}},
        {"card check off: a wrong card still beeps 3", 0x0101, false,
         {Inputs("1100"), Inputs("1000"), Inputs("0000"), Card(0x01020304)}, true, {3}},
        {"four inputs, each on and later off", 0x0103, false,
         {Inputs("1000"), Inputs("0100"), Inputs("0010"), Inputs("0001"), Inputs("0000")}, true, {}},
        {"four inputs, the last one never off", 0x0103, false,
         {Inputs("1000"), Inputs("0100"), Inputs("0010"), Inputs("0001")}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.model = c.model;
        b.checkCard = c.checkCard;
        b.card = QStringLiteral("1a2b3c4d");  // typed in lower case, compared in upper case
        b.polls.assign(c.polls.begin(), c.polls.end());
        b.pollLimit = 12;
        FactoryLoop loop(b);
        loop.Run();
        EXPECT_EQ(b.passed, c.passes);
        std::vector<uint8_t> beeps;
        for (const Bytes &d : b.dataOf(0x0201)) {
            EXPECT_EQ(d, (Bytes{0, d[1], 0, 0, 0, 0, 0, 0}));
            beeps.push_back(d[1]);
        }
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST(AutoFactory, FailedStepWaitsForTheNextDevice)
{
    struct Case {
        const char *what;
        std::function<void(Bench &)> fault;
        TextId error;
        int failedStep;
    };
    const Case cases[] = {
        {"serial number write fails", [](Bench &b) { b.refuse = 0x0001; }, TextId::SetSnError, 2},
        {"model name write fails", [](Bench &b) { b.refuse = 0x0003; }, TextId::SetVersionError, 4},
        {"initialise answered with data", [](Bench &b) { b.initialAnswer = {0x00}; }, TextId::SetInitialError, 6},
        {"serial number did not take", [](Bench &b) { b.keepsSerial = true; }, TextId::CheckSnError, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.model = 0x0131;  // has the DO test, which must not hide the error
        c.fault(b);
        FactoryLoop loop(b);
        for (int i = 0; i < 10 && loop.step() != c.failedStep; ++i)
            loop.Pass();
        ASSERT_EQ(loop.step(), c.failedStep);
        EXPECT_EQ(b.lamps.msg.text, T(c.error));
        if (c.failedStep == 6) {
            EXPECT_EQ(b.initial.back(), InitialMark::Error);
        }

        // Still connected: polled, nothing else, the error stays in view.
        const size_t before = b.sent.size();
        for (int i = 0; i < 8; ++i)
            loop.Pass();
        EXPECT_EQ(b.sent.size(), before + 8);
        EXPECT_EQ(b.lamps.msg.text, T(c.error));

        // Pulled out: two failed polls and the line waits for the next device.
        b.present = false;
        loop.Pass();
        EXPECT_EQ(loop.step(), c.failedStep);
        loop.Pass();
        EXPECT_EQ(loop.step(), int(FactoryLoop::NewDevice));
        b.refuse.reset();
        b.initialAnswer.clear();
        b.keepsSerial = false;
        loop.Pass();  // nobody there yet: waiting does not count as a removal
        loop.Pass();
        EXPECT_EQ(loop.step(), int(FactoryLoop::SetSerial));
        EXPECT_EQ(b.lamps.msg.text, QString::fromUtf8("請接上讀卡機"));
        b.present = true;
        loop.Pass();
        EXPECT_EQ(loop.step(), int(FactoryLoop::SetName));
    }
}

TEST(AutoFactory, EndDuringTheRestartWait)
{
    struct Case {
        const char *what;
        bool linkGone;  // otherwise Stop
        int lastPosition;
    };
    const Case cases[] = {
        // The device is restarting: Stop takes effect once the wait is over.
        {"Stop", false, 99},
        // A closing window or a lost link does not wait for anything.
        {"link gone", true, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.waitAfterInitial = true;
        b.onProgress = [&c](Bench &bench, int pos) {
            if (pos == 10)
                (c.linkGone ? bench.linkGone : bench.stop) = true;
        };
        FactoryLoop loop(b);
        loop.Run();
        ASSERT_GE(b.progress.size(), 2u);
        EXPECT_EQ(b.progress[b.progress.size() - 2], c.lastPosition);
        EXPECT_EQ(b.progress.back(), -1);  // pbMain hidden again
        // The initialise step finished; nothing was sent after it.
        EXPECT_EQ(b.commands().back(), 0x000F);
        EXPECT_TRUE(b.msgs.contains(T(TextId::SetInitialOk)));
        EXPECT_TRUE(b.ended);
    }
}

// Stop pressed while the loop waits for a write to settle ends it there: the next
// request is never sent.
TEST(AutoFactory, StopDuringAWaitSendsNothingMore)
{
    struct Case {
        const char *what;
        int wait;  // Stop during the n-th settling wait of 500 ms
        std::vector<uint16_t> commands;
        int identifies;
    };
    const Case cases[] = {
        {"before the serial number write", 1, {0x0101}, 1},
        {"before the model name write", 2, {0x0101, 0x0001, 0x0101}, 1},
        {"before Initial", 3, {0x0101, 0x0001, 0x0101, 0x0003, 0x0101}, 1},
        {"before identifying after the check", 4,
         {0x0101, 0x0001, 0x0101, 0x0003, 0x0101, 0x000F, 0x0101, 0x0001}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.polls = {Inputs("1100")};
        int settles = 0;
        b.onWait = [&](Bench &bench, int ms) {
            if (ms == FactoryLoop::kWriteSettleMs && ++settles == c.wait)
                bench.stop = true;
        };
        FactoryLoop loop(b);
        ASSERT_TRUE(loop.Run());
        EXPECT_EQ(b.commands(), c.commands);
        EXPECT_EQ(b.identifies, c.identifies);
        EXPECT_TRUE(b.ended);
        // An Initial never sent leaves no busy mark behind.
        if (c.wait == 3) {
            EXPECT_EQ(b.initial, (std::vector<InitialMark>{InitialMark::Busy, InitialMark::None}));
        }
    }
}

TEST(AutoFactory, DoPatternEveryFourthPoll)
{
    struct Case {
        const char *what;
        uint16_t model;
        std::optional<uint16_t> refuse;
        std::vector<uint16_t> patterns;
    };
    const Case cases[] = {
        {"DI/DO module", 0x0131, {}, {1, 2, 4, 8, 0}},
        {"plain reader", 0x0101, {}, {}},
        {"failed device", 0x0131, 0x0003, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.model = c.model;
        b.refuse = c.refuse;
        b.pollLimit = 20;  // no input changes: the device waits at the checks
        FactoryLoop loop(b);
        loop.Run();
        std::vector<uint16_t> patterns;
        for (const Bytes &d : b.dataOf(0x1001)) {
            EXPECT_EQ(d, (Bytes{0, 0, d[2], d[3], 0, 0, 0, 0}));
            patterns.push_back(GetU16(d.data() + 2));
        }
        EXPECT_EQ(patterns, c.patterns);
    }
}

TEST(AutoFactory, StartRefused)
{
    struct Case {
        const char *setSn;
        const char *version;
        TextId reason;
    };
    const Case cases[] = {
        {"1001001", "GEN2-R101", TextId::PleaseInputSn},
        {"", "GEN2-R101", TextId::PleaseInputSn},
        {"10010009", "GEN2R", TextId::PleaseInputDeviceName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setSn);
        Bench b;
        b.setSn = QString::fromLatin1(c.setSn);
        b.version = QString::fromLatin1(c.version);
        FactoryLoop loop(b);
        EXPECT_FALSE(loop.Run());
        EXPECT_EQ(b.refused, c.reason);
        EXPECT_TRUE(b.sent.empty());
        EXPECT_FALSE(b.began);
        EXPECT_EQ(b.identifies, 0);
    }
}

}  // namespace
