// The data generator as the build runs it: the same bytes on every run and
// from each generator on its own, and every file the game asks for by name.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kGenerator = fs::path(NV_RUN_DIR) / ".." / "bin" / "assetgen";

// Runs the generator without a shell; its exit status, or -1.
int runGenerator(const std::vector<std::string>& args) {
    std::vector<std::string> all = {kGenerator.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

uint64_t hashFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        h ^= uint8_t(*it);
        h *= 1099511628211ULL;
    }
    return h;
}

// Every file below root by its relative path.
std::map<std::string, uint64_t> hashTree(const fs::path& root) {
    std::map<std::string, uint64_t> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            tree[fs::relative(entry.path(), root).string()] = hashFile(entry.path());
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

std::vector<std::string> withFolder(const std::string& folder, const std::string& extension,
                                    const std::vector<std::string>& names,
                                    std::vector<std::string> files = {}) {
    for (const std::string& name : names) files.push_back(folder + name + extension);
    return files;
}

const std::vector<std::string> kStaticModels = {
    "floor1",        "floor2",    "wall1",         "door1",     "dooropen1", "walllift1",
    "wallliftopen1", "walllift2", "wallliftopen2", "glass1",    "up1",       "up2",
    "down1",         "roof1",     "roof2",         "rooflamp",  "border1",   "a_tel",
    "a_can",         "a_fire",    "a_det",         "a_boom",    "a_boss",    "gen1",
    "gen2",          "heal",      "spd",           "slm",       "shd",       "mon",
    "slw",           "pow_0",     "pow_1",         "pow_2",     "pow_3",     "pow_4",
    "pow_5",         "fireball0", "fireball1",     "fireball2", "fireball3", "evilball",
    "blood1",        "stone",     "box1",          "box2",      "meat",      "alien1"};
const std::vector<std::string> kAnimatedModels = {
    "jinn.attack", "jinn.storm",  "enemy1.walk", "enemy1.top",  "enemy2.walk",
    "enemy2.top",  "enemy3.walk", "enemy3.top",  "enemy4.walk", "enemy4.top",
    "enemy5.walk", "enemy5.top",  "enemy6.walk", "enemy6.top"};
// Opaque pictures are JPEG, sprites with alpha TGA.
const std::vector<std::string> kOpaquePictures = {"c2nitebk", "c2niteft", "c2niteup", "c2nitedn",
                                                  "c2nitelf", "c2nitert", "g_bk",     "clouds"};
const std::vector<std::string> kSprites = {
    "light", "lamp",  "sun",      "uni",   "flash", "flash2", "shadow", "m_flash",
    "exp",   "flam",  "evilball", "cross", "go",    "well",   "menu",   "logo2",
    "g_dec", "g_but", "shp_bot",  "pow_0", "pow_1", "pow_2",  "pow_3",  "pow_4",
    "pow_5", "shd",   "spd",      "slm",   "mon",   "a_tel"};
const std::vector<std::string> kSounds = {
    "carres", "click", "death", "doormove2", "el",       "explosion", "flm",  "getpow",
    "getshd", "meat",  "moan",  "off",       "plasma",   "rpg",       "scrm", "select",
    "sg",     "shd",   "smg",   "tel",       "top_move", "well"};

// A model's skin is the texture named like the model up to its first ".".
std::vector<std::string> skinNames() {
    std::vector<std::string> names = kStaticModels;
    for (const std::string& model : kAnimatedModels)
        names.push_back(model.substr(0, model.find('.')));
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
    for (const std::string& name : skinNames()) {
        const fs::path base = fs::path(NV_RUN_DIR) / "data/tex" / name;
        EXPECT_TRUE(fs::is_regular_file(base.string() + ".tga") ||
                    fs::is_regular_file(base.string() + ".jpg"))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByOwner, NamedFilesExist,
    testing::Values(NamedFiles{"pictures",
                               withFolder("data/tex/", ".tga", kSprites,
                                          withFolder("data/tex/", ".jpg", kOpaquePictures))},
                    NamedFiles{"static_models", withFolder("data/sm/", ".sm", kStaticModels)},
                    NamedFiles{"animated_models", withFolder("data/fam/", ".fam", kAnimatedModels)},
                    NamedFiles{"sounds", withFolder("data/snd/", ".wav", kSounds)},
                    NamedFiles{"music", {"data/music/menu.ogg", "data/music/level.xm"}},
                    NamedFiles{"font_splash_settings",
                               {"fonts/crystal/font.gif", "fonts/crystal/font.ofi", "splash.jpg",
                                "config.ini"}}),
    [](const testing::TestParamInfo<NamedFiles>& info) { return std::string(info.param.owner); });

} // namespace
