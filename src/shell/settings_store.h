#pragma once
// The settings kept between runs: organisation "Corvid", one application key per
// edition, the value names the tool has always used.
#include <QString>

#include "ui/tool_edition.h"

struct ToolSettings {
    QString comPortName = QStringLiteral("COM1");
    QString comBaudRate = QStringLiteral("19200,E,8,1");
    QString netIp = QStringLiteral("192.168.1.101");
    QString netPort = QStringLiteral("5001");
    QString languageFlag = QStringLiteral("English");
    int type = 0;                       // 0 serial page, anything else the TCP page
    QString cardUid = QStringLiteral("00000000");
    bool reconnect = false;  // View > Reconnect automatically
};

namespace SettingsKeys {
inline constexpr const char *Organization = "Corvid";
inline constexpr const char *CommandTools = "Gen1CommandTools";
inline constexpr const char *NetModuleTools = "Gen1NMTools";
inline constexpr const char *LynxTools = "LynxTools";
inline constexpr const char *Type = "TYPE";
inline constexpr const char *ComPortName = "ComPortName";
inline constexpr const char *ComBaudRate = "ComBaudRate";
inline constexpr const char *NetIp = "NetIP";
inline constexpr const char *NetPort = "NetPort";
inline constexpr const char *LanguageFlag = "LanguageFlag";
inline constexpr const char *CardUid = "CardUID";
inline constexpr const char *Reconnect = "Reconnect";
}  // namespace SettingsKeys

// The application key of an edition.
QString SettingsKey(const ToolEdition &edition);
// 0 English, 1 "ChineseGB", 2 "ChineseBIG5"; any other text (also in another case) is English.
int LanguageIndexOf(const QString &flag);
QString LanguageFlagOf(int languageIndex);

// Start values of the edition, then whatever the edition's key holds. A missing or
// unreadable key gives the start values; a missing value its own default.
ToolSettings LoadSettings(const ToolEdition &edition);
void SaveLinkSettings(const ToolEdition &edition, const ToolSettings &s);
void SaveLanguage(const ToolEdition &edition, const QString &flag);
void SaveCardUID(const QString &uid);
// Written only when the user switches it, so a settings file of an older tool keeps
// its keys.
void SaveReconnect(const ToolEdition &edition, bool on);
