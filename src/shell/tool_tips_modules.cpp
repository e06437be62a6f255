// Tooltips of the module pages' buttons: Nova, BT card, exciters, module port, Wi-Fi,
// Lynx, LynxD, Orbit, CE/FCC test, repeater and printer.
#include <iterator>

#include "tool_tips.h"

namespace {

// clang-format off
constexpr ToolTipRow kToolTips[] = {
    // Nova / Vega, BT card
    {"btnSetNovaTouchSensor", "Writes the touch key and IR sensor settings (0x0205).", "写入触控按键与红外线感应器设定 (0x0205).", "寫入觸控按鍵與紅外線感應器設定 (0x0205)."},
    {"btnGetNovaTouchSensor", "Reads the touch key and IR sensor settings (0x0205).", "读取触控按键与红外线感应器设定 (0x0205).", "讀取觸控按鍵與紅外線感應器設定 (0x0205)."},
    {"btnSetNovaBtOrbit", "Writes the Orbit tag and BT settings (0x0206).", "写入Orbit标签与BT设定 (0x0206).", "寫入Orbit標籤與BT設定 (0x0206)."},
    {"btnGetNovaBtOrbit", "Reads the Orbit tag and BT settings (0x0206).", "读取Orbit标签与BT设定 (0x0206).", "讀取Orbit標籤與BT設定 (0x0206)."},
    {"btnSetNovaDIDO", "Writes the panel's DI/DO mode and times (0x0207).", "写入面板的DI/DO模式与时间 (0x0207).", "寫入面板的DI/DO模式與時間 (0x0207)."},
    {"btnGetNovaDIDO", "Reads the panel's DI/DO mode and times (0x0207).", "读取面板的DI/DO模式与时间 (0x0207).", "讀取面板的DI/DO模式與時間 (0x0207)."},
    {"btnBTCard", "Writes the BT card's settings (0x0105).", "写入BT卡片的设定 (0x0105).", "寫入BT卡片的設定 (0x0105)."},
    {"btnBTCardGet", "Reads the BT card's settings (0x0105).", "读取BT卡片的设定 (0x0105).", "讀取BT卡片的設定 (0x0105)."},
    {"btnAutoAddCard", "Makes the BT card add the next card presented (0x0105).", "使BT卡片自动新增下一张读到的卡片 (0x0105).", "使BT卡片自動新增下一張讀到的卡片 (0x0105)."},
    // Exciters
    {"btnSetExciter", "Writes the exciter's mode, delay, loop and power (0x0291).", "写入激发器的模式, 延迟, 循环与功率 (0x0291).", "寫入激發器的模式, 延遲, 循環與功率 (0x0291)."},
    {"btnGetExciter", "Reads the exciter's mode, delay, loop and power (0x0291).", "读取激发器的模式, 延迟, 循环与功率 (0x0291).", "讀取激發器的模式, 延遲, 循環與功率 (0x0291)."},
    {"btnExciterSync", "Sends the exciter mode with power 0 to synchronise the exciters (0x0291).", "以功率0送出激发器模式以同步激发器 (0x0291).", "以功率0送出激發器模式以同步激發器 (0x0291)."},
    {"btnSetExciter21", "Sets exciter #1 of two as master (0x0291).", "将两台中的激发器 #1 设为主机 (0x0291).", "將兩台中的激發器 #1 設為主機 (0x0291)."},
    {"btnSetExciter22", "Sets exciter #2 of two as slave (0x0291).", "将两台中的激发器 #2 设为从机 (0x0291).", "將兩台中的激發器 #2 設為從機 (0x0291)."},
    {"btnSetExciter41", "Sets exciter #1 of four as master (0x0291).", "将四台中的激发器 #1 设为主机 (0x0291).", "將四台中的激發器 #1 設為主機 (0x0291)."},
    {"btnSetExciter42", "Sets exciter #2 of four (0x0291).", "设定四台中的激发器 #2 (0x0291).", "設定四台中的激發器 #2 (0x0291)."},
    {"btnSetExciter43", "Sets exciter #3 of four (0x0291).", "设定四台中的激发器 #3 (0x0291).", "設定四台中的激發器 #3 (0x0291)."},
    {"btnSetExciter44", "Sets exciter #4 of four (0x0291).", "设定四台中的激发器 #4 (0x0291).", "設定四台中的激發器 #4 (0x0291)."},
    {"btnSetMessageMode2", "Writes how the exciter reader signals a card: LED, beep, delays (0x0204).", "写入激发器读卡时的LED, 蜂鸣与延迟 (0x0204).", "寫入激發器讀卡時的LED, 蜂鳴與延遲 (0x0204)."},
    {"btnGetMessageMode2", "Reads how the exciter reader signals a card (0x0204).", "读取激发器读卡时的讯息模式 (0x0204).", "讀取激發器讀卡時的訊息模式 (0x0204)."},
    {"btnSetExID", "Writes the exciter's area ID (0x0293).", "写入激发器的区域ID (0x0293).", "寫入激發器的區域ID (0x0293)."},
    {"btnGetExID", "Reads the exciter's area ID (0x0293).", "读取激发器的区域ID (0x0293).", "讀取激發器的區域ID (0x0293)."},
    {"btnSetM8Mode", "Writes the exciter's mode, loop or synchronous (0x0295).", "写入激发器模式: 循环或同步 (0x0295).", "寫入激發器模式: 循環或同步 (0x0295)."},
    {"btnGetM8Mode", "Reads the exciter's mode (0x0295).", "读取激发器模式 (0x0295).", "讀取激發器模式 (0x0295)."},
    {"btnSetM8", "Writes every channel's enable, delay and power (0x0294).", "写入每个通道的启用, 延迟与功率 (0x0294).", "寫入每個通道的啟用, 延遲與功率 (0x0294)."},
    {"btnGetM8", "Reads every channel's enable, delay and power (0x0294).", "读取每个通道的启用, 延迟与功率 (0x0294).", "讀取每個通道的啟用, 延遲與功率 (0x0294)."},
    // MODULE COMM
    {"btnSetBaud2", "Writes the module port's format (0x0701).", "写入模组连接阜的格式 (0x0701).", "寫入模組連接阜的格式 (0x0701)."},
    {"btnGetBaud2", "Reads the module port's format (0x0701).", "读取模组连接阜的格式 (0x0701).", "讀取模組連接阜的格式 (0x0701)."},
    {"btnSetCommDelay2", "Writes the module port's time-out and delays (0x0702).", "写入模组连接阜的逾时与延迟 (0x0702).", "寫入模組連接阜的逾時與延遲 (0x0702)."},
    {"btnGetCommDelay2", "Reads the module port's time-out and delays (0x0702).", "读取模组连接阜的逾时与延迟 (0x0702).", "讀取模組連接阜的逾時與延遲 (0x0702)."},
    {"btnSetModuleDirect", "Turns the module's direct communication on or off (0x07F1).", "开启或关闭模组的直接通讯 (0x07F1).", "開啟或關閉模組的直接通訊 (0x07F1)."},
    {"btnSetRfTx", "Makes the module's radio transmit (0x604F).", "使模组的射频发射 (0x604F).", "使模組的射頻發射 (0x604F)."},
    // WI-FI
    {"btnSetWiFiMode", "Writes the Wi-Fi network, security and address settings (0x0711 to 0x0713).", "写入WI-FI网路, 安全与位址设定 (0x0711至0x0713).", "寫入WI-FI網路, 安全與位址設定 (0x0711至0x0713)."},
    {"btnGetWiFiMode", "Reads the Wi-Fi network, security and address settings (0x0711 to 0x0713).", "读取WI-FI网路, 安全与位址设定 (0x0711至0x0713).", "讀取WI-FI網路, 安全與位址設定 (0x0711至0x0713)."},
    {"btnSetWiFiTCPIP", "Writes the TCP/UDP mode, ports and remote address (0x0714).", "写入TCP/UDP模式, 连接阜与远端位址 (0x0714).", "寫入TCP/UDP模式, 連接阜與遠端位址 (0x0714)."},
    {"btnGetWiFiTCPIP", "Reads the TCP/UDP mode, ports and remote address (0x0714).", "读取TCP/UDP模式, 连接阜与远端位址 (0x0714).", "讀取TCP/UDP模式, 連接阜與遠端位址 (0x0714)."},
    {"btnSetWiFiDataPacking", "Writes how the module packs serial data into packets (0x0703).", "写入模组将串列资料封包的方式 (0x0703).", "寫入模組將串列資料封包的方式 (0x0703)."},
    {"btnGetWiFiDataPacking", "Reads how the module packs serial data into packets (0x0703).", "读取模组的资料封包设定 (0x0703).", "讀取模組的資料封包設定 (0x0703)."},
    {"btnSetWiFiDebug", "Writes the Wi-Fi module's direct, debug and reconnect switches (0x07F1).", "写入WI-FI模组的直接, 除错与重新连线设定 (0x07F1).", "寫入WI-FI模組的直接, 除錯與重新連線設定 (0x07F1)."},
    {"btnWarmStart2", "Restarts the Wi-Fi module; its settings stay (0x000F).", "重新启动WI-FI模组; 设定保留 (0x000F).", "重新啟動WI-FI模組; 設定保留 (0x000F)."},
    {"btnWiFiScan", "Lists the Wi-Fi networks the module hears, with their signal strength.", "列出模组收到的WI-FI网路及其讯号强度.", "列出模組收到的WI-FI網路及其訊號強度."},
    // Lynx
    {"btnLynxSetMode", "Writes the radio's role in the network (0x6050).", "写入无线模组在网路中的角色 (0x6050).", "寫入無線模組在網路中的角色 (0x6050)."},
    {"btnLynxGetMode", "Reads the radio's role in the network (0x6050).", "读取无线模组在网路中的角色 (0x6050).", "讀取無線模組在網路中的角色 (0x6050)."},
    {"btnLynxSetPanId", "Writes the radio network's PAN ID (0x6051).", "写入无线网路的PAN ID (0x6051).", "寫入無線網路的PAN ID (0x6051)."},
    {"btnLynxGetPanId", "Reads the radio network's PAN ID (0x6051).", "读取无线网路的PAN ID (0x6051).", "讀取無線網路的PAN ID (0x6051)."},
    {"btnLynxSetKey", "Writes the radio network's AES key (0x6052).", "写入无线网路的AES金钥 (0x6052).", "寫入無線網路的AES金鑰 (0x6052)."},
    {"btnLynxGetKey", "Reads the radio network's AES key (0x6052).", "读取无线网路的AES金钥 (0x6052).", "讀取無線網路的AES金鑰 (0x6052)."},
    {"btnLynxSetChannel", "Writes the radio channel (0x6054).", "写入无线频道 (0x6054).", "寫入無線頻道 (0x6054)."},
    {"btnLynxGetChannel", "Reads the radio channel (0x6054).", "读取无线频道 (0x6054).", "讀取無線頻道 (0x6054)."},
    {"btnLynxSetIdleTime", "Writes the radio's idle time (0x6055).", "写入无线模组的闲置时间 (0x6055).", "寫入無線模組的閒置時間 (0x6055)."},
    {"btnLynxGetIdleTime", "Reads the radio's idle time (0x6055).", "读取无线模组的闲置时间 (0x6055).", "讀取無線模組的閒置時間 (0x6055)."},
    {"btnLynxSetcomIdleTime", "Writes the serial port's idle time (0x6056).", "写入串列阜的闲置时间 (0x6056).", "寫入串列阜的閒置時間 (0x6056)."},
    {"btnLynxGetComIdleTime", "Reads the serial port's idle time (0x6056).", "读取串列阜的闲置时间 (0x6056).", "讀取串列阜的閒置時間 (0x6056)."},
    {"btnLynxSetTran", "Writes the transmission mode (0x6060).", "写入传输模式 (0x6060).", "寫入傳輸模式 (0x6060)."},
    {"btnLynxGetTran", "Reads the transmission mode (0x6060).", "读取传输模式 (0x6060).", "讀取傳輸模式 (0x6060)."},
    {"btnLynxSetIdMode", "Writes whether transmissions carry the device ID (0x6061).", "写入传输是否附带装置ID (0x6061).", "寫入傳輸是否附帶裝置ID (0x6061)."},
    {"btnLynxGetIdMode", "Reads whether transmissions carry the device ID (0x6061).", "读取传输是否附带装置ID (0x6061).", "讀取傳輸是否附帶裝置ID (0x6061)."},
    {"btnLynxGetDeviceInfo", "Reads the radio's network state, addresses and signal (0x6053).", "读取无线模组的网路状态, 位址与讯号 (0x6053).", "讀取無線模組的網路狀態, 位址與訊號 (0x6053)."},
    {"btnLynxSetDo", "Switches the radio module's outputs as ticked (0x6012).", "依勾选切换无线模组的输出 (0x6012).", "依勾選切換無線模組的輸出 (0x6012)."},
    {"btnLynxGetDo", "Reads the radio module's outputs (0x6012).", "读取无线模组的输出 (0x6012).", "讀取無線模組的輸出 (0x6012)."},
    {"btnLynxGetDi", "Reads the radio module's inputs (0x6013).", "读取无线模组的输入 (0x6013).", "讀取無線模組的輸入 (0x6013)."},
    {"btnLED1ShowOne", "Sends the message to the LED sign of the linked device (0x60F3).", "将讯息传送至连线装置的LED看板 (0x60F3).", "將訊息傳送至連線裝置的LED看板 (0x60F3)."},
    {"btnLED1ShowAll", "Broadcasts the message to every LED sign on the radio network.", "将讯息广播至无线网路上全部的LED看板.", "將訊息廣播至無線網路上全部的LED看板."},
    {"btnLED2ShowOne", "Sends the number to the linked device's display, twinkling if ticked (0x606A, 0x606B).", "将数字传送至连线装置的显示器, 依勾选闪烁 (0x606A, 0x606B).", "將數字傳送至連線裝置的顯示器, 依勾選閃爍 (0x606A, 0x606B)."},
    {"btnLED2ShowAll", "Broadcasts the number to every display on the radio network.", "将数字广播至无线网路上全部的显示器.", "將數字廣播至無線網路上全部的顯示器."},
    {"btnLEDDPT1", "Fills in a Chinese test sentence in GB encoding; nothing is sent.", "填入GB编码的中文测试句; 不送出指令.", "填入GB編碼的中文測試句; 不送出指令."},
    {"btnLEDDPT2", "Fills in a Chinese test sentence in BIG5 encoding; nothing is sent.", "填入BIG5编码的中文测试句; 不送出指令.", "填入BIG5編碼的中文測試句; 不送出指令."},
    {"btnLynxTxOne", "Sends the bytes to the linked device and shows its answer (0x60F3).", "将资料传送至连线装置并显示回应 (0x60F3).", "將資料傳送至連線裝置並顯示回應 (0x60F3)."},
    {"btnLynxTxAll", "Sends the bytes as they stand to every device and shows what comes back.", "将资料原样传送至全部装置并显示回应.", "將資料原樣傳送至全部裝置並顯示回應."},
    // LynxD
    {"btnSetDeviceMode", "Writes the radio's role: coordinator or router (0x6050).", "写入无线模组的角色: 协调器或路由器 (0x6050).", "寫入無線模組的角色: 協調器或路由器 (0x6050)."},
    {"btnGetDeviceMode", "Reads the radio's role (0x6050).", "读取无线模组的角色 (0x6050).", "讀取無線模組的角色 (0x6050)."},
    {"btnSetDeviceType", "Writes what the device is: LynxD, Orbit reader or dongle (0x6062).", "写入装置类型: LynxD, Orbit读卡机或Dongle (0x6062).", "寫入裝置類型: LynxD, Orbit讀卡機或Dongle (0x6062)."},
    {"btnGetDeviceType", "Reads what the device is (0x6062).", "读取装置类型 (0x6062).", "讀取裝置類型 (0x6062)."},
    {"btnSetChannel", "Writes the radio channel (0x6054).", "写入无线频道 (0x6054).", "寫入無線頻道 (0x6054)."},
    {"btnGetChannel", "Reads the radio channel (0x6054).", "读取无线频道 (0x6054).", "讀取無線頻道 (0x6054)."},
    {"btnSetPanId", "Writes the radio network's PAN ID (0x6051).", "写入无线网路的PAN ID (0x6051).", "寫入無線網路的PAN ID (0x6051)."},
    {"btnGetPanId", "Reads the radio network's PAN ID (0x6051).", "读取无线网路的PAN ID (0x6051).", "讀取無線網路的PAN ID (0x6051)."},
    {"btnSetAesKey", "Writes the radio network's AES key (0x6052).", "写入无线网路的AES金钥 (0x6052).", "寫入無線網路的AES金鑰 (0x6052)."},
    {"btnGetAesKey", "Reads the radio network's AES key (0x6052).", "读取无线网路的AES金钥 (0x6052).", "讀取無線網路的AES金鑰 (0x6052)."},
    {"btnLynxDInfo", "Reads the radio's network state, addresses and channel (0x6053).", "读取无线模组的网路状态, 位址与频道 (0x6053).", "讀取無線模組的網路狀態, 位址與頻道 (0x6053)."},
    // Orbit
    {"btnGuestMode_SET", "Writes how the tag sends (0x6030).", "写入标签的传送模式 (0x6030).", "寫入標籤的傳送模式 (0x6030)."},
    {"btnGuestMode_GET", "Reads how the tag sends (0x6031).", "读取标签的传送模式 (0x6031).", "讀取標籤的傳送模式 (0x6031)."},
    {"btnGuestRssi_SET", "Writes the RSSI below which tags are ignored (0x6030).", "写入RSSI过滤值, 低于此值的标签不予理会 (0x6030).", "寫入RSSI過濾值, 低於此值的標籤不予理會 (0x6030)."},
    {"btnGuestRssi_GET", "Reads the RSSI filter (0x6031).", "读取RSSI过滤值 (0x6031).", "讀取RSSI過濾值 (0x6031)."},
    {"butGainLevel_SET", "Writes the receiver's gain level (0x6030).", "写入接收增益等级 (0x6030).", "寫入接收增益等級 (0x6030)."},
    {"btnGainLevel_GET", "Reads the receiver's gain level (0x6031).", "读取接收增益等级 (0x6031).", "讀取接收增益等級 (0x6031)."},
    {"btnGuestVer_SET", "Writes which tag versions are accepted (0x6030).", "写入接受的标签版本 (0x6030).", "寫入接受的標籤版本 (0x6030)."},
    {"btnGuestVer_GET", "Reads which tag versions are accepted (0x6031).", "读取接受的标签版本 (0x6031).", "讀取接受的標籤版本 (0x6031)."},
    // CE/FCC test
    {"btnCC2500Connect", "Reads the device's model, serial number and ID (0x0001).", "读取装置的型号, 序号与ID (0x0001).", "讀取裝置的型號, 序號與ID (0x0001)."},
    {"btnCC2510ChLow", "Moves the channel to the low end of the band; nothing is sent.", "将频道移至频段低端; 不送出指令.", "將頻道移至頻段低端; 不送出指令."},
    {"btnCC2510ChMid", "Moves the channel to the middle of the band; nothing is sent.", "将频道移至频段中间; 不送出指令.", "將頻道移至頻段中間; 不送出指令."},
    {"btnCC2510ChHigh", "Moves the channel to the high end of the band; nothing is sent.", "将频道移至频段高端; 不送出指令.", "將頻道移至頻段高端; 不送出指令."},
    {"btnCC2510Set", "Starts the radio test: transmit or receive, modulated or not, on the channel and power set (0x604F).", "开始射频测试: 依所设频道与功率发射或接收, 调变与否 (0x604F).", "開始射頻測試: 依所設頻道與功率發射或接收, 調變與否 (0x604F)."},
    {"btnCC2510Reboot", "Restarts the device, which ends the radio test (0x000F).", "重新启动装置以结束射频测试 (0x000F).", "重新啟動裝置以結束射頻測試 (0x000F)."},
    {"btnCC2530ChLow", "Moves the channel to the low end of the band; nothing is sent.", "将频道移至频段低端; 不送出指令.", "將頻道移至頻段低端; 不送出指令."},
    {"btnCC2530ChMid", "Moves the channel to the middle of the band; nothing is sent.", "将频道移至频段中间; 不送出指令.", "將頻道移至頻段中間; 不送出指令."},
    {"btnCC2530ChHigh", "Moves the channel to the high end of the band; nothing is sent.", "将频道移至频段高端; 不送出指令.", "將頻道移至頻段高端; 不送出指令."},
    {"btnCC2530Set", "Starts the radio test on the channel and power set (0x606F).", "依所设频道与功率开始射频测试 (0x606F).", "依所設頻道與功率開始射頻測試 (0x606F)."},
    {"btnCC2530Reboot", "Restarts the device, which ends the radio test (0x000F).", "重新启动装置以结束射频测试 (0x000F).", "重新啟動裝置以結束射頻測試 (0x000F)."},
    // REPEATER, PRINTER: controls without a device command yet
    {"btnRepStatus", "Would read the repeater's status; this tool sends nothing for it yet.", "读取中继器状态; 本工具尚未送出此指令.", "讀取中繼器狀態; 本工具尚未送出此指令."},
    {"btnRepData", "Would send the data through the repeater; this tool sends nothing for it yet.", "经由中继器传送资料; 本工具尚未送出此指令.", "經由中繼器傳送資料; 本工具尚未送出此指令."},
    {"btnPrintStatus", "Would read the printer's status; this tool sends nothing for it yet.", "读取印表机状态; 本工具尚未送出此指令.", "讀取印表機狀態; 本工具尚未送出此指令."},
    {"btnPrintData", "Would print the data; this tool sends nothing for it yet.", "列印资料; 本工具尚未送出此指令.", "列印資料; 本工具尚未送出此指令."},
    {"btnPrintCode", "Would print the code; this tool sends nothing for it yet.", "列印代码; 本工具尚未送出此指令.", "列印代碼; 本工具尚未送出此指令."},
};
// clang-format on

}  // namespace

// Returns every row of the module table as one read-only span, with no filtering, sorting or
// checking of names for repeats. Rows whose texts say nothing is sent, or that carry no code in
// parentheses, come back like any other. Rows with the same wording but different button names
// stay separate elements, such as the Lynx and LynxD PAN ID pairs or the CC2510 and CC2530 channel
// buttons. Because the table is constexpr and file-local, this function is the only way other
// files reach it.
std::span<const ToolTipRow> ToolTipsModules()
{
    // The span's length always equals the number of initialisers above. Inserting one row between
    // two groups raises the returned size by one and moves every later row one index further on,
    // so any code that reaches a row by position rather than by name sees that shift.
    return {kToolTips, std::size(kToolTips)};
}
