// The translation sweep: every family of device the simulator can be, in every edition
// that shows its pages, identified in Simplified and in Traditional Chinese; every page
// and sub-page is brought to the front and no visible caption may be left in English.
// Also: the project's own text table and the tooltip table are complete in the three
// languages, the Chinese fonts draw every character they use, and switching back to
// English restores every caption.
#include <QApplication>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <map>

#include "gui_fixture.h"
#include "identify/model_table.h"
#include "shell/tool_tips.h"
#include "sweep_captions_walk.h"
#include "ui/ui_text.h"
#include "ui/ui_text_project.h"

namespace {

// Words that read the same in every language: names of standards, protocols, products,
// memory types and units that technicians use as they stand. The words the fixed table
// itself keeps in all three columns ("DI", "DO", "WI-FI", "PAN ID", "Nova/Vega", "TCP")
// are added to these by SameInEveryLanguage().
const char *const kNames[] = {
    "ID",     "UID",     "GUID",   "IP",   "LED",   "RSSI",   "AES",    "SES",     "CRC",    "BCC",  "EEPROM",
    "FRAM",   "FLASH",   "RS",     "BT",   "RF",    "TX",     "RX",     "GB",      "BIG",    "PnP",  "RTC",
    "Hz",     "PC",      "ms",     "dBm",  "ISO",   "MIFARE", "Mifare", "Desfire", "APDU",   "PPS",  "RATS",
    "EM",     "TEMIC",   "UHF",    "EPC",  "TID",   "USER",   "SSID",   "PSK",     "ZigBee", "IEEE", "ASCII",
    "VIP",    "Gen",     "Orbit",  "Lynx", "LynxD", "Vela",   "CE",     "FCC",     "CC",  // the certification test page
                                                                                          // and its radio chips
                                                                                          // (CC2510, CC2530)
    "Corvid", "UNICODE", "HUAWEI", "MHz",  // the maker's encryption, a text encoding, a Wiegand format
    "LEDGI",  "LEDRI",   "BEEPI",          // the Nova panel's message codes
};

// Labels that show what the device reports (its name), not a caption.
const char *const kDeviceData[] = {"pnDevicelName", "pnModelName", "pnModelName2"};

// The radio's network states on the Lynx and LynxD status pages are the radio stack's own
// identifiers (HOLD, INIT, NWK_JOINING, ...), shown as the device reports them.
const QRegularExpression kRadioState(QStringLiteral("^(HOLD|INIT|ROUTER|[A-Z]+(_[A-Z]+)+)$"));

const QSet<QString> &SameInEveryLanguage()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *n : kNames)
            set.insert(QString::fromLatin1(n));
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        for (int id = int(TextId::Net); id < int(TextId::Count); ++id) {
            const UiText &item = TextItem(TextId(id));
            if (qstrcmp(item.en, item.sc) != 0 || qstrcmp(item.en, item.tc) != 0)
                continue;
            for (const auto &m : word.globalMatch(QString::fromUtf8(item.en)))
                set.insert(m.captured());
        }
        return set;
    }();
    return words;
}

// Whether a caption seen in a Chinese window is left in English: it has no Chinese
// character and a word of two or more Latin letters that is not a name.
bool LeftInEnglish(const SeenCaption &c)
{
    if (c.text.isEmpty() || HasCjk(c.text) || kRadioState.match(c.text).hasMatch())
        return false;
    for (const char *data : kDeviceData)
        if (c.control == QLatin1String(data))
            return false;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (const auto &m : word.globalMatch(c.text))
        if (!SameInEveryLanguage().contains(m.captured()))
            return true;
    return false;
}

struct SweepCase {
    const char *edition;
    uint16_t model;
};

// One model per family: the first row of each distinct set of pages in the model table,
// so a family added to the table is swept without touching this test.
std::vector<uint16_t> OneModelPerFamily()
{
    std::vector<uint16_t> models;
    QSet<QString> seen;
    for (const ModelRow &row : ModelTable()) {
        const QString family = QLatin1String(row.showPages ? row.showPages : "") + (row.wallBox ? "|wall" : "") +
                               (row.m8Channels ? "|m8" : "") + (row.enableNovaBtOrbit ? "|bt" : "");
        if (seen.contains(family))
            continue;
        seen.insert(family);
        models.push_back(row.code);
    }
    return models;
}

// The editions that show pages of their own, each with a model it accepts; the shipped
// edition is swept with one model of every family.
constexpr SweepCase kEditionCases[] = {
    {"Factory", 0x0101}, {"AllPages", 0x0101},    {"NetModule", 0x0701}, {"NetModuleFactory", 0x0701},
    {"Lynx", 0x8461},    {"LynxFactory", 0x8461}, {"RfTest", 0x0101},    {"Command", 0x8901},
};

QString Describe(const SeenCaption &c)
{
    return QStringLiteral("%1 %2 %3 \"%4\"").arg(c.page, c.control, c.kind, c.text);
}

// Every caption of the window with a fresh link to the simulated device as `model`.
QList<SeenCaption> Identified(GuiFixture &f, uint16_t model)
{
    f.device.setModel(model);
    if (f.enabled(QStringLiteral("btnClose")))
        f.click(QStringLiteral("btnClose"));
    if (!f.connectTcp() || !f.identify())
        QTest::qFail(qPrintable(QStringLiteral("model %1 was not identified").arg(model, 4, 16, QLatin1Char('0'))),
                     __FILE__, __LINE__);
    return WalkCaptions(f.window);
}

void SwitchTo(GuiFixture &f, int language)
{
    if (language == 1)
        f.window->mnuSimplifiedClick();
    else if (language == 2)
        f.window->mnuTraditionalClick();
    else
        f.window->mnuEnglishClick();
}

// What the sweep found in one language over every case, for the figure printed at the end.
std::map<int, QSet<QString>> g_untranslated;

}  // namespace

class SweepCaptions : public QObject {
    Q_OBJECT
private slots:
    void tablesComplete();
    void lookups_data();
    void lookups();
    void messages_data();
    void messages();
    void fontsDrawEveryCharacter_data();
    void fontsDrawEveryCharacter();
    void captionsTranslated_data();
    void captionsTranslated();
    void englishComesBack();
    void cleanupTestCase();
};

void SweepCaptions::tablesComplete()
{
    // Every row in the three languages; no key twice, or one of the two would never show.
    QSet<QString> keys;
    for (const ProjectTextRow &row : ProjectTextList()) {
        const QString key =
            QLatin1String(row.control ? row.control : "") + QLatin1Char('|') + QString::fromUtf8(row.text.en);
        QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("twice: ") + key));
        keys.insert(key);
        QVERIFY2(row.text.sc && *row.text.sc && row.text.tc && *row.text.tc, row.text.en);
        QVERIFY2(HasCjk(QString::fromUtf8(row.text.sc)) || qstrcmp(row.text.sc, row.text.en) != 0, row.text.en);
    }
    QSet<QString> controls;
    for (const ToolTipRow &row : ToolTipList()) {
        QVERIFY2(!controls.contains(QLatin1String(row.control)), row.control);
        controls.insert(QLatin1String(row.control));
        QVERIFY2(*row.en && row.sc && HasCjk(QString::fromUtf8(row.sc)) && row.tc && HasCjk(QString::fromUtf8(row.tc)),
                 row.control);
    }
}

void SweepCaptions::lookups_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // Captions: a row of its own, the fixed table's word, a ':' kept, a control's own row
    // winning over the word for any control, blanks around a caption, no row at all.
    QTest::newRow("own row") << ""
                             << "Sector" << 1 << u("扇区");
    QTest::newRow("fixed table word") << "btnWieGetID"
                                      << "Get" << 2 << u("讀取");
    QTest::newRow("colon kept") << "lblM1IDBlock"
                                << "Block:" << 2 << u("區塊:");
    QTest::newRow("blank before colon") << "lblFingerUID"
                                        << "Delay :" << 1 << u("延迟:");
    QTest::newRow("control's own row") << "lblLogNumber"
                                       << "Number" << 1 << u("笔数");
    QTest::newRow("same text elsewhere") << "lblOther"
                                         << "Number" << 1 << u("次数");
    QTest::newRow("blanks around") << ""
                                   << "Send APDU ( PPS ) " << 2 << u("傳送APDU ( PPS )");
    QTest::newRow("no row") << ""
                            << "Xyzzy" << 1 << QString();
    QTest::newRow("english asked") << ""
                                   << "Sector" << 0 << u("Sector");
}

void SweepCaptions::lookups()
{
    QFETCH(QString, control);
    QFETCH(QString, english);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(ProjectCaption(control, english, language), expected);
}

void SweepCaptions::messages_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("typed value quoted") << "'12a' is not a valid integer value" << 1 << u("'12a' 不是有效的整数值");
    QTest::newRow("typed value with a quote")
        << "'it's' is not a valid IP address" << 2 << u("'it's' 不是有效的IP位址");
    QTest::newRow("length and value") << "'abcdefgh' is longer than 4 characters" << 2 << u("'abcdefgh' 超過 4 個字元");
    QTest::newRow("plain message") << "Not ready!" << 1 << u("未就绪!");
    QTest::newRow("typed address in quotes")
        << "Web Config: \"10.0.0.\" is not an address" << 2 << u("網頁設定: \"10.0.0.\" 不是有效的位址");
    QTest::newRow("english kept") << "'12a' is not a valid integer value" << 0 << "'12a' is not a valid integer value";
    QTest::newRow("unknown kept") << "Something else" << 2 << "Something else";
}

void SweepCaptions::messages()
{
    QFETCH(QString, english);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(ProjectMessage(english, language), expected);
}

void SweepCaptions::fontsDrawEveryCharacter_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("sc") << 1;
    QTest::newRow("tc") << 2;
}

void SweepCaptions::fontsDrawEveryCharacter()
{
    // The face the window's font resolves to in each Chinese language must itself draw
    // every character of both tables and the tooltips (a fallback face is not counted),
    // or the technician sees boxes or a mix of faces.
    QFETCH(int, language);
    GuiFixture f(ToolEdition::Shipped(), 0x0101);
    SwitchTo(f, language);
    const QRawFont face = QRawFont::fromFont(f.window->font());
    QVERIFY2(face.familyName().contains(QLatin1String("CJK")), qPrintable(face.familyName()));
    QStringList texts;
    for (const ProjectTextRow &row : ProjectTextList())
        texts << QString::fromUtf8(language == 1 ? row.text.sc : row.text.tc);
    for (int id = 0; id < int(TextId::Count); ++id)
        texts << Text(TextId(id), language);
    for (const ToolTipRow &row : ToolTipList())
        texts << QString::fromUtf8(language == 1 ? row.sc : row.tc);
    QString missing;
    for (const QString &text : texts)
        for (const QChar c : text)
            if (c.unicode() > 0x7F && !face.supportsCharacter(c) && !missing.contains(c))
                missing += c;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph for: ") + missing));
}

void SweepCaptions::captionsTranslated_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QList<int>>("models");
    QTest::addColumn<int>("language");
    QList<int> families;
    for (uint16_t model : OneModelPerFamily())
        families << model;
    for (int language : {1, 2}) {
        const char *lang = language == 1 ? "sc" : "tc";
        QTest::addRow("Shipped, every family, %s", lang) << QStringLiteral("Shipped") << families << language;
        for (const SweepCase &c : kEditionCases)
            QTest::addRow("%s %04X %s", c.edition, c.model, lang)
                << QString::fromLatin1(c.edition) << QList<int>{c.model} << language;
    }
}

void SweepCaptions::captionsTranslated()
{
    // One window per edition and language; each model is a new link and identification,
    // which resets the pages as a technician's next device would.
    QFETCH(QString, edition);
    QFETCH(QList<int>, models);
    QFETCH(int, language);
    GuiFixture f(ToolEdition::FromName(edition));
    SwitchTo(f, language);
    QStringList english;
    for (int model : models) {
        const QString where = QStringLiteral("%1: ").arg(model, 4, 16, QLatin1Char('0'));
        for (const SeenCaption &c : Identified(f, uint16_t(model))) {
            if (LeftInEnglish(c))
                english << where + Describe(c);
            if (c.kind == QLatin1String("button") && !HasCjk(c.toolTip))
                english << where + Describe(c) + QStringLiteral(" tooltip \"%1\"").arg(c.toolTip);
        }
    }
    english.removeDuplicates();
    for (const QString &e : english) {
        g_untranslated[language].insert(e.section(QLatin1Char(' '), 2));
        qWarning("left in English: %s", qPrintable(e));
    }
    QVERIFY2(english.isEmpty(), "captions left in English, listed above");
}

void SweepCaptions::englishComesBack()
{
    // Captions written in Chinese must return to their English text, including the ones
    // a page wrote from code after the window was built.
    GuiFixture f(ToolEdition::FromName(QStringLiteral("AllPages")));
    auto snapshot = [&f] {
        QStringList all;
        for (const SeenCaption &c : Identified(f, 0x0122))
            all << Describe(c) + QLatin1Char(' ') + c.toolTip;
        return all;
    };
    const QStringList before = snapshot();
    const QStringList again = snapshot();  // what differs between these two is live data
    SwitchTo(f, 1);
    snapshot();
    SwitchTo(f, 2);
    snapshot();
    SwitchTo(f, 0);
    const QStringList after = snapshot();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        if (before[i] == again[i])
            QCOMPARE(after[i], before[i]);
}

void SweepCaptions::cleanupTestCase()
{
    for (int language : {1, 2})
        qInfo("language %d: %lld distinct captions or button tooltips left in English", language,
              qlonglong(g_untranslated[language].size()));
}

QTEST_MAIN(SweepCaptions)
#include "sweep_captions.moc"
