// PENDING: INI object (owned by the systems helper).
#include "internal.h"
void nv::ini_reset() {}
