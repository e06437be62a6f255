#pragma once
// The tooltips of the link strip, the option panel and the COMMON page's buttons: one
// short sentence each of what the control sends or does, in the window's language
// (English where a row has no Chinese).
#include <span>

class QWidget;

struct ToolTipRow {
    const char *control;  // objectName
    const char *en;
    const char *sc;  // nullptr: English
    const char *tc;  // nullptr: English
};

std::span<const ToolTipRow> ToolTipList();

// Writes the tooltips to the controls found under root by objectName; controls that
// do not exist are skipped.
void ApplyToolTips(QWidget *root, int languageIndex);
