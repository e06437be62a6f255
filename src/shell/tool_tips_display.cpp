// Tooltips of the DISPLAY and UHF pages' buttons.
#include <iterator>

#include "tool_tips.h"

namespace {

// clang-format off
constexpr ToolTipRow kToolTips[] = {
    // DISPLAY: settings
    {"btnSetLanguage", "Writes the display's language (0x0502).", "写入显示器的语言 (0x0502).", "寫入顯示器的語言 (0x0502)."},
    {"btnGetLanguage", "Reads the display's language (0x0502).", "读取显示器的语言 (0x0502).", "讀取顯示器的語言 (0x0502)."},
    {"btnSetEncode", "Writes the display's text encoding (0x0502).", "写入显示器的文字编码 (0x0502).", "寫入顯示器的文字編碼 (0x0502)."},
    {"btnGetEncode", "Reads the display's text encoding (0x0502).", "读取显示器的文字编码 (0x0502).", "讀取顯示器的文字編碼 (0x0502)."},
    {"btnSetHour", "Writes the display's 12 or 24 hour clock (0x0502).", "写入显示器的12或24小时制 (0x0502).", "寫入顯示器的12或24小時制 (0x0502)."},
    {"btnGetHour", "Reads the display's hour mode (0x0502).", "读取显示器的时制 (0x0502).", "讀取顯示器的時制 (0x0502)."},
    {"btnSetVolume", "Writes the sound and alarm volumes (0x0502).", "写入声音与警报音量 (0x0502).", "寫入聲音與警報音量 (0x0502)."},
    {"btnGetVolume", "Reads the sound and alarm volumes (0x0502).", "读取声音与警报音量 (0x0502).", "讀取聲音與警報音量 (0x0502)."},
    {"btnSetDateType", "Writes how the display shows the date (0x0502).", "写入显示器的日期格式 (0x0502).", "寫入顯示器的日期格式 (0x0502)."},
    {"btnGetDateType", "Reads how the display shows the date (0x0502).", "读取显示器的日期格式 (0x0502).", "讀取顯示器的日期格式 (0x0502)."},
    // DISPLAY: titles, status, messages
    {"btnSetTitleMode", "Writes which title the display shows (0x0502).", "写入显示器显示的标题 (0x0502).", "寫入顯示器顯示的標題 (0x0502)."},
    {"btnGetTitleMode", "Reads which title the display shows (0x0502).", "读取显示器显示的标题 (0x0502).", "讀取顯示器顯示的標題 (0x0502)."},
    {"btnSetTitle", "Writes title #1 into the display (0x0511).", "将标题 #1 写入显示器 (0x0511).", "將標題 #1 寫入顯示器 (0x0511)."},
    {"btnGetTitle", "Reads title #1 from the display (0x0511).", "从显示器读取标题 #1 (0x0511).", "從顯示器讀取標題 #1 (0x0511)."},
    {"btnSetTitle2", "Writes title #2 into the display (0x0511).", "将标题 #2 写入显示器 (0x0511).", "將標題 #2 寫入顯示器 (0x0511)."},
    {"btnGetTitle2", "Reads title #2 from the display (0x0511).", "从显示器读取标题 #2 (0x0511).", "從顯示器讀取標題 #2 (0x0511)."},
    {"btnSetRealTitle", "Shows the text at once as the title, with beep and LED if ticked (0x0512).", "立即以此文字为标题, 并依勾选蜂鸣与亮灯 (0x0512).", "立即以此文字為標題, 並依勾選蜂鳴與亮燈 (0x0512)."},
    {"btnSetShowStatus", "Writes whether and how the display shows the status (0x0502).", "写入显示器是否及如何显示状态 (0x0502).", "寫入顯示器是否及如何顯示狀態 (0x0502)."},
    {"btnGetShowStatus", "Reads the status display setting (0x0502).", "读取状态显示设定 (0x0502).", "讀取狀態顯示設定 (0x0502)."},
    {"btnSetShowUid", "Writes whether the display shows the card UID (0x0502).", "写入显示器是否显示卡片UID (0x0502).", "寫入顯示器是否顯示卡片UID (0x0502)."},
    {"btnGetShowUid", "Reads whether the display shows the card UID (0x0502).", "读取显示器是否显示卡片UID (0x0502).", "讀取顯示器是否顯示卡片UID (0x0502)."},
    {"btnShowDelay", "Writes how long a message stays on the display (0x0502).", "写入讯息在显示器上停留的时间 (0x0502).", "寫入訊息在顯示器上停留的時間 (0x0502)."},
    {"btnGetShowDelay", "Reads how long a message stays on the display (0x0502).", "读取讯息停留的时间 (0x0502).", "讀取訊息停留的時間 (0x0502)."},
    {"btnSetTitle3", "Writes the title message into the display (0x0511).", "将标题讯息写入显示器 (0x0511).", "將標題訊息寫入顯示器 (0x0511)."},
    {"btnGetTitle3", "Reads the title message from the display (0x0511).", "从显示器读取标题讯息 (0x0511).", "從顯示器讀取標題訊息 (0x0511)."},
    {"btnClrTitle3", "Clears the display's title message (0x0511).", "清除显示器的标题讯息 (0x0511).", "清除顯示器的標題訊息 (0x0511)."},
    {"btnShowMessage", "Shows the message on the display for 30 seconds, with beep and LEDs if ticked (0x0511).", "在显示器显示讯息30秒, 并依勾选蜂鸣与亮灯 (0x0511).", "在顯示器顯示訊息30秒, 並依勾選蜂鳴與亮燈 (0x0511)."},
    {"btnOffMessage", "Takes the message off the display (0x0511).", "移除显示器上的讯息 (0x0511).", "移除顯示器上的訊息 (0x0511)."},
    // DISPLAY: access events
    {"btnDisplayHolder", "Shows the chosen event for the holder number (0x0201).", "以持卡人编号显示所选事件 (0x0201).", "以持卡人編號顯示所選事件 (0x0201)."},
    {"btnDisplayUID", "Shows the chosen event for the card UID (0x0201).", "以卡片UID显示所选事件 (0x0201).", "以卡片UID顯示所選事件 (0x0201)."},
    {"btnDisplayName", "Shows the chosen event with the card UID and the name (0x0201).", "以卡片UID与姓名显示所选事件 (0x0201).", "以卡片UID與姓名顯示所選事件 (0x0201)."},
    {"btnApbReset", "Shows the anti-passback reset on the display (0x0201).", "在显示器显示反潜回重置 (0x0201).", "在顯示器顯示反潛回重置 (0x0201)."},
    // UHF
    {"btnUHF_SetAutoBlock", "Writes where the reader finds the tag ID: bank, address, length, bytes (0x0221).", "写入读卡机读取标签ID的记忆区, 位址, 长度与位元组 (0x0221).", "寫入讀卡機讀取標籤ID的記憶區, 位址, 長度與位元組 (0x0221)."},
    {"btnUHF_GetAutoBlock", "Reads where the reader finds the tag ID (0x0221).", "读取读卡机读取标签ID的位置 (0x0221).", "讀取讀卡機讀取標籤ID的位置 (0x0221)."},
    {"btnUHF_ReadBlock", "Reads the words of the tag's chosen bank (0x0222).", "读取标签所选记忆区的资料 (0x0222).", "讀取標籤所選記憶區的資料 (0x0222)."},
    {"btnUHF_WriteBlock", "Writes the data into the tag's chosen bank (0x0222).", "将资料写入标签所选记忆区 (0x0222).", "將資料寫入標籤所選記憶區 (0x0222)."},
    {"btnSetPower", "Writes the reader's radio power (0x0222).", "写入读卡机的射频功率 (0x0222).", "寫入讀卡機的射頻功率 (0x0222)."},
    {"btnGetPower", "Reads the reader's radio power (0x0222).", "读取读卡机的射频功率 (0x0222).", "讀取讀卡機的射頻功率 (0x0222)."},
    {"btnSetFrequency", "Writes the reader's frequency band (0x0222).", "写入读卡机的频段 (0x0222).", "寫入讀卡機的頻段 (0x0222)."},
    {"btnGetFrequency", "Reads the reader's frequency band (0x0222).", "读取读卡机的频段 (0x0222).", "讀取讀卡機的頻段 (0x0222)."},
};
// clang-format on

}  // namespace

// Gives callers a read-only, non-owning view over every row of the table above, in the order the
// rows are written, so the group headings inside the array also set the order the rows come out.
// Each row pairs a button name with three texts: English, simplified Chinese and traditional
// Chinese. The array sits in an unnamed namespace, which gives it internal linkage, so the sibling
// files can each name their own table kToolTips without a clash. It also has static storage
// duration, so the span stays valid for the whole run and may be kept.
std::span<const ToolTipRow> ToolTipsDisplay()
{
    // std::size takes the row count from the array's type at compile time, so adding or dropping a
    // row changes the span's length with no other edit. The array decays to a pointer to its first
    // row, and the pointer and count build a dynamic-extent span.
    return {kToolTips, std::size(kToolTips)};
}
