// The preview's scene: a lamp-lit courtyard on the 10-unit grid with walls, a
// door, glass, props, a generator, the hero and a few enemies, seen from a
// camera a little above and behind the hero.
#include "preview.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

namespace preview {
namespace {

struct Placed {
    const char* name;
    float x, z, angle;
};

// The courtyard: tiles from x = -20 to 20 and z = -20 to 10, walls on its
// edges (along X at angle 0, along Z at angle 90).
std::vector<Placed> courtyard() {
    std::vector<Placed> scene;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 1; ++j)
            scene.push_back({(i + j) % 2 ? "floor1" : "floor2", float(i) * 10, float(j) * 10, 0});
    for (int i = -2; i <= 2; ++i) {
        scene.push_back({i == 0 ? "door1" : i == 1 ? "glass1" : "wall1", float(i) * 10, -25, 0});
        scene.push_back({i == -1 ? "walllift2" : "wall1", 25, float(i) * 10 - 5, 90});
    }
    for (int j = -2; j <= 1; ++j) scene.push_back({"wall1", -25, float(j) * 10, 90});
    for (const Placed& p : std::vector<Placed>{{"rooflamp", 0, 0, 0},
                                               {"rooflamp", 10, -10, 0},
                                               {"rooflamp", -10, -10, 90},
                                               {"crate1", 18, -18, 20},
                                               {"box1", 14, -19, 50},
                                               {"barrel1", -19, -18, 0},
                                               {"pillar1", -15, -5, 0},
                                               {"pillar1", 15, 5, 0},
                                               {"console1", 20, 0, -90},
                                               {"plant1", -19, 6, 0},
                                               {"gen1", 8, -14, 0},
                                               {"statue1", -8, -17, 0},
                                               {"lamppost1", 19, 8, 0},
                                               {"pipes1", -10, -23, 0},
                                               {"neon1", 0, -24, 0},
                                               {"blood1", 4, 4, 30},
                                               {"heal", -4, 6, 0},
                                               {"stone", 6, -3, 10},
                                               {"tank1", -20, -12, 90}})
        scene.push_back(p);
    return scene;
}

void draw_courtyard(const Library& lib) {
    for (const Placed& p : courtyard()) draw_static(lib, p.name, p.x, p.z, p.angle);
    draw_figure(lib, "jinn.attack", "jinn.storm", 3, -6, 2, 20, 30);
    draw_figure(lib, "enemy1.walk", "enemy1.top", 5, 10, -4, 200, 160);
    draw_figure(lib, "enemy2.walk", "enemy2.top", 2, 2, -12, 120, 150);
    draw_figure(lib, "enemy3.walk", "enemy3.top", 0, 17, -10, 0, 170);
    draw_figure(lib, "enemy5.walk", "enemy5.top", 7, -12, -10, 300, -40);
}

} // namespace

bool render_scene(const Library& lib, const std::filesystem::path& overview,
                  const std::filesystem::path& playerView) {
    constexpr int kWidth = 1024, kHeight = 576;
    use_surface(kWidth, kHeight);
    TCamera3D camera{};
    camera.Pos = {-17, 13, 14};
    camera.View = {4, 2, -6};
    begin_view(camera, 70, 400);
    draw_courtyard(lib);
    bool ok = write_png(overview, kWidth, kHeight);
    // What the player sees: 8 up and 4 behind the hero, who faces 30 degrees.
    const float a = 30 * 3.14159265f / 180;
    camera.View = {-6, 4, 2};
    camera.Pos = {-6 - 4 * std::cos(-a), 8, 2 - 4 * std::sin(-a)};
    begin_view(camera, 90, 400);
    draw_courtyard(lib);
    return write_png(playerView, kWidth, kHeight) && ok;
}

} // namespace preview
