#pragma once
// gen2ctl profile save / diff / apply: a device's settings records to a file, the
// difference between a file and the device, and the file written to the device with
// every record read back.
#include <memory>

#include "ctl_session.h"
#include "profile/profile.h"

// The profile steps over a gen2ctl session: one exchange per ask, Ctrl-C as Stop,
// progress on standard error.
class CtlProfileLink : public ProfileLink {
public:
    CtlProfileLink(CtlSession &session, const char *what);
    ~CtlProfileLink() override;
    ProfileAnswer ask(uint16_t command, const QByteArray &data) override;
    bool stopRequested() override { return CtlInterrupt::requested(); }
    void progress(int done, int total, const QString &record) override;

private:
    CtlSession &s_;
    const char *what_;
    std::unique_ptr<CtlProgress> bar_;
};

// The whole profile command: the file read and checked, then the link opened.
int RunProfile(const CtlOptions &options, CtlIo &io);
