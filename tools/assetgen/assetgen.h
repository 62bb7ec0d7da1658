// The game's data generator: every model, texture, sound, tune, font and picture
// the game reads is made here, deterministically, from code.
#pragma once

#include <filesystem>

namespace assetgen {

// Each generator writes its files below the run folder `out` and returns false
// when a file could not be written. They touch disjoint files, so main runs them
// side by side.
bool generate_models(const std::filesystem::path& out);   // data/sm, data/fam
bool generate_textures(const std::filesystem::path& out); // data/tex, fonts, splash.jpg, config.ini
bool generate_sounds(const std::filesystem::path& out);   // data/snd
bool generate_music(const std::filesystem::path& out);    // data/music

// Contact sheets of every texture and model, rendered headless with the 3D library.
bool render_preview(const std::filesystem::path& run, const std::filesystem::path& sheets);

} // namespace assetgen
