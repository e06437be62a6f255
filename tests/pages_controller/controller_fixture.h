/*
 * Builds a GuiFixture for the given model and edition and attaches a ControllerModel to its
 * simulated device, so tests can connect, identify, land on one page and check the result message.
 * answerOnce fixes the first answer to one command and then hands requests back to the model.
 */
#pragma once
// A window connected to a simulated door controller, on one of its pages.
#include <QTabWidget>
#include <memory>
#include <QtTest>

#include "controller_model.h"
#include "gui_fixture.h"

struct ControllerFixture {
    explicit ControllerFixture(uint16_t model = 0x8901, ToolEdition edition = ToolEdition::Shipped())
        : f(edition, model)
    {
        ctl = &ControllerModel::attach(f.device);
    }
    bool open(const char *page)
    {
        if (!f.connectTcp() || !f.identify())
            return false;
        f.showPage(QLatin1String(page));
        // Drops the connect and identify exchanges, so the log holds only what the test itself
        // sends.
        f.clearRequests();
        return true;
    }
    bool resultOk() const { return f.message() == f.window->Text(TextId::CommandOk); }
    bool resultError() const { return f.message().startsWith(f.window->Text(TextId::CommandError)); }
    // The next answer to `command` has exactly these data bytes.
    void answerOnce(uint16_t command, const QByteArray &data)
    {
        // Shared by every copy of the handler, so the first use is remembered wherever the lambda
        // is copied.
        auto used = std::make_shared<bool>(false);
        f.device.setHandler(command, [m = ctl, used, data](const SimRequest &r) {
            if (*used)
                return m->handle(r);
            *used = true;
            return std::optional(SimAnswer{0, data});
        });
    }
    void silentOnce()
    {
        SimFaults faults;
        faults.silent = true;
        f.device.setNextFaults(faults);
    }

    GuiFixture f;
    ControllerModel *ctl = nullptr;
};
