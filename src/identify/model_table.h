#pragma once
// The device model table: one row per 16-bit model code that the identification answer
// can carry. A row names, by objectName, the pages and controls the model needs; applying
// a row to the window is the generic ApplyModelRow (model_apply.h). Qt-free.
#include <cstdint>
#include <span>
#include <string_view>

// Which optional DI/DO and Wiegand channel controls a model has. All but L0 only show
// controls (the page reset hides them again); L0 hides the LINK row.
enum class DiDoPreset : uint8_t { None, P2x2, P4x2, P5x2, P5x3, P5x4, P5x6, P8x4, P12x4, P12x2, P16, W34, L0 };

// Settings of the module port page (tsModuleComm): item indexes of cmbBaud2, cmbParity2,
// cmbData2, cmbStop2 and the texts of edCommTimeout2, edCommTxDelay2, edCommRxDelay2.
struct ModulePortPreset {
    int baud, parity, data, stop;
    const char *timeout, *txDelay, *rxDelay;
};
// Wi-Fi modules (0x0701, 0x0711, 0x0712): 115200, no parity, 8 data bits, 2 stop bits.
extern const ModulePortPreset kModulePortWiFi;
// Everything else: 19200, even parity, 8 data bits, 1 stop bit.
extern const ModulePortPreset kModulePortStandard;

// Selectable controller sub-models offered in cmbSetModel.
enum class SetModelListId : uint8_t { None, A, B, C };

// Name lists are space-separated objectNames; nullptr means none. A name the window does
// not have is skipped.
struct ModelRow {
    uint16_t code = 0;
    const char *name = nullptr;         // display name (pnModelName)
    const char *versionText = nullptr;  // cmbSetVersion text; nullptr = the display name
    const char *altName = nullptr;      // display name with chkAltBrand ticked
    bool wallBox = false;               // also gets what every wall box shares
    const char *showPages = nullptr;    // tab pages of pcCommand and reader sub-pages
    const char *hidePages = nullptr;
    const char *showControls = nullptr;
    const char *hideControls = nullptr;
    const char *tickControls = nullptr;  // check boxes shown and ticked
    DiDoPreset preset1 = DiDoPreset::None;
    DiDoPreset preset2 = DiDoPreset::None;  // applied after preset1
    int8_t messageLed = -1;                 // cmbMessageLed item; -1 leaves it alone
    const ModulePortPreset *modulePort = nullptr;
    SetModelListId setModelList = SetModelListId::None;
    bool serialCopies = false;  // Wiegand modules: serial number and ID copied to tsWiegand
    bool enableNovaBtOrbit = false;
    uint8_t m8Channels = 0;    // PulsarM: channel panels pnM8Ch1..n shown, the rest hidden; 0 = none
};

// The network buttons of COMMON and FACTORY that a model row shows, and that the page
// reset hides again.
inline constexpr const char *kModelNetButtons = "btnNetInitial btnNetSave btnNetFactory btnNetSave2 btnNetFactory2";

// The pages identification leaves shown whatever the model, unless its row hides them.
inline constexpr const char *kModelAlwaysPages = "tsCommon tsComm tsAutoMode tsEngineerMode tsSecurity tsCommand";
// What every wall box shows besides its own row (shown after the row's hidden pages).
inline constexpr const char *kWallBoxPages = "tsNova tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest";
// True when identifying the row leaves `page` shown (in an edition without all pages).
bool ModelShowsPage(const ModelRow &row, std::string_view page);

std::span<const ModelRow> ModelTable();
// Exact match on the code; nullptr when the table has no such row.
const ModelRow *FindModel(uint16_t code);
// The names of a cmbSetModel list (A and B four, C one); empty for None.
std::span<const char *const> SetModelList(SetModelListId list);
// The edition filter of identification: the Lynx edition accepts only its radio
// transceiver, the network-module edition only the network modules.
bool AcceptedByEdition(uint16_t code, bool isLynx, bool isNetModule);

// The two halves of the table, in their own source files.
std::span<const ModelRow> StandardModelRows();
std::span<const ModelRow> WallBoxModelRows();
