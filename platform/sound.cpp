// PENDING: sound mixer (owned by the systems helper).
#include "internal.h"
void nv::sound_reset() {}
