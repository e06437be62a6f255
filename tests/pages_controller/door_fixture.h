#pragma once
// A window connected to a simulated door controller that also keeps doors,
// anti-passback and the controller's records, on one of its pages.
#include "controller_fixture.h"
#include "door_model.h"

struct DoorFixture : ControllerFixture {
    explicit DoorFixture(ToolEdition edition = ToolEdition::Shipped())
        : ControllerFixture(0x8901, edition)
    {
        door = &DoorModel::attach(f.device);
    }
    // The next answer to `command` has exactly these data bytes; the door model answers
    // after that.
    void answerOnce(uint16_t command, const QByteArray &data)
    {
        auto used = std::make_shared<bool>(false);
        f.device.setHandler(command, [m = door, used, data](const SimRequest &r) {
            if (*used)
                return m->handle(r);
            *used = true;
            return std::optional(SimAnswer{0, data});
        });
    }
    DoorModel *door = nullptr;
};
