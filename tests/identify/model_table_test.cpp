// The model table against the device list, code by code. The expected rows below are
// written in the grouped form the product documentation uses (codes sharing everything
// but the name listed together, wall boxes by reader / pages / network buttons / Orbit),
// independently of the one-row-per-code data, so a slip in either shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "identify/model_table.h"

namespace {

using Names = std::set<std::string>;

// Splits a space-separated list into a set, so the row data and the expected rows compare without
// regard to order or repeats. Runs of spaces and leading or trailing spaces give no empty names. A
// null list is read as an empty string. For example, " a  b a" gives {a, b}.
Names Split(const char *list)
{
    Names out;
    std::string cur;
    // The loop also visits the terminating NUL, which flushes the last name before the break.
    for (const char *p = list ? list : ""; ; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!cur.empty())
                out.insert(cur);
            cur.clear();
            if (*p == '\0')
                break;
        } else {
            cur += *p;
        }
    }
    return out;
}

// Formats a code as four upper-case hex digits with leading zeros, for example 0x06C1 to "06C1".
// The tests use it in failure messages and also as the exact text that display names must contain.
std::string Hex(uint16_t code)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", code);
    return buf;
}

// None means the row must have no module port preset. WiFi and Standard pick one of the two preset
// value sets checked in RowsMatchTheDeviceList.
enum class Port { None, WiFi, Standard };

// One code's expected row. The defaults are what every row must hold when a group leaves a field
// out: empty page and control lists (equal to a null or empty row string once split), no presets,
// led -1, no port, no model list and no flags. Designated initializers in the tables must name
// fields in this declaration order.
struct Expected {
    std::string pages;
    std::string hidePages;
    std::string controls;
    std::string hideControls;
    std::string ticked;
    DiDoPreset preset1 = DiDoPreset::None;
    DiDoPreset preset2 = DiDoPreset::None;
    // -1 is the value expected of every row whose group gives no .led.
    int led = -1;
    Port port = Port::None;
    SetModelListId list = SetModelListId::None;
    bool serial = false;
    int m8 = 0;
    bool wallBox = false;
    bool orbit = false;
};

// Codes that share one expected row exactly, written as a single entry in the grouped
// documentation form.
struct Group {
    std::vector<uint16_t> codes;
    Expected e;
};

using enum DiDoPreset;
// The five network buttons. The wall boxes' three-button form uses the first three of these.
constexpr const char *kNet5 = "btnNetInitial btnNetSave btnNetFactory btnNetSave2 btnNetFactory2";

// Built once on first call and returned by reference. Every code here and in WallBoxGroups may
// appear only once, which ExpectedTable checks. An entry with empty braces, such as 0x0381,
// expects every field at its default.
const std::vector<Group> &StandardGroups()
{
    static const std::vector<Group> groups = {
        {{0x0101, 0x0143, 0x0106, 0x0108, 0x010A}, {.pages = "tsReader tsCardEM tsDIDO", .preset1 = P2x2, .led = 4}},
        {{0x0102, 0x0109, 0x010B}, {.pages = "tsReader tsCardM1 tsDIDO tsMifare", .preset1 = P2x2, .led = 4}},
        {{0x0107, 0x0144},
         {.pages = "tsReader tsCardMIC tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P2x2, .led = 4}},
        {{0x0103, 0x010C, 0x0111}, {.pages = "tsReader tsKeypad tsCardEM tsDIDO", .preset1 = P5x2}},
        {{0x0104, 0x010D, 0x0112},
         {.pages = "tsReader tsCardMIC tsKeypad tsDIDO tsMifare ts15693 tsMifareBlock tsAPDU", .preset1 = P5x2}},
        {{0x0113}, {.pages = "tsKeypad tsReader tsCardEM tsDIDO", .preset1 = P2x2}},
        {{0x0114}, {.pages = "tsKeypad tsReader tsCardM1 tsDIDO tsMifare ts15693", .preset1 = P2x2}},
        {{0x0121},
         {.pages = "tsModuleComm tsKeypad tsDisplay tsReader tsCardEM tsDIDO tsClock", .controls = "cmbInitLanguage",
          .ticked = "chkSetClock chkLanguage", .preset1 = P5x2}},
        {{0x0122},
         {.pages = "tsModuleComm tsKeypad tsDisplay tsReader tsDIDO tsClock tsCardMIC tsMifare ts15693 tsMifareBlock "
                   "tsAPDU",
          .controls = "cmbInitLanguage", .ticked = "chkSetClock chkLanguage", .preset1 = P5x2}},
        {{0x0141},
         {.pages = "tsKeypad tsReader tsCardMIC tsDIDO tsMifare ts15693 tsPulsarS tsMifareBlock tsAPDU",
          .controls = "gbExciterLed", .preset1 = P2x2}},
        {{0x0142},
         {.pages = "tsReader tsCardMIC tsDIDO tsMifare ts15693 tsPulsarS tsMifareBlock tsAPDU",
          .controls = "gbExciterLed", .preset1 = P2x2}},
        {{0x0131, 0x0133}, {.pages = "tsReader tsCardEM tsDIDO tsFingerprint", .preset1 = P4x2}},
        {{0x0132, 0x0134}, {.pages = "tsReader tsCardM1 tsDIDO tsMifare tsFingerprint", .preset1 = P4x2}},
        {{0x0105}, {.pages = "tsPulsarS", .controls = "gbExciterLed", .led = 4}},
        {{0x0151}, {.pages = "tsPulsarS tsReader tsCardOrbit tsDIDO", .hideControls = "gbExciterLed"}},
        {{0x0211}, {.pages = "tsPulsarM", .m8 = 1}},
        {{0x0212}, {.pages = "tsPulsarM", .m8 = 2}},
        {{0x0214}, {.pages = "tsPulsarM", .m8 = 4}},
        {{0x0218}, {.pages = "tsPulsarM", .m8 = 8}},
        {{0x0201}, {.pages = "tsWiegand tsKeypad", .serial = true}},
        {{0x0311}, {.pages = "tsDIDO tsWiegand tsKeypad tsModuleComm", .preset1 = P12x2, .preset2 = W34, .serial = true}},
        {{0x0312}, {.pages = "tsDIDO tsWiegand tsKeypad tsModuleComm", .preset1 = P8x4, .serial = true}},
        {{0x0301}, {.pages = "tsDIDO", .preset1 = P4x2}},
        {{0x0302, 0x0303}, {.pages = "tsDIDO", .preset1 = P16}},
        {{0x0304}, {.pages = "tsDIDO", .controls = kNet5, .preset1 = P16}},
        {{0x0321, 0x0322, 0x0323}, {.pages = "tsNova tsDIDO", .preset1 = P5x6}},
        {{0x0401}, {.pages = "tsPrint"}},
        {{0x0381, 0x0391, 0x0721}, {}},
        {{0x0702}, {.controls = kNet5}},
        {{0x0701, 0x0711, 0x0712},
         {.pages = "tsWiFi tsWiFiFactory", .hidePages = "tsAutoMode tsEngineerMode tsModuleComm tsSecurity tsCommand",
          .port = Port::WiFi}},
        {{0x8001},
         {.pages = "tsKeypad tsReader tsCardEM tsDIDO tsClock tsLog tsCard",
          .controls = "btnInitialController pnInitial3", .hideControls = "gbInterface", .ticked = "chkSetClock",
          .preset1 = P5x3}},
        {{0x8002},
         {.pages = "tsKeypad tsReader tsDIDO tsClock tsLog tsCard tsCardMIC tsMifare ts15693",
          .controls = "btnInitialController pnInitial3", .hideControls = "gbInterface", .ticked = "chkSetClock",
          .preset1 = P5x3}},
        {{0x8011, 0x8031},
         {.pages = "tsKeypad tsReader tsCardEM tsDIDO tsDisplay tsClock tsLog tsCard",
          .controls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
          .ticked = "chkSetClock chkLanguage", .preset1 = P5x4}},
        {{0x8012, 0x8032},
         {.pages = "tsKeypad tsReader tsDIDO tsDisplay tsClock tsLog tsCard tsCardMIC tsMifare ts15693",
          .controls = "cmbInitLanguage btnInitialController pnInitial3", .hideControls = "gbInterface",
          .ticked = "chkSetClock chkLanguage", .preset1 = P5x4}},
        {{0x8021},
         {.pages = "tsKeypad tsReader tsCardEM tsDIDO tsDisplay tsClock tsLog tsCard", .hideControls = "gbInterface",
          .ticked = "chkSetClock", .preset1 = P5x4}},
        {{0x8022},
         {.pages = "tsKeypad tsReader tsDIDO tsDisplay tsClock tsLog tsCard tsCardMIC tsMifare ts15693",
          .hideControls = "gbInterface", .ticked = "chkSetClock", .preset1 = P5x4}},
        {{0x8701, 0x8702, 0x8703, 0x8704},
         {.pages = "tsKeypad tsClock tsDIDO tsLog tsCard", .hideControls = "gbKeypad", .ticked = "chkSetClock",
          .preset1 = P12x4, .list = SetModelListId::A}},
        {{0x8081},
         {.pages = "tsDIDO tsLog tsCard tsClock", .hideControls = "gbKeypad", .ticked = "chkSetClock",
          .preset1 = P8x4, .list = SetModelListId::B}},
        {{0x8101},
         {.pages = "tsDIDO tsDisplay tsClock tsLog tsCard", .hideControls = "gbKeypad", .ticked = "chkSetClock",
          .preset1 = P8x4, .port = Port::Standard, .list = SetModelListId::C}},
        {{0x8102},
         {.pages = "tsDIDO tsClock tsLog tsCard", .hideControls = "gbKeypad", .ticked = "chkSetClock",
          .preset1 = P8x4, .list = SetModelListId::C}},
        {{0x8111},
         {.pages = "tsClock", .controls = "cmbInitLanguage btnInitialController pnInitial3",
          .ticked = "chkSetClock chkLanguage"}},
        {{0x8131, 0x8132}, {.pages = "tsClock tsLog tsCard", .ticked = "chkSetClock"}},
        {{0x8401, 0x8402, 0x8403, 0x8411, 0x8421, 0x8425, 0x8431, 0x8441, 0x8451}, {.hidePages = "tsComm"}},
        {{0x8461},
         {.pages = "tsLynx tsDIDO tsCommand", .hidePages = "tsLynxD tsAutoMode tsEngineerMode tsModuleComm tsSecurity",
          .hideControls = "pnCommDevice", .preset1 = P4x2, .preset2 = L0}},
        {{0x8462},
         {.pages = "tsLynxD tsCommand",
          .hidePages = "tsComm tsLynxDStatus tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity",
          .hideControls = "pnCommDevice"}},
        {{0x8472},
         {.pages = "tsOrbit tsCommand",
          .hidePages = "tsComm tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity",
          .hideControls = "pnCommDevice"}},
        {{0x8901, 0x8911, 0x8912, 0x8913, 0x8921, 0x8922, 0x8923},
         {.pages = "tsController tsLog tsModuleComm tsClock tsCard tsDIDO", .controls = kNet5,
          .hideControls = "pnCommDevice", .preset1 = P12x4}},
        {{0x8902, 0x8903},
         {.pages = "tsController tsLog tsModuleComm tsClock tsCard", .controls = kNet5,
          .hideControls = "pnCommDevice", .preset1 = P12x4}},
    };
    return groups;
}

// Wall boxes: reader kind, other pages, network buttons, Orbit/BT group enabled.
enum Reader { kNoReader, kEM, kMIC };
// Which network buttons a wall box shows. ExpectedTable expands kNet3 to three buttons and kNetAll
// to kNet5.
enum Net { kNoNet, kNet3, kNetAll };
// A compact wall-box row. ExpectedTable turns reader into card pages and net into button names,
// sets wallBox, and leaves every other field at its default.
struct WallBoxGroup {
    std::vector<uint16_t> codes;
    Reader reader;
    std::string pages;
    Net net;
    bool orbit;
};

// Builds a fresh vector on each call. ExpectedTable calls it once per table it builds.
std::vector<WallBoxGroup> WallBoxGroups()
{
    // The trailing space lets ctlDisp and fp append a page name without gluing two names together.
    // For example, ctlDisp is "tsController tsLog tsCard tsDisplay". The trailing space that uhf
    // inherits is harmless, because Split drops empty names.
    const std::string ctl = "tsController tsLog tsCard ";
    const std::string ctlDisp = ctl + "tsDisplay";
    const std::string fp = ctl + "tsFingerprint";
    const std::string uhf = "tsUHF " + ctl;
    std::vector<WallBoxGroup> groups = {
        {{0x0601}, kEM, "", kNoNet, false},
        {{0x0603}, kEM, "", kNoNet, true},
        {{0x0609}, kMIC, "", kNoNet, false},
        {{0x0602, 0x0604, 0x060A}, kMIC, "", kNoNet, true},
        {{0x0605}, kEM, ctl, kNetAll, false},
        {{0x0606}, kMIC, ctl, kNet3, false},
        {{0x0607}, kEM, ctl, kNetAll, true},
        {{0x0608}, kMIC, ctl, kNetAll, true},
        {{0x0611}, kEM, "tsDisplay", kNoNet, false},
        {{0x0612}, kMIC, "tsDisplay", kNoNet, false},
        {{0x0613}, kEM, "tsDisplay", kNoNet, true},
        {{0x0614}, kMIC, "tsDisplay", kNoNet, true},
        {{0x0615, 0x0645, 0x0665}, kEM, ctlDisp, kNetAll, false},
        {{0x0616, 0x0646, 0x0666}, kMIC, ctlDisp, kNetAll, false},
        {{0x0617, 0x0647, 0x0667}, kEM, ctlDisp, kNetAll, true},
        {{0x0618, 0x0648, 0x0668}, kMIC, ctlDisp, kNetAll, true},
        {{0x0641, 0x0661, 0x0691, 0x06A1, 0x06B1}, kEM, ctlDisp, kNoNet, false},
        {{0x0642, 0x0662, 0x0692, 0x06A2, 0x06B2}, kMIC, ctlDisp, kNoNet, false},
        {{0x0643, 0x0663, 0x0693, 0x06A3, 0x06B3}, kEM, ctlDisp, kNoNet, true},
        {{0x0644, 0x0664, 0x0694, 0x06A4, 0x06B4}, kMIC, ctlDisp, kNoNet, true},
        {{0x0621}, kEM, fp, kNoNet, false},
        {{0x0622}, kMIC, fp, kNoNet, false},
        {{0x0623}, kEM, fp, kNoNet, true},
        {{0x0624}, kMIC, fp, kNoNet, true},
        {{0x0625}, kEM, fp, kNetAll, false},
        {{0x0626}, kMIC, fp, kNetAll, false},
        {{0x0627}, kEM, fp, kNetAll, true},
        {{0x0628}, kMIC, fp, kNetAll, true},
        {{0x0681, 0x0653}, kNoReader, uhf, kNoNet, false},
        {{0x0682}, kEM, uhf, kNoNet, false},
        {{0x0683}, kMIC, uhf, kNoNet, false},
        {{0x0684}, kEM, uhf, kNoNet, true},
        {{0x0685, 0x0651}, kMIC, uhf, kNoNet, true},
        {{0x0686, 0x0687}, kEM, uhf, kNetAll, false},
        {{0x0688}, kMIC, uhf, kNetAll, false},
        {{0x0689}, kEM, uhf, kNetAll, true},
        {{0x068A}, kMIC, uhf, kNetAll, true},
        {{0x0655}, kNoReader, uhf, kNoNet, true},
        {{0x0654}, kNoReader, uhf, kNetAll, false},
        {{0x0652, 0x0656}, kMIC, uhf, kNetAll, true},
        {{0x0631, 0x0632}, kNoReader, ctl, kNetAll, true},
    };
    // 0x0671..0x0678 repeat 0x0621..0x0628, 0x06C1..0x06CA repeat 0x0681..0x068A, each
    // with the display page added.
    std::vector<WallBoxGroup> extra;
    // Derived rows are collected in a separate vector rather than pushed into groups, because
    // growing groups inside this range loop would invalidate the iteration. Each copy becomes its
    // own one-code group, even when its source group lists several codes.
    for (const WallBoxGroup &g : groups) {
        for (uint16_t code : g.codes) {
            // Zero marks "no copy". No code in either source range maps to zero.
            uint16_t copy = 0;
            // For example, 0x0623 + 0x50 gives 0x0673, and 0x068A + 0x40 gives 0x06CA. In the
            // group {0x0685, 0x0651}, only 0x0685 is in range, so only 0x06C5 is added.
            if (code >= 0x0621 && code <= 0x0628)
                copy = code + 0x50;
            else if (code >= 0x0681 && code <= 0x068A)
                copy = code + 0x40;
            // The copy keeps reader, network and Orbit, and appends the display page. A doubled
            // space after uhf pages splits away harmlessly.
            if (copy)
                extra.push_back({{copy}, g.reader, g.pages + " tsDisplay", g.net, g.orbit});
        }
    }
    // The derived rows go after the hand-written ones. A derived code that duplicates a listed one
    // is still caught in ExpectedTable.
    groups.insert(groups.end(), extra.begin(), extra.end());
    return groups;
}

// Merges the standard groups and the expanded wall boxes into one map keyed by code. A repeated
// code is reported as a non-fatal failure. emplace keeps the first entry, so the run goes on using
// it.
std::map<uint16_t, Expected> ExpectedTable()
{
    std::map<uint16_t, Expected> table;
    auto add = [&table](uint16_t code, const Expected &e) {
        EXPECT_TRUE(table.emplace(code, e).second) << "listed twice: 0x" << Hex(code);
    };
    for (const Group &g : StandardGroups())
        for (uint16_t code : g.codes)
            add(code, g.e);
    for (const WallBoxGroup &g : WallBoxGroups()) {
        // An EM reader adds one card page and a MIC reader adds three. The trailing space keeps
        // the last card page apart from g.pages, for example "tsCardEM " + "tsDisplay".
        const char *reader = g.reader == kEM ? "tsCardEM " : g.reader == kMIC ? "tsCardMIC tsMifare ts15693 " : "";
        // Fields not named here keep their defaults: no hidden pages or controls, no ticks, no
        // presets, led -1, no port and no model list.
        Expected e{.pages = reader + g.pages,
                   .controls = g.net == kNetAll ? kNet5
                               : g.net == kNet3 ? "btnNetInitial btnNetSave btnNetFactory"
                                                : "",
                   .wallBox = true,
                   .orbit = g.orbit};
        for (uint16_t code : g.codes)
            add(code, e);
    }
    return table;
}

// Checks that the table and the expected list hold the same set of codes, and that no table row
// repeats a code. The fixed count of 179 also catches a code that went missing from both lists at
// once.
TEST(ModelTable, HoldsExactlyTheListedCodes)
{
    const auto expected = ExpectedTable();
    std::set<uint16_t> listed, inTable;
    for (const auto &[code, e] : expected)
        listed.insert(code);
    // ModelTable() is iterated in full, so a repeated row code is caught even though the map on
    // the expected side cannot hold repeats.
    for (const ModelRow &row : ModelTable())
        EXPECT_TRUE(inTable.insert(row.code).second) << "duplicate row 0x" << Hex(row.code);
    EXPECT_EQ(listed.size(), 179u);
    EXPECT_EQ(inTable, listed);
}

// Looks up each expected code through FindModel and compares every field of the row. SCOPED_TRACE
// puts the code into each failure message.
TEST(ModelTable, RowsMatchTheDeviceList)
{
    for (const auto &[code, e] : ExpectedTable()) {
        SCOPED_TRACE("model 0x" + Hex(code));
        const ModelRow *row = FindModel(code);
        // A fatal assertion here ends the whole test, not just this code's iteration, since it
        // returns from the test body.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, code);
        // List fields are compared as sets. A different order in the row string passes, while any
        // missing or extra name fails.
        EXPECT_EQ(Split(row->showPages), Split(e.pages.c_str()));
        EXPECT_EQ(Split(row->hidePages), Split(e.hidePages.c_str()));
        EXPECT_EQ(Split(row->showControls), Split(e.controls.c_str()));
        EXPECT_EQ(Split(row->hideControls), Split(e.hideControls.c_str()));
        EXPECT_EQ(Split(row->tickControls), Split(e.ticked.c_str()));
        EXPECT_EQ(row->preset1, e.preset1);
        EXPECT_EQ(row->preset2, e.preset2);
        EXPECT_EQ(row->messageLed, e.led);
        EXPECT_EQ(row->setModelList, e.list);
        EXPECT_EQ(row->serialCopies, e.serial);
        EXPECT_EQ(row->m8Channels, e.m8);
        EXPECT_EQ(row->wallBox, e.wallBox);
        EXPECT_EQ(row->enableNovaBtOrbit, e.orbit);
        // Each port kind fixes every field of the preset. Data and timeout are the same for both;
        // baud, parity, stop and the two delays differ.
        switch (e.port) {
        case Port::None: EXPECT_EQ(row->modulePort, nullptr); break;
        case Port::WiFi:
        case Port::Standard: {
            // Asserted before the dereference below.
            ASSERT_NE(row->modulePort, nullptr);
            const ModulePortPreset &p = *row->modulePort;
            const bool wifi = e.port == Port::WiFi;
            EXPECT_EQ(p.baud, wifi ? 14 : 10);
            EXPECT_EQ(p.parity, wifi ? 0 : 2);
            EXPECT_EQ(p.data, 1);
            EXPECT_EQ(p.stop, wifi ? 1 : 0);
            EXPECT_STREQ(p.timeout, "10");
            EXPECT_STREQ(p.txDelay, wifi ? "2" : "20");
            EXPECT_STREQ(p.rxDelay, wifi ? "2" : "10");
            break;
        }
        }
    }
}

// Runs over the table's own rows rather than the expected list. It checks that the wall-box flag
// is set exactly for codes 0x0601 through 0x06CA, both ends included.
TEST(ModelTable, WallBoxFamilyIsTheCodeRange)
{
    for (const ModelRow &row : ModelTable())
        EXPECT_EQ(row.wallBox, row.code >= 0x0601 && row.code <= 0x06CA) << Hex(row.code);
}

// The codes probed include both ends of the 16-bit range, codes just below listed families
// (0x0100, 0x0600, 0x0700, 0x8000), and gaps just past or between listed runs: 0x060B after
// 0x060A, 0x0619 between 0x0618 and 0x0621, and 0x06CB after 0x06CA.
TEST(ModelTable, CodesAbsentFromTheTableFindNothing)
{
    for (uint16_t code : {0x0000, 0x0100, 0x0110, 0x0600, 0x060B, 0x0619, 0x06CB, 0x0700, 0x8000, 0xFFFF})
        EXPECT_EQ(FindModel(code), nullptr) << Hex(code);
}

// Names are written to the device by the factory page: at least 6 characters (the write
// refuses shorter ones) and at most 12 (the record's field).
void ExpectWritableName(const std::string &name)
{
    // Both bounds are inclusive: 6 and 12 characters pass, 5 and 13 fail.
    EXPECT_GE(name.size(), 6u) << name;
    EXPECT_LE(name.size(), 12u) << name;
}

// Each display name must be unique across the table and must be writable. Characters 2 through 6
// must read as a dash followed by the upper-case code, so code 0x0601 needs "-0601" starting at
// index 2.
TEST(ModelTable, DisplayNamesAreDistinctAndCarryTheCode)
{
    std::set<std::string> names;
    for (const ModelRow &row : ModelTable()) {
        // Checked before building the std::string, which must not be built from a null pointer.
        ASSERT_NE(row.name, nullptr) << Hex(row.code);
        const std::string name = row.name;
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(name.substr(2, 5), "-" + Hex(row.code)) << name;
        ExpectWritableName(name);
    }
}

// For the codes in shortForm, versionText must be a strictly shorter leading part of the name and
// still writable. For the codes in explicitSame, it must equal the name. Every other row must
// leave versionText null.
TEST(ModelTable, ShortVersionTextsDropTheNameSuffix)
{
    const std::set<uint16_t> shortForm = {0x0602, 0x0604, 0x0689, 0x068A, 0x06B1, 0x06B2, 0x06B3, 0x06B4, 0x8081};
    const std::set<uint16_t> explicitSame = {0x8701, 0x8702, 0x8703, 0x8704};
    for (const ModelRow &row : ModelTable()) {
        SCOPED_TRACE(Hex(row.code));
        if (shortForm.count(row.code)) {
            ASSERT_NE(row.versionText, nullptr);
            const std::string name = row.name, version = row.versionText;
            EXPECT_LT(version.size(), name.size());
            EXPECT_EQ(name.substr(0, version.size()), version);
            ExpectWritableName(version);
        } else if (explicitSame.count(row.code)) {
            ASSERT_NE(row.versionText, nullptr);
            EXPECT_STREQ(row.versionText, row.name);
        } else {
            EXPECT_EQ(row.versionText, nullptr);
        }
    }
}

// Only three codes may carry altName. Each alt must differ from the name in the first two
// characters, match it from index 2 on, be writable, and collide with no display name or other
// alt.
TEST(ModelTable, AlternateBrandNamesOnlyForThreeCodes)
{
    const std::set<uint16_t> withAlt = {0x0683, 0x06C3, 0x06C8};
    std::set<std::string> all;
    // Every display name is collected in a first pass, so an alt that clashes with the name of a
    // row met later in the loop is still caught.
    for (const ModelRow &row : ModelTable())
        all.insert(row.name);
    for (const ModelRow &row : ModelTable()) {
        SCOPED_TRACE(Hex(row.code));
        if (!withAlt.count(row.code)) {
            EXPECT_EQ(row.altName, nullptr);
            continue;
        }
        ASSERT_NE(row.altName, nullptr);
        const std::string alt = row.altName, name = row.name;
        EXPECT_TRUE(all.insert(alt).second) << "not distinct: " << alt;
        // Another brand prefix, the same model part.
        EXPECT_NE(alt.substr(0, 2), name.substr(0, 2));
        EXPECT_EQ(alt.substr(2), name.substr(2));
        ExpectWritableName(alt);
    }
}

// Checks how many names SetModelList returns for each id. Every name must be non-null, writable
// and unique across all the lists, through the shared seen set. Lists A, B and C are the ids the
// expected rows give to 0x8701..0x8704, 0x8081 and 0x8101/0x8102.
TEST(ModelTable, SetModelLists)
{
    struct Case {
        SetModelListId list;
        size_t size;
    };
    std::set<std::string> seen;
    for (const Case &c : {Case{SetModelListId::None, 0}, Case{SetModelListId::A, 4}, Case{SetModelListId::B, 4},
                          Case{SetModelListId::C, 1}}) {
        const auto names = SetModelList(c.list);
        EXPECT_EQ(names.size(), c.size);
        for (const char *n : names) {
            ASSERT_NE(n, nullptr);
            EXPECT_TRUE(seen.insert(n).second) << n;
            ExpectWritableName(n);
        }
    }
}

// Each case pins AcceptedByEdition for one code under one flag setting. With both flags false,
// every listed code is accepted, even 0x1234, which has no row. With lynx set, 0x8461 is accepted
// while 0x8462 and 0x0701 are not. With netModule set, only 0x0701, 0x0711 and 0x0712 are accepted
// among the codes probed.
TEST(ModelTable, EditionFilter)
{
    struct Case {
        uint16_t code;
        bool lynx, netModule, accepted;
    };
    const Case cases[] = {
        {0x0101, false, false, true},  {0x8461, false, false, true}, {0x1234, false, false, true},
        {0x8461, true, false, true},   {0x8462, true, false, false}, {0x0701, true, false, false},
        {0x0701, false, true, true},   {0x0711, false, true, true},  {0x0712, false, true, true},
        {0x0702, false, true, false},  {0x0101, false, true, false}, {0x8461, false, true, false},
    };
    // Each failure prints the code and both flags, because the same code appears under several
    // flag settings.
    for (const Case &c : cases)
        EXPECT_EQ(AcceptedByEdition(c.code, c.lynx, c.netModule), c.accepted)
            << Hex(c.code) << " lynx=" << c.lynx << " net=" << c.netModule;
}

}  // namespace
