// README pictures of the pages whose layouts the Chinese fonts once squeezed, in
// Simplified Chinese: the single-loop exciter, MIFARE's ID sector, DI/DO with its
// test lamps, WI-FI, and Nova's RS485 Mode sub-page.
#include <QTabWidget>

#include "gui_fixture.h"
#include "readme_shots.h"

namespace {

struct ChineseShot {
    uint16_t model;
    const char *page;     // a page of pcCommand
    const char *subPage;  // a sub-page of a tab widget on it, or nullptr
    const char *file;
};

const ChineseShot kShots[] = {
    {0x0105, "tsPulsarS", nullptr, "exciter_s_zh_cn.png"},
    {0x0107, "tsMifare", nullptr, "mifare_zh_cn.png"},
    {0x0304, "tsDIDO", nullptr, "dido_zh_cn.png"},
    {0x0711, "tsWiFi", nullptr, "wifi_zh_cn.png"},
    {0x0321, "tsNova", "tsDIDO485", "nova_rs485_zh_cn.png"},
};

void Shots(const QString &folder)
{
    for (const ChineseShot &shot : kShots) {
        GuiFixture f(ToolEdition::Shipped(), shot.model);
        f.window->mnuSimplifiedClick();
        f.connectTcp();
        f.identify();
        f.showPage(QLatin1String(shot.page));
        if (shot.subPage) {
            QWidget *sub = f.control(QLatin1String(shot.subPage));
            if (auto *tabs = qobject_cast<QTabWidget *>(sub->parentWidget()->parentWidget()))
                tabs->setCurrentWidget(sub);
        }
        ReadmeShots::save(f, folder, shot.file);
        f.window->mnuEnglishClick();
    }
}

const ReadmeShots shots("chinese", &Shots);

}  // namespace
