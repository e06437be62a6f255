// The WIEGAND and DI/DO pages against simulated modules: the channel IDs and masks,
// the Wiegand card test and the DI/DO auto test (scripted reads and input changes,
// Stop, the controls given back exactly).
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dido_model.h"
#include "gui_fixture.h"
#include "wiegand_model.h"

namespace {

constexpr uint16_t kWiegandModule = 0x0311;  // four channels, DI/DO and KEYPAD too
// Model used where the auto test must show the analogue group gbAITest.
constexpr uint16_t kAnalogModule = 0x0303;
// DI/DO model without the analogue group; its auto test sends command 0x1001.
constexpr uint16_t kIoModule = 0x0301;
// Command each card-test cycle sends, with no data.
constexpr uint16_t kPoll = 0x0101;
// Resting colour of the card panels as plain RGB, matched against Colour().
constexpr int kSkyBlue = 0xA6CAF0;

int Colour(QWidget *w)
{
    // The alpha byte is masked off, so results compare with plain RGB values such as 0xFF0000.
    return int(w->palette().color(QPalette::Window).rgb() & 0xFFFFFF);
}

QList<uint16_t> Commands(const QList<SimRequest> &requests)
{
    // Commands and Data split the request log so that a whole run, in order, is checked in one
    // QCOMPARE.
    QList<uint16_t> c;
    for (const auto &r : requests)
        c << r.command;
    return c;
}

QList<QByteArray> Data(const QList<SimRequest> &requests)
{
    QList<QByteArray> d;
    for (const auto &r : requests)
        d << r.data;
    return d;
}

// A connected window on one page, with a way to look at it at every request.
struct LoopFixture {
    // No model is attached here; each test attaches the one it needs before open().
    explicit LoopFixture(uint16_t model) : f(ToolEdition::Shipped(), model) {}
    bool open(const char *page)
    {
        // False on a failed connect or identify; on success the request log is cleared so only the
        // test's own clicks are recorded.
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QLatin1String(page));
        f.clearRequests();
        return true;
    }
    // `look` runs at every request the simulator receives, before it answers.
    void watch(std::function<void(int count)> look)
    {
        // count is raised before look runs, so the first request gives 1; with the device as the
        // context object, the connection ends when the device is destroyed.
        QObject::connect(&f.device, &SimDevice::requestReceived, &f.device,
                         [this, look](const SimRequest &) { look(++count); });
        // Should the loop never see its Stop, end it rather than hang the run.
        QTimer::singleShot(20000, f.window, [this] { stop(); });
    }
    // Presses the page's Stop button, as a user would to end a running test.
    void stop() { f.control<QAbstractButton>("btnStop")->click(); }

    GuiFixture f;
    // Requests seen since watch() connected.
    int count = 0;
};

// Which of the named controls are enabled.
QStringList Enabled(const GuiFixture &f, const QStringList &names)
{
    // The result keeps the order of names, so comparing it to a list checks order as well as
    // membership.
    QStringList on;
    for (const QString &n : names)
        if (f.enabled(n))
            on << n;
    return on;
}

}  // namespace

class WiegandDidoPageTests : public QObject {
    Q_OBJECT
private slots:
    // ---- WIEGAND -------------------------------------------------------------------

    void identificationShowsTheIdThatSetSends()
    {
        LoopFixture lf(kWiegandModule);
        WiegandModel &wie = WiegandModel::attach(lf.f.device);
        // ID 10 is set before open() so that identification fills the serial panels and the first
        // ID box from it.
        lf.f.device.setId(10);
        QVERIFY(lf.open("tsWiegand"));
        QCOMPARE(lf.f.text("pnWieSn1"), QStringLiteral("10010001"));
        QCOMPARE(lf.f.text("pnWieSn4"), QStringLiteral("10010004"));
        QCOMPARE(lf.f.text("edWieId1"), QStringLiteral("0010"));

        lf.f.setText("edWieId2", "9999");
        lf.f.setText("edWieId3", "x");  // not a number: channel 3
        lf.f.click("btnWieID");
        QCOMPARE(lf.f.lastRequest().command, uint16_t(0x0211));
        // IDs as big-endian pairs: 10 = 000A, 9999 = 270F, then 3 from the bad box and 4 from the
        // untouched one.
        QCOMPARE(lf.f.lastRequest().data, QByteArray::fromHex("000A270F00030004"));
        QCOMPARE(wie.channelId(2), uint16_t(9999));
        // The bad box now shows the 3 that was sent.
        QCOMPARE(lf.f.text("edWieId3"), QStringLiteral("0003"));
        QCOMPARE(lf.f.message(), QStringLiteral("Command ok."));

        // An ID that does not fit 16 bits is refused, not sent as another number.
        lf.f.clearRequests();
        lf.f.setText("edWieId4", "-1");
        lf.f.click("btnWieID");
        QVERIFY(lf.f.requests().isEmpty());
        // -1 does not fit 16 bits: nothing is sent and exactly one message box names the text.
        QCOMPARE(lf.f.messageBoxes, QStringList{QStringLiteral("ID: '-1' is not a number from 0 to 65535")});
    }

    void getIdsShowsFourDecimalDigits()
    {
        LoopFixture lf(kWiegandModule);
        WiegandModel &wie = WiegandModel::attach(lf.f.device);
        QVERIFY(lf.open("tsWiegand"));
        // Channels are numbered from 1; 7 shows as "0007", while 65535 keeps its five digits.
        wie.setChannelId(1, 7);
        wie.setChannelId(4, 65535);
        lf.f.click("btnWieGetID");
        // Get sends no data.
        QVERIFY(lf.f.lastRequest().data.isEmpty());
        QCOMPARE(lf.f.text("edWieId1"), QStringLiteral("0007"));
        QCOMPARE(lf.f.text("edWieId4"), QStringLiteral("65535"));
    }

    void modeSetLeavesRUidAsTypedGetRefreshesIt()
    {
        LoopFixture lf(kWiegandModule);
        WiegandModel &wie = WiegandModel::attach(lf.f.device);
        QVERIFY(lf.open("tsWiegand"));
        lf.f.setIndex("cmbWieRS485Mode", 0);
        lf.f.setIndex("cmbWieRS485Bits", 3);
        lf.f.setIndex("cmbWie34", 1);
        lf.f.setChecked("chkWieRUID", true);
        lf.f.click("btnWieMode");
        QCOMPARE(lf.f.lastRequest().command, uint16_t(0x0210));
        // Bytes: ID mode 0, RS485 mode 0, bits 3, W34 1, R-UID 1, then three zeros; the model
        // stores the same record.
        QCOMPARE(lf.f.lastRequest().data, QByteArray::fromHex("0000030101000000"));
        QCOMPARE(wie.modeRecord(), QByteArray::fromHex("0000030101000000"));

        // A module that answers another record: Set refreshes the lists only.
        lf.f.device.setHandler(0x0210, [](const SimRequest &) {
            // Record read as RS485 mode 1, bits 0, W34 0 and R-UID 0.
            return std::optional(SimAnswer{SimStatus::Ok, QByteArray::fromHex("0101000000000000")});
        });
        lf.f.click("btnWieMode");
        QCOMPARE(lf.f.index("cmbWieRS485Mode"), 1);
        QCOMPARE(lf.f.index("cmbWieRS485Bits"), 0);
        QCOMPARE(lf.f.index("cmbWie34"), 0);
        // Set takes the lists from the answer but leaves the R-UID box as typed; only Get
        // refreshes it.
        QVERIFY(lf.f.checked("chkWieRUID"));
        lf.f.click("btnWieGetMode");
        QVERIFY(!lf.f.checked("chkWieRUID"));
    }

    void cardTestShowsEachChannelsReadUntilStop()
    {
        LoopFixture lf(kWiegandModule);
        WiegandModel &wie = WiegandModel::attach(lf.f.device);
        QVERIFY(lf.open("tsWiegand"));
        // Queued reads: a card on channel 1, keys on channel 3, then a read whose mask covers
        // channels 1 and 2.
        wie.pushCard(WiegandModel::channelMask(1), 0x1122334455667788ull);
        wie.pushKeys(WiegandModel::channelMask(3), "1234#");
        wie.pushCard(0x03, 0xABCDull);  // two channels at once: shown nowhere

        const QStringList buttons = {"btnWieID", "btnWieGetID", "btnWieMode", "btnWieGetMode", "btnWieCard",
                                     "pcPort",   "pnFlags",     "btnDefault", "pnReaderCard"};
        const QStringList inputs = {"edWieId1", "edWieId4", "cmbWieRS485Mode", "cmbWieRS485Bits", "cmbWie34",
                                    "chkWieRUID"};
        // Every button is enabled before the run starts.
        QCOMPARE(Enabled(lf.f, buttons), buttons);
        struct Seen {
            QStringList cards;
            QList<int> colours;
            QStringList enabled;
            bool stopShown = false;
        };
        QList<Seen> seen;
        // Each snapshot is taken when a poll reaches the simulator, before its answer, so seen[n]
        // shows the page after n answers.
        lf.watch([&](int count) {
            Seen s;
            for (int n = 1; n <= 4; ++n) {
                s.cards << lf.f.text(QStringLiteral("pnWieCard%1").arg(n));
                s.colours << Colour(lf.f.control(QStringLiteral("pnWieCard%1").arg(n)));
            }
            s.enabled = Enabled(lf.f, buttons + inputs);
            s.stopShown = lf.f.shown("pnStop");
            seen << s;
            // Stop at the fourth poll, which finds nothing left to read.
            if (count == 4)
                lf.stop();
        });
        lf.f.click("btnWieCard");

        // Three reads and one empty poll, then Stop ends the loop within its cycle.
        QCOMPARE(Commands(lf.f.requests()), QList<uint16_t>(4, kPoll));
        for (const QByteArray &d : Data(lf.f.requests()))
            QVERIFY(d.isEmpty());
        const QString card = QStringLiteral("1122334455667788");
        const QString keys = QStringLiteral("KEY : 1234#");
        QCOMPARE(seen[0].cards, (QStringList{"", "", "", ""}));
        QCOMPARE(seen[1].cards, (QStringList{card, "", "", ""}));
        QCOMPARE(seen[2].cards, (QStringList{card, "", keys, ""}));
        // seen[3] equals seen[2] because the two-channel read changes no panel.
        QCOMPARE(seen[3].cards, (QStringList{card, "", keys, ""}));
        for (const Seen &s : seen) {
            QCOMPARE(s.colours, QList<int>(4, kSkyBlue));  // yellow only until the next poll
            QCOMPARE(s.enabled, inputs);                  // buttons, link strip and card type off
            QVERIFY(s.stopShown);
        }

        // After the loop every button and input is enabled again and Stop is hidden.
        QCOMPARE(Enabled(lf.f, buttons + inputs), buttons + inputs);
        QVERIFY(!lf.f.shown("pnStop"));
        QCOMPARE(lf.f.message(), QStringLiteral("Command ok."));
        // The last read stays shown after the run.
        QCOMPARE(lf.f.text("pnWieCard1"), card);
        QVERIFY(!lf.f.window->loopRunning());
    }

    void cardTestWithASilentModuleReportsAnError()
    {
        LoopFixture lf(kWiegandModule);
        QVERIFY(lf.open("tsWiegand"));
        SimFaults silent;
        // The module never answers.
        silent.silent = true;
        lf.f.device.setFaults(silent);
        // Stop is pressed at the first request, so exactly one poll is sent.
        lf.watch([&](int) { lf.stop(); });
        lf.f.click("btnWieCard");
        QCOMPARE(Commands(lf.f.requests()), QList<uint16_t>{kPoll});
        QVERIFY(lf.f.message().startsWith(QStringLiteral("Command error!")));
        // The start button is enabled again after the failed run.
        QVERIFY(lf.f.enabled("btnWieCard"));
    }

    // ---- DI/DO ---------------------------------------------------------------------

    void setDoSendsEveryBoxAlsoHiddenOnes_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QByteArray>("sent");
        // DO16 is the top bit of the big-endian word in bytes 2 and 3; DO1 and DO9 together give
        // 0x0101.
        QTest::newRow("DO16 alone") << QStringList{"chkDO16"} << QByteArray::fromHex("0000800000000000");
        QTest::newRow("DO1 and DO9") << QStringList{"chkDO1", "chkDO9"} << QByteArray::fromHex("0000010100000000");
        QTest::newRow("none") << QStringList{} << QByteArray::fromHex("0000000000000000");
    }
    void setDoSendsEveryBoxAlsoHiddenOnes()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QByteArray, sent);
        LoopFixture lf(0x0101);  // two outputs shown
        DidoModel &io = DidoModel::attach(lf.f.device);
        QVERIFY(lf.open("tsDIDO"));
        // DO16 is hidden on this model, yet its box is still sent.
        QVERIFY(!lf.f.shown("chkDO16"));
        for (const QString &b : boxes)
            lf.f.setChecked(b, true);
        // The Set DO answer carries the inputs as well: with 0x0002, DI1 is off and shows red, DI2
        // is on and shows green.
        io.setInputs(0x0002);
        lf.f.click("btnSetDO");
        QCOMPARE(lf.f.lastRequest().command, uint16_t(0x1001));
        QCOMPARE(lf.f.lastRequest().data, sent);
        // Outputs rebuilt from bytes 2 and 3 of what was sent.
        QCOMPARE(io.outputs(), uint16_t((uint8_t(sent[2]) << 8) | uint8_t(sent[3])));
        QCOMPARE(Colour(lf.f.control("shDI1")), 0xFF0000);
        QCOMPARE(Colour(lf.f.control("shDI2")), 0x00C000);
        QCOMPARE(lf.f.message(), QStringLiteral("Command ok."));
    }

    void noNcRoundTripAndRowButtons()
    {
        LoopFixture lf(kIoModule);
        DidoModel &io = DidoModel::attach(lf.f.device);
        QVERIFY(lf.open("tsDIDO"));
        lf.f.setChecked("chkDI3", true);
        lf.f.click("btnDINONC");  // box 1 unchecked: the whole row
        lf.f.click("btnDONONC");
        lf.f.click("btnDONONC");  // box 1 checked now: the row clears
        lf.f.setChecked("chkLINK16", true);
        lf.f.setIndex("cmbDIMode", 0);
        lf.f.setIndex("cmbDOMode", 1);
        lf.f.click("btnSetDIDONoNc");
        QCOMPARE(lf.f.lastRequest().command, uint16_t(0x1002));
        // Bytes: DI mode 0, DO mode 1, every DI box (FFFF) from the row button, no DO box, LINK16
        // as 0x8000.
        QCOMPARE(lf.f.lastRequest().data, QByteArray::fromHex("0001FFFF00008000"));

        // Record: DI mode 1, DO mode 0, DI1 only, DO boxes 1 and 16 (0x8001), no links.
        io.setNoNcRecord(QByteArray::fromHex("0100000180010000"));
        lf.f.click("btnGetDIDONoNc");
        QCOMPARE(lf.f.index("cmbDIMode"), 1);
        QCOMPARE(lf.f.index("cmbDOMode"), 0);
        QVERIFY(lf.f.checked("chkDI1"));
        QVERIFY(!lf.f.checked("chkDI2"));
        QVERIFY(lf.f.checked("chkDON1"));
        QVERIFY(lf.f.checked("chkDON16"));
        QVERIFY(!lf.f.checked("chkLINK16"));
    }

    void autoTestMirrorsInputsAndAnalogueReadings()
    {
        LoopFixture lf(kAnalogModule);
        DidoModel &io = DidoModel::attach(lf.f.device);
        QVERIFY(lf.open("tsDIDO"));
        // One input word is used per exchange: DI1 alone, then DI1 and DI2.
        io.queueInputs(0x0001);
        io.queueInputs(0x0003);  // DI2 comes on at the second exchange
        io.setAnalogInput(1, 1150);
        io.setAnalogInput(5, 124);
        lf.f.setText("edAutoDelay", "-5");  // no pause at all

        const QStringList controls = {"btnSetDO", "btnAutoDIDO", "edAutoDelay", "pcPort",   "pnFlags",
                                      "btnDefault", "chkDO1",    "chkDO16",     "edAI1"};
        struct Seen {
            QStringList enabled;
            bool noNcShown = true, aiShown = false;
            int lamp1 = 0, lamp2 = 0;
        };
        QList<Seen> seen;
        lf.watch([&](int count) {
            // One snapshot per exchange, taken before the simulator answers.
            seen << Seen{Enabled(lf.f, controls), lf.f.shown("gbDIDONoNc"), lf.f.shown("gbAITest"),
                         Colour(lf.f.control("shDI1")), Colour(lf.f.control("shDI2"))};
            if (count == 2)
                lf.f.setChecked("chkDO16", true);  // the user switches an output
            if (count == 4)
                lf.stop();
        });
        lf.f.click("btnAutoDIDO");

        // The outputs go out on the first cycle and when they change; otherwise the
        // command only reads.
        QCOMPARE(Commands(lf.f.requests()), QList<uint16_t>(4, 0x1005));
        // The outputs go out in full on exchange 1, and DO16's change (0x8000) on exchange 3 after
        // the tick at count 2; exchanges 2 and 4 carry no data.
        QCOMPARE(Data(lf.f.requests()), (QList<QByteArray>{QByteArray::fromHex("0000000000000000"), QByteArray(),
                                                           QByteArray::fromHex("0000800000000000"), QByteArray()}));
        QCOMPARE(io.outputs(), uint16_t(0x8000));
        // After the first answer (0x0001) DI1 shows white and DI2 red; after the second (0x0003)
        // DI2 turns white too.
        QCOMPARE(seen[1].lamp1, 0xFFFFFF);
        QCOMPARE(seen[1].lamp2, 0xFF0000);
        QCOMPARE(seen[2].lamp2, 0xFFFFFF);
        for (const Seen &s : seen) {
            // During the run only the output boxes and the analogue box stay enabled; the NO/NC
            // group is hidden and the analogue group is shown.
            QCOMPARE(s.enabled, (QStringList{"chkDO1", "chkDO16", "edAI1"}));
            QVERIFY(!s.noNcShown);
            QVERIFY(s.aiShown);
        }
        // Channels 1 and 5 show their raw readings with a voltage beside them; channel 2, never
        // set, shows 0.0.
        QCOMPARE(lf.f.text("edAI1"), QStringLiteral("1150"));
        QCOMPARE(lf.f.text("edAV1"), QStringLiteral("10.0"));
        QCOMPARE(lf.f.text("edAI5"), QStringLiteral("124"));
        QCOMPARE(lf.f.text("edAV5"), QStringLiteral("1.0"));
        QCOMPARE(lf.f.text("edAV2"), QStringLiteral("0.0"));

        // Everything back as it was.
        QCOMPARE(Enabled(lf.f, controls), controls);
        QVERIFY(lf.f.shown("gbDIDONoNc"));
        QVERIFY(!lf.f.shown("gbAITest"));
        QVERIFY(!lf.f.shown("pnStop"));
        // The delay text stays as typed.
        QCOMPARE(lf.f.text("edAutoDelay"), QStringLiteral("-5"));
        QCOMPARE(lf.f.message(), QStringLiteral("Command ok."));
    }

    void autoTestSendsAFailedOutputChangeAgain()
    {
        LoopFixture lf(kIoModule);
        QVERIFY(lf.open("tsDIDO"));
        lf.f.setText("edAutoDelay", "0");
        lf.f.setChecked("chkDO2", true);
        SimFaults refused;
        refused.status = SimStatus::DataError;
        // Only the next answer fails, with a data error.
        lf.f.device.setNextFaults(refused);
        lf.watch([&](int count) {
            if (count == 3)
                lf.stop();
        });
        lf.f.click("btnAutoDIDO");

        // The refused output word (DO2, 0x0002) is sent again on the second exchange, and only the
        // third merely reads.
        QCOMPARE(Commands(lf.f.requests()), QList<uint16_t>(3, 0x1001));
        QCOMPARE(Data(lf.f.requests()), (QList<QByteArray>{QByteArray::fromHex("0000000200000000"),
                                                           QByteArray::fromHex("0000000200000000"), QByteArray()}));
        // Not shown as a success: one exchange of the run failed.
        QVERIFY(lf.f.message().startsWith(QStringLiteral("Command error!")));
        QVERIFY(!lf.f.shown("gbAITest"));  // not an analogue model
    }
};

QTEST_MAIN(WiegandDidoPageTests)
#include "wiegand_dido_page_tests.moc"
