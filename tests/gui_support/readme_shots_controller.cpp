// The README's pictures of the CONTROLLER and Nova Controller pages.
#include <QTabWidget>

#include "controller_model.h"
#include "door_model.h"
#include "gui_fixture.h"
#include "readme_shots.h"

namespace {

// Makes the named page the current tab of the named tab widget; both are found by object name on
// the fixture's window.
void SubPage(GuiFixture &f, const char *tabs, const char *page)
{
    auto *t = f.control<QTabWidget>(QLatin1String(tabs));
    t->setCurrentWidget(f.control(QLatin1String(page)));
}

void ShotsOfTheControllerPages(const QString &folder)
{
    {
        // The first block has its own fixture, so its door and controller state stays apart from
        // the Nova block below.
        GuiFixture f(ToolEdition::Shipped(), 0x8901);
        ControllerModel &ctl = ControllerModel::attach(f.device);
        DoorModel &door = DoorModel::attach(f.device);
        // The reset times are read from the model, changed in four bytes and written back, so
        // every other byte keeps the model's own value.
        QByteArray times = door.apbResetTimes();
        times[0] = 1;
        times[4] = 1;
        times[24] = 3;
        times[25] = 30;
        door.setApbResetTimes(times);
        // The door state is set before connecting and identifying, so the door status read on the
        // remote sub-page returns it.
        ctl.doorState = 0x0005;
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsController"));

        // The four sub-pages share one connection and are taken in turn. Each one's button is
        // clicked after its tab is made current and before the grab.
        SubPage(f, "pcController", "tsControllerDoor1");
        f.setText(QStringLiteral("edDoorDataNo"), QStringLiteral("2"));
        f.click(QStringLiteral("btnGetDoorData"));
        ReadmeShots::save(f, folder, "controller_door.png");

        SubPage(f, "pcController", "tsControllerDoor2");
        f.click(QStringLiteral("btnGetDoorTimezoneNo"));
        ReadmeShots::save(f, folder, "controller_door2.png");

        SubPage(f, "pcController", "tsAbApb");
        f.click(QStringLiteral("btnGetApbReset"));
        ReadmeShots::save(f, folder, "controller_apb.png");

        SubPage(f, "pcController", "tsControllerRemote");
        f.click(QStringLiteral("btnControllerDoorStatus"));
        f.click(QStringLiteral("btnControllerDI"));
        ReadmeShots::save(f, folder, "controller_remote.png");
    }
    {
        // A fresh fixture with the AllPages edition for the Nova Controller page, on the same
        // model code as the first block.
        GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")), 0x8901);
        DoorModel &door = DoorModel::attach(f.device);
        // As with the reset times, the Nova record is copied from the model, changed byte by byte
        // and written back whole.
        QByteArray nova = door.novaRecord();
        nova[18] = 1;  // forced-open alarm on DO4 with "Alarm", held open for 300
        nova[19] = 4;
        nova[20] = 2;
        nova[24] = 0x01;
        nova[25] = 0x2C;
        nova[26] = 3;
        nova[27] = 1;
        door.setNovaRecord(nova);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsControllerNova"));
        // The door data is fetched first and the sub-page chosen afterwards, so the picture shows
        // the fetched values on the sub-page.
        f.click(QStringLiteral("btnNovaDoorDataGet"));
        SubPage(f, "pcNovaDoorData", "tsNovaForceTimeout");
        ReadmeShots::save(f, folder, "nova_controller.png");
    }
}

// Registers the family under this name; runAll takes families in name order.
const ReadmeShots shots("controllerpages", &ShotsOfTheControllerPages);

}  // namespace
