/*
 * Runs Auto Factory as a state machine over one device at a time: each pass polls the reader,
 * feeds the input and card tests from the answer, then performs at most one write step: serial,
 * name, Initial, serial check, final checks. FactoryLoop talks only to its FactoryStation, which
 * owns the link, the operator's fields and the lamps, and it keeps its own lamp state, which it
 * redraws after every change. A step leaves its name before it sends, so a stop or a failure is
 * not retried; only enough failed polls, read as the device being removed, start the sequence
 * again for the next device.
 */
#include "factory_steps.h"

#include "pages/common/common_records.h"

namespace {

bool InRange(uint16_t m, uint16_t from, uint16_t to) { return m >= from && m <= to; }

constexpr int kRestartWaitSteps = 100;
constexpr int kRestartStepMs = 50;
constexpr int kAfterInitialMs = 1000;
constexpr int kDoTestEvery = 4;

}  // namespace

// Model codes whose input test follows all four inputs; every other model runs the two-input
// sequence. The list is close to HasDoTest's but not the same: 0x0103 has four inputs and no DO
// test.
bool HasFourInputs(uint16_t m)
{
    switch (m) {
    case 0x0103: case 0x0104: case 0x0111: case 0x0112: case 0x0121: case 0x0122:
    case 0x0301: case 0x0302: case 0x0311: case 0x0312:
    case 0x0601: case 0x0603: case 0x0609: case 0x060A:
        return true;
    default:
        return InRange(m, 0x0131, 0x0134) || InRange(m, 0x0321, 0x0323);
    }
}

bool HasDoTest(uint16_t m)
{
    switch (m) {
    case 0x0301: case 0x0302: case 0x0311: case 0x0312: case 0x0601: case 0x0603:
        return true;
    default:
        return InRange(m, 0x0131, 0x0134) || InRange(m, 0x0321, 0x0323);
    }
}

// The input text must hold at least four characters. With four inputs, bits 0 to 3 record each
// input seen on and bits 4 to 7 each one later seen off: from 0, "1100" gives 3, "0011" gives 15
// and then 63 in the same call, and "1100" gives 255.
int NextInputState(bool fourInputs, int state, const std::string &in)
{
    if (fourInputs) {
        if (state < 15) {
            for (int k = 0; k < 4; ++k)
                if (in[size_t(k)] == '1')
                    state |= 1 << k;
        }
        // An input counts as off only once every input has been seen on.
        if (state >= 15 && state < 255) {
            for (int k = 0; k < 4; ++k)
                if (in[size_t(k)] == '0')
                    state |= 1 << (k + 4);
        }
        return state;
    }
    // Two inputs: both on ("1100"), then either one off, then the other off as well; an answer
    // that does not match leaves the state where it is.
    switch (state) {
    case 0:
        return in == "1100" ? 1 : 0;
    case 1:
        return in == "1000" ? 2 : in == "0100" ? 3 : 1;
    case 2:
        return in == "0100" || in == "0000" ? 4 : 2;
    case 3:
        return in == "1000" || in == "0000" ? 4 : 3;
    default:
        return state;
    }
}

// 255 means all eight bits are set; 4 is the last state of the two-input sequence.
bool InputTestPassed(bool fourInputs, int state)
{
    return state == (fourInputs ? 255 : 4);
}

bool FactoryLoop::Run()
{
    // Both refusals come before anything is sent, so a wrong field costs no link traffic.
    if (st_.SetSnText().size() != 8) {
        st_.RefuseStart(TextId::PleaseInputSn);
        return false;
    }
    if (st_.VersionText().size() < 6) {
        st_.RefuseStart(TextId::PleaseInputDeviceName);
        return false;
    }
    // The model is identified before the loop takes the link, because the input and DO tests look
    // it up on every pass.
    st_.Identify();
    if (!st_.BeginRun())
        return false;
    step_ = NewDevice;
    failedPolls_ = 0;
    inputState_ = 0;
    doPattern_ = 0;
    polls_ = 0;
    anyPollOk_ = false;
    lamps_ = {};
    showLamps();
    // Each pass is followed by event processing and a pause that Stop can cut short.
    while (!st_.StopRequested() && !st_.MustEnd()) {
        Pass();
        st_.LetMessagesRun();
        st_.Wait(kPassPauseMs, true);
    }
    // Clearing the lamps before EndRun leaves no result of the last device on show.
    lamps_ = {};
    showLamps();
    st_.EndRun(anyPollOk_);
    return true;
}

void FactoryLoop::Pass()
{
    if (step_ == NewDevice)
        newDevice();
    st_.SelectPage();
    st_.LetMessagesRun();
    // A failed poll counts only once the serial step has started, so a missing device at the start
    // never resets anything.
    if (!st_.Send(kCardRead, nullptr, 0, 0)) {
        // Before the first answer nobody is there to be removed.
        if (step_ > SetSerial && ++failedPolls_ >= kRemovedAfterFailedPolls) {
            step_ = NewDevice;
            failedPolls_ = 0;
        }
        return;
    }
    const ResponseBuffer &r = st_.Answer();
    const FactoryPoll poll = DecodeFactoryPoll(r.data, r.dataLength);
    failedPolls_ = 0;
    anyPollOk_ = true;
    ++polls_;
    inputs(poll);
    event(poll);
    showLamps();
    // Once the loop must end, no write is started on a device it cannot finish.
    if (st_.MustEnd())
        return;
    work();
    doTest();
}

// Clears the lamps and the input test so nothing from the previous device carries over.
void FactoryLoop::newDevice()
{
    lamps_ = {};
    lamps_.msg.text = QString::fromUtf8(kConnectReaderText);
    step_ = SetSerial;
    inputState_ = 0;
    failedPolls_ = 0;
    showLamps();
}

void FactoryLoop::inputs(const FactoryPoll &poll)
{
    // An answer too short for the input word must not move the test on an assumed "0000".
    if (!poll.inputText)
        return;
    lamps_.status.text = QString::fromStdString(*poll.inputText);
    const bool four = HasFourInputs(st_.Model());
    inputState_ = NextInputState(four, inputState_, *poll.inputText);
    if (InputTestPassed(four, inputState_))
        lamps_.status.green = true;
}

void FactoryLoop::event(const FactoryPoll &poll)
{
    // An event's time replaces the input text that inputs() has just put on the status lamp.
    if (poll.eventTime)
        lamps_.status.text = QString::fromStdString(*poll.eventTime);
    if (!poll.cardText)
        return;
    const QString card = QString::fromStdString(*poll.cardText);
    const bool expected = card == st_.ExpectedCard().toUpper();
    lamps_.id.text = card;
    // Typed keys are shown but never turn the card lamp green and never beep.
    if (poll.kind == FactoryPoll::Kind::Key)
        return;
    if (expected)
        lamps_.id.green = true;
    // Only a live card held to the reader gets the beep; a stored event card only sets the lamp.
    if (poll.kind != FactoryPoll::Kind::Card)
        return;
    showLamps();
    // The reader tells the operator at once whether the card was the right one.
    uint8_t rec[kReaderMessageSize];
    BuildTestMessageRecord(expected ? kBeepCardOk : kBeepCardWrong, rec);
    st_.Send(kReaderMessage, rec, int(sizeof rec), 0);
}

void FactoryLoop::work()
{
    switch (step_) {
    case SetSerial: setSerial(); break;
    case SetName: setName(); break;
    case Initialise: initialise(); break;
    case CheckSerialStep: checkSerial(); break;
    case Checks: checks(); break;
    default: break;  // done, or a failed step waiting for the device to go
    }
}

void FactoryLoop::setMsg(const QString &text, bool green)
{
    lamps_.msg = {text, green};
    showLamps();
}

void FactoryLoop::setSerial()
{
    const std::string snText = st_.SetSnText().toStdString();
    const uint32_t serial = FactorySerialFromText(snText);
    setMsg(st_.Text(TextId::SetSn) + QStringLiteral(" : ") + QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')));
    // Leaving SetSerial before the wait means the next pass never repeats the write, whether Stop
    // cut the wait short or the write failed.
    step_ = SetSerial + 1;
    if (!st_.Wait(kWriteSettleMs, true))
        return;
    uint8_t rec[kSerialRecordSize];
    BuildSerialRecord(snText, rec);
    SesEncodeRecord(rec, sizeof rec);
    const bool sent = st_.Send(kFactorySerialWrite, rec, int(sizeof rec), 0);
    // The device answers the serial write with its identity, which is then shown as written.
    const auto a = sent ? DecodeIdentity(st_.Answer().data, st_.Answer().dataLength) : std::nullopt;
    if (!a) {
        setMsg(st_.Text(TextId::SetSnError));
        return;
    }
    st_.ShowWrittenSerial(*a);
    step_ = SetName;
    setMsg(st_.Text(TextId::SetSnOk));
}

void FactoryLoop::setName()
{
    const QByteArray name = st_.VersionText().toLatin1();
    const std::string padded = PaddedModelName(std::string_view(name.constData(), size_t(name.size())));
    setMsg(st_.Text(TextId::SetVersion) + QStringLiteral(" : ") + QString::fromLatin1(padded.data(), qsizetype(padded.size())));
    step_ = SetName + 1;
    if (!st_.Wait(kWriteSettleMs, true))
        return;
    uint8_t rec[kNameRecordSize];
    BuildNameRecord(std::string_view(name.constData(), size_t(name.size())), st_.SetModelIndex(), rec);
    SesEncodeRecord(rec, sizeof rec);
    // A name write counts only if its answer has exactly kNameAnswerSize bytes, the size
    // ShowWrittenName decodes.
    const bool ok = st_.Send(kFactoryNameWrite, rec, int(sizeof rec), 0) &&
                    st_.Answer().dataLength == kNameAnswerSize;
    if (!ok) {
        setMsg(st_.Text(TextId::SetVersionError));
        return;
    }
    st_.ShowWrittenName(st_.Answer().data);
    step_ = Initialise;
    setMsg(st_.Text(TextId::SetVersionOk));
}

void FactoryLoop::initialise()
{
    setMsg(st_.Text(TextId::Initial));
    step_ = Initialise + 1;
    st_.ShowInitial(InitialMark::Busy);
    if (!st_.Wait(kWriteSettleMs, true)) {
        st_.ShowInitial(InitialMark::None);
        return;
    }
    uint8_t rec[kRestartRecordSize];
    BuildRestartRecord(st_.SnText().toStdString(), RestartAction::Initial, rec);
    // The timeout depends on the identified model, and the Initial uses the serial shown in the
    // option panel, not the box being written.
    const bool ok = st_.Send(kRestart, rec, int(sizeof rec), InitialTimeoutMs(st_.Model())) &&
                    RestartAnswerOk(st_.Answer().dataLength);
    if (ok && st_.WaitAfterInitial()) {
        // The device restarts into its language and clock setup. Stop waits for it;
        // only a closing window or a lost link cuts the wait short.
        for (int pos = 0; pos < kRestartWaitSteps; ++pos) {
            st_.ShowProgress(pos);
            if (!st_.Wait(kRestartStepMs, false))
                break;
        }
        st_.ShowProgress(-1);
    }
    // Cut short, the wait still leaves the Initial's outcome on show.
    st_.Wait(kAfterInitialMs, true);
    if (!ok) {
        setMsg(st_.Text(TextId::SetInitialError));
        st_.ShowInitial(InitialMark::Error);
        return;
    }
    st_.ShowInitial(InitialMark::Ok);
    step_ = CheckSerialStep;
    setMsg(st_.Text(TextId::SetInitialOk));
}

void FactoryLoop::checkSerial()
{
    // The read serial must match the box text in upper case, e.g. "0a00001f" is compared as
    // "0A00001F".
    const QString expected = st_.SetSnText().toUpper();
    setMsg(st_.Text(TextId::CheckSn) + QStringLiteral(" : ") + expected);
    step_ = CheckSerialStep + 1;
    const bool sent = st_.Send(kFactorySerialWrite, nullptr, 0, 0);
    const auto a = sent ? DecodeIdentity(st_.Answer().data, st_.Answer().dataLength) : std::nullopt;
    if (!a) {
        setMsg(st_.Text(TextId::CheckSnError));
        return;
    }
    lamps_.sn.text = QString::fromStdString(HexText(a->serialNumber, 8));
    lamps_.sn.green = lamps_.sn.text == expected;
    // A device that kept another serial number has not been programmed: it fails here
    // instead of passing later on its inputs alone.
    if (!lamps_.sn.green && st_.CheckSerial()) {
        setMsg(st_.Text(TextId::CheckSnError));
        return;
    }
    step_ = Checks;
    setMsg(st_.Text(TextId::CheckSnOk));
    // Identify runs again only if the settle wait was not stopped.
    if (st_.Wait(kWriteSettleMs, true))
        st_.Identify();
}

void FactoryLoop::checks()
{
    // The inputs must have passed; the card lamp matters only while the card check is on.
    const bool pass = lamps_.status.green && (!st_.CheckCard() || lamps_.id.green);
    if (!pass)
        return;
    step_ = Done;
    setMsg(st_.Text(TextId::SetFactoryOk), true);
    if (!st_.AutoInc())
        return;
    const QString text = st_.SetSnText();
    // A box that is no longer a decimal number is reported and left as it is; the device still
    // counts as done.
    if (const auto next = StepSerialText(text.toStdString(), 1))
        st_.SetSetSnText(QString::fromStdString(*next));
    else
        st_.ShowRefusal(RefuseNumber("edSetSN2", text.toStdString()));
}

void FactoryLoop::doTest()
{
    // polls_ counts only answered polls, so the pattern moves on at the 4th, 8th, 12th answer and
    // so on.
    if (polls_ % kDoTestEvery != 0)
        return;
    // A failed step keeps its "Change New Reader." text in view; done devices rest.
    if (step_ >= Done || step_ % 2 == 0 || !HasDoTest(st_.Model()))
        return;
    doPattern_ = NextDoPattern(doPattern_);
    uint8_t rec[kReaderMessageSize];
    BuildDoPatternRecord(doPattern_, rec);
    if (st_.Send(kDoPattern, rec, int(sizeof rec), 0))
        setMsg(st_.Text(TextId::DoOnOffTest));
}
