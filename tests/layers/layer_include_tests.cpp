// Every quoted include of a folder of src/ is resolved as the compiler does (the
// including file's folder, then src/, then src/link/) and must not land in a folder
// above it: the page kit and the pages never include the window, and so on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSrc = GEN2_SOURCE_DIR;

struct Rule {
    const char *folder;                   // below src/
    std::set<std::string> mayNotInclude;  // top folders of src/
};

const Rule kRules[] = {
    {"link", {"ui", "identify", "pages", "shell"}},
    {"ui", {"identify", "pages", "shell"}},
    {"identify", {"pages", "shell"}},
    {"pages", {"shell"}},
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

std::vector<Include> QuotedIncludes(const fs::path &folder)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include))
                found.push_back({entry.path(), m[1]});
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
