/*
 * Keeps the host reference and gives the widget the page's objectName.
 */
#include "page.h"

Page::Page(PageHost &host, const char *objectName, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QLatin1String(objectName));
}
