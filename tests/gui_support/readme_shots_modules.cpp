// README pictures of the module pages: WI-FI, WI-FI FACTORY after a scan, UHF after a
// tag read, both exciters, MODULE COMM.
#include <QApplication>

#include "exciter_model.h"
#include "gui_fixture.h"
#include "readme_shots.h"
#include "uhf_model.h"
#include "wifi_model.h"

namespace {

// Each block builds its own fixture for one model code, attaches the models that page needs and
// tears everything down at the closing brace before the next block starts.
void Shots(const QString &folder)
{
    {
        // One fixture serves both WI-FI pages, so the scan reuses the link opened for the settings
        // picture.
        GuiFixture f(ToolEdition::Shipped(), 0x0711);
        WifiModel &wifi = WifiModel::attach(f.device);
        // The scan list is set before connecting, so the scan on WI-FI FACTORY returns these four
        // entries.
        wifi.setNetworks({{"Office", 2, 52}, {"Warehouse", 1, 67}, {"Guest", 0, 80}, {"Lab-Test", 3, 71}});
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsWiFi"));
        f.click(QStringLiteral("btnGetWiFiTCPIP"));
        ReadmeShots::save(f, folder, "wifi.png");
        f.showPage(QStringLiteral("tsWiFiFactory"));
        f.click(QStringLiteral("btnWiFiScan"));
        ReadmeShots::save(f, folder, "wifi_scan.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0681);
        // The attached models are not kept: their default state is what the read button brings
        // back.
        UhfModel::attach(f.device);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsUHF"));
        f.click(QStringLiteral("btnUHF_ReadBlock"));
        ReadmeShots::save(f, folder, "uhf.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0105);
        ExciterModel::attach(f.device);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsPulsarS"));
        f.click(QStringLiteral("btnSetExciter43"));
        ReadmeShots::save(f, folder, "exciter_s.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0218);
        ExciterModel::attach(f.device);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsPulsarM"));
        f.click(QStringLiteral("btnGetM8"));
        ReadmeShots::save(f, folder, "exciter_m.png");
    }
    {
        // The AllPages edition with no model attached: the MODULE COMM. picture is taken right
        // after identification, with nothing clicked.
        GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")), 0x0311);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsModuleComm"));
        ReadmeShots::save(f, folder, "module_comm.png");
    }
}

// Registers these pictures under the family name modules for runAll.
const ReadmeShots shots("modules", &Shots);

}  // namespace
