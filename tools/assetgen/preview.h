// What the preview's sheets and its scene share: the run folder's models and
// textures loaded through the engine and the 3D library, and drawing them the
// way the game does.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "navro.h"
#include "navro3d.h"

namespace preview {

struct Library {
    std::map<std::string, TStaticMesh*> statics;
    std::map<std::string, TFFAnimMesh*> animated;
    std::map<std::string, TTexture*> textures;
    std::map<std::string, std::string> textureFiles; // name -> file name shown
};

Library load_library(const std::filesystem::path& run);
// The texture the game would bind for a model: its name cut at the first ".".
TTexture* texture_of(const Library& lib, const std::string& name);
void sphere_mapping(bool on);
// Makes the headless surface w x h (the 3D library takes its aspect from it).
void use_surface(int w, int h);
// Clears and sets up a perspective view with the game's light above the eye.
void begin_view(TCamera3D& camera, float fov, float farClip);
// A static model placed at (x, 0, z) turned by angle, as the game draws it.
void draw_static(const Library& lib, const std::string& name, float x, float z, float angle);
// A figure at (x, 0, z): lower half turned by legsYaw, upper half by bodyYaw.
void draw_figure(const Library& lib, const std::string& lower, const std::string& upper, int frame,
                 float x, float z, float legsYaw, float bodyYaw);
// A small lit courtyard with the hero and a few enemies, for a first
// impression: seen from above, and from the player's camera.
bool render_scene(const Library& lib, const std::filesystem::path& overview,
                  const std::filesystem::path& playerView);
bool write_png(const std::filesystem::path& file, int w, int h);

} // namespace preview
