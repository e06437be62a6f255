// The device pages in the window: building them, the page reset, identification and
// the identity, the Default button, the language and the title.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QLayout>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "identify/model_apply.h"
#include "identify/page_reset.h"
#include "link_strip.h"
#include "loop_control.h"
#include "main_window.h"
#include "options_panel.h"
#include "page_registry.h"
#include "profile_actions.h"
#include "pages/common/common_records.h"
#include "tool_tips.h"
#include "trace_panel.h"
#include "ui/controls.h"
#include "ui/page.h"
#include "ui/page_services.h"
#include "ui/widget_lookup.h"

namespace {

// The page tabs with half the style's space beside each caption: a model with many
// pages needs a less wide window.
class CompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

}  // namespace

QWidget *MainWindow::buildPages()
{
    pcCommand = MakeTabs(this, "pcCommand");
    auto *tabStyle = new CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(pcCommand);
    pcCommand->tabBar()->setStyle(tabStyle);
    for (const PageEntry &e : PageEntries()) {
        QWidget *page = e.create ? e.create(*this) : nullptr;
        if (!page) {
            page = new QWidget;
            page->setObjectName(QLatin1String(e.name));
        }
        pcCommand->addTab(page, QLatin1String(e.caption));
    }
    pcCommand->setEnabled(false);
    // Pages that only some editions show start hidden.
    SetShown(pcCommand, QStringLiteral("tsFactory"), false);
    SetShown(pcCommand, QStringLiteral("tsCEFCC"), false);
    SetShown(pcCommand, QStringLiteral("gbFrequency"), false);
    return pcCommand;
}

void MainWindow::findPageServices()
{
    for (Page *p : pages()) {
        if (!common_)
            common_ = dynamic_cast<CommonActions *>(p);
        if (!followUp_)
            followUp_ = dynamic_cast<InitialFollowUp *>(p);
        if (!aesKeys_)
            aesKeys_ = dynamic_cast<AesKeySource *>(p);
        if (!cardUid_)
            cardUid_ = dynamic_cast<CardUidSource *>(p);
        if (!apbResetTime_)
            apbResetTime_ = dynamic_cast<ApbResetTimeRead *>(p);
    }
}

QList<Page *> MainWindow::pages() const
{
    QList<Page *> list;
    for (int i = 0; i < pcCommand->count(); ++i)
        if (auto *page = qobject_cast<Page *>(pcCommand->widget(i)))
            list << page;
    return list;
}

void MainWindow::ShowPage(QWidget *page)
{
    pcCommand->setCurrentWidget(page);
}

void MainWindow::ResetPages(bool selectCommon)
{
    if (selectCommon)
        pcCommand->setCurrentIndex(0);  // tsCommon
    ResetDevicePages(this, edition_);
    for (Page *page : pages())
        page->refresh();
    fitWindow();
}

void MainWindow::UpdateIdentity(IdentityChange change, const DeviceIdentity &identity)
{
    identity_ = identity;
    for (Page *page : pages())
        page->identityChanged(identity_, change);
    profiles_->identityChanged(change, identity_);
}

void MainWindow::RunIdentify()
{
    identifyNow();
}

bool MainWindow::identifyNow()
{
    // Identification and its Get Version are one action: the pages wait for both.
    const PageBusy busy = keepBusy();
    DeviceIdentity cleared = identity_;
    cleared.name.clear();
    cleared.version.clear();
    UpdateIdentity(IdentityChange::Cleared, cleared);
    PrepareIdentify(this);

    std::optional<IdentityAnswer> a;
    if (exchange_.send(kGetDevice, nullptr, 0, 0) == ExchangeResult::Ok)
        a = DecodeIdentity(response().data, response().dataLength);
    if (a) {
        DeviceIdentity identity = identity_;
        identity.model = a->model;
        identity.serial = a->serialNumber;
        identity.id = a->deviceId;
        ApplyIdentifiedModel(this, a->model, a->serialNumber, a->deviceId, edition_);
        fitWindow();
        UpdateIdentity(IdentityChange::Identified, identity);
        if (options_->isDirect()) {
            options_->setSerialNumberText(identity.serialText());
            options_->setDeviceIdText(identity.idText());
        }
        for (Page *page : pages())
            page->refresh();
        if (common_)
            common_->getVersion();
    } else {
        // No device answered: nothing of the previous one stays known or on show.
        UpdateIdentity(IdentityChange::Cleared, DeviceIdentity{});
    }
    ShowResult(a.has_value());
    return a.has_value();
}

void MainWindow::btnDefaultClick()
{
    trace_->clear();
    QWidget *current = pcCommand->currentWidget();
    if (auto *page = qobject_cast<Page *>(current))
        page->loadDefaults();
    // Some pages' defaults include inputs of other pages.
    if (current)
        for (Page *page : pages())
            page->loadDefaultsWith(current->objectName());
}

void MainWindow::collapseTrace(bool collapse)
{
    mnuTrace->setChecked(!collapse);
    trace_->setVisible(!collapse);
    fitWindow();
}

void MainWindow::fitWindow()
{
    // A tab bar cannot wrap, and a tab behind its scroll arrows is a page the technician
    // does not find: the window is as wide as the tabs shown need (the model's, in the
    // language's captions), never narrower than designed. It changes only when the
    // pages are reset or a device is identified; the user cannot resize it.
    const QMargins around = centralWidget() ? centralWidget()->layout()->contentsMargins() : QMargins();
    const int tabs = pcCommand->tabBar()->sizeHint().width() + around.left() + around.right() + kTabBarSlack;
    // The edition that shows every page whatever the device keeps its designed width
    // and scrolls its tabs.
    const int width = edition_.allPages() ? kDesignedWidth : std::max(kDesignedWidth, tabs);
    const int menuHeight = menuBar()->sizeHint().height();
    const int traceHeight = trace_->isHidden() ? trace_->sizeHint().height() + 2 : 0;
    setFixedSize(width, kDesignedHeight + menuHeight - traceHeight);
    if (loop_)
        loop_->setGeometry(2, 2, width - 4, 64);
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
    options_->showRouting(Text(TextId::Direct));
    applyTraceTexts();
    profiles_->applyLanguage(languageIndex_);
    ApplyToolTips(this, languageIndex_);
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
        SetShown(pcCommand, QStringLiteral("tsFactory"), true);
    if (edition_.lynx() || edition_.netModule()) {
        mnuAbout->setVisible(false);
        options_->useSerialNumberAndCrc();
        linkStrip_->btn115200Click();
    }
    // Once the View menu has shown or hidden the trace, that choice stands.
    collapseTrace(traceShown_ ? !*traceShown_ : collapse);
    ApplyLanguage();
    QString caption = Text(title) + QLatin1Char(' ') + QLatin1String(kVersionLabel);
    pcCommand->setCurrentIndex(0);
    CloseLink();
    if (edition_.rfTest()) {
        SetShown(pcCommand, QStringLiteral("tsCEFCC"), true);
        caption += QStringLiteral(" --- CE/FCC");
    }
    setWindowTitle(caption);
}

void MainWindow::setLanguage(int index)
{
    const bool wasOpen = port_.isOpen();
    languageIndex_ = index;
    settings_.languageFlag = LanguageFlagOf(index);
    SaveLanguage(edition_, settings_.languageFlag);
    FormShow();
    // The switch closes the link: the technician reads why on the result line.
    if (wasOpen)
        ShowMessageLine(false, Text(TextId::LanguageClosedLink));
}

void MainWindow::mnuEnglishClick() { setLanguage(0); }
void MainWindow::mnuSimplifiedClick() { setLanguage(1); }
void MainWindow::mnuTraditionalClick() { setLanguage(2); }
