// PENDING: console (owned by the graphics helper).
#include "internal.h"
bool nv::console_takes_input() { return false; }
bool nv::console_key(int32_t) { return false; }
void nv::console_text(const char*) {}
void nv::console_reset() {}
