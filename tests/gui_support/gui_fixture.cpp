/*
 * Builds the window-test fixture: settings go to a per-fixture temporary folder, the simulated
 * device listens on a loopback port the OS picks, and a MainWindow is shown whose message boxes
 * are collected into messageBoxes instead of blocking. The helpers find controls by objectName and
 * drive them as a user would, using the link pages, the connect buttons and the identify button,
 * then read state back. A missing, disabled or wrongly typed control fails the running test
 * through qFail rather than crashing. onNextRequest ties a one-shot action to the device's
 * requestReceived signal.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "ui/widget_lookup.h"

void GuiFixture::isolateSettings(const QString &folder)
{
    // QSettings keeps its folders for the whole process; setPath is the one way to
    // move them between tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    // Both formats are redirected, so the window's settings land in the folder whichever format it
    // uses.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

GuiFixture::GuiFixture(ToolEdition edition, uint16_t model)
{
    // This runs before the window is made, so anything the window reads or writes in settings goes
    // to this fixture's folder.
    isolateSettings(settingsDir_.path());
    device.setModel(model);
    // Port 0 lets the OS choose a free port, and connectTcp reads it back through server.port().
    server.listen(QHostAddress::LocalHost, 0);
    window = new MainWindow(edition);
    window->setMessageBoxSink([this](const QString &text) { messageBoxes << text; });
    window->show();
}

GuiFixture::~GuiFixture()
{
    // Closing first lets the window's close handling run before it is deleted.
    window->close();
    delete window;
}

bool GuiFixture::connectTcp()
{
    showLinkPage(QStringLiteral("tsTcpServer"));
    control<QComboBox>(QStringLiteral("cmbTcpServerIP"))->setCurrentText(QStringLiteral("127.0.0.1"));
    control<QLineEdit>(QStringLiteral("edTcpServerPort"))->setText(QString::number(server.port()));
    control<QPushButton>(QStringLiteral("btnTcpServerConnect"))->click();
    return window->linkOpen();
}

bool GuiFixture::connectSerial()
{
    // Each call makes a new pseudo-terminal and replaces any earlier one. If it fails to open, the
    // window is left untouched and false is returned.
    pty = std::make_unique<SimPty>(&device);
    if (!pty->open())
        return false;
    showLinkPage(QStringLiteral("tsCom"));
    control<QComboBox>(QStringLiteral("cmbComPort"))->setCurrentText(pty->slavePath());
    control<QPushButton>(QStringLiteral("btnComOpen"))->click();
    return window->linkOpen();
}

bool GuiFixture::identify()
{
    click(QStringLiteral("btnGetSN"));
    // The result line is compared with the window's own CommandOk text, so the check holds in
    // whichever language the window shows.
    return message() == window->Text(TextId::CommandOk);
}

QWidget *GuiFixture::control(const QString &name) const
{
    return FindControl(window, name);
}

void GuiFixture::showPage(const QString &name)
{
    control<QTabWidget>(QStringLiteral("pcCommand"))->setCurrentWidget(control(name));
}

void GuiFixture::showLinkPage(const QString &name)
{
    control<QTabWidget>(QStringLiteral("pcPort"))->setCurrentWidget(control(name));
}

QAction *GuiFixture::action(const QString &name) const
{
    return window->findChild<QAction *>(name);
}

QTimer *GuiFixture::timer(const QString &name) const
{
    return window->findChild<QTimer *>(name);
}

void GuiFixture::click(const QString &name)
{
    auto *b = control<QAbstractButton>(name);
    if (!b) {
        // QTest::qFail records the failure but does not leave the test function, so the return is
        // needed to avoid using a null or disabled button.
        QTest::qFail(qPrintable(QStringLiteral("no button ") + name), __FILE__, __LINE__);
        return;
    }
    if (!b->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("button disabled: ") + name), __FILE__, __LINE__);
        return;
    }
    b->click();
}

void GuiFixture::setText(const QString &name, const QString &text)
{
    QWidget *w = control(name);
    // A line edit is tried first, then a combo box. Any other widget type, or a missing name,
    // fails the test.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentText(text);
    else
        QTest::qFail(qPrintable(QStringLiteral("no edit box ") + name), __FILE__, __LINE__);
}

QString GuiFixture::text(const QString &name) const
{
    return ControlText(window, name);
}

void GuiFixture::setChecked(const QString &name, bool on)
{
    // QAbstractButton::setChecked does nothing on a button that is not checkable.
    if (auto *b = control<QAbstractButton>(name))
        b->setChecked(on);
    else
        QTest::qFail(qPrintable(QStringLiteral("no check box ") + name), __FILE__, __LINE__);
}

bool GuiFixture::checked(const QString &name) const
{
    return IsTicked(window, name);
}

void GuiFixture::setIndex(const QString &name, int i)
{
    if (auto *c = control<QComboBox>(name))
        c->setCurrentIndex(i);
    else
        QTest::qFail(qPrintable(QStringLiteral("no combo box ") + name), __FILE__, __LINE__);
}

int GuiFixture::index(const QString &name) const
{
    return ComboIndex(window, name);
}

bool GuiFixture::shown(const QString &name) const
{
    return IsShown(window, name);
}

bool GuiFixture::enabled(const QString &name) const
{
    QWidget *w = control(name);
    // A name with no control reads as disabled.
    return w && w->isEnabled();
}

QString GuiFixture::message() const
{
    return control<QLineEdit>(QStringLiteral("edMessage"))->text();
}

unsigned GuiFixture::messageColor() const
{
    // The mask drops the alpha byte and leaves 0xRRGGBB.
    return control<QLineEdit>(QStringLiteral("edMessage"))->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
}

SimRequest GuiFixture::lastRequest() const
{
    // With no requests yet, a default SimRequest is returned.
    return device.requests().isEmpty() ? SimRequest() : device.requests().last();
}

void GuiFixture::onNextRequest(std::function<void()> action)
{
    // The flag is shared so that every copy of the lambda sees it. The connection stays in place,
    // and later signals return at once after the first one.
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        &device, &SimDevice::requestReceived, window,
        [done, action = std::move(action)] {
            if (*done)
                return;
            *done = true;
            action();
        },
        Qt::QueuedConnection);
}

QMap<QString, bool> EnabledStates(QWidget *root)
{
    QMap<QString, bool> states;
    // findChildren searches the whole tree. Unnamed widgets are skipped, and when two widgets
    // share a name the later one found overwrites the earlier.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            states[w->objectName()] = w->isEnabled();
    return states;
}
