#include "progress.h"

bool LevelDone = false;
int32_t Generators = 0;
bool GoSign = false;
int32_t GoAlpha = 0;
int32_t WellAlpha = 0;
bool BossFight = false;
