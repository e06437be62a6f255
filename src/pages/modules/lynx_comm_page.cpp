/*
 * Builds the TX/RX Test tab, which has two rows, each with a hex TX box, a send button and a
 * read-only RX box. Both handlers parse the typed hex with BuildLynxRadioData; when that fails
 * they show the conversion error and send nothing. Otherwise they clear the matching RX box and
 * show any answer's bytes in hexadecimal. The One row goes through host_.ask with the radio-send
 * command and accepts any answer. The All row sends the bytes as raw data through askRaw and
 * reports the outcome itself.
 */
#include "lynx_comm_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lynx_records.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_host.h"

LynxCommPage::LynxCommPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxComm"));
    gbLynxComm = MakeGroup(this, "gbLynxComm", QStringLiteral("Lynx Test Direct COM"));
    auto *g = gbLynxComm;
    lblLynxTxDataOne = MakeLabel(g, "lblLynxTxDataOne", QStringLiteral("TX Data:"));
    edLynxTxDataOne = MakeEdit(g, "edLynxTxDataOne", QStringLiteral("0602E824FC030600"));
    lblLynxRxDataOne = MakeLabel(g, "lblLynxRxDataOne", QStringLiteral("RX Data:"));
    edLynxRxDataOne = MakeReadOnlyEdit(g, "edLynxRxDataOne");
    btnLynxTxOne = MakeButton(g, "btnLynxTxOne", QStringLiteral("Send TX Data One"));
    lblLynxTxData = MakeLabel(g, "lblLynxTxData", QStringLiteral("TX Data:"));
    edLynxTxData = MakeEdit(g, "edLynxTxData", QStringLiteral("02E824FC0306"));
    lblLynxRxData = MakeLabel(g, "lblLynxRxData", QStringLiteral("RX Data:"));
    edLynxRxData = MakeReadOnlyEdit(g, "edLynxRxData");
    btnLynxTxAll = MakeButton(g, "btnLynxTxAll", QStringLiteral("Send TX Data All"));
    // The four boxes share one minimum width so long hex strings stay readable and the rows line
    // up.
    for (QLineEdit *e : {edLynxTxDataOne, edLynxRxDataOne, edLynxTxData, edLynxRxData})
        e->setMinimumWidth(360);

    auto *grid = new QGridLayout(g);
    grid->addWidget(lblLynxTxDataOne, 0, 0);
    grid->addWidget(edLynxTxDataOne, 0, 1);
    grid->addWidget(btnLynxTxOne, 0, 2);
    grid->addWidget(lblLynxRxDataOne, 1, 0);
    grid->addWidget(edLynxRxDataOne, 1, 1);
    grid->addWidget(lblLynxTxData, 2, 0);
    grid->addWidget(edLynxTxData, 2, 1);
    grid->addWidget(btnLynxTxAll, 2, 2);
    grid->addWidget(lblLynxRxData, 3, 0);
    grid->addWidget(edLynxRxData, 3, 1);
    // The empty column 3 takes all spare width, keeping the label, box and button columns packed
    // to the left.
    grid->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(gbLynxComm);
    v->addStretch(1);

    connect(btnLynxTxOne, &QPushButton::clicked, this, &LynxCommPage::btnLynxTxOneClick);
    connect(btnLynxTxAll, &QPushButton::clicked, this, &LynxCommPage::btnLynxTxAllClick);
}

void LynxCommPage::btnLynxTxOneClick()
{
    LynxRadioData d;
    // The control name is passed so the conversion error can name the box that was typed wrong.
    if (const auto bad = BuildLynxRadioData("edLynxTxDataOne", S(edLynxTxDataOne), d))
        return host_.ShowConversionError(*bad);
    // The box shows this exchange's answer or nothing.
    edLynxRxDataOne->clear();
    // Only d.size bytes of d.bytes are sent. AnyAnswer lets any reply count as an answer to
    // display.
    if (const auto a = host_.ask({kLynxRadioSend, kLynxRadioTimeoutMs}, {d.bytes.data(), d.size}, AnyAnswer))
        ShowDevice(edLynxRxDataOne, Q(HexString(a->data, a->length)));
}

void LynxCommPage::btnLynxTxAllClick()
{
    LynxRadioData d;
    if (const auto bad = BuildLynxRadioData("edLynxTxData", S(edLynxTxData), d))
        return host_.ShowConversionError(*bad);
    // Clearing first means a failed exchange leaves the box empty rather than showing an older
    // answer.
    edLynxRxData->clear();
    const auto a = host_.askRaw({d.bytes.data(), d.size}, kLynxRadioTimeoutMs);
    if (a)
        ShowDevice(edLynxRxData, Q(HexString(a->data, a->length)));
    // Success here only means an answer came back; its contents are not checked.
    host_.ShowResult(a.has_value());
}
