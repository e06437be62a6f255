// Tooltips of COMM., FACTORY and the reader pages' buttons.
#include <iterator>

#include "tool_tips.h"

namespace {

// clang-format off
constexpr ToolTipRow kToolTips[] = {
    // Around the pages
    {"btnDefault", "Refills the current page with its default values; nothing is sent.", "将目前页面填回预设值; 不送出指令.", "將目前頁面填回預設值; 不送出指令."},
    {"btnStop", "Stops the running loop after the current request.", "在目前指令后停止执行中的循环.", "在目前指令後停止執行中的循環."},
    // COMM.
    {"btnComm19200", "Fills in 19200 baud, even parity, 8 data bits, 1 stop bit; nothing is sent.", "填入19200, 偶同位, 8资料位元, 1停止位元; 不送出指令.", "填入19200, 偶同位, 8資料位元, 1停止位元; 不送出指令."},
    {"btnComm115200", "Fills in 115200 baud, no parity, 8 data bits, 1 stop bit; nothing is sent.", "填入115200, 无同位, 8资料位元, 1停止位元; 不送出指令.", "填入115200, 無同位, 8資料位元, 1停止位元; 不送出指令."},
    {"btnSetBaudrate", "Writes the port format to the device (0x0004); the link follows it.", "将连接阜格式写入装置 (0x0004); 连线随之变更.", "將連接阜格式寫入裝置 (0x0004); 連線隨之變更."},
    {"btnGetBaudrate", "Reads the device's port format (0x0004).", "读取装置的连接阜格式 (0x0004).", "讀取裝置的連接阜格式 (0x0004)."},
    {"btnSetCommDelay", "Writes the time-out, the delays and the end bytes to the device (0x0005).", "将逾时, 延迟与结束字元写入装置 (0x0005).", "將逾時, 延遲與結束字元寫入裝置 (0x0005)."},
    {"btnGetCommDelay", "Reads the device's time-out, delays and end bytes (0x0005).", "读取装置的逾时, 延迟与结束字元 (0x0005).", "讀取裝置的逾時, 延遲與結束字元 (0x0005)."},
    {"btnAutoMode", "Writes the auto mode word, delay and heartbeat to the device (0x0110).", "将自动模式, 延迟与心跳写入装置 (0x0110).", "將自動模式, 延遲與心跳寫入裝置 (0x0110)."},
    {"btnGetAutoMode", "Reads the device's auto mode settings (0x0110).", "读取装置的自动模式设定 (0x0110).", "讀取裝置的自動模式設定 (0x0110)."},
    {"btnAutoGen1", "Ticks the auto mode settings of a Gen1 device; nothing is sent.", "勾选Gen1装置的自动模式设定; 不送出指令.", "勾選Gen1裝置的自動模式設定; 不送出指令."},
    {"btnAutoGen0", "Ticks the auto mode settings of a Gen0 device; nothing is sent.", "勾选Gen0装置的自动模式设定; 不送出指令.", "勾選Gen0裝置的自動模式設定; 不送出指令."},
    {"btnEngineerMode", "Puts the device into engineer mode for the time given (0x0032).", "使装置进入工程模式, 持续所设时间 (0x0032).", "使裝置進入工程模式, 持續所設時間 (0x0032)."},
    {"btnEngineerModeStop", "Ends the device's engineer mode (0x0032).", "结束装置的工程模式 (0x0032).", "結束裝置的工程模式 (0x0032)."},
    {"btnScanDevice", "Scans for devices whose serial number fits the mask (0x0031).", "扫描序号符合遮罩的装置 (0x0031).", "掃描序號符合遮罩的裝置 (0x0031)."},
    // FACTORY
    {"btnGetSN3", "Reads the device's model, serial number and ID (0x0001).", "读取装置的型号, 序号与ID (0x0001).", "讀取裝置的型號, 序號與ID (0x0001)."},
    {"btnInitial2", "Resets the device to its factory settings.", "将装置还原为出厂设定.", "將裝置還原為出廠設定."},
    {"btnInitialController", "Resets the controller's data to its factory settings.", "将控制器资料还原为出厂设定.", "將控制器資料還原為出廠設定."},
    {"btnNetSave", "Sends the network module's Setting restart; it answers again after about 20 seconds.", "送出网络模组的设定重启; 约20秒后再回应.", "送出網路模組的設定重啟; 約20秒後再回應."},
    {"btnNetFactory", "Clears the network module's settings; it answers again after about 8 seconds.", "清除网络模组的设定; 约8秒后再回应.", "清除網路模組的設定; 約8秒後再回應."},
    {"btnIncSN", "Adds 1 to the serial number typed; nothing is sent.", "将输入的序号加1; 不送出指令.", "將輸入的序號加1; 不送出指令."},
    {"btnIncSN2", "Adds 2 to the serial number typed; nothing is sent.", "将输入的序号加2; 不送出指令.", "將輸入的序號加2; 不送出指令."},
    {"btnIncSN4", "Adds 4 to the serial number typed; nothing is sent.", "将输入的序号加4; 不送出指令.", "將輸入的序號加4; 不送出指令."},
    {"btnIncSN10", "Adds 10 to the serial number typed; nothing is sent.", "将输入的序号加10; 不送出指令.", "將輸入的序號加10; 不送出指令."},
    {"btnGenSN", "Makes a serial number from the model and the date; nothing is sent.", "依型号与日期产生序号; 不送出指令.", "依型號與日期產生序號; 不送出指令."},
    {"btnSetSN", "Writes the serial number into the device.", "将序号写入装置.", "將序號寫入裝置."},
    {"btnSerVersion", "Writes the model name into the device.", "将机型名称写入装置.", "將機型名稱寫入裝置."},
    {"btnSetPIN2", "Writes the PIN into the device.", "将密码写入装置.", "將密碼寫入裝置."},
    {"btnFactoryAuto", "Runs the whole production sequence on the device.", "对装置执行完整的生产流程.", "對裝置執行完整的生產流程."},
    {"btnNovaRTC512", "Sets the Nova panel's clock output to 512 Hz on pin PC13 for measuring.", "设定Nova面板的时钟于PC13输出512Hz以供量测.", "設定Nova面板的時鐘於PC13輸出512Hz以供量測."},
    // READER
    {"btnSetCardMode", "Writes the card types the reader reads (0x0203).", "写入读卡机读取的卡片类型 (0x0203).", "寫入讀卡機讀取的卡片類型 (0x0203)."},
    {"btnGetCardMode", "Reads the card types the reader reads (0x0203).", "读取读卡机读取的卡片类型 (0x0203).", "讀取讀卡機讀取的卡片類型 (0x0203)."},
    {"btnSetInterface", "Writes the reader's output interface (0x0202).", "写入读卡机的输出介面 (0x0202).", "寫入讀卡機的輸出介面 (0x0202)."},
    {"btnGetInterface", "Reads the reader's output interface (0x0202).", "读取读卡机的输出介面 (0x0202).", "讀取讀卡機的輸出介面 (0x0202)."},
    {"btnSetMessageMode", "Writes how the reader signals a card: LED, beep, delays (0x0204).", "写入读卡机读卡时的LED, 蜂鸣与延迟 (0x0204).", "寫入讀卡機讀卡時的LED, 蜂鳴與延遲 (0x0204)."},
    {"btnGetMessageMode", "Reads how the reader signals a card (0x0204).", "读取读卡机读卡时的讯息模式 (0x0204).", "讀取讀卡機讀卡時的訊息模式 (0x0204)."},
    {"btnTestMessage", "Makes the reader show the chosen LED and beep once (0x0201).", "使读卡机显示所选的LED与蜂鸣一次 (0x0201).", "使讀卡機顯示所選的LED與蜂鳴一次 (0x0201)."},
    {"btnAutoRead", "Reads cards in a loop and lists each card read (0x0101) until Stop.", "循环读卡并列出每张卡片 (0x0101), 直到停止.", "循環讀卡並列出每張卡片 (0x0101), 直到停止."},
    // MIFARE, ISO15693, APDU
    {"btnM1IDSector", "Writes where the card ID is read: sector, block, byte and key (0x0401).", "写入卡片ID所在的扇区, 区块, 位元组与金钥 (0x0401).", "寫入卡片ID所在的扇區, 區塊, 位元組與金鑰 (0x0401)."},
    {"btnGetM1IDSector", "Reads where the card ID is read (0x0401).", "读取卡片ID所在的位置 (0x0401).", "讀取卡片ID所在的位置 (0x0401)."},
    {"btnM1Key", "Writes the key into the reader's EEPROM for the sector (0x0402).", "将该扇区的金钥写入读卡机EEPROM (0x0402).", "將該扇區的金鑰寫入讀卡機EEPROM (0x0402)."},
    {"btnM1Read", "Reads one block of the card on the reader (0x0403).", "读取读卡机上卡片的一个区块 (0x0403).", "讀取讀卡機上卡片的一個區塊 (0x0403)."},
    {"btnM1Write", "Writes the data into one block of the card on the reader (0x0404).", "将资料写入读卡机上卡片的一个区块 (0x0404).", "將資料寫入讀卡機上卡片的一個區塊 (0x0404)."},
    {"btn15693Read", "Reads blocks of the ISO15693 card on the reader.", "读取读卡机上ISO15693卡片的区块.", "讀取讀卡機上ISO15693卡片的區塊."},
    {"btn15693Write", "Writes the data into a block of the ISO15693 card on the reader.", "将资料写入读卡机上ISO15693卡片的区块.", "將資料寫入讀卡機上ISO15693卡片的區塊."},
    {"btnRunReadBlock", "Reads the block of each card presented in a loop and logs the time-outs until Stop.", "循环读取每张卡片的区块并记录逾时, 直到停止.", "循環讀取每張卡片的區塊並記錄逾時, 直到停止."},
    {"btnRunReadClear", "Empties the two logs of the block test; nothing is sent.", "清空区块测试的两个记录; 不送出指令.", "清空區塊測試的兩個記錄; 不送出指令."},
    {"btnISO14443A_UID", "Activates the ISO14443A card and reads its UID (0x0433).", "启动ISO14443A卡片并读取其UID (0x0433).", "啟動ISO14443A卡片並讀取其UID (0x0433)."},
    {"btnSendRATS", "Sends the RATS request to the card through the reader (0x0432).", "经由读卡机送出RATS至卡片 (0x0432).", "經由讀卡機送出RATS至卡片 (0x0432)."},
    {"btnSendPPS", "Sends the PPS request to the card through the reader (0x0432).", "经由读卡机送出PPS至卡片 (0x0432).", "經由讀卡機送出PPS至卡片 (0x0432)."},
    {"btnSendAPDU", "Sends the APDU typed beside it to the card (0x0432).", "将旁边输入的APDU送至卡片 (0x0432).", "將旁邊輸入的APDU送至卡片 (0x0432)."},
    {"btnAPDU_Cmd1", "Sends the first APDU to the card (0x0432).", "将第一个APDU送至卡片 (0x0432).", "將第一個APDU送至卡片 (0x0432)."},
    {"btnAPDU_Cmd2", "Sends the second APDU to the card (0x0432).", "将第二个APDU送至卡片 (0x0432).", "將第二個APDU送至卡片 (0x0432)."},
    {"btnAPDU_Cmd3", "Sends the third APDU to the card (0x0432).", "将第三个APDU送至卡片 (0x0432).", "將第三個APDU送至卡片 (0x0432)."},
    {"btnReaderDesfireSelect", "Selects the DESFire card, with RATS and PPS (0x0436).", "选取DESFire卡片, 并送出RATS与PPS (0x0436).", "選取DESFire卡片, 並送出RATS與PPS (0x0436)."},
    {"btnReaderDesfireCmd1", "Sends the first APDU to the DESFire card (0x0437).", "将第一个APDU送至DESFire卡片 (0x0437).", "將第一個APDU送至DESFire卡片 (0x0437)."},
    {"btnReaderDesfireCmd2", "Sends the second APDU to the DESFire card (0x0437).", "将第二个APDU送至DESFire卡片 (0x0437).", "將第二個APDU送至DESFire卡片 (0x0437)."},
    {"btnReaderDesfireCmd3", "Sends the third APDU to the DESFire card (0x0437).", "将第三个APDU送至DESFire卡片 (0x0437).", "將第三個APDU送至DESFire卡片 (0x0437)."},
    // KEYPAD, SECURITY
    {"btnSetKeypad", "Writes the keypad settings (0x0301).", "写入键盘设定 (0x0301).", "寫入鍵盤設定 (0x0301)."},
    {"btnGetKeypad", "Reads the keypad settings (0x0301).", "读取键盘设定 (0x0301).", "讀取鍵盤設定 (0x0301)."},
    {"btnSetPinError", "Writes how many wrong PINs raise the alarm and for how long (0x0522).", "写入密码错误几次后警报及其时间 (0x0522).", "寫入密碼錯誤幾次後警報及其時間 (0x0522)."},
    {"btnGetPinError", "Reads the wrong-PIN alarm settings (0x0522).", "读取密码错误警报设定 (0x0522).", "讀取密碼錯誤警報設定 (0x0522)."},
    {"btnSetPIN", "Writes the device's new PIN (0x003F); later requests must carry it.", "写入装置的新密码 (0x003F); 之后的指令须附上此密码.", "寫入裝置的新密碼 (0x003F); 之後的指令須附上此密碼."},
    {"btnGetPIN", "Reads the device's PIN (0x003F).", "读取装置的密码 (0x003F).", "讀取裝置的密碼 (0x003F)."},
    {"btnEncType", "Writes which encryption the device expects (0x0011).", "写入装置使用的加密类型 (0x0011).", "寫入裝置使用的加密類型 (0x0011)."},
    {"btnSetSES", "Writes the SES key into the device (0x0012).", "将SES金钥写入装置 (0x0012).", "將SES金鑰寫入裝置 (0x0012)."},
    {"btnClearSES", "Puts the default SES key back into the device (0x0012).", "将预设SES金钥写回装置 (0x0012).", "將預設SES金鑰寫回裝置 (0x0012)."},
    {"btnSetAES", "Writes the AES-128 key into the device (0x0012).", "将AES-128金钥写入装置 (0x0012).", "將AES-128金鑰寫入裝置 (0x0012)."},
    {"btnClearAES", "Puts the default AES-128 key back into the device (0x0012).", "将预设AES-128金钥写回装置 (0x0012).", "將預設AES-128金鑰寫回裝置 (0x0012)."},
    // WIEGAND, DI/DO
    {"btnWieID", "Writes the RS485 IDs of the Wiegand channels (0x0211).", "写入韦根通道的RS485 ID (0x0211).", "寫入韋根通道的RS485 ID (0x0211)."},
    {"btnWieGetID", "Reads the RS485 IDs of the Wiegand channels (0x0211).", "读取韦根通道的RS485 ID (0x0211).", "讀取韋根通道的RS485 ID (0x0211)."},
    {"btnWieMode", "Writes the Wiegand module's modes (0x0210).", "写入韦根模组的模式 (0x0210).", "寫入韋根模組的模式 (0x0210)."},
    {"btnWieGetMode", "Reads the Wiegand module's modes (0x0210).", "读取韦根模组的模式 (0x0210).", "讀取韋根模組的模式 (0x0210)."},
    {"btnWieCard", "Reads the cards of the Wiegand channels in a loop until Stop.", "循环读取各韦根通道的卡片, 直到停止.", "循環讀取各韋根通道的卡片, 直到停止."},
    {"btnDINONC", "Ticks or clears every DI NO/NC box; nothing is sent.", "全部勾选或清除DI常开/常闭; 不送出指令.", "全部勾選或清除DI常開/常閉; 不送出指令."},
    {"btnDONONC", "Ticks or clears every DO NO/NC box; nothing is sent.", "全部勾选或清除DO常开/常闭; 不送出指令.", "全部勾選或清除DO常開/常閉; 不送出指令."},
    {"btnDIDOLINK", "Ticks or clears every DI/DO link box; nothing is sent.", "全部勾选或清除DI/DO连动; 不送出指令.", "全部勾選或清除DI/DO連動; 不送出指令."},
    {"btnSetDIDONoNc", "Writes the NO/NC mode of every DI and DO (0x1002).", "写入每个DI与DO的常开/常闭模式 (0x1002).", "寫入每個DI與DO的常開/常閉模式 (0x1002)."},
    {"btnGetDIDONoNc", "Reads the NO/NC mode of every DI and DO (0x1002).", "读取每个DI与DO的常开/常闭模式 (0x1002).", "讀取每個DI與DO的常開/常閉模式 (0x1002)."},
    {"btnSetDO", "Switches the ticked outputs on and the others off (0x1001).", "开启勾选的输出, 关闭其余 (0x1001).", "開啟勾選的輸出, 關閉其餘 (0x1001)."},
    {"btnAutoDIDO", "Switches the outputs in turn and shows the inputs until Stop.", "轮流切换输出并显示输入, 直到停止.", "輪流切換輸出並顯示輸入, 直到停止."},
    // FINGERPRINT
    {"btnCheckFinger", "Asks whether the fingerprint module is ready (0x0601).", "询问指纹模组是否就绪 (0x0601).", "詢問指紋模組是否就緒 (0x0601)."},
    {"btnAddFinger", "Enrols a finger under the number chosen (0x0601).", "以所选编号登录指纹 (0x0601).", "以所選編號登錄指紋 (0x0601)."},
    {"btnDelFinger", "Deletes the fingerprint with the number chosen (0x0601).", "删除所选编号的指纹 (0x0601).", "刪除所選編號的指紋 (0x0601)."},
    {"btnDelAllFinger", "Deletes every fingerprint in the module (0x0601).", "删除模组中全部的指纹 (0x0601).", "刪除模組中全部的指紋 (0x0601)."},
    {"btnSetFingerID", "Writes the card UID that goes with the fingerprint (0x0601).", "写入指纹对应的卡片UID (0x0601).", "寫入指紋對應的卡片UID (0x0601)."},
    {"btnGetFingerID", "Reads the card UID that goes with the fingerprint (0x0601).", "读取指纹对应的卡片UID (0x0601).", "讀取指紋對應的卡片UID (0x0601)."},
    {"btnGetTemplate", "Reads the fingerprint's template from the module (0x0611).", "从模组读取指纹样板 (0x0611).", "從模組讀取指紋樣板 (0x0611)."},
    {"btnPutTemplate", "Writes the template shown into the module (0x0611).", "将显示的样板写入模组 (0x0611).", "將顯示的樣板寫入模組 (0x0611)."},
    {"btnFingerFacility", "Writes the fingerprint facility code (0x0602).", "写入指纹区码 (0x0602).", "寫入指紋區碼 (0x0602)."},
    {"btnGetFingerFacility", "Reads the fingerprint facility code (0x0602).", "读取指纹区码 (0x0602).", "讀取指紋區碼 (0x0602)."},
    // CLOCK/MASTER, COMMAND
    {"btnSetClock", "Writes the PC's date and time into the device's clock.", "将电脑的日期时间写入装置时钟.", "將電腦的日期時間寫入裝置時鐘."},
    {"btnGetClock", "Reads the device's clock.", "读取装置的时钟.", "讀取裝置的時鐘."},
    {"btnSetMasterPIN", "Writes the master PIN into the device.", "将主控密码写入装置.", "將主控密碼寫入裝置."},
    {"btnGetMasterPIN", "Reads the device's master PIN.", "读取装置的主控密码.", "讀取裝置的主控密碼."},
    {"btnSetMasterUID", "Writes the master card into the device.", "将主控卡写入装置.", "將主控卡寫入裝置."},
    {"btnGetMasterUID", "Reads the device's master card.", "读取装置的主控卡.", "讀取裝置的主控卡."},
    {"btnCommand", "Sends the command code and data typed here and shows the answer.", "送出此处输入的指令码与资料并显示回应.", "送出此處輸入的指令碼與資料並顯示回應."},
};
// clang-format on

}  // namespace

// Returns a view of the reader table. The element type is const and the array is constexpr, so
// neither this function nor its callers can change a text through the span; edits belong in the
// initialiser above. Repeated calls return views of the same storage rather than fresh copies of
// the rows, and building the span costs only a pointer and a count.
std::span<const ToolTipRow> ToolTipsReader()
{
    // The span starts at the array's first element. With N rows it covers indices 0 to N-1, so
    // btnDefault is element 0, btnStop is element 1 and btnCommand is the last element, N-1.
    return {kToolTips, std::size(kToolTips)};
}
