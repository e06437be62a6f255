/*
 * Lays out the repeater's status group and data-test group side by side. Neither button sends a
 * request: each click only puts the host's NoDeviceCommand text on the message line.
 */
#include "repeater_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/page_layout.h"

RepeaterPage::RepeaterPage(PageHost &host, QWidget *parent) : Page(host, "tsRepeater", parent)
{
    gbRepStatus = MakeGroup(this, "gbRepStatus", QStringLiteral("Status"));
    btnRepStatus = MakeButton(gbRepStatus, "btnRepStatus", QStringLiteral("Get status"));
    lblRepStatus = MakeLabel(gbRepStatus, "lblRepStatus", QStringLiteral("Status:"));
    pnRepStatus = MakePanel(gbRepStatus, "pnRepStatus");
    // The minimum width keeps the status panel readable even though it starts out empty.
    pnRepStatus->setMinimumWidth(120);
    auto *status = new QGridLayout(gbRepStatus);
    status->addWidget(lblRepStatus, 0, 0);
    status->addWidget(pnRepStatus, 0, 1);
    status->addWidget(btnRepStatus, 1, 1);

    gbRepData = MakeGroup(this, "gbRepData", QStringLiteral("Send Data Test"));
    btnRepData = MakeButton(gbRepData, "btnRepData", QStringLiteral("Send data"));
    lblRepData = MakeLabel(gbRepData, "lblRepData", QStringLiteral("Data:"));
    edRepData = MakeEdit(gbRepData, "edRepData", QStringLiteral("5101"), 16);
    edRepData->setMinimumWidth(160);
    auto *data = new QGridLayout(gbRepData);
    data->addWidget(lblRepData, 0, 0);
    data->addWidget(edRepData, 0, 1);
    data->addWidget(btnRepData, 1, 1);

    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbRepStatus, 0, Qt::AlignTop);
    outer->addWidget(gbRepData, 0, Qt::AlignTop);
    outer->addStretch(1);

    // The device has no command for these: the buttons say so and send nothing.
    for (QPushButton *b : {btnRepStatus, btnRepData})
        connect(b, &QPushButton::clicked, this, [this] { host_.ShowMessageLine(false, host_.Text(TextId::NoDeviceCommand)); });
}

// Only the data box has a default to restore, and it matches the text set at construction.
void RepeaterPage::loadDefaults() { edRepData->setText(QStringLiteral("5101")); }
