/*
 * Joins the standard and wall-box rows into one table, built on first use, and answers questions
 * about it: exact code lookup, cmbSetModel name lists, the edition filter, and whether a row
 * leaves a page shown. ModelShowsPage follows the order that ApplyModelRow's result has: wall-box
 * pages first, then the row's hidden pages, then the always-shown pages and the row's shown pages.
 */
#include "model_table.h"

#include <algorithm>
#include <array>
#include <vector>

const ModulePortPreset kModulePortWiFi = {14, 0, 1, 1, "10", "2", "2"};
const ModulePortPreset kModulePortStandard = {10, 2, 1, 0, "10", "20", "10"};

namespace {

constexpr std::array<const char *, 4> kListA = {"CT-8701", "CT-8702", "CT-8703", "CT-8704"};
constexpr std::array<const char *, 4> kListB = {"CT-8081", "CT-8082", "CT-8083", "CT-8084"};
constexpr std::array<const char *, 1> kListC = {"CT-8101"};

}  // namespace

std::span<const ModelRow> ModelTable()
{
    // Both halves in one block, built once on first use (never during static start-up of
    // another file, whatever the link order).
    static const std::vector<ModelRow> rows = [] {
        std::vector<ModelRow> all;
        const auto standard = StandardModelRows();
        const auto wallBox = WallBoxModelRows();
        all.reserve(standard.size() + wallBox.size());
        all.insert(all.end(), standard.begin(), standard.end());
        all.insert(all.end(), wallBox.begin(), wallBox.end());
        return all;
    }();
    // The span points into the static vector, so it stays valid for the rest of the program.
    return rows;
}

const ModelRow *FindModel(uint16_t code)
{
    const auto rows = ModelTable();
    // A linear search; when a code appears twice, the first row wins.
    const auto it = std::find_if(rows.begin(), rows.end(), [code](const ModelRow &r) { return r.code == code; });
    return it == rows.end() ? nullptr : &*it;
}

std::span<const char *const> SetModelList(SetModelListId list)
{
    switch (list) {
    case SetModelListId::A: return kListA;
    case SetModelListId::B: return kListB;
    case SetModelListId::C: return kListC;
    case SetModelListId::None: break;
    }
    // None, or any value outside the enum, gives an empty list.
    return {};
}

bool AcceptedByEdition(uint16_t code, bool isLynx, bool isNetModule)
{
    // Neither flag accepts every code. With both flags set no code passes, since 0x8461 is not one
    // of the network codes.
    if (isLynx && code != 0x8461)
        return false;
    if (isNetModule && code != 0x0701 && code != 0x0711 && code != 0x0712)
        return false;
    return true;
}

namespace {

// Whole names only: "tsNova tsKeypad" has "tsKeypad" but not "tsKey"; a null list has nothing.
bool NameListHas(const char *names, std::string_view name)
{
    if (!names)
        return false;
    std::string_view rest(names);
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        if (rest.substr(0, end) == name)
            return true;
        // After the last name find returns npos, which empties rest and ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

}  // namespace

bool ModelShowsPage(const ModelRow &row, std::string_view page)
{
    // Wall-box pages are checked first, so a wall box shows them even when its row hides them.
    if (row.wallBox && NameListHas(kWallBoxPages, page))
        return true;
    if (NameListHas(row.hidePages, page))
        return false;
    return NameListHas(kModelAlwaysPages, page) || NameListHas(row.showPages, page);
}
