// The game's data generator: every model, texture, sound, tune, font and picture
// the game reads is made here, deterministically, from code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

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

// Writes a file the way every generator does: its folder made first, the bytes
// written to a temporary name and renamed, so a failed or interrupted run never
// leaves half a file where the game looks. Says on stderr why it failed.
bool write_file(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// Calls work(0) ... work(count - 1), each once, on a few threads, and returns
// when all are done. The items must not depend on one another's order, so the
// bytes they make never depend on the timing.
void parallel_for(size_t count, const std::function<void(size_t)>& work);

} // namespace assetgen
