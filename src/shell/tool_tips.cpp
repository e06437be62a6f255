/*
 * Holds the tooltip rows of the link strip, option panel and COMMON page, and joins them with the
 * four page parts into one list. ApplyToolTips indexes every named widget under a root by
 * objectName, then walks that list and sets each found control's tooltip from the chosen
 * language's column, falling back to English where that column is null. Rows whose control is not
 * under the root are skipped, and when a name appears in more than one row, the later row's text
 * is the one left on the control.
 */
#include "tool_tips.h"

#include <QHash>
#include <QWidget>
#include <iterator>
#include <vector>

namespace {

// clang-format off
constexpr ToolTipRow kToolTips[] = {
    // The serial page of the link strip
    {"cmbComPort", "The serial port the device is on; a path such as /dev/ttyUSB0 may be typed.",
     "装置所在的串口; 可输入路径, 例如 /dev/ttyUSB0.", "裝置所在的序列埠; 可輸入路徑, 例如 /dev/ttyUSB0."},
    {"cmbComBaud", "The port's speed; it must match the device's.", "连接阜速度, 须与装置相同.", "連接阜速度, 須與裝置相同."},
    {"cmbComParity", "The port's parity; it must match the device's.", "连接阜同位元, 须与装置相同.", "連接阜同位元, 須與裝置相同."},
    {"cmbComData", "The port's data bits; they must match the device's.", "连接阜资料位元, 须与装置相同.", "連接阜資料位元, 須與裝置相同."},
    {"cmbComStop", "The port's stop bits; they must match the device's.", "连接阜停止位元, 须与装置相同.", "連接阜停止位元, 須與裝置相同."},
    {"btnComOpen", "Opens the serial port with these settings.", "以这些设定开启串口.", "以這些設定開啟序列埠."},
    {"btn19200", "Sets 19200 baud, even parity, 8 data bits, 1 stop bit.", "设为19200, 偶同位, 8资料位元, 1停止位元.", "設為19200, 偶同位, 8資料位元, 1停止位元."},
    {"btn115200", "Sets 115200 baud, no parity, 8 data bits, 1 stop bit.", "设为115200, 无同位, 8资料位元, 1停止位元.", "設為115200, 無同位, 8資料位元, 1停止位元."},
    // The TCP page of the link strip
    {"cmbTcpServerIP", "The address of the device or its serial-to-network server; a search lists the modules found here.",
     "装置或其串口转网络服务器的地址; 搜寻到的模组列在此处.", "裝置或其序列轉網路伺服器的位址; 搜尋到的模組列在此處."},
    {"edTcpServerPort", "The TCP port the device or server listens on.", "装置或服务器监听的TCP连接阜.", "裝置或伺服器監聽的TCP連接阜."},
    {"btnTcpServerConnect", "Connects to this address and port over TCP.", "以TCP连接此地址与连接阜.", "以TCP連接此位址與連接阜."},
    {"btnSearch", "Sends the module search three times and lists every module that answers.",
     "送出三次模组搜寻, 列出每个回应的模组.", "送出三次模組搜尋, 列出每個回應的模組."},
    {"edSearchTarget", "Where the search goes: empty for this network's broadcast, or a.b.c.d or a.b.c.d:port.",
     "搜寻的目标: 空白为本网络广播, 或 a.b.c.d 或 a.b.c.d:连接阜.", "搜尋的目標: 空白為本網路廣播, 或 a.b.c.d 或 a.b.c.d:連接阜."},
    {"btnWebConfig", "Opens the chosen module's web page in the browser.", "以浏览器开启所选模组的网页.", "以瀏覽器開啟所選模組的網頁."},
    {"btnClose", "Closes the link to the device.", "关闭与装置的连接.", "關閉與裝置的連接."},
    // The option panel
    {"chkID", "Addresses every request to the device with this ID.", "每个指令以此ID指定装置.", "每個指令以此ID指定裝置."},
    {"edID", "The ID the requests are addressed to.", "指令所指定的ID.", "指令所指定的ID."},
    {"chkSN", "Addresses every request by the device's serial number.", "每个指令以装置序号指定装置.", "每個指令以裝置序號指定裝置."},
    {"edSN", "The serial number the requests are addressed to, in hexadecimal.", "指令所指定的序号 (十六进位).",
     "指令所指定的序號 (十六進位)."},
    {"chkPIN", "Sends the device's PIN with every request.", "每个指令附上装置的PIN.", "每個指令附上裝置的PIN."},
    {"edPIN", "The device's PIN, in hexadecimal.", "装置的PIN (十六进位).", "裝置的PIN (十六進位)."},
    {"chkCRC", "Adds a CRC-16 to every request.", "每个指令加上CRC-16.", "每個指令加上CRC-16."},
    {"chkResponse", "Asks the device to answer every request.", "要求装置回应每个指令.", "要求裝置回應每個指令."},
    {"chkAES", "Encrypts every request with AES-128.", "每个指令以AES-128加密.", "每個指令以AES-128加密."},
    {"btnController", "Chooses whether requests go to the device directly or through a controller's port.",
     "选择指令直接送至装置或经由控制器的连接阜.", "選擇指令直接送至裝置或經由控制器的連接阜."},
    {"rbMd4A", "Sends the requests through the controller's 4A port.", "经由控制器的4A连接阜送出指令.", "經由控制器的4A連接阜送出指令."},
    {"rbMd4R", "Sends the requests through the controller's 4R port.", "经由控制器的4R连接阜送出指令.", "經由控制器的4R連接阜送出指令."},
    {"rbMdNone", "Sends the requests to the device directly.", "直接将指令送至装置.", "直接將指令送至裝置."},
    {"chkMdID", "Addresses the controller the requests go through by its ID.", "以ID指定指令经由的控制器.", "以ID指定指令經由的控制器."},
    {"edMdID", "The ID of the controller the requests go through.", "指令经由的控制器ID.", "指令經由的控制器ID."},
    // The COMMON page's buttons
    {"btnGetSN", "Reads the device's model, serial number and ID, then shows the pages of its model.",
     "读取装置的型号, 序号与ID, 并显示其型号的页面.", "讀取裝置的型號, 序號與ID, 並顯示其型號的頁面."},
    {"btnSetID", "Writes the ID typed beside it into the device.", "将旁边输入的ID写入装置.", "將旁邊輸入的ID寫入裝置."},
    {"btnGetID", "Reads the device's ID.", "读取装置的ID.", "讀取裝置的ID."},
    {"btnGetVersion", "Reads the device's firmware name and version.", "读取装置的韧体名称与版本.", "讀取裝置的韌體名稱與版本."},
    {"btnMemory", "Reads the device's FRAM and FLASH sizes (0x001F).", "读取装置的FRAM与FLASH容量 (0x001F).", "讀取裝置的FRAM與FLASH容量 (0x001F)."},
    {"btnWarmStart", "Restarts the device; its settings stay.", "重新启动装置; 设定保留.", "重新啟動裝置; 設定保留."},
    {"btnInitial", "Resets the device to its factory settings.", "将装置还原为出厂设定.", "將裝置還原為出廠設定."},
    {"btnNetInitial", "Sends the network module's Initial restart; it answers again after about 20 seconds.",
     "送出网络模组的初始重启; 约20秒后再回应.", "送出網路模組的初始重啟; 約20秒後再回應."},
    {"btnNetSave2", "Sends the network module's Setting restart; it answers again after about 20 seconds.",
     "送出网络模组的设定重启; 约20秒后再回应.", "送出網路模組的設定重啟; 約20秒後再回應."},
    {"btnNetFactory2", "Clears the network module's settings; it answers again after about 8 seconds.",
     "清除网络模组的设定; 约8秒后再回应.", "清除網路模組的設定; 約8秒後再回應."},
};
// clang-format on

}  // namespace

std::span<const ToolTipRow> ToolTipsAround()
{
    // std::size counts the array at compile time, and the span points at static storage, so it
    // stays valid for the whole run.
    return {kToolTips, std::size(kToolTips)};
}

std::span<const ToolTipRow> ToolTipList()
{
    // The lambda runs only on the first call; C++ initialises a function-local static once even
    // with concurrent callers, and the returned span points into this vector for the rest of the
    // run.
    static const std::vector<ToolTipRow> all = [] {
        std::vector<ToolTipRow> rows;
        // This order is the order rows are applied in, so for a name repeated across parts the
        // text from the later part wins, for example a Modules row over a COMMON row.
        for (auto part :
             {ToolTipsAround(), ToolTipsReader(), ToolTipsDisplay(), ToolTipsController(), ToolTipsModules()})
            rows.insert(rows.end(), part.begin(), part.end());
        return rows;
    }();
    return all;
}

void ApplyToolTips(QWidget *root, int languageIndex)
{
    if (!root)
        return;
    QHash<QString, QWidget *> byName;
    // findChildren searches recursively by default and does not include root itself, so root's own
    // tooltip is never set here.
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets)
        if (!w->objectName().isEmpty() && !byName.contains(w->objectName()))
            byName.insert(w->objectName(), w);
    for (const ToolTipRow &row : ToolTipList()) {
        QWidget *w = byName.value(QLatin1String(row.control));
        if (!w)
            continue;
        // Index 1 takes the simplified column and 2 the traditional one, each only when non-null;
        // any other index, such as 0, 3 or -1, takes English.
        const char *text = languageIndex == 1 && row.sc ? row.sc : languageIndex == 2 && row.tc ? row.tc : row.en;
        // The text is decoded as UTF-8, so the Chinese literals must be compiled as UTF-8 bytes.
        w->setToolTip(QString::fromUtf8(text));
    }
}
