// PENDING: deleted once generate_textures exists.
#include "assetgen.h"
bool assetgen::generate_textures(const std::filesystem::path&) { return true; }
