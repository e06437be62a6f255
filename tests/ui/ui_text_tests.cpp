// The three-language text table and the caption step.
#include "ui/ui_text.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Scans the whole caption list and returns the first row whose control name matches exactly, so a
// later row with the same name is never reached; it returns nullptr when nothing matches, and the
// caller checks that with QVERIFY before reading the row.
const CaptionRow *FindCaption(const char *control)
{
    for (const CaptionRow &row : CaptionList()) {
        if (qstrcmp(row.control, control) == 0)
            return &row;
    }
    return nullptr;
}

// Builds a widget of type T and gives it an object name, which is the key the caption rows are
// matched on, as FindCaption shows.
template <typename T>
T *Named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    // The widget joins the parent's layout only when there is one; a null parent leaves a
    // top-level widget that the caller must place itself, as the tab pages are placed with addTab.
    if (parent && parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows that the
// slot of the same name without the suffix runs once per row.
class UiTextTests : public QObject {
    Q_OBJECT

private slots:
    void fixedTexts_data();
    void fixedTexts();
    void splitItemsFollowTheControl_data();
    void splitItemsFollowTheControl();
    void everyItemHasThreeTexts();
    void captionsGoToTheirControls();
    void menusKeepLanguageNames();
};

// The item is stored as an int because a QTest column needs a type that QMetaType knows;
// fixedTexts casts it back to TextId.
void UiTextTests::fixedTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("sc");
    QTest::addColumn<QString>("tc");

    // The expected texts are UTF-8 literals, so they are decoded with fromUtf8 rather than
    // fromLatin1.
    auto row = [](const char *tag, TextId id, const char *en, const char *sc, const char *tc) {
        QTest::newRow(tag) << int(id) << QString::fromUtf8(en) << QString::fromUtf8(sc)
                           << QString::fromUtf8(tc);
    };
    // Menu and page names.
    row("language", TextId::MenuLanguage, "&Language", "语言(&Language)", "語言(&Language)");
    row("file", TextId::MenuFile, "&File", "档案(&F)", "檔案(&F)");
    row("exit", TextId::MenuExit, "E&xit", "离开(&x)", "離開(&x)");
    row("about menu", TextId::MenuAbout, "&About", "关于(&A)", "關於(&A)");
    row("common", TextId::Common, "COMMON", "基本", "基本");
    row("net", TextId::Net, "NET", "网路", "網路");
    row("speed", TextId::Speed, "Speed", "速率", "速率");
    // These three texts are not translations of one another: index i gives the menu name of
    // language i, which menusKeepLanguageNames expects to stay the same whatever language is
    // applied.
    row("language names", TextId::LanguageEnglish, "&English", "&Simplified Chinese(简体)",
        "&Traditional Chinese(繁體)");
    // Messages.
    row("ok", TextId::CommandOk, "Command ok.", "指令完成.", "指令完成.");
    row("error", TextId::CommandError, "Command error!", "指令错误!", "指令錯誤!");
    row("message", TextId::Message, "Message", "讯息", "訊息");
    row("about", TextId::About, "About", "关于", "關於");
    row("about text", TextId::AboutText,
        "This command tool support: \n\n Corvid All Gen1/Gen2 Device.",
        "本指令工具软体支援: \n\n Corvid 全系列 Gen1/Gen2 装置.",
        "本指令工具軟體支援: \n\n Corvid 全系列 Gen1/Gen2 裝置.");
    row("open ok", TextId::OpenPortOk, "Open communication port ok.", "开启通讯阜完成.",
        "開啟通訊阜完成.");
    row("open error", TextId::OpenPortError, "Open communication port error!", "开启通讯阜错误!",
        "開啟通訊阜錯誤!");
    row("port open", TextId::PortOpen, "Port open", "连接阜开启", "連接阜開啟");
    row("port close", TextId::PortClose, "Port close", "连接阜关闭", "連接阜關閉");
    row("connect ip", TextId::ConnectIp, "Connect IP:", "连接IP:", "連接IP:");
    row("timeout", TextId::CommunicationTimeout, "Communication timeout!", "通讯逾时!", "通訊逾時!");
    row("crc", TextId::CrcError, "CRC error!", "CRC检查码错误!", "CRC檢查碼錯誤!");
    row("encrypt", TextId::EncryptCheckError, "Encrypt check error!", "加密检查错误!",
        "加密檢查錯誤!");
    row("input sn", TextId::PleaseInputSn, "Please Input S/N!", "请输入序号!", "請輸入序號!");
    row("input name", TextId::PleaseInputDeviceName, "Please Input Device Name or Get S/N!",
        "请输入装置名称或读取序号!", "請輸入裝置名稱或讀取序號!");
    row("set sn ok", TextId::SetSnOk, "Set S/N OK.", "序号设定完成。", "序號設定完成。");
    row("set sn error", TextId::SetSnError, "Set S/N error! Change New Reader.",
        "序号设定错误！请更换读卡机。", "序號設定錯誤！請更換讀卡機。");
    row("set version ok", TextId::SetVersionOk, "Set Version OK.", "机型设定完成。",
        "機型設定完成。");
    row("set version error", TextId::SetVersionError, "Set Version error! Change New Reader.",
        "机型设定错误！请更换读卡机。", "機型設定錯誤！請更換讀卡機。");
    row("check sn ok", TextId::CheckSnOk, "Check S/N OK.", "序号检查完成。", "序號檢查完成。");
    row("check sn error", TextId::CheckSnError, "Check S/N error! Change New Reader.",
        "序号检查错误！请更换读卡机。", "序號檢查錯誤！請更換讀卡機。");
    row("initial ok", TextId::SetInitialOk, "Set Initial OK.", "设定出厂值完成。",
        "設定出廠值完成。");
    row("initial error", TextId::SetInitialError, "Set Initial error! Change New Reader.",
        "设定出厂值错误！请更换读卡机。", "設定出廠值錯誤！請更換讀卡機。");
    row("do test", TextId::DoOnOffTest, "DO ON/OFF Test", "输出点开关测试中", "輸出點開關測試中");
    row("factory ok", TextId::SetFactoryOk, " ***** Set Factory OK. *****",
        "※※※※※ 生产完成 ※※※※※", "※※※※※ 生產完成 ※※※※※");
    // Window titles.
    row("command tools", TextId::TitleCommandTools, "Gen2 Command Tools", "Gen2指令工具",
        "Gen2指令工具");
    row("factory tools", TextId::TitleFactoryTools, "Gen2 Factory Tools", "Gen2出厂工具",
        "Gen2出廠工具");
    row("tools", TextId::TitleTools, "Gen2 Tools", "Gen2工具", "Gen2工具");
    row("module tools", TextId::TitleNetModuleTools, "ZIRIRE/DUVIVO/DID3O Tools",
        "ZIRIRE/DUVIVO/DID3O 设定工具", "ZIRIRE/DUVIVO/DID3O 設定工具");
    row("module factory", TextId::TitleNetModuleFactoryTools, "ZIRIRE/DUVIVO/DID3O Factory Tools",
        "ZIRIRE/DUVIVO/DID3O 出厂工具", "ZIRIRE/DUVIVO/DID3O 出廠工具");
    row("lynx tools", TextId::TitleLynxTools, "Lynx Tools", "Lynx 设定工具", "Lynx 設定工具");
    row("lynx factory", TextId::TitleLynxFactoryTools, "Lynx Factory Tools", "Lynx 出厂工具",
        "Lynx 出廠工具");
}

void UiTextTests::fixedTexts()
{
    QFETCH(int, id);
    QFETCH(QString, en);
    QFETCH(QString, sc);
    QFETCH(QString, tc);
    // The cast assumes the int came from a real TextId in fixedTexts_data.
    const auto item = TextId(id);
    QCOMPARE(Text(item, 0), en);
    QCOMPARE(Text(item, 1), sc);
    QCOMPARE(Text(item, 2), tc);
    // An unknown language index falls back to English.
    QCOMPARE(Text(item, 3), en);
    QCOMPARE(Text(item, -1), en);
}

// Some English words lead to different Chinese words depending on the control that shows them, so
// these rows are keyed by control name, not by English text.
void UiTextTests::splitItemsFollowTheControl_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("sc");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("suffix");

    // The row tag is the control name, so a failing row names the control it concerns.
    auto row = [](const char *control, const char *en, const char *sc, const char *tc,
                  const char *suffix) {
        QTest::newRow(control) << QByteArray(control) << QString::fromLatin1(en)
                               << QString::fromUtf8(sc) << QString::fromUtf8(tc)
                               << QString::fromLatin1(suffix);
    };
    // lblDisplayName and lblDeviceName both read Name in English but use different Chinese words,
    // so a lookup keyed on the English word alone could not give both. The suffix shows that the
    // label adds a colon and btnDisplayName adds none.
    row("lblDisplayName", "Name", "姓名", "姓名", ":");
    row("btnDisplayName", "Name", "姓名", "姓名", "");
    row("lblDeviceName", "Name", "名称", "名稱", ":");
    row("lblSetVersion", "Name", "名称", "名稱", ":");
    row("lblCardAddText", "Name", "名称", "名稱", "");
    row("lblPinErrorTime", "Number", "次数", "次數", ":");
    row("lblLED2Number", "Number", "数字", "數字", ":");
}

void UiTextTests::splitItemsFollowTheControl()
{
    QFETCH(QByteArray, control);
    QFETCH(QString, en);
    QFETCH(QString, sc);
    QFETCH(QString, tc);
    QFETCH(QString, suffix);
    // A control missing from the caption list returns nullptr, and the QVERIFY below ends the row
    // before row is used.
    const CaptionRow *row = FindCaption(control.constData());
    QVERIFY(row);
    QCOMPARE(Text(row->item, 0), en);
    QCOMPARE(Text(row->item, 1), sc);
    QCOMPARE(Text(row->item, 2), tc);
    QCOMPARE(QString::fromLatin1(row->suffix), suffix);
}

// Walks every value from 0 up to TextId::Count, so this assumes the enum has no gaps, and checks
// each of the three languages. The first empty text fails the test and reports its item index and
// language.
void UiTextTests::everyItemHasThreeTexts()
{
    for (int i = 0; i < int(TextId::Count); ++i) {
        for (int language = 0; language < 3; ++language) {
            if (Text(TextId(i), language).isEmpty())
                QFAIL(qPrintable(QStringLiteral("item %1 is empty in language %2")
                                     .arg(i)
                                     .arg(language)));
        }
    }
}

// Builds a small copy of a window: a tab widget with one visible page and one removed page, a few
// listed controls, one unlisted button and a mode combo box already set to its second entry.
void UiTextTests::captionsGoToTheirControls()
{
    QWidget root;
    root.setLayout(new QVBoxLayout);
    auto *pages = Named<QTabWidget>(&root, "pcCommand");
    auto *common = Named<QWidget>(nullptr, "tsCommon");
    common->setLayout(new QVBoxLayout);
    pages->addTab(common, QStringLiteral("designed"));
    auto *comm = Named<QWidget>(nullptr, "tsComm");
    pages->addTab(comm, QStringLiteral("designed"));
    // removeTab does not delete the page, and the page stays a child of the tab widget, so
    // ApplyCaptions still reaches it through root.
    pages->removeTab(pages->indexOf(comm)); // hidden page, still owned by the window

    auto *getVersion = Named<QPushButton>(common, "btnGetVersion");
    auto *model = Named<QLabel>(common, "lblDeviceModel");
    auto *setTitle = Named<QPushButton>(common, "btnSetTitle");
    auto *titleGroup = Named<QGroupBox>(common, "gbDisplayTitle");
    auto *message = Named<QLineEdit>(&root, "edMessage");
    auto *unlisted = Named<QPushButton>(common, "btnMemory");
    unlisted->setText(QStringLiteral("Memory"));
    auto *modes = Named<QComboBox>(common, "cmbM8Mode");
    modes->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    modes->setCurrentIndex(1);
    // Most listed controls (btnGetSN, tsReader, ...) do not exist here and are skipped.

    ApplyCaptions(&root, 1);
    // Language 1 gives the second text of each row, the Simplified Chinese column in
    // fixedTexts_data.
    QCOMPARE(pages->tabText(pages->indexOf(common)), QString::fromUtf8("基本"));
    // A page that has no tab of its own gets its caption as its window title.
    QCOMPARE(comm->windowTitle(), QString::fromUtf8("通讯"));
    QCOMPARE(getVersion->text(), QString::fromUtf8("读取版本"));
    QCOMPARE(model->text(), QString::fromUtf8("型号:"));
    QCOMPARE(setTitle->text(), QString::fromUtf8("设定标题 #1"));
    QCOMPARE(titleGroup->title(), QString::fromUtf8("标题与讯息"));
    QCOMPARE(message->text(), QString::fromUtf8("讯息"));
    // A control the list does not name takes its caption from the project's own table.
    QCOMPARE(unlisted->text(), QString::fromUtf8("记忆体"));
    // The three designed entries are replaced by the two from the caption table, and the selection
    // falls back to the first entry.
    QCOMPARE(modes->count(), 2);
    QCOMPARE(modes->itemText(0), QString::fromUtf8("循环"));
    QCOMPARE(modes->itemText(1), QString::fromUtf8("同步"));
    QCOMPARE(modes->currentIndex(), 0);

    // Back to English; the user's choice in the mode list does not survive.
    modes->setCurrentIndex(1);
    // Applying language 0 to the same tree must undo the earlier Chinese captions, which shows
    // that each call sets every text from the table and builds nothing on the previous result.
    ApplyCaptions(&root, 0);
    QCOMPARE(pages->tabText(pages->indexOf(common)), QStringLiteral("COMMON"));
    QCOMPARE(model->text(), QStringLiteral("Model:"));
    QCOMPARE(unlisted->text(), QStringLiteral("Memory"));
    // The ampersand of a group title is shown, not taken as a mnemonic.
    QCOMPARE(titleGroup->title(), QStringLiteral("Title && Message"));
    QCOMPARE(modes->itemText(0), QStringLiteral("Loop"));
    QCOMPARE(modes->itemText(1), QStringLiteral("Synchronous"));
    // The index was moved to 1 just before the call and is reset to 0 again, so the list is
    // rebuilt on every call.
    QCOMPARE(modes->currentIndex(), 0);
}

// The language entries start as "?" so the test can tell that ApplyCaptions set them, and they
// must read the same in every language.
void UiTextTests::menusKeepLanguageNames()
{
    QWidget root;
    auto *bar = new QMenuBar(&root);
    auto *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("Exit"))->setObjectName(QStringLiteral("mnuExit"));
    auto *language = bar->addMenu(QStringLiteral("Language"));
    language->setObjectName(QStringLiteral("mnuLanguage"));
    QList<QAction *> names;
    for (const char *name : {"mnuEnglish", "mnuSimplified", "mnuTraditional"}) {
        names << language->addAction(QStringLiteral("?"));
        names.last()->setObjectName(QString::fromLatin1(name));
    }
    bar->addAction(QStringLiteral("About"))->setObjectName(QStringLiteral("mnuAbout"));

    // Each run starts from the captions left by the previous language, so a run that changed the
    // names would show up in one of the checks below.
    for (int index : {2, 1, 0}) {
        ApplyCaptions(&root, index);
        QCOMPARE(names[0]->text(), QStringLiteral("&English"));
        QCOMPARE(names[1]->text(), QString::fromUtf8("&Simplified Chinese(简体)"));
        QCOMPARE(names[2]->text(), QString::fromUtf8("&Traditional Chinese(繁體)"));
    }
    // findChild searches all descendants, so it finds mnuExit inside the File menu and mnuAbout on
    // the menu bar, both below root.
    ApplyCaptions(&root, 2);
    QCOMPARE(language->title(), QString::fromUtf8("語言(&Language)"));
    QCOMPARE(file->title(), QString::fromUtf8("檔案(&F)"));
    QCOMPARE(root.findChild<QAction *>(QStringLiteral("mnuExit"))->text(),
             QString::fromUtf8("離開(&x)"));
    QCOMPARE(root.findChild<QAction *>(QStringLiteral("mnuAbout"))->text(),
             QString::fromUtf8("關於(&A)"));
}

// QTEST_MAIN supplies main, creates the application object and runs each slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(UiTextTests)
#include "ui_text_tests.moc"
