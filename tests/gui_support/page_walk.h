#pragma once
// Walks the pages the window shows and checks how they are laid out, for the sweeps
// over the whole tool:
//
//   WalkPages(pcCommand, [&](const QString &path, QWidget *page) {
//       faults << LayoutFaults(page);   // "tsPulsarS: edExciterLoop 50x7, needs 22 high"
//   });
//   faults << TabFaults(pcCommand);     // every shown tab in sight at once
//
// A visible control is one the page shows (not hidden itself or by a parent below
// the page). The checks read the geometry the layouts gave; WalkPages settles the
// layouts before each visit.
#include <QStringList>
#include <functional>

class QTabWidget;
class QWidget;

// Brings every shown page of `tabs` to the front in turn, then every shown sub-page of
// the tab widgets inside it (depth first), and calls visit with the page and its path
// of objectNames ("tsController/tsControllerRemote"). Each tab widget gets back the
// page it showed before.
void WalkPages(QTabWidget *tabs, const std::function<void(const QString &path, QWidget *page)> &visit);

// The visible controls of one page, one line per fault naming the control: smaller
// than its minimum size hint (a word-wrapped label: shorter than its text needs at its
// width), outside its parent, overlapping a sibling; and TabFaults of the tab widgets
// on the page. The sub-pages of those tab widgets are left to their own visit.
QStringList LayoutFaults(QWidget *page);

// Tabs out of sight: a shown tab not wholly inside the tab bar or too narrow for its
// caption, or the bar's scroll arrows shown.
QStringList TabFaults(QTabWidget *tabs);

// Lets the window carry out pending layout requests, so geometry is current.
void SettleLayouts();
