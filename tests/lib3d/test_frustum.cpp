// Frustum planes from the GL matrices, and the point, triangle, sphere and box
// tests against them.
#include "gl_fixture.h"

#include <cmath>
#include <numbers>

namespace {

struct Frustum : GlTest {
    Frustum() : GlTest(64, 48) {}
    TFrustum f{};
};

// The cube -1 ... 1 on every axis, written by hand so that plane values are exact.
TFrustum unit_cube() {
    TFrustum f{};
    f.Planes[FRUSTUM_RIGHT] = {-1, 0, 0, 1};
    f.Planes[FRUSTUM_LEFT] = {1, 0, 0, 1};
    f.Planes[FRUSTUM_BOTTOM] = {0, 1, 0, 1};
    f.Planes[FRUSTUM_TOP] = {0, -1, 0, 1};
    f.Planes[FRUSTUM_FAR] = {0, 0, 1, 1};
    f.Planes[FRUSTUM_NEAR] = {0, 0, -1, 1};
    return f;
}

TEST_F(Frustum, PlanesOfTheDefaultViewInTheirOrder) {
    Set3DMode(45);
    Cam3D_Set(nullptr);
    Frustum_Calc(&f);
    for (const TPlane& p : f.Planes)
        EXPECT_NEAR(std::sqrt(p.A * p.A + p.B * p.B + p.C * p.C), 1, 1e-6);

    // Half-angles of the view: 22.5 degrees up and down, wider sideways.
    const double vertical = 22.5 * std::numbers::pi / 180;
    const double horizontal = std::atan(std::tan(vertical) * 64 / 48);
    struct Expected {
        int index;
        double a, b, c, d;
    };
    const Expected expected[] = {
        {FRUSTUM_RIGHT, -std::cos(horizontal), 0, -std::sin(horizontal), 0},
        {FRUSTUM_LEFT, std::cos(horizontal), 0, -std::sin(horizontal), 0},
        {FRUSTUM_BOTTOM, 0, std::cos(vertical), -std::sin(vertical), 0},
        {FRUSTUM_TOP, 0, -std::cos(vertical), -std::sin(vertical), 0},
        {FRUSTUM_FAR, 0, 0, 1, 100},
        {FRUSTUM_NEAR, 0, 0, -1, -0.1},
    };
    for (const Expected& e : expected) {
        const TPlane& p = f.Planes[e.index];
        EXPECT_NEAR(p.A, e.a, 1e-5) << "plane " << e.index;
        EXPECT_NEAR(p.B, e.b, 1e-5) << "plane " << e.index;
        EXPECT_NEAR(p.C, e.c, 1e-5) << "plane " << e.index;
        EXPECT_NEAR(p.D, e.d, 2e-4) << "plane " << e.index;
    }
}

TEST_F(Frustum, PointsAgainstTheDefaultView) {
    Set3DMode(45);
    Cam3D_Set(nullptr);
    Frustum_Calc(&f);
    struct Case {
        TVector3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, -1}, true},     {{0, 0, 1}, false},      {{0, 0, -0.05f}, false}, // before near
        {{0, 0, -99}, true},    {{0, 0, -101}, false},   {{3, 0, -5}, false},     // right of view
        {{-2.5f, 0, -5}, true}, {{0, -2.5f, -5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frustum_PointIn(&f, c.p.X, c.p.Y, c.p.Z), c.inside)
            << c.p.X << ", " << c.p.Y << ", " << c.p.Z;
        EXPECT_EQ(Frustum_VertexIn(&f, &c.p), c.inside);
    }
}

TEST_F(Frustum, TheCameraMovesThePlanes) {
    Set3DMode(45);
    TCamera3D* cam = Cam3D_Create();
    cam->Pos = {10, 0, 0};
    cam->View = {20, 0, 0}; // looking down +X
    Cam3D_Set(cam);
    Frustum_Calc(&f);
    EXPECT_TRUE(Frustum_PointIn(&f, 15, 0, 0));
    EXPECT_FALSE(Frustum_PointIn(&f, 5, 0, 0));
    EXPECT_FALSE(Frustum_PointIn(&f, 0, 0, -5));
    EXPECT_TRUE(Frustum_SphereIn(&f, 15, 0, 8, 5));
    Cam3D_Free(&cam);
}

TEST_F(Frustum, BoundariesAreExact) {
    const TFrustum cube = unit_cube();
    // On a plane: a point is inside, a zero-size box is not.
    EXPECT_TRUE(Frustum_PointIn(&cube, 0, 0, 1));
    EXPECT_FALSE(Frustum_BoxIn(&cube, 0, 0, 1, 0, 0, 0));
    EXPECT_TRUE(Frustum_BoxIn(&cube, 0, 0, 1, 0, 0, 0.25f));
    // A sphere whose centre is exactly R behind a plane is outside.
    EXPECT_FALSE(Frustum_SphereIn(&cube, 1.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Frustum_SphereIn(&cube, 1.499f, 0, 0, 0.5f));
    EXPECT_FALSE(Frustum_SphereIn(&cube, 0, -3, 0, 2));
    EXPECT_TRUE(Frustum_SphereIn(&cube, 0, -2.999f, 0, 2));
    // The last plane rejects too, not just the first.
    EXPECT_FALSE(Frustum_PointIn(&cube, 0, 0, 1.001f));
    EXPECT_FALSE(Frustum_BoxIn(&cube, 0, 0, 3, 1, 1, 1));
    EXPECT_TRUE(Frustum_BoxIn(&cube, 0, 0, 0, 5, 5, 5)) << "a box around the whole frustum";
}

TEST_F(Frustum, TrianglesAndBoxesAreOutOnlyBehindOnePlane) {
    const TFrustum cube = unit_cube();
    struct Case {
        TVector3 a, b, c;
        bool inside;
    };
    const Case cases[] = {
        {{2, 0, 0}, {3, 1, 0}, {2, -1, 0}, false},  // all behind the right plane
        {{2, 0, 0}, {3, 1, 0}, {0.5f, 0, 0}, true}, // the last corner is inside
        {{1, 0, 0}, {3, 1, 0}, {2, -1, 0}, true},   // a corner on the plane passes
        {{2, 2, 0}, {-2, 2, 0}, {0, 3, 0}, false},  // above the top plane
        {{3, 0, 0}, {-3, 0, 0}, {0, 0, 5}, true},   // straddles: passes every plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frustum_TriangleIn(&cube, &c.a, &c.b, &c.c), c.inside)
            << c.a.X << " " << c.b.X << " " << c.c.X;
    EXPECT_FALSE(Frustum_BoxIn(&cube, 1.8f, 0, 0, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Frustum_BoxIn(&cube, 1.4f, 0, 0, 0.5f, 0.5f, 0.5f)) << "reaches in by 0.1";
}

TEST_F(Frustum, AZeroNormalPlaneRejectsNothing) {
    // A projection without a far limit: its far plane has no normal.
    const float n = 0.1f;
    const float f44 = 1 / std::tan(22.5f * std::numbers::pi_v<float> / 180);
    const GLfloat infinite[16] = {f44, 0, 0, 0, 0, f44, 0, 0, 0, 0, -1, -1, 0, 0, -2 * n, 0};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(infinite);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Frustum_Calc(&f);
    for (const TPlane& p : f.Planes) {
        EXPECT_FALSE(std::isnan(p.A) || std::isnan(p.B) || std::isnan(p.C) || std::isnan(p.D));
    }
    const TPlane far = f.Planes[FRUSTUM_FAR];
    EXPECT_EQ(far.A, 0);
    EXPECT_EQ(far.B, 0);
    EXPECT_EQ(far.C, 0);
    EXPECT_EQ(far.D, 1);
    EXPECT_TRUE(Frustum_PointIn(&f, 0, 0, -1e6f));
    EXPECT_TRUE(Frustum_BoxIn(&f, 0, 0, -1e6f, 1, 1, 1));
    EXPECT_TRUE(Frustum_SphereIn(&f, 0, 0, -1e6f, 1));
    EXPECT_FALSE(Frustum_PointIn(&f, 0, 0, 1)) << "the other planes still cull";

    // A zero matrix: no plane has a direction, nothing is culled.
    const GLfloat zero[16] = {};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(zero);
    glMatrixMode(GL_MODELVIEW);
    Frustum_Calc(&f);
    EXPECT_TRUE(Frustum_BoxIn(&f, 5, 5, 5, 1, 1, 1));
}

} // namespace
