/*
 * Builds a two-row grid with the request on row 0 and the response on row 1. Each row has a
 * caption, a read-only edit in column 1 and a right-aligned time label in column 2. showRequest
 * and showResponse set the text and stamp it with the local time; clear blanks all four.
 */
#include "trace_panel.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/controls.h"

namespace {
QString TimeText(const QDateTime &when)
{
    // Converted to local time first, so a UTC stamp shows the user's clock, with milliseconds
    // always in three digits, as in 09:05:07.042.
    return when.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}
}  // namespace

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
    lblRequestTime = MakeLabel(this, "lblRequestTime", QString());
    lblResponseTime = MakeLabel(this, "lblResponseTime", QString());
    for (QLabel *l : {lblRequestTime, lblResponseTime}) {
        l->setFixedWidth(88);  // "00:00:00.000" in the window's 12-pixel type
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    g->addWidget(lblRequestTime, 0, 2);
    g->addWidget(lblResponseTime, 1, 2);
}

void TracePanel::showRequest(const QString &text, const QDateTime &when)
{
    edRequest->setText(text);
    // An empty text also blanks its time label, so no time stands beside an empty box.
    lblRequestTime->setText(text.isEmpty() ? QString() : TimeText(when));
}

void TracePanel::showResponse(const QString &text, const QDateTime &when)
{
    edResponse->setText(text);
    lblResponseTime->setText(text.isEmpty() ? QString() : TimeText(when));
}

void TracePanel::clear()
{
    edRequest->clear();
    edResponse->clear();
    lblRequestTime->clear();
    lblResponseTime->clear();
}
