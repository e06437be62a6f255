#pragma once
// The record catalogue: the settings records the pages read and write, one row per Get
// (with its Set where the page has one): the page, the buttons, the command codes, the
// controls the answer fills, and which of those hold what belongs to one unit only
// (its IDs, addresses, keys, names), which a copy of one device's settings to another
// must leave alone. The value sweeps walk it; it is data, Qt-free, like the model table.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct CatalogueRow {
    const char *page;        // tab page (objectName)
    const char *get;         // the Get button
    const char *set;         // the Set button; nullptr for a read without one
    uint16_t getCommand;
    std::array<uint16_t, 2> setCommands;  // the records the Set sends; none without a Set
    const char *fields;      // the controls the answer fills, space-separated
    const char *perUnit;     // of those, the ones that belong to this unit only
};

std::span<const CatalogueRow> RecordCatalogue();
// The row of a page's Get button; nullptr when the catalogue has none.
const CatalogueRow *FindCatalogueRow(std::string_view page, std::string_view get);
// True when the catalogue lists `command` as the Set of a row.
bool CatalogueHasSet(uint16_t command);
