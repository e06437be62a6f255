// The README's pictures of the radio and panel pages: LYNX (settings and the raw radio
// test), LynxD, ORBIT, NOVA, BT CARD and CE/FCC, each after an exchange with the
// simulated device.
#include <QDateTime>
#include <QScrollBar>
#include <QTabWidget>

#include "controller_model.h"
#include "gui_fixture.h"
#include "lynx_model.h"
#include "nova_model.h"
#include "orbit_model.h"
#include "readme_shots.h"

namespace {

// Same helper as in the controller pictures: selects a sub-page by name on a named tab widget. It
// is defined again here because each file keeps its helpers in its own anonymous namespace.
void SubPage(GuiFixture &f, const char *tabs, const char *page)
{
    f.control<QTabWidget>(QLatin1String(tabs))->setCurrentWidget(f.control(QLatin1String(page)));
}

void RadioShots(const QString &folder)
{
    {
        // Both LYNX pictures come from one fixture: the settings page first, then the raw test
        // sub-page on the same connection.
        GuiFixture f(ToolEdition::Shipped(), 0x8461);
        LynxModel &lynx = LynxModel::attach(f.device);
        // The remote reply is set before connecting, so the transmit on the test sub-page gets
        // this answer.
        lynx.setRemoteReply(QByteArray::fromHex("06A1B2C3"));
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsLynx"));
        f.click(QStringLiteral("btnLynxGetChannel"));
        f.click(QStringLiteral("btnLynxGetIdMode"));
        ReadmeShots::save(f, folder, "lynx_set.png");
        // The test sub-page is made current after the settings picture, so the first picture keeps
        // the default tab.
        SubPage(f, "pcLynx", "tsLynxComm");
        f.click(QStringLiteral("btnLynxTxAll"));
        ReadmeShots::save(f, folder, "lynx_txrx.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x8462);
        LynxModel::attach(f.device);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsLynxD"));
        f.setText(QStringLiteral("edZigbeePanID"), QStringLiteral("4660"));
        f.click(QStringLiteral("btnSetPanId"));
        ReadmeShots::save(f, folder, "lynxd.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x8472);
        OrbitModel &orbit = OrbitModel::attach(f.device);
        // The gain is set before identification, so the Get button reads this value back.
        orbit.gain = 0xBF;
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsOrbit"));
        f.click(QStringLiteral("btnGainLevel_GET"));
        ReadmeShots::save(f, folder, "orbit.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0603);
        NovaModel::attach(f.device);
        // A fixed clock gives the NOVA and BT CARD pictures the same date and time on every run.
        ControllerModel::attach(f.device).setClock(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsNova"));
        f.click(QStringLiteral("btnGetNovaBtOrbit"));
        ReadmeShots::save(f, folder, "nova.png");
        f.showPage(QStringLiteral("tsBTTest"));
        f.click(QStringLiteral("btnBTCardGet"));
        ReadmeShots::save(f, folder, "bt_card.png");
    }
    {
        // The RfTest edition with model 0x0101. This block only connects, with no identify step,
        // and then sets the channel before the grab.
        GuiFixture f(ToolEdition::FromName(QStringLiteral("RfTest")), 0x0101);
        f.connectTcp();
        f.click(QStringLiteral("btnCC2510ChHigh"));
        f.click(QStringLiteral("btnCC2510Set"));
        ReadmeShots::save(f, folder, "cefcc.png");
    }
}

// Registers the radio pictures under the family name radio.
const ReadmeShots shots("radio", RadioShots);

}  // namespace
