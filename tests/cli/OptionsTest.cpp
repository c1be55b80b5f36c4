// The typed options through CLI11, as the commands declare them: the value
// that reaches the request, or the usage message that names the option and
// the text. Numbers here use the full stop, which every locale accepts.
#include "cli/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ext::literals;

// Parses `--name value` with one option; the message of the usage error, or
// "" when the value was taken.
std::string Parse(CLI::App& app, const std::string& name, const std::string& value)
{
    // The first element stands for the program name, which CLI11 takes as such and does not parse
    // as an option. The pointers borrow from the two strings, so these must outlive the parse. The
    // value is an element of its own, so blanks or an empty text reach the option as they are.
    std::vector<const char*> argv = {"lnchain-cli", name.c_str(), value.c_str()};
    try
    {
        app.parse(static_cast<int>(argv.size()), argv.data());
        return "";
    }
    catch (const CLI::ParseError& error)
    {
        // The text comes without the "lnchain-cli: " that the built program puts before it on
        // stderr.
        return error.what();
    }
}

// One text for an option that takes a whole number; 64 bits hold the values of both the links and
// the points.
struct WholeCase {
    const char* text;
    std::int64_t value;       // when accepted
    const char* message;      // "" when accepted
};

// The rows sit on and just past the limits. The target starts at -1, outside both ranges, so a
// refused text that still wrote something would show.
TEST(Options, LinksAndPoints)
{
    const WholeCase links[] = {
        {"7", 7, ""},
        {" 3 ", 3, ""},
        {"10000", 10000, ""},
        {"0", 0, "--links: \"0\" is outside 1 to 10000"},
        {"10001", 0, "--links: \"10001\" is outside 1 to 10000"},
        {"2.5", 0, "--links: \"2.5\" is not a whole number"},
    };
    for (const WholeCase& row : links)
    {
        // A new app for each row: CLI11 refuses a second option of the same name, and the option
        // is bound to this row's variable.
        CLI::App app;
        std::int32_t value = -1;
        AddLinksOption(app, "--links", value, "");
        EXPECT_EQ(Parse(app, "--links", row.text), row.message) << row.text;
        // An empty message marks an accepted row. For "0" the expected value is therefore -1, the
        // start value, and not the 0 in the table.
        EXPECT_EQ(value, row.message[0] == '\0' ? row.value : -1) << row.text;
    }
    // "1e3" is refused for its form: 1000 would be within the range.
    const WholeCase points[] = {
        {"257", 257, ""},
        {"2", 2, ""},
        {"10000000", 10000000, ""},
        {"1", 0, "--points: \"1\" is outside 2 to 10000000"},
        {"1e3", 0, "--points: \"1e3\" is not a whole number"},
    };
    for (const WholeCase& row : points)
    {
        CLI::App app;
        std::int64_t value = -1;
        AddPointsOption(app, "--points", value, "");
        EXPECT_EQ(Parse(app, "--points", row.text), row.message) << row.text;
        EXPECT_EQ(value, row.message[0] == '\0' ? row.value : -1) << row.text;
    }
}

// One text for the list option, with the links in the order they must come out.
struct ListCase {
    const char* text;
    std::vector<std::int32_t> links;  // when accepted
    const char* message;              // "" when accepted
};

TEST(Options, ListOfLinks)
{
    // Both ends of a range count: "2..7" gives six links, and "1..9" gives 9 - 1 + 1 = 9, one too
    // many. A comma list keeps its order, so "8,2" passes while the range "7..2" does not. A bad
    // element is quoted alone, as "0" from "0..3"; an empty text counts as one empty element.
    const ListCase rows[] = {
        {"2..7", {2, 3, 4, 5, 6, 7}, ""},
        {"2,4,8", {2, 4, 8}, ""},
        {"8,2", {8, 2}, ""},
        {"5", {5}, ""},
        {"5..5", {5}, ""},
        {"1..8", {1, 2, 3, 4, 5, 6, 7, 8}, ""},
        {"9993..10000", {9993, 9994, 9995, 9996, 9997, 9998, 9999, 10000}, ""},
        {" 2 , 3 ", {2, 3}, ""},
        {"1..9", {}, "--links: \"1..9\" lists 9 numbers of links, more than 8"},
        {"1,2,3,4,5,6,7,8,9", {}, "--links: \"1,2,3,4,5,6,7,8,9\" lists more than 8 numbers of links"},
        {"2,4,2", {}, "--links: \"2,4,2\" lists 2 twice"},
        {"7..2", {}, "--links: \"7..2\" runs backwards"},
        {"0..3", {}, "--links: \"0\" is outside 1 to 10000"},
        {"9999..10001", {}, "--links: \"10001\" is outside 1 to 10000"},
        {"2,,4", {}, "--links: \"\" is not a whole number"},
        {"2..x", {}, "--links: \"x\" is not a whole number"},
        {"", {}, "--links: \"\" is not a whole number"},
    };
    for (const ListCase& row : rows)
    {
        CLI::App app;
        // Starting with one element shows that an accepted list replaces the old content instead
        // of adding to it, and that a refused one does not clear it.
        std::vector<std::int32_t> links = {-1};
        AddLinkListOption(app, "--links", links, "");
        EXPECT_EQ(Parse(app, "--links", row.text), row.message) << row.text;
        EXPECT_EQ(links, row.message[0] == '\0' ? row.links : std::vector<std::int32_t>{-1}) << row.text;
    }
}

TEST(Options, NumbersScalesAndChoices)
{
    {
        CLI::App app;
        Extended from = 0;
        AddNumberOption(app, "--from", from, "");
        // The value starts with a dash, yet must be read as a number and not as another option.
        EXPECT_EQ(Parse(app, "--from", "-0.4"), "");
        // 0.4 has no finite binary fraction, so equality needs the option and the literal to round
        // alike.
        EXPECT_EQ(from, -0.4_ext);
    }
    {
        CLI::App app;
        Extended from = 7;
        AddNumberOption(app, "--from", from, "");
        // The whole text must be a number; the valid beginning "1.5" is not enough.
        EXPECT_EQ(Parse(app, "--from", "1.5.3"), "--from: \"1.5.3\" is not a number");
        EXPECT_EQ(from, 7);
    }
    // The ratios the labels' glyph bitmaps are made for, and no others; a
    // text is taken by its value, so "2.0" and "1.50" are listed ratios.
    const char* const refused = "\" is not one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4";
    // "1.3" lies between two listed ratios and is refused, not moved to the nearer one.
    const struct {
        const char* text;
        Extended value;
        bool accepted;
    } scales[] = {{"1", 1, true},    {"1.25", 1.25_ext, true}, {"1.50", 1.5_ext, true}, {"2.0", 2, true},
                  {"4", 4, true},    {"0.5", 0, false},        {"1.3", 0, false},       {"5", 0, false},
                  {"8", 0, false},   {"abc", 0, false},        {"", 0, false}};
    for (const auto& row : scales)
    {
        CLI::App app;
        Extended scale = -1;
        AddScaleOption(app, "--scale", scale, "");
        // Texts that are no number, "abc" and the empty one, get the same list of ratios as an
        // unlisted number.
        EXPECT_EQ(Parse(app, "--scale", row.text),
                  row.accepted ? "" : "--scale: \"" + std::string(row.text) + refused)
            << row.text;
        EXPECT_EQ(scale, row.accepted ? row.value : -1) << row.text;
    }
    {
        CLI::App app;
        // Starts as the value of "csv", so reading "tsv" has to change it.
        char separator = ',';
        AddChoiceOption<char>(app, "--format", separator, {{"csv", ','}, {"tsv", '\t'}}, "");
        EXPECT_EQ(Parse(app, "--format", "tsv"), "");
        EXPECT_EQ(separator, '\t');
    }
    {
        CLI::App app;
        char separator = ',';
        AddChoiceOption<char>(app, "--format", separator, {{"csv", ','}, {"tsv", '\t'}}, "");
        // The names are matched with their letter case, and the message lists them in the order
        // given.
        EXPECT_EQ(Parse(app, "--format", "CSV"), "--format: \"CSV\" is not one of csv, tsv");
        EXPECT_EQ(separator, ',');
    }
}

// The help shows the value an option keeps when it is not given.
TEST(Options, DefaultsShowTheValueKept)
{
    // Nothing is parsed here, and one app can hold all four options because their names differ.
    CLI::App app;
    std::int64_t points = 257;
    Extended scale = 1.5_ext;
    std::vector<std::int32_t> links = {2, 4, 8};
    char separator = '\t';
    // capture_default_str takes the text from the variable's present value, so the variable must
    // be set before this call.
    EXPECT_EQ(AddPointsOption(app, "--points", points, "")->capture_default_str()->get_default_str(), "257");
    EXPECT_EQ(AddScaleOption(app, "--scale", scale, "")->capture_default_str()->get_default_str(), "1.5");
    // The list is shown in the form the option itself accepts.
    EXPECT_EQ(AddLinkListOption(app, "--links", links, "")->capture_default_str()->get_default_str(), "2,4,8");
    // The stored tab is turned back into its name, since the character itself would be invisible
    // in the help.
    EXPECT_EQ(AddChoiceOption<char>(app, "--format", separator, {{"csv", ','}, {"tsv", '\t'}}, "")
                  ->capture_default_str()
                  ->get_default_str(),
              "tsv");
}

}  // namespace
