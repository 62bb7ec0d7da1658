// PENDING: deleted once generate_music exists.
#include "assetgen.h"
bool assetgen::generate_music(const std::filesystem::path&) { return true; }
