// The README's picture of the network search finding the simulator's search port on
// 127.0.0.1, typed into the search's target box: the address listed and the message
// line saying how many modules answered.
#include <QSignalSpy>

#include "gui_fixture.h"
#include "readme_shots.h"
#include "search_responder.h"
#include "shell/net_search.h"

namespace {

void ShotsAround(const QString &folder)
{
    GuiFixture f;
    SearchResponder module;
    if (!module.listen(QHostAddress::LocalHost, 0))
        return;
    auto *search = f.window->findChild<NetSearch *>();
    search->setBindPort(0);
    f.showLinkPage(QStringLiteral("tsTcpServer"));
    f.setText(QStringLiteral("edSearchTarget"), QStringLiteral("127.0.0.1:%1").arg(module.port()));
    QSignalSpy reported(search, &NetSearch::searchReported);
    f.click(QStringLiteral("btnSearch"));
    reported.wait(5000);
    ReadmeShots::save(f, folder, "net_search.png");
}

const ReadmeShots around("around", &ShotsAround);

}  // namespace
