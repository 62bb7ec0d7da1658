// PENDING: bitmap fonts (owned by the graphics helper).
#include "internal.h"
void nv::fonts_reset() {}
