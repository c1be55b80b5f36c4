// The include rules of layers.deps and the check of a source tree against
// them. Plain C++: the check runs without the toolkit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TLayer {
    std::string Name;
    std::string Folder;             // its folder: "extended/"
    std::vector<std::string> Uses;  // layers and outside libraries
};

// One include that its layer may not use, or a source that belongs to no layer.
struct TLayerViolation {
    std::string File;  // relative to the tree's root, with "/"
    int Line = 0;      // 0 when the whole file is wrong
    std::string What;

    bool operator==(const TLayerViolation&) const = default;
};

class TLayerRules {
public:
    // Reads the rule file; throws std::runtime_error naming the line of a
    // malformed rule (its folder not a top-level one, a second line for a
    // layer or a folder), a layer named like a library, or a use of an
    // unknown layer or library.
    static TLayerRules Read(const std::filesystem::path& file);

    // The layer of the top-level folder a path (relative, with "/") is in, or nullptr.
    const TLayer* LayerOf(const std::string& path) const;

    // Every .h and .cpp below the folders the rules name, in path order.
    std::vector<TLayerViolation> Check(const std::filesystem::path& root) const;

private:
    std::vector<TLayerViolation> CheckFile(const std::filesystem::path& root, const std::string& path,
                                           const TLayer& layer) const;

    std::vector<TLayer> FLayers;
};
