// Primitives, sky box and sky sphere, billboards.
#include "gl_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// An orthographic view of -4 ... 4 on every axis, so window positions map back to
// object positions: x = wx / 8 - 4 on a 64-pixel screen.
struct Primitives : GlTest {
    void SetUp() override {
        GlTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Near -4 and far 4 put object z = 4 at depth 0 and z = -4 at depth 1, so larger z is
        // nearer the viewer.
        glOrtho(-4, 4, -4, 4, -4, 4);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The three conversions hold while the modelview matrix is the identity set above: window x 48
    // gives 48 / 8 - 4 = 2, and depth 0.25 gives z = 2.
    static float object_x(const FeedbackVertex& v) { return v.x / 8 - 4; }
    static float object_y(const FeedbackVertex& v) { return v.y / 8 - 4; }
    static float object_z(const FeedbackVertex& v) { return 4 - 8 * v.z; } // depth 0 ... 1
};

TEST_F(Primitives, PlaneCornersCarryTheTextureExtent) {
    Obj_BindTexture(solid_texture(0xFFFFFF, 0.5f, 0.25f));
    const auto polygons = feedback([] { Pr3D_Plane(2, 1); });
    // Each corner's texture coordinate, by position.
    std::map<std::pair<int, int>, std::pair<float, float>> seen;
    // Rounding the position makes a corner shared by several polygons one key. The plane's
    // arguments are half sizes: 2 and 1 give corners at x = -2 and 2, y = -1 and 1.
    for (const auto& p : polygons)
        for (const auto& v : p.corners)
            seen[{int(std::lround(object_x(v))), int(std::lround(object_y(v)))}] = {v.tex[0],
                                                                                    v.tex[1]};
    const std::map<std::pair<int, int>, std::pair<float, float>> expected = {
        {{-2, -1}, {0, 0}}, {{2, -1}, {0.5f, 0}}, {{2, 1}, {0.5f, 0.25f}}, {{-2, 1}, {0, 0.25f}}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Primitives, SphereSegmentsAndRings) {
    struct Case {
        float radius;
        int32_t detail;
        int segments;
    };
    // The sign of either argument does not matter, and the detail goes up to the next power of
    // two: 20 gives 32 segments, 3 gives 4, and -8 stays at 8. Detail 0 and 1 both give one
    // segment.
    const Case cases[] = {{-2, 20, 32}, {1.5f, -8, 8}, {1, 3, 4}, {1, 0, 1}, {1, 1, 1}};
    // Culled polygons do not reach the feedback buffer, so culling has to be off for the count to
    // include the far side.
    glDisable(GL_CULL_FACE);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << ", " << c.detail);
        const auto polygons = feedback([&] { Pr3D_Sphere(c.radius, c.detail); });
        // A strip of 2 (S + 1) vertices per ring is 2 S triangles; S / 2 rings.
        EXPECT_EQ(int(polygons.size()), (c.segments / 2) * 2 * c.segments);
        std::set<long> latitudes;
        for (const auto& p : polygons) {
            ASSERT_EQ(p.corners.size(), 3u);
            for (const auto& v : p.corners) {
                const float x = object_x(v), y = object_y(v), z = object_z(v);
                EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), std::fabs(c.radius), 2e-3);
                // Rounding to thousandths merges heights that differ by float noise, so the set
                // holds one entry per latitude.
                latitudes.insert(std::lround(y * 1000));
            }
        }
        // R rings are bounded by R + 1 latitudes, 17 for 32 segments. A sphere of one segment has
        // no corners, so the set is empty while the formula would ask for 1.
        if (c.segments > 1) {
            EXPECT_EQ(int(latitudes.size()), c.segments / 2 + 1);
        }
    }
}

TEST_F(Primitives, SphereTextureRunsFromTopToBottom) {
    Obj_BindTexture(solid_texture(0xFFFFFF, 1, 0.5f));
    const auto polygons = feedback([] { Pr3D_Sphere(1, 4); });
    for (const auto& p : polygons)
        for (const auto& v : p.corners) {
            const float y = object_y(v);
            // With 4 segments there are three latitudes, the two poles and one between them, so
            // these limits pick the corners at the poles and skip the rest.
            if (y > 0.999f) {
                EXPECT_NEAR(v.tex[1], 0, 1e-6) << "top: t = 0";
            }
            if (y < -0.999f) {
                EXPECT_NEAR(v.tex[1], 0.5f, 1e-6) << "bottom: t = V";
            }
        }
}

// Lit from the viewer with back faces culled, every face a solid shows must
// face outwards both by its winding and by its normal.
TEST_F(Primitives, SolidsFaceOutwards) {
    struct Case {
        const char* name;
        void (*draw)();
        std::vector<std::pair<int, int>> pixels; // must be brightly lit
    };
    const Case cases[] = {
        {"cube", [] { Pr3D_Cube(1.5f, 1.5f, 1.5f); }, {{32, 32}}},
        {"cube_turned",
         [] {
             // GL multiplies on the right, so the cube turns about y first and then tips its top
             // towards the viewer. The three pixels lie on the top and on two sides.
             glRotatef(30, 1, 0, 0);
             glRotatef(40, 0, 1, 0);
             Pr3D_Cube(1.5f, 1.5f, 1.5f);
         },
         {{32, 20}, {22, 36}, {42, 38}}},
        {"pyramid_from_side", [] { Pr3D_Pyramid(2, 2, 2); }, {{32, 40}}},
        {"sphere", [] { Pr3D_Sphere(2.5f, 16); }, {{32, 32}, {20, 32}, {44, 32}, {32, 44}}},
    };
    const GLfloat towardsViewer[4] = {0, 0, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Removes the turn left by the cube_turned case. It comes before the light is placed,
        // because GL transforms a light position by the modelview matrix of that moment; rotations
        // inside draw() then move the solid and not the light.
        glLoadIdentity();
        Light_SetPosition(1, towardsViewer[0], towardsViewer[1], towardsViewer[2], 0);
        Light_SetMaterial(1, 0, 0x000000, 255); // no ambient: unlit faces stay dark
        Light_Enable(1);
        glEnable(GL_DEPTH_TEST);
        Obj_Begin(OBJ_LIGHTING | OBJ_CULLFACE);
        c.draw();
        Obj_End();
        Light_Disable(1);
        shot(std::string("primitives_") + c.name);
        // An inward winding is culled and an inward normal gets no light from the viewer's side,
        // so either mistake leaves the pixel dark.
        for (auto [x, y] : c.pixels) EXPECT_GT(pixel(x, y).r, 100) << x << ", " << y;
    }
}

TEST_F(Primitives, AxesAreUnlitAndKeepColourAndLighting) {
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glEnable(GL_LIGHTING);
    // The axes run along the border between two pixels (window coordinate 32); a width of 3 makes
    // them cover pixel 32 beside that border.
    glLineWidth(3);
    Pr3D_Axes(3);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 0.2f);
    EXPECT_FLOAT_EQ(c[3], 0.5f);
    glDisable(GL_LIGHTING);
    shot("primitives_axes");
    // Pixel 50 is x = 50 / 8 - 4 = 2.25, within the axis length of 3. Rows count from the top, so
    // row 14 is y = 4 - 14 / 8 = 2.25.
    EXPECT_EQ(pixel(50, 32), (Rgba{255, 0, 0, 255})) << "x to the right";
    EXPECT_EQ(pixel(32, 14), (Rgba{0, 255, 0, 255})) << "y up";

    glClear(GL_COLOR_BUFFER_BIT);
    Pr3D_AxesEx(3, false, true, false);
    EXPECT_EQ(pixel(50, 32), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(32, 14), (Rgba{0, 255, 0, 255}));
    // Z points at the viewer: seen end on, only its start point is under the eye.
    const auto z = feedback([] { Pr3D_AxesEx(3, false, false, true); });
    ASSERT_EQ(z.size(), 1u);
    EXPECT_NEAR(object_z(z[0].corners[1]), 3, 1e-3);
    EXPECT_FLOAT_EQ(z[0].corners[1].color[2], 1);
}

TEST_F(Primitives, PointAndLine) {
    const auto point = feedback([] { Pr3D_Point(1, 2, 3); });
    ASSERT_EQ(point.size(), 1u);
    EXPECT_NEAR(object_x(point[0].corners[0]), 1, 1e-4);
    const auto line = feedback([] { Pr3D_Line(-1, -1, 0, 2, 1, 0); });
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(line[0].corners.size(), 2u);
    EXPECT_NEAR(object_x(line[0].corners[1]), 2, 1e-4);
    EXPECT_NEAR(object_y(line[0].corners[1]), 1, 1e-4);
}

struct Sky : GlTest {};

TEST_F(Sky, BoxFacesLieWhereTheirTexturesSay) {
    const uint32_t colours[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    const TTexture* t[6];
    for (int i = 0; i < 6; ++i) t[i] = solid_texture(colours[i]);
    SkyBox_Create(t[0], t[1], t[2], t[3], t[4], t[5]);
    struct Look {
        const char* face;
        float angle, x, y; // turn of the view
        int texture;
    };
    // angle, x and y describe how the eye turns from looking along -Z: 90 degrees about x swings
    // it up to +Y. texture is the position of the face's argument in SkyBox_Create.
    const Look looks[] = {
        {"z-", 0, 0, 1, 0},   {"z+", 180, 0, 1, 1}, {"y+", 90, 1, 0, 2},
        {"y-", -90, 1, 0, 3}, {"x-", 90, 0, 1, 4},  {"x+", -90, 0, 1, 5},
    };
    Set3DMode(90);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.face);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glRotatef(-l.angle, l.x, l.y, 0); // turning the view the other way
        SkyBox_Draw();
        const Rgba c = pixel(32, 32);
        // Packs red into the lowest byte, the order solid_texture takes: 0x0000FF is red.
        const uint32_t rgb = c.r | c.g << 8 | c.b << 16;
        EXPECT_EQ(rgb, colours[l.texture]);
    }
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, t[3]->ID);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Sky, DrawingLeavesTheDepthBufferCleared) {
    SkyBox_Create(solid_texture(0x0000FF), solid_texture(0x0000FF), solid_texture(0x0000FF),
                  solid_texture(0x0000FF), solid_texture(0x0000FF), solid_texture(0x0000FF));
    SkySphere_Create(solid_texture(0x00FF00));
    Set3DMode(60);
    for (void (*draw)() : {SkyBox_Draw, SkySphere_Draw}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        glScalef(50, 50, 50); // a sky far beyond what follows
        draw();
        glPopMatrix();
        EXPECT_EQ(depth(32, 32), 1.0f);
        EXPECT_EQ(depth(0, 63), 1.0f);
        glColor3f(1, 1, 1);
        glPushMatrix();
        glTranslatef(0, 0, -90); // behind the sky's surface, still drawn over it
        Pr3D_Plane(5, 5);
        glPopMatrix();
        EXPECT_EQ(pixel(32, 32), (Rgba{255, 255, 255, 255}));
        EXPECT_NE(pixel(10, 10), (Rgba{0, 0, 0, 255})) << "the sky itself was drawn";
    }
    // The sphere's texture shows at the screen centre too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SkySphere_Draw();
    shot("sky_sphere");
    EXPECT_EQ(pixel(32, 32), (Rgba{0, 255, 0, 255}));
}

// The largest texture coordinates among the corners a draw produced.
std::pair<float, float> largest_tex_coords(const std::vector<FeedbackPolygon>& polygons) {
    // If nothing was drawn these start values are returned, and the comparison with an extent
    // fails instead of passing by chance.
    float s = -1e9f, t = -1e9f;
    for (const auto& p : polygons)
        for (const auto& v : p.corners) {
            s = std::max(s, v.tex[0]);
            t = std::max(t, v.tex[1]);
        }
    return {s, t};
}

TEST_F(Sky, SphereCoordinatesRunToItsOwnTextureExtent) {
    // The whole unit sphere inside the clip volume, so no corner is clipped.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL clips to -1 ... 1 on each axis here. Clipping replaces outer corners with cut points and
    // interpolated coordinates, which could lose the largest values.
    glScalef(0.5f, 0.5f, 0.5f);
    // A smaller texture bound before must not shrink the sky's coordinates.
    Obj_BindTexture(solid_texture(0xFFFFFF, 0.5f, 0.25f));
    struct Case {
        const char* name;
        const TTexture* texture;
        std::pair<float, float> extent;
    } cases[] = {
        {"the sky texture's extent", solid_texture(0x00FF00, 0.75f, 0.5f), {0.75f, 0.5f}},
        {"no texture: 1 x 1", nullptr, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkySphere_Create(c.texture);
        EXPECT_EQ(largest_tex_coords(feedback(SkySphere_Draw)), c.extent);
    }
    // Pr3D_Sphere still follows the bound texture.
    EXPECT_EQ(largest_tex_coords(feedback([] { Pr3D_Sphere(1, 8); })),
              (std::pair<float, float>(0.5f, 0.25f)));
}

TEST_F(Sky, DrawingLeavesTheCallersTextureBound) {
    const TTexture* own = solid_texture(0x0000FF);
    const TTexture* sky = solid_texture(0xFF0000);
    Obj_BindTexture(own);
    SkyBox_Create(sky, sky, sky, sky, sky, sky);
    SkySphere_Create(sky);
    auto bound = [] {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return GLuint(name);
    };
    EXPECT_EQ(bound(), own->ID) << "recording the lists binds nothing";
    Set3DMode(60);
    for (void (*draw)() : {SkyBox_Draw, SkySphere_Draw}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        EXPECT_EQ(bound(), own->ID);
        // What the caller draws next shows the caller's texture.
        Obj_Begin(OBJ_TEXTURE);
        // The texture is not bound again before this, so the billboard relies on the binding the
        // sky left. The caller's is red and the sky's blue, which makes a leftover sky texture
        // visible.
        SBillBoard_Draw(0, 0, -2, 0.5f, 0.5f, 0.5f);
        Obj_End();
        EXPECT_EQ(pixel(32, 32), (Rgba{255, 0, 0, 255}));
    }
}

struct BillBoard : GlTest {};

TEST_F(BillBoard, FacesTheCameraFromAnyDirection) {
    Set3DMode(45);
    TCamera3D* cam = Cam3D_Create();
    // The last eye is almost overhead; its z of 0.5 keeps the view direction from being exactly
    // vertical.
    const TVector3 eyes[] = {{0, 0, 10}, {10, 0, 0}, {-6, 5, 6}, {0, 9, 0.5f}};
    for (const TVector3& eye : eyes) {
        SCOPED_TRACE(testing::Message() << eye.X << " " << eye.Y << " " << eye.Z);
        glLoadIdentity();
        cam->Pos = eye;
        cam->View = {0, 0, 0};
        Cam3D_Set(cam);
        const auto quad = feedback([] { SBillBoard_Draw(0, 0, 0, 1, 1, 1); });
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& p : quad)
            for (const auto& v : p.corners) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
                EXPECT_NEAR(v.z, quad[0].corners[0].z, 1e-6) << "all corners at one depth";
            }
        EXPECT_NEAR(maxX - minX, maxY - minY, 0.01f) << "a square on screen";
        EXPECT_NEAR((minX + maxX) / 2, 32, 0.01f);
        EXPECT_NEAR((minY + maxY) / 2, 32, 0.01f);
    }
    Cam3D_Free(&cam);
}

TEST_F(BillBoard, AnimatedFramesPickTheirCell) {
    TTexture grid = *solid_texture(0xFFFFFF, 1, 0.5f);
    grid.FramesX = 4;
    grid.FramesY = 2;
    Obj_BindTexture(&grid);
    const float fu = 0.25f, fv = 0.25f;
    // The walk the frame numbers follow, written out as a loop for reference.
    auto cell = [&](int32_t frame) {
        // x is the column counted from 1 and y the row counted from the bottom, starting at the
        // top row. Frame 5: x 5 becomes 1 and y 2 becomes 1, giving (0.25, 0.25), the cell's upper
        // right corner. Widening to 64 bits first keeps the absolute value of the smallest int32_t
        // from overflowing.
        int64_t x = std::llabs(int64_t(frame)), y = grid.FramesY;
        // Frame 9 takes two steps to x = 1, y = 0; the wrap below then adds 2 rows, so it shows
        // the same cell as frame 1.
        while (x > grid.FramesX) {
            x -= grid.FramesX;
            --y;
        }
        while (y < 1) y += grid.FramesY;
        return std::pair<float, float>(float(x) * fu, float(y) * fv);
    };
    struct Case {
        int32_t frame;
        float s0, t0; // the cell's lower-left texture corner
    };
    const Case cases[] = {
        {1, 0, 0.25f},      {2, 0.25f, 0.25f},   {4, 0.75f, 0.25f}, {5, 0, 0},
        {8, 0.75f, 0},      {9, 0, 0.25f},       {-3, 0.5f, 0.25f}, {13, 0, 0},
        {0, -0.25f, 0.25f}, {1000001, 0, 0.25f}, {1000005, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The large frames are checked against the table alone. 1000001 is 250000 whole rows past
        // frame 1, an even number, so it falls on frame 1's cell; 1000005 is one row further.
        if (std::llabs(c.frame) < 100) {
            const auto [s1, t1] = cell(c.frame);
            EXPECT_FLOAT_EQ(s1 - fu, c.s0);
            EXPECT_FLOAT_EQ(t1 - fv, c.t0);
        }
        const auto quad = feedback([&] { ABillBoard_Draw(0, 0, -1, 0.5f, 0.5f, 0.5f, c.frame); });
        float s0 = 1e9f, t0 = 1e9f, s1 = -1e9f, t1 = -1e9f;
        for (const auto& p : quad)
            for (const auto& v : p.corners) {
                s0 = std::min(s0, v.tex[0]);
                t0 = std::min(t0, v.tex[1]);
                s1 = std::max(s1, v.tex[0]);
                t1 = std::max(t1, v.tex[1]);
            }
        EXPECT_FLOAT_EQ(s0, c.s0);
        EXPECT_FLOAT_EQ(t0, c.t0);
        EXPECT_FLOAT_EQ(s1, c.s0 + fu);
        EXPECT_FLOAT_EQ(t1, c.t0 + fv);
    }
    // An empty grid counts as one frame instead of dividing by zero.
    grid.FramesX = 0;
    const auto quad = feedback([] { ABillBoard_Draw(0, 0, -1, 0.5f, 0.5f, 0.5f, 7); });
    ASSERT_FALSE(quad.empty());
    EXPECT_FALSE(std::isnan(quad[0].corners[0].tex[0]));
}

} // namespace
