/*
 * Runs the main-window tests against a simulated device through GuiFixture and holds the helpers
 * the other test files share. VerifyClosedState and VerifyOpenState check the enabled state of the
 * connection buttons against the link-bound buttons, which must always be opposite. ApplyValues
 * and VerifyValues read one list of "name=value" pairs, so a data row can type values and later
 * check them. QTEST_MAIN builds the application that runs every slot.
 */
#include "shell_gui_tests.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QtTest>

#include "gui_fixture.h"

// A plain TCP connect followed by identification: the model code shows as four hex digits, and the
// serial number fills both the panel and the edSN option field.
void ShellGuiTests::connectOverTcpAndIdentify()
{
    GuiFixture f(ToolEdition::Shipped(), 0x0101);
    QVERIFY(f.connectTcp());
    QCOMPARE(f.message(), QStringLiteral("Open communication port ok."));
    QVERIFY(f.identify());
    QCOMPARE(f.text("pnDeviceModel"), QStringLiteral("0101"));
    QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10010001"));
    QCOMPARE(f.text("edSN"), QStringLiteral("10010001"));
    QVERIFY(f.shown("tsReader"));
    QVERIFY(f.shown("tsDIDO"));
    QVERIFY(!f.shown("tsCard"));
    QCOMPARE(f.requests().size(), 2);  // identify, then the version read
    QCOMPARE(f.requests().at(1).command, uint16_t(0x0003));
}

namespace {

// Buttons that follow the link, a sample of each area of the window.
const char *const kLinkedButtons[] = {"btnGetSN", "btnGetVersion", "btnSetBaudrate", "btnCommand"};
// Connection controls, usable only while the link is closed; the state checks require them to be
// disabled whenever the buttons above are enabled.
const char *const kConnectButtons[] = {"btnComOpen", "btnTcpServerConnect", "btn19200", "btn115200"};

}  // namespace

void VerifyClosedState(GuiFixture &f)
{
    QVERIFY(!f.window->linkOpen());
    QVERIFY(!f.enabled("btnClose"));
    QVERIFY(!f.enabled("pcCommand"));
    QVERIFY(!f.enabled("btnDefault"));
    QVERIFY(f.enabled("pcPort"));
    for (const char *name : kConnectButtons)
        QVERIFY2(f.enabled(name), name);
    for (const char *name : kLinkedButtons)
        QVERIFY2(!f.enabled(name), name);
    QVERIFY(!f.shown("btnNetSave2"));
    // Besides the buttons, a closed link also leaves COMMON as the current tab page.
    QCOMPARE(f.control<QTabWidget>("pcCommand")->currentWidget()->objectName(), QStringLiteral("tsCommon"));
}

void VerifyOpenState(GuiFixture &f)
{
    QVERIFY(f.window->linkOpen());
    QVERIFY(f.enabled("btnClose"));
    QVERIFY(f.enabled("pcCommand"));
    QVERIFY(f.enabled("btnDefault"));
    for (const char *name : kConnectButtons)
        QVERIFY2(!f.enabled(name), name);
    for (const char *name : kLinkedButtons)
        QVERIFY2(f.enabled(name), name);
}

namespace {

// Splits at the first '=', so a value may itself contain '='. With no '=', indexOf gives -1, and
// both halves are the whole string.
QPair<QString, QString> Split(const QString &pair)
{
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    return {pair.left(eq), pair.mid(eq + 1)};
}

}  // namespace

void ApplyValues(GuiFixture &f, const QStringList &values)
{
    for (const QString &pair : values) {
        const auto [name, value] = Split(pair);
        QWidget *w = f.control(name);
        QVERIFY2(w, qPrintable(name));
        // The '#' prefix is tested before the widget type, so "#4" always means combo index 4,
        // whatever the control is.
        if (value.startsWith(QLatin1Char('#')))
            f.setIndex(name, value.mid(1).toInt());
        else if (qobject_cast<QAbstractButton *>(w))
            f.setChecked(name, value == QLatin1String("1"));
        else
            f.setText(name, value);
    }
}

// Reads with the same rules as ApplyValues, so one list can be applied and later verified.
void VerifyValues(GuiFixture &f, const QStringList &values)
{
    for (const QString &pair : values) {
        const auto [name, value] = Split(pair);
        QWidget *w = f.control(name);
        QVERIFY2(w, qPrintable(name));
        if (value.startsWith(QLatin1Char('#')))
            QCOMPARE(f.index(name), value.mid(1).toInt());
        else if (qobject_cast<QAbstractButton *>(w))
            QCOMPARE(f.checked(name), value == QLatin1String("1"));
        else
            QCOMPARE(f.text(name), value);
    }
}

// Builds the application object that the window tests need and runs every private slot of
// ShellGuiTests.
QTEST_MAIN(ShellGuiTests)
