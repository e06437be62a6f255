// The Wi-Fi module's records: mode and texts, addresses and link kinds, data packing,
// the scan lines and the parser of the scan answer, with the refusals and fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "pages/modules/wifi_records.h"
#include "records_test_bytes.h"

namespace {

// ---- Mode and texts --------------------------------------------------------------------

TEST(WiFiMode, SetBuildsAllThreeRequests)
{
    // The form starts from its defaults, and only network, auth and reboot are set here. Reboot
    // "65535" lands big-endian as FFFF in the mode record's last two bytes. Each text record has
    // an 8-byte head whose first byte selects the text (00 for the name, 01 for the pass phrase),
    // followed by 32 text bytes padded with zeros. For example, 11 name bytes plus 21 zeros make
    // the 40 bytes.
    WiFiModeForm f;
    f.network = 1;
    f.auth = 0;
    f.reboot = "65535";
    WiFiModeRequests r{};
    ASSERT_FALSE(BuildWiFiModeSet(f, r));
    EXPECT_EQ(Of(r.mode, sizeof r.mode), Hex("00 01 0000 00 00 FFFF"));
    EXPECT_EQ(Of(r.ssid, sizeof r.ssid),
              Cat(Cat(Hex("00 00000000000000"), Text("DLINK_AP_19")), Bytes(21, 0)));
    EXPECT_EQ(Of(r.passPhrase, sizeof r.passPhrase),
              Cat(Cat(Hex("01 00000000000000"), Text("5317264809")), Bytes(22, 0)));

    // A text read request is only the 8-byte head with its selector byte, and no text area follows
    // it.
    uint8_t read[kWiFiTextReadSize];
    BuildWiFiTextRead(WiFiTextSelector::PassPhrase, read);
    EXPECT_EQ(Of(read, sizeof read), Hex("01 00000000000000"));
}

TEST(WiFiMode, ThirtyTwoCharacterNameFillsTheRecordAndComesBack)
{
    // A 32-character name fills all 32 text bytes with no terminator, so DecodeWiFiText reads up
    // to the record's end. A zero placed at offset 8+4 cuts the name to "ABCD". Shorter buffers,
    // such as 39 or 8 bytes, are refused outright.
    WiFiModeForm f;
    f.ssid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    ASSERT_EQ(f.ssid.size(), 32u);
    WiFiModeRequests r{};
    ASSERT_FALSE(BuildWiFiModeSet(f, r));
    EXPECT_EQ(Of(r.ssid + 8, 32), Text(f.ssid));
    // No zero byte after a full name: the answer ends with the record.
    EXPECT_EQ(DecodeWiFiText(r.ssid, sizeof r.ssid), f.ssid);

    r.ssid[8 + 4] = 0;
    EXPECT_EQ(DecodeWiFiText(r.ssid, sizeof r.ssid), "ABCD");
    EXPECT_FALSE(DecodeWiFiText(r.ssid, 39));
    EXPECT_FALSE(DecodeWiFiText(r.ssid, 8));
}

// One refusal case: a label, a change applied to a default form, and the box name the error has to
// carry.
struct ModeRefusal {
    const char *what;
    void (*change)(WiFiModeForm &);
    const char *field;
};

// Reboot must be a plain decimal from 0 to 65535, and the name and pass phrase may have at most 32
// characters. Network -1 (nothing chosen) is refused, and so is auth index 2.
const ModeRefusal kModeRefusals[] = {
    {"reboot past 16 bits", [](WiFiModeForm &f) { f.reboot = "70000"; }, "edWiFiReboot"},
    {"reboot negative", [](WiFiModeForm &f) { f.reboot = "-1"; }, "edWiFiReboot"},
    {"reboot not a number", [](WiFiModeForm &f) { f.reboot = "10m"; }, "edWiFiReboot"},
    {"name of 33", [](WiFiModeForm &f) { f.ssid = std::string(33, 'N'); }, "edWiFiJoinSSID"},
    {"pass phrase of 33", [](WiFiModeForm &f) { f.passPhrase = std::string(33, 'P'); }, "edWiFiPSKKey"},
    {"no network type", [](WiFiModeForm &f) { f.network = -1; }, "cmbWiFiNetwork"},
    {"auth past the list", [](WiFiModeForm &f) { f.auth = 2; }, "cmbWiFiAuthMode"},
};

TEST(WiFiMode, FieldTypedWrongSendsNothing)
{
    for (const auto &c : kModeRefusals) {
        SCOPED_TRACE(c.what);
        WiFiModeForm f;
        c.change(f);
        WiFiModeRequests r;
        // The record is filled with 0xEE so the test can prove that a refused form writes nothing:
        // every check runs before the first byte is stored.
        std::fill(std::begin(r.mode), std::end(r.mode), 0xEE);
        const auto err = BuildWiFiModeSet(f, r);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r.mode[0], 0xEE);
    }
}

TEST(WiFiMode, AnswerShownBack)
{
    // Reboot 0x0258 decodes to the text "600", and the network and auth bytes come back as
    // indexes. Bytes outside their lists (network 02, auth 07) give -1, which means no selection,
    // rather than a failure. A 7-byte answer is refused.
    const Bytes a = Hex("00 01 0000 01 00 0258");
    const auto v = DecodeWiFiMode(a.data(), a.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->network, 1);
    EXPECT_EQ(v->auth, 1);
    EXPECT_EQ(v->reboot, "600");
    const Bytes odd = Hex("00 02 0000 07 00 0000");
    EXPECT_EQ(DecodeWiFiMode(odd.data(), odd.size())->network, -1);
    EXPECT_EQ(DecodeWiFiMode(odd.data(), odd.size())->auth, -1);
    EXPECT_FALSE(DecodeWiFiMode(a.data(), 7));
}

// ---- Addresses and link kinds ------------------------------------------------------------

TEST(WiFiTcpIp, UdpModeSetsOnlyTheUdpRecord)
{
    WiFiTcpIpForm f;  // UDP, ports 5001, peer 192.168.1.10
    f.localPort = "6000";
    WiFiTcpIpRequests r{};
    ASSERT_FALSE(BuildWiFiTcpIpSet(f, r));
    EXPECT_EQ(Of(r.address, sizeof r.address), Hex("00000000 C0A8010B FFFFFF00 C0A801FE"));
    EXPECT_EQ(Of(r.links[0].data(), 16), Hex("00 00 000000000000 1770 0000 00000000"));
    EXPECT_EQ(Of(r.links[1].data(), 16), Hex("01 00 000000000000 1770 1389 C0A8010A"));
    EXPECT_EQ(Of(r.links[2].data(), 16), Hex("03 01 000000000000 1770 1389 C0A8010A"));

    // Choosing TcpServer moves the single 1 to links[0] and clears the other two, so exactly one
    // link stays selected.
    f.selected = WiFiLinkKind::TcpServer;
    ASSERT_FALSE(BuildWiFiTcpIpSet(f, r));
    EXPECT_EQ(r.links[0][1], 1);
    EXPECT_EQ(r.links[1][1], 0);
    EXPECT_EQ(r.links[2][1], 0);

    // A link read request is the kind byte followed by seven zeros. UDP's 03 matches links[2][0].
    uint8_t read[kWiFiLinkReadSize];
    BuildWiFiLinkRead(WiFiLinkKind::Udp, read);
    EXPECT_EQ(Of(read, sizeof read), Hex("03 00000000000000"));
}

struct TcpIpRefusal {
    const char *what;
    void (*change)(WiFiTcpIpForm &);
    const char *field;
};

// An address needs four dotted parts, each from 0 to 255, with no blanks and no empty text. Ports
// that are numbers must lie between 0 and 65535.
const TcpIpRefusal kTcpIpRefusals[] = {
    {"address of three parts", [](WiFiTcpIpForm &f) { f.ip = "192.168.1"; }, "edWiFiIP"},
    {"mask part over 255", [](WiFiTcpIpForm &f) { f.netMask = "255.255.256.0"; }, "edWiFiNetMask"},
    {"gateway empty", [](WiFiTcpIpForm &f) { f.gateway = ""; }, "edWiFiGateway"},
    {"peer with a blank", [](WiFiTcpIpForm &f) { f.remoteIp = "192.168.1.10 "; }, "edWiFiRemoteIP"},
    {"local port over 65535", [](WiFiTcpIpForm &f) { f.localPort = "65536"; }, "edWiFiLocalPort"},
    {"remote port negative", [](WiFiTcpIpForm &f) { f.remotePort = "-1"; }, "edWiFiRemotePort"},
};

TEST(WiFiTcpIp, AddressTypedWrongIsRefusedNotReplaced)
{
    for (const auto &c : kTcpIpRefusals) {
        SCOPED_TRACE(c.what);
        WiFiTcpIpForm f;
        c.change(f);
        WiFiTcpIpRequests r;
        // This marker byte sits in the IP slot of the address record. If it is still there after a
        // refusal, nothing was written.
        r.address[4] = 0xEE;
        const auto err = BuildWiFiTcpIpSet(f, r);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r.address[4], 0xEE);
    }
}

TEST(WiFiTcpIp, PortThatIsNoNumberFallsBackAlone)
{
    WiFiTcpIpForm f;
    f.localPort = "abc";
    f.remotePort = "7000";
    f.ip = "10.0.0.5";
    WiFiTcpIpRequests r{};
    ASSERT_FALSE(BuildWiFiTcpIpSet(f, r));
    EXPECT_EQ(Of(r.links[1].data() + 8, 4), Hex("1389 1B58"));
    EXPECT_EQ(Of(r.address + 4, 4), Hex("0A000005"));
}

TEST(WiFiTcpIp, AnswersShownBack)
{
    // Bytes 4 to 15 are read as IP, mask and gateway. An 8-byte answer is refused.
    const Bytes addr = Hex("00000000 0A000005 FFFF0000 0A0000FE");
    const auto a = DecodeWiFiAddress(addr.data(), addr.size());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ip, "10.0.0.5");
    EXPECT_EQ(a->netMask, "255.255.0.0");
    EXPECT_EQ(a->gateway, "10.0.0.254");
    EXPECT_FALSE(DecodeWiFiAddress(addr.data(), 8));

    // A selected byte of 02 reads as not selected. Port FFFF is shown as "65535", and a 15-byte
    // link answer is refused.
    const Bytes client = Hex("01 02 000000000000 1389 FFFF C0A80164");
    const auto l = DecodeWiFiLink(client.data(), client.size());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->kind, 1);
    EXPECT_FALSE(l->selected);  // only the value 1 selects
    EXPECT_EQ(l->localPort, "5001");
    EXPECT_EQ(l->remotePort, "65535");
    EXPECT_EQ(l->remoteIp, "192.168.1.100");
    EXPECT_FALSE(DecodeWiFiLink(client.data(), 15));
}

// ---- Data packing ------------------------------------------------------------------------

struct PackingCase {
    const char *what;
    WiFiPackingForm form;
    Bytes sent;
};

// Packing layout: a big-endian delay (200 = 00C8), a flag, delimiter 1 as one hex byte, a flag,
// delimiter 2, then two zero bytes. Lowercase "0a" is accepted. Each bad field falls back alone: a
// delay that is not a number becomes 10 (000A), a delimiter 1 that is not hex becomes 0D, and an
// empty delimiter 2 becomes 00.
const PackingCase kPackingCases[] = {
    {"typed", {"200", true, "0a", false, "7E"}, Hex("00C8 01 0A 00 7E 0000")},
    {"delay not a number", {"1s", true, "03", true, "04"}, Hex("000A 01 03 01 04 0000")},
    {"delimiter 1 not hex", {"300", true, "G", true, "04"}, Hex("012C 01 0D 01 04 0000")},
    {"delimiter 2 empty", {"300", false, "03", true, ""}, Hex("012C 00 03 01 00 0000")},
};

TEST(WiFiPacking, FallbackOnlyForTheFieldTypedWrong)
{
    for (const auto &c : kPackingCases) {
        SCOPED_TRACE(c.what);
        uint8_t out[kWiFiPackingSize];
        ASSERT_FALSE(BuildWiFiPacking(c.form, out));
        EXPECT_EQ(Of(out, sizeof out), c.sent);
    }
}

TEST(WiFiPacking, NumberPastItsFieldIsRefused)
{
    // A delay of 65536 overflows its two bytes. Hex "100" is 0x100, which overflows one byte, so
    // both are refused with their box named.
    uint8_t out[kWiFiPackingSize];
    WiFiPackingForm f;
    f.forceDelay = "65536";
    EXPECT_EQ(BuildWiFiPacking(f, out)->field, "edWiFiForceDelay");
    f = WiFiPackingForm{};
    f.char2 = "100";
    EXPECT_EQ(BuildWiFiPacking(f, out)->field, "edWiFiChar2");
}

TEST(WiFiPacking, AnswerShownBack)
{
    // Delay 0x0014 is shown as "20". A flag byte of 01 reads as on, but 02 reads as off.
    // Delimiters come back as two uppercase hex digits. A 9-byte answer is refused.
    const Bytes a = Hex("0014 01 0D 02 0A 0000");
    const auto v = DecodeWiFiPacking(a.data(), a.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->forceDelay, "20");
    EXPECT_TRUE(v->char1On);
    EXPECT_EQ(v->char1, "0D");
    EXPECT_FALSE(v->char2On);
    EXPECT_EQ(v->char2, "0A");
    EXPECT_FALSE(DecodeWiFiPacking(a.data(), 9));
}

// ---- Network scan ------------------------------------------------------------------------

// One 34-byte entry: name, security kind, strength.
Bytes Entry(const std::string &name, uint8_t kind, uint8_t strength)
{
    // A name longer than 32 bytes is cut to 32, and a shorter one is left zero-padded.
    Bytes e(34, 0);
    std::copy(name.begin(), name.begin() + std::min<size_t>(name.size(), 32), e.begin());
    e[32] = kind;
    e[33] = strength;
    return e;
}

TEST(WiFiScan, LinesGoOutWithCrLf)
{
    // Each step's command goes out with CR LF appended. The scan step also carries a 500 ms
    // timeout and a 2000 ms settle time.
    EXPECT_EQ(WiFiScanLine(kWiFiScanSteps[0]), "at+rsi_reset\r\n");
    EXPECT_EQ(WiFiScanLine(kWiFiScanSteps[3]), "at+rsi_scan=0\r\n");
    EXPECT_EQ(kWiFiScanSteps[3].timeoutMs, 500);
    EXPECT_EQ(kWiFiScanSteps[3].settleMs, 2000);
}

TEST(WiFiScan, ThirtySixBytesGiveOneRowThirtyFiveNone)
{
    // Two bytes of "OK" plus one 34-byte entry make 36. Kind 2 maps to "WPA2" and strength 67 is
    // shown as "-67". At 35 bytes the entry is incomplete, and the parse fails.
    const Bytes a = Cat(Text("OK"), Entry("Office", 2, 67));
    ASSERT_EQ(a.size(), 36u);
    const auto rows = ParseWiFiScan(a.data(), a.size());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].ssid, "Office");
    EXPECT_EQ((*rows)[0].security, "WPA2");
    EXPECT_EQ((*rows)[0].rssi, "-67");
    EXPECT_FALSE(ParseWiFiScan(a.data(), 35));
}

TEST(WiFiScan, EveryWholeEntryUpToNineteen)
{
    // 21 entries are sent but only 19 rows come back. Kinds map 0 to OPEN, 1 to WPA, 2 to WPA2 and
    // 3 to WEP, while 9 leaves security empty.
    Bytes a = Text("OK");
    const uint8_t kinds[] = {0, 1, 2, 3, 9};
    for (int i = 0; i < 21; ++i)
        a = Cat(a, Entry("Net" + std::to_string(i), kinds[i % 5], uint8_t(40 + i)));
    const auto rows = ParseWiFiScan(a.data(), a.size());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 19u);
    EXPECT_EQ((*rows)[0].security, "OPEN");
    EXPECT_EQ((*rows)[1].security, "WPA");
    EXPECT_EQ((*rows)[3].security, "WEP");
    EXPECT_FALSE((*rows)[4].security);  // an unknown kind leaves the cell alone
    EXPECT_EQ((*rows)[18].ssid, "Net18");

    // Two entries and CR LF: the CR LF is no third entry; a cut entry is not read.
    const Bytes two = Cat(Cat(Cat(Text("OK"), Entry("A", 0, 1)), Entry("B", 0, 2)), Text("\r\n"));
    // 2 + 2×34 + 2 = 72 bytes give two rows. Dropping 3 bytes leaves 69, which cuts the second
    // entry, so one row is left.
    EXPECT_EQ(ParseWiFiScan(two.data(), two.size())->size(), 2u);
    EXPECT_EQ(ParseWiFiScan(two.data(), two.size() - 3)->size(), 1u);

    // A 32-byte name with no terminator is read whole.
    const Bytes full = Cat(Text("OK"), Entry(std::string(32, 'W'), 1, 90));
    EXPECT_EQ((*ParseWiFiScan(full.data(), full.size()))[0].ssid, std::string(32, 'W'));
}

TEST(WiFiScan, AnswerCompleteOnlyWhenWhole)
{
    // The full list ending in CR LF is complete. A 20-byte prefix is not, and neither is the list
    // without its last byte. "OK" followed by "Hi\r\n" ends in CR LF but is not complete. "OK\r\n"
    // and "ERROR\r\n" are complete.
    const Bytes list = Cat(Cat(Text("OK"), Entry("Office", 2, 67)), Text("\r\n"));
    EXPECT_TRUE(WiFiScanAnswerComplete(list.data(), list.size()));
    EXPECT_FALSE(WiFiScanAnswerComplete(list.data(), 20));
    EXPECT_FALSE(WiFiScanAnswerComplete(list.data(), list.size() - 1));
    // A piece that happens to end in CR LF inside an entry is not the end.
    const Bytes piece = Cat(Text("OK"), Text("Hi\r\n"));
    EXPECT_FALSE(WiFiScanAnswerComplete(piece.data(), piece.size()));
    const Bytes none = Text("OK\r\n");
    EXPECT_TRUE(WiFiScanAnswerComplete(none.data(), none.size()));
    const Bytes error = Text("ERROR\r\n");
    EXPECT_TRUE(WiFiScanAnswerComplete(error.data(), error.size()));
}

}  // namespace
