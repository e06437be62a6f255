// The device pages: building them, showing the edition's set, the language, page
// reset and identification.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>

#include "ui/controls.h"
#include "main_window.h"
#include "identify/model_apply.h"
#include "identify/model_table.h"
#include "ui/page.h"
#include "page_registry.h"
#include "ui/widget_lookup.h"

namespace {

// Hidden before every identification, unless the edition keeps all pages.
const char *const kDevicePages =
    "tsNova tsMifareBlock tsAPDU tsBTTest tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand "
    "tsPulsarS tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsControllerNova "
    "tsController tsModuleComm tsWiFi tsWiFiFactory tsLynx tsLynxD tsOrbit tsCardEM tsCardM1 tsCardMIC";
const char *const kNetModuleHidden =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsPulsarS "
    "tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController tsLynx tsLynxD "
    "tsOrbit tsModuleComm tsSecurity tsCommand";
const char *const kLynxHidden =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsPulsarS "
    "tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController tsModuleComm "
    "tsWiFi tsWiFiFactory tsLynxD tsOrbit tsSecurity tsCommand";
const char *const kNetButtons = "btnNetInitial btnNetSave btnNetFactory btnNetSave2 btnNetFactory2";
const char *const kWiegandExtra =
    "lblWieSn3 lblWieSn4 pnWieSn3 pnWieSn4 lblWieId3 lblWieId4 edWieId3 edWieId4 lblWieCardCh3 "
    "lblWieCardCh4 pnWieCard3 pnWieCard4";

}  // namespace

QWidget *MainWindow::buildPages()
{
    pcCommand = MakeTabs(this, "pcCommand");
    for (const PageEntry &e : PageEntries()) {
        QWidget *page = e.create ? e.create(*this) : nullptr;
        if (!page) {
            page = new QWidget;
            page->setObjectName(QLatin1String(e.name));
        }
        pcCommand->addTab(page, QLatin1String(e.caption));
    }
    pcCommand->setEnabled(false);
    return pcCommand;
}

void MainWindow::ResetPages(bool selectCommon)
{
    if (selectCommon)
        pcCommand->setCurrentWidget(FindControl(pcCommand, QStringLiteral("tsCommon")));
    for (int i = 1; i <= 16; ++i) {
        const QString n = QString::number(i);
        SetShown(this, QStringLiteral("chkLINK") + n, false);
        if (i >= 3) {
            for (const char *p : {"chkDI", "shDI", "lblDI"})
                SetShown(this, QLatin1String(p) + n, false);
        }
        if (i >= 2) {
            SetShown(this, QStringLiteral("chkDO") + n, false);
            SetShown(this, QStringLiteral("chkDON") + n, false);
        }
    }
    ForEachName(kWiegandExtra, [&](const QString &name) { SetShown(this, name, false); });
    for (const char *p : {"tsCommon", "tsComm", "tsAutoMode", "tsEngineerMode"})
        SetShown(this, QLatin1String(p), true);
    SetShown(this, QStringLiteral("tsVolume"), false);
    if (!edition_.allPages()) {
        SetEnabledByName(this, QStringLiteral("gbNovaBTOrbit"), false);
        ForEachName(kDevicePages, [&](const QString &name) { SetShown(this, name, false); });
        ForEachName(kNetButtons, [&](const QString &name) { SetShown(this, name, false); });
    }
    if (edition_.netModule())
        ForEachName(kNetModuleHidden, [&](const QString &name) { SetShown(this, name, false); });
    if (edition_.lynx())
        ForEachName(kLynxHidden, [&](const QString &name) { SetShown(this, name, false); });
    for (int i = 0; i < pcCommand->count(); ++i) {
        if (auto *page = qobject_cast<Page *>(pcCommand->widget(i)))
            page->refresh();
    }
}

void MainWindow::RunIdentify()
{
    for (const char *p : {"pnDeviceModel", "pnModelName", "pnDeviceSN", "pnDeviceID", "pnDeviceModel2",
                          "pnModelName2", "pnDeviceVER2", "pnDeviceSN2", "pnDeviceID2", "pnSpecial"})
        SetControlText(this, QLatin1String(p), QString());
    for (const char *p : {"tsCardOrbit", "tsCardM1", "tsCardEM", "tsCardMIC", "lblSetModel", "cmbSetModel"})
        SetShown(this, QLatin1String(p), false);
    for (const char *p : {"gbKeypad", "gbInterface", "pnCommDevice"})
        SetShown(this, QLatin1String(p), true);
    for (const char *p : {"chkSetClock", "chkLanguage"}) {
        SetTicked(this, QLatin1String(p), false);
        SetShown(this, QLatin1String(p), false);
    }
    for (const char *p : {"cmbInitLanguage", "btnInitialController", "pnInitial3", "tsController"})
        SetShown(this, QLatin1String(p), false);

    const bool ok = SendCommand(0x0001, nullptr, 0, 0) && response().dataLength == 8;
    if (ok) {
        const uint8_t *d = response().data;
        const uint16_t model = GetU16(d);
        const uint32_t serial = GetU32(d + 2);
        const uint16_t id = GetU16(d + 6);
        const QString modelText = QStringLiteral("%1").arg(model, 4, 16, QLatin1Char('0')).toUpper();
        SetControlText(this, QStringLiteral("pnDeviceModel"), modelText);
        SetControlText(this, QStringLiteral("pnDeviceModel2"), modelText);
        identifiedModel_ = model;

        if (AcceptedByEdition(model, edition_.lynx(), edition_.netModule())) {
            if (const ModelRow *row = FindModel(model)) {
                const auto *alt = qobject_cast<QCheckBox *>(FindControl(this, QStringLiteral("chkAltBrand")));
                ApplyModelRow(this, *row, alt && alt->isChecked());
                if (row->serialCopies)
                    ApplySerialCopies(this, serial, id);
            }
        }
        const QString snText = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
        const QString idText = QString::number(id);
        SetControlText(this, QStringLiteral("pnDeviceSN"), snText);
        SetControlText(this, QStringLiteral("pnDeviceSN2"), snText);
        SetControlText(this, QStringLiteral("pnDeviceID"), idText);
        SetControlText(this, QStringLiteral("pnDeviceID2"), idText);
        if (rbMdNone->isChecked()) {
            edSN->setText(snText);
            edID->setText(idText);
        }
        SetControlText(this, QStringLiteral("edSetID"), idText);
        for (int i = 0; i < pcCommand->count(); ++i) {
            if (auto *page = qobject_cast<Page *>(pcCommand->widget(i)))
                page->refresh();
        }
        InvokePageSlot("tsCommon", "btnGetVersionClick");
    }
    ShowResult(ok);
}

void MainWindow::collapseTrace(bool collapse)
{
    pnResp->setVisible(!collapse);
    const int menuHeight = menuBar()->sizeHint().height();
    const int traceHeight = collapse ? pnResp->sizeHint().height() + 2 : 0;
    setFixedSize(872, 525 + menuHeight - traceHeight);
}

void MainWindow::ApplyLanguage()
{
    // Fonts that carry the Chinese scripts; sizes fit the fixed layout.
    QFont f = QApplication::font();
    switch (languageIndex_) {
    case 1: f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC")}); break;
    case 2: f.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")}); break;
    default: f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}); break;
    }
    f.setPixelSize(12);
    setFont(f);
    mnuEnglish->setChecked(languageIndex_ == 0);
    mnuSimplified->setChecked(languageIndex_ == 1);
    mnuTraditional->setChecked(languageIndex_ == 2);
    ApplyCaptions(this, languageIndex_);
    routingChosen();
    // The menu items of the languages always name themselves in their own script.
    mnuEnglish->setText(QStringLiteral("&English"));
    mnuSimplified->setText(QString::fromUtf8("&Simplified Chinese(简体)"));
    mnuTraditional->setText(QString::fromUtf8("&Traditional Chinese(繁體)"));
}

void MainWindow::FormShow()
{
    TextId title;
    bool collapse = true;
    if (edition_.lynx()) {
        title = edition_.factory() ? TextId::TitleLynxFactoryTools : TextId::TitleLynxTools;
        collapse = !edition_.allPages();
    } else if (edition_.netModule()) {
        title = edition_.factory() ? TextId::TitleNetModuleFactoryTools : TextId::TitleNetModuleTools;
        collapse = !edition_.allPages();
    } else if (edition_.factory()) {
        title = TextId::TitleFactoryTools;
        collapse = !edition_.allPages();
    } else if (!edition_.toolsTitle()) {
        title = TextId::TitleCommandTools;
        collapse = false;
    } else {
        title = TextId::TitleTools;
    }
    if (edition_.factory())
        SetShown(this, QStringLiteral("tsFactory"), true);
    if (edition_.lynx() || edition_.netModule()) {
        mnuAbout->setVisible(false);
        chkSN->setChecked(true);
        chkCRC->setChecked(true);
        btn115200Click();
    }
    collapseTrace(collapse);
    ApplyLanguage();
    QString caption = Text(title) + QLatin1Char(' ') + QLatin1String(kVersionLabel);
    pcCommand->setCurrentIndex(0);
    gbController->hide();
    CloseLink();
    if (edition_.rfTest()) {
        SetShown(this, QStringLiteral("tsCEFCC"), true);
        caption += QStringLiteral(" --- CE/FCC");
    }
    setWindowTitle(caption);
}

void MainWindow::setLanguage(int index)
{
    languageIndex_ = index;
    settings_.languageFlag = LanguageFlagOf(index);
    SaveLanguage(edition_, settings_.languageFlag);
    FormShow();
}

void MainWindow::mnuEnglishClick() { setLanguage(0); }
void MainWindow::mnuSimplifiedClick() { setLanguage(1); }
void MainWindow::mnuTraditionalClick() { setLanguage(2); }
