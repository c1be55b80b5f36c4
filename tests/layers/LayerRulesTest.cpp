// The program's include graph against layers.deps, the check itself against a
// planted tree that breaks the rules, and the explicit source lists.
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
        {"canvas/Planted.cpp", 4, "canvas may not include extended/Extended.h (layer extended)"},
        {"computation/Planted.cpp", 4, "computation may not include plot/Kurvex.h (layer plot)"},
        {"computation/Planted.cpp", 5, "computation may not include <QString> (qt6)"},
        {"controls/Planted.cpp", 4, "controls may not include numbertext/NumberText.h (layer numbertext)"},
    };
    EXPECT_EQ(ProjectRules().Check(kSourceDir / "tests/layers/fixture"), expected);
}

// Each outside library is known by its headers: a layer that names none of
// them is told of every one of its includes that belongs to a library, by
// name, and a layer that names them all is told of nothing.
TEST(LayerRules, OutsideLibrariesAreKnownByTheirHeaders)
{
    struct Row {
        const char* Header;
        const char* Library;  // "" for none: the standard library's, or one no rule names
    };
    const Row rows[] = {
        {"QString", "qt6"},      {"QtCore/qglobal.h", "qt6"}, {"mpfr.h", "mpfr"},
        {"gmp.h", "mpfr"},       {"CLI/CLI.hpp", "cli11"},   {"png.h", "png"},
        {"pngconf.h", "png"},    {"cairo.h", "cairo"},       {"cairo-pdf.h", "cairo"},
        {"cairo-ft.h", "cairo"}, {"spng.h", ""},             {"cairomm/context.h", ""},
        {"cmath", ""},           {"string", ""},
    };
    const fs::path root = fs::path(testing::TempDir()) / "libraries";
    fs::remove_all(root);
    std::vector<TLayerViolation> expected;
    for (const char* layer : {"bare", "all"})
    {
        fs::create_directories(root / layer);
        std::ofstream source(root / layer / "Uses.cpp");
        int line = 0;
        for (const Row& row : rows)
        {
            source << "#include <" << row.Header << ">\n";
            ++line;
            if (std::string(layer) == "bare" && *row.Library)
                expected.push_back({std::string(layer) + "/Uses.cpp", line,
                                    std::string(layer) + " may not include <" + row.Header + "> (" +
                                        row.Library + ")"});
        }
    }
    std::ofstream(root / "layers.deps") << "bare bare/ :\nall all/ : qt6 mpfr cli11 png cairo\n";
    EXPECT_EQ(TLayerRules::Read(root / "layers.deps").Check(root), expected);
}

// A source belongs to the layer of the top-level folder it is in, whatever
// the folders below; a folder whose name merely begins like a layer's is not
// that layer's.
TEST(LayerRules, ASourceBelongsToItsFoldersLayer)
{
    const TLayerRules rules = ProjectRules();
    struct Row {
        const char* Path;
        const char* Layer;  // "" for none
    };
    for (const Row& row : {Row{"extended/Extended.h", "extended"}, Row{"extendedmore/Extended.h", ""},
                           Row{"canvas/Canvas.h", "canvas"}, Row{"computation/sub/Deep.h", "computation"},
                           Row{"tests/TestMain.cpp", ""}, Row{"Extended.h", ""}, Row{"extended", ""}})
    {
        const TLayer* layer = rules.LayerOf(row.Path);
        EXPECT_EQ(layer ? layer->Name : "", row.Layer) << row.Path;
    }
}

// One line a layer, one layer a folder: a rule that would put a folder in
// two layers, a layer in two places, or a layer below another's folder is
// refused, as are a missing colon, an unknown use and a layer that takes a
// library's name (its uses could not tell them apart).
TEST(LayerRules, MalformedRulesAreRefused)
{
    const fs::path file = fs::path(testing::TempDir()) / "layers.deps";
    for (const char* text : {"computation computation/ extended\n", "computation computation/ : plot\n",
                             "extended extended/Extended.* :\n", "qt platform/qt/ :\n",
                             "canvas canvas/ :\ncanvas drawing/ :\n", "canvas canvas/ :\nglyphs canvas/ :\n",
                             "qt6 qt/ :\n"})
    {
        std::ofstream(file) << text;
        EXPECT_THROW(TLayerRules::Read(file), std::runtime_error) << text;
    }
}

// Every top-level folder of the program's sources is a layer of the rules;
// only the tests, the benchmarks and the icon renderer of dist/ stand outside.
TEST(LayerRules, EveryFolderOfSourcesIsALayer)
{
    const TLayerRules rules = ProjectRules();
    std::vector<std::string> outside;
    for (const fs::directory_entry& folder : fs::directory_iterator(kSourceDir))
    {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name.starts_with(".") || name.starts_with("build") || name == "tests" ||
            name == "bench" || name == "dist" || rules.LayerOf(name + "/"))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            {
                outside.push_back(fs::relative(entry.path(), kSourceDir).generic_string());
                break;
            }
    }
    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
}

// The source lists are explicit, so a file left out of its folder's
// CMakeLists.txt is silently not built: a test that is never run, say.
TEST(SourceLists, EverySourceIsListedInItsFoldersCMakeLists)
{
    std::vector<std::string> unlisted;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceDir))
    {
        const fs::path& path = entry.path();
        const std::string relative = fs::relative(path, kSourceDir).generic_string();
        const std::string extension = path.extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            relative.starts_with("build") || relative.starts_with(".") || relative.starts_with("tests/layers/fixture/"))
            continue;
        std::ifstream list(path.parent_path() / "CMakeLists.txt");
        const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
        const std::string name = path.filename().string();
        // The name as a word of the list: not merely a part of a longer name.
        bool found = false;
        for (std::size_t at = text.find(name); at != std::string::npos && !found; at = text.find(name, at + 1))
        {
            const auto boundary = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')'; };
            found = (at == 0 || boundary(text[at - 1])) &&
                    (at + name.size() == text.size() || boundary(text[at + name.size()]));
        }
        if (!found)
            unlisted.push_back(relative);
    }
    EXPECT_TRUE(unlisted.empty()) << ::testing::PrintToString(unlisted);
}
