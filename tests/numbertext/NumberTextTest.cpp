// Number texts: the read-out's general format, the grid label formats and the
// reading of typed numbers.
//
// Expected texts are written with a comma and checked with both separators.
// Values whose decimal literal is not exact were worked out from the exact
// binary value of the nearest extended: e.g. 0.005_ext is 0.0049999999999999999999
// (18 digits: 0.00500000000000000000) and must still label as "0,01".
#include "TestSupport.h"

#include "numbertext/NumberText.h"
#include "utf8/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

constexpr char32_t kSeparators[] = {U',', U'.'};

const Extended kInf = std::numeric_limits<Extended>::infinity();
const Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
const Extended kMax = std::numeric_limits<Extended>::max();
const Extended kTrueMin = std::numeric_limits<Extended>::denorm_min();

// The text written with a comma, using `separator` instead.
std::string WithSeparator(const std::string& text, char32_t separator)
{
    std::string result;
    for (const char c : text)
        result += c == ',' ? Utf8Of(separator) : std::string(1, c);
    return result;
}

std::string SeparatorName(char32_t separator)
{
    return "separator " + Utf8Of(separator);
}

struct TextRow {
    Extended value;
    const char* text;
};

TEST(FloatToStrTest, GeneralFormatWithBothSeparators)
{
    const std::vector<TextRow> rows = {
        // The read-out's examples.
        {0.5_ext, "0,5"},
        {-0.4_ext, "-0,4"},
        {100.0_ext, "100"},
        {1.0_ext / 3, "0,333333333333333"},
        {-2.0_ext / 3, "-0,666666666666667"},
        {0.0001_ext, "0,0001"},
        {0.00001234_ext, "1,234E-5"},
        {1e15_ext, "1E15"},
        {1e4000_ext, "1E4000"},
        // Zero, either sign, and the non-finite names.
        {0.0_ext, "0"},
        {-0.0_ext, "0"},
        {kInf, "INF"},
        {-kInf, "-INF"},
        {kNaN, "NAN"},
        // Edges of the fixed range: 0.d × 10^e with -3 <= e <= 15.
        {0.001_ext, "0,001"},
        {0.00001_ext, "1E-5"},
        {123456789012345.0_ext, "123456789012345"},
        {1e16_ext, "1E16"},
        {-1.5e-300_ext, "-1,5E-300"},
        {12.5_ext, "12,5"},
        {123.456_ext, "123,456"},
        // Sixteenth digit 5 or more rounds up; a carry raises the exponent.
        {1234567890123456.0_ext, "1,23456789012346E15"},
        {18446744073709551616.0_ext, "1,84467440737096E19"},  // 2^64 = 1.84467440737095516e19
        {123456789012345678900.0_ext, "1,23456789012346E20"},
        {0.9999999999999999_ext, "1"},  // 18 digits: 0.999999999999999900
        // Exact value 1.2345678901234549996…: correct 15-digit rounding would
        // give ...345, but its 18-digit picture 1.23456789012345500 rounds up.
        {1.2345678901234549996_ext, "1,23456789012346"},
        // Range ends: 1e-4950_ext is the subnormal 1.09355985956474238e-4950.
        {1e-4950_ext, "1,09355985956474E-4950"},
        {kTrueMin, "3,64519953188247E-4951"},
        {kMax, "1,18973149535723E4932"},
        {-kMax, "-1,18973149535723E4932"},
    };
    for (char32_t separator : kSeparators)
    {
        SCOPED_TRACE(SeparatorName(separator));
        for (const TextRow& row : rows)
        {
            SCOPED_TRACE(row.text);
            EXPECT_EQ(FloatToStr(row.value, separator), WithSeparator(row.text, separator));
        }
    }
}

struct LabelRow {
    Extended value;
    const char* fixed;       // "%-0.2f"
    const char* scientific;  // "%2.1e"
};

TEST(FormatTest, GridLabelFormatsWithBothSeparators)
{
    const std::vector<LabelRow> rows = {
        // The grid's examples.
        {0.14_ext, "0,14", "1,4E-001"},
        {-0.28_ext, "-0,28", "-2,8E-001"},
        {0.995_ext, "1,00", "1,0E+000"},
        {-0.004_ext, "0,00", "-4,0E-003"},
        {1234.5_ext, "1234,50", "1,2E+003"},
        {9.96_ext, "9,96", "1,0E+001"},
        {0.0_ext, "0,00", "0,0E+000"},
        {-2.5e20_ext, "-2,5E20", "-2,5E+020"},
        // Two significant digits whatever the precision says.
        {0.15_ext, "0,15", "1,5E-001"},
        {0.5_ext, "0,50", "5,0E-001"},
        {123.0_ext, "123,00", "1,2E+002"},
        // Halves go away from zero, also when exactly representable.
        {0.125_ext, "0,13", "1,3E-001"},
        {-0.125_ext, "-0,13", "-1,3E-001"},
        {99.5_ext, "99,50", "1,0E+002"},
        // Stored just below the half (0.00499999…, 0.1449999…, 2.67499…,
        // 9.9499999…) but exactly the half at 18 digits: rounds up.
        {0.005_ext, "0,01", "5,0E-003"},
        {-0.005_ext, "-0,01", "-5,0E-003"},
        {0.145_ext, "0,15", "1,5E-001"},
        {2.675_ext, "2,68", "2,7E+000"},
        {9.95_ext, "9,95", "1,0E+001"},
        // Negative values that round to zero lose the minus; -0 has none.
        {-0.0_ext, "0,00", "0,0E+000"},
        {-1e-30_ext, "0,00", "-1,0E-030"},
        {-0.0049_ext, "0,00", "-4,9E-003"},
        // General notation from 1e18 on, up to 18 significant digits.
        {999999999999999999.0_ext, "999999999999999999,00", "1,0E+018"},
        {1e18_ext, "1E18", "1,0E+018"},
        {1e19_ext, "1E19", "1,0E+019"},
        {123456789012345678900.0_ext, "1,23456789012345679E20", "1,2E+020"},
        {18446744073709551616.0_ext, "1,84467440737095516E19", "1,8E+019"},
        // Four-digit exponents and the range ends.
        {1e4000_ext, "1E4000", "1,0E+4000"},
        {1e-4000_ext, "0,00", "1,0E-4000"},
        {kMax, "1,18973149535723177E4932", "1,2E+4932"},
        {-kMax, "-1,18973149535723177E4932", "-1,2E+4932"},
        {kTrueMin, "0,00", "3,6E-4951"},
        // Non-finite values keep their names.
        {kInf, "INF", "INF"},
        {-kInf, "-INF", "-INF"},
        {kNaN, "NAN", "NAN"},
    };
    for (char32_t separator : kSeparators)
    {
        SCOPED_TRACE(SeparatorName(separator));
        for (const LabelRow& row : rows)
        {
            SCOPED_TRACE(row.fixed);
            EXPECT_EQ(Format("%-0.2f", row.value, separator), WithSeparator(row.fixed, separator));
            EXPECT_EQ(Format("%2.1e", row.value, separator), WithSeparator(row.scientific, separator));
        }
    }
}

struct FormatRow {
    const char* format;
    Extended value;
    const char* text;
};

TEST(FormatTest, WidthPrecisionAndOtherTypes)
{
    const std::vector<FormatRow> rows = {
        // f: two decimals by default; width pads left, or right with '-'.
        {"%f", 1.5_ext, "1,50"},
        {"%8.2f", 1.5_ext, "    1,50"},
        {"%-8.2f", 1.5_ext, "1,50    "},
        {"%3.2f", 123.0_ext, "123,00"},
        {"%6f", kInf, "   INF"},
        {"%.0f", 2.5_ext, "3"},
        {"%.0f", -0.5_ext, "-1"},
        {"%.0f", -0.4_ext, "0"},
        {"%.1f", 0.95_ext, "1,0"},  // 0.9499999… is 0.950000… at 18 digits
        {"%.3f", 1.0005_ext, "1,001"},
        {"%.5f", 0.00001_ext, "0,00001"},
        {"%.20f", 0.1_ext, "0,10000000000000000000"},
        {"%F", 1.5_ext, "1,50"},
        // e: the precision counts significant digits, 15 by default, at least
        // 2 and at most 18.
        {"%e", 1.0_ext / 3, "3,33333333333333E-001"},
        {"%.3e", 12345.0_ext, "1,23E+004"},
        {"%.0e", 12345.0_ext, "1,2E+004"},
        {"%.18e", 1.0_ext / 3, "3,33333333333333333E-001"},
        {"%.25e", 1.0_ext / 3, "3,33333333333333333E-001"},
        {"%.4e", 9.9996_ext, "1,000E+001"},
        {"%10.1e", 1.5_ext, "  1,5E+000"},
        {"%-10.1e", 1.5_ext, "1,5E+000  "},
        {"%.2E", -1.5_ext, "-1,5E+000"},
        // g: general format with the precision as its digit count (15 by
        // default); fixed while 0.d × 10^e has -3 <= e <= precision.
        {"%g", 1.0_ext / 3, "0,333333333333333"},
        {"%g", 1e15_ext, "1E15"},
        {"%g", 0.0_ext, "0"},
        {"%g", -0.4_ext, "-0,4"},
        {"%.3g", 123.0_ext, "123"},
        {"%.3g", 1234.5_ext, "1,23E3"},
        {"%.3g", 0.0001_ext, "0,0001"},
        {"%.3g", 0.00001_ext, "1E-5"},
        {"%.3g", 0.9996_ext, "1"},
        {"%.0g", 2.5_ext, "3"},
        {"%6g", 0.5_ext, "   0,5"},
        {"%G", -kInf, "-INF"},
        // n: like f, the integer digits grouped by three with spaces.
        {"%n", 1234567.891_ext, "1 234 567,89"},
        {"%.0n", 999.5_ext, "1 000"},
        {"%.1n", 123456.0_ext, "123 456,0"},
        {"%n", -123.0_ext, "-123,00"},
        {"%n", 0.5_ext, "0,50"},
        {"%n", -0.001_ext, "0,00"},
        {"%n", 1e20_ext, "1E20"},
    };
    for (char32_t separator : kSeparators)
    {
        SCOPED_TRACE(SeparatorName(separator));
        for (const FormatRow& row : rows)
        {
            SCOPED_TRACE(row.format);
            EXPECT_EQ(Format(std::string(row.format), row.value, separator),
                      WithSeparator(row.text, separator));
        }
    }
}

TEST(FormatTest, RejectsAnythingButOneSpecifier)
{
    const char* const formats[] = {
        "",    "f",    "%",     "%%",     "%-",  "%2.1",  "%.f",      "%1.2.3f", "%d",
        "%s",  "%x",   "%u",    "%p",     "%m",  "%*f",   "%0:f",     "x%f",     "%f ",
        " %f", "%f%f", "%--1f", "%-.-2f", "%+f", "%.2fx", "%.99999f", "%99999f", "Value: %2.1e",
    };
    for (const char* format : formats)
    {
        SCOPED_TRACE(format);
        try
        {
            Format(std::string(format), 1.0_ext, U',');
            ADD_FAILURE() << "no EFormatError";
        }
        catch (const EFormatError& error)
        {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + format + "\""), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(Format("%d", kNaN, U'.'), EFormatError);
    try
    {
        Format("%d", 1.0_ext, U'.');
        ADD_FAILURE() << "no EFormatError";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Format \"%d\" invalid or incompatible with argument");
    }
}

struct ReadRow {
    std::string text;  // written with a comma
    bool accepted;
    Extended value;  // when accepted
};

TEST(TextToFloatTest, AcceptedFormAndRangeWithBothSeparators)
{
    const Extended kUntouched = 42.0_ext;
    const std::vector<ReadRow> rows = {
        {"-0,4", true, -0.4_ext},
        {"0,5", true, 0.5_ext},
        {"0,1", true, 0.1_ext},
        {"  1e-3  ", true, 0.001_ext},
        {"1E3", true, 1000.0_ext},
        {"+7", true, 7.0_ext},
        {"00012,50", true, 12.5_ext},
        {"1,5e+2", true, 150.0_ext},
        {"1,5E-2", true, 0.015_ext},
        {"12345678901234567890123", true, 12345678901234567890123.0_ext},
        // Digits after the separator or the E may be absent.
        {"5,", true, 5.0_ext},
        {",", true, 0.0_ext},
        {",5", true, 0.5_ext},
        {"-,", true, -0.0_ext},
        {",e", true, 0.0_ext},
        {"+,E-", true, 0.0_ext},
        {"1e", true, 1.0_ext},
        {"1e+  ", true, 1.0_ext},
        // Exponents: leading zeros are free; magnitude 5000 or more is not a
        // number; beyond the range is not a number; too small is subnormal or 0.
        {"1e0004", true, 1e4_ext},
        {"1e4932", true, 1e4932_ext},
        {"1,18973149535723176502e4932", true, kMax},
        {"-1,18973149535723176502e4932", true, -kMax},
        {"1e-4950", true, 1e-4950_ext},
        {"1e-4960", true, 0.0_ext},
        {"-1e-4960", true, -0.0_ext},
        {"1e-0004999", true, 0.0_ext},
        {"0,0001e-4940", true, 1e-4944_ext},
        {"1e4933", false, 0},
        {"2e4932", false, 0},
        {"1e4999", false, 0},
        {"-1e4999", false, 0},
        {"1e5000", false, 0},
        {"0e5000", false, 0},
        {"1e-5000", false, 0},
        {"1e000005000", false, 0},
        {"1" + std::string(5000, '0'), false, 0},
        {"0," + std::string(4940, '0') + "1", true, 1e-4941_ext},
        // Anything else.
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"E5", false, 0},
        {"- 1", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"1e--2", false, 0},
        {"1e5,5", false, 0},
        {"1,2,3", false, 0},
        {"1 2", false, 0},
        {"1 000", false, 0},
        {"\t1", false, 0},
        {"1\t", false, 0},
        {"\u00a01", false, 0},
        {"1\u00a0", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1f", false, 0},
        {"\u0663", false, 0},  // an Arabic-Indic digit
    };
    for (char32_t separator : kSeparators)
    {
        SCOPED_TRACE(SeparatorName(separator));
        const char32_t other = separator == U',' ? U'.' : U',';
        for (const ReadRow& row : rows)
        {
            SCOPED_TRACE(row.text.size() > 40 ? row.text.substr(0, 40) + "..." : row.text);
            Extended value = kUntouched;
            const bool accepted = TextToFloat(WithSeparator(row.text, separator), value, separator);
            EXPECT_EQ(accepted, row.accepted);
            if (row.accepted)
            {
                EXPECT_EQ(value, row.value);
                EXPECT_EQ(ext::SignBit(value), ext::SignBit(row.value));
            }
            else
            {
                EXPECT_EQ(value, kUntouched);
            }
            // The other separator is never part of a number.
            if (row.text.find(',') != std::string::npos)
            {
                value = kUntouched;
                EXPECT_FALSE(TextToFloat(WithSeparator(row.text, other), value, separator));
                EXPECT_EQ(value, kUntouched);
            }
        }
    }
}

// The separator the application read from the machine's regional settings is
// pinned away first: in a Russian locale it is a comma from the start.
TEST(NumberTextTest, GlobalSeparatorDrivesTheShortForms)
{
    ScopedDecimalSeparator fullStop(U'.');
    EXPECT_EQ(FloatToStr(0.5_ext), std::string("0.5"));
    for (char32_t separator : {U',', char32_t(0x066B)})
    {  // U+066B: Arabic decimal separator
        ScopedDecimalSeparator pinned(separator);
        ASSERT_EQ(DecimalSeparator(), separator);
        const std::string half = "0" + Utf8Of(separator) + "5";
        EXPECT_EQ(FloatToStr(0.5_ext), half);
        EXPECT_EQ(Format("%-0.2f", -0.28_ext), "-0" + Utf8Of(separator) + "28");
        EXPECT_EQ(Format("%2.1e", 0.15_ext), "1" + Utf8Of(separator) + "5E-001");
        Extended value = 0;
        EXPECT_TRUE(TextToFloat(half, value));
        EXPECT_EQ(value, 0.5_ext);
        EXPECT_FALSE(TextToFloat(std::string("0.5"), value));
    }
    EXPECT_EQ(DecimalSeparator(), U'.');
}

}  // namespace
