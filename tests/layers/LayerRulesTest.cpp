// The program's include graph against layers.deps, and the check itself
// against a planted tree that breaks the rules.
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = LNCHAIN_SOURCE_DIR;

TLayerRules ProjectRules() { return TLayerRules::Read(kSourceDir / "layers.deps"); }

std::string Describe(const std::vector<TLayerViolation>& violations)
{
    std::string text;
    for (const TLayerViolation& v : violations)
        text += v.File + ":" + std::to_string(v.Line) + ": " + v.What + "\n";
    return text;
}

}  // namespace

TEST(LayerRules, TheProgramKeepsItsLayers)
{
    const std::vector<TLayerViolation> violations = ProjectRules().Check(kSourceDir);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

TEST(LayerRules, PlantedWrongIncludesAreReported)
{
    const std::vector<TLayerViolation> expected = {
        {"computation/Planted.cpp", 4, "computation may not include plot/Kurvex.h (layer plot)"},
        {"computation/Planted.cpp", 5, "computation may not include <QString> (qt)"},
        {"platform/Extended.cpp", 5, "extended may not include platform/NumberText.h (layer platform)"},
    };
    EXPECT_EQ(ProjectRules().Check(kSourceDir / "tests/layers/fixture"), expected);
}

TEST(LayerRules, TheMostSpecificPatternDecidesTheLayer)
{
    const TLayerRules rules = ProjectRules();
    struct Row {
        const char* Path;
        const char* Layer;  // "" for none
    };
    for (const Row& row : {Row{"platform/Extended.h", "extended"}, Row{"platform/Extended.cpp", "extended"},
                           Row{"platform/ExtendedTail.h", "platform"}, Row{"platform/Canvas.h", "platform"},
                           Row{"computation/sub/Deep.h", "computation"}, Row{"tests/TestMain.cpp", ""},
                           Row{"Extended.h", ""}})
    {
        const TLayer* layer = rules.LayerOf(row.Path);
        EXPECT_EQ(layer ? layer->Name : "", row.Layer) << row.Path;
    }
}

TEST(LayerRules, MalformedRulesAreRefused)
{
    const fs::path file = fs::path(testing::TempDir()) / "layers.deps";
    for (const char* text : {"computation computation/ extended\n", "computation computation/ : plot\n"})
    {
        std::ofstream(file) << text;
        EXPECT_THROW(TLayerRules::Read(file), std::runtime_error) << text;
    }
}
