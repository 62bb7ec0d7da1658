#include "support_sim.h"

#include "sim/state.h"
#include "world/level_file.h"
#include "world/view.h"

#include <filesystem>

namespace {

// FNV-1a.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) { bytes(s.data(), s.size() + 1); }
};

} // namespace

uint64_t WorldHash() {
    Hash h;
    h.add(World.ObjectCount);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        h.add(o.Name), h.add(o.Kind), h.add(o.X), h.add(o.Z), h.add(o.Angle), h.add(o.Counter);
        h.add(o.Frame), h.add(o.Stamp), h.add(o.Alpha), h.add(o.Active);
    }
    h.add(World.EffectCount);
    for (int32_t i = 0; i < World.EffectCount; ++i) {
        const TEffect& e = World.Effects[i];
        h.add(e.Name), h.add(e.X), h.add(e.Y), h.add(e.Z), h.add(e.Life), h.add(e.Size);
    }
    h.add(World.PolyCount);
    h.add(Game.PlayerX), h.add(Game.PlayerZ), h.add(Game.Health), h.add(Game.Weapon);
    for (int32_t k = 0; k < 6; ++k) h.add(Game.Ammo[k]);
    h.add(View.Camera->Pos.X), h.add(View.Camera->Pos.Z);
    return h.h;
}

void WritePlayFolder(TempDir& dir) {
    dir.link(NV_RUN_DIR, {"fonts"});
    std::filesystem::create_directories("data");
    for (const char* shared : {"tex", "sm", "fam", "snd", "music"})
        std::filesystem::create_directory_symlink(
            std::filesystem::path(NV_RUN_DIR) / "data" / shared, std::string("data/") + shared);
    dir.write("config.ini", "[Prefs]\nScreen=1\nVsync=0\nMusic=0\n[Other]\nBlur=0\n");
    dir.write("data/world/level0.wld", LevelText({{"fam", "jinn.attack", 0, 0, 0},
                                                  {"sm", "a_fire", 12, 4, 0},
                                                  {"sm", "door1", 8, -3, 90},
                                                  {"sm", "gen1", 15, 3, 0},
                                                  {"sm", "a_det", 20, -2, 0},
                                                  {"sm", "a_boom", 30, 6, 0},
                                                  {"sm", "heal", 25, 0, 0},
                                                  {"sm", "wall1", 40, 0, 90},
                                                  {"sm", "a_tel", 60, 20, 0}}));
}

void SimWorld::SetUp() {
    ResetWorld();
    ResetGameState();
    View.Camera = &camera;
    camera.Pos = {-4, 8, 0};
    camera.View = {0, 7, 0};
    // All planes zero: every sphere and box is in view.
    View.ViewFrustum = {};
    gameTimer.Interval = menuTimer.Interval = editorTimer.Interval = 20;
    gameTimer.Enabled = 1;
    Modes.GameTimer = &gameTimer;
    Modes.MenuTimer = &menuTimer;
    Modes.EditorTimer = &editorTimer;
}

void SimWorld::TearDown() {
    View.Camera = nullptr;
    Modes = TModes{};
}

TMinimal& Put(const std::string& name, float x, float z, int32_t angle, const std::string& kind) {
    EXPECT_TRUE(AddObject(kind, name, x, z, angle, 0, 0, 0));
    return World.Objects[World.ObjectCount - 1];
}

void PutSegment(const std::string& name, TVec2 a, TVec2 b) {
    TPolyLine2D_Good line;
    line.Count = 1;
    line.Points = {a, b};
    PolyCentre(line);
    AddPoly(line, name);
}

int32_t CountNamed(const std::string& name) {
    int32_t n = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) n += World.Objects[i].Name == name;
    return n;
}

int32_t CountEffects(const std::string& name) {
    int32_t n = 0;
    for (int32_t i = 0; i < World.EffectCount; ++i) n += World.Effects[i].Name == name;
    return n;
}

int32_t IndexNamed(const std::string& name) {
    for (int32_t i = 0; i < World.ObjectCount; ++i)
        if (World.Objects[i].Name == name) return i;
    return -1;
}

std::string LevelText(const std::vector<LevelObject>& objects) {
    std::string text;
    auto line = [&](const std::string& value) { text += value + "\r\n"; };
    line("1");
    line("60");
    line(std::to_string(objects.size()));
    for (const LevelObject& o : objects) {
        line(o.kind);
        line(o.name);
        line(FormatReal(o.x));
        line(FormatReal(o.z));
        line(std::to_string(o.angle));
        line("0");
        line("0");
        line("0");
    }
    for (float value : {-4.0f, 8.0f, 0.0f, 0.0f, 7.0f, 0.0f}) line(FormatReal(value));
    return text;
}

Seconds RunSeconds;

void HashEverySecond() {
    if (RunSeconds.count < int32_t(RunSeconds.hashes.size()))
        RunSeconds.hashes[RunSeconds.count++] = WorldHash();
}
