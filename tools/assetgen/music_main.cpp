// generate_music: the menu theme as data/music/menu.ogg and the level tune as
// data/music/level.xm, made side by side.
#include "assetgen.h"
#include "synth_music.h"
#include "synth_wav.h"

#include <cstdio>
#include <future>

namespace {

bool report(bool ok, const std::filesystem::path& path) {
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

bool make_menu(const std::filesystem::path& folder) {
    const synth::Stereo theme = synth::render_menu_theme();
    const auto path = folder / "menu.ogg";
    return report(synth::write_ogg(path, theme.left, theme.right, synth::kMenuRate, 0.45f,
                                   "Moonrise Trail: moonlit menu"),
                  path);
}

bool make_level(const std::filesystem::path& folder) {
    const auto path = folder / "level.xm";
    return report(xm::write(path, synth::compose_level_module()), path);
}

} // namespace

bool assetgen::generate_music(const std::filesystem::path& out) {
    const std::filesystem::path folder = out / "data" / "music";
    auto level = std::async(std::launch::async, make_level, folder);
    const bool menu_ok = make_menu(folder);
    return level.get() && menu_ok;
}
