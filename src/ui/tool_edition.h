#pragma once
// The six edition switches, fixed when the window is created. A switch counts as set
// when it equals 1.
#include <QString>
#include <cstdint>

struct ToolEdition {
    int32_t IsFactory = 0;
    int32_t IsAllPages = 0;
    int32_t IsNetModule = 0;
    int32_t IsToolsTitle = 0;
    int32_t IsLynx = 0;
    int32_t IsRfTest = 0;

    bool factory() const { return IsFactory == 1; }
    bool allPages() const { return IsAllPages == 1; }
    bool netModule() const { return IsNetModule == 1; }
    bool toolsTitle() const { return IsToolsTitle == 1; }
    bool lynx() const { return IsLynx == 1; }
    bool rfTest() const { return IsRfTest == 1; }

    // The edition the tool ships as: the "Gen2 Tools" title, nothing else.
    static ToolEdition Shipped()
    {
        ToolEdition e;
        e.IsToolsTitle = 1;
        return e;
    }

    // Editions by name, for the build option and the tests: Shipped, Command, Factory,
    // AllPages, NetModule, NetModuleFactory, Lynx, LynxFactory, RfTest. Unknown names
    // give the shipped edition.
    static ToolEdition FromName(const QString &name)
    {
        ToolEdition e;
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("command")) return e;
        if (n == QLatin1String("factory")) { e.IsFactory = 1; return e; }
        if (n == QLatin1String("allpages")) { e.IsAllPages = 1; return e; }
        if (n == QLatin1String("netmodule")) { e.IsNetModule = 1; return e; }
        if (n == QLatin1String("netmodulefactory")) { e.IsNetModule = 1; e.IsFactory = 1; return e; }
        if (n == QLatin1String("lynx")) { e.IsLynx = 1; return e; }
        if (n == QLatin1String("lynxfactory")) { e.IsLynx = 1; e.IsFactory = 1; return e; }
        if (n == QLatin1String("rftest")) { e.IsRfTest = 1; return e; }
        return Shipped();
    }
};
