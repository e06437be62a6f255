/*
 * Builds the print test page: a data row and a code row, each an edit with its own print button,
 * and a status panel with a Get status button. None of the three buttons sends anything; each one
 * only shows the host's no-device-command message line. loadDefaults puts back the two edits'
 * starting texts.
 */
#include "print_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/page_layout.h"

PrintPage::PrintPage(PageHost &host, QWidget *parent) : Page(host, "tsPrint", parent)
{
    gbPrintData = MakeGroup(this, "gbPrintData", QStringLiteral("Print test"));
    lblPrintData = MakeLabel(gbPrintData, "lblPrintData", QStringLiteral("Data:"));
    edPrintData = MakeEdit(gbPrintData, "edPrintData", QStringLiteral("Print test."));
    btnPrintData = MakeButton(gbPrintData, "btnPrintData", QStringLiteral("Print data"));
    lblPrintCode = MakeLabel(gbPrintData, "lblPrintCode", QStringLiteral("Code:"));
    edPrintCode = MakeEdit(gbPrintData, "edPrintCode", QStringLiteral("0D0A"));
    btnPrintCode = MakeButton(gbPrintData, "btnPrintCode", QStringLiteral("Print code"));
    edPrintData->setMinimumWidth(200);
    auto *data = new QGridLayout(gbPrintData);
    data->addWidget(lblPrintData, 0, 0);
    data->addWidget(edPrintData, 0, 1);
    data->addWidget(btnPrintData, 0, 2);
    data->addWidget(lblPrintCode, 1, 0);
    data->addWidget(edPrintCode, 1, 1);
    data->addWidget(btnPrintCode, 1, 2);

    gbPrintStatus = MakeGroup(this, "gbPrintStatus", QStringLiteral("Status"));
    lblPrintStatus = MakeLabel(gbPrintStatus, "lblPrintStatus", QStringLiteral("Status:"));
    // Starts empty, and no code here writes to it.
    pnPrintStatus = MakePanel(gbPrintStatus, "pnPrintStatus");
    pnPrintStatus->setMinimumWidth(120);
    btnPrintStatus = MakeButton(gbPrintStatus, "btnPrintStatus", QStringLiteral("Get status"));
    auto *status = new QGridLayout(gbPrintStatus);
    status->addWidget(lblPrintStatus, 0, 0);
    status->addWidget(pnPrintStatus, 0, 1);
    status->addWidget(btnPrintStatus, 1, 1);

    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    // AlignTop keeps both groups at their natural height; the final stretch pushes them to the
    // left.
    outer->addWidget(gbPrintData, 0, Qt::AlignTop);
    outer->addWidget(gbPrintStatus, 0, Qt::AlignTop);
    outer->addStretch(1);

    // The device has no command for these: the buttons say so and send nothing.
    for (QPushButton *b : {btnPrintData, btnPrintCode, btnPrintStatus})
        connect(b, &QPushButton::clicked, this, [this] { host_.ShowMessageLine(false, host_.Text(TextId::NoDeviceCommand)); });
}

void PrintPage::loadDefaults()
{
    // The same texts the constructor sets, so loading defaults restores the starting state.
    edPrintData->setText(QStringLiteral("Print test."));
    edPrintCode->setText(QStringLiteral("0D0A"));
}
