// PENDING: deleted once generate_models exists.
#include "assetgen.h"
bool assetgen::generate_models(const std::filesystem::path&) { return true; }
