// Headless screenshots of a lamp-lit courtyard in play, written to
// <run folder>/screens/ (the README shows copies of them): both view modes, a
// fight with particles, the HUD at both sizes.
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/level_file.h"
#include "world/view.h"
#include "world/world.h"

#include <navro3d.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Screens = RenderTest;

void Put(const char* kind, const char* name, float x, float z, int32_t angle, uint8_t shaded = 0) {
    AddObject(kind, name, x, z, angle, shaded, 0, 0);
    TMinimal& o = World.Objects[World.ObjectCount - 1];
    o.Active = 1;
    o.Counter = 350;
}

// Tiles from x = -20 to 20 and z = -20 to 10, walls on the edges, lamps, props,
// a generator, pickups, a teleport, the jinn and a few enemies.
void Courtyard() {
    RenderTest::EmptyLevel(0xC09080); // a blue night
    // The world tint the game step sets from the light colour.
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(World.LightColour), 128);
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 1; ++j)
            Put("sm", (i + j) % 2 ? "floor1" : "floor2", i * 10.0f, j * 10.0f, 0);
    for (int i = -2; i <= 2; ++i) {
        Put("sm", i == 0 ? "door1" : i == 1 ? "glass1" : "wall1", i * 10.0f, -25, 0);
        Put("sm", i == -1 ? "walllift2" : "wall1", 25, i * 10.0f - 5, 90);
    }
    for (int j = -2; j <= 1; ++j) Put("sm", "wall1", -25, j * 10.0f, 90);
    Put("sm", "rooflamp", 0, 0, 0);
    Put("sm", "rooflamp", 10, -10, 0);
    Put("sm", "rooflamp", -10, -10, 90);
    Put("sm", "crate1", 18, -18, 20, 1);
    Put("sm", "barrel1", -19, -18, 0, 1);
    Put("sm", "pillar1", -15, -5, 0, 1);
    Put("sm", "pillar1", 15, 5, 0, 1);
    Put("sm", "console1", 20, 0, -90);
    Put("sm", "gen1", 8, -14, 0, 1);
    Put("sm", "gen2", -6, -18, 0, 1);
    Put("sm", "neon1", 0, -24, 0);
    Put("sm", "pow_2", -4, 4, 0);
    Put("sm", "spd", 4, 6, 0);
    Put("sm", "a_tel", -17, -8, 0);
    Put("sm", "border1", 0, -21, 0);
    Put("fam", "jinn.attack", -6, 2, 30, 1);
    Put("fam", "enemy1", 10, -4, 200, 1);
    Put("fam", "enemy2", 2, -12, 120, 1);
    Put("fam", "enemy3", 17, -10, 0, 1);
    Game.BodyYaw = 20;
    Game.Health = 380;
    Game.Weapon = 2;
    Game.Ammo[2] = 40;
    LevelState.Generators = 1;
    Game.BoostFactor = 2;
    Game.Fov = 90;
    World.ViewDistance = 80;
}

// The player's view behind the jinn (mode 0) or the high camera (mode 1).
void Look(int32_t viewMode) {
    Game.ViewMode = viewMode;
    TCamera3D* camera = View.Camera;
    const float a = 30 * 3.14159265f / 180;
    if (viewMode == 0) {
        camera->View = {-6, 4, 2};
        camera->Pos = {-6 - 9 * std::cos(-a), 9, 2 - 9 * std::sin(-a)};
    } else {
        camera->View = {-2, 0, -4};
        camera->Pos = {-14, 30, 10};
    }
}

// A fight: shots, blood, fire and smoke between the jinn and an enemy.
void Fight() {
    for (int i = 0; i < 8; ++i)
        AddEffect("part_ball", -4.0f + i * 1.6f, 4, 1.2f - i * 0.6f, 0, 0, 0, 1.0f, 0);
    for (int i = 0; i < 12; ++i)
        AddEffect("part_blood", 9.5f + std::cos(i * 0.5f) * 1.5f, 3 + (i % 4) * 0.5f,
                  -4 + std::sin(i * 0.5f) * 1.5f, 0, 0, 0, 0.5f, 0);
    for (int i = 0; i < 30; ++i)
        AddEffect("part_fire2", 2 + std::cos(i * 0.7f) * (i % 5) * 0.7f, 3 + (i % 6) * 0.6f,
                  -12 + std::sin(i * 0.7f) * (i % 5) * 0.7f, 0, 0, 0, 3.0f, 0);
    for (int i = 0; i < 8; ++i) AddEffect("part_smoke", 3, 5 + i * 0.8f, -12.5f, 0, 0, 0, 1.2f, 0);
    for (int32_t i = 0; i < World.EffectCount; ++i) World.Effects[i].Life = 120 + (i * 37) % 135;
}

double Brightness(const std::vector<uint8_t>& shot) {
    double sum = 0;
    for (size_t i = 0; i < shot.size(); i += 4) sum += shot[i] + shot[i + 1] + shot[i + 2];
    return sum / (shot.size() / 4);
}

TEST_F(Screens, CourtyardInPlay) {
    const std::filesystem::path folder = std::filesystem::path(NV_RUN_DIR) / "screens";
    std::filesystem::create_directories(folder);
    struct Scene {
        const char* name;
        int32_t viewMode;
        bool fight;
    };
    for (const int32_t mode : {1, 0}) {
        StartFresh(mode);
        const std::string size =
            std::to_string(Settings.ScreenWidth) + "x" + std::to_string(Settings.ScreenHeight);
        for (const Scene s : {Scene{"level_behind", 0, false}, Scene{"level_high", 1, false},
                              Scene{"level_fight", 0, true}}) {
            SCOPED_TRACE(std::string(s.name) + " " + size);
            Courtyard();
            Mode(Modes.GameTimer);
            Look(s.viewMode);
            if (s.fight) Fight();
            frame();
            const auto shot = Shot();
            ASSERT_TRUE(
                VXT_SaveScreenshot((folder / (std::string(s.name) + "_" + size + ".png")).c_str()));
            // A night scene: dark overall, but lit.
            EXPECT_GT(Brightness(shot), 40);
            EXPECT_LT(Brightness(shot), 450);
        }
    }
}

// The same courtyard as level 0 of a new game, played for real: the simulation
// moves the jinn forward and the camera follows.
TEST_F(Screens, CourtyardPlayedLive) {
    const std::filesystem::path folder = std::filesystem::path(NV_RUN_DIR) / "screens";
    std::filesystem::create_directories(folder);
    Courtyard();
    for (int32_t i = 0; i < World.ObjectCount; ++i) World.Objects[i].Counter = 0;
    Look(0);
    ASSERT_TRUE(SaveWorld("data/world/level0.wld"));
    ResetWorld();
    GuiShow("wnd_menu", true);
    Mode(Modes.MenuTimer);
    TearDown(); // the timers run from here on
    clickElement("btn_m_newgame");
    clickElement("btn_s_cont");
    ASSERT_TRUE(Modes.GameTimer->Enabled);
    frame(100); // the fade-in
    VXT_KeyDown('W');
    frame(10);
    VXT_KeyUp('W');
    frame();
    const auto shot = Shot();
    ASSERT_TRUE(VXT_SaveScreenshot((folder / "level_live_800x600.png").c_str()));
    EXPECT_GT(Brightness(shot), 40);
    EXPECT_GT(Game.Health, 0);
}

} // namespace
