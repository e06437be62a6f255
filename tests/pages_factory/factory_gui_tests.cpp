// The FACTORY page in the factory edition against the simulated production line: the
// single writes as the device decodes them, the refusals that send nothing, and Auto
// Factory with one device that passes and a second that fails.
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include "factory_model.h"
#include "gui_fixture.h"
#include "reader_model.h"
#include "pages/factory/factory_records.h"
#include "pages/factory/factory_steps.h"

namespace {

QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

// Every named widget's own enabled switch (not its parents'), to compare a page's
// controls before a loop and after the link closed under it.
QMap<QString, bool> OwnSwitches(QWidget *root)
{
    QMap<QString, bool> states;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            states[w->objectName()] = !w->testAttribute(Qt::WA_ForceDisabled);
    return states;
}

// Lets go of the simulator's client before the fixture is torn down: a socket still
// connected while the simulator's server is destroyed is not handled there.
struct ClientRelease {
    GuiFixture &f;
    ~ClientRelease() { f.server.dropClient(); }
};

bool Green(const GuiFixture &f, const char *panel)
{
    auto *p = f.control<QLabel>(QLatin1String(panel));
    return p && p->styleSheet().contains(QLatin1String("#008000"));
}

}  // namespace

class FactoryGuiTests : public QObject {
    Q_OBJECT
private slots:
    void singleWritesReachTheDevice();
    void nameWriteCarriesTheSubModel_data();
    void nameWriteCarriesTheSubModel();
    void refusedActionsSendNothing_data();
    void refusedActionsSendNothing();
    void autoFactoryTwoDevices();
    void autoFactoryInterrupted_data();
    void autoFactoryInterrupted();
    void autoFactoryStopDuringASettlingWait_data();
    void autoFactoryStopDuringASettlingWait();
};

void FactoryGuiTests::singleWritesReachTheDevice()
{
    GuiFixture f(ToolEdition::FromName("Factory"), 0x0101);
    ClientRelease release{f};
    FactoryModel &line = FactoryModel::attach(f.device);
    f.device.setIdentity(FactoryModel::FreshIdentity(0x0101));
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());

    f.setText("edSetSN2", "10010009");
    f.setChecked("chkAutoInc", true);
    f.click("btnSetSN");
    QCOMPARE(f.lastRequest().command, uint16_t(0x0001));
    QCOMPARE(f.lastRequest().data, Hex("9281E9F6254DB16F"));  // SES-encoded on the wire
    QCOMPARE(line.writes().last().newSerial, std::optional<uint32_t>(0x10010009));
    QCOMPARE(f.text("pnDeviceSN"), QStringLiteral("10010009"));
    QCOMPARE(f.text("edSN"), QStringLiteral("10010009"));
    QCOMPARE(f.text("pnDeviceID"), QStringLiteral("0001"));
    QCOMPARE(f.message(), f.window->Text(TextId::CommandOk));
    QCOMPARE(f.text("edSetSN2"), QStringLiteral("10010010"));  // Auto Inc, decimal

    f.setText("cmbSetVersion", "GEN2-TEST-NAME");
    f.click("btnSerVersion");
    QCOMPARE(line.writes().last().name, std::optional<QByteArray>("GEN2-TEST-NA"));
    QCOMPARE(f.text("pnDevicelName"), QStringLiteral("GEN2-TEST-NA"));
    QCOMPARE(f.text("pnDeviceVER"), QStringLiteral("0816"));

    // The PIN goes to the device named in the option panel's S/N box.
    f.setText("edSetPIN2", "1234");
    f.click("btnSetPIN2");
    QCOMPARE(line.writes().last().pin, std::optional<uint16_t>(0x1234));
    QCOMPARE(f.text("edPIN"), QStringLiteral("1234"));
    QCOMPARE(f.message(), f.window->Text(TextId::CommandOk));

    f.click("btnNovaRTC512");
    QCOMPARE(f.lastRequest().command, uint16_t(0x0201));
    QCOMPARE(f.lastRequest().data, Hex("00F20055 00AA0000"));
    QCOMPARE(f.message(), f.window->Text(TextId::CommandOk));
}

void FactoryGuiTests::nameWriteCarriesTheSubModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subModel");  // -1: the list is not shown
    QTest::addColumn<int>("wireWord");
    QTest::newRow("reader: no sub-model list") << 0x0101 << -1 << 0x99AA;
    QTest::newRow("controller: third sub-model") << 0x8701 << 2 << 0x0002;
}

void FactoryGuiTests::nameWriteCarriesTheSubModel()
{
    QFETCH(int, model);
    QFETCH(int, subModel);
    QFETCH(int, wireWord);
    GuiFixture f(ToolEdition::FromName("Factory"), uint16_t(model));
    ClientRelease release{f};
    FactoryModel &line = FactoryModel::attach(f.device);
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    QCOMPARE(f.shown("cmbSetModel"), subModel >= 0);
    if (subModel >= 0) {
        auto *combo = f.control<QComboBox>("cmbSetModel");
        combo->setCurrentIndex(subModel);
        emit combo->activated(subModel);  // choosing an item copies it into the name box
        QCOMPARE(f.text("cmbSetVersion"), combo->itemText(subModel));
    }
    const QString name = f.text("cmbSetVersion");
    QVERIFY(name.size() >= 6);
    f.click("btnSerVersion");
    QCOMPARE(f.message(), f.window->Text(TextId::CommandOk));
    QCOMPARE(line.writes().last().subModel, std::optional<uint16_t>(uint16_t(wireWord)));
    QCOMPARE(line.writes().last().name, std::optional<QByteArray>(name.toLatin1().left(12).leftJustified(12, ' ')));
}

void FactoryGuiTests::refusedActionsSendNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("messageLine");
    QTest::addColumn<QString>("messageBox");
    const QString sn = Text(TextId::PleaseInputSn, 0);
    const QString name = Text(TextId::PleaseInputDeviceName, 0);
    QTest::newRow("Set S/N, seven digits") << "btnSetSN" << "edSetSN2" << "1001000" << sn << "";
    QTest::newRow("Set Version, five characters") << "btnSerVersion" << "cmbSetVersion" << "RD-01" << name << "";
    QTest::newRow("Auto Factory, no serial") << "btnFactoryAuto" << "edSetSN2" << "" << sn << "";
    QTest::newRow("Auto Factory, short name") << "btnFactoryAuto" << "cmbSetVersion" << "RD" << name << "";
    QTest::newRow("Set PIN, not hexadecimal") << "btnSetPIN2" << "edSetPIN2" << "12G4" << ""
                                              << "PIN: '12G4' is not a valid integer value";
    QTest::newRow("+1, not decimal") << "btnIncSN" << "edSetSN2" << "1001000A" << ""
                                     << "S/N: '1001000A' is not a valid integer value";
}

void FactoryGuiTests::refusedActionsSendNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, messageLine);
    QFETCH(QString, messageBox);
    GuiFixture f(ToolEdition::FromName("Factory"), 0x0101);
    ClientRelease release{f};
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.setText(field, text);
    f.clearRequests();
    f.click(button);
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(f.text(field), text);
    if (!messageLine.isEmpty())
        QCOMPARE(f.message(), messageLine);
    if (!messageBox.isEmpty())
        QCOMPARE(f.messageBoxes, QStringList{messageBox});
    QVERIFY(!f.shown("pnStop"));
}

void FactoryGuiTests::autoFactoryTwoDevices()
{
    GuiFixture f(ToolEdition::FromName("Factory"), 0x0101);
    ClientRelease release{f};
    FactoryModel &line = FactoryModel::attach(f.device);
    ReaderModel &reader = line.reader();
    f.device.setIdentity(FactoryModel::FreshIdentity(0x0101));
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.setText("edSetSN2", "10010009");
    f.setChecked("chkAutoInc", true);
    f.setText("edAID", "1a2b3c4d");
    QVERIFY(f.checked("chkAID"));  // the card is part of the pass
    // The operator works the inputs (1 and 2 on, 2 off, 1 off), then shows the card.
    reader.pushInputs(0x0003);
    reader.pushInputs(0x0001);
    reader.pushInputs(0x0000);
    reader.pushCard(0x1A2B3C4D);
    const QMap<QString, bool> before = EnabledStates(f.window);

    const QString connectReader = QString::fromUtf8(kConnectReaderText);
    const QString passed = f.window->Text(TextId::SetFactoryOk);
    const QString initialError = f.window->Text(TextId::SetInitialError);
    enum Stage { FirstDevice, Removed, SecondDevice, Stopped } stage = FirstDevice;
    bool lockedWhileRunning = false, cardGreen = false, timedOut = false;
    QString serialAfterPass;
    const QDeadlineTimer deadline(60000);
    // Plays the operator while the loop runs inside the button's handler.
    QTimer operatorHand;
    connect(&operatorHand, &QTimer::timeout, this, [&] {
        const QString msg = f.text("pnAMsg");
        if (stage == FirstDevice && !lockedWhileRunning && f.shown("pnStop")) {
            lockedWhileRunning = !f.enabled("btnSetSN") && !f.enabled("btnFactoryAuto") &&
                                 !f.enabled("btnNovaRTC512") && !f.enabled("pnFlags") && !f.enabled("pnReaderCard") &&
                                 f.enabled("edSetSN2") && f.shown("chkAID") && f.shown("edAID");
        }
        if (stage == FirstDevice && msg == passed) {
            cardGreen = Green(f, "pnAID") && Green(f, "pnAStatus") && Green(f, "pnASN") && Green(f, "pnAMsg");
            serialAfterPass = f.text("edSetSN2");
            line.unplug();
            stage = Removed;
        } else if (stage == Removed && msg == connectReader) {
            line.replug(FactoryModel::FreshIdentity(0x0101));
            line.answerInitialWith(Hex("00"));
            reader.pushCard(0x01020304);
            stage = SecondDevice;
        } else if (stage == SecondDevice && msg == initialError) {
            f.control<QAbstractButton>("btnStop")->click();
            stage = Stopped;
        }
        if (stage != Stopped && deadline.hasExpired()) {
            timedOut = true;
            f.control<QAbstractButton>("btnStop")->click();
            stage = Stopped;
        }
    });
    operatorHand.start(20);
    f.click("btnFactoryAuto");  // returns when the loop has ended
    operatorHand.stop();

    QVERIFY(!timedOut);
    QVERIFY(lockedWhileRunning);
    QVERIFY(cardGreen);
    QCOMPARE(serialAfterPass, QStringLiteral("10010010"));

    // The first device took serial, name, Initial and was checked; the second got the
    // next serial number and failed at Initial.
    QCOMPARE(line.writes().size(), 2);
    QCOMPARE(line.writes()[0].newSerial, std::optional<uint32_t>(0x10010009));
    QCOMPARE(line.writes()[0].name, std::optional<QByteArray>("RD-0101     "));
    QCOMPARE(line.writes()[1].newSerial, std::optional<uint32_t>(0x10010010));
    QCOMPARE(f.device.identity().serial, 0x10010010u);
    // The reader beeped "right card" for the first device and "wrong card" for the second.
    QCOMPARE(reader.messages(), (QList<QByteArray>{Hex("0001000000000000"), Hex("0003000000000000")}));

    // Stop gave every control back as it was and emptied the stop panel.
    QCOMPARE(EnabledStates(f.window), before);
    QVERIFY(!f.shown("pnStop"));
    for (const char *name : {"chkASN", "chkAID", "edAID"})
        QVERIFY2(!f.shown(QLatin1String(name)), name);
    for (const char *name : {"pnAMsg", "pnAStatus", "pnASN", "pnAID"})
        QVERIFY2(f.text(QLatin1String(name)).isEmpty() && !Green(f, name), name);
    QVERIFY(!f.window->loopRunning());
    QCOMPARE(f.message(), f.window->Text(TextId::CommandOk));
    QSettings settings(QStringLiteral("Corvid"), QStringLiteral("Gen1CommandTools"));
    QCOMPARE(settings.value(QStringLiteral("CardUID")).toString(), QStringLiteral("1a2b3c4d"));
}

void FactoryGuiTests::autoFactoryStopDuringASettlingWait_data()
{
    QTest::addColumn<int>("poll");  // Stop pressed as the run's n-th poll is taken
    QTest::addColumn<int>("writes");
    QTest::newRow("before the serial number write") << 1 << 0;
    QTest::newRow("before the model name write") << 2 << 1;
}

// Each pass settles 500 ms before its write; Stop pressed meanwhile ends the run at the
// wait's next look: the loop returns before its next request.
void FactoryGuiTests::autoFactoryStopDuringASettlingWait()
{
    QFETCH(int, poll);
    QFETCH(int, writes);
    GuiFixture f(ToolEdition::FromName("Factory"), 0x0101);
    ClientRelease release{f};
    FactoryModel &line = FactoryModel::attach(f.device);
    f.device.setIdentity(FactoryModel::FreshIdentity(0x0101));
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.setText("edSetSN2", "10010009");
    f.setChecked("chkAID", false);
    int polls = 0;
    qsizetype requestsAtStop = -1;
    QObject::connect(&f.device, &SimDevice::requestReceived, f.window, [&](const SimRequest &r) {
        if (!f.window->loopRunning() || r.command != 0x0101 || ++polls != poll)
            return;
        requestsAtStop = f.requests().size();
        QTimer::singleShot(0, f.window, [&] { f.control<QAbstractButton>("btnStop")->click(); });
    });
    // Should the loop never see its Stop, end it rather than hang the run.
    QTimer::singleShot(20000, f.window, [&] { f.control<QAbstractButton>("btnStop")->click(); });
    f.click("btnFactoryAuto");  // returns when the loop has ended

    QVERIFY(!f.window->loopRunning());
    QVERIFY(requestsAtStop > 0);
    QCOMPARE(f.requests().size(), requestsAtStop);
    // The serial number only, when it was written: the name never was.
    QCOMPARE(line.writes().size(), writes);
    for (const auto &w : line.writes())
        QVERIFY(w.newSerial && !w.name);
}

QTEST_MAIN(FactoryGuiTests)
#include "factory_gui_tests.moc"

// The window closing, the link closing and the link vanishing while Auto Factory waits
// for an answer: the loop ends at its next check, gives back what it took, and the
// window closes only once the loop has returned.
void FactoryGuiTests::autoFactoryInterrupted_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("window closed") << "close";
    // Close stays disabled while the loop runs: pressing it does nothing.
    QTest::newRow("Close pressed") << "btnClose";
    QTest::newRow("link dropped") << "drop";
}

void FactoryGuiTests::autoFactoryInterrupted()
{
    QFETCH(QString, action);
    GuiFixture f(ToolEdition::FromName("Factory"), 0x0101);
    ClientRelease release{f};
    FactoryModel::attach(f.device);
    f.device.setIdentity(FactoryModel::FreshIdentity(0x0101));
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    f.setText("edSetSN2", "10010009");
    f.setChecked("chkAID", false);
    const QMap<QString, bool> before = OwnSwitches(f.control("tsFactory"));
    // Should the loop never end by itself, stop it rather than hang the run.
    bool stoppedByTimer = false;
    QTimer::singleShot(action == QLatin1String("btnClose") ? 2500 : 20000, f.window, [&] {
        stoppedByTimer = true;
        f.control<QAbstractButton>("btnStop")->click();
    });
    // Inside the run (not the identification before it): the loop's second request is
    // answered late, and the interruption comes while the loop waits for that answer.
    bool visibleAfterClose = false;
    int requestsInRun = 0;
    QObject::connect(&f.device, &SimDevice::requestReceived, f.window, [&] {
        if (!f.window->loopRunning())
            return;
        if (++requestsInRun == 1) {
            SimFaults slow;
            slow.delayMs = 800;
            f.device.setNextFaults(slow);
        } else if (requestsInRun == 2) {
            QTimer::singleShot(0, f.window, [&] {
                if (action == QLatin1String("close")) {
                    f.window->close();
                    visibleAfterClose = f.window->isVisible();
                } else if (action == QLatin1String("btnClose")) {
                    f.window->findChild<QAbstractButton *>(QStringLiteral("btnClose"))->click();
                } else {
                    f.device.dropLink();
                }
            });
        }
    });
    f.click("btnFactoryAuto");  // returns when the loop has ended

    QVERIFY(requestsInRun >= 2);
    QVERIFY(!f.window->loopRunning());
    if (action == QLatin1String("btnClose")) {
        QVERIFY(stoppedByTimer);  // only Stop ended the run; the link stayed open
        QVERIFY(f.window->linkOpen());
        QCOMPARE(OwnSwitches(f.control("tsFactory")), before);
        return;
    }
    QVERIFY(!stoppedByTimer);
    if (action == QLatin1String("close")) {
        QVERIFY(visibleAfterClose);  // not while the loop was still on the stack
        QTRY_VERIFY(!f.window->isVisible());
        QVERIFY(!f.window->linkOpen());
        return;
    }
    QVERIFY(!f.window->linkOpen());
    QVERIFY(f.window->isVisible());
    QVERIFY(!f.shown("pnStop"));
    // The window is in its closed-link state, and the page's controls are as a link
    // closed without a run leaves them: the loop gave back what it took.
    QVERIFY(!f.enabled("btnClose"));
    QVERIFY(!f.enabled("pcCommand"));
    QVERIFY(f.enabled("pcPort"));
    const QMap<QString, bool> afterRun = OwnSwitches(f.control("tsFactory"));
    QVERIFY(afterRun != before);  // the closed link's reset, which the comparison below expects
    // The window works again: the link reopens and the device answers.
    f.device.setIdentity(FactoryModel::FreshIdentity(0x0101));
    QVERIFY(f.connectTcp());
    QVERIFY(f.identify());
    QCOMPARE(OwnSwitches(f.control("tsFactory")), before);
    f.click("btnClose");
    QCOMPARE(OwnSwitches(f.control("tsFactory")), afterRun);
}
