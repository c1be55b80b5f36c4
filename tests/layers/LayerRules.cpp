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
    static const std::vector<TLibrary> libraries = {
        {"qt", std::regex(R"(^(Q[A-Za-z0-9]+|Qt[A-Za-z]+/.*)$)")},
        {"mpfr", std::regex(R"(^(mpfr|gmp)\.h$)")},
        {"cli11", std::regex(R"(^CLI/.*)")},
        {"png", std::regex(R"(^(png|pngconf)\.h$)")},
        {"cairo", std::regex(R"(^cairo(-[a-z]+)?\.h$)")},
        {"emscripten", std::regex(R"(^emscripten(\.h|/.*)$)")},
    };
    return libraries;
}

// A file pattern's match: "*" stands for any part of a file name (never a "/").
bool Glob(std::string_view pattern, std::string_view path)
{
    if (pattern.empty())
        return path.empty();
    if (pattern.front() != '*')
        return !path.empty() && path.front() == pattern.front() && Glob(pattern.substr(1), path.substr(1));
    for (std::size_t skip = 0;; ++skip)
    {
        if (Glob(pattern.substr(1), path.substr(skip)))
            return true;
        if (skip == path.size() || path[skip] == '/')
            return false;
    }
}

// A folder pattern takes everything below it.
bool Matches(const std::string& pattern, const std::string& path)
{
    return pattern.ends_with('/') ? path.starts_with(pattern) : Glob(pattern, path);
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
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        TLayer layer;
        std::string colon;
        if (!(words >> layer.Name))
            continue;  // blank or comment
        if (!(words >> layer.Pattern >> colon) || colon != ":")
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected \"layer pattern : uses\"");
        for (std::string use; words >> use;)
            layer.Uses.push_back(use);
        rules.FLayers.push_back(layer);
    }
    std::set<std::string> known;
    for (const TLayer& layer : rules.FLayers)
        known.insert(layer.Name);
    for (const TLibrary& library : Libraries())
        known.insert(library.Name);
    for (const TLayer& layer : rules.FLayers)
        for (const std::string& use : layer.Uses)
            if (!known.contains(use))
                throw std::runtime_error(file.string() + ": layer " + layer.Name + " uses unknown \"" + use + "\"");
    return rules;
}

const TLayer* TLayerRules::LayerOf(const std::string& path) const
{
    const TLayer* best = nullptr;
    for (const TLayer& layer : FLayers)
        if (Matches(layer.Pattern, path) && (!best || layer.Pattern.size() > best->Pattern.size()))
            best = &layer;
    return best;
}

std::vector<TLayerViolation> TLayerRules::Check(const fs::path& root) const
{
    // The folders the rules speak of; every source below them must belong to a layer.
    std::set<std::string> folders;
    for (const TLayer& layer : FLayers)
        folders.insert(layer.Pattern.substr(0, layer.Pattern.find('/')));
    std::vector<std::string> paths;
    for (const std::string& folder : folders)
    {
        if (!fs::is_directory(root / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                paths.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());

    std::vector<TLayerViolation> violations;
    for (const std::string& path : paths)
    {
        const TLayer* layer = LayerOf(path);
        if (!layer)
        {
            violations.push_back({path, 0, "belongs to no layer"});
            continue;
        }
        std::vector<TLayerViolation> found = CheckFile(root, path, *layer);
        violations.insert(violations.end(), found.begin(), found.end());
    }
    return violations;
}

std::vector<TLayerViolation> TLayerRules::CheckFile(const fs::path& root, const std::string& path,
                                                    const TLayer& layer) const
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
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
        for (const TLibrary& library : Libraries())
            if (std::regex_match(header, library.Headers) && !uses(library.Name))
                violations.push_back({path, number, layer.Name + " may not include <" + header + "> (" + library.Name + ")"});
    }
    return violations;
}
