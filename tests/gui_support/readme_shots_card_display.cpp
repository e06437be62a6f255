// README pictures of the card-technology, APDU and DISPLAY pages.
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "apdu_model.h"
#include "card_tech_model.h"
#include "display_model.h"
#include "gui_fixture.h"
#include "readme_shots.h"

namespace {

void ShotsOfTheCardPages(const QString &folder)
{
    // The fixture and the three models it attaches are set up before connectTcp and identify, so
    // the device already holds the data that each page's buttons read back for its picture.
    GuiFixture f(ToolEdition::Shipped(), 0x0122);
    CardTechModel &cards = CardTechModel::attach(f.device);
    ApduModel &apdu = ApduModel::attach(f.device);
    DisplayModel &display = DisplayModel::attach(f.device);
    f.connectTcp();
    f.identify();

    // The block data goes into the model before the read button is clicked, so the read brings it
    // onto the page before the grab.
    cards.setBlock(1, 0, QByteArray::fromHex("43617264203030303132333435360A0D"));
    f.showPage(QStringLiteral("tsMifare"));
    f.click(QStringLiteral("btnM1Read"));
    ReadmeShots::save(f, folder, "mifare.png");

    cards.setVicinityUid(QByteArray::fromHex("E0040150A1B2C3D4"));
    cards.setVicinityBlock(0, QByteArray::fromHex("11223344"));
    cards.setVicinityBlock(1, QByteArray::fromHex("55667788"));
    f.showPage(QStringLiteral("ts15693"));
    f.click(QStringLiteral("btn15693Read"));
    ReadmeShots::save(f, folder, "iso15693.png");

    // The block test with two cards read, taken while it runs.
    f.showPage(QStringLiteral("tsMifareBlock"));
    // Both cards are presented before the run starts, so the polls of this run can find them.
    cards.presentMifare(0x00000000A1B2C3D4ull);
    cards.presentMifare(0x0000000055AA1234ull);
    // Emptying the request log makes the size check in the handler below count only requests made
    // after this point.
    f.clearRequests();
    // The handler captures f and folder by reference and is bound to the device as context. On the
    // request that brings the log to nine it saves the picture and clicks Stop, so the picture
    // shows the test mid-run.
    QObject::connect(&f.device, &SimDevice::requestReceived, &f.device, [&f, &folder](const SimRequest &) {
        if (f.requests().size() == 9) {  // the poll after both cards
            ReadmeShots::save(f, folder, "mifare_block.png");
            f.control<QAbstractButton>(QStringLiteral("btnStop"))->click();
        }
    });
    f.click(QStringLiteral("btnRunReadBlock"));
    // Removing every requestReceived connection to the device keeps the handler from acting on
    // requests sent by the APDU and DISPLAY pages after it.
    QObject::disconnect(&f.device, &SimDevice::requestReceived, &f.device, nullptr);

    f.showPage(QStringLiteral("tsAPDU"));
    // Each answer is set before the click that asks for it: the UID answer before the UID button,
    // then the queued answer before the RATS button.
    apdu.setUidAnswer(QByteArray::fromHex("0407A1B2C3D4E580"));
    f.click(QStringLiteral("btnISO14443A_UID"));
    apdu.pushAnswer(QByteArray::fromHex("0578807002"));
    f.click(QStringLiteral("btnSendRATS"));
    ReadmeShots::save(f, folder, "apdu.png");

    f.showPage(QStringLiteral("tsDisplay"));
    display.setText(0, QString::fromUtf8("歡迎 WELCOME"));
    f.click(QStringLiteral("btnGetTitle"));
    ReadmeShots::save(f, folder, "display.png");
}

// runAll orders families by this registered name, which need not match the file's name.
const ReadmeShots shots("reader_cards", &ShotsOfTheCardPages);

}  // namespace
