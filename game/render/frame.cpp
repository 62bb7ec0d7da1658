#include "frame.h"

#include "shell/settings.h"
#include "shell/shell.h"

#include <string>

void ResetCamera() {
    Camera->Pos = {0, 25, 10};
    Camera->View = {0, 3, 0};
}

void DrawFrame() {
    Set2DMode();
    if (ShowFps == 1)
        Text_Draw(Font, 10, 10, ("FPS: " + std::to_string(VX_GetFPS())).c_str(), 1.0f, 0, 255,
                  0xFFFFFF);
    Set2DMode();
    Console_Draw();
    if (FadeAlpha < 255) Pr2D_Rect(0, 0, ScreenWidth, ScreenHeight, 0, 255 - FadeAlpha, 1);
}
