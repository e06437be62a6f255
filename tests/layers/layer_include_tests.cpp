// Every quoted include of a folder of src/ is resolved as the compiler does (the
// including file's folder, then src/, then src/link/) and must not land in a folder
// above it: the page kit and the pages never include the window, and so on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSrc = GEN2_SOURCE_DIR;

struct Rule {
    const char *folder;                   // below src/
    std::set<std::string> mayNotInclude;  // top folders of src/
    // The Qt-free records of pages/ (its *_records.h, the records library) lie below the
    // page kit, which binds the pages' buttons through the record catalogue.
    bool mayIncludeRecords = false;
};

const Rule kRules[] = {
    {"link", {"ui", "identify", "pages", "shell"}},
    {"ui", {"identify", "pages", "shell"}, true},
    {"identify", {"pages", "shell"}},
    {"pages", {"shell"}},
    // The command-line client has no window: the records and the link, never the page
    // kit's widgets or the window.
    {"ctl", {"shell"}},
    // Settings profiles serve the window and gen2ctl alike: no widgets, no window.
    {"profile", {"ui", "shell"}},
};

// The top folder of src/ that an include of `name` from `file` lands in; for a name
// that resolves nowhere, its own first path part.
std::string LandsIn(const fs::path &file, const std::string &name)
{
    for (const fs::path &base : {file.parent_path(), kSrc, kSrc / "link"}) {
        const fs::path p = fs::weakly_canonical(base / name);
        if (fs::exists(p)) {
            const fs::path rel = p.lexically_relative(fs::canonical(kSrc));
            return rel.empty() || *rel.begin() == ".." ? std::string() : rel.begin()->string();
        }
    }
    return fs::path(name).begin()->string();
}

struct Include {
    fs::path file;
    std::string name;
};

// The name of a quoted include on this line ("#include "x.h"", blanks allowed around
// the '#'), or nothing.
std::optional<std::string> QuotedInclude(std::string_view line)
{
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (line.empty() || line.front() != '#')
        return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include"))
        return std::nullopt;
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || line.front() != '"')
        return std::nullopt;
    line.remove_prefix(1);
    const size_t end = line.find('"');
    if (end == std::string_view::npos || end == 0)
        return std::nullopt;
    return std::string(line.substr(0, end));
}

std::vector<Include> QuotedIncludes(const fs::path &folder)
{
    std::vector<Include> found;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (auto name = QuotedInclude(line))
                found.push_back({entry.path(), *name});
    }
    return found;
}

TEST(Layers, NoFolderIncludesOneAboveIt)
{
    for (const Rule &rule : kRules) {
        SCOPED_TRACE(rule.folder);
        const std::vector<Include> includes = QuotedIncludes(kSrc / rule.folder);
        EXPECT_FALSE(includes.empty());
        for (const Include &inc : includes) {
            const std::string lands = LandsIn(inc.file, inc.name);
            if (rule.mayIncludeRecords && lands == "pages" && inc.name.ends_with("_records.h"))
                continue;
            EXPECT_EQ(rule.mayNotInclude.count(lands), 0u)
                << inc.file.lexically_relative(kSrc) << " includes \"" << inc.name << "\" from " << lands << "/";
        }
    }
}

TEST(Layers, TheCheckSeesAnUpwardInclude)
{
    // A page including the window's header is what the rule exists for.
    EXPECT_EQ(LandsIn(kSrc / "pages" / "common" / "common_page.cpp", "shell/main_window.h"), "shell");
    EXPECT_EQ(LandsIn(kSrc / "shell" / "main_window.cpp", "main_window.h"), "shell");
    EXPECT_EQ(LandsIn(kSrc / "ui" / "page.h", "page_host.h"), "ui");
    EXPECT_EQ(LandsIn(kSrc / "ui" / "fields.h", "frame.h"), "link");
}

}  // namespace
