// Records of the FINGERPRINT page: the store requests by slot, the UID read from the
// right, the facility code, and the 520-byte template with the texts that must never
// be written.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "pages/reader/fingerprint_records.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Bytes8 = std::array<uint8_t, 8>;

// Copies count bytes starting at from into a vector, so a slice of a buffer can be compared with
// EXPECT_EQ.
template <size_t N>
Bytes Of(const std::array<uint8_t, N> &a, size_t from = 0, size_t count = N)
{
    return Bytes(a.begin() + from, a.begin() + from + count);
}

// A form for slot and UID text with the duress tick. The default UID is 16 zero digits, so "" can
// be passed when the UID must play no part.
FingerprintForm Form(int slot, const char *uid = "0000000000000000", bool duress = false)
{
    FingerprintForm f;
    f.slot = slot;
    f.uid = uid;
    f.duress = duress;
    return f;
}

TEST(FingerStore, RequestsBySlot)
{
    struct Case {
        const char *what;
        std::function<std::optional<FieldError>(uint8_t *)> build;
        Bytes8 bytes;
    };
    // Each build writes the 8-byte record for one button. Check is always slot 1 with 0001. Add
    // sends 0001, or 0002 with duress. Delete ignores duress. 300 is 0x012C. The template read has
    // no subcommand word, just the slot as four bytes and four zeros.
    const Case cases[] = {
        {"check", [](uint8_t *b) { BuildFingerCheck(b); return std::nullopt; }, {0, 0, 0, 0, 0, 1, 0, 1}},
        {"add slot 2000", [](uint8_t *b) { return BuildFingerAdd(Form(2000), b); },
         {0, 1, 0x00, 0x00, 0x07, 0xD0, 0, 1}},
        {"add duress", [](uint8_t *b) { return BuildFingerAdd(Form(1, "", true), b); },
         {0, 1, 0, 0, 0, 1, 0, 2}},
        {"delete", [](uint8_t *b) { return BuildFingerDelete(Form(300, "", true), b); },
         {0, 2, 0, 0, 0x01, 0x2C, 0, 0}},
        {"get UID", [](uint8_t *b) { return BuildFingerGetUid(Form(7), b); }, {0, 4, 0, 0, 0, 7, 0, 0}},
        {"delete all", [](uint8_t *b) { BuildFingerDeleteAll(b); return std::nullopt; },
         {0, 5, 0, 0, 0, 1, 0, 0}},
        {"template read", [](uint8_t *b) { return BuildTemplateRead(Form(2000), b); },
         {0x00, 0x00, 0x07, 0xD0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes8 b;
        // Prefilling with 0xEE makes any byte a builder skips show up as a mismatch.
        b.fill(0xEE);
        // A builder returns an empty optional on success and a FieldError when refused.
        ASSERT_FALSE(c.build(b.data()));
        EXPECT_EQ(b, c.bytes);
    }
    // Outside the scroll bar's range nothing is built.
    for (int slot : {0, 2001, -1}) {
        Bytes8 b{};
        const auto e = BuildFingerAdd(Form(slot), b.data());
        ASSERT_TRUE(e) << slot;
        EXPECT_EQ(e->field, "sbFingerNo");
        EXPECT_TRUE(BuildTemplateRead(Form(slot), b.data())) << slot;
    }
}

TEST(FingerUid, ReadFromTheRightLeastSignificantFirst)
{
    struct Case {
        const char *text;
        Bytes8 wire;
        const char *shown;
    };
    // Digits are paired from the right, least significant byte first. "123" gives 23 then 01 from
    // the lone leading digit. "" gives all zeros. Sixteen digits fill all eight bytes in reverse
    // order. Shown text is always padded to 16 digits.
    const Case cases[] = {
        {"1234", {0x34, 0x12, 0, 0, 0, 0, 0, 0}, "0000000000001234"},
        {"123", {0x23, 0x01, 0, 0, 0, 0, 0, 0}, "0000000000000123"},
        {"", {0, 0, 0, 0, 0, 0, 0, 0}, "0000000000000000"},
        {"0102030405060708", {8, 7, 6, 5, 4, 3, 2, 1}, "0102030405060708"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Set UID is a 16-byte request: the head 0 3, slot 2 and flag 2 for duress, then the 8 UID
        // bytes.
        std::array<uint8_t, kFingerUidRequestSize> b;
        b.fill(0xEE);
        ASSERT_FALSE(BuildFingerSetUid(Form(2, c.text, true), b.data()));
        EXPECT_EQ(Of(b, 0, 8), (Bytes{0, 3, 0, 0, 0, 2, 0, 2}));
        EXPECT_EQ(Of(b, 8, 8), Of(c.wire));

        // The answer to Get UID carries the slot's UID the same way.
        std::array<uint8_t, 16> answer{0, 4, 0, 0, 0, 2, 0, 2};
        std::copy(c.wire.begin(), c.wire.end(), answer.begin() + 8);
        const auto v = DecodeFingerUid(answer.data(), answer.size());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->uid, c.shown);
        EXPECT_TRUE(v->duress);
    }
    // A flag word of 0001 decodes as not duress. The same bytes cut to 8 are too short to decode
    // at all.
    std::array<uint8_t, 16> normal{0, 4, 0, 0, 0, 2, 0, 1};
    EXPECT_FALSE(DecodeFingerUid(normal.data(), 16)->duress);
    EXPECT_FALSE(DecodeFingerUid(normal.data(), 8));

    // A pair that is not hexadecimal binds no card.
    std::array<uint8_t, kFingerUidRequestSize> b{};
    // Any non-hex character in a pair refuses the request and names the UID box, quoting the whole
    // text.
    const auto e = BuildFingerSetUid(Form(2, "12G4"), b.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "edFingerUID");
    EXPECT_EQ(e->message, "'12G4' is not a valid integer value");
}

TEST(FingerStore, AnswersOfTheirExactLength)
{
    // The answer's last byte decides readiness: 1 here, all zeros for not ready. Only an exact
    // 8-byte answer is accepted.
    const std::array<uint8_t, 16> d{0, 0, 0, 0, 0, 1, 0, 1};
    EXPECT_TRUE(DecodeFingerCheck(d.data(), 8)->ready);
    EXPECT_STREQ(DecodeFingerCheck(d.data(), 8)->text(), "Is Ready.");
    const Bytes8 notReady{};
    EXPECT_FALSE(DecodeFingerCheck(notReady.data(), 8)->ready);
    EXPECT_STREQ(DecodeFingerCheck(notReady.data(), 8)->text(), "Not ready!");
    EXPECT_FALSE(DecodeFingerCheck(d.data(), 16));

    // Each answer kind has one exact length: a plain ack 8 bytes and a UID ack 16. The other
    // length yields no value.
    EXPECT_TRUE(DecodeFingerAck(d.data(), 8));
    EXPECT_FALSE(DecodeFingerAck(d.data(), 16));
    EXPECT_TRUE(DecodeFingerUidAck(d.data(), 16));
    EXPECT_FALSE(DecodeFingerUidAck(d.data(), 8));
}

TEST(FingerFacility, BothWays)
{
    FingerprintForm f;
    f.facility = "A1B2";
    // kFacilityRecordSize is 16 here: "A1B2" becomes B2 A1 and fourteen zeros. Decoding needs the
    // full record, and 8 bytes give nothing.
    std::array<uint8_t, kFacilityRecordSize> b;
    b.fill(0xEE);
    ASSERT_FALSE(BuildFingerFacility(f, b.data()));
    EXPECT_EQ(Of(b), (Bytes{0xB2, 0xA1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*DecodeFingerFacility(b.data(), b.size()), "000000000000A1B2");
    EXPECT_FALSE(DecodeFingerFacility(b.data(), 8));

    // "XY" is refused, naming the facility box, and byte 0 keeps its 0xEE fill, so the record was
    // not started.
    f.facility = "XY";
    b.fill(0xEE);
    const auto e = BuildFingerFacility(f, b.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "edFingerFacility");
    EXPECT_EQ(b[0], 0xEE) << "nothing written";
}

using TemplateRecord = std::array<uint8_t, kTemplateRecordSize>;

TEST(FingerTemplate, WriteRecordAndReadBack)
{
    // 504 pairs where byte i is (i * 7) & 0xFF: 00, 07, 0E and so on.
    std::string text;
    for (size_t i = 0; i < kTemplateSize; ++i)
        text += HexText(uint32_t((i * 7) & 0xFF), 2);
    FingerprintForm f = Form(2000, "1234", true);
    f.templateText = text;
    TemplateRecord r;
    r.fill(0xEE);
    // The record is 520 bytes: the 16-byte head (slot 2000, duress 0002, zero word, UID 34 12)
    // followed by the template from byte 16. The last byte holds template byte 503, (503 * 7) &
    // 0xFF = 193.
    ASSERT_FALSE(BuildTemplateWrite(f, r.data()));
    EXPECT_EQ(Of(r, 0, 16), (Bytes{0x00, 0x00, 0x07, 0xD0, 0, 2, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r[16], 0x00);
    EXPECT_EQ(r[17], 0x07);
    EXPECT_EQ(r[519], uint8_t((503 * 7) & 0xFF));

    // The read answer has the same layout; what it shows writes the same record again.
    const auto v = DecodeTemplate(r.data(), r.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->uid, "0000000000001234");
    EXPECT_TRUE(v->duress);
    EXPECT_EQ(v->templateText, text);
    FingerprintForm again = Form(2000, v->uid.c_str(), v->duress);
    again.templateText = v->templateText;
    TemplateRecord r2{};
    ASSERT_FALSE(BuildTemplateWrite(again, r2.data()));
    EXPECT_EQ(r2, r);

    // The reader's 8-byte error answer shows nothing.
    EXPECT_FALSE(DecodeTemplate(r.data(), 8));
}

TEST(FingerTemplate, TextReadPairByPair)
{
    struct Case {
        const char *what;
        std::string text;
        // Bytes the text does not reach are expected as zero, so the parser must clear the whole
        // 504-byte buffer.
        Bytes first;  // the first template bytes; the rest are zero
    };
    // Blanks, tabs and CR/LF between pairs are skipped, lower-case digits are accepted, pairs may
    // be packed without blanks, and exactly 504 pairs fill the buffer.
    const Case cases[] = {
        {"empty memo", "", {}},
        {"blanks and line breaks between pairs", " 0A 1b\r\n\tFF  00\n7E\n", {0x0A, 0x1B, 0xFF, 0x00, 0x7E}},
        {"packed", "0A1BFF", {0x0A, 0x1B, 0xFF}},
        {"504 pairs", std::string(2 * kTemplateSize, 'F'), Bytes(kTemplateSize, 0xFF)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::array<uint8_t, kTemplateSize> t;
        // The 0xEE fill makes the zero tail a real check that the parser cleared the unused bytes.
        t.fill(0xEE);
        ASSERT_FALSE(ParseTemplateText(c.text, t.data()));
        Bytes expected = c.first;
        expected.resize(kTemplateSize, 0);
        EXPECT_EQ(Of(t), expected);
    }
}

// A corrupt template is never written: nothing is built and the memo is named.
TEST(FingerTemplate, CorruptTextRefused)
{
    struct Case {
        const char *what;
        std::string text;
        const char *message;
    };
    // Each message quotes the token at fault. A digit split from its partner counts as a lone
    // token, and "0x" is not a prefix but a bad pair. A non-ASCII letter is quoted as the whole
    // character. Text over 504 pairs is quoted cut short, ending in "...".
    const Case cases[] = {
        {"pair not hexadecimal", "0A 1G 33", "'1G' is not a pair of hexadecimal digits"},
        {"pair split by a blank", "0A 1 B", "'1' is not a pair of hexadecimal digits"},
        {"half a byte at the end", "0A1", "'1' is not a pair of hexadecimal digits"},
        {"letter alone at the end", "0A G", "'G' is not a pair of hexadecimal digits"},
        {"more than 504 pairs", std::string(2 * kTemplateSize + 2, '0'),
         "'0000000000000000000000000000000000000000...' holds more than 504 bytes"},
        {"0x prefix", "0x0A", "'0x' is not a pair of hexadecimal digits"},
        {"half of a character", "0A \u00e41", "'\u00e4' is not a pair of hexadecimal digits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FingerprintForm f = Form(5, "1234");
        f.templateText = c.text;
        TemplateRecord r;
        r.fill(0xEE);
        const auto e = BuildTemplateWrite(f, r.data());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->field, "moFingerTemp");
        EXPECT_EQ(e->message, c.message);
        // The first and last bytes still hold 0xEE, so a refused write leaves the record untouched
        // at both ends.
        EXPECT_EQ(r[0], 0xEE) << "nothing written";
        EXPECT_EQ(r[519], 0xEE) << "nothing written";
    }
    // A blank inside the UID is refused and named even though the template text is empty.
    FingerprintForm badUid = Form(5, "12 4");
    TemplateRecord r{};
    const auto e = BuildTemplateWrite(badUid, r.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, "edFingerUID");
}

}  // namespace
