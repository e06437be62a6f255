// The FACTORY page as the station of the Auto Factory loop: what the loop reads, shows
// and sends goes through the window here.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include "ui/controls.h"
#include "factory_page.h"
#include "pages/common/common_records.h"
#include "shell/settings_store.h"
#include "ui/widget_lookup.h"

namespace {

// The colour of pnInitial2 while Initial runs; green and yellow are its results.
constexpr int kBusy = 0xA6CAF0;

void PaintLamp(QLabel *panel, const FactoryLamp &lamp)
{
    if (!panel)
        return;
    panel->setText(lamp.text);
    panel->setStyleSheet(lamp.green ? QStringLiteral("background:#008000; color:#ffff00; font-weight:bold;")
                                    : QStringLiteral("background:#ff0000; color:#ffff00; font-weight:bold;"));
}

// The stop panel's checks, shown only while the loop runs.
const char *const kRunChecks[] = {"chkASN", "chkAID", "edAID"};

}  // namespace

bool FactoryPage::Send(uint16_t command, const uint8_t *data, int length, int timeoutMs)
{
    return host_.SendCommand(command, data, timeoutMs, length) == 1;
}

const ResponseBuffer &FactoryPage::Answer() { return host_.response(); }
void FactoryPage::Identify() { host_.RunIdentify(); }
uint16_t FactoryPage::Model() { return host_.IdentifiedModel(); }
void FactoryPage::Pause(int ms) { PageHost::Pause(ms); }
void FactoryPage::LetMessagesRun() { QCoreApplication::processEvents(); }
bool FactoryPage::StopRequested() { return host_.StopRequested(); }
bool FactoryPage::MustEnd() { return host_.LoopMustEnd(); }
QString FactoryPage::Text(TextId id) { return host_.Text(id); }
QString FactoryPage::SetSnText() { return edSetSN2->text(); }
void FactoryPage::SetSetSnText(const QString &text) { edSetSN2->setText(text); }
QString FactoryPage::VersionText() { return cmbSetVersion->currentText(); }
QString FactoryPage::SnText() { return host_.SerialNumberText(); }
bool FactoryPage::AutoInc() { return chkAutoInc->isChecked(); }
bool FactoryPage::WaitAfterInitial() { return chkLanguage->isChecked() || chkSetClock->isChecked(); }

std::optional<int> FactoryPage::SetModelIndex()
{
    // Identification shows the list for the controller families that have sub-models.
    if (cmbSetModel->isHidden())
        return std::nullopt;
    return cmbSetModel->currentIndex();
}

QString FactoryPage::ExpectedCard()
{
    return ControlText(host_.Root(), QStringLiteral("edAID"));
}

bool FactoryPage::CheckSerial()
{
    return IsTicked(host_.Root(), QStringLiteral("chkASN"));
}

bool FactoryPage::CheckCard()
{
    return IsTicked(host_.Root(), QStringLiteral("chkAID"));
}

void FactoryPage::ShowLamps(const FactoryLamps &lamps)
{
    PaintLamp(other<QLabel>("pnAMsg"), lamps.msg);
    PaintLamp(other<QLabel>("pnAStatus"), lamps.status);
    PaintLamp(other<QLabel>("pnASN"), lamps.sn);
    PaintLamp(other<QLabel>("pnAID"), lamps.id);
}

void FactoryPage::ShowWrittenSerial(const IdentityAnswer &a)
{
    const QString sn = QString::fromStdString(HexText(a.serialNumber, 8));
    SetControlText(host_.Root(), QStringLiteral("pnDeviceSN"), sn);
    SetControlText(host_.Root(), QStringLiteral("pnDeviceID"), QString::fromStdString(HexText(a.deviceId, 4)));
    host_.SetSerialNumberText(sn);
}

void FactoryPage::ShowWrittenName(const uint8_t *answer)
{
    const auto v = DecodeVersion(answer, kVersionAnswerSize);
    SetControlText(host_.Root(), QStringLiteral("pnDevicelName"),
                   QString::fromLatin1(v->name.data(), qsizetype(v->name.size())));
    SetControlText(host_.Root(), QStringLiteral("pnDeviceVER"), QString::fromStdString(v->versionText()));
}

void FactoryPage::ShowInitial(InitialMark mark)
{
    switch (mark) {
    case InitialMark::Busy:
        SetBackground(pnInitial2, kBusy);
        pnInitial2->clear();
        break;
    case InitialMark::Ok:
        SetBackground(pnInitial2, int(kGreen));
        pnInitial2->setText(QStringLiteral("OK."));
        break;
    case InitialMark::Error:
        SetBackground(pnInitial2, int(kYellow));
        pnInitial2->setText(QStringLiteral("ERROR!"));
        break;
    }
}

void FactoryPage::ShowProgress(int position)
{
    auto *pbMain = other<QProgressBar>("pbMain");
    if (!pbMain)
        return;
    if (position < 0) {
        pbMain->hide();
        return;
    }
    if (position == 0)
        pbMain->setRange(0, 100);
    pbMain->setValue(position);
    pbMain->show();
}

void FactoryPage::SelectPage()
{
    if (auto *pcCommand = other<QTabWidget>("pcCommand"))
        pcCommand->setCurrentWidget(this);
}

void FactoryPage::RefuseStart(TextId reason)
{
    host_.ShowResult(false);
    host_.ShowMessageLine(false, host_.Text(reason));
}

void FactoryPage::ShowConversionError(const QString &text)
{
    host_.ShowConversionError(text);
}

void FactoryPage::BeginRun()
{
    for (const char *name : kRunChecks)
        SetShown(host_.Root(), QLatin1String(name), true);
    // Buttons that send stay locked while the loop owns the link; the fields the
    // operator may still adjust between devices stay open.
    QList<QWidget *> open;
    for (QWidget *w : std::initializer_list<QWidget *>{edSetSN2, btnIncSN, btnIncSN2, btnIncSN4, btnIncSN10, btnGenSN,
                                                       chkAutoInc, cmbSetVersion, cmbSetModel, edSetPIN2, chkAltBrand,
                                                       chkSetClock, chkLanguage, cmbInitLanguage})
        open << w;
    host_.BeginLoop(this, open);
    lockedReaderCard_ = nullptr;
    if (QWidget *readerCard = FindControl(host_.Root(), QStringLiteral("pnReaderCard"));
        readerCard && readerCard->isEnabled()) {
        readerCard->setEnabled(false);
        lockedReaderCard_ = readerCard;
    }
}

void FactoryPage::EndRun(bool anyPollOk)
{
    host_.ShowResult(anyPollOk);
    SaveCardUID(ExpectedCard());
    for (const char *name : kRunChecks)
        SetShown(host_.Root(), QLatin1String(name), false);
    if (lockedReaderCard_)
        lockedReaderCard_->setEnabled(true);
    lockedReaderCard_ = nullptr;
    host_.EndLoop();
}
