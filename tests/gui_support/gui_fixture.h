#pragma once
// The fixture every window test starts from: a simulated device served in-process
// on an ephemeral loopback port, a MainWindow with settings isolated in a temporary
// folder, and helpers to drive controls by objectName.
//
//   GuiFixture f(ToolEdition::Shipped(), 0x8901);   // edition, simulated model
//   QVERIFY(f.connectTcp());                        // TCP page, 127.0.0.1:<port>, Connect
//   QVERIFY(f.identify());                          // btnGetSN, "Command ok."
//   f.setText("edSetID", "12"); f.click("btnSetID");
//   QCOMPARE(f.lastRequest().data, QByteArray::fromHex("1001000100 0C0000"));
//   QCOMPARE(f.text("pnDeviceID"), "12");
//
// Modal boxes never block: their texts land in messageBoxes. Everything runs on the
// test's thread; an exchange started by click() is over when click() returns.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "shell/main_window.h"
#include "sim_device.h"
#include "sim_pty.h"
#include "sim_tcp_server.h"

class QAction;
class QTimer;
class QWidget;

class GuiFixture {
public:
    explicit GuiFixture(ToolEdition edition = ToolEdition::Shipped(), uint16_t model = 0x0101);
    ~GuiFixture();

    // Settings folder of this fixture; call before the window exists to seed it.
    static void isolateSettings(const QString &folder);

    SimDevice device;
    SimTcpServer server{&device};
    std::unique_ptr<SimPty> pty;  // made by connectSerial()
    MainWindow *window = nullptr;
    QStringList messageBoxes;

    // Opens the TCP link to the simulator through the link strip.
    bool connectTcp();
    // Opens the simulator's pseudo-terminal through the COM page.
    bool connectSerial();
    // "Get S/N" on the COMMON page; true when the result line says "Command ok.".
    bool identify();

    QWidget *control(const QString &name) const;
    template <class T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }
    // Clicks a button (or toggles a check box) by name; fails the test when the
    // control is missing or disabled.
    void click(const QString &name);
    void setText(const QString &name, const QString &text);  // edit box or editable combo
    QString text(const QString &name) const;                   // edit, label, button, combo
    void setChecked(const QString &name, bool checked);
    bool checked(const QString &name) const;
    void setIndex(const QString &name, int index);
    int index(const QString &name) const;
    bool shown(const QString &name) const;  // tab visible / not hidden
    bool enabled(const QString &name) const;
    // A page of pcCommand, or of the link strip (tsCom, tsTcpServer), to the front.
    void showPage(const QString &name);
    void showLinkPage(const QString &name);
    // Window parts that are not widgets, by objectName.
    QAction *action(const QString &name) const;
    QTimer *timer(const QString &name) const;

    // The result line and its colour (0xRRGGBB of edMessage's background).
    QString message() const;
    unsigned messageColor() const;

    // Runs `action` once, after the simulator has taken the next request (while the
    // window waits for its answer, when that answer is delayed).
    void onNextRequest(std::function<void()> action);

    // Requests the simulator received, oldest first; lastRequest() the newest.
    QList<SimRequest> requests() const { return device.requests(); }
    SimRequest lastRequest() const;
    void clearRequests() { device.clearRequests(); }

private:
    QTemporaryDir settingsDir_;
};

// Every named widget's enabled state, to compare a window before and after a loop.
QMap<QString, bool> EnabledStates(QWidget *root);
