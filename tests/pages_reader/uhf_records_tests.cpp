// The UHF reader: the ID-block record, and the module's text commands inside frames
// (length, text, CR, whole 8-byte blocks), the read answer's own count, power as a
// hexadecimal list index, the band fallback.
#include <gtest/gtest.h>

#include <string>

#include "pages/reader/uhf_records.h"
#include "records_test_bytes.h"

namespace {

// Builds the expected frame: the text's length as two big-endian bytes, the text, then zeros up to
// size; for "R1,2,4\r" that is 00 07, seven bytes of text and seven zeros, 16 in all.
Bytes Request(const char *text, size_t size)
{
    const std::string t(text);
    Bytes out = Cat(Bytes{uint8_t(t.size() >> 8), uint8_t(t.size())}, Text(t));
    out.resize(size, 0);
    return out;
}

struct MemoryCase {
    UhfMemoryForm form;
    Bytes sent;
};

// Frames grow in whole 8-byte blocks: the longest read, "R3,1024,20\r", is 2 + 11 = 13 bytes and
// still fits in 16, while the 24-character write text gives 26 bytes and so 32.
TEST(UhfText, MemoryCommandsPaddedToWholeBlocks)
{
    const MemoryCase cases[] = {
        {{UhfBank::Epc, 2, 4, ""}, Request("R1,2,4\r", 16)},
        {{UhfBank::Epc, 2, 2, ""}, Request("R1,2,2\r", 16)},
        {{UhfBank::Tid, 10, 20, ""}, Request("R2,10,20\r", 16)},
        {{UhfBank::User, 100, 1, ""}, Request("R3,100,1\r", 16)},
        {{UhfBank::User, 1024, 20, ""}, Request("R3,1024,20\r", 16)},
    };
    for (const auto &c : cases) {
        UhfRequest r;
        // The builders return an optional error; an empty one means the request was built.
        ASSERT_FALSE(BuildUhfRead(c.form, r));
        EXPECT_EQ(r, c.sent);
    }
    UhfRequest w;
    ASSERT_FALSE(BuildUhfWrite({UhfBank::Epc, 2, 4, "FFFFFFFFFFFFFFFF"}, w));
    EXPECT_EQ(w, Request("W1,2,4,FFFFFFFFFFFFFFFF\r", 32));
}

TEST(UhfText, SixCharactersNeedNoPadding)
{
    // "N0,00" and CR are six characters, so with the count they fill exactly one 8-byte block.
    EXPECT_EQ(BuildUhfGetPower(), Request("N0,00\r", 8));
    EXPECT_EQ(BuildUhfGetBand(), Request("N4,00\r", 8));
    UhfRequest r;
    ASSERT_FALSE(BuildUhfSetPower(27, r));  // "25" dBm
    EXPECT_EQ(r, Request("N1,1B\r", 8));
    ASSERT_FALSE(BuildUhfSetPower(0, r));
    EXPECT_EQ(r, Request("N1,00\r", 8));
    // Band index 4 goes out as "05", one more than the index.
    ASSERT_FALSE(BuildUhfSetBand(4, r));
    EXPECT_EQ(r, Request("N5,05\r", 8));
    // Out-of-range indexes are refused with the name of their list: 28 for power, -1 for band.
    EXPECT_EQ(BuildUhfSetPower(28, r)->field, "cmbPower");
    EXPECT_EQ(BuildUhfSetBand(-1, r)->field, "cmbFrequency");
}

TEST(UhfText, WriteDataThatWouldChangeTheCommandIsRefused)
{
    // Each refused form names the control at fault; address 1025 and length 0 are refused, and 33
    // hex digits are one too many where 32 pass below.
    const struct {
        UhfMemoryForm form;
        const char *field;
    } cases[] = {
        {{UhfBank::Epc, 2, 4, "12,34"}, "edUHF_WriteData"},
        {{UhfBank::Epc, 2, 4, "12\r4"}, "edUHF_WriteData"},
        {{UhfBank::Epc, 2, 4, "0x12"}, "edUHF_WriteData"},
        {{UhfBank::Epc, 2, 4, ""}, "edUHF_WriteData"},
        {{UhfBank::Epc, 2, 4, std::string(33, 'F')}, "edUHF_WriteData"},
        {{UhfBank::Epc, 1025, 4, "FF"}, "sbUHF_WriteAddr"},
        {{UhfBank::Epc, 2, 0, "FF"}, "sbUHF_WriteLength"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form.data);
        // The 0xEE sentinel shows that a refused build leaves the request untouched.
        UhfRequest r{0xEE};
        const auto err = BuildUhfWrite(c.form, r);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->field, c.field);
        EXPECT_EQ(r, Bytes{0xEE});
    }
    UhfRequest r;
    // 32 lowercase digits at address 0 with length 8 are accepted.
    EXPECT_FALSE(BuildUhfWrite({UhfBank::User, 0, 8, std::string(32, 'a')}, r));
}

struct ReadCase {
    const char *what;
    Bytes answer;
    // nullopt means the answer is rejected; an empty string means it is accepted with nothing to
    // show.
    std::optional<std::string> shown;
};

TEST(UhfText, ReadAnswerCountKeptWithinTheData)
{
    // "count as sent" has 20 characters, of which "R0" and CR LF are not shown; a count of 0xFF
    // past the data still shows only the four digits present, and an answer under 8 bytes is
    // rejected.
    const ReadCase cases[] = {
        {"count as sent", Request("R0ABCDEF0123456789\r\n", 24), "ABCDEF0123456789"},
        {"count below 4", Hex("0003 5230 0D0A 0000"), ""},
        {"count zero", Hex("0000 0000 0000 0000"), ""},
        {"count past the data", Cat(Hex("00FF"), Text("R0ABCD")), "ABCD"},
        {"seven bytes", Hex("0004 5230 0D0A 00"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUhfRead(c.answer.data(), c.answer.size()), c.shown);
    }
    // Write answers are judged by size alone: 8 bytes pass, 7 fail.
    EXPECT_TRUE(UhfWriteAnswerOk(8));
    EXPECT_FALSE(UhfWriteAnswerOk(7));
}

struct SettingCase {
    const char *what;
    Bytes answer;
    std::optional<int> power;
    std::optional<int> band;
};

TEST(UhfText, PowerAndBandAnswers)
{
    // Each answer goes through both decoders; an index is empty when the count is not 6 or the
    // digits are not hexadecimal, and 0x1F (31) is held at 27, the last power item.
    const SettingCase cases[] = {
        {"05", Request("N005\r\n", 8), 5, 4},
        {"1B", Request("N01B\r\n", 8), 27, 4},
        {"1F capped at the last item", Request("N01F\r\n", 8), 27, 4},
        {"band 00 falls back to EU", Request("N400\r\n", 8), 0, 4},
        {"band 03", Request("N403\r\n", 8), 3, 2},
        {"band 06", Request("N406\r\n", 8), 6, 4},
        {"not hexadecimal", Request("N0G1\r\n", 8), std::nullopt, 4},
        {"count not 6", Request("N01B\r", 8), std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every answer here is 8 bytes, so both decoders return a value and ->index can be read.
        EXPECT_EQ(DecodeUhfPower(c.answer.data(), c.answer.size())->index, c.power);
        EXPECT_EQ(DecodeUhfBand(c.answer.data(), c.answer.size())->index, c.band);
    }
    // A 16-byte or 7-byte answer yields no value at all, unlike a wrong count inside 8 bytes.
    const Bytes longer = Request("N01B\r\n", 16);
    EXPECT_FALSE(DecodeUhfPower(longer.data(), longer.size()));
    EXPECT_FALSE(DecodeUhfBand(longer.data(), 7));
    EXPECT_TRUE(UhfSettingAnswerOk(8));
    EXPECT_FALSE(UhfSettingAnswerOk(16));
}

TEST(UhfIdBlock, ReverseWinsOverIdCheck)
{
    // The default form gives auto mode 0, address 2, length 4, start 0, byte count 8, flags 0,
    // message 1 and same 0x32.
    uint8_t r[kUhfIdBlockSize];
    UhfIdBlockForm f;
    ASSERT_FALSE(BuildUhfIdBlock(f, r));
    EXPECT_EQ(Of(r, sizeof r), Hex("00 02 04 00 08 00 01 32"));
    f.reverse = f.idCheck = true;
    ASSERT_FALSE(BuildUhfIdBlock(f, r));
    // With both boxes ticked only Reverse's bit, 1, is set.
    EXPECT_EQ(r[5], 1);
    f.reverse = false;
    f.autoMode = 3;
    f.same = 255;
    ASSERT_FALSE(BuildUhfIdBlock(f, r));
    // ID check alone sets flag 2; auto mode 3 lands in byte 0 and same 255 in byte 7.
    EXPECT_EQ(Of(r, sizeof r), Hex("03 02 04 00 08 02 01 FF"));

    // Address 40 is refused.
    f.address = 40;
    EXPECT_EQ(BuildUhfIdBlock(f, r)->field, "sbUHF_AutoAddr");
    // The form is reset so that only message index 4 is at fault.
    f = UhfIdBlockForm{};
    f.message = 4;
    EXPECT_EQ(BuildUhfIdBlock(f, r)->field, "cmbUHF_Message");
}

TEST(UhfIdBlock, AnswerShownBack)
{
    // Traced: address 0x27 = 39, length 8, start 0x0F = 15, byte count 0x10 = 16, flags 3 tick
    // both boxes, message 9 is outside the list and so -1, same 0.
    const Bytes a = Hex("03 27 08 0F 10 03 09 00");
    const auto v = DecodeUhfIdBlock(a.data(), a.size());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->address, 39);
    EXPECT_EQ(v->length, 8);
    EXPECT_EQ(v->start, 15);
    EXPECT_EQ(v->byteCount, 16);
    EXPECT_TRUE(v->reverse);
    EXPECT_TRUE(v->idCheck);
    EXPECT_EQ(v->message, -1);
    EXPECT_EQ(v->same, 0);
    // A 9-byte answer is not decoded.
    EXPECT_FALSE(DecodeUhfIdBlock(a.data(), 9));
}

}  // namespace
