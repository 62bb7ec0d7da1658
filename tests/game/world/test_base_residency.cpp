// Textures read when first asked for and unloaded at a level start when the level
// has no use for them: the real game's frames are the same, pixel for pixel, as
// with every texture loaded, through the menu and from one level to the next.
#include "support_game.h"

#include "render/render.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/level_file.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Shot = std::vector<uint8_t>;

struct TextureResidency : GameTest {
    // The game's mode, with no timer of the loop running: only the drawing acts.
    static void Mode(TTimer* timer) {
        for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
            t->Enabled = t == timer ? 1 : 0;
            t->Interval = 1 << 30;
            t->Last = U_GetTime();
        }
    }
    void TearDown() override {
        for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
            t->Interval = 20;
            t->Last = U_GetTime();
        }
    }

    // One frame from the same drawing state each time: the lamps flicker by the
    // random generator, and the cursor and the windows' corners turn a step per frame.
    static Shot Draw() {
        Rng.State = 20261218;
        Render.CursorSpin = 0;
        for (const auto& element : Gui.Elements)
            if (auto* window = dynamic_cast<Iwindow*>(element.get())) window->Spin = 0;
        frame();
        Shot shot(static_cast<size_t>(800) * 600 * 4);
        VXT_ReadPixels(0, 0, 800, 600, shot.data());
        return shot;
    }

    // The frame as it is drawn now, and drawn again with every texture loaded; the
    // textures that were not loaded are unloaded again afterwards.
    static void ExpectSameAsWithEveryTexture(const std::string& where) {
        SCOPED_TRACE(where);
        Draw();
        const Shot now = Draw();
        {
            VXT_SaveScreenshot(("/tmp/mem/a_" + where + ".png").c_str());
            const Shot again = Draw();
            VXT_SaveScreenshot(("/tmp/mem/b_" + where + ".png").c_str());
            int32_t d = 0;
            int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
            for (size_t i = 0; i < now.size(); i += 4)
                if (now[i] != again[i] || now[i + 1] != again[i + 1]) {
                    ++d;
                    int x = (i / 4) % 800, y = (i / 4) / 800;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                    y1 = std::max(y1, y);
                }
            printf("control differ %d box %d %d %d %d time %u\n", d, x0, y0, x1, y1, U_GetTime());
        }
        std::vector<TTexture*> unloaded, all;
        for (int32_t i = 0; i < Base.TextureCount; ++i) {
            all.push_back(Base.Textures[i].Tex);
            if (Base.Textures[i].Tex->ID == 0) unloaded.push_back(Base.Textures[i].Tex);
        }
        ASSERT_FALSE(unloaded.empty()) << "some textures are not loaded";
        Tex_Restore(static_cast<int32_t>(all.size()), all.data());
        const Shot every = Draw();
        for (TTexture* tex : unloaded) Tex_Unload(tex);
        int32_t differ = 0;
        for (size_t i = 0; i < now.size(); i += 4)
            differ +=
                now[i] != every[i] || now[i + 1] != every[i + 1] || now[i + 2] != every[i + 2];
        EXPECT_EQ(differ, 0) << "pixels differ";
    }

    static bool Loaded(const char* name) {
        for (int32_t i = 0; i < Base.TextureCount; ++i)
            if (Base.Textures[i].Name == name) return Base.Textures[i].Tex->ID != 0;
        ADD_FAILURE() << "no texture " << name;
        return false;
    }

    // A level of the given models on the 10-unit grid around the origin, with an
    // emitter of particles; the camera looks at it from above and behind.
    static void Level(int32_t number, const std::vector<std::string>& models) {
        ClearWorld();
        World.LightColour = 0x8080FF; // a level with the sky
        World.ViewDistance = 60;
        for (int32_t i = 0; i < 36; ++i)
            AddObject("sm", models[i % models.size()], static_cast<float>(i % 6 - 3) * 10,
                      static_cast<float>(i / 6 - 3) * 10, (i * 37) % 360, 1, 0, 0);
        AddObject("fam", "enemy2.walk", 5, 5, 0, 1, 0, 0);
        const std::string file = "data/world/level" + std::to_string(number) + ".wld";
        SaveWorld(file);
        ClearWorld();
        ASSERT_TRUE(LoadWorld(file));
        for (int32_t i = 0; i < 40; ++i)
            AddEffect(i % 2 ? "part_fire2" : "part_smoke", static_cast<float>(i % 8 - 4) * 3, 3,
                      static_cast<float>(i / 8 - 2) * 3, 0, 0, 0, 2, 0);
        for (int32_t i = 0; i < World.EffectCount; ++i) World.Effects[i].Life = 200;
        GuiShow("wnd_intro", false);
        Game.Fov = 90;
        View.Camera->Pos = {0, 35, -45};
        View.Camera->View = {0, 0, 0};
    }
};

TEST_F(TextureResidency, FramesAreTheSameAsWithEveryTextureLoaded) {
    Mode(Modes.MenuTimer);
    ExpectSameAsWithEveryTexture("the menu");
    EXPECT_TRUE(Loaded("c2nitebk")) << "the sky's textures are kept by pointer";
    EXPECT_TRUE(Loaded("g_bk")) << "and so are the GUI's";
    EXPECT_FALSE(Loaded("barrel1")) << "no model is drawn in the menu";
    EXPECT_LT(ResidentTextureCount(), Base.TextureCount / 2);

    GuiShow("wnd_menu", false);
    Mode(Modes.GameTimer);
    Level(1, {"wall1", "crate1", "console1", "floor1"});
    EXPECT_TRUE(Loaded("crate1")) << "a level's models' textures load at its start";
    EXPECT_TRUE(Loaded("enemy2"));
    EXPECT_FALSE(Loaded("barrel1"));
    ExpectSameAsWithEveryTexture("the first level");
    EXPECT_TRUE(Loaded("exp")) << "the effects' textures load when first drawn";

    Level(2, {"barrel1", "box1", "floor2", "pillar1"});
    EXPECT_FALSE(Loaded("crate1")) << "the first level's models' textures are unloaded";
    EXPECT_FALSE(Loaded("exp"));
    EXPECT_TRUE(Loaded("barrel1"));
    EXPECT_TRUE(Loaded("c2nitebk"));
    ExpectSameAsWithEveryTexture("the second level");

    Level(1, {"wall1", "crate1", "console1", "floor1"});
    EXPECT_TRUE(Loaded("crate1")) << "and come back with it";
    ExpectSameAsWithEveryTexture("the first level again");

    ResetWorld();
    Mode(Modes.MenuTimer);
    GuiShow("wnd_menu", true);
    ExpectSameAsWithEveryTexture("back in the menu");
}

// KeepAllTextures loads every texture, and a level start then unloads none.
TEST_F(TextureResidency, KeepAllTexturesKeepsThemThroughLevels) {
    KeepAllTextures();
    EXPECT_EQ(ResidentTextureCount(), Base.TextureCount);
    Mode(Modes.GameTimer);
    Level(3, {"box2"});
    EXPECT_EQ(ResidentTextureCount(), Base.TextureCount);
}

} // namespace
