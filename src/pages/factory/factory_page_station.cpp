// The FACTORY page as the station of the Auto Factory loop, and as the follow-up of
// COMMON's Initial: what the loop reads, shows and sends goes through the host here.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "factory_page.h"
#include "ui/controls.h"
#include "ui/device_values.h"

namespace {
// The colour of pnInitial2 while Initial runs; green and yellow are its results.
constexpr int kBusy = 0xA6CAF0;
}  // namespace

// Success means SendCommand returned exactly 1; note that the host takes the length after the
// timeout.
bool FactoryPage::Send(uint16_t command, const uint8_t *data, int length, int timeoutMs)
{
    return host_.SendCommand(command, data, timeoutMs, length) == 1;
}

// The answer to the latest Send, read straight from the host's response buffer.
const ResponseBuffer &FactoryPage::Answer() { return host_.response(); }
void FactoryPage::Identify() { host_.RunIdentify(); }
uint16_t FactoryPage::Model() { return host_.IdentifiedModel(); }
bool FactoryPage::Wait(int ms, bool stopToo) { return host_.Wait(ms, stopToo); }
// Runs pending Qt events so the window stays responsive while the loop holds control.
void FactoryPage::LetMessagesRun() { QCoreApplication::processEvents(); }
bool FactoryPage::StopRequested() { return host_.StopRequested(); }
bool FactoryPage::MustEnd() { return host_.LoopMustEnd(); }
QString FactoryPage::Text(TextId id) { return host_.Text(id); }
QString FactoryPage::SetSnText() { return edSetSN2->text(); }
void FactoryPage::SetSetSnText(const QString &text) { edSetSN2->setText(text); }
QString FactoryPage::VersionText() { return cmbSetVersion->currentText(); }
QString FactoryPage::SnText() { return host_.SerialNumberText(); }
bool FactoryPage::AutoInc() { return chkAutoInc->isChecked(); }
// The loop waits for the device's restart if either follow-up step is ticked.
bool FactoryPage::WaitAfterInitial() { return chkLanguage->isChecked() || chkSetClock->isChecked(); }
// These three read the run checks from the host again on every call, so a change made during a run
// is used at the next check.
QString FactoryPage::ExpectedCard() { return host_.ReadRunChecks().expectedCard; }
bool FactoryPage::CheckSerial() { return host_.ReadRunChecks().serial; }
bool FactoryPage::CheckCard() { return host_.ReadRunChecks().card; }

// A nullopt here makes BuildNameRecord write its marker bytes instead of an index.
std::optional<int> FactoryPage::SetModelIndex()
{
    // Identification shows the list for the controller families that have sub-models.
    if (cmbSetModel->isHidden())
        return std::nullopt;
    return cmbSetModel->currentIndex();
}

void FactoryPage::ShowLamps(const FactoryLamps &lamps)
{
    host_.ShowLamp(RunLamp::Message, lamps.msg.text, lamps.msg.green);
    host_.ShowLamp(RunLamp::Status, lamps.status.text, lamps.status.green);
    host_.ShowLamp(RunLamp::Serial, lamps.sn.text, lamps.sn.green);
    host_.ShowLamp(RunLamp::Card, lamps.id.text, lamps.id.green);
}

// Starts from the current identity and replaces only the serial and the id, then writes the serial
// box as eight hex digits, e.g. 0x1234 becomes "00001234".
void FactoryPage::ShowWrittenSerial(const IdentityAnswer &a)
{
    DeviceIdentity identity = host_.Identity();
    identity.serial = a.serialNumber;
    identity.id = a.deviceId;
    host_.UpdateIdentity(IdentityChange::SerialWritten, identity);
    host_.SetSerialNumberText(Q(HexText(a.serialNumber, 8)));
}

// The loop calls this only after checking that the answer is kNameAnswerSize bytes long; the name
// is taken as Latin-1 bytes.
void FactoryPage::ShowWrittenName(const uint8_t *answer)
{
    const auto v = DecodeVersion(answer, kVersionAnswerSize);
    DeviceIdentity identity = host_.Identity();
    identity.name = QString::fromLatin1(v->name.data(), qsizetype(v->name.size()));
    identity.version = Q(v->versionText());
    host_.UpdateIdentity(IdentityChange::NameWritten, identity);
}

void FactoryPage::ShowInitial(InitialMark mark)
{
    showInitial(mark);
}

// A negative position hides the bar; any other value is shown out of 100, and the Initial wait
// uses 0 to 99 and then -1.
void FactoryPage::ShowProgress(int position)
{
    if (position < 0)
        host_.HideProgress();
    else
        host_.ShowProgress(position, 100);
}

void FactoryPage::SelectPage()
{
    host_.ShowPage(this);
}

// Marks the run as failed and shows the reason on the message line; nothing has been sent yet at
// this point.
void FactoryPage::RefuseStart(TextId reason)
{
    host_.ShowResult(false);
    host_.ShowMessageLine(false, host_.Text(reason));
}

void FactoryPage::ShowRefusal(const FieldError &error)
{
    host_.ShowRefusal(error);
}

bool FactoryPage::BeginRun()
{
    // Buttons that send stay locked while the loop owns the link; the fields the
    // operator may still adjust between devices stay open.
    QList<QWidget *> open;
    for (QWidget *w : std::initializer_list<QWidget *>{edSetSN2, btnIncSN, btnIncSN2, btnIncSN4, btnIncSN10, btnGenSN,
                                                       chkAutoInc, cmbSetVersion, cmbSetModel, edSetPIN2, chkAltBrand,
                                                       chkSetClock, chkLanguage, cmbInitLanguage})
        open << w;
    // If the host refuses the loop, the run-checks panel stays hidden and Run returns false before
    // it resets any of its state.
    if (!host_.BeginLoop(this, open, {LoopLock::ReaderCardMode}))
        return false;
    host_.ShowRunChecks(true);
    return true;
}

// The result lamp reports whether any poll was answered during the whole run, not whether a device
// passed.
void FactoryPage::EndRun(bool anyPollOk)
{
    host_.ShowResult(anyPollOk);
    host_.ShowRunChecks(false);
    host_.EndLoop();
}

// ---- InitialFollowUp ---------------------------------------------------------------------

bool FactoryPage::setClockAfterInitial() const { return chkSetClock->isChecked(); }
bool FactoryPage::languageAfterInitial() const { return chkLanguage->isChecked(); }

// None and Busy both clear the text; only Ok and Error write a word into the panel.
void FactoryPage::showInitial(InitialMark mark)
{
    switch (mark) {
    case InitialMark::None:
        SetBackground(pnInitial2, -1);
        pnInitial2->clear();
        break;
    case InitialMark::Busy:
        SetBackground(pnInitial2, kBusy);
        pnInitial2->clear();
        break;
    case InitialMark::Ok:
        SetBackground(pnInitial2, int(kGreen));
        ShowDevice(pnInitial2, QStringLiteral("OK."));
        break;
    case InitialMark::Error:
        SetBackground(pnInitial2, int(kYellow));
        ShowDevice(pnInitial2, QStringLiteral("ERROR!"));
        break;
    }
}

// The only place here that also resets pnInitial3.
void FactoryPage::clearInitialMarks()
{
    for (QLabel *p : {pnInitial2, pnInitial3}) {
        SetBackground(p, -1);
        p->clear();
    }
}
