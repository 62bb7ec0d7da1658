// generate_music: the menu theme as data/music/menu.ogg and the level tune as
// data/music/level.xm, made side by side.
#include "assetgen.h"
#include "synth_music.h"
#include "synth_wav.h"

#include <future>

namespace {

// An empty encoder result counts as failure, and the && then skips the write.
bool make_menu(const std::filesystem::path& folder) {
    const synth::Stereo theme = synth::render_menu_theme();
    const std::vector<uint8_t> bytes = synth::encode_ogg(theme.left, theme.right, synth::kMenuRate,
                                                         0.45f, "Moonrise Trail: moonlit menu");
    return !bytes.empty() && assetgen::write_file(folder / "menu.ogg", bytes);
}

bool make_level(const std::filesystem::path& folder) {
    return assetgen::write_file(folder / "level.xm", xm::encode(synth::compose_level_module()));
}

} // namespace

bool assetgen::generate_music(const std::filesystem::path& out) {
    const std::filesystem::path folder = out / "data" / "music";
    // The launch::async policy starts make_level at once beside the menu; a deferred task would
    // wait for get().
    auto level = std::async(std::launch::async, make_level, folder);
    const bool menu_ok = make_menu(folder);
    // get() stands first so it runs even when the menu failed, and rethrows anything make_level
    // threw.
    return level.get() && menu_ok;
}
