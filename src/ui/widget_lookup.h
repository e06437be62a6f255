#pragma once
// Finding and changing controls by objectName. Identification, the page reset and the
// tests all address controls this way; a name the window does not have is ignored, so a
// list may name controls of pages that a build leaves out.
#include <QString>

class QObject;
class QWidget;

// The widget named `name` at or below `root` (depth-first), nullptr when there is none.
QWidget *FindControl(QObject *root, const QString &name);

// A tab page (of pcCommand or of any page control inside it) is shown and hidden through
// its tab; any other widget through its own visibility flag.
void SetShown(QObject *root, const QString &name, bool shown);
// The state SetShown last gave: the tab's visibility for a tab page, otherwise the
// widget's own flag (not whether it is on screen, so it works for a window never shown).
// False for unknown names.
bool IsShown(QObject *root, const QString &name);

void SetTicked(QObject *root, const QString &name, bool ticked);  // check boxes, radio buttons
bool IsTicked(QObject *root, const QString &name);
void SetEnabledByName(QObject *root, const QString &name, bool enabled);
void SetComboIndex(QObject *root, const QString &name, int index);
int ComboIndex(QObject *root, const QString &name);  // -1 for unknown names
// Edit boxes, labels and panels, buttons, memos; a combo box gets its edit text when
// editable, otherwise the item with that text is selected (added first if missing).
void SetControlText(QObject *root, const QString &name, const QString &text);
QString ControlText(QObject *root, const QString &name);

// Calls f(QString) for each name of a space-separated list; nullptr is an empty list.
template <class F>
void ForEachName(const char *spaceSeparated, F &&f)
{
    if (!spaceSeparated)
        return;
    const char *p = spaceSeparated;
    while (*p) {
        while (*p == ' ')
            ++p;
        const char *end = p;
        while (*end && *end != ' ')
            ++end;
        if (end != p)
            f(QString::fromLatin1(p, end - p));
        p = end;
    }
}
