#pragma once
// Base of the CONTROLLER page's sub-pages: a named widget that asks the device through
// the page's host. Each sub-page owns its controls and handlers in a file pair of its
// own; ControllerPage only composes them.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>

#include "ui/page_host.h"

// No Q_OBJECT: it adds no signals or slots; each sub-page class has its own.
class ControllerSubpage : public QWidget {
public:
    ControllerSubpage(PageHost &host, const char *objectName, QWidget *parent = nullptr)
        : QWidget(parent), host_(host)
    {
        setObjectName(QLatin1String(objectName));
    }

protected:
    // A field typed wrong: the conversion message, and true (nothing is sent).
    bool refused(const std::optional<FieldError> &bad)
    {
        if (bad)
            host_.ShowConversionError(*bad);
        return bad.has_value();
    }
    // A command whose answer only has to be this long: the result line says the rest.
    void askForLength(uint16_t command, std::span<const uint8_t> request, size_t answerLength)
    {
        host_.ask(command, request, AnswerOfLength{answerLength});
    }

    PageHost &host_;
};
