#pragma once
// The link strip: the serial page (tsCom) and the TCP page (tsTcpServer) of pcPort, and
// btnClose. It turns the typed port values into link settings; opening and closing the
// link is the window's.
#include <QWidget>
#include <functional>

#include "settings_store.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

class LinkStrip : public QWidget {
    Q_OBJECT
public:
    explicit LinkStrip(QWidget *parent = nullptr);

    // The port list of this machine, then the saved values.
    void load(const ToolSettings &s);
    // The values of the page in front (serial or TCP) into s; the other page's stay.
    void takeInto(ToolSettings &s) const;
    bool tcpChosen() const;

    // Open: only Close is usable; closed: only the connection controls.
    void setOpen(bool open);
    // While an exchange waits the link cannot change.
    void setPortsEnabled(bool enabled);
    // A lost link is being opened again: Close stays usable to stop it.
    void setRetrying(bool retrying);

    // The serial port list follows adapters plugged in and pulled out: tmrPortList
    // reads the system's list once a second while the link is closed or lost, and
    // refreshPorts() puts a changed list into the port box, keeping what it shows or
    // what was typed. The source is the system's list; tests give their own.
    void setPortSource(std::function<QStringList()> source) { portSource_ = std::move(source); }
    void refreshPorts();
    // 115200,N,8,1 in the serial format boxes.
    void btn115200Click();

    // The link state beside the strip (lblLinkState): its own label, which no message
    // writes over. text names the state in the window's language; detail (port or
    // address) goes to its tooltip.
    enum class State { Closed, Serial, Tcp, Lost };
    void showState(State state, const QString &text, const QString &detail);
    State state() const { return state_; }

    // What a loop locks besides its page.
    QList<QWidget *> loopLocked() const;

    // The controls of the network search on the TCP page.
    struct SearchControls {
        QPushButton *search;
        QPushButton *webConfig;
        QComboBox *addresses;
        QLineEdit *target;  // edSearchTarget: where the search goes; empty for the /24 broadcast
        QHBoxLayout *noteRow;
    };
    SearchControls searchControls() const;

signals:
    void openClicked();
    void closeClicked();

private:
    void buildSerialPage();
    void buildTcpPage();
    void btn19200Click();

    QTabWidget *pcPort = nullptr;
    QWidget *tsCom = nullptr;
    QWidget *tsTcpServer = nullptr;
    QComboBox *cmbComPort = nullptr;
    QComboBox *cmbComBaud = nullptr;
    QComboBox *cmbComParity = nullptr;
    QComboBox *cmbComData = nullptr;
    QComboBox *cmbComStop = nullptr;
    QPushButton *btnComOpen = nullptr;
    QPushButton *btn19200 = nullptr;
    QPushButton *btn115200 = nullptr;
    QComboBox *cmbTcpServerIP = nullptr;
    QLineEdit *edTcpServerPort = nullptr;
    QPushButton *btnTcpServerConnect = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnWebConfig = nullptr;
    QLineEdit *edSearchTarget = nullptr;
    QPushButton *btnClose = nullptr;
    QLabel *lblLinkState = nullptr;
    State state_ = State::Closed;
    QTimer *tmrPortList = nullptr;
    std::function<QStringList()> portSource_;
};
