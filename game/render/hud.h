// The 2D passes of a level: the head-up display, the banners, the health bar and
// the crosshair. Private to render/.
#pragma once

// Gun and ammunition, generators left, the running power-ups: while a level is
// played, its message is closed and the extents are not shown.
void DrawHud();
// The green "go" while the exit sign is shown and the level is not yet complete.
void DrawGoSign();
// The green "well" over the red "go" once the level is complete.
void DrawWellDoneSign();
// The health bar and, while alive, the crosshair: while a level is played and
// neither its message nor the pause is up.
void DrawHealthBar();
