// PENDING: deleted once render_preview exists.
#include "assetgen.h"
bool assetgen::render_preview(const std::filesystem::path&, const std::filesystem::path&) { return true; }
