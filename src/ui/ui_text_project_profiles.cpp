// The second text table, fifth part: the window's device settings profiles (the File
// menu's three items, the compare and apply dialog, its results and messages).
#include <iterator>

#include "ui_text_project.h"

namespace {

// clang-format off
constexpr ProjectTextRow kRows[] = {
    // The File menu
    {nullptr, {"Save device settings...", "储存装置设定...", "儲存裝置設定..."}},
    {nullptr, {"Compare with file...", "与档案比较...", "與檔案比較..."}},
    {nullptr, {"Apply settings file...", "套用设定档...", "套用設定檔..."}},
    {nullptr, {"Settings files (*.json)", "设定档 (*.json)", "設定檔 (*.json)"}},
    // The dialog
    {nullptr, {"Device settings", "装置设定", "裝置設定"}},
    {nullptr, {"Write", "写入", "寫入"}},
    {nullptr, {"Record", "记录项", "記錄項"}},
    {nullptr, {"Field", "栏位", "欄位"}},
    {nullptr, {"In the file", "档案中的值", "檔案中的值"}},
    {nullptr, {"On the device", "装置上的值", "裝置上的值"}},
    {nullptr, {"per unit", "单机专属", "單機專屬"}},
    {nullptr, {"Per-unit records are written only when ticked.", "单机专属的记录项仅在勾选时写入。", "單機專屬的記錄項僅在勾選時寫入。"}},
    {nullptr, {"not read", "未读取", "未讀取"}},
    {nullptr, {"Apply", "套用", "套用"}},
    {nullptr, {"Result", "结果", "結果"}},
    {nullptr, {"Reason", "原因", "原因"}},
    {nullptr, {"File:", "档案:", "檔案:"}},
    // Outcomes of an apply
    {nullptr, {"Written and verified", "已写入并验证", "已寫入並驗證"}},
    {nullptr, {"Read back different", "读回不同", "讀回不同"}},
    {nullptr, {"Refused by the device", "装置拒绝", "裝置拒絕"}},
    {nullptr, {"Not tried", "未尝试", "未嘗試"}},
    {nullptr, {"Unchanged", "未变更", "未變更"}},
    // Messages
    {nullptr, {"The device has the file's settings.", "装置设定与档案相同。", "裝置設定與檔案相同。"}},
    {nullptr, {"Records that differ:", "不同的记录项:", "不同的記錄項:"}},
    {nullptr, {"Settings saved:", "设定已储存:", "設定已儲存:"}},
    {nullptr, {"Records not read:", "未读取的记录项:", "未讀取的記錄項:"}},
    {nullptr, {"Settings file refused:", "设定档被拒绝:", "設定檔被拒絕:"}},
    {nullptr, {"line", "行", "行"}},
    {nullptr, {"The file is for another model; this device lacks:", "档案属于另一型号，此装置缺少:", "檔案屬於另一型號，此裝置缺少:"}},
    {nullptr, {"The settings file cannot be written:", "设定档无法写入:", "設定檔無法寫入:"}},
    {nullptr, {"The settings file cannot be read:", "设定档无法读取:", "設定檔無法讀取:"}},
    {nullptr, {"Nothing to write.", "没有需要写入的记录项。", "沒有需要寫入的記錄項。"}},
    {nullptr, {"Written:", "已写入:", "已寫入:"}},
    {nullptr, {"The link was lost; written:", "连接中断；已写入:", "連接中斷；已寫入:"}},
    {nullptr, {"Stopped; written:", "已停止；已写入:", "已停止；已寫入:"}},
    {nullptr, {"none", "无", "無"}},
    {nullptr, {"The device changed: compare again.", "装置已变更：请重新比较。", "裝置已變更：請重新比較。"}},
};
// clang-format on

}  // namespace

// Returns the profile rows as a span over the static kRows. It is built from the array's begin and
// end, which gives the same view as a pointer and a count. Keys keep their own punctuation: the
// trailing '...' of the File menu items is part of the key, and the ':' fallback does not cover
// it. 'File:' and the messages ending in ':' have rows of their own.
std::span<const ProjectTextRow> ProjectTextsProfiles()
{
    // The lowercase 'none' and 'line' are keys apart from any capitalised text elsewhere in the
    // table; 'none' has the same translation as the reader part's 'None'.
    return {std::begin(kRows), std::end(kRows)};
}
