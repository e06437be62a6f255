#pragma once
// The 34 tab pages of pcCommand, in their order, with the designed caption and the
// class that builds each. Pages whose class is not written yet are plain named pages.
#include <span>

class PageHost;
class QWidget;

struct PageEntry {
    const char *name;     // objectName of the tab page
    const char *caption;  // designed (English) caption; the text table may replace it
    QWidget *(*create)(PageHost &host);  // nullptr: an empty named page
};

std::span<const PageEntry> PageEntries();
