// The options of lnchain-cli, each declared once through a typed helper: the
// helper puts a CLI11 validator on the option, so that a bad value is a usage
// error that names the option and the text (--links: "0" is outside 1 to
// 10000), and reads the value into the command's request. The limits are
// the named constants below, used by the checks and in the messages alike.
//
//     auto request = std::make_shared<TTableRequest>();
//     AddLinksOption(table, "--links", request->Links, "Number of links N ...")->required();
#pragma once

#include "canvas/Geometry.h"
#include "extended/Extended.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A fraction of N links costs N steps a point; beyond this a table takes hours.
inline constexpr std::int32_t kMinLinks = 1;
inline constexpr std::int32_t kMaxLinks = 10000;
// A list of numbers of links, one curve each: more would not be told apart.
inline constexpr std::size_t kMaxLinkListEntries = 8;
// Rows of a table: it is streamed, but beyond this it is gigabytes of text.
inline constexpr std::int64_t kMinPoints = 2;
inline constexpr std::int64_t kMaxPoints = 10'000'000;
// Points of a curve in a picture: some 400 pixels wide, so more is only time.
inline constexpr std::int64_t kMaxPicturePoints = 100'000;

// A number of links, kMinLinks to kMaxLinks (--links, --max-links).
CLI::Option* AddLinksOption(CLI::App& command, const std::string& name, std::int32_t& links,
                            const std::string& description);

// Numbers of links, each kMinLinks to kMaxLinks, at most kMaxLinkListEntries,
// none twice: a range "2..7" or a list "2,4,8" (a single "5" too), in the
// order given.
CLI::Option* AddLinkListOption(CLI::App& command, const std::string& name, std::vector<std::int32_t>& links,
                               const std::string& description);

// A number by the window's rules for typed text, with the full stop or the
// user's decimal separator (--from, --to, --at).
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, Extended& value,
                             const std::string& description);

// A number of points, kMinPoints to maxPoints: kMaxPoints for a table,
// kMaxPicturePoints for a picture (--points).
CLI::Option* AddPointsOption(CLI::App& command, const std::string& name, std::int64_t& points,
                             const std::string& description, std::int64_t maxPoints = kMaxPoints);

// Device pixels per pixel of the window, one of kGlyphBitmapRatios (--scale):
// the labels are drawn from glyph bitmaps made for those ratios alone. A text
// is taken by its value ("2.0" is 2), read as --from is.
CLI::Option* AddScaleOption(CLI::App& command, const std::string& name, Extended& scale,
                            const std::string& description);

// A picture's size in pixels, "WxH" (or "WXH"), each a whole number, from
// smallest to largest in both (--size).
CLI::Option* AddSizeOption(CLI::App& command, const std::string& name, TSize& size, TSize smallest, TSize largest,
                           const std::string& description);

// "480x300": a size as --size takes it and messages give it.
std::string SizeText(TSize size);

// "1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4": the scales --scale takes, as its message
// and the help texts list them.
std::string ScaleListText();

// One of a few words, exactly, each standing for a value (--format).
template <typename T>
CLI::Option* AddChoiceOption(CLI::App& command, const std::string& name, T& value,
                             std::vector<std::pair<std::string, T>> choices, const std::string& description);

// --- the machinery the helpers share ------------------------------------------

namespace options_detail {

// Reads a value's text into `value`; on failure leaves it and returns the
// reason, in the words that follow the option's name in the message.
template <typename T>
using TReader = std::function<std::string(const std::string& text, T& value)>;

// The option with the reader as its validator and its conversion, and the
// value's text as its default (for capture_default_str).
template <typename T>
CLI::Option* AddReadOption(CLI::App& command, const std::string& name, T& value, const std::string& description,
                           TReader<T> read, std::function<std::string(const T&)> show)
{
    CLI::Option* option = command.add_option(
        name,
        [&value, read](const CLI::results_t& results) {
            return read(results.back(), value).empty();  // the validator has passed it
        },
        description, false, [&value, show] { return show(value); });
    option->check(CLI::Validator(
        [read](std::string& text) {
            T scratch{};
            return read(text, scratch);
        },
        ""));
    return option;
}

}  // namespace options_detail

template <typename T>
CLI::Option* AddChoiceOption(CLI::App& command, const std::string& name, T& value,
                             std::vector<std::pair<std::string, T>> choices, const std::string& description)
{
    const auto read = [choices](const std::string& text, T& result) -> std::string {
        std::string list;
        for (const auto& [word, choice] : choices)
        {
            if (text == word)
            {
                result = choice;
                return {};
            }
            list += (list.empty() ? "" : ", ") + word;
        }
        return "\"" + text + "\" is not one of " + list;
    };
    const auto show = [choices](const T& current) -> std::string {
        for (const auto& [word, choice] : choices)
            if (choice == current)
                return word;
        return {};
    };
    return options_detail::AddReadOption<T>(command, name, value, description, read, show);
}
