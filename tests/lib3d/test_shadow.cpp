// Planar stencil shadows: which lights cast, where the shadows fall, and what the
// callbacks' own object calls do meanwhile.
#include "gl_fixture.h"

#include <cmath>
#include <vector>

namespace {

// Looking straight down on the ground y = 0 with an orthographic view of
// -4 ... 4: world (x, z) lands on pixel (32 + 8x, 32 + 8z).
struct Shadow : GlTest {
    void SetUp() override {
        GlTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);
        glEnable(GL_DEPTH_TEST);
        // Lights 1-3 shine past a caster at height 1 from height 2, so each shadow
        // is the caster doubled, two units off the origin.
        Light_SetPosition(1, 2, 2, 0, 1);  // shadow around x = -2
        Light_SetPosition(2, -2, 2, 0, 1); // shadow around x = +2
        Light_SetPosition(3, 0, 2, 2, 1);  // shadow around z = -2
        Light_SetPosition(4, 0, 1, 0, 0);  // straight down: under the caster
        ground = solid_texture(0x404040);
        plane.Normal[1] = 1;
        plane.Spare[0][0] = 12345; // never read
        instance = this;
    }

    // The ground: dark grey where its first, textured pass stays (the shadows),
    // white where it is drawn again with its own flags, which do not texture.
    static void draw_ground() {
        Obj_Begin(OBJ_CULLFACE);
        instance->receiverCulls.push_back(glIsEnabled(GL_CULL_FACE));
        Obj_BindTexture(instance->ground);
        glColor3f(1, 1, 1);
        glNormal3f(0, 1, 0);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex3f(-4, 0, -4);
        glTexCoord2f(0, 1);
        glVertex3f(-4, 0, 4);
        glTexCoord2f(1, 1);
        glVertex3f(4, 0, 4);
        glTexCoord2f(1, 0);
        glVertex3f(4, 0, -4);
        glEnd();
        Obj_End();
    }
    // A square of half size 0.25 at height 1 over the origin.
    static void draw_caster() {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        Obj_Begin(OBJ_BLEND | OBJ_CULLFACE);
        instance->casterBlend.push_back(glIsEnabled(GL_BLEND) || glIsEnabled(GL_CULL_FACE));
        GLint inside = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &inside);
        instance->casterPushed.push_back(inside == depth + 1);
        glBegin(GL_QUADS);
        glVertex3f(-0.25f, 1, -0.25f);
        glVertex3f(-0.25f, 1, 0.25f);
        glVertex3f(0.25f, 1, 0.25f);
        glVertex3f(0.25f, 1, -0.25f);
        glEnd();
        Obj_End();
    }

    void draw(int32_t mask) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Shadow_ToPlane(mask, draw_ground, draw_caster, &plane);
    }
    // Pixels inside the given world rectangles must be grey, every other one white.
    struct Rect {
        float x, z, half_x, half_z;
    };
    void expect_shadows(std::vector<Rect> rects) {
        const auto all = pixels();
        int wrong = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float wx = (x + 0.5f - 32) / 8, wz = (y + 0.5f - 32) / 8;
                bool shadowed = false;
                for (const Rect& r : rects)
                    shadowed |= std::abs(wx - r.x) < r.half_x && std::abs(wz - r.z) < r.half_z;
                const Rgba expected =
                    shadowed ? Rgba{0x40, 0x40, 0x40, 255} : Rgba{255, 255, 255, 255};
                if (all[size_t(y * width_ + x)] != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is "
                                  << all[size_t(y * width_ + x)] << ", expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }

    static inline Shadow* instance = nullptr;
    const TTexture* ground = nullptr;
    TShadowPlane plane{};
    std::vector<bool> receiverCulls, casterBlend, casterPushed;
};

TEST_F(Shadow, MaskSelectsTheLights) {
    draw(2);
    shot("shadow_mask_2");
    expect_shadows({{2, 0, 0.5f, 0.5f}});
    draw(5);
    shot("shadow_mask_5");
    expect_shadows({{-2, 0, 0.5f, 0.5f}, {0, -2, 0.5f, 0.5f}});
    draw(8);
    expect_shadows({{0, 0, 0.25f, 0.25f}}); // a directional light keeps the size
    draw(0);
    expect_shadows({});
}

TEST_F(Shadow, BitsBeyondTheLightsAreIgnored) {
    const int lights = Light_GetMaxID();
    ASSERT_LT(lights, 31);
    // Lights past 4 were never placed: at (0, 0, 0, 0) their shadow is a point.
    draw(int32_t(0xFFFFFFFFu << lights) | 2);
    expect_shadows({{2, 0, 0.5f, 0.5f}});
    draw(-1);
    expect_shadows(
        {{-2, 0, 0.5f, 0.5f}, {2, 0, 0.5f, 0.5f}, {0, -2, 0.5f, 0.5f}, {0, 0, 0.25f, 0.25f}});
}

TEST_F(Shadow, CallbacksKeepTheirMatricesButNotTheirFlags) {
    draw(3);
    // The receiver runs twice: first in the shadow pass, then normally.
    EXPECT_EQ(receiverCulls, (std::vector<bool>{false, true}));
    EXPECT_EQ(casterBlend, (std::vector<bool>{false, false}));
    EXPECT_EQ(casterPushed, (std::vector<bool>{true, true}));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    // After the pass the flags work again.
    Obj_Begin(OBJ_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    Obj_End();
}

TEST_F(Shadow, PositionsSurviveAnotherInit) {
    VX3D_Init();
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);
    draw(2);
    expect_shadows({{2, 0, 0.5f, 0.5f}});
}

TEST_F(Shadow, ATiltedPlaneUsesItsNormalAndPoint) {
    // The same ground described by another point on it: only N and Q count.
    plane.Point[0] = 3;
    plane.Point[2] = -1;
    plane.Point[3] = 99;
    plane.Normal[3] = 99;
    draw(2);
    expect_shadows({{2, 0, 0.5f, 0.5f}});

    // A light far along (1, 1, 0) throws the caster (x from -0.25 to 0.25 at y = 1)
    // along (-1, -1, 0): onto the ground at x - 1, onto the plane 2y = x, through
    // (2, 1, 7), at 2x - 2. Seen from above, that shadow is twice as wide.
    Light_SetPosition(5, 1, 1, 0, 0);
    draw(16);
    expect_shadows({{-1, 0, 0.25f, 0.25f}});
    const float n = 1 / std::sqrt(5.0f);
    plane.Normal[0] = -n;
    plane.Normal[1] = 2 * n;
    plane.Point[0] = 2;
    plane.Point[1] = 1;
    plane.Point[2] = 7;
    draw(16);
    shot("shadow_tilted");
    expect_shadows({{-2, 0, 0.5f, 0.25f}});
}

} // namespace
