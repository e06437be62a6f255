#include "command_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comm_records.h"
#include "ui/controls.h"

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

    auto *g = new QGridLayout(this);
    g->addWidget(lblCommand, 0, 0);
    g->addWidget(edCommand, 0, 1);
    g->addWidget(btnCommand, 0, 2);
    g->addWidget(chkData, 1, 0);
    g->addWidget(edData, 1, 1, 1, 3);
    g->addWidget(edRecvData, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);

    connect(btnCommand, &QPushButton::clicked, this, &CommandPage::btnCommandClick);
}

void CommandPage::btnCommandClick()
{
    edRecvData->clear();
    const uint16_t code = FreeCommandCode(edCommand->text().toStdString());
    FreeCommandData data;
    if (chkData->isChecked()) {
        data = ParseFreeCommandData(edData->text().toLatin1().toStdString());
        if (!data.error.empty()) {
            host_.ShowConversionError(QString::fromStdString(ConversionMessage(data.error)));
            return;
        }
    }
    bool ok = host_.SendCommand(code, data.count ? data.bytes : nullptr, kFreeCommandTimeoutMs,
                                int(data.count)) == 1;
    if (ok) {
        const ResponseBuffer &r = host_.response();
        edRecvData->setText(QString::fromStdString(HexString(r.data, r.dataLength)));
    }
    host_.ShowResult(ok);
}
