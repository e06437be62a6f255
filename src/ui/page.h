#pragma once
// Base of every tab page of pcCommand: a widget named after its page that knows its
// host and can refill its inputs with the page's default values.
#include <QWidget>

#include "page_host.h"

class Page : public QWidget {
    Q_OBJECT
public:
    Page(PageHost &host, const char *objectName, QWidget *parent = nullptr);
    // The Default button: refill the page's inputs; nothing is sent.
    virtual void loadDefaults() {}
    // Called after every identification and language change.
    virtual void refresh() {}

protected:
    PageHost &host_;
};
