// The second text table, first part: the link strip, COMMON, COMM., FACTORY and the
// reader pages (card technologies, MIFARE, ISO15693, APDU, keypad, security, display,
// Wiegand, DI/DO, UHF, fingerprint, clock).
#include <iterator>

#include "ui_text_project.h"

namespace {

// clang-format off
constexpr ProjectTextRow kRows[] = {
    // COMMON, COMM. and its sub-pages, FACTORY
    {nullptr, {"Memory", "记忆体", "記憶體"}},
    {nullptr, {"EOF", "结束字元", "結束字元"}},
    {nullptr, {"Gen0", "Gen0预设", "Gen0預設"}},
    {nullptr, {"Gen1", "Gen1预设", "Gen1預設"}},
    {nullptr, {"EN", "启用(EN)", "啟用(EN)"}},
    {nullptr, {"TIME", "时间(TIME)", "時間(TIME)"}},
    {nullptr, {"ASC", "ASCII码(ASC)", "ASCII碼(ASC)"}},
    {nullptr, {"EXIT", "出口(EXIT)", "出口(EXIT)"}},
    {nullptr, {"CLR", "清除(CLR)", "清除(CLR)"}},
    {nullptr, {"Gen S/N", "产生序号", "產生序號"}},
    {nullptr, {"Alt Brand", "替代品牌", "替代品牌"}},
    {nullptr, {"Nova Set RTC 512Hz(PC13)", "Nova设定RTC 512Hz(PC13)", "Nova設定RTC 512Hz(PC13)"}},
    {nullptr, {"NO", "编号", "編號"}},
    {nullptr, {"(Hex)", "(十六进位)", "(十六進位)"}},
    {nullptr, {"None", "无", "無"}},
    {nullptr, {"(Dec)", "(十进位)", "(十進位)"}},
    {nullptr, {"Message", "讯息", "訊息"}},
    {nullptr, {"Direct", "直接", "直接"}},
    {nullptr, {"Command", "指令", "指令"}},
    {nullptr, {"Language", "语言", "語言"}},
    {nullptr, {"AI test", "类比输入测试", "類比輸入測試"}},
    {nullptr, {"Frequency Range", "频率范围", "頻率範圍"}},
    {nullptr, {"Timeout", "逾时", "逾時"}},
    // READER and its card technology sub-pages
    {nullptr, {"R-UID", "UID反向", "UID反向"}},
    {nullptr, {"TYPE", "类型", "類型"}},
    {nullptr, {"Mifare Block", "Mifare区块", "Mifare區塊"}},
    {nullptr, {"7 Byte", "7位元组", "7位元組"}},
    {nullptr, {"Block", "区块", "區塊"}},
    {nullptr, {"Blocks", "区块数", "區塊數"}},
    // MIFARE and MIFARE Block
    {nullptr, {"Sector", "扇区", "扇區"}},
    {nullptr, {"Byte", "位元组", "位元組"}},
    {nullptr, {"Key A", "金钥A", "金鑰A"}},
    {nullptr, {"Key B", "金钥B", "金鑰B"}},
    {nullptr, {"MIFARE Block", "MIFARE区块", "MIFARE區塊"}},
    {nullptr, {"Run READ BLOCK TEST", "执行区块读取测试", "執行區塊讀取測試"}},
    {nullptr, {"Clear LOG", "清除记录", "清除記錄"}},
    {nullptr, {"Title Change", "变更标题", "變更標題"}},
    {nullptr, {"UID/Data", "UID/资料", "UID/資料"}},
    {nullptr, {"Pooling LOG", "轮询记录", "輪詢記錄"}},
    {nullptr, {"Timeout LOG", "逾时记录", "逾時記錄"}},
    // APDU and DESFire
    {nullptr, {"Send APDU", "传送APDU", "傳送APDU"}},
    {nullptr, {"Send APDU (First)", "传送APDU (第一)", "傳送APDU (第一)"}},
    {nullptr, {"Send APDU (Second)", "传送APDU (第二)", "傳送APDU (第二)"}},
    {nullptr, {"Send APDU (Third)", "传送APDU (第三)", "傳送APDU (第三)"}},
    {nullptr, {"Send APDU ( PPS )", "传送APDU ( PPS )", "傳送APDU ( PPS )"}},
    {nullptr, {"Send APDU ( RATS )", "传送APDU ( RATS )", "傳送APDU ( RATS )"}},
    {nullptr, {"Set ISO14443A+UID+Select", "设定ISO14443A+UID+选取", "設定ISO14443A+UID+選取"}},
    {nullptr, {"Desfire Select+RATS+PPS", "Desfire选取+RATS+PPS", "Desfire選取+RATS+PPS"}},
    // KEYPAD
    {nullptr, {"Keypad", "键盘", "鍵盤"}},
    {nullptr, {"PIN Error", "密码错误", "密碼錯誤"}},
    // DISPLAY
    {nullptr, {"APB Reset", "反潜回重置", "反潛回重置"}},
    {nullptr, {"Off Message", "关闭讯息", "關閉訊息"}},
    {nullptr, {"Beeper", "蜂鸣器", "蜂鳴器"}},
    {nullptr, {"LED Green", "LED绿灯", "LED綠燈"}},
    {nullptr, {"LED Red", "LED红灯", "LED紅燈"}},
    // DI/DO
    {nullptr, {"LINK", "连动(LINK)", "連動(LINK)"}},
    // WIEGAND
    {nullptr, {"CH", "通道", "通道"}},
    {nullptr, {"CH1", "通道1", "通道1"}},
    {nullptr, {"CH2", "通道2", "通道2"}},
    {nullptr, {"CH3", "通道3", "通道3"}},
    {nullptr, {"CH4", "通道4", "通道4"}},
    // UHF
    {nullptr, {"Reader power", "读卡机功率", "讀卡機功率"}},
    {nullptr, {"Set ID block/byte", "设定ID区块/位元组", "設定ID區塊/位元組"}},
    {nullptr, {"Set ID Block", "设定ID区块", "設定ID區塊"}},
    {nullptr, {"Write data to Block", "写入资料至区块", "寫入資料至區塊"}},
    {nullptr, {"Read block", "读取区块", "讀取區塊"}},
    {nullptr, {"Write block", "写入区块", "寫入區塊"}},
    {nullptr, {"ID Check", "ID检查", "ID檢查"}},
    {nullptr, {"Addr", "位址", "位址"}},
    {nullptr, {"Same", "同卡延迟", "同卡延遲"}},
    {nullptr, {"Length", "长度", "長度"}},
    // What the pages show on the result line
    {nullptr, {"Is Ready.", "已就绪.", "已就緒."}},
    {nullptr, {"Not ready!", "未就绪!", "未就緒!"}},
};
// clang-format on

}  // namespace

// Returns the reader part, the first part of the table, as a span over the static kRows. Short
// device words such as 'EN', 'TIME', 'ASC', 'EXIT', 'CLR' and 'LINK' keep the English in brackets
// inside the translation. Each of these rows has a null control, so it reaches every control that
// shows exactly that text. A control whose identical text needs a different translation would take
// a row naming that control, which wins over these.
std::span<const ProjectTextRow> ProjectTextsReader()
{
    // std::size(kRows) counts the rows at compile time. The last two rows, 'Is Ready.' and 'Not
    // ready!', are result-line texts whose keys include the final '.' or '!'; unlike ':', these
    // marks have no fallback to the bare text. 'Block' and 'Blocks' are separate keys, each with
    // its own row, as are 'Message' here and 'MESSAGE' in the modules part.
    return {kRows, std::size(kRows)};
}
