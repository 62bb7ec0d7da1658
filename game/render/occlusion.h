// What the floor tiles and the walls hide. Private to render/.
#pragma once

#include <navro3d.h>

#include <cstdint>
#include <vector>

struct TOccluders;

// A model's extent in its own frame.
struct ModelBounds {
    TVector3 low, high;
};
// False for a name that is not loaded, a mesh without vertices or a frame it lacks.
bool BoundsOf(const char* list, ModelBounds& bounds);
bool AnimFrameBounds(const char* list, int32_t frame, ModelBounds& bounds);

// The occluders of this frame's world: cells sealed by a floor tile, cell edges
// closed by a wall panel (occluders.cpp).
void GatherOccluders(TOccluders& occluders);
bool Marked(const TOccluders& occluders, const std::vector<uint8_t>& cells, int32_t column,
            int32_t row);

// Whether what fills `bounds` placed at (x, y, z), turned by angle, gives no pixel
// from the camera: so far below the floor that every ray to it crosses the floor
// over a sealed cell, or so far behind a straight run of wall panels that every ray
// to it passes through the run.
bool HiddenBelowFloor(const TOccluders& occluders, const ModelBounds& bounds, float x, float y,
                      float z, int32_t angle);
bool HiddenBehindWall(const TOccluders& occluders, const ModelBounds& bounds, float x, float y,
                      float z, int32_t angle);
