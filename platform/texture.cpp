// PENDING: textures (owned by the graphics helper).
#include "internal.h"
void nv::textures_reset() {}
