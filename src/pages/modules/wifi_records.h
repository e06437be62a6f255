#pragma once
// WI-FI and WI-FI FACTORY: the Wi-Fi (GPRS, 3G) module's radio mode, network name and
// pass phrase, addresses, link kinds, data packing, and the scan of the networks in
// range, which talks to the module's radio chip in unframed text lines. Request
// builders, answer decoders and the typed-text checks, Qt-free.
//
// Every button that runs several exchanges has all its requests built (and every field
// checked) before the first one goes out, so a field typed wrong sends nothing at all.
// The debug switches are the direct-mode record of module_port_records.h; warm start
// is the common restart record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fields.h"

constexpr uint16_t kWiFiPacking = 0x0703;
constexpr uint16_t kWiFiMode = 0x0711;
constexpr uint16_t kWiFiText = 0x0712;
constexpr uint16_t kWiFiAddress = 0x0713;
constexpr uint16_t kWiFiLink = 0x0714;

constexpr size_t kWiFiModeSize = 8;
constexpr size_t kWiFiTextReadSize = 8;
constexpr size_t kWiFiTextRecordSize = 40;
constexpr size_t kWiFiTextAt = 8;
constexpr size_t kWiFiTextMax = kWiFiTextRecordSize - kWiFiTextAt;  // 32
constexpr size_t kWiFiAddressSize = 16;
constexpr size_t kWiFiLinkReadSize = 8;
constexpr size_t kWiFiLinkSize = 16;
constexpr size_t kWiFiPackingSize = 8;

// Between the exchanges of one button the module needs this pause.
constexpr int kWiFiExchangePauseMs = 50;

// ---- Radio mode, network name and pass phrase ---------------------------------------

constexpr int kWiFiNetworkItems = 2;  // "Infrastructure", "Ad-Hoc "
constexpr int kWiFiAuthItems = 2;     // "Open Key ", "Shared Key "

// Byte 0 of the text record.
enum class WiFiTextSelector : uint8_t { Ssid = 0, PassPhrase = 1 };

struct WiFiModeForm {
    int network = 0;                    // cmbWiFiNetwork
    int auth = 1;                       // cmbWiFiAuthMode
    std::string reboot = "600";         // edWiFiReboot, seconds, 16 bits
    std::string ssid = "DLINK_AP_19";   // edWiFiJoinSSID, bytes as sent
    std::string passPhrase = "5317264809";  // edWiFiPSKKey
};

// The three requests of "Set WI-FI Mode", in the order they are sent.
struct WiFiModeRequests {
    uint8_t mode[kWiFiModeSize];
    uint8_t ssid[kWiFiTextRecordSize];
    uint8_t passPhrase[kWiFiTextRecordSize];
};

// Mode record: 0, network, 0, 0, auth, 0, reboot (16 bits). Text records: selector,
// seven 0x00, the text from byte 8, zero-filled. A reboot time that is not a number or
// does not fit 16 bits, and a text longer than 32 bytes, are refused.
std::optional<FieldError> BuildWiFiModeSet(const WiFiModeForm &f, WiFiModeRequests &out);
// "Get": the text read of one selector, selector then seven 0x00 (the mode is read
// without data).
void BuildWiFiTextRead(WiFiTextSelector selector, uint8_t out[kWiFiTextReadSize]);

struct WiFiModeView {
    ListChoice network = 0;  // -1 when the byte names no item
    ListChoice auth = 0;
    std::string reboot;  // decimal
};
// Exactly 8 bytes.
std::optional<WiFiModeView> DecodeWiFiMode(const uint8_t *d, size_t length);
// Exactly 40 bytes: the text from byte 8 up to its first zero byte (all 32 when none).
std::optional<std::string> DecodeWiFiText(const uint8_t *d, size_t length);

// ---- Addresses and link kinds ------------------------------------------------------

// Byte 0 of the link record, and the order "Set" and "Get" visit them in.
enum class WiFiLinkKind : uint8_t { TcpServer = 0, TcpClient = 1, Udp = 3 };
constexpr std::array<WiFiLinkKind, 3> kWiFiLinkKinds{WiFiLinkKind::TcpServer,
                                                     WiFiLinkKind::TcpClient, WiFiLinkKind::Udp};

struct WiFiTcpIpForm {
    std::string ip = "192.168.1.11";       // edWiFiIP
    std::string netMask = "255.255.255.0"; // edWiFiNetMask
    std::string gateway = "192.168.1.254"; // edWiFiGateway
    WiFiLinkKind selected = WiFiLinkKind::Udp;  // rbWiFiTCPServer / rbWiFiTCPClient / rbWiFiUDP
    std::string localPort = "5001";        // edWiFiLocalPort
    std::string remotePort = "5001";       // edWiFiRemotePort
    std::string remoteIp = "192.168.1.10"; // edWiFiRemoteIP
};

// The port a box that is not a number sends, for that port only.
constexpr uint16_t kWiFiPortFallback = 5001;

// The four requests of "Set WI-FI TCP/IP/UDP": the address record, then one link
// record per kind in kWiFiLinkKinds order.
struct WiFiTcpIpRequests {
    uint8_t address[kWiFiAddressSize];
    std::array<std::array<uint8_t, kWiFiLinkSize>, 3> links;
};

// Address record: four 0x00, address, mask, gateway. Link record: kind, 1 for the
// selected kind (else 0), six 0x00, local port, remote port, remote address; the TCP
// server's record carries no remote port and address. An address typed wrong is
// refused (naming its box) rather than replaced; a port that is not a number sends
// 5001, one that does not fit 16 bits is refused.
std::optional<FieldError> BuildWiFiTcpIpSet(const WiFiTcpIpForm &f, WiFiTcpIpRequests &out);
// "Get" of one link kind: kind, seven 0x00 (the addresses are read without data).
void BuildWiFiLinkRead(WiFiLinkKind kind, uint8_t out[kWiFiLinkReadSize]);

struct WiFiAddressView {
    std::string ip, netMask, gateway;  // "%d.%d.%d.%d"
};
// Exactly 16 bytes.
std::optional<WiFiAddressView> DecodeWiFiAddress(const uint8_t *d, size_t length);

struct WiFiLinkView {
    uint8_t kind = 0;        // byte 0 as answered
    bool selected = false;   // byte 1 is 1
    std::string localPort;   // bytes 8-9, shown from the TCP server's answer
    std::string remotePort;  // bytes 10-11, shown from the TCP client's answer
    std::string remoteIp;    // bytes 12-15, likewise
};
// Exactly 16 bytes.
std::optional<WiFiLinkView> DecodeWiFiLink(const uint8_t *d, size_t length);

// ---- Data packing ------------------------------------------------------------------

struct WiFiPackingForm {
    std::string forceDelay = "10";  // edWiFiForceDelay, ms, 16 bits
    bool char1On = false;           // chkWiFiChar1
    std::string char1 = "0D";       // edWiFiChar1, hexadecimal byte
    bool char2On = false;           // chkWiFiChar2
    std::string char2 = "00";       // edWiFiChar2
};

// What a box that is not a number sends, each for its own field only.
constexpr uint16_t kWiFiForceDelayFallback = 10;
constexpr uint8_t kWiFiChar1Fallback = 0x0D;
constexpr uint8_t kWiFiChar2Fallback = 0x00;

// Force delay (16 bits), delimiter 1 on (1/0), delimiter 1, delimiter 2 on, delimiter
// 2, 0, 0. A number that does not fit its field is refused.
std::optional<FieldError> BuildWiFiPacking(const WiFiPackingForm &f,
                                           uint8_t out[kWiFiPackingSize]);
// Exactly 8 bytes: delay in decimal, delimiters "%02X", each ticked by the value 1.
std::optional<WiFiPackingForm> DecodeWiFiPacking(const uint8_t *d, size_t length);

// ---- Network scan ------------------------------------------------------------------

// One unframed text line to the module's radio chip, with the time-out of its answer
// and the settling time before the answer is read.
struct WiFiScanStep {
    const char *command;
    int timeoutMs;
    int settleMs;
};
constexpr std::array<WiFiScanStep, 4> kWiFiScanSteps{{
    {"at+rsi_reset", 100, 100},
    {"at+rsi_band=0", 100, 100},
    {"at+rsi_init", 100, 100},
    {"at+rsi_scan=0", 500, 2000},
}};
// The step's command followed by CR LF, as the bytes go out.
std::string WiFiScanLine(const WiFiScanStep &step);

// The scan answer: two bytes, then 34-byte entries (name, security kind, strength).
constexpr size_t kWiFiScanFirstEntry = 2;
constexpr size_t kWiFiScanEntrySize = 34;
constexpr size_t kWiFiScanNameSize = 32;
constexpr size_t kWiFiScanRowsMax = 19;  // rows 1..19 of sgWiFiSSID
constexpr size_t kWiFiScanMinAnswer = kWiFiScanFirstEntry + kWiFiScanEntrySize;  // 36

struct WiFiNetwork {
    std::string ssid;                     // column 0
    std::optional<std::string> security;  // column 1; nothing for an unknown kind
    std::string rssi;                     // column 2: "-" and the strength, in dBm
};
// The networks of a scan answer of at least 36 bytes (nothing below): every whole
// entry, at most 19, in order.
std::optional<std::vector<WiFiNetwork>> ParseWiFiScan(const uint8_t *d, size_t length);

// Whether a scan answer has arrived whole. The module ends its answers with CR LF; a
// scan list ("OK", entries, CR LF) is whole once its entries are, so a strength or a
// name that happens to hold CR LF does not end it early. A reader collects pieces
// until this holds or its time-out ends, and then takes what arrived: a list without
// CR LF is a list all the same.
bool WiFiScanAnswerComplete(const uint8_t *d, size_t length);
