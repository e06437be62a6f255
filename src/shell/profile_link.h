#pragma once
// The window's way to the device for the profile steps: the same exchange engine the
// pages use, so every record read or written shows in the trace; Stop, the window's
// close and a lost link end the steps before their next exchange.
#include "profile/profile.h"

class PageHost;

class WindowProfileLink : public ProfileLink {
public:
    explicit WindowProfileLink(PageHost &host) : host_(host) {}

    ProfileAnswer ask(uint16_t command, const QByteArray &data) override;
    bool stopRequested() override;
    void progress(int done, int total, const QString &record) override;

    // Whether an exchange found the link gone.
    bool lost() const { return lost_; }

private:
    PageHost &host_;
    bool lost_ = false;
};
