/*
 * Lets the user send any 16-bit command code, with an optional data block, and shows the device's
 * raw answer as hexadecimal. The click handler reads the code, parses the data only when the Data
 * box is ticked, and stops at the first refusal. Otherwise it asks the host with the free-command
 * timeout and accepts an answer of any length. loadDefaultsWith resets the fields only when it is
 * called with the security page's name.
 */
#include "command_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comm_records.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

CommandPage::CommandPage(PageHost &host, QWidget *parent) : Page(host, "tsCommand", parent)
{
    lblCommand = MakeLabel(this, "lblCommand", QStringLiteral("Command:"));
    edCommand = MakeEdit(this, "edCommand", QStringLiteral("0001"), 4);
    edCommand->setMaximumWidth(80);
    chkData = MakeCheck(this, "chkData", QStringLiteral("Data"));
    edData = MakeEdit(this, "edData", QStringLiteral("00 00 00 00 00 00 00 00"), 64);
    // No length limit here: an answer of more than 32 bytes must show whole, and a
    // line edit would cut a longer text silently.
    edRecvData = MakeReadOnlyEdit(this, "edRecvData");
    btnCommand = MakeButton(this, "btnCommand", QStringLiteral("Command"));

    auto *g = new QGridLayout(ScrollBody(this));
    g->addWidget(lblCommand, 0, 0);
    g->addWidget(edCommand, 0, 1);
    g->addWidget(btnCommand, 0, 2);
    g->addWidget(chkData, 1, 0);
    g->addWidget(edData, 1, 1, 1, 3);
    g->addWidget(edRecvData, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);

    BindGet(this, btnCommand, [this] { btnCommandClick(); });
}

void CommandPage::btnCommandClick()
{
    // Cleared before anything else, so a refused or failed request never leaves an earlier answer
    // on show.
    edRecvData->clear();
    FieldReader r;
    // Read as hexadecimal with 0xFFFF as the limit, so the value always fits the uint16_t cast; a
    // bad text is recorded in r as a refusal.
    const auto code = uint16_t(r.hex("edCommand", S(edCommand), 0xFFFF));
    FreeCommandData data;
    // With the box unticked, or the code already refused, data stays default-constructed and no
    // data text is parsed.
    if (r.ok() && chkData->isChecked()) {
        data = ParseFreeCommandData(S(edData));
        if (!data.error.empty())
            r.refuse(Refusal("edData", data.rule, data.error));
    }
    // Whichever field was refused first is shown, and nothing is sent to the device.
    if (const auto &bad = r.error())
        return host_.ShowRefusal(*bad);
    // When ask yields nothing, edRecvData stays empty from the clear above.
    if (auto a = host_.ask({code, kFreeCommandTimeoutMs}, std::span(data.bytes, data.count), AnyAnswer))
        ShowDevice(edRecvData, Q(HexString(a->data, a->length)));
}

void CommandPage::loadDefaultsWith(const QString &currentPage)
{
    // The SECURITY page's Default also resets the free command.
    if (currentPage != QLatin1String("tsSecurity"))
        return;
    edCommand->setText(QStringLiteral("0001"));
    chkData->setChecked(false);
    edData->setText(QStringLiteral("0000000000000000"));
}
