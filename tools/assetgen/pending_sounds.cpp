// PENDING: deleted once generate_sounds exists.
#include "assetgen.h"
bool assetgen::generate_sounds(const std::filesystem::path&) { return true; }
