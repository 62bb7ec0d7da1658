/*
 * Holds the shared View; ResetCamera needs its Camera already created.
 */
#include "view.h"

TView View;

void ResetCamera() {
    View.Camera->Pos = {0, 25, 10};
    View.Camera->View = {0, 3, 0};
}
