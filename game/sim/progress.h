// Level-progress variables: generators, the exit and completion signs, the boss.
#pragma once

#include <cstdint>

extern bool LevelDone;     // no running generator "gen1" is left
extern int32_t Generators; // "gen1" objects at the last level check
extern bool GoSign;        // the "go" sign is shown
extern int32_t GoAlpha;    // its opacity, raised each game tick while shown
extern int32_t WellAlpha;  // opacity of the completion signs
extern bool BossFight;     // the boss was released in this level
