// The DISPLAY page's handlers: parameters, titles and messages, access events.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "display_page.h"
#include "ui/controls.h"
#include "ui/device_values.h"

namespace {

std::u16string Utf16(const QLineEdit *edit) { return edit->text().toStdU16String(); }

// A text with half a character (a surrogate without its partner) is refused: no display
// shows it, and it would go out as it stands. So is a text longer than the display's slot
// of `units` UTF-16 units, which would otherwise go out cut.
bool WholeText(PageHost &host, const QLineEdit *edit, size_t units)
{
    FieldReader r;
    const std::string field = edit->objectName().toStdString();
    const std::u16string text = Utf16(edit);
    r.utf16(field, text);
    if (r.ok() && text.size() > units)
        r.refuse(Refusal(field, FieldRule::TooLong, edit->text().toStdString(), 0, int64_t(units)));
    if (const auto &bad = r.error())
        host.ShowRefusal(*bad);
    return r.ok();
}

}  // namespace

// ---- Parameters --------------------------------------------------------------------

std::optional<ListChoice> DisplayPage::parameterExchange(uint8_t param, std::span<const uint8_t> record)
{
    return host_.ask(kDisplayParameter, record,
                     [param](const uint8_t *d, size_t n) { return DecodeDisplayParameter(d, n, param); });
}

bool DisplayPage::setListParameter(uint8_t param, QComboBox *list)
{
    const int index = list->currentIndex();
    if (index < 0 || index >= DisplayParameterItems(param)) {
        // No item selected: sending it would put 0xFF on the wire.
        host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
        return false;
    }
    uint8_t rec[kDisplayParameterSize];
    BuildDisplaySet(param, uint8_t(index), rec);
    const auto v = parameterExchange(param, rec);
    return v && host_.ShowListChoice(list, *v);
}

bool DisplayPage::getListParameter(uint8_t param, QComboBox *list)
{
    uint8_t rec[kDisplayParameterSize];
    BuildDisplayGet(param, rec);
    const auto v = parameterExchange(param, rec);
    return v && host_.ShowListChoice(list, *v);
}

void DisplayPage::btnSetLanguageClick() { setListParameter(kParamLanguage, cmbLanguage); }
void DisplayPage::btnGetLanguageClick() { getListParameter(kParamLanguage, cmbLanguage); }
void DisplayPage::btnSetEncodeClick() { setListParameter(kParamEncode, cmbEncode); }
void DisplayPage::btnGetEncodeClick() { getListParameter(kParamEncode, cmbEncode); }
void DisplayPage::btnSetHourClick() { setListParameter(kParamHour, cmbHour); }
void DisplayPage::btnGetHourClick() { getListParameter(kParamHour, cmbHour); }
void DisplayPage::btnSetDateTypeClick() { setListParameter(kParamDateType, cmbDateType); }
void DisplayPage::btnGetDateTypeClick() { getListParameter(kParamDateType, cmbDateType); }
void DisplayPage::btnSetTitleModeClick() { setListParameter(kParamTitleMode, cmbTitleMode); }
void DisplayPage::btnGetTitleModeClick() { getListParameter(kParamTitleMode, cmbTitleMode); }
void DisplayPage::btnSetShowUidClick() { setListParameter(kParamShowUid, cmbShowUid); }
void DisplayPage::btnGetShowUidClick() { getListParameter(kParamShowUid, cmbShowUid); }

void DisplayPage::btnSetShowStatusClick()
{
    uint8_t rec[kDisplayParameterSize];
    BuildDisplaySet(kParamStatusShow, StatusShowValue(chkStatusShow->isChecked(), chkShowOrbit->isChecked()), rec);
    parameterExchange(kParamStatusShow, rec);
}

void DisplayPage::btnGetShowStatusClick()
{
    uint8_t rec[kDisplayParameterSize];
    BuildDisplayGet(kParamStatusShow, rec);
    if (const auto v = parameterExchange(kParamStatusShow, rec)) {
        const StatusShow s = StatusShowFromValue(*v);
        ShowDevice(chkStatusShow, s.status);
        ShowDevice(chkShowOrbit, s.orbit);
    }
}

void DisplayPage::btnShowDelayClick()
{
    // Not a number: 30 s; a number beyond one byte: the conversion message, nothing sent.
    host_.ask(kDisplayParameter, BuildShowDelaySet(S(edShowDelay)),
              [](const uint8_t *d, size_t n) { return DecodeDisplayParameter(d, n, kParamShowDelay); });
}

void DisplayPage::btnGetShowDelayClick()
{
    uint8_t rec[kDisplayParameterSize];
    BuildDisplayGet(kParamShowDelay, rec);
    if (const auto v = parameterExchange(kParamShowDelay, rec))
        ShowDevice(edShowDelay, QString::number(*v));
}

void DisplayPage::volumeExchange(bool set)
{
    // Both values as they stand at the click, and the page disabled until the second
    // answer is in.
    const PageBusy busy = host_.keepBusy();
    const int sound = cmbSound->currentIndex();
    const int alarm = cmbAlarm->currentIndex();
    if (set && (sound < 0 || alarm < 0))
        return host_.ShowMessageLine(false, host_.Text(TextId::CommandError));
    uint8_t rec[kDisplayParameterSize];
    set ? BuildDisplaySet(kParamSound, uint8_t(sound), rec) : BuildDisplayGet(kParamSound, rec);
    const auto first = parameterExchange(kParamSound, rec);
    if (!first)
        return;  // the alarm is not asked for: the result line already says error
    if (!host_.ShowListChoice(cmbSound, *first))
        return;  // the alarm is not asked for: the result line names the sound
    QCoreApplication::processEvents();
    if (!host_.Wait(kVolumePauseMs))
        return;
    set ? BuildDisplaySet(kParamAlarm, uint8_t(alarm), rec) : BuildDisplayGet(kParamAlarm, rec);
    if (const auto second = parameterExchange(kParamAlarm, rec))
        host_.ShowListChoice(cmbAlarm, *second);
}

void DisplayPage::btnSetVolumeClick() { volumeExchange(true); }
void DisplayPage::btnGetVolumeClick()
{
    volumeExchange(false);
}

// ---- Titles and messages -----------------------------------------------------------

void DisplayPage::textExchange(uint8_t slot, const RequestRecord<kDisplayTextMax> &record, QLineEdit *edit)
{
    const auto text = host_.ask(kDisplayText, record,
                                [slot](const uint8_t *d, size_t n) { return DecodeDisplayText(d, n, slot); });
    if (text && edit)
        ShowDevice(edit, QString::fromStdU16String(*text));
}

void DisplayPage::getText(uint8_t slot, QLineEdit *edit)
{
    RequestRecord<kDisplayTextMax> r;
    BuildDisplayTextGet(slot, r.bytes.data());
    r.size = kDisplayHeaderSize;
    textExchange(slot, r, edit);
}

void DisplayPage::setTitle(uint8_t slot, QLineEdit *edit)
{
    if (!WholeText(host_, edit, DisplaySlotChars(slot)))
        return;
    const PageBusy busy = host_.keepBusy();
    // A title set while the display picks its titles itself ("Auto") would not show:
    // the mode that shows this title goes first.
    if (const auto mode = TitleModeBeforeTitle(cmbTitleMode->currentIndex(), slot)) {
        cmbTitleMode->setCurrentIndex(*mode);
        QCoreApplication::processEvents();
        if (!host_.Wait(kTitleModePauseMs))
            return;
        // A mode the display refused leaves the title unsent and the error standing.
        if (!setListParameter(kParamTitleMode, cmbTitleMode))
            return;
    }
    textExchange(slot, BuildDisplayTextSet(slot, Utf16(edit)), edit);
}

void DisplayPage::btnSetTitleClick() { setTitle(kSlotTitle1, edTitle); }
void DisplayPage::btnGetTitleClick() { getText(kSlotTitle1, edTitle); }
void DisplayPage::btnSetTitle2Click() { setTitle(kSlotTitle2, edTitle2); }
void DisplayPage::btnGetTitle2Click() { getText(kSlotTitle2, edTitle2); }

void DisplayPage::btnSetTitle3Click()
{
    if (!WholeText(host_, edTitle3, DisplaySlotChars(kSlotTitleMessage)))
        return;
    textExchange(kSlotTitleMessage, BuildDisplayTextSet(kSlotTitleMessage, Utf16(edTitle3)), edTitle3);
}

void DisplayPage::btnGetTitle3Click() { getText(kSlotTitleMessage, edTitle3); }

void DisplayPage::btnClrTitle3Click()
{
    // The cleared slot answers empty; the typed text stays for the next Set.
    textExchange(kSlotTitleMessage, BuildDisplayTextSet(kSlotTitleMessage, u""), nullptr);
}

void DisplayPage::btnSetRealTitleClick()
{
    if (!WholeText(host_, edRealTitle, kTitleChars))
        return;
    uint8_t rec[kRealTitleSize];
    BuildRealTitle(chkRealBeep->isChecked(), chkRealLed->isChecked(), Utf16(edRealTitle), rec);
    host_.ask(kDisplayRealTitle, rec, AnswerOfLength{kRealTitleAnswerSize});
}

void DisplayPage::btnShowMessageClick()
{
    if (!WholeText(host_, edShowMessage, DisplaySlotChars(kSlotPopup)))
        return;
    const uint8_t flags = DisplayMessageFlags(chkMsgBeeper->isChecked(), chkMsgGreen->isChecked(),
                                              chkMsgRed->isChecked());
    host_.ask(kDisplayText, BuildShowMessage(flags, Utf16(edShowMessage)), AnyAnswer);
}

void DisplayPage::btnOffMessageClick()
{
    uint8_t rec[kDisplayHeaderSize];
    BuildOffMessage(rec);
    host_.ask(kDisplayText, rec, AnyAnswer);
}

// ---- Access events -----------------------------------------------------------------

AccessEventForm DisplayPage::accessEventForm() const
{
    AccessEventForm f;
    f.actionIndex = cmbDisplayAction->currentIndex();
    f.holderText = S(edDisplayHolder);
    f.uidText = S(edDisplayUID);
    f.name = Utf16(edDisplayName);
    return f;
}

void DisplayPage::sendAccessEvent(const RequestRecord<kAccessNameSize> &record)
{
    host_.ask(kReaderMessage, record, AnyAnswer);
}

void DisplayPage::btnDisplayHolderClick() { sendAccessEvent(BuildDisplayHolder(accessEventForm())); }
void DisplayPage::btnDisplayUIDClick() { sendAccessEvent(BuildDisplayUid(accessEventForm())); }
void DisplayPage::btnDisplayNameClick()
{
    if (WholeText(host_, edDisplayName, kHolderNameChars))
        sendAccessEvent(BuildDisplayName(accessEventForm()));
}

void DisplayPage::btnApbResetClick()
{
    uint8_t rec[kApbResetSize];
    BuildDisplayApbReset(rec);
    host_.ask(kReaderMessage, rec, AnyAnswer);
}
