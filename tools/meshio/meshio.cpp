#include "meshio.h"
