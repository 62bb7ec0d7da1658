// What a level derives from its objects' names: the collision outlines, the
// editor's generated pieces around floor tiles, and the draw order.
#pragma once

#include <cstdint>

// Replaces every outline by those of the objects: doors, walls, boxes.
void BuildOutlines();
// Edge pieces ("down1") and borders ("border1") on every open side of the floor.
void BuildEdges();
// A ceiling tile ("roof2") over every floor tile and ceiling walls ("up1") on its
// open sides.
void BuildCeiling();
// A roof ("roof1") over every floor tile.
void AddRoofs();
void LightRooflamps();
// Moves teleports and pickups, the player, glass, borders, "pow" objects and roof
// lamps to the end of the array, in that order from the end, so they draw last.
void SortObjects();
void SwapObjects(int32_t a, int32_t b);
