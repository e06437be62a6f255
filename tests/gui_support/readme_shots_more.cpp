// README pictures of the pages the families' files leave out (COMM., COMMAND,
// CLOCK/MASTER, REPEATER, PRINTER) and of COMMON and CARD in Traditional Chinese, the
// Simplified ones beside those of readme_shots.cpp.
#include <QApplication>

#include "controller_model.h"
#include "gui_fixture.h"
#include "readme_shots.h"

namespace {

void Shots(const QString &folder)
{
    {
        GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")), 0x0101);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsComm"));
        ReadmeShots::save(f, folder, "comm.png");
        f.showPage(QStringLiteral("tsCommand"));
        f.setText(QStringLiteral("edCommand"), QStringLiteral("0003"));
        f.setText(QStringLiteral("edData"), QString());
        f.click(QStringLiteral("btnCommand"));
        ReadmeShots::save(f, folder, "command.png");
        f.showPage(QStringLiteral("tsRepeater"));
        ReadmeShots::save(f, folder, "repeater.png");
        f.showPage(QStringLiteral("tsPrint"));
        ReadmeShots::save(f, folder, "printer.png");
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x8901);
        ControllerModel &ctl = ControllerModel::attach(f.device);
        ctl.putCard(1, 0x1234ABCDull, QString::fromUtf8("張三豐"));
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsClock"));
        ReadmeShots::save(f, folder, "clock.png");

        // The language switch closes the link: open it again in each language.
        f.window->mnuSimplifiedClick();
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsCard"));
        f.setText(QStringLiteral("edCardAddNo"), QStringLiteral("1"));
        f.click(QStringLiteral("btnCardGet"));
        ReadmeShots::save(f, folder, "card_zh_cn.png");

        f.window->mnuTraditionalClick();
        f.connectTcp();
        f.identify();
        ReadmeShots::save(f, folder, "common_zh_tw.png");
        f.showPage(QStringLiteral("tsCard"));
        f.setText(QStringLiteral("edCardAddNo"), QStringLiteral("1"));
        f.click(QStringLiteral("btnCardGet"));
        ReadmeShots::save(f, folder, "card_zh_tw.png");
        f.window->mnuEnglishClick();
    }
}

const ReadmeShots shots("more", &Shots);

}  // namespace
