#pragma once
// What one page offers the others. A page implements the interface; the window finds
// it by type when it builds the pages and hands it out through PageHost, so no page
// names another page or its controls.
#include <QString>

// The COMMON page's actions, which buttons of other pages (FACTORY) and identification
// run too.
class CommonActions {
public:
    virtual ~CommonActions() = default;
    virtual void getDevice() = 0;   // btnGetSN: identify the device
    virtual void getVersion() = 0;  // btnGetVersion
    virtual void initial() = 0;     // btnInitial
    virtual void netSave() = 0;     // btnNetSave2
    virtual void netClear() = 0;    // btnNetFactory2
};

// The mark of Initial on the FACTORY page (pnInitial2).
enum class InitialMark { None, Busy, Ok, Error };

// What the FACTORY page adds to COMMON's Initial: the waits for a device that restarts
// into a language or clock setup, and its own result mark.
class InitialFollowUp {
public:
    virtual ~InitialFollowUp() = default;
    virtual bool setClockAfterInitial() const = 0;  // chkSetClock
    virtual bool languageAfterInitial() const = 0;  // chkLanguage
    virtual void showInitial(InitialMark mark) = 0;
    // Identification starts: both Initial marks (pnInitial2, pnInitial3) go blank.
    virtual void clearInitialMarks() = 0;
};

// The AES-128 key text the requests use, from the page that edits it.
class AesKeySource {
public:
    virtual ~AesKeySource() = default;
    virtual QString aesKeyText() const = 0;
};

// The card UID typed on the CARD page (edCardAddUID): the per-card anti-passback
// commands of the CONTROLLER page address that card.
class CardUidSource {
public:
    virtual ~CardUidSource() = default;
    virtual QString cardUidText() const = 0;
};

// The CONTROLLER page's anti-passback reset-time read (btnGetApbReset), which the Nova
// Controller page's time-zone "Get" runs as well; it fills the CONTROLLER page.
class ApbResetTimeRead {
public:
    virtual ~ApbResetTimeRead() = default;
    virtual void getApbResetTime() = 0;
};
