// The editor's sight test: an object hidden behind walls and doors from the
// camera is not drawn. Play never runs it.
#pragma once

#include "world/world.h"

// Sets Active to 1, then to 0 when both sides of the object, seen from the
// camera, are behind "wall" or "door" outlines near the view.
void OcclusionTest(TMinimal& o);
