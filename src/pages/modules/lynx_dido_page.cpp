/*
 * Builds the DI/DO tab, which drives the transceiver's two outputs and reads its four inputs. Set
 * DO builds one request per output and sends them in turn, with a wait after each, then reads the
 * outputs back through getOutputs. Get DO uses the same getOutputs to tick the two boxes from the
 * decoded answer. Get DI paints one 22-pixel panel per input, green when on and red when off. The
 * PageBusy held by Set DO lasts across all three exchanges.
 */
#include "lynx_dido_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "lynx_records.h"
#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_host.h"

namespace {
constexpr int kRed = 0xFF0000;
constexpr int kLampGreen = 0x00C000;
}  // namespace

LynxDiDoPage::LynxDiDoPage(PageHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("tsLynxDIDO"));
    chkLynxDo1 = MakeCheck(this, "chkLynxDo1", QStringLiteral("DO1"));
    chkLynxDo2 = MakeCheck(this, "chkLynxDo2", QStringLiteral("DO2"));
    btnLynxSetDo = MakeButton(this, "btnLynxSetDo", QStringLiteral("Set DO"));
    btnLynxGetDo = MakeButton(this, "btnLynxGetDo", QStringLiteral("Get DO"));
    btnLynxGetDi = MakeButton(this, "btnLynxGetDi", QStringLiteral("Get DI"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(chkLynxDo1, 0, 0);
    grid->addWidget(chkLynxDo2, 0, 1);
    grid->addWidget(btnLynxSetDo, 0, 4);
    grid->addWidget(btnLynxGetDo, 0, 5);
    // Index i maps to input i + 1, so the labels read DI1 to DI4, and the panels in shLynxDi are
    // filled in the same order Get DI paints them.
    for (int i = 0; i < 4; ++i) {
        const QByteArray lbl = "lblLynxDi" + QByteArray::number(i + 1);
        const QByteArray sh = "shLynxDi" + QByteArray::number(i + 1);
        lblLynxDi[size_t(i)] = MakeLabel(this, lbl.constData(), QStringLiteral("DI%1").arg(i + 1));
        shLynxDi[size_t(i)] = MakePanel(this, sh.constData(), QString());
        shLynxDi[size_t(i)]->setFixedSize(22, 22);
        shLynxDi[size_t(i)]->setMinimumWidth(22);
        auto *cell = new QHBoxLayout;
        cell->addWidget(shLynxDi[size_t(i)]);
        cell->addWidget(lblLynxDi[size_t(i)]);
        grid->addLayout(cell, 1, i);
    }
    grid->addWidget(btnLynxGetDi, 1, 5);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(6, 1);

    connect(btnLynxSetDo, &QPushButton::clicked, this, &LynxDiDoPage::btnLynxSetDoClick);
    BindGet(this, btnLynxGetDo, [this] { btnLynxGetDoClick(); });
    connect(btnLynxGetDi, &QPushButton::clicked, this, &LynxDiDoPage::btnLynxGetDiClick);
}

void LynxDiDoPage::getOutputs()
{
    // When no decodable answer arrives, the two boxes keep their current ticks.
    if (const auto v = host_.ask(kLynxOutputs, DecodeLynxOutputs)) {
        ShowDevice(chkLynxDo1, v->do1);
        ShowDevice(chkLynxDo2, v->do2);
    }
}

void LynxDiDoPage::btnLynxSetDoClick()
{
    // The guard lives until the end of the handler, so the pages stay disabled through both sends
    // and the read-back.
    const PageBusy busy = host_.keepBusy();
    LynxDoRequests req;
    BuildLynxDoSet(chkLynxDo1->isChecked(), chkLynxDo2->isChecked(), req);
    // Each output's own exchange decides nothing: the read-back shows what the radio
    // took, and its success is the action's.
    for (const uint8_t *one : {req.do1, req.do2}) {
        host_.SendCommand(kLynxOutputs, one, 0, int(kLynxRecordSize));
        // A failed wait reports failure and returns at once, skipping the other output's send and
        // the read-back.
        if (!host_.Wait(2 * kLynxDoPauseMs))
            return host_.ShowResult(false);
    }
    // The read-back runs only after both outputs were sent and both waits succeeded.
    getOutputs();
}

void LynxDiDoPage::btnLynxGetDoClick()
{
    getOutputs();
}

void LynxDiDoPage::btnLynxGetDiClick()
{
    if (const auto v = host_.ask(kLynxInputs, DecodeLynxInputs))
        for (size_t i = 0; i < v->size(); ++i)
            SetBackground(shLynxDi[i], (*v)[i] ? kLampGreen : kRed);
}
