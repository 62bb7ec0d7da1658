// The data generator as the build runs it: the same bytes on every run and
// from each generator on its own, and every file the game asks for by name.
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/generated_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the generator; its exit status. What it printed joins the test's output.
int runGenerator(const std::vector<std::string>& args) {
    std::string log;
    const int status = run_tool(NV_ASSETGEN, args, log);
    std::cout << log;
    return status;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t hashBytes(const std::string& bytes) {
    uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (const char c : bytes) {
        h ^= uint8_t(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Every file below root by its relative path. The logo's link names the folder it
// was written to, so it is compared without that folder.
std::map<std::string, uint64_t> hashTree(const fs::path& root) {
    std::map<std::string, uint64_t> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), root).string();
        std::string bytes = readFile(entry.path());
        if (name == "website.url") {
            const std::string folder = fs::absolute(root).lexically_normal().string();
            const size_t at = bytes.find(folder);
            if (at != std::string::npos) bytes.erase(at, folder.size());
        }
        tree[name] = hashBytes(bytes);
    }
    return tree;
}

// Names both sides' files that are missing from the other or differ.
void expectSameFiles(const std::map<std::string, uint64_t>& expected,
                     const std::map<std::string, uint64_t>& actual, const char* what) {
    for (const auto& [name, hash] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            ADD_FAILURE() << what << ": " << name << " is missing";
        else if (found->second != hash)
            ADD_FAILURE() << what << ": " << name << " differs";
    }
    for (const auto& [name, hash] : actual)
        if (!expected.count(name)) ADD_FAILURE() << what << ": " << name << " is extra";
}

TEST(GeneratorOutput, SameBytesOnEveryRunAndFromEachGeneratorAlone) {
    TempDir first, second;
    ASSERT_EQ(runGenerator({"--out", first.path().string()}), 0);
    ASSERT_EQ(runGenerator({"--out", second.path().string()}), 0);
    const auto whole = hashTree(first.path());
    ASSERT_FALSE(whole.empty());
    expectSameFiles(whole, hashTree(second.path()), "second run");

    // Each generator alone writes exactly its own share of the whole.
    std::map<std::string, uint64_t> shares;
    for (const char* generator : {"models", "textures", "sounds", "music"}) {
        TempDir alone;
        ASSERT_EQ(runGenerator({"--out", alone.path().string(), "--only", generator}), 0)
            << generator;
        for (const auto& [name, hash] : hashTree(alone.path()))
            EXPECT_TRUE(shares.emplace(name, hash).second)
                << name << " is written by " << generator << " and another generator";
    }
    expectSameFiles(whole, shares, "generators run one by one");
}

// The game saves the player's settings and the level reached into the run
// folder's config.ini, and the build runs the generator over that folder.
TEST(GeneratorOutput, KeepsThePlayersSettings) {
    TempDir run;
    const std::vector<std::string> textures = {"--out", run.path().string(), "--only", "textures"};
    ASSERT_EQ(runGenerator(textures), 0);
    const std::string defaults = run.read("config.ini");
    ASSERT_NE(defaults.find("Blur=0"), std::string::npos) << defaults;

    const std::string played = "[Prefs]\nScreen=0\nResolution=0\nVsync=0\nMusic=0\n\n"
                               "[Other]\nShow FPS=1\nBlur=7\nBoost=1\n";
    run.write("config.ini", played);
    ASSERT_EQ(runGenerator(textures), 0);
    EXPECT_EQ(run.read("config.ini"), played);

    fs::remove(run.path() / "config.ini");
    ASSERT_EQ(runGenerator(textures), 0);
    EXPECT_EQ(run.read("config.ini"), defaults);
}

// The menu's logo opens website.url; it leads to the manual written beside it.
TEST(GeneratorOutput, TheLogoLinkLeadsToTheManualInTheRunFolder) {
    const fs::path run = fs::absolute(NV_RUN_DIR).lexically_normal();
    const std::string link = readFile(run / "website.url");
    EXPECT_EQ(link, "[InternetShortcut]\nURL=file://" + (run / "manual.html").string() + "\n");
    const std::string manual = readFile(run / "manual.html");
    for (const char* section : {"<h2>Controls</h2>", "<h2>The levels</h2>", "<h2>Credits</h2>"})
        EXPECT_NE(manual.find(section), std::string::npos) << section;
    EXPECT_FALSE(fs::exists(run / "play.url")) << "Quit would open it at every exit";
}

TEST(GeneratorOutput, RejectsUnknownArguments) {
    TempDir out;
    EXPECT_EQ(runGenerator({"--out", out.path().string(), "--only", "everything"}), 2);
    EXPECT_EQ(runGenerator({"--bogus"}), 2);
}

// The files the game opens by name, by the part of the generator that makes them.
struct NamedFiles {
    const char* owner;
    std::vector<std::string> files;
};

template <typename Names>
std::vector<std::string> withFolder(const std::string& folder, const std::string& extension,
                                    const Names& names, std::vector<std::string> files = {}) {
    for (const auto& name : names) files.push_back(folder + name + extension);
    return files;
}

std::vector<std::string> staticModelsNamedByTheGame() {
    std::vector<std::string> names;
    for (const generated::StaticModel& model : generated::kStaticModels)
        if (model.role != generated::Role::Prop) names.push_back(model.name);
    return names;
}

std::vector<std::string> animatedModels() {
    std::vector<std::string> names;
    for (const generated::Figure& figure : generated::kFigures) {
        names.push_back(figure.lower);
        names.push_back(figure.upper);
    }
    return names;
}

std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const generated::Sound& sound : generated::kSounds) names.push_back(sound.name);
    return names;
}

void PrintTo(const NamedFiles& named, std::ostream* out) {
    *out << named.owner;
}

class NamedFilesExist : public testing::TestWithParam<NamedFiles> {};

TEST_P(NamedFilesExist, InTheRunFolder) {
    for (const std::string& file : GetParam().files)
        EXPECT_TRUE(fs::is_regular_file(fs::path(NV_RUN_DIR) / file)) << file;
}

// Textures are looked for as TGA first, then JPEG.
TEST(ModelSkins, EveryModelHasItsTexture) {
    std::vector<std::string> skins = staticModelsNamedByTheGame();
    for (const std::string& model : animatedModels()) skins.push_back(generated::skinOf(model));
    for (const std::string& name : skins) {
        const fs::path base = fs::path(NV_RUN_DIR) / "data/tex" / name;
        EXPECT_TRUE(fs::is_regular_file(base.string() + ".tga") ||
                    fs::is_regular_file(base.string() + ".jpg"))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByOwner, NamedFilesExist,
    testing::Values(
        NamedFiles{"pictures",
                   withFolder("data/tex/", ".tga", generated::kSprites,
                              withFolder("data/tex/", ".jpg", generated::kOpaquePictures))},
        NamedFiles{"static_models", withFolder("data/sm/", ".sm", staticModelsNamedByTheGame())},
        NamedFiles{"animated_models", withFolder("data/fam/", ".fam", animatedModels())},
        NamedFiles{"sounds", withFolder("data/snd/", ".wav", soundNames())},
        NamedFiles{"music", {"data/music/menu.ogg", "data/music/level.xm"}},
        NamedFiles{
            "font_splash_settings",
            {"fonts/crystal/font.gif", "fonts/crystal/font.ofi", "splash.jpg", "config.ini"}}),
    [](const testing::TestParamInfo<NamedFiles>& info) { return std::string(info.param.owner); });

} // namespace
