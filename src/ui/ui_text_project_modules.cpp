// The second text table, third part: the module pages (Nova, BT card, exciters, module
// port, Wi-Fi, Lynx, LynxD, Orbit, CE/FCC test).
#include <iterator>

#include "ui_text_project.h"

namespace {

// clang-format off
constexpr ProjectTextRow kRows[] = {
    // Nova / Vega and the BT card
    {nullptr, {"MESSAGE", "讯息", "訊息"}},
    {nullptr, {"BT Name", "BT名称", "BT名稱"}},
    {nullptr, {"BT Same", "BT同卡延迟", "BT同卡延遲"}},
    {nullptr, {"Exciter ID", "激发器ID", "激發器ID"}},
    {nullptr, {"Gain", "增益", "增益"}},
    {nullptr, {"DO Time (Unit:0.1 Sec)", "DO时间 (单位:0.1秒)", "DO時間 (單位:0.1秒)"}},
    {nullptr, {"HF/LF Read", "高频/低频读卡", "高頻/低頻讀卡"}},
    {nullptr, {"BT Card", "BT卡片", "BT卡片"}},
    {nullptr, {"BT Card(Get)", "BT卡片(读取)", "BT卡片(讀取)"}},
    // Exciters
    {nullptr, {"CH#1", "通道#1", "通道#1"}},
    {nullptr, {"CH#2", "通道#2", "通道#2"}},
    {nullptr, {"CH#3", "通道#3", "通道#3"}},
    {nullptr, {"CH#4", "通道#4", "通道#4"}},
    {nullptr, {"CH#5", "通道#5", "通道#5"}},
    {nullptr, {"CH#6", "通道#6", "通道#6"}},
    {nullptr, {"CH#7", "通道#7", "通道#7"}},
    {nullptr, {"CH#8", "通道#8", "通道#8"}},
    // MODULE COMM
    {nullptr, {"Module direct communication", "模组直接通讯", "模組直接通訊"}},
    {nullptr, {"Set Module Direct", "设定模组直通", "設定模組直通"}},
    {nullptr, {"Set RF TX", "设定RF发射", "設定RF發射"}},
    // WI-FI
    {nullptr, {"Network", "网路", "網路"}},
    {nullptr, {"Auth. Mode", "认证模式", "認證模式"}},
    {nullptr, {"PSK Key", "PSK金钥", "PSK金鑰"}},
    {nullptr, {"Gateway", "闸道", "閘道"}},
    {"lblWiFiNetMask", {"Mask", "子网路遮罩", "子網路遮罩"}},
    {nullptr, {"Local Port", "本地连接阜", "本地連接阜"}},
    {nullptr, {"Remote IP", "远端IP", "遠端IP"}},
    {nullptr, {"Remote Port", "远端连接阜", "遠端連接阜"}},
    {nullptr, {"TCP Client", "TCP客户端", "TCP用戶端"}},
    {nullptr, {"TCP Server", "TCP服务器", "TCP伺服器"}},
    {nullptr, {"UDP Mode", "UDP模式", "UDP模式"}},
    // Lynx
    {nullptr, {"PanID", "PAN ID", "PAN ID"}},
    {nullptr, {"Aes Key", "AES金钥", "AES金鑰"}},
    {nullptr, {"AES Key", "AES金钥", "AES金鑰"}},
    {nullptr, {"Trans Mode", "传输模式", "傳輸模式"}},
    {nullptr, {"RF Idle Time", "RF闲置时间", "RF閒置時間"}},
    {nullptr, {"COM Idle Time", "串列阜闲置时间", "串列阜閒置時間"}},
    {nullptr, {"Connect Device", "连接装置", "連接裝置"}},
    {nullptr, {"RxFlags", "接收旗标", "接收旗標"}},
    {nullptr, {"Get Device Info", "读取装置资讯", "讀取裝置資訊"}},
    {nullptr, {"Device State", "装置状态", "裝置狀態"}},
    {nullptr, {"ZigBee Parent IEEE Address", "ZigBee上层IEEE位址", "ZigBee上層IEEE位址"}},
    {nullptr, {"ZigBee Parent Short Address", "ZigBee上层短位址", "ZigBee上層短位址"}},
    {nullptr, {"ZigBee IEEE Address", "ZigBee IEEE位址", "ZigBee IEEE位址"}},
    {nullptr, {"ZigBee Short Address", "ZigBee短位址", "ZigBee短位址"}},
    {nullptr, {"ZigBee Channel", "ZigBee频道", "ZigBee頻道"}},
    {nullptr, {"Parent Short Address", "上层短位址", "上層短位址"}},
    {nullptr, {"Short Address", "短位址", "短位址"}},
    {nullptr, {"TX/RX Test", "传送/接收测试", "傳送/接收測試"}},
    {nullptr, {"Lynx Test Direct COM", "Lynx直接通讯测试", "Lynx直接通訊測試"}},
    {nullptr, {"TX Data", "传送资料", "傳送資料"}},
    {nullptr, {"RX Data", "接收资料", "接收資料"}},
    {nullptr, {"Send TX Data All", "传送资料至全部装置", "傳送資料至全部裝置"}},
    {nullptr, {"Send TX Data One", "传送资料至单一装置", "傳送資料至單一裝置"}},
    {nullptr, {"Get DI", "读取DI", "讀取DI"}},
    {nullptr, {"Get DO", "读取DO", "讀取DO"}},
    {nullptr, {"LED (8NUM)", "LED (8位数字)", "LED (8位數字)"}},
    {nullptr, {"Test GB", "测试GB", "測試GB"}},
    {nullptr, {"Test BIG5", "测试BIG5", "測試BIG5"}},
    // Orbit
    {nullptr, {"TAG VER 1", "标签版本 1", "標籤版本 1"}},
    {nullptr, {"TAG VER 2", "标签版本 2", "標籤版本 2"}},
    {nullptr, {"TAG VER 3", "标签版本 3", "標籤版本 3"}},
    // CE/FCC test
    {nullptr, {"Get Device", "读取装置", "讀取裝置"}},
    {nullptr, {"High", "高", "高"}},
    {nullptr, {"Mid", "中", "中"}},
    {nullptr, {"Low", "低", "低"}},
    {nullptr, {"Modulation", "调变", "調變"}},
    {nullptr, {"No Modulation", "无调变", "無調變"}},
    {nullptr, {"TX Mode", "发射模式", "發射模式"}},
    {nullptr, {"RX Mode", "接收模式", "接收模式"}},
};
// clang-format on

}  // namespace

// Gives the module pages' rows as a read-only view of kRows. The array is constexpr with static
// storage, so the span stays valid for as long as the program runs. Every row but one has a null
// control and so captions any control showing that English text; only the lblWiFiNetMask row is
// limited to that one control, for its 'Mask'. The only fallback is dropping a trailing ':', so a
// variant such as 'BT Card(Get)' needs its own row next to 'BT Card'. Both 'Aes Key' and 'AES Key'
// carry a row, so either spelling a page writes is found.
std::span<const ProjectTextRow> ProjectTextsModules()
{
    // std::size takes the element count from the array type at compile time, so a row added to or
    // removed from kRows changes the span with no other edit. These rows are the third part that
    // ProjectTextList joins.
    return {kRows, std::size(kRows)};
}
