#include "trace_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/controls.h"

TracePanel::TracePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnResp"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    g->addWidget(MakeLabel(this, "lblRequest", QStringLiteral("Request:")), 0, 0);
    edRequest = MakeReadOnlyEdit(this, "edRequest");
    g->addWidget(edRequest, 0, 1);
    g->addWidget(MakeLabel(this, "lblResponse", QStringLiteral("Response:")), 1, 0);
    edResponse = MakeReadOnlyEdit(this, "edResponse");
    g->addWidget(edResponse, 1, 1);
}

void TracePanel::showRequest(const QString &text)
{
    edRequest->setText(text);
}

void TracePanel::showResponse(const QString &text)
{
    edResponse->setText(text);
}

void TracePanel::clear()
{
    edRequest->clear();
    edResponse->clear();
}
