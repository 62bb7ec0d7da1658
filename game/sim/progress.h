// The way out of a level, private to the simulation.
#pragma once

// A teleport used once no generator is left: the carried ammunition goes back to
// the Blaster's 99, the level music stops, the world is cleared, the level number
// rises and is saved as the progress, and the shop is shown under the menu timer.
void LeaveForShop();
