/*
 * Builds the LYNX page as a tab widget holding six sub-pages, each given the same PageHost, and
 * forwards loadDefaults to the Set tab only.
 */
#include "lynx_page.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "lynx_comm_page.h"
#include "lynx_dido_page.h"
#include "lynx_led_page.h"
#include "lynx_set_page.h"
#include "lynx_status_page.h"
#include "ui/controls.h"
#include "ui/page_layout.h"

LynxPage::LynxPage(PageHost &host, QWidget *parent) : Page(host, "tsLynx", parent)
{
    pcLynx = MakeTabs(this, "pcLynx");
    // Each sub-page is parented to pcLynx, and the addTab calls below fix the tab order from Set
    // through TX/RX Test.
    tsLynxSet = new LynxSetPage(host, pcLynx);
    tsLynxDIDO = new LynxDiDoPage(host, pcLynx);
    tsLynxStatus = new LynxStatusPage(host, pcLynx);
    tsLynxLED1 = new LynxVelaPage(host, pcLynx);
    tsLynxLED2 = new LynxNumberPage(host, pcLynx);
    tsLynxComm = new LynxCommPage(host, pcLynx);
    pcLynx->addTab(tsLynxSet, QStringLiteral("Set"));
    pcLynx->addTab(tsLynxDIDO, QStringLiteral("DI/DO"));
    pcLynx->addTab(tsLynxStatus, QStringLiteral("Status"));
    pcLynx->addTab(tsLynxLED1, QStringLiteral("LED (Vela)"));
    pcLynx->addTab(tsLynxLED2, QStringLiteral("LED (8NUM)"));
    pcLynx->addTab(tsLynxComm, QStringLiteral("TX/RX Test"));
    // The tabs sit inside the page's scroll body, not directly on the page widget.
    auto *v = new QVBoxLayout(ScrollBody(this));
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(pcLynx);
}

void LynxPage::loadDefaults()
{
    // The network settings are the page's only inputs with defaults.
    tsLynxSet->loadDefaults();
}
