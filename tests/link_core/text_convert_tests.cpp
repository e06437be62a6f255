// The strict and loose integer conversions.
#include <gtest/gtest.h>

#include <optional>

#include "text_convert.h"

namespace {

// One table row: the input text and what StrToIntStrict must return, std::nullopt where the text
// must be refused.
struct StrictCase {
    const char *text;
    std::optional<int64_t> value;
};

// Leading blanks are skipped but trailing ones refused, and "$", "0x" or "0X" after an optional
// sign marks hex. Decimal runs from -2147483648 to 2147483647, so "2147483648" fails, while hex
// reaches 0xFFFFFFFF.
const StrictCase kStrict[] = {
    {"12", 12},
    {" 12", 12},
    {"\t 7", 7},
    {"12 ", std::nullopt},
    {"$1F", 0x1F},
    {"0x1f", 0x1F},
    {"0X1F", 0x1F},
    {"-5", -5},
    {"+5", 5},
    {"-$10", -16},
    {"-0x10", -16},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"- 5", std::nullopt},
    {"abc", std::nullopt},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"0x-1", std::nullopt},
    {"0x 1", std::nullopt},
    {"1.5", std::nullopt},
    {"99999999999", std::nullopt},
    {"2147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483648", -2147483648LL},
    {"-2147483649", std::nullopt},
    {"0xFFFFFFFF", 0xFFFFFFFFLL},
    {"0x100000000", std::nullopt},
    {"0x0000000000FF", 0xFF},
    {"00012", 12},
};

}  // namespace

TEST(TextConvert, StrToIntStrictTable)
{
    // The streamed text names the failing row, quoted so blanks show.
    for (const auto &c : kStrict) EXPECT_EQ(StrToIntStrict(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextConvert, HexToInt)
{
    EXPECT_EQ(HexToInt("1F"), 0x1F);
    EXPECT_EQ(HexToInt("00000000"), 0);
    EXPECT_EQ(HexToInt("FFFFFFFF"), 0xFFFFFFFFLL);
    // Input must be bare hex digits, with no sign or blank; the nine-digit text is refused.
    EXPECT_EQ(HexToInt(""), std::nullopt);
    EXPECT_EQ(HexToInt("-1"), std::nullopt);
    EXPECT_EQ(HexToInt(" 1"), std::nullopt);
    EXPECT_EQ(HexToInt("G"), std::nullopt);
    EXPECT_EQ(HexToInt("123456789"), std::nullopt);
}

TEST(TextConvert, AtoiLoose)
{
    EXPECT_EQ(AtoiLoose("502"), 502);
    // Leading blanks are skipped, parsing stops at the first non-digit, and text with no leading
    // digits gives 0.
    EXPECT_EQ(AtoiLoose("  -12abc"), -12);
    EXPECT_EQ(AtoiLoose("+7"), 7);
    EXPECT_EQ(AtoiLoose("abc"), 0);
    EXPECT_EQ(AtoiLoose(""), 0);
    // Out-of-range input clamps to the 32-bit signed bounds.
    EXPECT_EQ(AtoiLoose("99999999999999999999999"), 2147483647);
    EXPECT_EQ(AtoiLoose("-99999999999999999999999"), -2147483648LL);
}

TEST(TextConvert, ConversionMessage)
{
    EXPECT_EQ(ConversionMessage("12x"), "'12x' is not a valid integer value");
}
