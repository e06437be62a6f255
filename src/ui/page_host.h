#pragma once
// What a tab page may ask of the window it lives in. Pages depend on this interface,
// not on the window's classes, so each page stays a thin view over its records file.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "device_ask.h"
#include "device_identity.h"
#include "link/exchange.h"
#include "link/text_convert.h"
#include "fields.h"
#include "tool_edition.h"
#include "ui_text.h"

class AesKeySource;
class ApbResetTimeRead;
class CardUidSource;
class CommonActions;
class InitialFollowUp;
class QWidget;

// What a loop locks on other pages besides its own controls.
enum class LoopLock { ReaderCardMode };  // pnReaderCard: the card type must not change

// The production run's part of the stop panel: the four lamps and the checks.
enum class RunLamp { Message, Status, Serial, Card };  // pnAMsg, pnAStatus, pnASN, pnAID
struct RunChecks {
    bool serial = true;    // chkASN
    bool card = true;      // chkAID
    QString expectedCard;  // edAID
};

class PageBusy;

class PageHost {
public:
    virtual ~PageHost() = default;

    // ---- Asking the device -------------------------------------------------------
    virtual Exchange &exchange() = 0;

    // Sends the command with the request record, decodes the answer with `decode` and
    // reports on the result line: "Command ok." when the answer decoded (and, for a
    // value with a verdict, the device accepted), "Command error!" with the reason
    // otherwise. Returns the decoded value (nullopt when the exchange failed or the
    // answer did not fit); a refusal is returned too, for the page to show.
    template <class Decode>
    auto ask(AskCommand command, std::span<const uint8_t> request, Decode &&decode)
        -> std::invoke_result_t<Decode &, const uint8_t *, size_t>
    {
        std::invoke_result_t<Decode &, const uint8_t *, size_t> value;
        if (exchange().send(command.code, request.data(), command.timeoutMs, int(request.size())) ==
            ExchangeResult::Ok)
            value = decode(response().data, size_t(response().dataLength));
        ShowResult(value.has_value() && AcceptedByDevice(*value));
        return value;
    }
    template <class Decode>
    auto ask(AskCommand command, Decode &&decode)
    {
        return ask(command, std::span<const uint8_t>(), std::forward<Decode>(decode));
    }
    // A request the records built from typed values: one that was refused is not sent
    // (the conversion message, or "Command error!" for a request too long or a list
    // item that names nothing) and gives nullopt.
    template <size_t N, class Decode>
    auto ask(AskCommand command, const RequestRecord<N> &record, Decode &&decode)
        -> std::invoke_result_t<Decode &, const uint8_t *, size_t>
    {
        if (!record.ok()) {
            if (record.refusal)
                ShowRefusal(*record.refusal);
            else if (record.error == RequestError::Conversion)
                ShowConversionError(QString::fromStdString(record.conversionMessage()));
            else
                ShowMessageLine(false, Text(TextId::CommandError));
            return {};
        }
        return ask(command, std::span<const uint8_t>(record.data(), record.size), std::forward<Decode>(decode));
    }

    // A plain exchange without a result line, for follow-ups whose outcome does not
    // change the action's (1 on success, 0 on failure; the answer is in response()).
    int SendCommand(uint16_t command, const uint8_t *data, int timeoutMs, int length)
    {
        return exchange().SendCommand(command, data, timeoutMs, length);
    }
    const ResponseBuffer &response() { return exchange().response(); }

    // An unframed exchange of text (a module's radio chip takes "at+..." lines): the
    // bytes as they are, the answer's time-out and the settling time before the answer
    // is read. With `complete`, the read goes on until it says the answer is whole or the
    // time-out ends (an answer delivered in pieces); without, the first bytes are the
    // answer. No result line: the page reports once for all its lines. The answer's
    // bytes are in rawAnswer() until the next exchange.
    ExchangeResult sendRaw(std::string_view bytes, int timeoutMs, int settleMs,
                           Exchange::RawAnswerComplete complete = nullptr)
    {
        return exchange().sendRaw(reinterpret_cast<const uint8_t *>(bytes.data()), int(bytes.size()),
                                  timeoutMs, settleMs, complete);
    }
    AnswerBytes rawAnswer() { return AnswerBytes{exchange().rxFrame(), exchange().rxCount()}; }
    // One unframed exchange whose first bytes back are the answer (the radio's "All"
    // buttons): the answer's bytes, valid until the next exchange, or nullopt when
    // nothing came back within timeoutMs. No result line.
    std::optional<AnswerBytes> askRaw(std::span<const uint8_t> data, int timeoutMs)
    {
        if (exchange().sendRaw(data.data(), int(data.size()), timeoutMs, 0, nullptr) != ExchangeResult::Ok)
            return std::nullopt;
        return rawAnswer();
    }

    // An action of several exchanges (or an exchange and a wait) keeps the pages
    // disabled until its last exchange has returned: hold the returned value for it.
    [[nodiscard]] PageBusy keepBusy();

    // ---- What the user sees ------------------------------------------------------
    // The result line: "Command ok." on green or "Command error!" (+ the device's
    // status) on yellow, cleared 3 seconds after the last write.
    virtual void ShowResult(bool ok) = 0;
    virtual void ShowMessageLine(bool ok, const QString &text) = 0;
    // The status box on the right of the message bar.
    virtual void ShowStatus(const QString &text) = 0;
    // A passing notice in the status box: yellow for 2 seconds, then the status it
    // covered (the link's state) comes back.
    virtual void ShowStatusNotice(const QString &text) = 0;
    // A refused input, the one way every page reports it: "Command error!" on the result
    // line, a modal message that names the field by its caption and quotes what was
    // typed (FieldCaption, RefusalText), and the field (found by its name) gets the focus.
    virtual void ShowRefusal(const FieldError &error) = 0;
    void ShowConversionError(const FieldError &error) { ShowRefusal(error); }
    // A message of its own for a refusal without a field: "Command error!" and the
    // message, modal.
    virtual void ShowConversionError(const QString &text) = 0;
    // Shows a list selection an answer made. A byte that names no item of the list leaves
    // no selection and the result line says "Command error!" with "Caption: 0x07 is not
    // in the list"; the caller shows the answer's other fields all the same. Returns
    // whether the byte named an item.
    virtual bool ShowListChoice(QWidget *list, ListChoice choice) = 0;
    // The message bar's progress bar.
    virtual void ShowProgress(int position, int maximum) = 0;
    virtual void HideProgress() = 0;
    // Brings a page to the front of pcCommand.
    virtual void ShowPage(QWidget *page) = 0;

    virtual QString Text(TextId id) const = 0;
    virtual int LanguageIndex() const = 0;
    virtual const ToolEdition &Edition() const = 0;

    // ---- The device --------------------------------------------------------------
    virtual const DeviceIdentity &Identity() const = 0;
    uint16_t IdentifiedModel() const { return Identity().model; }
    // Stores what a page read or wrote and tells every page.
    virtual void UpdateIdentity(IdentityChange change, const DeviceIdentity &identity) = 0;
    // Hides the device pages before a device is identified.
    virtual void ResetPages(bool selectCommon) = 0;
    // Identify: command 0x0001, the identity, the model's pages, then Get Version;
    // reports through ShowResult.
    virtual void RunIdentify() = 0;

    // ---- The option panel: how requests are addressed -----------------------------
    virtual QString SerialNumberText() const = 0;  // edSN
    virtual bool IsDirect() const = 0;             // rbMdNone checked
    virtual void SetSerialNumberText(const QString &text) = 0;
    virtual void SetDeviceIdText(const QString &text) = 0;  // edID
    // chkSN ticked and edSN set.
    virtual void AddressBySerialNumber(const QString &text) = 0;
    // edPIN (which ticks chkPIN).
    virtual void SetPinText(const QString &text) = 0;

    // ---- Loops -------------------------------------------------------------------
    // One loop at a time. BeginLoop clears Stop, shows the stop panel and disables the
    // link strip, the option panel, Default, every loop's start button (MarkLoopStart)
    // and every control of the page except those listed (and what `locks` names on
    // other pages); EndLoop gives back exactly what it changed. While a loop runs,
    // BeginLoop changes nothing, says so on the result line and returns false: the
    // caller does not start.
    [[nodiscard]] virtual bool BeginLoop(QWidget *page, const QList<QWidget *> &keepEnabled = {},
                                         std::initializer_list<LoopLock> locks = {}) = 0;
    virtual void EndLoop() = 0;
    // Stop was pressed since the running loop began (never outside a loop).
    virtual bool StopRequested() const = 0;
    // True while the window is closing or the link is closed or lost: loops end at once.
    virtual bool LoopMustEnd() = 0;
    // The one wait of loops and actions of several exchanges: ms milliseconds while the
    // window keeps running, looking every kWaitSliceMs at the window's close, the link
    // and (with stopToo) Stop. False when one of them cut it short: the caller ends
    // without sending more.
    static constexpr int kWaitSliceMs = 50;
    bool Wait(int ms, bool stopToo = true);
    // The production run's lamps and checks on the stop panel.
    virtual void ShowRunChecks(bool shown) = 0;  // hiding keeps edAID for the next start
    virtual RunChecks ReadRunChecks() const = 0;
    virtual void ShowLamp(RunLamp lamp, const QString &text, bool green) = 0;

    // ---- What other pages offer (nullptr when this build has no such page) --------
    virtual CommonActions *commonActions() = 0;
    virtual InitialFollowUp *initialFollowUp() = 0;
    virtual CardUidSource *cardUidSource() = 0;
    virtual ApbResetTimeRead *apbResetTimeRead() = 0;

protected:
    friend class PageBusy;
    // Counted: the pages stay disabled from the first hold to the last release.
    virtual void holdPages(bool hold) = 0;
};

class PageBusy {
public:
    explicit PageBusy(PageHost &host) : host_(&host) { host_->holdPages(true); }
    PageBusy(PageBusy &&other) noexcept : host_(other.host_) { other.host_ = nullptr; }
    PageBusy(const PageBusy &) = delete;
    PageBusy &operator=(const PageBusy &) = delete;
    PageBusy &operator=(PageBusy &&) = delete;
    ~PageBusy()
    {
        if (host_)
            host_->holdPages(false);
    }

private:
    PageHost *host_;
};

inline PageBusy PageHost::keepBusy()
{
    return PageBusy(*this);
}

inline bool PageHost::Wait(int ms, bool stopToo)
{
    for (;;) {
        if (LoopMustEnd() || (stopToo && StopRequested()))
            return false;
        if (ms <= 0)
            return true;
        const int slice = ms < kWaitSliceMs ? ms : kWaitSliceMs;
        Exchange::Pause(slice);
        ms -= slice;
    }
}

