/*
 * Wraps a page in a frameless scroll area that fills it, and returns the inner body for the
 * caller's controls.
 */
#include "page_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget *ScrollBody(QWidget *page)
{
    auto *area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's size and scrolls only below its minimum.
    area->setWidgetResizable(true);
    auto *body = new QWidget;
    body->setObjectName(page->objectName() + QStringLiteral("Body"));
    area->setWidget(body);
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(area);
    return body;
}
