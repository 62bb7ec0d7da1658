// Small drawing steps the frame, the world and the particles share. Private to
// render/.
#pragma once

#include <navro.h>
#include <navro3d.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace render {

// Round half to even, as the game's drawing rounds (25.5 gives 26, 24.5 gives 24).
inline int32_t RoundEven(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

inline bool Begins(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

inline void DepthWrites(bool on) {
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// Additive blending for glows and halos; off goes back to normal blending.
inline void Glow(bool on) {
    FX_SetBlendMode(on ? FX_BLEND_ADD : FX_BLEND_NORMAL);
}

// Obj_Begin with a colour: the render state of one drawn piece.
inline void State(int32_t flags, uint32_t colour, uint8_t alpha) {
    Obj_Begin(flags);
    Obj_SetColor(colour, alpha);
}

// Chrome look: texture coordinates generated from the view.
void SphereMap(bool on);

// A textured camera-facing quad of the named texture, in its own render state.
void Billboard(const std::string& texture, uint32_t colour, uint8_t alpha, float x, float y,
               float z, float w, float h, float d);

} // namespace render
