#pragma once
// What a tab page may ask of the window it lives in. Pages depend on this interface,
// not on MainWindow, so each page stays a thin view over its records file.
#include <QString>
#include <cstdint>

#include "link/exchange.h"
#include "tool_edition.h"
#include "ui_text.h"

class QWidget;

class PageHost {
public:
    virtual ~PageHost() = default;

    virtual Exchange &exchange() = 0;
    // The exchange of the device protocol (see Exchange::SendCommand).
    int SendCommand(uint16_t command, const uint8_t *data, int timeoutMs, int length)
    {
        return exchange().SendCommand(command, data, timeoutMs, length);
    }
    const ResponseBuffer &response() { return exchange().response(); }

    // The result line: "Command ok." on green or "Command error!" (+ detail) on yellow,
    // cleared 3 seconds after the last write.
    virtual void ShowResult(bool ok) = 0;
    virtual void ShowMessageLine(bool ok, const QString &text) = 0;
    // The status box on the right of the message bar.
    virtual void ShowStatus(const QString &text) = 0;
    // The toolkit's conversion message ("'%s' is not a valid integer value"), modal.
    virtual void ShowConversionError(const QString &text) = 0;

    virtual QString Text(TextId id) const = 0;
    virtual int LanguageIndex() const = 0;
    virtual uint16_t IdentifiedModel() const = 0;
    virtual const ToolEdition &Edition() const = 0;

    // The whole window, for finding controls of other pages by objectName.
    virtual QWidget *Root() = 0;

    // Option panel values the commands read besides the frame options.
    virtual QString SerialNumberText() const = 0;  // edSN
    virtual bool IsDirect() const = 0;             // rbMdNone checked
    virtual void SetSerialNumberText(const QString &text) = 0;
    virtual void SetDeviceIdText(const QString &text) = 0;  // edID

    // Long-running loops: BeginLoop clears StopRequest, sets LoopRunning, shows the stop
    // panel and disables the link strip, the option panel and every control of the page
    // except those listed; EndLoop restores exactly what BeginLoop changed.
    virtual void BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled = {}) = 0;
    virtual void EndLoop() = 0;
    bool StopRequested() { return exchange().StopRequest; }
    // True while the window is closing or the link was closed: loops end at once.
    virtual bool LoopMustEnd() = 0;
    static void Pause(int ms) { Exchange::Pause(ms); }

    // Hides the device pages before a device is identified.
    virtual void ResetPages(bool selectCommon) = 0;
    // Identify: command 0x0001, the identity panels, the model's pages, then the
    // "Get Version" action of tsCommon (its slot btnGetVersionClick); reports through
    // ShowResult.
    virtual void RunIdentify() = 0;
    // Runs a public slot of another page by name (e.g. "tsCommon", "btnGetSNClick"), for
    // buttons that share a handler across pages. Returns false when there is no such
    // page or slot.
    virtual bool InvokePageSlot(const char *page, const char *slot) = 0;
};
