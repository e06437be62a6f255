#pragma once
// The Auto Factory loop: one device after another through serial number, model name,
// initialise, serial check, input test and card check. The loop is plain logic over a
// FactoryStation, so it runs against the window or against a scripted stand-in.
#include <QString>
#include <cstdint>
#include <optional>

#include "factory_records.h"
#include "link/frame.h"
#include "ui/page_services.h"  // InitialMark
#include "ui/ui_text.h"

// The large panels of the stop panel, in their order there.
struct FactoryLamp {
    QString text;
    bool green = false;  // red until its check passes

    bool operator==(const FactoryLamp &) const = default;
};
struct FactoryLamps {
    FactoryLamp msg;     // pnAMsg: current step and its outcome
    FactoryLamp status;  // pnAStatus: inputs and event time
    FactoryLamp sn;      // pnASN: serial number read back
    FactoryLamp id;      // pnAID: card read

    bool operator==(const FactoryLamps &) const = default;
};

// What the loop needs from the window and the device.
class FactoryStation {
public:
    virtual ~FactoryStation() = default;

    // One exchange; true when it succeeded. The answer stays in Answer() until the next.
    virtual bool Send(uint16_t command, const uint8_t *data, int length, int timeoutMs) = 0;
    virtual const ResponseBuffer &Answer() = 0;
    virtual void Identify() = 0;
    virtual uint16_t Model() = 0;  // the model of the last identification

    // The kit's wait: ms milliseconds while the window keeps running, cut short within
    // one slice by a closing window, a lost link and (with stopToo) Stop. False when cut
    // short: the loop then ends without sending more.
    virtual bool Wait(int ms, bool stopToo) = 0;
    virtual void LetMessagesRun() = 0;
    virtual bool StopRequested() = 0;
    // The window is closing or the link is gone: the loop ends at once.
    virtual bool MustEnd() = 0;
    virtual QString Text(TextId id) = 0;

    // Inputs, read when used: the operator may change them while the loop runs.
    virtual QString SetSnText() = 0;  // edSetSN2
    virtual void SetSetSnText(const QString &text) = 0;
    virtual QString VersionText() = 0;             // cmbSetVersion
    virtual std::optional<int> SetModelIndex() = 0;  // cmbSetModel, when shown
    virtual QString SnText() = 0;                  // edSN, the address of the restart
    virtual QString ExpectedCard() = 0;            // edAID
    virtual bool AutoInc() = 0;                    // chkAutoInc
    virtual bool CheckSerial() = 0;                // chkASN
    virtual bool CheckCard() = 0;                  // chkAID
    virtual bool WaitAfterInitial() = 0;           // chkLanguage or chkSetClock

    // Display.
    virtual void ShowLamps(const FactoryLamps &lamps) = 0;
    virtual void ShowWrittenSerial(const IdentityAnswer &a) = 0;  // as Set S/N does
    virtual void ShowWrittenName(const uint8_t *answer) = 0;      // as Set Version does
    virtual void ShowInitial(InitialMark mark) = 0;
    virtual void ShowProgress(int position) = 0;  // -1 hides pbMain
    virtual void SelectPage() = 0;                // tsFactory to the front
    // The start was refused: "Command error!" and then the reason on the result line.
    virtual void RefuseStart(TextId reason) = 0;
    virtual void ShowRefusal(const FieldError &error) = 0;

    // Stop panel up, its checks shown, the sending controls locked; and back. False
    // when another loop runs: nothing changed, the run does not start.
    virtual bool BeginRun() = 0;
    virtual void EndRun(bool anyPollOk) = 0;
};

// The models tested on four inputs; every other model has two.
bool HasFourInputs(uint16_t model);
// Models whose outputs are walked through the DO pattern while they are tested.
bool HasDoTest(uint16_t model);
// The input test: the next state T for the inputs seen ("1100", bit 0 first). Two-input
// devices walk 0 -> 1 -> 2 or 3 -> 4; four-input devices collect one bit per input seen
// on (bits 0-3), then one per input seen off afterwards (bits 4-7).
int NextInputState(bool fourInputs, int state, const std::string &inputs);
bool InputTestPassed(bool fourInputs, int state);

// "Connect the reader", shown for every new device whatever the language.
inline constexpr const char *kConnectReaderText = "請接上讀卡機";  // UTF-8

class FactoryLoop {
public:
    // Step numbers: 0 new device, 1/2 serial number, 3/4 model name, 5/6 initialise,
    // 7/8 serial check, 9 input and card checks, 10 done. An even step below 10 is a
    // failed step that waits for the device to be removed.
    enum Step { NewDevice = 0, SetSerial = 1, SetName = 3, Initialise = 5, CheckSerialStep = 7,
                Checks = 9, Done = 10 };
    static constexpr int kRemovedAfterFailedPolls = 2;
    static constexpr int kWriteSettleMs = 500;
    static constexpr int kPassPauseMs = 100;

    explicit FactoryLoop(FactoryStation &station) : st_(station) {}

    // btnFactoryAuto: checks the inputs, then runs until Stop. Returns false when the
    // start was refused. Stop, a closing window or a lost link end it within one slice
    // of the kit's wait, before the next request.
    bool Run();

    // One pass of the loop (exposed for tests that drive it pass by pass).
    void Pass();
    int step() const { return step_; }
    int inputState() const { return inputState_; }
    const FactoryLamps &lamps() const { return lamps_; }
    bool anyPollOk() const { return anyPollOk_; }

private:
    void newDevice();
    void inputs(const FactoryPoll &poll);
    void event(const FactoryPoll &poll);
    void work();
    void setSerial();
    void setName();
    void initialise();
    void checkSerial();
    void checks();
    void doTest();
    void setMsg(const QString &text, bool green = false);
    void showLamps() { st_.ShowLamps(lamps_); }

    FactoryStation &st_;
    FactoryLamps lamps_;
    int step_ = NewDevice;
    int failedPolls_ = 0;
    int inputState_ = 0;
    uint16_t doPattern_ = 0;
    unsigned polls_ = 0;
    bool anyPollOk_ = false;
};
