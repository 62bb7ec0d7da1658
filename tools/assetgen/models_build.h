// Shorthands the model builders share.
#pragma once

#include "geom_prims.h"
#include "geom_skeleton.h"
#include "models_output.h"
#include "models_skins.h"

namespace models {

// Adds part to m: its texture coordinates moved into r, then placed by xf.
inline void put(geom::Mesh& m, geom::Mesh part, geom::Rect r = geom::kWhole,
                const geom::Mat& xf = geom::Mat{}) {
    geom::in_rect(part, r);
    geom::append(m, part, xf);
}

// A rectangle of a size x size skin given in pixels, pulled in by a pixel on
// every side so that filtering never reaches the neighbouring picture.
inline geom::Rect pixels(float x0, float y0, float x1, float y1, float w, float h) {
    return {(x0 + 1.5f) / w, (y0 + 1.5f) / h, (x1 - 1.5f) / w, (y1 - 1.5f) / h};
}
inline geom::Rect pixels(float x0, float y0, float x1, float y1, float size) {
    return pixels(x0, y0, x1, y1, size, size);
}

} // namespace models
