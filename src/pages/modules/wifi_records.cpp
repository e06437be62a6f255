/*
 * Turns the Wi-Fi page's forms into the module's fixed-size binary records and checks answers back
 * into display texts. It also covers the line-based scan protocol. Each Build function runs every
 * field through one FieldReader and writes its output only once r.ok() holds, so a refused field
 * leaves the output unwritten. Each Decode function accepts exactly its record's size and returns
 * nothing otherwise. The scan half adds CR LF to commands, decides when an answer is whole, and
 * cuts it into 34-byte entries.
 */
#include "wifi_records.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets: reboot in the 8-byte mode record, then address, mask and gateway in the 16-byte
// address record, then ports and remote address in the 16-byte link record.
constexpr size_t kRebootAt = 6;
constexpr size_t kAddressAt = 4, kNetMaskAt = 8, kGatewayAt = 12;
constexpr size_t kLocalPortAt = 8, kRemotePortAt = 10, kRemoteIpAt = 12;

// Zero-filling first keeps bytes 1 to 7 and the room after a short text at 0. For example,
// DLINK_AP_19 fills bytes 8 to 18 and bytes 19 to 39 stay 0. A 32-byte text gets no zero after it.
void BuildTextWrite(WiFiTextSelector selector, std::string_view text,
                    uint8_t out[kWiFiTextRecordSize])
{
    std::memset(out, 0, kWiFiTextRecordSize);
    out[0] = uint8_t(selector);
    std::memcpy(out + kWiFiTextAt, text.data(), std::min(text.size(), kWiFiTextMax));
}

}  // namespace

// ---- Radio mode, network name and pass phrase ---------------------------------------

std::optional<FieldError> BuildWiFiModeSet(const WiFiModeForm &f, WiFiModeRequests &out)
{
    FieldReader r;
    const uint8_t network = r.index("cmbWiFiNetwork", f.network, kWiFiNetworkItems);
    const uint8_t auth = r.index("cmbWiFiAuthMode", f.auth, kWiFiAuthItems);
    const auto reboot = uint16_t(r.number("edWiFiReboot", f.reboot, 0xFFFF));
    const std::string_view ssid = r.text("edWiFiJoinSSID", f.ssid, kWiFiTextMax);
    const std::string_view pass = r.text("edWiFiPSKKey", f.passPhrase, kWiFiTextMax);
    if (!r.ok())
        return r.error();
    // Example: network 0, auth 1 and reboot 600 give bytes 0,0,0,0,1,0, then 600 as PutU16 writes
    // it at bytes 6 and 7.
    std::memset(out.mode, 0, kWiFiModeSize);
    out.mode[1] = network;
    out.mode[4] = auth;
    PutU16(out.mode + kRebootAt, reboot);
    BuildTextWrite(WiFiTextSelector::Ssid, ssid, out.ssid);
    BuildTextWrite(WiFiTextSelector::PassPhrase, pass, out.passPhrase);
    return std::nullopt;
}

void BuildWiFiTextRead(WiFiTextSelector selector, uint8_t out[kWiFiTextReadSize])
{
    std::memset(out, 0, kWiFiTextReadSize);
    out[0] = uint8_t(selector);
}

std::optional<WiFiModeView> DecodeWiFiMode(const uint8_t *d, size_t length)
{
    if (length != kWiFiModeSize)
        return std::nullopt;
    return WiFiModeView{ListIndexFromByte(d[1], kWiFiNetworkItems),
                        ListIndexFromByte(d[4], kWiFiAuthItems),
                        std::to_string(GetU16(d + kRebootAt))};
}

std::optional<std::string> DecodeWiFiText(const uint8_t *d, size_t length)
{
    if (length != kWiFiTextRecordSize)
        return std::nullopt;
    const char *text = reinterpret_cast<const char *>(d + kWiFiTextAt);
    return std::string(text, std::find(text, text + kWiFiTextMax, '\0'));
}

// ---- Addresses and link kinds ------------------------------------------------------

std::optional<FieldError> BuildWiFiTcpIpSet(const WiFiTcpIpForm &f, WiFiTcpIpRequests &out)
{
    FieldReader r;
    const Ipv4Bytes ip = r.ipv4("edWiFiIP", f.ip);
    const Ipv4Bytes mask = r.ipv4("edWiFiNetMask", f.netMask);
    const Ipv4Bytes gateway = r.ipv4("edWiFiGateway", f.gateway);
    const auto local = uint16_t(r.numberOr("edWiFiLocalPort", f.localPort, 0xFFFF, kWiFiPortFallback));
    const auto remotePort =
        uint16_t(r.numberOr("edWiFiRemotePort", f.remotePort, 0xFFFF, kWiFiPortFallback));
    const Ipv4Bytes remoteIp = r.ipv4("edWiFiRemoteIP", f.remoteIp);
    if (!r.ok())
        return r.error();

    std::memset(out.address, 0, kWiFiAddressSize);
    std::memcpy(out.address + kAddressAt, ip.data(), ip.size());
    std::memcpy(out.address + kNetMaskAt, mask.data(), mask.size());
    std::memcpy(out.address + kGatewayAt, gateway.data(), gateway.size());
    // Example with TCP Client selected: the three link records start 0,0 / 1,1 / 3,0. All of them
    // carry the local port at bytes 8 and 9. Only the client and UDP records get the remote port
    // and address at bytes 10 to 15.
    for (size_t i = 0; i < kWiFiLinkKinds.size(); ++i) {
        const WiFiLinkKind kind = kWiFiLinkKinds[i];
        uint8_t *rec = out.links[i].data();
        std::memset(rec, 0, kWiFiLinkSize);
        rec[0] = uint8_t(kind);
        rec[1] = kind == f.selected ? 1 : 0;
        PutU16(rec + kLocalPortAt, local);
        if (kind != WiFiLinkKind::TcpServer) {
            PutU16(rec + kRemotePortAt, remotePort);
            std::memcpy(rec + kRemoteIpAt, remoteIp.data(), remoteIp.size());
        }
    }
    return std::nullopt;
}

void BuildWiFiLinkRead(WiFiLinkKind kind, uint8_t out[kWiFiLinkReadSize])
{
    std::memset(out, 0, kWiFiLinkReadSize);
    out[0] = uint8_t(kind);
}

std::optional<WiFiAddressView> DecodeWiFiAddress(const uint8_t *d, size_t length)
{
    if (length != kWiFiAddressSize)
        return std::nullopt;
    return WiFiAddressView{Ipv4Text(d + kAddressAt), Ipv4Text(d + kNetMaskAt),
                           Ipv4Text(d + kGatewayAt)};
}

std::optional<WiFiLinkView> DecodeWiFiLink(const uint8_t *d, size_t length)
{
    if (length != kWiFiLinkSize)
        return std::nullopt;
    // Selected is true only for a byte of exactly 1; any other value reads as not selected.
    return WiFiLinkView{d[0], d[1] == 1, std::to_string(GetU16(d + kLocalPortAt)),
                        std::to_string(GetU16(d + kRemotePortAt)), Ipv4Text(d + kRemoteIpAt)};
}

// ---- Data packing ------------------------------------------------------------------

std::optional<FieldError> BuildWiFiPacking(const WiFiPackingForm &f, uint8_t out[kWiFiPackingSize])
{
    FieldReader r;
    const auto delay =
        uint16_t(r.numberOr("edWiFiForceDelay", f.forceDelay, 0xFFFF, kWiFiForceDelayFallback));
    const auto char1 = uint8_t(r.hexOr("edWiFiChar1", f.char1, 0xFF, kWiFiChar1Fallback));
    const auto char2 = uint8_t(r.hexOr("edWiFiChar2", f.char2, 0xFF, kWiFiChar2Fallback));
    if (!r.ok())
        return r.error();
    // Example: delay 10, delimiter 1 ticked as 0D and delimiter 2 unticked as 00 give 10 via
    // PutU16, then 1, 0x0D, 0, 0x00, 0, 0.
    std::memset(out, 0, kWiFiPackingSize);
    PutU16(out, delay);
    out[2] = f.char1On ? 1 : 0;
    out[3] = char1;
    out[4] = f.char2On ? 1 : 0;
    out[5] = char2;
    return std::nullopt;
}

std::optional<WiFiPackingForm> DecodeWiFiPacking(const uint8_t *d, size_t length)
{
    if (length != kWiFiPackingSize)
        return std::nullopt;
    return WiFiPackingForm{std::to_string(GetU16(d)), d[2] == 1, HexText(d[3], 2), d[4] == 1,
                           HexText(d[5], 2)};
}

// ---- Network scan ------------------------------------------------------------------

std::string WiFiScanLine(const WiFiScanStep &step)
{
    return std::string(step.command) + "\r\n";
}

std::optional<std::vector<WiFiNetwork>> ParseWiFiScan(const uint8_t *d, size_t length)
{
    // Fewer than 36 bytes cannot hold one entry, so the result is nothing rather than an empty
    // list.
    if (length < kWiFiScanMinAnswer)
        return std::nullopt;
    std::vector<WiFiNetwork> rows;
    // Only whole entries after the two leading bytes are read. Example: 106 bytes give rows at
    // offsets 2, 36 and 70; the next entry would end at byte 138, so the final CR LF is skipped.
    for (size_t at = kWiFiScanFirstEntry;
         at + kWiFiScanEntrySize <= length && rows.size() < kWiFiScanRowsMax;
         at += kWiFiScanEntrySize) {
        const char *name = reinterpret_cast<const char *>(d + at);
        WiFiNetwork n;
        n.ssid.assign(name, std::find(name, name + kWiFiScanNameSize, '\0'));
        // The byte after the 32-byte name picks the security text; any other value leaves security
        // empty.
        switch (d[at + kWiFiScanNameSize]) {
        case 0: n.security = "OPEN"; break;
        case 1: n.security = "WPA"; break;
        case 2: n.security = "WPA2"; break;
        case 3: n.security = "WEP"; break;
        default: break;
        }
        // The strength byte is shown negated; for example, 0x41 becomes -65.
        n.rssi = "-" + std::to_string(d[at + kWiFiScanNameSize + 1]);
        rows.push_back(std::move(n));
    }
    return rows;
}

bool WiFiScanAnswerComplete(const uint8_t *d, size_t length)
{
    if (length < 2 || d[length - 2] != '\r' || d[length - 1] != '\n')
        return false;
    // An answer of at least 4 bytes that starts with OK counts as a list. It is whole only when
    // the bytes between the two leading bytes and the final CR LF make whole entries. Example: 106
    // leaves 102 = 3·34 (whole), 50 leaves 46 (not whole), and a bare OK CR LF leaves 0 (whole).
    const bool list = length >= kWiFiScanFirstEntry + 2 && d[0] == 'O' && d[1] == 'K';
    return !list || (length - kWiFiScanFirstEntry - 2) % kWiFiScanEntrySize == 0;
}
