// Vectors, cameras, projective texturing, and the screen <-> world conversions.
#include "gl_fixture.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_vector(TVector3 v, float x, float y, float z, float tolerance = 0) {
    EXPECT_NEAR(v.X, x, tolerance);
    EXPECT_NEAR(v.Y, y, tolerance);
    EXPECT_NEAR(v.Z, z, tolerance);
}

TEST(Vector, Arithmetic) {
    const TVector3 a = Vector_Get(1, -2, 4), b = Vector_Get(2, 4, -8);
    expect_vector(Vector_Add(a, b), 3, 2, -4);
    expect_vector(Vector_Sub(a, b), -1, -6, 12);
    expect_vector(Vector_Mul(a, b), 2, -8, -32);
    expect_vector(Vector_Div(a, b), 0.5f, -0.5f, -0.5f);
    expect_vector(Vector_AddV(a, 1), 2, -1, 5);
    expect_vector(Vector_SubV(a, 1), 0, -3, 3);
    expect_vector(Vector_MulV(a, -2), -2, 4, -8);
    expect_vector(Vector_Cross(Vector_Get(1, 0, 0), Vector_Get(0, 1, 0)), 0, 0, 1);
    expect_vector(Vector_Cross(a, b), -2 * -8 - 4 * 4, 4 * 2 - 1 * -8, 1 * 4 - -2 * 2);
}

TEST(Vector, DivVMultipliesByTheRoundedReciprocal) {
    const TVector3 a = Vector_Get(1.1f, -7.3f, 1e-3f);
    const TVector3 q = Vector_DivV(a, 4), m = Vector_MulV(a, 0.25f);
    EXPECT_TRUE(same_bits(q.X, m.X) && same_bits(q.Y, m.Y) && same_bits(q.Z, m.Z));
    // By 3 the float 1/3 is used, not an exact division.
    const float third = 1.0f / 3.0f;
    const TVector3 t = Vector_DivV(a, 3);
    EXPECT_TRUE(same_bits(t.X, a.X * third) && same_bits(t.Y, a.Y * third));
}

TEST(Vector, NormalizeGivesUnitLengthAndKeepsZero) {
    expect_vector(Vector_Normalize(Vector_Get(3, 0, -4)), 0.6f, 0, -0.8f, 1e-7f);
    const TVector3 n = Vector_Normalize(Vector_Get(1e-20f, 0, 0));
    EXPECT_FALSE(std::isnan(n.X)) << "a square that underflows counts as zero";
    expect_vector(Vector_Normalize(Vector_Get(0, 0, 0)), 0, 0, 0);
    const TVector3 big = Vector_Normalize(Vector_Get(1e6f, 2e6f, -3e6f));
    EXPECT_NEAR(big.X * big.X + big.Y * big.Y + big.Z * big.Z, 1, 1e-6);
}

struct Camera : GlTest {
    Camera() : GlTest(64, 48) {}
    void TearDown() override {
        Cam3D_Free(&cam);
        GlTest::TearDown();
    }
    TCamera3D* cam = Cam3D_Create();
};

TEST_F(Camera, CreateLooksDownMinusZAsFarAsTheClipDistance) {
    expect_vector(cam->Pos, 0, 0, 0);
    expect_vector(cam->View, 0, 0, -100);
    ZBuffer_SetDepth(0.1f, 250);
    TCamera3D* other = Cam3D_Create();
    expect_vector(other->View, 0, 0, -250);
    ZBuffer_SetDepth(0.1f, 100);
    Cam3D_Free(&other);
    EXPECT_EQ(other, nullptr);
}

TEST_F(Camera, TurnsUseTheOffsetTakenBeforeAnyTurn) {
    struct Case {
        float ax, ay, az;
        TVector3 view;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    const Case cases[] = {
        {0, quarter, 0, {1, 0, 0}},
        {quarter, 0, 0, {0, 1, 0}},
        {0, 0, quarter, {0, 0, -1}}, // about Z the offset along -Z does not move
        // X writes Z and Y, then Y overwrites Z from the same starting offset.
        {quarter, quarter, 0, {1, 1, 0}},
        {0, 0, 0, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        cam->Pos = {0, 0, 0};
        cam->View = {0, 0, -1};
        Cam3D_RotateRad(cam, c.ax, c.ay, c.az);
        expect_vector(cam->View, c.view.X, c.view.Y, c.view.Z, 1e-6f);
        expect_vector(cam->Pos, 0, 0, 0);
    }
    // Integer degrees through the engine's tables; about the eye, not the origin.
    cam->Pos = {5, 1, 2};
    cam->View = {5, 1, 1};
    Cam3D_RotateAng(cam, 0, 90, 0);
    expect_vector(cam->View, 6, 1, 2, 1e-6f);
    Cam3D_RotateAng(cam, 0, 0, 180);
    expect_vector(cam->View, 4, 1, 2, 1e-6f);
}

TEST_F(Camera, FlyAndStrafeMoveByTheUnnormalisedOffset) {
    cam->Pos = {1, 1, 1};
    cam->View = {1, 1, -3}; // length 4
    Cam3D_Fly(cam, 0.5f);
    expect_vector(cam->Pos, 1, 1, -1);
    expect_vector(cam->View, 1, 1, -5);

    cam->Pos = {0, 0, 0};
    cam->View = {0, 0, -1};
    Cam3D_Strafe(cam, 1);
    expect_vector(cam->Pos, -1, 0, 0);
    expect_vector(cam->View, -1, 0, -1);

    cam->Pos = {0, 0, 0};
    cam->View = {0, 5, 0}; // straight up: no horizontal side
    Cam3D_Strafe(cam, 1);
    expect_vector(cam->Pos, 0, 0, 0);
    expect_vector(cam->View, 0, 5, 0);

    cam->Pos = {0, 0, 0};
    cam->View = {2, 7, 0}; // sideways stays in the horizontal plane
    Cam3D_Strafe(cam, 1);
    expect_vector(cam->Pos, 0, 0, -2);
}

TEST_F(Camera, SetMultipliesTheLookAtWithoutLoadingIdentity) {
    cam->Pos = {0, 0, 5};
    cam->View = {0, 0, 0};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 0, 0);
    Cam3D_Set(cam);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_FLOAT_EQ(m[14], -5);

    glLoadIdentity();
    Cam3D_Set(nullptr); // the default camera: at the origin looking down -Z
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], i % 5 == 0 ? 1 : 0, 1e-6) << i;
}

TEST_F(Camera, FreeUnlinksAndLeavesOtherPointersAlone) {
    TCamera3D* a = Cam3D_Create();
    TCamera3D* b = Cam3D_Create();
    TCamera3D* c = Cam3D_Create();
    glLoadIdentity();
    b->Pos = {0, 0, 3};
    Cam3D_Set(b);
    TCamera3D* stale = b;
    Cam3D_Free(&b);
    EXPECT_EQ(b, nullptr);
    Cam3D_Free(&stale); // no longer in the list: only the pointer changes
    EXPECT_EQ(stale, nullptr);
    TCamera3D* none = nullptr;
    Cam3D_Free(&none);
    Cam3D_Free(nullptr);

    // The default camera took over; the cameras after b are still in the list
    // (the sanitizer build would see c leak or be freed twice otherwise).
    glLoadIdentity();
    Cam3D_Set(nullptr);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[14], 0, 1e-6);
    Cam3D_Free(&c);
    Cam3D_Free(&a);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(a, nullptr);
}

TEST_F(Camera, Get2DFlipsToATopLeftOrigin) {
    Set3DMode(45);
    Cam3D_Set(nullptr);
    TScreenPoint p{-1, -1};
    Obj_Get2D(&p, 0, 0, -5);
    EXPECT_EQ(p.X, 32);
    EXPECT_EQ(p.Y, 23) << "the centre of an even height is H/2 - 1 after the flip";

    // The far side of the screen, through the engine's rounding.
    const float halfHeight = 5 * std::tan(22.5f * std::numbers::pi_v<float> / 180);
    Obj_Get2D(&p, 0, halfHeight * 0.5f, -5);
    EXPECT_EQ(p.Y, 48 - 36 - 1);
}

TEST_F(Camera, Get3DAndGet2DRoundTripOverDrawnPixels) {
    Set3DMode(45);
    cam->Pos = {1, 2, 3};
    cam->View = {1, 2, -10};
    Cam3D_Set(cam);
    glBegin(GL_QUADS); // a wall at z = -4, filling the view
    glVertex3f(-50, -50, -4);
    glVertex3f(50, -50, -4);
    glVertex3f(50, 50, -4);
    glVertex3f(-50, 50, -4);
    glEnd();
    for (const TScreenPoint pixel :
         {TScreenPoint{32, 24}, TScreenPoint{5, 40}, TScreenPoint{60, 2}}) {
        TVector3 world{};
        Obj_Get3D(&world, pixel.X, pixel.Y);
        EXPECT_NEAR(world.Z, -4, 1e-3) << pixel.X << ", " << pixel.Y;
        TScreenPoint back{};
        Obj_Get2D(&back, world.X, world.Y, world.Z);
        EXPECT_EQ(back.X, pixel.X);
        EXPECT_EQ(back.Y, pixel.Y);
    }
}

TEST_F(Camera, Get3DOverAnEmptyPixelGivesTheFarPlane) {
    Set3DMode(45);
    Cam3D_Set(nullptr);
    TVector3 world{};
    Obj_Get3D(&world, 32, 24);
    EXPECT_NEAR(world.Z, -100, 0.05);
    // Outside the window nothing can be read: depth 0 gives the near plane.
    Obj_Get3D(&world, 1000, 1000);
    EXPECT_NEAR(world.Z, -0.1, 1e-3);
}

TEST_F(Camera, ProjectionFromTheEyeMapsTheTextureOntoTheScreen) {
    // Left half red, right half green; projected from the camera that looks at the
    // wall, the halves fall on the screen's halves.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    const TTexture* tex = texture_from(texels, 2, 2);
    Set3DMode(45);
    cam->Pos = {0, 0, 0};
    cam->View = {0, 0, -1};
    Cam3D_Set(cam);
    Obj_BindTexture(tex);
    glEnable(GL_TEXTURE_2D);
    Projection_Begin(cam);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_Q));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glBegin(GL_QUADS);
    glVertex3f(-50, -50, -6);
    glVertex3f(50, -50, -6);
    glVertex3f(50, 50, -6);
    glVertex3f(-50, 50, -6);
    glEnd();
    Projection_End();
    glDisable(GL_TEXTURE_2D);
    shot("camera_projection");
    EXPECT_EQ(pixel(8, 24), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(56, 24), (Rgba{0, 255, 0, 255}));

    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        EXPECT_FALSE(glIsEnabled(gen));
    glMatrixMode(GL_TEXTURE);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << i;
}

} // namespace
