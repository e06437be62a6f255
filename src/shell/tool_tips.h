#pragma once
// The tooltips of the link strip, the option panel and every page's buttons: one short
// sentence each of what the control sends or does, with its command code where it sends
// one, in the window's language.
#include <span>

class QWidget;

struct ToolTipRow {
    const char *control;  // objectName
    const char *en;
    const char *sc;  // nullptr: English
    const char *tc;  // nullptr: English
};

// Every row: the link strip, option panel and COMMON rows first, then the pages' parts.
std::span<const ToolTipRow> ToolTipList();

// The parts, one source file each.
std::span<const ToolTipRow> ToolTipsAround();
std::span<const ToolTipRow> ToolTipsReader();
std::span<const ToolTipRow> ToolTipsDisplay();
std::span<const ToolTipRow> ToolTipsController();
std::span<const ToolTipRow> ToolTipsModules();

// Writes the tooltips to the controls found under root by objectName; controls that
// do not exist are skipped.
void ApplyToolTips(QWidget *root, int languageIndex);
