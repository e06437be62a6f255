/*
 * Shows and fills window controls, found by objectName, for one model table row: name and version
 * text, page and control lists, up to two DI/DO presets, and extras such as the message LED,
 * module port settings, the sub-model list and M8 channel panels. ApplyModelCode looks a row up by
 * code. ApplyIdentifiedModel also applies the edition filter, reads chkAltBrand for the name and
 * writes the Wiegand serial copies. Apart from a row's hide lists, L0 and M8 channel counts,
 * everything here only shows controls.
 */
#include "model_apply.h"

#include <QComboBox>

#include "ui/device_values.h"
#include "ui/widget_lookup.h"

namespace {

// Example: ("chkDI", 3) gives "chkDI3".
QString Numbered(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// Each DI channel number has three controls, each DO number two; from greater than to shows
// nothing.
void ShowDI(QObject *root, int from, int to)
{
    for (int n = from; n <= to; ++n) {
        SetShown(root, Numbered("chkDI", n), true);
        SetShown(root, Numbered("shDI", n), true);
        SetShown(root, Numbered("lblDI", n), true);
    }
}

void ShowDO(QObject *root, int from, int to)
{
    for (int n = from; n <= to; ++n) {
        SetShown(root, Numbered("chkDO", n), true);
        SetShown(root, Numbered("chkDON", n), true);
    }
}

// count 0 shows no LINK box.
void ShowLinks(QObject *root, int count, bool shown)
{
    for (int n = 1; n <= count; ++n)
        SetShown(root, Numbered("chkLINK", n), shown);
}

// Channel ranges a preset shows: DI from..to, DO from..to, LINK 1..links.
struct ChannelRanges {
    int diFrom, diTo, doFrom, doTo, links;
};

constexpr const char *kWiegandChannels34 =
    "lblWieSn3 lblWieSn4 pnWieSn3 pnWieSn4 lblWieId3 lblWieId4 edWieId3 edWieId4 "
    "lblWieCardCh3 lblWieCardCh4 pnWieCard3 pnWieCard4";

// The cmbMessageLed item index set for every wall box.
constexpr int kWallBoxMessageLed = 3;

// Each space-separated name in names is shown or hidden; a null list does nothing.
void ShowAll(QObject *root, const char *names, bool shown)
{
    ForEachName(names, [root, shown](const QString &name) { SetShown(root, name, shown); });
}

void ApplyModulePort(QObject *root, const ModulePortPreset &p)
{
    SetComboIndex(root, QStringLiteral("cmbBaud2"), p.baud);
    SetComboIndex(root, QStringLiteral("cmbParity2"), p.parity);
    SetComboIndex(root, QStringLiteral("cmbData2"), p.data);
    SetComboIndex(root, QStringLiteral("cmbStop2"), p.stop);
    // The text fields take the preset's strings as they are.
    SetControlText(root, QStringLiteral("edCommTimeout2"), QLatin1String(p.timeout));
    SetControlText(root, QStringLiteral("edCommTxDelay2"), QLatin1String(p.txDelay));
    SetControlText(root, QStringLiteral("edCommRxDelay2"), QLatin1String(p.rxDelay));
}

void ApplySetModelList(QObject *root, SetModelListId list)
{
    SetShown(root, QStringLiteral("lblSetModel"), true);
    SetShown(root, QStringLiteral("cmbSetModel"), true);
    // The list is refilled only when the control is a QComboBox; otherwise only the label and
    // control are shown.
    auto *combo = qobject_cast<QComboBox *>(FindControl(root, QStringLiteral("cmbSetModel")));
    if (!combo)
        return;
    // Clearing drops the items of a model identified earlier.
    combo->clear();
    for (const char *name : SetModelList(list))
        combo->addItem(QLatin1String(name));
}

void ApplyM8Channels(QObject *root, int count)
{
    // Panel 1 is not touched; count 3 shows pnM8Ch2 and pnM8Ch3 and hides pnM8Ch4 to pnM8Ch8.
    for (int n = 2; n <= 8; ++n)
        SetShown(root, Numbered("pnM8Ch", n), n <= count);
}

// Called last in ApplyModelRow, so these pages stay shown even when the row hides them. P5x6 shows
// DI 3 to 5 and DO 1 to 6.
void ApplyWallBoxCommon(QObject *root)
{
    SetComboIndex(root, QStringLiteral("cmbMessageLed"), kWallBoxMessageLed);
    ShowAll(root, kWallBoxPages, true);
    ApplyDiDoPreset(root, DiDoPreset::P5x6);
}

}  // namespace

void ApplyDiDoPreset(QObject *root, DiDoPreset preset)
{
    ChannelRanges r{};
    switch (preset) {
    case DiDoPreset::None: return;
    // Example: P4x2 shows DI 3 and 4, DO 1 and 2, and LINK 1 and 2.
    case DiDoPreset::P2x2: r = {1, 2, 1, 2, 0}; break;
    case DiDoPreset::P4x2: r = {3, 4, 1, 2, 2}; break;
    case DiDoPreset::P5x2: r = {3, 5, 1, 2, 0}; break;
    case DiDoPreset::P5x3: r = {3, 5, 1, 3, 0}; break;
    case DiDoPreset::P5x4: r = {3, 5, 1, 4, 0}; break;
    case DiDoPreset::P5x6: r = {3, 5, 1, 6, 0}; break;
    case DiDoPreset::P8x4: r = {3, 8, 1, 4, 0}; break;
    case DiDoPreset::P12x4: r = {3, 12, 1, 4, 0}; break;
    case DiDoPreset::P12x2: r = {3, 12, 1, 2, 0}; break;
    case DiDoPreset::P16: r = {3, 16, 2, 16, 16}; break;
    // W34 and L0 return before the ranges are used.
    case DiDoPreset::W34:
        ShowAll(root, kWiegandChannels34, true);
        return;
    case DiDoPreset::L0:
        ShowLinks(root, 16, false);
        SetShown(root, QStringLiteral("btnDIDOLINK"), false);
        return;
    }
    ShowDI(root, r.diFrom, r.diTo);
    ShowDO(root, r.doFrom, r.doTo);
    ShowLinks(root, r.links, true);
}

void ApplyModelRow(QObject *root, const ModelRow &row, bool altBrand)
{
    // The alternate name is used only when altBrand is set and the row has one.
    const char *name = altBrand && row.altName ? row.altName : row.name;
    SetControlText(root, QStringLiteral("pnModelName"), QLatin1String(name));
    // The version text falls back to the chosen name, so with altBrand it is the alternate name
    // too.
    SetControlText(root, QStringLiteral("cmbSetVersion"), QLatin1String(row.versionText ? row.versionText : name));

    // Show comes before hide, so a name in both page lists or both control lists ends hidden.
    // tickControls comes after hideControls, so a box listed there ends shown.
    ShowAll(root, row.showPages, true);
    ShowAll(root, row.hidePages, false);
    ShowAll(root, row.showControls, true);
    ShowAll(root, row.hideControls, false);
    ForEachName(row.tickControls, [root](const QString &box) {
        SetShown(root, box, true);
        SetTicked(root, box, true);
    });

    // preset2 runs after preset1; with L0 as preset2, LINK boxes shown by preset1 end hidden.
    ApplyDiDoPreset(root, row.preset1);
    ApplyDiDoPreset(root, row.preset2);
    if (row.messageLed >= 0)
        SetComboIndex(root, QStringLiteral("cmbMessageLed"), row.messageLed);
    if (row.modulePort)
        ApplyModulePort(root, *row.modulePort);
    if (row.setModelList != SetModelListId::None)
        ApplySetModelList(root, row.setModelList);
    if (row.m8Channels > 0)
        ApplyM8Channels(root, row.m8Channels);
    if (row.enableNovaBtOrbit)
        SetEnabledByName(root, QStringLiteral("gbNovaBTOrbit"), true);

    if (row.wallBox)
        ApplyWallBoxCommon(root);
}

const ModelRow *ApplyModelCode(QObject *root, uint16_t code, bool altBrand)
{
    const ModelRow *row = FindModel(code);
    if (row)
        ApplyModelRow(root, *row, altBrand);
    return row;
}

void ApplySerialCopies(QObject *root, uint32_t serial, uint16_t id)
{
    // Eight upper-case hex digits each: serial 0x00A1B2FE gives 00A1B2FE, 00A1B2FF, 00A1B300,
    // 00A1B301; 0xFFFFFFFF + 1 wraps to 00000000. An ID of 42 shows as "0042".
    for (uint32_t n = 0; n < 4; ++n)
        ShowDeviceText(root, Numbered("pnWieSn", int(n) + 1),
                       QStringLiteral("%1").arg(serial + n, 8, 16, QLatin1Char('0')).toUpper());
    // Four decimal digits, as the WIEGAND page's Get and Set show and read the IDs: a
    // Set after identification sends the ID the module has.
    ShowDeviceText(root, QStringLiteral("edWieId1"), QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')));
}

void ApplyIdentifiedModel(QObject *root, uint16_t model, uint32_t serial, uint16_t id, const ToolEdition &edition)
{
    // A model the edition rejects leaves the window unchanged.
    if (!AcceptedByEdition(model, edition.lynx(), edition.netModule()))
        return;
    if (const ModelRow *row = FindModel(model)) {
        // The alternate name follows chkAltBrand as ticked at the moment of identification.
        ApplyModelRow(root, *row, IsTicked(root, QStringLiteral("chkAltBrand")));
        if (row->serialCopies)
            ApplySerialCopies(root, serial, id);
    }
}
