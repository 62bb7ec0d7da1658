// What the floor tiles hide below them. Private to render/.
#pragma once

#include <cstdint>

struct TFloorGrid;

// The cells of the world sealed by an opaque floor tile, gathered for this frame.
void GatherFloorTiles(TFloorGrid& grid);
// Whether the static model `list` placed at (x, y, z), turned by angle, lies so far
// below the floor that from the camera every ray to it crosses the floor over a
// sealed cell: then it gives no pixel and need not be drawn.
bool HiddenBelowFloor(const TFloorGrid& grid, const char* list, float x, float y, float z,
                      int32_t angle);
