#pragma once
// The README's pictures: each page family adds its own file readme_shots_<family>.cpp
// that registers a function taking its pictures, so no two families edit one file.
//
//   static const ReadmeShots shots("reader", [](const QString &folder) { ... });
#include <QString>
#include <functional>

class GuiFixture;

class ReadmeShots {
public:
    using Take = std::function<void(const QString &folder)>;
    ReadmeShots(const char *family, Take take);
    // Runs every registered family in name order.
    static void runAll(const QString &folder);
    // Grabs the window into folder/name.
    static void save(GuiFixture &f, const QString &folder, const char *name);
};
