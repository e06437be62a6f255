// Applying model rows to a small stand-in window that has the named pages and controls
// identification touches, starting from the state the page reset leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <map>
#include <memory>

#include "identify/model_apply.h"
#include "ui/widget_lookup.h"

namespace {

// Pages that Reset leaves shown. A row can still hide some of them: the 0x8461 case expects only
// tsCommon, tsComm and tsCommand of these.
const QStringList kAlwaysPages = {"tsCommon", "tsComm", "tsAutoMode", "tsEngineerMode", "tsSecurity", "tsCommand"};
// Pages that Reset hides, so only an applied row shows them. Together with kAlwaysPages this is
// the order in which FakeWindow adds tabs, which is why ShownPages can report pages in tab order.
const QStringList kDevicePages = {
    "tsReader", "tsDIDO",   "tsController", "tsLog",    "tsCard",       "tsDisplay", "tsKeypad",
    "tsClock",  "tsNova",   "tsMifareBlock", "tsAPDU",  "tsBTTest",     "tsMifare",  "ts15693",
    "tsUHF",    "tsFingerprint", "tsWiegand", "tsPulsarS", "tsPulsarM", "tsPrint",   "tsModuleComm",
    "tsWiFi",   "tsWiFiFactory", "tsLynx",   "tsLynxD",  "tsOrbit"};
// Card sub-pages on the reader page's own tab widget pnReaderCard; Reset hides all four.
const QStringList kReaderSubPages = {"tsCardEM", "tsCardM1", "tsCardMIC", "tsCardOrbit"};
// Network buttons that Reset hides. netButtons expects a code to show all five, the first three or
// none.
const QStringList kNetButtons = {"btnNetInitial", "btnNetSave", "btnNetFactory", "btnNetSave2", "btnNetFactory2"};
// Wiegand channel 3 and 4 controls. Reset hides them; W34 and the 0x0311 row are expected to show
// all twelve.
const QStringList kWiegand34 = {"lblWieSn3",  "lblWieSn4",  "pnWieSn3",      "pnWieSn4",      "lblWieId3",  "lblWieId4",
                                "edWieId3",   "edWieId4",   "lblWieCardCh3", "lblWieCardCh4", "pnWieCard3", "pnWieCard4"};

// Joins a prefix and a number into a control name, for example N("chkDI", 5) gives "chkDI5".
QString N(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// Creates a widget owned by its parent through Qt parenting and names it, so the lookup helpers
// can reach it by object name.
template <class W>
W *Add(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// The page starts without a parent; addTab reparents it under the tab widget, so its visibility
// follows its tab, as shownGoesThroughTheTabOfAPage checks. The tab text is the name as well.
QWidget *AddPage(QTabWidget *tabs, const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, name);
    return page;
}

// The items are "item 0" to "item n-1". controlTextByKind needs "item 1" to exist and "new one" to
// be missing from these.
QComboBox *AddCombo(QWidget *parent, const QString &name, int items, bool editable = false)
{
    auto *c = Add<QComboBox>(parent, name);
    c->setEditable(editable);
    for (int i = 0; i < items; ++i)
        c->addItem(QStringLiteral("item %1").arg(i));
    return c;
}

// The optional controls that the page reset hides.
QStringList OptionalChannelControls()
{
    // DI1, DI2 and DO1 are left out, so Reset never hides them. Counted: 12 Wiegand names, 16
    // LINK, 14 DI rows of three and 15 DO rows of two make 100 names.
    QStringList names = kWiegand34;
    for (int n = 1; n <= 16; ++n)
        names << N("chkLINK", n);
    for (int n = 3; n <= 16; ++n)
        names << N("chkDI", n) << N("shDI", n) << N("lblDI", n);
    for (int n = 2; n <= 16; ++n)
        names << N("chkDO", n) << N("chkDON", n);
    return names;
}

// A window-shaped tree of named pages and controls on an unshown root. The constructor ends in
// Reset, so each test starts from the state a page reset leaves and then applies a row or preset
// and reads flags by name.
class FakeWindow {
public:
    FakeWindow()
    {
        // The root has a name of its own, so lookupFindsNestedControls can expect FindControl to
        // return the root itself.
        root.setObjectName("frmModule");
        auto *pc = Add<QTabWidget>(&root, "pcCommand");
        std::map<QString, QWidget *> page;
        // tsFactory is added last, after every page ShownPages checks, so it never appears in its
        // results.
        for (const QString &name : kAlwaysPages + kDevicePages + QStringList{"tsFactory"})
            page[name] = AddPage(pc, name);

        // A tab widget nested inside the reader page; its sub-pages are tabs of it, not of
        // pcCommand.
        auto *readerCard = Add<QTabWidget>(page["tsReader"], "pnReaderCard");
        for (const QString &name : kReaderSubPages)
            AddPage(readerCard, name);
        AddCombo(page["tsReader"], "cmbMessageLed", 5);
        Add<QGroupBox>(page["tsReader"], "gbInterface");
        auto *lynxTabs = Add<QTabWidget>(page["tsLynxD"], "pcLynxD");
        AddPage(lynxTabs, "tsLynxDStatus");

        // Sixteen DI/DO channels with six controls each, so presets as wide as P16 have every
        // control they name.
        QWidget *dido = page["tsDIDO"];
        for (int n = 1; n <= 16; ++n) {
            Add<QCheckBox>(dido, N("chkDI", n));
            Add<QFrame>(dido, N("shDI", n));
            Add<QLabel>(dido, N("lblDI", n));
            Add<QCheckBox>(dido, N("chkDO", n));
            Add<QCheckBox>(dido, N("chkDON", n));
            Add<QCheckBox>(dido, N("chkLINK", n));
        }
        Add<QPushButton>(dido, "btnDIDOLINK");

        QWidget *wie = page["tsWiegand"];
        for (int n = 1; n <= 4; ++n) {
            Add<QLabel>(wie, N("lblWieSn", n));
            Add<QLabel>(wie, N("pnWieSn", n));
            Add<QLabel>(wie, N("lblWieId", n));
            // The ID boxes start as "0001" to "0004", so wiegandModuleWithSerialCopies can see
            // which ones ApplySerialCopies overwrites.
            Add<QLineEdit>(wie, N("edWieId", n))->setText(QStringLiteral("000%1").arg(n));
            Add<QLabel>(wie, N("lblWieCardCh", n));
            Add<QLabel>(wie, N("pnWieCard", n));
        }

        Add<QGroupBox>(page["tsNova"], "gbNovaBTOrbit");
        Add<QGroupBox>(page["tsPulsarS"], "gbExciterLed");
        Add<QGroupBox>(page["tsKeypad"], "gbKeypad");
        // Eight channel panels on tsPulsarM. Reset does not touch them, which pulsarMChannels
        // depends on.
        for (int n = 1; n <= 8; ++n)
            Add<QGroupBox>(page["tsPulsarM"], N("pnM8Ch", n));

        QWidget *common = page["tsCommon"];
        Add<QLabel>(common, "pnModelName");
        Add<QLabel>(common, "pnCommDevice");
        for (const QString &name : kNetButtons)
            Add<QPushButton>(page["tsComm"], name);

        QWidget *factory = page["tsFactory"];
        // An editable, empty combo, so the row name set into it reads back as typed text.
        AddCombo(factory, "cmbSetVersion", 0, true);
        Add<QLabel>(factory, "lblSetModel");
        // setModelList expects counts equal to each list's size, so this stale item must not
        // survive applying a row.
        AddCombo(factory, "cmbSetModel", 1);  // left over from an earlier identification
        Add<QCheckBox>(factory, "chkSetClock");
        Add<QCheckBox>(factory, "chkLanguage");
        AddCombo(factory, "cmbInitLanguage", 3);
        Add<QPushButton>(factory, "btnInitialController");
        Add<QLabel>(factory, "pnInitial3");

        QWidget *port = page["tsModuleComm"];
        // The combo sizes leave room for the indices the port presets pick, such as baud 14 of 16
        // and parity 2 of 3.
        AddCombo(port, "cmbBaud2", 16);
        AddCombo(port, "cmbParity2", 3);
        AddCombo(port, "cmbData2", 2);
        AddCombo(port, "cmbStop2", 2);
        for (const char *name : {"edCommTimeout2", "edCommTxDelay2", "edCommRxDelay2"})
            Add<QLineEdit>(port, name);

        // Runs last, after every control exists, so the reset finds all the names it hides.
        Reset();
    }

    // What the page reset and the start of identification leave behind.
    void Reset()
    {
        // Hides optional channels, device pages, reader sub-pages and network buttons in one pass;
        // names that are missing are ignored by the setters.
        for (const QString &name : OptionalChannelControls() + kDevicePages + kReaderSubPages + kNetButtons)
            SetShown(&root, name, false);
        // tsFactory and the factory controls are hidden too, so tickedBoxesAndHiddenGroups sees
        // only what a row shows.
        for (const char *name : {"lblSetModel", "cmbSetModel", "chkSetClock", "chkLanguage", "cmbInitLanguage",
                                    "btnInitialController", "pnInitial3", "tsFactory"})
            SetShown(&root, name, false);
        // Both boxes start unticked, so any box found ticked afterwards was ticked by the row.
        SetTicked(&root, "chkSetClock", false);
        SetTicked(&root, "chkLanguage", false);
        // The group starts disabled; wallBoxGetsTheCommonPart expects only the 0x0607 row to
        // enable it.
        SetEnabledByName(&root, "gbNovaBTOrbit", false);
        // Index 0 is the baseline: the reader row expects 4 and the wall box 3.
        SetComboIndex(&root, "cmbMessageLed", 0);
    }

    // Visible tabs of pcCommand, in tab order.
    QStringList ShownPages()
    {
        // Walks the page lists in creation order, so the result follows the tab order.
        QStringList out;
        for (const QString &name : kAlwaysPages + kDevicePages)
            if (IsShown(&root, name))
                out << name;
        return out;
    }
    QStringList Shown(const QStringList &names)
    {
        // Keeps the order of the names given, so tests compare against lists written in that same
        // order.
        QStringList out;
        for (const QString &name : names)
            if (IsShown(&root, name))
                out << name;
        return out;
    }

    // Everything a row could change, per named widget.
    std::map<QString, QString> Snapshot()
    {
        // Builds one line per named widget: shown, enabled, ticked and text, plus index and count
        // for combos. Unnamed widgets and children whose names start with "qt_" are skipped.
        std::map<QString, QString> out;
        for (QWidget *w : root.findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            QString state = QStringLiteral("%1 %2 %3 [%4]")
                                .arg(IsShown(&root, name))
                                .arg(w->isEnabled())
                                .arg(IsTicked(&root, name))
                                .arg(ControlText(&root, name));
            if (auto *c = qobject_cast<QComboBox *>(w))
                state += QStringLiteral(" #%1/%2").arg(c->currentIndex()).arg(c->count());
            out[name] = state;
        }
        return out;
    }

    QWidget root;
};

// Fetches a row that must exist; qFatal stops the run when FindModel returns null, so a missing
// code can never be dereferenced.
const ModelRow &Row(uint16_t code)
{
    const ModelRow *row = FindModel(code);
    if (!row)
        qFatal("model 0x%04X missing", code);
    return *row;
}

}  // namespace

// Every slot builds its own FakeWindow, so no test sees another test's changes.
class ModelApplyTest : public QObject {
    Q_OBJECT
private slots:
    void lookupFindsNestedControls();
    void shownGoesThroughTheTabOfAPage();
    void controlTextByKind_data();
    void controlTextByKind();
    void forEachNameSplitsOnBlanks();

    void presetShowsItsChannels_data();
    void presetShowsItsChannels();
    void l0HidesTheLinkRow();

    void readerRow();
    void netButtons_data();
    void netButtons();
    void lynxAppliesP4x2ThenL0();
    void wiegandModuleWithSerialCopies();
    void unknownCodeChangesNothing();
    void wallBoxGetsTheCommonPart();
    void pulsarMChannels_data();
    void pulsarMChannels();
    void modulePortPresets();
    void setModelList();
    void alternateBrand_data();
    void alternateBrand();
    void tickedBoxesAndHiddenGroups();
};

// Covers lookup by name: the root itself, a nested tab widget, a nested page, and null for an
// unknown name, an empty name or a null root.
void ModelApplyTest::lookupFindsNestedControls()
{
    FakeWindow w;
    QCOMPARE(FindControl(&w.root, "frmModule"), &w.root);
    QVERIFY(qobject_cast<QTabWidget *>(FindControl(&w.root, "pnReaderCard")));
    QCOMPARE(FindControl(&w.root, "tsCardMIC")->objectName(), QString("tsCardMIC"));
    QCOMPARE(FindControl(&w.root, "nosuchControl"), nullptr);
    QCOMPARE(FindControl(&w.root, QString()), nullptr);
    QCOMPARE(FindControl(nullptr, "tsDIDO"), nullptr);
    // Unknown names are ignored by every setter.
    SetShown(&w.root, "nosuchControl", true);
    // Setting text or visibility on an unknown name must neither fail nor create anything, which
    // the IsShown check below confirms.
    SetControlText(&w.root, "nosuchControl", "x");
    QVERIFY(!IsShown(&w.root, "nosuchControl"));
}

void ModelApplyTest::shownGoesThroughTheTabOfAPage()
{
    FakeWindow w;
    // The casts hold because FakeWindow made both of these controls tab widgets.
    auto *pc = static_cast<QTabWidget *>(FindControl(&w.root, "pcCommand"));
    auto *reader = static_cast<QTabWidget *>(FindControl(&w.root, "pnReaderCard"));
    QWidget *dido = FindControl(&w.root, "tsDIDO");
    QWidget *em = FindControl(&w.root, "tsCardEM");

    // Showing a page shows its tab in the tab widget that holds it, both on pcCommand and on the
    // nested pnReaderCard.
    SetShown(&w.root, "tsDIDO", true);
    SetShown(&w.root, "tsCardEM", true);
    QVERIFY(pc->isTabVisible(pc->indexOf(dido)));
    QVERIFY(reader->isTabVisible(reader->indexOf(em)));
    QVERIFY(IsShown(&w.root, "tsDIDO"));
    SetShown(&w.root, "tsDIDO", false);
    QVERIFY(!pc->isTabVisible(pc->indexOf(dido)));
    QVERIFY(!IsShown(&w.root, "tsDIDO"));
    QCOMPARE(pc->indexOf(dido) >= 0, true);  // hidden, not removed

    // A page of a stack that is not a tab widget's is an ordinary widget.
    auto *stack = Add<QStackedWidget>(FindControl(&w.root, "tsCommon"), "pnStack");
    // The stack is parented to tsCommon, so the lookup from the root reaches its page.
    auto *inner = Add<QWidget>(stack, "pnInner");
    stack->addWidget(inner);
    SetShown(&w.root, "pnInner", false);
    QVERIFY(inner->isHidden());
    QVERIFY(!IsShown(&w.root, "pnInner"));
    SetShown(&w.root, "pnInner", true);
    QVERIFY(IsShown(&w.root, "pnInner"));

    // Controls report their own flag even though the window was never shown.
    SetShown(&w.root, "chkDI5", true);
    QVERIFY(IsShown(&w.root, "chkDI5"));
    QVERIFY(!FindControl(&w.root, "chkDI5")->isVisible());
}

// count is the combo's expected item count after the set; rows that are not combos give -1, which
// the test never reads.
void ModelApplyTest::controlTextByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    QTest::newRow("line edit") << "edit" << "000A" << "000A" << -1;
    QTest::newRow("label") << "label" << "RD-0101" << "RD-0101" << -1;
    QTest::newRow("button") << "button" << "Go" << "Go" << -1;
    QTest::newRow("editable combo") << "editable" << "typed" << "typed" << 2;
    QTest::newRow("combo, item present") << "combo" << "item 1" << "item 1" << 2;
    // "new one" is missing from the two items, so setting it appends a third item.
    QTest::newRow("combo, item added") << "combo" << "new one" << "new one" << 3;
}

void ModelApplyTest::controlTextByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, count);
    QWidget root;
    QWidget *w = nullptr;
    // Any kind other than edit, label or button builds a two-item combo, editable only for the
    // "editable" row.
    if (kind == "edit")
        w = Add<QLineEdit>(&root, "x");
    else if (kind == "label")
        w = Add<QLabel>(&root, "x");
    else if (kind == "button")
        w = Add<QPushButton>(&root, "x");
    else
        w = AddCombo(&root, "x", 2, kind == "editable");
    SetControlText(&root, "x", text);
    QCOMPARE(ControlText(&root, "x"), shown);
    // The count is checked only for combos; the other kinds compare text alone.
    if (auto *c = qobject_cast<QComboBox *>(w))
        QCOMPARE(c->count(), count);
}

void ModelApplyTest::forEachNameSplitsOnBlanks()
{
    QStringList seen;
    // Leading, trailing and repeated blanks produce no empty names.
    ForEachName("  tsReader tsCardEM   tsDIDO ", [&seen](const QString &n) { seen << n; });
    QCOMPARE(seen, QStringList({"tsReader", "tsCardEM", "tsDIDO"}));
    seen.clear();
    // Both a null list and an empty list call the callback no times.
    ForEachName(nullptr, [&seen](const QString &n) { seen << n; });
    ForEachName("", [&seen](const QString &n) { seen << n; });
    QVERIFY(seen.isEmpty());
}

void ModelApplyTest::presetShowsItsChannels_data()
{
    // Highest DI, highest DO and LINK count visible after the preset; DI1, DI2 and DO1
    // are never hidden.
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("di");
    QTest::addColumn<int>("dout");
    QTest::addColumn<int>("links");
    // Each row gives the highest DI, DO and LINK numbers shown; for example P4x2 expects DI1 to
    // DI4, DO1 and DO2, and LINK1 and LINK2.
    QTest::newRow("P2x2") << int(DiDoPreset::P2x2) << 2 << 2 << 0;
    QTest::newRow("P4x2") << int(DiDoPreset::P4x2) << 4 << 2 << 2;
    QTest::newRow("P5x2") << int(DiDoPreset::P5x2) << 5 << 2 << 0;
    QTest::newRow("P5x3") << int(DiDoPreset::P5x3) << 5 << 3 << 0;
    QTest::newRow("P5x4") << int(DiDoPreset::P5x4) << 5 << 4 << 0;
    QTest::newRow("P5x6") << int(DiDoPreset::P5x6) << 5 << 6 << 0;
    QTest::newRow("P8x4") << int(DiDoPreset::P8x4) << 8 << 4 << 0;
    QTest::newRow("P12x4") << int(DiDoPreset::P12x4) << 12 << 4 << 0;
    QTest::newRow("P12x2") << int(DiDoPreset::P12x2) << 12 << 2 << 0;
    QTest::newRow("P16") << int(DiDoPreset::P16) << 16 << 16 << 16;
    // With None only the channels Reset never hides remain: DI1 and DI2, DO1, and no LINK.
    QTest::newRow("None") << int(DiDoPreset::None) << 2 << 1 << 0;
}

void ModelApplyTest::presetShowsItsChannels()
{
    QFETCH(int, preset);
    QFETCH(int, di);
    QFETCH(int, dout);
    QFETCH(int, links);
    FakeWindow w;
    ApplyDiDoPreset(&w.root, DiDoPreset(preset));
    // Lists every DI, DO and LINK control the preset's counts should leave shown.
    QStringList expected;
    for (int n = 1; n <= 16; ++n) {
        if (n <= di)
            expected << N("chkDI", n) << N("shDI", n) << N("lblDI", n);
        if (n <= dout)
            expected << N("chkDO", n) << N("chkDON", n);
        if (n <= links)
            expected << N("chkLINK", n);
    }
    QStringList all;
    for (int n = 1; n <= 16; ++n)
        all << N("chkDI", n) << N("shDI", n) << N("lblDI", n) << N("chkDO", n) << N("chkDON", n) << N("chkLINK", n);
    // Both lists are sorted before the compare, because the always-shown names are added to
    // expected at the end rather than in channel order.
    QStringList shown = w.Shown(all);
    // DI1, DI2 and DO1 stay as the designer left them (shown); the reset never hides them.
    shown.sort();
    for (const char *always : {"chkDI1", "shDI1", "lblDI1", "chkDI2", "shDI2", "lblDI2", "chkDO1", "chkDON1"})
        if (!expected.contains(always))
            expected << always;
    expected.sort();
    QCOMPARE(shown, expected);
    // No preset in this table is expected to show the Wiegand 3/4 controls; btnDIDOLINK is never
    // hidden by Reset and must stay shown.
    QCOMPARE(w.Shown(kWiegand34), QStringList());
    QVERIFY(IsShown(&w.root, "btnDIDOLINK"));
}

void ModelApplyTest::l0HidesTheLinkRow()
{
    FakeWindow w;
    // P16 shows every LINK first, so L0 is seen hiding a row that was actually shown, while DI16
    // and DON16 stay.
    ApplyDiDoPreset(&w.root, DiDoPreset::P16);
    ApplyDiDoPreset(&w.root, DiDoPreset::L0);
    QStringList links;
    for (int n = 1; n <= 16; ++n)
        links << N("chkLINK", n);
    QCOMPARE(w.Shown(links), QStringList());
    QVERIFY(!IsShown(&w.root, "btnDIDOLINK"));
    QVERIFY(IsShown(&w.root, "chkDI16"));
    QVERIFY(IsShown(&w.root, "chkDON16"));

    // W34 on the same window shows all twelve Wiegand 3/4 controls, in kWiegand34's order.
    ApplyDiDoPreset(&w.root, DiDoPreset::W34);
    QCOMPARE(w.Shown(kWiegand34), kWiegand34);
}

void ModelApplyTest::readerRow()
{
    FakeWindow w;
    // ApplyModelCode returns the row it applied; unknownCodeChangesNothing expects null for codes
    // that have no row.
    const ModelRow *row = ApplyModelCode(&w.root, 0x0101, false);
    QVERIFY(row);
    // Beyond the always-shown pages, the reader row is expected to show only the reader and DI/DO
    // pages.
    QCOMPARE(w.ShownPages(), (kAlwaysPages + QStringList{"tsReader", "tsDIDO"}));
    QCOMPARE(w.Shown(kReaderSubPages), QStringList{"tsCardEM"});
    // Channels up to DI2 and DO2 are shown and DI3 and DO3 stay hidden, matching P2x2's
    // two-by-two.
    QCOMPARE(w.Shown({"chkDI2", "chkDI3", "chkDO2", "chkDON2", "chkDO3"}), QStringList({"chkDI2", "chkDO2", "chkDON2"}));
    QCOMPARE(ComboIndex(&w.root, "cmbMessageLed"), 4);
    // With altBrand false, the model name label and the version combo both get the row's name.
    QCOMPARE(ControlText(&w.root, "pnModelName"), QString::fromLatin1(row->name));
    QCOMPARE(ControlText(&w.root, "cmbSetVersion"), QString::fromLatin1(row->name));
    QCOMPARE(w.Shown(kNetButtons), QStringList());
    QVERIFY(!FindControl(&w.root, "gbNovaBTOrbit")->isEnabled());
}

void ModelApplyTest::netButtons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("shown");
    const QStringList three = {"btnNetInitial", "btnNetSave", "btnNetFactory"};
    // Each code expects all five buttons, only the first three, or none; the list order follows
    // kNetButtons.
    QTest::newRow("0x0605") << 0x0605 << kNetButtons;
    QTest::newRow("0x0606") << 0x0606 << three;
    QTest::newRow("0x0607") << 0x0607 << kNetButtons;
    QTest::newRow("0x0608") << 0x0608 << kNetButtons;
    QTest::newRow("0x0601") << 0x0601 << QStringList();
    QTest::newRow("0x0304") << 0x0304 << kNetButtons;
    QTest::newRow("0x8902") << 0x8902 << kNetButtons;
}

void ModelApplyTest::netButtons()
{
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    FakeWindow w;
    // Row aborts on a code missing from the table, so a wrong code in this data fails the whole
    // run.
    ApplyModelRow(&w.root, Row(uint16_t(code)), false);
    QCOMPARE(w.Shown(kNetButtons), shown);
}

void ModelApplyTest::lynxAppliesP4x2ThenL0()
{
    FakeWindow w;
    ApplyModelRow(&w.root, Row(0x8461), false);
    // The lynx row hides tsAutoMode, tsEngineerMode and tsSecurity although Reset leaves them
    // shown.
    QCOMPARE(w.ShownPages(), (QStringList{"tsCommon", "tsComm", "tsCommand", "tsDIDO", "tsLynx"}));
    QVERIFY(!IsShown(&w.root, "pnCommDevice"));
    // P4x2 shows DI3, DI4 and DO2; L0 applied after it then hides LINK1 and LINK2, which P4x2
    // alone would show.
    QCOMPARE(w.Shown({"chkDI3", "chkDI4", "chkDI5", "chkDO2", "chkDO3"}), QStringList({"chkDI3", "chkDI4", "chkDO2"}));
    QCOMPARE(w.Shown({"chkLINK1", "chkLINK2", "btnDIDOLINK"}), QStringList());
}

void ModelApplyTest::wiegandModuleWithSerialCopies()
{
    FakeWindow w;
    const ModelRow &row = Row(0x0311);
    ApplyModelRow(&w.root, row, false);
    // The serial-copies flag on the 0x0311 row is what makes ApplySerialCopies apply to this
    // module.
    QVERIFY(row.serialCopies);
    QCOMPARE(w.Shown({"chkDI12", "chkDI13", "chkDON2", "chkDON3", "chkLINK1"}), QStringList({"chkDI12", "chkDON2"}));
    QCOMPARE(w.Shown(kWiegand34), kWiegand34);

    // Serial 0x1234FFFE gives four consecutive serials written as eight uppercase hex digits,
    // carrying across 0xFFFF into 12350000.
    ApplySerialCopies(&w.root, 0x1234FFFE, 10);
    QCOMPARE(ControlText(&w.root, "pnWieSn1"), QString("1234FFFE"));
    QCOMPARE(ControlText(&w.root, "pnWieSn2"), QString("1234FFFF"));
    QCOMPARE(ControlText(&w.root, "pnWieSn3"), QString("12350000"));
    QCOMPARE(ControlText(&w.root, "pnWieSn4"), QString("12350001"));
    // The ID in decimal, as Get and Set of the Wiegand IDs show and read it.
    QCOMPARE(ControlText(&w.root, "edWieId1"), QString("0010"));
    // ID box 2 keeps the "0002" FakeWindow gave it; the test expects only box 1 to take the ID.
    QCOMPARE(ControlText(&w.root, "edWieId2"), QString("0002"));
    // 0xAB is zero-padded to eight hex digits. 0xBEEF is 48879 in decimal and is written in full,
    // past four digits, while 10 is padded to "0010".
    ApplySerialCopies(&w.root, 0xab, 0xBEEF);
    QCOMPARE(ControlText(&w.root, "pnWieSn1"), QString("000000AB"));
    QCOMPARE(ControlText(&w.root, "edWieId1"), QString("48879"));
}

void ModelApplyTest::unknownCodeChangesNothing()
{
    FakeWindow w;
    const auto before = w.Snapshot();
    // None of these codes has a row: each returns null with altBrand set, and the snapshot must
    // come out unchanged.
    for (uint16_t code : {0x0000, 0x0600, 0x06CB, 0x8000})
        QCOMPARE(ApplyModelCode(&w.root, code, true), nullptr);
    QVERIFY(before == w.Snapshot());
}

void ModelApplyTest::wallBoxGetsTheCommonPart()
{
    FakeWindow w;
    // The wall box row is expected to show eleven device pages next to the always-shown ones; both
    // lists are sorted because the order is not checked here.
    ApplyModelRow(&w.root, Row(0x0605), false);
    QStringList pages = w.ShownPages();
    pages.sort();
    QStringList expected = kAlwaysPages + QStringList{"tsNova",  "tsKeypad", "tsClock",  "tsReader",
                                                      "tsDIDO",  "tsMifareBlock", "tsAPDU", "tsBTTest",
                                                      "tsController", "tsLog", "tsCard"};
    expected.sort();
    QCOMPARE(pages, expected);
    QCOMPARE(w.Shown(kReaderSubPages), QStringList{"tsCardEM"});
    // The wall box sets the message LED combo to index 3, where the plain reader set 4.
    QCOMPARE(ComboIndex(&w.root, "cmbMessageLed"), 3);
    // DI5 and DO6 are shown but not DI6 or DO7, which fits P5x6's five inputs and six outputs.
    QCOMPARE(w.Shown({"chkDI5", "chkDI6", "chkDO6", "chkDON6", "chkDO7"}), QStringList({"chkDI5", "chkDO6", "chkDON6"}));
    QVERIFY(!FindControl(&w.root, "gbNovaBTOrbit")->isEnabled());

    FakeWindow orbit;
    ApplyModelRow(&orbit.root, Row(0x0607), false);
    // Of these rows, only 0x0607 is expected to enable the Nova BT/Orbit group.
    QVERIFY(FindControl(&orbit.root, "gbNovaBTOrbit")->isEnabled());

    // A wall box without a reader of its own still gets the reader page, no sub-page.
    FakeWindow uhf;
    // The UHF wall box is expected to show the reader page and tsUHF with none of the four card
    // sub-pages.
    ApplyModelRow(&uhf.root, Row(0x0681), false);
    QVERIFY(IsShown(&uhf.root, "tsReader"));
    QVERIFY(IsShown(&uhf.root, "tsUHF"));
    QCOMPARE(uhf.Shown(kReaderSubPages), QStringList());
}

void ModelApplyTest::pulsarMChannels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("channels");
    QTest::newRow("0x0211") << 0x0211 << 1;
    QTest::newRow("0x0212") << 0x0212 << 2;
    QTest::newRow("0x0214") << 0x0214 << 4;
    QTest::newRow("0x0218") << 0x0218 << 8;
}

void ModelApplyTest::pulsarMChannels()
{
    QFETCH(int, code);
    QFETCH(int, channels);
    FakeWindow w;
    // The page reset leaves the channel panels alone: start from all shown, then from
    // only the first.
    for (int start : {8, 1}) {
        // Before each apply, the panels are set to the starting pattern: all eight shown in the
        // first pass, only panel 1 in the second.
        for (int n = 1; n <= 8; ++n)
            SetShown(&w.root, N("pnM8Ch", n), n <= start);
        ApplyModelRow(&w.root, Row(uint16_t(code)), false);
        // The result must depend only on the row: for example 0x0214 shows panels 1 to 4 and hides
        // 5 to 8 from either start.
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(IsShown(&w.root, N("pnM8Ch", n)), n <= channels);
    }
    // The panels only matter with the page itself shown, which every code in the data is expected
    // to do.
    QVERIFY(IsShown(&w.root, "tsPulsarM"));
}

void ModelApplyTest::modulePortPresets()
{
    struct Case {
        uint16_t code;
        int baud, parity, data, stop;
        const char *timeout, *tx, *rx;
    };
    // Combo indices and texts each row is expected to set on the module port. 0x0701 and 0x0712
    // expect the same settings.
    for (const Case &c : {Case{0x0701, 14, 0, 1, 1, "10", "2", "2"}, Case{0x0712, 14, 0, 1, 1, "10", "2", "2"},
                          Case{0x8101, 10, 2, 1, 0, "10", "20", "10"}}) {
        FakeWindow w;
        ApplyModelRow(&w.root, Row(c.code), false);
        QCOMPARE(ComboIndex(&w.root, "cmbBaud2"), c.baud);
        QCOMPARE(ComboIndex(&w.root, "cmbParity2"), c.parity);
        QCOMPARE(ComboIndex(&w.root, "cmbData2"), c.data);
        QCOMPARE(ComboIndex(&w.root, "cmbStop2"), c.stop);
        QCOMPARE(ControlText(&w.root, "edCommTimeout2"), QString(c.timeout));
        QCOMPARE(ControlText(&w.root, "edCommTxDelay2"), QString(c.tx));
        QCOMPARE(ControlText(&w.root, "edCommRxDelay2"), QString(c.rx));
    }
    FakeWindow wifi;
    ApplyModelRow(&wifi.root, Row(0x0711), false);
    // The WI-FI module row is expected to hide every always-shown page except tsCommon and tsComm.
    QCOMPARE(wifi.ShownPages(), (QStringList{"tsCommon", "tsComm", "tsWiFi", "tsWiFiFactory"}));
    // 0x8102 is 0x8101 without the module port settings.
    FakeWindow plain;
    ApplyModelRow(&plain.root, Row(0x8102), false);
    // Index 0 and empty text are the values FakeWindow left, showing that this row did not touch
    // the port.
    QCOMPARE(ComboIndex(&plain.root, "cmbBaud2"), 0);
    QCOMPARE(ControlText(&plain.root, "edCommTxDelay2"), QString());
}

void ModelApplyTest::setModelList()
{
    struct Case {
        uint16_t code;
        SetModelListId list;
        int size;
    };
    // Lists A and B have four entries and C has one. The combo must hold exactly these, in order,
    // with the stale item gone.
    for (const Case &c : {Case{0x8701, SetModelListId::A, 4}, Case{0x8081, SetModelListId::B, 4},
                          Case{0x8102, SetModelListId::C, 1}}) {
        FakeWindow w;
        ApplyModelRow(&w.root, Row(c.code), false);
        // Both the label and the combo must be shown whenever a row carries a list.
        QCOMPARE(w.Shown({"lblSetModel", "cmbSetModel"}), QStringList({"lblSetModel", "cmbSetModel"}));
        auto *combo = qobject_cast<QComboBox *>(FindControl(&w.root, "cmbSetModel"));
        QCOMPARE(combo->count(), c.size);
        for (int i = 0; i < c.size; ++i)
            QCOMPARE(combo->itemText(i), QString::fromLatin1(SetModelList(c.list)[size_t(i)]));
    }
    FakeWindow none;
    ApplyModelRow(&none.root, Row(0x8901), false);
    // The 0x8901 row has no list, so both controls stay hidden by Reset.
    QCOMPARE(none.Shown({"lblSetModel", "cmbSetModel"}), QStringList());
}

void ModelApplyTest::alternateBrand_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("altBrand");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("versionText");
    // For these codes, altBrand switches both the model name and the version text from name to
    // altName.
    for (int code : {0x0683, 0x06C3, 0x06C8}) {
        const ModelRow &row = Row(uint16_t(code));
        const QString tag = QString::number(code, 16);
        QTest::newRow(qPrintable(tag + " plain")) << code << false << QString(row.name) << QString(row.name);
        QTest::newRow(qPrintable(tag + " alt")) << code << true << QString(row.altName) << QString(row.altName);
    }
    // For these codes, altBrand leaves the model name as it is but puts versionText in the version
    // combo.
    for (int code : {0x0602, 0x8081}) {
        const ModelRow &row = Row(uint16_t(code));
        QTest::newRow(qPrintable(QString::number(code, 16) + " short version"))
            << code << true << QString(row.name) << QString(row.versionText);
    }
}

void ModelApplyTest::alternateBrand()
{
    QFETCH(int, code);
    QFETCH(bool, altBrand);
    QFETCH(QString, modelName);
    QFETCH(QString, versionText);
    FakeWindow w;
    ApplyModelRow(&w.root, Row(uint16_t(code)), altBrand);
    QCOMPARE(ControlText(&w.root, "pnModelName"), modelName);
    QCOMPARE(ControlText(&w.root, "cmbSetVersion"), versionText);
}

void ModelApplyTest::tickedBoxesAndHiddenGroups()
{
    struct Case {
        uint16_t code;
        QStringList ticked, shown, hidden;
    };
    // Per code: the boxes expected ticked, the names expected shown and the names expected hidden.
    const Case cases[] = {
        {0x0121, {"chkSetClock", "chkLanguage"}, {"cmbInitLanguage"}, {"btnInitialController", "pnInitial3"}},
        {0x8011,
         {"chkSetClock", "chkLanguage"},
         {"cmbInitLanguage", "btnInitialController", "pnInitial3"},
         {"gbInterface"}},
        {0x8021, {"chkSetClock"}, {}, {"chkLanguage", "cmbInitLanguage", "btnInitialController", "gbInterface"}},
        {0x8701, {"chkSetClock"}, {"tsKeypad"}, {"gbKeypad", "chkLanguage"}},
        {0x0151, {}, {"tsPulsarS", "tsCardOrbit"}, {"gbExciterLed"}},
        {0x0105, {}, {"tsPulsarS", "gbExciterLed"}, {"tsReader"}},
        {0x8462, {}, {"tsLynxD", "tsCommand"}, {"tsComm", "tsLynxDStatus", "tsDIDO", "pnCommDevice"}},
    };
    for (const Case &c : cases) {
        FakeWindow w;
        ApplyModelRow(&w.root, Row(c.code), false);
        const QString tag = QString::number(c.code, 16);
        // Each of the two boxes must be ticked exactly when it is listed, and shown exactly when
        // it is ticked.
        for (const QString &box : {QString("chkSetClock"), QString("chkLanguage")}) {
            QVERIFY2(IsTicked(&w.root, box) == c.ticked.contains(box), qPrintable(tag + " " + box));
            QVERIFY2(IsShown(&w.root, box) == c.ticked.contains(box), qPrintable(tag + " " + box));
        }
        // Every name in the shown list must be shown. For the hidden list, the failure message
        // names the ones still shown.
        QVERIFY2(w.Shown(c.shown) == c.shown, qPrintable(tag));
        QVERIFY2(w.Shown(c.hidden).isEmpty(), qPrintable(tag + " " + w.Shown(c.hidden).join(' ')));
    }
}

// QTEST_MAIN creates the application object that widgets need before running every slot; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(ModelApplyTest)
#include "model_apply_test.moc"
