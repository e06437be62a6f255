// Tooltips of the controller pages' buttons: CARD, LOG, CONTROLLER and its sub-pages,
// anti-passback, Nova Controller.
#include <iterator>

#include "tool_tips.h"

namespace {

// clang-format off
constexpr ToolTipRow kToolTips[] = {
    // CARD
    {"btnCardAdd", "Writes the card into the controller's table at the number given (0x8051).", "将卡片写入控制器卡片表的指定编号 (0x8051).", "將卡片寫入控制器卡片表的指定編號 (0x8051)."},
    {"btnCardAddUID", "Adds the card to the controller's table by its UID, in the first free place (0x8051).", "依UID将卡片新增至控制器卡片表的第一个空位 (0x8051).", "依UID將卡片新增至控制器卡片表的第一個空位 (0x8051)."},
    {"btnCardGet", "Reads the card at the number given from the controller (0x8052).", "从控制器读取指定编号的卡片 (0x8052).", "從控制器讀取指定編號的卡片 (0x8052)."},
    {"btnCardDel", "Deletes the card at the number given from the controller (0x8053).", "从控制器删除指定编号的卡片 (0x8053).", "從控制器刪除指定編號的卡片 (0x8053)."},
    {"btnCardDelUID", "Deletes the card with this UID from the controller (0x8053).", "从控制器删除此UID的卡片 (0x8053).", "從控制器刪除此UID的卡片 (0x8053)."},
    {"btnClearAllCard", "Deletes every card in the controller (0x8053); there is no undo.", "删除控制器中全部的卡片 (0x8053); 无法复原.", "刪除控制器中全部的卡片 (0x8053); 無法復原."},
    {"btnAutoAddCard2", "Makes the controller add each new card presented to its reader (0x8057).", "使控制器自动新增读卡机读到的新卡片 (0x8057).", "使控制器自動新增讀卡機讀到的新卡片 (0x8057)."},
    {"btnCardAddDay", "Fills start and end with the PC's date and time; nothing is sent.", "以电脑的日期时间填入起始与结束; 不送出指令.", "以電腦的日期時間填入起始與結束; 不送出指令."},
    // LOG
    {"btnControllerGetTime", "Reads the controller's date and time (0x0501).", "读取控制器的日期时间 (0x0501).", "讀取控制器的日期時間 (0x0501)."},
    {"btnControllerSetTime", "Writes the PC's date and time into the controller (0x0501).", "将电脑的日期时间写入控制器 (0x0501).", "將電腦的日期時間寫入控制器 (0x0501)."},
    {"btnControllerGetLog", "Get LOG && Next: reads the records at the controller's read position and moves it on past them (0x8061).", "读取记录并移至下一笔: 读取控制器读取位置的记录, 并将位置往后移 (0x8061).", "讀取記錄並移至下一筆: 讀取控制器讀取位置的記錄, 並將位置往後移 (0x8061)."},
    {"Button1", "Get LOG: reads the records at the controller's read position without moving it (0x8061).", "读取记录: 读取控制器读取位置的记录, 位置不动 (0x8061).", "讀取記錄: 讀取控制器讀取位置的記錄, 位置不動 (0x8061)."},
    {"Button2", "Moves the controller's read position on to the next records and reads them (0x8061).", "将控制器读取位置移至下一笔并读取 (0x8061).", "將控制器讀取位置移至下一筆並讀取 (0x8061)."},
    {"btnControllerGetLogIndex", "Reads the records from the index given (0x8061).", "从指定索引读取记录 (0x8061).", "從指定索引讀取記錄 (0x8061)."},
    {"btnControllerDelAllLog", "Deletes every record of the controller's log (0x8061); there is no undo.", "删除控制器全部的记录 (0x8061); 无法复原.", "刪除控制器全部的記錄 (0x8061); 無法復原."},
    {"btnControllerActiveLog", "Reads the controller's card, door and log counts (0x8062).", "读取控制器的卡片, 门与记录数量 (0x8062).", "讀取控制器的卡片, 門與記錄數量 (0x8062)."},
    // CONTROLLER: doors
    {"btnSetDoorData", "Writes the door's data: name, lock, sensor, button (0x8031).", "写入门资料: 名称, 门锁, 感应器, 按钮 (0x8031).", "寫入門資料: 名稱, 門鎖, 感應器, 按鈕 (0x8031)."},
    {"btnGetDoorData", "Reads the door's data (0x8031).", "读取门资料 (0x8031).", "讀取門資料 (0x8031)."},
    {"btnSetDoorTimezoneNo", "Writes the door's time zones per weekday (0x8037).", "写入门每日的时区 (0x8037).", "寫入門每日的時區 (0x8037)."},
    {"btnGetDoorTimezoneNo", "Reads the door's time zones (0x8037).", "读取门的时区 (0x8037).", "讀取門的時區 (0x8037)."},
    {"btnDoorDisable", "Writes whether the door is disabled (0x8038).", "写入门是否停用 (0x8038).", "寫入門是否停用 (0x8038)."},
    {"btnSetDoorAccessNumber", "Writes how many may pass the door (0x8039).", "写入门的通行数 (0x8039).", "寫入門的通行數 (0x8039)."},
    {"btnSetDoorCurrentNumber", "Writes the door's current count (0x8039).", "写入门的目前数目 (0x8039).", "寫入門的目前數目 (0x8039)."},
    {"btnGetDoorAccessNumber", "Reads the door's access and current counts (0x8039).", "读取门的通行数与目前数目 (0x8039).", "讀取門的通行數與目前數目 (0x8039)."},
    // CONTROLLER: remote, data, parameters, commands
    {"btnControllerDoor", "Opens, closes or frees the door for the time given (0x8071).", "依所设时间开门, 关门或恢复 (0x8071).", "依所設時間開門, 關門或恢復 (0x8071)."},
    {"btnControllerDoorStatus", "Reads which doors are open (0x8071).", "读取各门的状态 (0x8071).", "讀取各門的狀態 (0x8071)."},
    {"btnControllerDO", "Switches a module's output on or off for the time given (0x8072).", "依所设时间开启或关闭模组的输出 (0x8072).", "依所設時間開啟或關閉模組的輸出 (0x8072)."},
    {"btnControllerDI", "Reads a module's inputs and outputs (0x8072).", "读取模组的输入与输出 (0x8072).", "讀取模組的輸入與輸出 (0x8072)."},
    {"btnClearHoliday", "Clears the controller's holiday table (0x8021).", "清除控制器的假日表 (0x8021).", "清除控制器的假日表 (0x8021)."},
    {"btnSetControllerData", "Writes the controller's data: Wiegand formats, log masks, display (0x8012).", "写入控制器资料: 韦根格式, 记录遮罩, 显示 (0x8012).", "寫入控制器資料: 韋根格式, 記錄遮罩, 顯示 (0x8012)."},
    {"btnGetControllerData", "Reads the controller's data (0x8012).", "读取控制器资料 (0x8012).", "讀取控制器資料 (0x8012)."},
    {"btnSetControllerMode", "Writes the controller's mode (0x8011).", "写入控制器模式 (0x8011).", "寫入控制器模式 (0x8011)."},
    {"btnGetControllerMode", "Reads the controller's mode (0x8011).", "读取控制器模式 (0x8011).", "讀取控制器模式 (0x8011)."},
    {"btnControllerModulePnP", "Makes the controller look for the modules on its ports (0x8079).", "使控制器搜寻其连接阜上的模组 (0x8079).", "使控制器搜尋其連接阜上的模組 (0x8079)."},
    {"btnControllerAddCard", "Starts the controller adding each new card presented (0x8079).", "使控制器开始自动新增读到的新卡片 (0x8079).", "使控制器開始自動新增讀到的新卡片 (0x8079)."},
    {"btnControllerStopAddCard", "Stops the controller adding new cards (0x8079).", "使控制器停止新增卡片 (0x8079).", "使控制器停止新增卡片 (0x8079)."},
    {"btnControllerEngineer", "Puts the controller into engineer mode (0x8079).", "使控制器进入工程模式 (0x8079).", "使控制器進入工程模式 (0x8079)."},
    // Anti-passback
    {"btnSetApbReset", "Writes when the anti-passback states are reset each day (0x8034).", "写入每日反潜回重置的时间 (0x8034).", "寫入每日反潛回重置的時間 (0x8034)."},
    {"btnGetApbReset", "Reads when the anti-passback states are reset (0x8034).", "读取反潜回重置的时间 (0x8034).", "讀取反潛回重置的時間 (0x8034)."},
    {"BitBtn1", "Resets the anti-passback state of every card now (0x8035).", "立即重置全部卡片的反潜回状态 (0x8035).", "立即重置全部卡片的反潛回狀態 (0x8035)."},
    {"btnApbResetAll", "Resets the anti-passback state of every card (0x8056).", "重置全部卡片的反潜回状态 (0x8056).", "重置全部卡片的反潛回狀態 (0x8056)."},
    {"btnApbEnabledAll", "Turns anti-passback on for every card (0x8056).", "启用全部卡片的反潜回 (0x8056).", "啟用全部卡片的反潛回 (0x8056)."},
    {"btnApbDisableAll", "Turns anti-passback off for every card (0x8056).", "停用全部卡片的反潜回 (0x8056).", "停用全部卡片的反潛回 (0x8056)."},
    {"btnApbLevel1All", "Sets every card to the anti-passback level chosen (0x8056).", "将全部卡片设为所选的反潜回等级 (0x8056).", "將全部卡片設為所選的反潛回等級 (0x8056)."},
    {"btnApbSetUid", "Sets the card with this UID to the level chosen (0x8056).", "将此UID的卡片设为所选等级 (0x8056).", "將此UID的卡片設為所選等級 (0x8056)."},
    {"btnApbResetUid", "Resets the anti-passback state of the CARD page's card (0x8056).", "重置CARD页卡片的反潜回状态 (0x8056).", "重置CARD頁卡片的反潛回狀態 (0x8056)."},
    {"btnApbEnabledUid", "Turns anti-passback on for the CARD page's card (0x8056).", "启用CARD页卡片的反潜回 (0x8056).", "啟用CARD頁卡片的反潛回 (0x8056)."},
    {"btnApbDisableUid", "Turns anti-passback off for the CARD page's card (0x8056).", "停用CARD页卡片的反潜回 (0x8056).", "停用CARD頁卡片的反潛回 (0x8056)."},
    // Nova Controller
    {"btnNovaDoorDataSet", "Writes the Nova door's data (0x8031).", "写入Nova门资料 (0x8031).", "寫入Nova門資料 (0x8031)."},
    {"btnNovaDoorDataGet", "Reads the Nova door's data (0x8031).", "读取Nova门资料 (0x8031).", "讀取Nova門資料 (0x8031)."},
    {"btnNovaTimezonSet", "The controller has no command for this time zone; nothing is sent.", "控制器无此时区的指令; 不送出指令.", "控制器無此時區的指令; 不送出指令."},
    {"btnNovaTimezonGet", "Reads the anti-passback reset time into the CONTROLLER page (0x8034).", "读取反潜回重置时间至CONTROLLER页 (0x8034).", "讀取反潛回重置時間至CONTROLLER頁 (0x8034)."},
};
// clang-format on

}  // namespace

// Returns the controller pages' rows as a span over a static array, valid for the whole run.
// ToolTipList places them after the reader and display parts and before the modules part, so a
// name repeated in another part is settled by whichever part comes later. Generic names such as
// Button1, Button2 and BitBtn1 reach only the first widget of that name that ApplyToolTips finds
// under its root.
std::span<const ToolTipRow> ToolTipsController()
{
    // std::size counts the rows at compile time, so a row added to the table needs no count kept
    // anywhere.
    return {kToolTips, std::size(kToolTips)};
}
