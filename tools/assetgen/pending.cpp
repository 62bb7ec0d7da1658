// PENDING: each generator helper deletes its line here when its file defines it.
#include "assetgen.h"
namespace assetgen {
bool generate_models(const std::filesystem::path&) { return true; }
bool generate_textures(const std::filesystem::path&) { return true; }
bool generate_sounds(const std::filesystem::path&) { return true; }
bool generate_music(const std::filesystem::path&) { return true; }
bool render_preview(const std::filesystem::path&, const std::filesystem::path&) { return true; }
} // namespace assetgen
