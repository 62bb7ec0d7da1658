// Lights, fog and materials, read back from GL.
#include "gl_fixture.h"

#include <array>

namespace {

using Lights = GlTest;

// The -1 fill shows which elements GL wrote: scalar parameters such as the spot exponent fill only
// the first, so their callers read [0].
std::array<GLfloat, 4> light_value(GLenum light, GLenum what) {
    std::array<GLfloat, 4> v{-1, -1, -1, -1};
    glGetLightfv(light, what, v.data());
    return v;
}

std::array<GLfloat, 4> material(GLenum face, GLenum what) {
    std::array<GLfloat, 4> v{-1, -1, -1, -1};
    glGetMaterialfv(face, what, v.data());
    return v;
}

// The library counts lights from 1 and GL from 0, so GL_LIGHT0 + i is reported as i + 1, in
// ascending order.
std::vector<int> enabled_lights() {
    std::vector<int> on;
    for (int i = 0; i < Light_GetMaxID(); ++i)
        if (glIsEnabled(GL_LIGHT0 + i)) on.push_back(i + 1);
    return on;
}

TEST_F(Lights, EnableAndDisableByNumber) {
    const int count = Light_GetMaxID();
    ASSERT_GE(count, 3);
    Light_Enable(3);
    EXPECT_EQ(enabled_lights(), std::vector<int>{3});
    // Number 0 addresses all lights at once, for enabling here and for disabling below.
    Light_Enable(0);
    EXPECT_EQ(int(enabled_lights().size()), count);
    Light_Disable(3);
    EXPECT_EQ(int(enabled_lights().size()), count - 1);
    Light_Disable(0);
    EXPECT_TRUE(enabled_lights().empty());
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "lighting itself is an object flag";

    // Numbers past the driver's lights name nothing and reach no GL call.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The error flags were drained just above, so the glGetError below answers for these six calls
    // alone. Each takes a light number outside 1 ... count.
    Light_Enable(uint8_t(count + 1));
    Light_SetPosition(uint8_t(count + 1), 1, 2, 3, 1);
    Light_SetPosition(0, 1, 2, 3, 1);
    Light_SetMaterial(200, 1, 0xFFFFFF, 255);
    Light_SetExponent(uint8_t(count + 1), 2);
    Light_SetAttenuation(255, 0, 2);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(enabled_lights().empty());
}

TEST_F(Lights, PositionIsSetInEyeSpace) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Light_SetPosition(1, 0, 10, 0, 1);
    EXPECT_EQ(light_value(GL_LIGHT0, GL_POSITION), (std::array<GLfloat, 4>{0, 10, 0, 1}));
    // GL transforms a light position by the modelview matrix current at the call: (0, 10, 0) moved
    // by (1, 2, 3) is stored as (1, 12, 3). Light 1 was set under the identity and kept its
    // numbers. A light fixed in the world therefore has to be placed after the camera is set.
    glTranslatef(1, 2, 3);
    Light_SetPosition(2, 0, 10, 0, 1);
    EXPECT_EQ(light_value(GL_LIGHT1, GL_POSITION), (std::array<GLfloat, 4>{1, 12, 3, 1}));
}

TEST_F(Lights, ColoursExponentAndAttenuation) {
    // The second argument picks ambient (0), diffuse (1) or specular (2). Colours are 0xBBGGRR, so
    // 0x0000FF is red, and alpha comes separately: 51 / 255 = 0.2.
    Light_SetMaterial(2, 0, 0x0000FF, 255);
    Light_SetMaterial(2, 1, 0x00FF00, 51);
    Light_SetMaterial(2, 2, 0xFF0000, 0);
    Light_SetMaterial(2, 3, 0xFFFFFF, 255); // not a colour of a light
    EXPECT_EQ(light_value(GL_LIGHT1, GL_AMBIENT), (std::array<GLfloat, 4>{1, 0, 0, 1}));
    EXPECT_EQ(light_value(GL_LIGHT1, GL_DIFFUSE), (std::array<GLfloat, 4>{0, 1, 0, 0.2f}));
    EXPECT_EQ(light_value(GL_LIGHT1, GL_SPECULAR), (std::array<GLfloat, 4>{0, 0, 1, 0}));

    Light_SetExponent(2, 12.5f);
    EXPECT_EQ(light_value(GL_LIGHT1, GL_SPOT_EXPONENT)[0], 12.5f);
    struct Case {
        uint8_t kind;
        GLenum what;
    };
    const Case kinds[] = {
        {0, GL_CONSTANT_ATTENUATION}, {1, GL_LINEAR_ATTENUATION}, {2, GL_QUADRATIC_ATTENUATION}};
    for (const Case& c : kinds) {
        // Each kind gets its own value (0.5, 1.5, 2.5), so a write to the wrong parameter would
        // show.
        Light_SetAttenuation(2, c.kind, 0.5f + c.kind);
        EXPECT_EQ(light_value(GL_LIGHT1, c.what)[0], 0.5f + c.kind);
    }
    // Kind 3 is no attenuation; the 9 must not turn up in any of the three parameters.
    Light_SetAttenuation(2, 3, 9);
    for (const Case& c : kinds) EXPECT_NE(light_value(GL_LIGHT1, c.what)[0], 9.0f);
}

TEST_F(Lights, FogModesColourDensityAndRange) {
    auto mode = [] {
        GLint m = 0;
        glGetIntegerv(GL_FOG_MODE, &m);
        return m;
    };
    auto value = [](GLenum what) {
        GLfloat v[4] = {-1, -1, -1, -1};
        glGetFloatv(what, v);
        return std::array<GLfloat, 4>{v[0], v[1], v[2], v[3]};
    };
    // The linear mode chosen here does not survive Fog_Enable, which goes back to GL_EXP. Another
    // mode has to be set after enabling, as FogTintsDistantPixels does.
    Fog_SetMode(2);
    Fog_Enable(); // always exponential, with the stored density and colour
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(mode(), GL_EXP);
    EXPECT_EQ(value(GL_FOG_DENSITY)[0], 0.1f);
    EXPECT_EQ(value(GL_FOG_COLOR), (std::array<GLfloat, 4>{0.9f, 0.9f, 1.0f, 0}));

    // Numbers above 2 count as linear, like 7 here. Mode 0 comes last so that GL_EXP is seen as a
    // change from GL_LINEAR.
    for (auto [m, expected] :
         {std::pair<uint8_t, GLint>{1, GL_EXP2}, {2, GL_LINEAR}, {7, GL_LINEAR}, {0, GL_EXP}}) {
        Fog_SetMode(m);
        EXPECT_EQ(mode(), expected) << int(m);
    }
    Fog_SetColor(0x888888);
    const float c = 0x88 / 255.0f;
    EXPECT_EQ(value(GL_FOG_COLOR), (std::array<GLfloat, 4>{c, c, c, 0}));
    Fog_SetDensity(0.25f);
    Fog_SetBeginEnd(5, 50);
    EXPECT_EQ(value(GL_FOG_START)[0], 5);
    EXPECT_EQ(value(GL_FOG_END)[0], 50);

    Fog_Disable();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    // These two calls go straight to GL, past the library's stored values, so that Fog_Enable has
    // something to put back.
    glFogf(GL_FOG_DENSITY, 0.7f);
    glFogfv(GL_FOG_COLOR, std::array<GLfloat, 4>{0, 0, 0, 0}.data());
    Fog_Enable(); // the stored values come back
    EXPECT_EQ(value(GL_FOG_DENSITY)[0], 0.25f);
    EXPECT_EQ(value(GL_FOG_COLOR), (std::array<GLfloat, 4>{c, c, c, 0}));
    Fog_Disable();
}

TEST_F(Lights, FogTintsDistantPixels) {
    Set3DMode(45);
    Fog_SetColor(0xFF0000); // blue
    Fog_Enable();
    Fog_SetMode(2);
    // The linear factor is (end - distance) / (end - start). At distance 20 that is (10 - 20) / 9,
    // which is negative and clamps to 0, so nothing of the white quad remains.
    Fog_SetBeginEnd(1, 10);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(-50, -50, -20); // beyond the end: all fog
    glVertex3f(50, -50, -20);
    glVertex3f(50, 50, -20);
    glVertex3f(-50, 50, -20);
    glEnd();
    Fog_Disable();
    EXPECT_EQ(pixel(32, 32), (Rgba{0, 0, 255, 255}));
}

TEST_F(Lights, MaterialsByKindAndFace) {
    // The arguments are kind, face, colour and alpha. For kind 4, shininess, the colour argument
    // carries the plain number, here 64.
    Obj_SetMaterial(4, 0, 64, 0);
    EXPECT_EQ(material(GL_FRONT, GL_SHININESS)[0], 64);
    // Face 0 is the front, 1 the back and 2 both, so this one call changes the diffuse colour on
    // both sides.
    Obj_SetMaterial(1, 2, 0xFF0000, 255);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), (std::array<GLfloat, 4>{0, 0, 1, 1}));
    EXPECT_EQ(material(GL_BACK, GL_DIFFUSE), (std::array<GLfloat, 4>{0, 0, 1, 1}));
    Obj_SetMaterial(3, 1, 0x00FF00, 255);
    EXPECT_EQ(material(GL_BACK, GL_EMISSION), (std::array<GLfloat, 4>{0, 1, 0, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_EMISSION), (std::array<GLfloat, 4>{0, 0, 0, 1}));
    Obj_SetMaterial(0, 0, 0x0000FF, 0);
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), (std::array<GLfloat, 4>{1, 0, 0, 0}));
    Obj_SetMaterial(2, 3, 0xFFFFFF, 255); // no such face
    Obj_SetMaterial(5, 0, 0xFFFFFF, 255); // no such kind
    // Kind 2 is specular, but face 3 does not exist, so the front keeps GL's initial black with
    // alpha 1.
    EXPECT_EQ(material(GL_FRONT, GL_SPECULAR), (std::array<GLfloat, 4>{0, 0, 0, 1}));

    Obj_ResetMaterial();
    // White is the library's own reset value; GL itself starts with 0.2 for ambient and 0.8 for
    // diffuse.
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_SPECULAR), (std::array<GLfloat, 4>{0, 0, 0, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_EMISSION), (std::array<GLfloat, 4>{0, 0, 0, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_SHININESS)[0], 0);
    // This blue is left from the kind 1 call for both faces above.
    EXPECT_EQ(material(GL_BACK, GL_DIFFUSE), (std::array<GLfloat, 4>{0, 0, 1, 1}))
        << "the reset is for the front only";
}

} // namespace
