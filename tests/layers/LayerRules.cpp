/*
 * Reads a rule file into a list of layers, then scans the sources below each layer's folder and
 * reports the includes its rule does not allow. Read validates the complete list before returning
 * it, so the later steps can count on unique names and folders and on uses that all resolve. Check
 * gathers and sorts the paths, looks up the layer of each through LayerOf and hands both to
 * CheckFile. Quoted includes are judged there by the folder they name, angle-bracket ones by the
 * library table. Sources are matched as plain lines, so an include inside an inactive #if block
 * counts too.
 */
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The outside libraries a rule may name, by the headers that give them away.
struct TLibrary {
    const char* Name;
    std::regex Headers;
};

const std::vector<TLibrary>& Libraries()
{
    // Built on the first call and then shared: Read takes the names, CheckFile the patterns. A
    // pattern must cover the whole header, so cairo-pdf.h is cairo's while cairomm/context.h is
    // not.
    static const std::vector<TLibrary> libraries = {
        {"qt6", std::regex(R"(^(Q[A-Za-z0-9]+|Qt[A-Za-z]+/.*)$)")},
        {"mpfr", std::regex(R"(^(mpfr|gmp)\.h$)")},
        {"cli11", std::regex(R"(^CLI/.*)")},
        {"png", std::regex(R"(^(png|pngconf)\.h$)")},
        {"cairo", std::regex(R"(^cairo(-[a-z]+)?\.h$)")},
        {"emscripten", std::regex(R"(^emscripten(\.h|/.*)$)")},
    };
    return libraries;
}

}  // namespace

TLayerRules TLayerRules::Read(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    TLayerRules rules;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
    {
        // Without a '#', find gives npos and substr keeps the whole line, so a comment may also
        // follow a rule.
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        TLayer layer;
        std::string colon;
        if (!(words >> layer.Name))
            continue;  // blank or comment
        // Words are split at blanks, so the colon has to stand alone: "canvas canvas/: qt6" reads
        // "canvas/:" as the folder and "qt6" as the colon, and is refused.
        if (!(words >> layer.Folder >> colon) || colon != ":")
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected \"layer folder : uses\"");
        for (std::string use; words >> use;)
            layer.Uses.push_back(use);
        // One top-level folder a layer, and one layer a folder.
        static const std::regex folder(R"(^[A-Za-z0-9_]+/$)");
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        // LayerOf compares up to the first slash and Check cuts off the last character, so both
        // need exactly one slash, at the end. "platform/qt/" fails on its inner slash.
        if (!std::regex_match(layer.Folder, folder))
            throw std::runtime_error(where + "\"" + layer.Folder + "\" is not a top-level folder");
        for (const TLayer& earlier : rules.FLayers)
            if (earlier.Name == layer.Name || earlier.Folder == layer.Folder)
                throw std::runtime_error(where + "a second line for the layer " + layer.Name + " or the folder " +
                                         layer.Folder);
        rules.FLayers.push_back(layer);
    }
    std::set<std::string> known;
    for (const TLibrary& library : Libraries())
        known.insert(library.Name);
    // Layers cannot repeat each other's names by now, so a failed insert means a clash with a
    // library.
    for (const TLayer& layer : rules.FLayers)
        if (!known.insert(layer.Name).second)
            throw std::runtime_error(file.string() + ": the layer " + layer.Name + " has a library's name");
    // Uses are checked only once all names are in the set, so a rule may name a layer from a later
    // line.
    for (const TLayer& layer : rules.FLayers)
        for (const std::string& use : layer.Uses)
            if (!known.contains(use))
                throw std::runtime_error(file.string() + ": layer " + layer.Name + " uses unknown \"" + use + "\"");
    return rules;
}

const TLayer* TLayerRules::LayerOf(const std::string& path) const
{
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return nullptr;
    // The slash stays in the compared text, so "extendedmore/" does not pass for "extended/". The
    // returned pointer refers into FLayers and must not outlive these rules.
    const std::string_view folder = std::string_view(path).substr(0, slash + 1);
    for (const TLayer& layer : FLayers)
        if (layer.Folder == folder)
            return &layer;
    return nullptr;
}

std::vector<TLayerViolation> TLayerRules::Check(const fs::path& root) const
{
    // The layers' folders: every source below them belongs to its folder's layer.
    std::vector<std::string> paths;
    for (const TLayer& layer : FLayers)
    {
        const std::string folder = layer.Folder.substr(0, layer.Folder.size() - 1);
        // A tree need not hold every layer; the iterator below would throw on a missing folder.
        if (!fs::is_directory(root / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                paths.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(paths.begin(), paths.end());

    std::vector<TLayerViolation> violations;
    for (const std::string& path : paths)
    {
        // The dereference needs each path to begin with a folder of the rules, as LayerOf gives
        // nullptr otherwise.
        std::vector<TLayerViolation> found = CheckFile(root, path, *LayerOf(path));
        violations.insert(violations.end(), found.begin(), found.end());
    }
    return violations;
}

std::vector<TLayerViolation> TLayerRules::CheckFile(const fs::path& root, const std::string& path,
                                                    const TLayer& layer) const
{
    // Group 1 is the opening character, group 2 the header: "#  include <cmath>" gives "<" and
    // "cmath".
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    // A layer may always use itself without listing its own name.
    const auto uses = [&](const std::string& name) {
        return name == layer.Name || std::find(layer.Uses.begin(), layer.Uses.end(), name) != layer.Uses.end();
    };
    std::vector<TLayerViolation> violations;
    std::ifstream in(root / path);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
    {
        std::smatch match;
        if (!std::regex_search(text, match, include))
            continue;
        const std::string header = match[2];
        if (match[1] == "\"")
        {
            // A header of the program: its own layer decides. Headers next
            // to the source (no folder) are the layer's own.
            const TLayer* target = LayerOf(header);
            if (target && !uses(target->Name))
                violations.push_back({path, number, layer.Name + " may not include " + header + " (layer " + target->Name + ")"});
            continue;
        }
        // A header that matches no library, such as <string>, passes unreported.
        for (const TLibrary& library : Libraries())
            if (std::regex_match(header, library.Headers) && !uses(library.Name))
                violations.push_back({path, number, layer.Name + " may not include <" + header + "> (" + library.Name + ")"});
    }
    return violations;
}
