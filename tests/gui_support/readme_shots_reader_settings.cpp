// The README's pictures of KEYPAD, SECURITY, WIEGAND, DI/DO and FINGERPRINT.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "dido_model.h"
#include "fingerprint_model.h"
#include "gui_fixture.h"
#include "readme_shots.h"
#include "reader_modules.h"
#include "security_model.h"
#include "wiegand_model.h"

namespace {

// Three fixtures, one per model code, in turn: the reader pages sharing one link, then DI/DO with
// its auto test, then the fingerprint template.
void Shots(const QString &folder)
{
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0311);
        // The reader modules and the Wiegand model are attached before connecting, so keypad,
        // security and Wiegand requests all find a model to answer them.
        AttachReaderModules(f.device);
        WiegandModel &wie = WiegandModel::attach(f.device);
        f.device.setPin(0x00AB);
        f.connectTcp();
        f.identify();

        f.showPage(QStringLiteral("tsKeypad"));
        f.click(QStringLiteral("btnGetKeypad"));
        f.click(QStringLiteral("btnGetPinError"));
        ReadmeShots::save(f, folder, "keypad.png");

        f.showPage(QStringLiteral("tsSecurity"));
        f.click(QStringLiteral("btnGetPIN"));
        ReadmeShots::save(f, folder, "security.png");

        // The card test with a read on channel 1 and keys on channel 3, taken while a
        // read is still lit.
        f.showPage(QStringLiteral("tsWiegand"));
        // Card and keys are queued before the test starts, on channel masks built from the channel
        // numbers 1 and 3.
        wie.pushCard(WiegandModel::channelMask(1), 0x00A1B2C3D4ull);
        wie.pushKeys(WiegandModel::channelMask(3), "1234#");
        // Counts the requests that reach the device from here on; it outlives the handler's use
        // because both stay in this block.
        int polls = 0;
        // The second request arms a 200 ms timer. Because polls keeps counting past 2, the timer
        // is armed only once, and the connection ends when the device, its context, goes.
        QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [&](const SimRequest &) {
            if (++polls == 2)
                QTimer::singleShot(200, [&] {
                    ReadmeShots::save(f, folder, "wiegand_card_test.png");
                    f.control<QAbstractButton>("btnStop")->click();
                });
        });
        f.click(QStringLiteral("btnWieCard"));
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0303);
        DidoModel &io = DidoModel::attach(f.device);
        io.setInputs(0x0A05);
        // Analog inputs 1 to 6 take raw[ch - 1]: channel 1 gets 1150 and channel 6 gets 2480.
        const uint16_t raw[] = {1150, 575, 0, 230, 124, 2480};
        for (int ch = 1; ch <= 6; ++ch)
            io.setAnalogInput(ch, raw[ch - 1]);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsDIDO"));
        // DO3 and DO8 are ticked before Set, so the static picture shows those outputs set.
        f.setChecked(QStringLiteral("chkDO3"), true);
        f.setChecked(QStringLiteral("chkDO8"), true);
        f.click(QStringLiteral("btnSetDO"));
        ReadmeShots::save(f, folder, "dido.png");
        // The timer is armed before the auto test is clicked. 600 ms later it grabs the running
        // test and clicks Stop.
        QTimer::singleShot(600, [&] {
            ReadmeShots::save(f, folder, "dido_auto_test.png");
            f.control<QAbstractButton>("btnStop")->click();
        });
        f.click(QStringLiteral("btnAutoDIDO"));
    }
    {
        GuiFixture f(ToolEdition::Shipped(), 0x0131);
        FingerprintModel &reader = FingerprintModel::attach(f.device);
        // Slot 12 is filled enrolled, of the normal kind, with the template the model makes for
        // slot 12.
        FingerprintModel::Slot slot;
        slot.enrolled = true;
        slot.kind = FingerprintModel::kNormal;
        slot.uid = 0x1234;
        slot.templ = FingerprintModel::enrolledTemplate(12);
        reader.setSlot(12, slot);
        f.connectTcp();
        f.identify();
        f.showPage(QStringLiteral("tsFingerprint"));
        // The scroll bar picks the same slot number 12 that was filled above, so Get Template
        // fetches the enrolled one.
        f.control<QScrollBar>("sbFingerNo")->setValue(12);
        f.click(QStringLiteral("btnGetTemplate"));
        ReadmeShots::save(f, folder, "fingerprint.png");
    }
}

// Registers these pictures under the family name readerpages2.
const ReadmeShots shots("readerpages2", &Shots);

}  // namespace
