/*
 * Switches sphere-mapped texture coordinates on and off directly in GL, and draws billboards that
 * open and close their own object state but leave blend mode and depth writes to the caller.
 */
#include "draw.h"

#include "world/base.h"

namespace render {

void SphereMap(bool on) {
    if (on) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        // Eye-linear is OpenGL's initial mode, so this restores the default.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    }
}

void Billboard(const std::string& texture, uint32_t colour, uint8_t alpha, float x, float y,
               float z, float w, float h, float d) {
    State(OBJ_TEXTURE | OBJ_BLEND, colour, alpha);
    Obj_BindTexture(TextureOf(texture));
    SBillBoard_Draw(x, y, z, w, h, d);
    Obj_End();
}

} // namespace render
