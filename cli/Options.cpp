/*
 * Reads and checks the text of command-line options and shows their current values as text. Each
 * Add function pairs a reader with a function that does the reverse and passes both to
 * AddReadOption. The reader runs twice on a text, first into a scratch value as the validator and
 * then into the caller's variable, so it must depend on the text alone. A reader returns an empty
 * string on success; otherwise it returns the reason and leaves its target as it was.
 */
#include "cli/Options.h"

#include "cli/ArgumentText.h"
#include "glyphs/GlyphBitmaps.h"
#include "shortesttext/ShortestText.h"

#include <algorithm>

using options_detail::AddReadOption;

namespace {

std::string WholeNumberText(std::int64_t value)
{
    return std::to_string(value);
}

// One entry of a list of links, read by the whole-number rules (spaces and a
// sign allowed around it).
std::string ReadLinks(const std::string& text, std::int32_t& links)
{
    std::string problem;
    const std::optional<std::int64_t> value = ReadWholeText(text, kMinLinks, kMaxLinks, problem);
    // The range check has already held the value to at most 10000, so the narrowing cast loses
    // nothing.
    if (value)
        links = static_cast<std::int32_t>(*value);
    return problem;
}

// Collects into a local list and assigns it only at the end, so that a bad entry halfway leaves
// the caller's list untouched.
std::string ReadLinkList(const std::string& text, std::vector<std::int32_t>& list)
{
    std::vector<std::int32_t> links;
    // Two dots anywhere make the text a range, and commas are then not split: in "2..4,8" the
    // second end is "4,8", read as one number.
    const std::size_t dots = text.find("..");
    if (dots != std::string::npos)
    {
        std::int32_t first = 0;
        std::int32_t last = 0;
        // The pointers let one loop fill both ends; the start is read first, so its problem is the
        // one reported when both are bad.
        for (const auto& [part, value] : {std::pair{text.substr(0, dots), &first},
                                           std::pair{text.substr(dots + 2), &last}})
        {
            const std::string problem = ReadLinks(part, *value);
            if (!problem.empty())
                return problem;
        }
        // Must come before the size check, where a negative difference cast to an unsigned type
        // would become huge. Equal ends pass: "5..5" is the single entry 5.
        if (last < first)
            return Quoted(text) + " runs backwards";
        // The difference is one less than the count, hence >=: 2..9 differs by 7 and gives the
        // permitted 8 entries, while 2..10 differs by 8 and is refused as 9. Testing before the
        // loop avoids filling a list that would be thrown away.
        if (static_cast<std::size_t>(last - first) >= kMaxLinkListEntries)
            return Quoted(text) + " lists " + std::to_string(last - first + 1) + " numbers of links, more than " +
                   std::to_string(kMaxLinkListEntries);
        for (std::int32_t n = first; n <= last; ++n)
            links.push_back(n);
    }
    else
    {
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t comma = text.find(',', start);
            std::int32_t n = 0;
            // At the last entry comma is npos, and substr cuts the oversized length at the end of
            // the text. After a trailing comma start equals the text's size, which substr accepts,
            // so an empty entry goes to ReadLinks.
            const std::string problem = ReadLinks(text.substr(start, comma - start), n);
            if (!problem.empty())
                return problem;
            // Compares values, not spellings, so "2,+2" counts as a repeat.
            if (std::find(links.begin(), links.end(), n) != links.end())
                return Quoted(text) + " lists " + std::to_string(n) + " twice";
            links.push_back(n);
            // Tested after the entry is added: the eighth passes and the ninth is refused without
            // reading the rest.
            if (links.size() > kMaxLinkListEntries)
                return Quoted(text) + " lists more than " + std::to_string(kMaxLinkListEntries) +
                       " numbers of links";
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    list = links;
    return {};
}

// Writes a list with commas even if it was typed as a range: 2..4 comes back as "2,3,4".
// ReadLinkList can read the result again, unless the list is empty.
std::string LinkListText(const std::vector<std::int32_t>& links)
{
    std::string text;
    for (const std::int32_t n : links)
        text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

std::string ReadNumber(const std::string& text, Extended& value)
{
    std::string problem;
    if (const std::optional<Extended> number = ReadNumberText(text, problem))
        value = *number;
    return problem;
}

std::string NumberText(const Extended& value)
{
    return ShortestText(value);
}

}  // namespace

// The variable is held by reference, here and in the other Add functions, so it must outlive the
// parsing of the command line.
CLI::Option* AddLinksOption(CLI::App& command, const std::string& name, std::int32_t& links,
                            const std::string& description)
{
    return AddReadOption<std::int32_t>(command, name, links, description, ReadLinks,
                                       [](const std::int32_t& n) { return WholeNumberText(n); });
}

CLI::Option* AddLinkListOption(CLI::App& command, const std::string& name, std::vector<std::int32_t>& links,
                               const std::string& description)
{
    return AddReadOption<std::vector<std::int32_t>>(command, name, links, description, ReadLinkList,
                                                    LinkListText);
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, Extended& value,
                             const std::string& description)
{
    return AddReadOption<Extended>(command, name, value, description, ReadNumber, NumberText);
}

CLI::Option* AddPointsOption(CLI::App& command, const std::string& name, std::int64_t& points,
                             const std::string& description, std::int64_t maxPoints)
{
    // The limit is captured by value because the reader is kept by the option and runs after this
    // function has returned.
    const auto read = [maxPoints](const std::string& text, std::int64_t& value) {
        std::string problem;
        if (const std::optional<std::int64_t> number = ReadWholeText(text, kMinPoints, maxPoints, problem))
            value = *number;
        return problem;
    };
    return AddReadOption<std::int64_t>(command, name, points, description, read,
                                       [](const std::int64_t& n) { return WholeNumberText(n); });
}

// Built from the same array that AddScaleOption checks against, so the message and the help cannot
// disagree with what is accepted.
std::string ScaleListText()
{
    std::string list;
    for (const double ratio : kGlyphBitmapRatios)
        list += (list.empty() ? "" : ", ") + NumberText(ratio);
    return list;
}

CLI::Option* AddScaleOption(CLI::App& command, const std::string& name, Extended& scale,
                            const std::string& description)
{
    // Reads into a local number first, so that a readable but unlisted ratio such as 1.1 does not
    // reach the target. ReadNumber's own reason is dropped: unreadable and unlisted texts get the
    // same message, with the list of scales.
    const auto read = [](const std::string& text, Extended& value) -> std::string {
        Extended number = 0;
        // Every listed ratio is a double read exactly, so equal values are
        // the test, whatever digits the text spells it with.
        if (ReadNumber(text, number).empty())
            for (const double ratio : kGlyphBitmapRatios)
                if (number == Extended(ratio))
                {
                    value = number;
                    return {};
                }
        return Quoted(text) + " is not one of " + ScaleListText();
    };
    return AddReadOption<Extended>(command, name, scale, description, read, NumberText);
}

std::string SizeText(TSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

CLI::Option* AddSizeOption(CLI::App& command, const std::string& name, TSize& size, TSize smallest, TSize largest,
                           const std::string& description)
{
    const auto read = [smallest, largest](const std::string& text, TSize& value) -> std::string {
        const std::size_t x = text.find_first_of("xX");
        // Digits only, so signs and spaces are refused, although std::stoi would take them in
        // front. At most nine digits keeps std::stoi from overflowing: 999999999 fits in a 32-bit
        // int.
        const auto whole = [](const std::string& part) {
            return !part.empty() && part.size() <= 9 &&
                   std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // Splitting at the first x leaves any second one in the height, where the digit test
        // refuses it: "800x500x2" fails on "500x2".
        if (x == std::string::npos || !whole(text.substr(0, x)) || !whole(text.substr(x + 1)))
            return Quoted(text) + " is not a size WxH in pixels, such as " + SizeText(smallest);
        const TSize read(std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1)));
        // Width and height are each held to their own limits, inclusive. With a smallest size of
        // 480x300, 1200x200 is refused for its height alone.
        if (read.width() < smallest.width() || read.height() < smallest.height() || read.width() > largest.width() ||
            read.height() > largest.height())
            return Quoted(text) + " is outside " + SizeText(smallest) + " to " + SizeText(largest);
        value = read;
        return {};
    };
    return AddReadOption<TSize>(command, name, size, description, read, SizeText);
}
