// Identification and the pages each model calls for, routing through a controller,
// the trace, the result line and the Default button.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QtTest>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "shell_gui_tests.h"

namespace {

// Result-line text of a successful exchange, compared after most clicks below.
const QString kOk = QStringLiteral("Command ok.");

}  // namespace

// One row per model and edition: the pages and network buttons identification must show or hide,
// and the field values it must fill.
void ShellGuiTests::identify_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("model");
    QTest::addColumn<uint>("serial");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("nineBytes");  // the identify answer carries one byte too many
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("values");

    // An ID of 10 reaches the panel, the option field and the Set ID field alike; this model also
    // moves the LED combo to index 4.
    QTest::newRow("reader 0x0101, ID 10")
        << "Shipped" << 0x0101 << 0x10010001u << 10 << false << true << true
        << QStringList{"tsCommon", "tsComm", "tsSecurity", "tsReader", "tsCardEM", "tsDIDO"}
        << QStringList{"tsMifare", "tsKeypad", "tsCard", "tsController", "tsCardMIC", "tsCardM1", "btnNetInitial",
                       "btnNetSave", "btnNetSave2"}
        << QStringList{"pnDeviceModel=0101", "pnDeviceSN=10010001", "pnDeviceID=10", "edSN=10010001", "edID=10",
                       "edSetID=10", "pnDeviceSN2=10010001", "pnDeviceID2=10", "cmbMessageLed=#4"};
    QTest::newRow("wall box 0x0605")
        << "Shipped" << 0x0605 << 0x10010001u << 1 << false << true << true
        << QStringList{"tsNova", "tsKeypad", "tsClock", "tsReader", "tsDIDO", "tsMifareBlock", "tsAPDU", "tsBTTest",
                       "tsCardEM", "tsController", "tsLog", "tsCard", "btnNetInitial", "btnNetSave",
                       "btnNetFactory", "btnNetSave2", "btnNetFactory2"}
        << QStringList{"tsMifare", "ts15693", "tsDisplay", "tsCardMIC", "tsUHF"}
        << QStringList{"pnDeviceModel=0605", "cmbMessageLed=#3"};
    QTest::newRow("wall box 0x0606, three network buttons")
        << "Shipped" << 0x0606 << 0x10010001u << 1 << false << true << true
        << QStringList{"tsCardMIC", "tsMifare", "ts15693", "tsController", "tsLog", "tsCard", "btnNetInitial",
                       "btnNetSave", "btnNetFactory"}
        << QStringList{"tsCardEM", "tsDisplay", "btnNetSave2", "btnNetFactory2"}
        << QStringList{"pnDeviceModel=0606"};
    // The module editions address by serial number (ticked, "00000000").
    QTest::newRow("radio 0x8461 in the Lynx edition")
        << "Lynx" << 0x8461 << 0u << 1 << false << true << true
        << QStringList{"tsCommon", "tsComm", "tsLynx", "tsDIDO", "tsCommand"}
        << QStringList{"tsLynxD", "tsAutoMode", "tsEngineerMode", "tsModuleComm", "tsSecurity", "tsReader",
                       "pnCommDevice", "chkLINK1"}
        << QStringList{"pnDeviceModel=8461", "pnDeviceSN=00000000"};
    // The Lynx edition still identifies a plain reader but gives it no name and only the COMMON
    // page.
    QTest::newRow("reader in the Lynx edition")
        << "Lynx" << 0x0101 << 0u << 1 << false << true << false << QStringList{"tsCommon"}
        << QStringList{"tsReader", "tsDIDO", "tsLynx"} << QStringList{"pnDeviceModel=0101", "pnDeviceID=1"};
    QTest::newRow("reader in the net-module edition")
        << "NetModule" << 0x0101 << 0u << 1 << false << true << false << QStringList{"tsCommon"}
        << QStringList{"tsReader", "tsDIDO", "tsWiFi"} << QStringList{"pnDeviceModel=0101", "pnDeviceSN=00000000"};
    // A model code with no entry is still accepted and displayed, but it gets no name and only the
    // generic pages.
    QTest::newRow("unknown code")
        << "Shipped" << 0x7777 << 0x12345678u << 3 << false << true << false
        << QStringList{"tsCommon", "tsComm", "tsSecurity", "tsCommand"}
        << QStringList{"tsReader", "tsDIDO", "tsCard", "tsController", "btnNetSave2"}
        << QStringList{"pnDeviceModel=7777", "pnDeviceSN=12345678", "pnDeviceID=3", "edSN=12345678", "edID=3"};
    // The oversized answer fails identification: the panel fields stay empty and edSN falls back
    // to "00000000".
    QTest::newRow("nine data bytes")
        << "Shipped" << 0x0101 << 0x10010001u << 1 << true << false << false << QStringList{"tsCommon"}
        << QStringList{"tsReader", "tsDIDO", "btnNetSave2"}
        << QStringList{"pnDeviceModel=", "pnDeviceSN=", "pnDeviceID=", "edSN=00000000"};
}

void ShellGuiTests::identify()
{
    QFETCH(QString, edition);
    QFETCH(int, model);
    QFETCH(uint, serial);
    QFETCH(int, id);
    QFETCH(bool, nineBytes);
    QFETCH(bool, ok);
    QFETCH(bool, named);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, values);

    // The edition name in the row picks the tool variant; the model code becomes the simulated
    // device's identity.
    GuiFixture f(ToolEdition::FromName(edition), uint16_t(model));
    f.device.setSerial(serial);
    f.device.setId(uint16_t(id));
    // Replaces the device's answer to command 0x0001 with a fixed payload one byte longer than a
    // normal identify answer.
    if (nineBytes) {
        f.device.setHandler(0x0001, [](const SimRequest &) {
            return std::optional(SimAnswer{SimStatus::Ok, QByteArray::fromHex("010110010001000100")});
        });
    }
    QVERIFY(f.connectTcp());
    f.click("btnGetSN");

    // Any failure shows the bare error text, with no detail in brackets.
    QCOMPARE(f.message(), ok ? kOk : QStringLiteral("Command error!"));
    QCOMPARE(!f.text("pnModelName").isEmpty(), named);
    for (const QString &name : shown)
        QVERIFY2(f.shown(name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!f.shown(name), qPrintable(name));
    VerifyValues(f, values);
    // A failed identification leaves the window's identified model at 0.
    QCOMPARE(f.window->IdentifiedModel(), ok ? uint16_t(model) : uint16_t(0));
    // A successful identification is followed by the version read.
    QCOMPARE(f.lastRequest().command, ok ? uint16_t(0x0003) : uint16_t(0x0001));
}

void ShellGuiTests::routedIdentifyAndSetIdKeepTheTypedAddress()
{
    // Model 0x8901 is the controller, and requests can be routed through it to the reader behind
    // it.
    GuiFixture f(ToolEdition::Shipped(), 0x8901);  // a controller, a reader on its bus
    QVERIFY(f.connectTcp());
    f.click("btnController");
    // Choosing the 4A routing mode is shown on the controller button as "Direct(4A)".
    f.click("rbMd4A");
    QCOMPARE(f.text("btnController"), QStringLiteral("Direct(4A)"));
    f.setText("edSN", QStringLiteral("ABCDEF01"));
    f.setText("edID", QStringLiteral("7"));

    QVERIFY(f.identify());
    // Every request on the link itself is the routing command 0x8016; the identify and version
    // commands only reach the routed device.
    for (const SimRequest &r : f.requests())
        QCOMPARE(r.command, uint16_t(0x8016));
    SimDevice &behind = f.device.routedDevice();
    QCOMPARE(behind.requests().size(), 2);
    QCOMPARE(behind.requests().at(0).command, uint16_t(0x0001));
    QCOMPARE(behind.requests().at(1).command, uint16_t(0x0003));
    // The identity is the routed reader's; the option panel keeps what was typed.
    QCOMPARE(f.text("pnDeviceModel"), QStringLiteral("0101"));
    // The serial shown is the routed reader's, 10020001, not the value typed into edSN.
    QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10020001"));
    QVERIFY(f.shown("tsReader"));
    QVERIFY(!f.shown("tsController"));
    QCOMPARE(f.text("edSN"), QStringLiteral("ABCDEF01"));
    QCOMPARE(f.text("edID"), QStringLiteral("7"));

    f.setText("edSN", QStringLiteral("10020001"));
    f.setText("edSetID", QStringLiteral("12"));
    f.click("btnSetID");
    QCOMPARE(f.message(), kOk);
    QCOMPARE(behind.requests().last().command, uint16_t(0x0002));
    // The Set ID payload carries the typed serial 10020001 followed by the new ID 12 as 000c.
    QCOMPARE(behind.requests().last().data.toHex(), QByteArray("10020001000c0000"));
    QCOMPARE(behind.identity().id, uint16_t(12));
    QCOMPARE(f.text("pnDeviceID"), QStringLiteral("12"));
    // Setting the ID updates the panel to 12 but leaves the typed edID at 7.
    QCOMPARE(f.text("edID"), QStringLiteral("7"));
}

// Each row types address fields, sends Get Version, and expects either the ID sent in the request
// or a refusal shown in a message box.
void ShellGuiTests::addressFields_data()
{
    QTest::addColumn<QStringList>("values");  // ApplyValues pairs
    QTest::addColumn<int>("sentId");          // the ID field of the request; -1: nothing sent
    QTest::addColumn<QString>("shown");       // conversion message, if any

    QTest::newRow("device ID") << QStringList{"chkID=1", "edID=12"} << 12 << QString();
    // Text that is not a number does not block the request; the ID goes out as 1.
    QTest::newRow("device ID not a number: 1") << QStringList{"chkID=1", "edID=x"} << 1 << QString();
    // A negative ID would go out as 65535: refused instead.
    QTest::newRow("device ID negative") << QStringList{"chkID=1", "edID=-1"} << -1
                                        << "ID: '-1' is not a number from 0 to 65535";
    // The routing box is named with its group's title: the option panel has two "ID" boxes.
    QTest::newRow("routed ID not a number") << QStringList{"edMdID=x1"} << -1
                                            << "Direct ID: 'x1' is not a valid integer value";
    QTest::newRow("routed ID negative") << QStringList{"edMdID=-5"} << -1
                                        << "Direct ID: '-5' is not a number from 0 to 65535";
}

void ShellGuiTests::addressFields()
{
    QFETCH(QStringList, values);
    QFETCH(int, sentId);
    QFETCH(QString, shown);
    GuiFixture f(ToolEdition::Shipped(), 0x8901);
    QVERIFY(f.connectTcp());
    // The routed ID box needs controller routing switched on first, so those rows click the
    // controller button and the 4A mode.
    if (values.first().startsWith(QLatin1String("edMdID"))) {
        f.click("btnController");
        f.click("rbMd4A");
    }
    ApplyValues(f, values);
    // Clears the connect-time traffic so that only the Get Version request is counted.
    f.clearRequests();
    f.click("btnGetVersion");
    // The fixture collects message-box texts instead of showing them; an empty shown value means
    // none may appear.
    QCOMPARE(f.messageBoxes, shown.isEmpty() ? QStringList() : QStringList{shown});
    // A refused value must stop the request before anything is sent.
    if (sentId < 0) {
        QVERIFY(f.requests().isEmpty());
        return;
    }
    QCOMPARE(f.requests().size(), 1);
    QCOMPARE(f.lastRequest().id, std::optional<uint16_t>(uint16_t(sentId)));
}

// The request and response traces are filled even while their panel is hidden, and the version
// answer fills the device name and version fields.
void ShellGuiTests::getVersionTraceWhileTracePanelCollapsed()
{
    GuiFixture f;
    QVERIFY(!f.shown("pnResp"));
    QVERIFY(f.connectTcp());
    f.click("btnGetVersion");
    QCOMPARE(f.text("edRequest"), QStringLiteral("05 00 04 80 00 00 03 "));
    QVERIFY(f.text("edResponse").startsWith(QStringLiteral("06 ")));
    QCOMPARE(f.text("pnDevicelName"), QStringLiteral("GEN2-SIM"));
    QCOMPARE(f.text("pnDeviceVER"), QStringLiteral("0816"));
    QCOMPARE(f.message(), kOk);
}

// Checks the text and colour of the result line for each answer status, and that its clear timer
// runs after every result.
void ShellGuiTests::resultLine_data()
{
    QTest::addColumn<QString>("option");  // check box ticked for the request, or empty
    QTest::addColumn<int>("status");      // forced answer status; -1 none, -2 no answer,
                                          // -3 no answer after a data error
    QTest::addColumn<QString>("text");
    // Expected colour value, compared with the window's message colour.
    QTest::addColumn<uint>("color");

    // kGreen and kYellow come from ui/controls.h; success shows green and every failure yellow.
    QTest::newRow("ok") << "" << -1 << "Command ok." << kGreen;
    QTest::newRow("data error") << "" << 0x4000 << "Command error!(Error Data)" << kYellow;
    QTest::newRow("command error") << "" << 0x3000 << "Command error!(Error Command)" << kYellow;
    QTest::newRow("encrypt error") << "" << 0x6000 << "Command error!(Error Encrypt)" << kYellow;
    // The detail needs the whole flags word to match: with another flag bit, none.
    QTest::newRow("CRC error, CRC flag set") << "chkCRC" << 0x1000 << "Command error!" << kYellow;
    QTest::newRow("PIN error, ID field present") << "chkID" << 0x5000 << "Command error!" << kYellow;
    QTest::newRow("no answer") << "" << -2 << "Command error!" << kYellow;
    // The flags of the earlier answer stay in the buffer, but they are not this
    // exchange's fault.
    QTest::newRow("no answer after a data error") << "" << -3 << "Command error!" << kYellow;
}

void ShellGuiTests::resultLine()
{
    QFETCH(QString, option);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(uint, color);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    if (!option.isEmpty())
        f.setChecked(option, true);
    SimFaults faults;
    // For -3, a first Get Version answered with a data error leaves its flags buffered before the
    // silent exchange runs.
    if (status == -3) {
        SimFaults dataError;
        dataError.status = 0x4000;
        f.device.setNextFaults(dataError);
        f.click("btnGetVersion");
    }
    if (status >= 0)
        faults.status = uint16_t(status);
    // Both -2 and -3 make the device stay silent, so the exchange ends without an answer.
    faults.silent = status <= -2;
    f.device.setNextFaults(faults);
    f.click("btnGetVersion");
    QCOMPARE(f.message(), text);
    QCOMPARE(f.messageColor(), color);
    // The clear timer is started by failures too, not just by success.
    QVERIFY(f.timer("tmrMsgClear")->isActive());
}

// The line stays 3 s after the latest result: a second result restarts the countdown rather than
// keeping the first one.
void ShellGuiTests::resultLineClearsThreeSecondsAfterTheLastResult()
{
    GuiFixture f;
    QVERIFY(f.connectTcp());
    f.click("btnGetVersion");
    QCOMPARE(f.message(), kOk);
    // Let a good part of the first result's three seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT(f.timer("tmrMsgClear")->remainingTime() < 2000, 2000);
    QCOMPARE(f.message(), kOk);

    SimFaults faults;
    faults.status = SimStatus::DataError;
    f.device.setNextFaults(faults);
    f.click("btnGetVersion");
    QElapsedTimer since;
    since.start();
    QCOMPARE(f.message(), QStringLiteral("Command error!(Error Data)"));
    // Over 2800 ms remaining shows the second result restarted the timer instead of inheriting the
    // first one's under 2000.
    QVERIFY(f.timer("tmrMsgClear")->remainingTime() > 2800);

    QTRY_COMPARE_WITH_TIMEOUT(f.message(), QString(), 4000);
    // At least 2850 ms from the second result; if the first countdown still ruled, the line would
    // clear about a second earlier.
    QVERIFY2(since.elapsed() >= 2850, qPrintable(QString::number(since.elapsed())));
    // Clearing also drops the yellow error colour.
    QVERIFY(f.messageColor() != kYellow);
    QVERIFY(!f.timer("tmrMsgClear")->isActive());
}

// For each page, values typed before Default and the values it must restore; COMMAND keeps what
// was typed.
void ShellGuiTests::defaultButton_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("COMMON") << "tsCommon" << QStringList{"edSetID=77"} << QStringList{"edSetID=0001"};
    QTest::newRow("COMM.") << "tsComm"
                           << QStringList{"cmbSetBaud=#3", "cmbSetParity=#0", "cmbSetData=#0", "cmbSetStop=#1",
                                          "cmbAutoEncrypt=#1", "chkAutoEN=1", "chkAutoCRC=1", "edCommTimeout=99",
                                          "edCommTxDelay=98", "edCommRxDelay=97", "edAutoModeDelay=96",
                                          "edAutoHeartbeat=95"}
                           << QStringList{"cmbSetBaud=#10", "cmbSetParity=#2", "cmbSetData=#1", "cmbSetStop=#0",
                                          "cmbAutoEncrypt=#0", "chkAutoEN=0", "chkAutoCRC=0", "edCommTimeout=10",
                                          "edCommTxDelay=20", "edCommRxDelay=10", "edAutoModeDelay=10",
                                          "edAutoHeartbeat=0"};
    // SECURITY also resets the factory serial number and PIN and the free command.
    QTest::newRow("SECURITY") << "tsSecurity"
                              << QStringList{"edSetSN2=ABCD1234", "edSetPIN2=9999", "edCommand=0203", "chkData=1",
                                             "edData=11"}
                              << QStringList{"edSetSN2=10010001", "edSetPIN2=0000", "edCommand=0001", "chkData=0",
                                             "edData=0000000000000000"};
    // On a page with no defaults, the typed values survive the Default button.
    QTest::newRow("COMMAND has no defaults") << "tsCommand" << QStringList{"edCommand=0203", "chkData=1"}
                                             << QStringList{"edCommand=0203", "chkData=1"};
}

void ShellGuiTests::defaultButton()
{
    QFETCH(QString, page);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    GuiFixture f;
    QVERIFY(f.connectTcp());
    // Filling the traces first lets the test show that Default clears them.
    f.click("btnGetVersion");
    QVERIFY(!f.text("edRequest").isEmpty());
    // With the log emptied, any request found later must have come from Default.
    f.clearRequests();

    // Default resets only the page shown, so the page is chosen before typing.
    f.showPage(page);
    ApplyValues(f, typed);
    f.click("btnDefault");
    VerifyValues(f, expected);
    QCOMPARE(f.text("edRequest"), QString());
    QCOMPARE(f.text("edResponse"), QString());
    QVERIFY(f.requests().isEmpty());
}
