#include "settings_store.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>

using namespace SettingsKeys;

QString SettingsKey(const ToolEdition &edition)
{
    if (edition.lynx())
        return QLatin1String(LynxTools);
    if (edition.netModule())
        return QLatin1String(NetModuleTools);
    return QLatin1String(CommandTools);
}

int LanguageIndexOf(const QString &flag)
{
    if (flag == QLatin1String("ChineseGB"))
        return 1;
    if (flag == QLatin1String("ChineseBIG5"))
        return 2;
    return 0;
}

QString LanguageFlagOf(int languageIndex)
{
    switch (languageIndex) {
    case 1: return QStringLiteral("ChineseGB");
    case 2: return QStringLiteral("ChineseBIG5");
    default: return QStringLiteral("English");
    }
}

namespace {

// A settings file the parser could not follow, or one holding bytes no saved text
// contains (binary junk, the zeros a crash can leave, text that is not UTF-8). The
// reader is lenient and would hand such junk back as values.
bool Damaged(const QSettings &st)
{
    if (st.status() != QSettings::NoError)
        return true;
    QFile file(st.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F)
            return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    Q_UNUSED(text);
    return utf8.hasError();
}

// What a save writes replaces a damaged file rather than joining its junk.
void DropIfDamaged(QSettings &st)
{
    if (Damaged(st))
        st.clear();
}

}  // namespace

ToolSettings LoadSettings(const ToolEdition &edition)
{
    ToolSettings s;
    const bool commandKey = !edition.lynx() && !edition.netModule();
    if (!commandKey) {
        s.comBaudRate = QStringLiteral("115200,N,8,1");
        s.netPort = QStringLiteral("5001");
    }
    QSettings st{QLatin1String(Organization), SettingsKey(edition)};
    // A damaged file reads as no key at all: the start values stand.
    if (st.allKeys().isEmpty() || Damaged(st))
        return s;

    bool ok = false;
    s.type = st.contains(QLatin1String(Type)) ? st.value(QLatin1String(Type)).toInt(&ok) : 0;
    if (!ok)
        s.type = 0;
    s.comBaudRate = st.value(QLatin1String(ComBaudRate),
                             commandKey ? QStringLiteral("19200,E,8,1") : QStringLiteral("115200,N,8,1"))
                        .toString();
    s.comPortName = st.value(QLatin1String(ComPortName), QStringLiteral("COM1")).toString();
    s.netIp = st.value(QLatin1String(NetIp), QStringLiteral("192.168.1.101")).toString();
    // The command-tools key has always fallen back to 5003 for a missing port value.
    s.netPort = st.value(QLatin1String(NetPort), commandKey ? QStringLiteral("5003") : QStringLiteral("5001"))
                    .toString();
    s.languageFlag = st.value(QLatin1String(LanguageFlag), QStringLiteral("English")).toString();
    if (commandKey)
        s.cardUid = st.value(QLatin1String(CardUid), QStringLiteral("00000000")).toString();
    s.reconnect = st.value(QLatin1String(Reconnect), false).toBool();
    return s;
}

void SaveLinkSettings(const ToolEdition &edition, const ToolSettings &s)
{
    QSettings st{QLatin1String(Organization), SettingsKey(edition)};
    DropIfDamaged(st);
    st.setValue(QLatin1String(Type), s.type);
    st.setValue(QLatin1String(NetPort), s.netPort);
    st.setValue(QLatin1String(NetIp), s.netIp);
    st.setValue(QLatin1String(ComBaudRate), s.comBaudRate);
    st.setValue(QLatin1String(ComPortName), s.comPortName);
    st.sync();
}

void SaveLanguage(const ToolEdition &edition, const QString &flag)
{
    QSettings st{QLatin1String(Organization), SettingsKey(edition)};
    DropIfDamaged(st);
    st.setValue(QLatin1String(LanguageFlag), flag);
    st.sync();
}

void SaveCardUID(const QString &uid)
{
    // The factory card is kept under the command-tools key whatever the edition.
    QSettings st{QLatin1String(Organization), QLatin1String(CommandTools)};
    DropIfDamaged(st);
    st.setValue(QLatin1String(CardUid), uid);
    st.sync();
}

void SaveReconnect(const ToolEdition &edition, bool on)
{
    QSettings st{QLatin1String(Organization), SettingsKey(edition)};
    DropIfDamaged(st);
    st.setValue(QLatin1String(Reconnect), on);
    st.sync();
}
