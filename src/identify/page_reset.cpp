/*
 * Sets which pages, controls and buttons of the window are shown, ticked or enabled, working from
 * fixed lists of space-separated objectNames. Each list is walked by ForEachName, and each name is
 * passed to SetShown, SetTicked or SetEnabledByName. ResetDevicePages returns the device pages to
 * the edition's starting view. PrepareIdentify clears the previous device's values and puts every
 * control a model row can change into a known state before that row is applied. The last two
 * functions follow the link: one enables the command buttons and the other shows the NET buttons.
 */
#include "page_reset.h"

#include <QString>
#include <QWidget>

#include "model_table.h"
#include "ui/device_values.h"
#include "ui/widget_lookup.h"

namespace {

// Hidden before every identification, unless the edition keeps all pages.
const char *const kDevicePages =
    "tsNova tsMifareBlock tsAPDU tsBTTest tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand "
    "tsPulsarS tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsControllerNova "
    "tsController tsModuleComm tsWiFi tsWiFiFactory tsLynx tsLynxD tsOrbit tsCardEM tsCardM1 tsCardMIC";
// Hidden in a net-module edition. This list includes tsAutoMode and tsEngineerMode, which
// ResetDevicePages has just shown, so it has to be applied after that step to take effect.
const char *const kNetModuleHidden =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsPulsarS "
    "tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController tsLynx tsLynxD "
    "tsOrbit tsModuleComm tsSecurity tsCommand";
// Hidden in a lynx edition. Unlike the net-module list, it leaves tsLynx, tsWiFi's counterpart
// tsComm and tsCommon alone, and it adds tsWiFi and tsWiFiFactory.
const char *const kLynxHidden =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsPulsarS "
    "tsPulsarM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController tsModuleComm "
    "tsWiFi tsWiFiFactory tsLynxD tsOrbit tsSecurity tsCommand";
// Shown while a link is open (btnNetInitial waits for identification).
const char *const kLinkNetButtons = "btnNetSave btnNetFactory btnNetSave2 btnNetFactory2";
// The channel 3 and 4 Wiegand controls. They are hidden by every page reset, whatever the edition.
const char *const kWiegandExtra =
    "lblWieSn3 lblWieSn4 pnWieSn3 pnWieSn4 lblWieId3 lblWieId4 edWieId3 edWieId4 lblWieCardCh3 "
    "lblWieCardCh4 pnWieCard3 pnWieCard4";

// The command buttons that follow the link: enabled while it is open.
const char *const kCommandButtons =
    "btnGetSN btnSetID btnGetVersion btnWarmStart btnGetID btnInitial btnNetInitial btnSetBaudrate "
    "btnGetBaudrate btnSetCommDelay btnEngineerMode btnEngineerModeStop btnScanDevice btnAutoMode "
    "btnGetAutoMode btnSetInterface btnGetInterface btnSetMessageMode btnGetMessageMode btnSetCardMode "
    "btnGetCardMode btnAutoRead btnSetKeypad btnGetKeypad btnSetDIDONoNc btnGetDIDONoNc btnSetDO "
    "btnAutoDIDO btnWieID btnWieMode btnWieGetID btnWieGetMode btnWieCard btnRepStatus btnRepData "
    "btnPrintStatus btnPrintData btnPrintCode btnSetBaud2 btnGetBaud2 btnSetCommDelay2 btnGetCommDelay2 "
    "btnSetExciter btnGetExciter btnSetExciter21 btnSetExciter22 btnSetExciter41 btnSetExciter42 "
    "btnSetExciter43 btnSetExciter44 btnSetMessageMode2 btnGetMessageMode2 btnSetPIN btnGetPIN btnSetSES "
    "btnClearSES btnSetAES btnClearAES btnGetSN3 btnSetPIN2 btnInitial2 btnInitialController btnSetSN "
    "btnSerVersion btnFactoryAuto btnCommand";

// Before identification a model row starts from these.
const char *const kIdentifyHidden = "tsCardOrbit tsCardM1 tsCardEM tsCardMIC lblSetModel cmbSetModel "
                                    "cmbInitLanguage btnInitialController pnInitial3 tsController";
// Controls that a model row may list in hideControls, such as gbKeypad or pnCommDevice. They start
// out shown, so a row only has to name what it hides.
const char *const kIdentifyShown = "gbKeypad gbInterface pnCommDevice";
// The checks a row may list in tickControls. They start out unticked and hidden.
const char *const kIdentifyUnticked = "chkSetClock chkLanguage";

// Applies one visibility to every name in a space-separated list.
void ShowAll(QObject *root, const char *names, bool shown)
{
    ForEachName(names, [root, shown](const QString &name) { SetShown(root, name, shown); });
}

}  // namespace

void ResetDevicePages(QObject *root, const ToolEdition &edition)
{
    // Channels 1 to 16. Every chkLINK is hidden. The DO controls are hidden only from channel 2
    // and the DI controls only from channel 3, so chkDO1, chkDI1 and chkDI2 keep whatever state
    // they had. For example, i = 2 hides chkLINK2, chkDO2 and chkDON2, but not chkDI2.
    for (int i = 1; i <= 16; ++i) {
        const QString n = QString::number(i);
        SetShown(root, QStringLiteral("chkLINK") + n, false);
        if (i >= 3) {
            for (const char *p : {"chkDI", "shDI", "lblDI"})
                SetShown(root, QLatin1String(p) + n, false);
        }
        if (i >= 2) {
            SetShown(root, QStringLiteral("chkDO") + n, false);
            SetShown(root, QStringLiteral("chkDON") + n, false);
        }
    }
    ShowAll(root, kWiegandExtra, false);
    // These common pages are shown on every reset, before any edition-specific hiding.
    ShowAll(root, "tsCommon tsComm tsAutoMode tsEngineerMode", true);
    SetShown(root, QStringLiteral("tsVolume"), false);
    // An all-pages edition keeps the device pages, the model network buttons and gbNovaBTOrbit as
    // they are.
    if (!edition.allPages()) {
        SetEnabledByName(root, QStringLiteral("gbNovaBTOrbit"), false);
        ShowAll(root, kDevicePages, false);
        ShowAll(root, kModelNetButtons, false);
    }
    // This check and the lynx check run whatever allPages says, so these editions hide their lists
    // even when all pages are otherwise kept.
    if (edition.netModule())
        ShowAll(root, kNetModuleHidden, false);
    if (edition.lynx())
        ShowAll(root, kLynxHidden, false);
}

// Must run before a model row is applied. The row then shows or hides controls relative to the
// starting state set here.
void PrepareIdentify(QObject *root)
{
    // Whatever the previous device answered goes from the pages, whether or not a device
    // answers now. The link strip and the option panel hold the user's settings.
    QWidget *pages = FindControl(root, QStringLiteral("pcCommand"));
    // If pcCommand is not found, the whole window under root is reset instead of only the pages.
    ResetDeviceValues(pages ? static_cast<QObject *>(pages) : root);
    ShowAll(root, kIdentifyHidden, false);
    ShowAll(root, kIdentifyShown, true);
    // Each check is unticked before it is hidden, so a check the new model does not show cannot
    // stay ticked out of sight.
    ForEachName(kIdentifyUnticked, [root](const QString &name) {
        SetTicked(root, name, false);
        SetShown(root, name, false);
    });
}

// Walks kCommandButtons. Calling it with false disables every button in the list, for example when
// the link closes.
void SetCommandButtonsEnabled(QObject *root, bool enabled)
{
    ForEachName(kCommandButtons, [root, enabled](const QString &name) { SetEnabledByName(root, name, enabled); });
}

// Only the four kLinkNetButtons are affected. btnNetInitial is handled by identification.
void ShowNetButtons(QObject *root, bool shown)
{
    ShowAll(root, kLinkNetButtons, shown);
}
