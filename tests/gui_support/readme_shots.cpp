// Takes the README's pictures of the window against the simulated device:
//   readme_shots OUTPUT_FOLDER
// Not a test: it drives the same fixture the window tests use and saves PNGs. The
// families' pictures live in readme_shots_<family>.cpp and register themselves.
#include "readme_shots.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <map>

#include "controller_model.h"
#include "gui_fixture.h"
#include "reader_model.h"

namespace {

// A function-local static is built on first use, so registration from static ReadmeShots objects
// in other files works whatever the order of initialization. std::map runs the families in name
// order.
std::map<QString, ReadmeShots::Take> &Families()
{
    static std::map<QString, ReadmeShots::Take> families;
    return families;
}

void Save(GuiFixture &f, const QString &folder, const char *name)
{
    ReadmeShots::save(f, folder, name);
}

void Select(GuiFixture &f, const char *page)
{
    f.showPage(QLatin1String(page));
}

void ShotsOfTheFirstPages(const QString &folder)
{
    {
        // Each block is its own scope, so each fixture and its window are destroyed before the
        // next one is made.
        GuiFixture f(ToolEdition::Shipped(), 0x0101);
        ReaderModel &reader = ReaderModel::attach(f.device);
        f.connectTcp();
        f.identify();
        Save(f, folder, "common_en.png");

        // The card test: one card read shown while the loop runs.
        Select(f, "tsReader");
        reader.pushCard(0x00A1B2C3D4ull);
        // The timer is armed before the click because the read loop started by btnAutoRead runs
        // inside click(). The picture is saved while the loop runs, then btnStop ends it and lets
        // click() return.
        QTimer::singleShot(900, [&] {
            Save(f, folder, "reader_card_test.png");
            f.control<QAbstractButton>("btnStop")->click();
        });
        f.click(QStringLiteral("btnAutoRead"));

        // The Chinese picture is taken after connecting and identifying again in that language,
        // and the window is switched back to English afterwards.
        f.window->mnuSimplifiedClick();
        f.connectTcp();
        f.identify();
        Save(f, folder, "common_zh.png");
        f.window->mnuEnglishClick();
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x8901);
        ControllerModel &ctl = ControllerModel::attach(f.device);
        // Card 1 is stored with a non-Latin name, so the card picture shows it after btnCardGet
        // reads slot 1.
        ctl.putCard(1, 0x1234ABCDull, QString::fromUtf8("张三丰"));
        f.connectTcp();
        f.identify();
        Select(f, "tsCard");
        f.setText(QStringLiteral("edCardAddNo"), QStringLiteral("1"));
        f.click(QStringLiteral("btnCardGet"));
        Save(f, folder, "card.png");
        Select(f, "tsLog");
        f.click(QStringLiteral("btnControllerGetTime"));
        Save(f, folder, "log.png");
    }
    {
        GuiFixture f(ToolEdition::FromName(QStringLiteral("Factory")), 0x0101);
        f.connectTcp();
        f.identify();
        Save(f, folder, "factory.png");
    }
}

// This static object registers the "common" family before main runs.
const ReadmeShots firstPages("common", &ShotsOfTheFirstPages);

}  // namespace

ReadmeShots::ReadmeShots(const char *family, Take take)
{
    // Registering a family name twice keeps only the later take.
    Families()[QString::fromLatin1(family)] = std::move(take);
}

void ReadmeShots::runAll(const QString &folder)
{
    for (const auto &[name, take] : Families())
        take(folder);
}

void ReadmeShots::save(GuiFixture &f, const QString &folder, const char *name)
{
    // Pending events are processed first so that the grab shows the latest layout and text.
    QApplication::processEvents();
    f.window->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder, which mkpath creates if needed.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    ReadmeShots::runAll(folder);
    return 0;
}
