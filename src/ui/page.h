#pragma once
// Base of every tab page of pcCommand: a widget named after its page that knows its
// host and nothing else of the window.
//
// A page is one class in src/pages/<family>/<name>_page.{h,cpp} over its Qt-free
// records in <name>_records.{h,cpp}; it includes the page kit (src/ui) and its own
// records, never another page or the window. Its controls are members named as their
// objectName, made with the factories of controls.h. A handler reads the controls into
// the records' form, builds the request, asks the device and shows the answer:
//
//   void KeypadPage::btnGetKeypadClick()
//   {
//       if (auto v = host_.ask(kKeypad, DecodeKeypad))  // send, decode, result line
//           showKeypad(*v);
//   }
//
//   void KeypadPage::btnSetKeypadClick()
//   {
//       uint8_t rec[kKeypadRecordSize];
//       if (const auto bad = BuildKeypad(keypadForm(), rec))  // a field that does not fit
//           return host_.ShowConversionError(*bad);
//       if (auto v = host_.ask(kKeypad, rec, DecodeKeypad))   // the device answers the record
//           showKeypad(*v);
//   }
//
// A records builder that returns a RequestRecord goes to ask as it is: a refused
// request is not sent. Answers that are only checked use the records' std::optional<
// Accepted> decoders, AnswerOfLength(n) or AnyAnswer; a decoded value with `bool
// accepted` reports a refusal as "Command error!" (see device_ask.h). An action of
// several exchanges holds `const PageBusy busy = host_.keepBusy();` until its last
// exchange; a loop runs between BeginLoop and EndLoop and checks StopRequested() and
// LoopMustEnd() at least every 50 ms.
#include <QWidget>

#include "page_host.h"

class Page : public QWidget {
    Q_OBJECT
public:
    Page(PageHost &host, const char *objectName, QWidget *parent = nullptr);
    // The Default button on this page: refill the page's inputs; nothing is sent.
    virtual void loadDefaults() {}
    // The Default button on another page (by objectName) whose defaults include some of
    // this page's inputs.
    virtual void loadDefaultsWith(const QString &currentPage) { (void)currentPage; }
    // Called after every identification and language change.
    virtual void refresh() {}
    // The device's identity changed (see device_identity.h).
    virtual void identityChanged(const DeviceIdentity &identity, IdentityChange change)
    {
        (void)identity;
        (void)change;
    }
    // A loop on another page locks (or gives back) a part of this page.
    virtual void lockForLoop(LoopLock lock, bool locked)
    {
        (void)lock;
        (void)locked;
    }

protected:
    PageHost &host_;
};
