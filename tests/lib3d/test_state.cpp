// The library's frame: VX3D_Init and the extension check, the error report,
// 2D and 3D modes, and the object calls (flags, matrices, colour, textures).
#include "gl_fixture.h"
#include "support/temp_dir.h"

#include <GL/glu.h>

#include <optional>
#include <string>

namespace {

using State = GlTest;

std::string log_text() {
    return VXT_LogText();
}

// The depth counts the current matrix, so it is 1 when nothing has been pushed.
GLint matrix_depth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// The sixteen values are in GL's column-major order: elements 0 to 3 are the first column and 12
// to 14 the translation. Each differing element is reported, since EXPECT_NEAR does not stop the
// loop.
void expect_matrix(GLenum which, const GLdouble expected[16], const char* what) {
    GLdouble m[16];
    glGetDoublev(which, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6) << what << " element " << i;
}

void expect_identity(GLenum which) {
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expect_matrix(which, identity, "identity");
}

// Logging on (to a scratch file) for the lifetime of the object.
struct LoggingOn {
    TempDir dir;
    LoggingOn() { LOG_SetFile((dir.path() / "log.txt").c_str()); }
    // The destructor body runs before dir is destroyed, so the log is closed while its directory
    // object still exists.
    ~LoggingOn() { LOG_SetFile(""); }
};

const GLenum kFlagCapabilities[] = {GL_TEXTURE_2D, GL_BLEND,         GL_ALPHA_TEST,   GL_LIGHTING,
                                    GL_CULL_FACE,  GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};

// The result follows the order of kFlagCapabilities, and the tests compare whole vectors, so an
// expected list must name its capabilities in that same order.
std::vector<GLenum> enabled_capabilities() {
    std::vector<GLenum> on;
    for (GLenum cap : kFlagCapabilities)
        if (glIsEnabled(cap)) on.push_back(cap);
    return on;
}

// Availability flags stay true once set, so the fallback case must meet the
// library before any initialisation with the driver's own extensions: its suite
// comes first here, and ctest runs every case in a process of its own.
struct WithoutMultitexture : GlTest {
    void SetUp() override {
        // This must come before the base set-up, or the first initialisation would see the
        // driver's real list. The full name does stand at the end, but the check stops at its
        // first occurrence, inside the longer word, and finds the extension missing.
        VXT_SetExtensionString("GL_EXT_other GL_ARB_multitexture_foo GL_ARB_multitexture");
        GlTest::SetUp();
    }
    void TearDown() override {
        VXT_SetExtensionString(nullptr);
        GlTest::TearDown();
    }
};

TEST_F(WithoutMultitexture, BindMTextureAndTheFlagDoNothing) {
    const TTexture* tex = solid_texture(0xFFFFFF, 0.5f, 0.25f);
    Obj_BindMTexture(tex, 0);
    // Starting from -1 tells a real answer of 0 from a query that wrote nothing.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The coordinates still go to unit 0 through plain glTexCoord2f, with the
    // extent of the last texture that Obj_BindTexture gave (none yet: 1 x 1).
    Obj_Enable(OBJ_MULTITEXTURE);
    // The plane's last corner stays behind as GL's current texture coordinate, so the extent can
    // be read without looking at pixels. A V of 1 rather than 0.25 shows that the ignored bind did
    // not pass on its extent either.
    Pr3D_Plane(1, 1);
    GLfloat st[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    EXPECT_FLOAT_EQ(st[0], 0);
    EXPECT_FLOAT_EQ(st[1], 1);
    Obj_Disable(OBJ_MULTITEXTURE);
}

TEST_F(State, ExtensionCheckLooksAtTheFirstOccurrenceOnly) {
    struct Case {
        const char* extensions;
        bool multitexture;
    };
    const Case cases[] = {
        {"GL_ARB_multitexture_foo GL_ARB_multitexture", false},
        {"GL_EXT_a GL_ARB_multitexture", true}, // last word, nothing after it
        {"GL_ARB_multitexture GL_EXT_a", true},
        {"XGL_ARB_multitexture", true}, // what comes before is not examined
        {"GL_ARB_multitexture  GL_EXT_a", true},
        {"GL_ARB_multitexturex GL_EXT_a", false},
        {"", false},
    };
    // The outcome of the check is read from the line that VX3D_Init logs, so logging has to stay
    // on for the whole loop.
    LoggingOn logging;
    for (const Case& c : cases) {
        VXT_SetExtensionString(c.extensions);
        VXT_ClearLog();
        VX3D_Init();
        const std::string expected =
            std::string("info: GL_ARB_multitexture: ") + (c.multitexture ? "TRUE" : "FALSE");
        EXPECT_NE(log_text().find(expected + "\n"), std::string::npos)
            << "extensions \"" << c.extensions << "\"; log:\n"
            << log_text();
    }
    // The replacement string outlives the fixture's objects, so it is taken back before the test
    // ends.
    VXT_SetExtensionString(nullptr);
}

TEST_F(State, StartAndQuitLinesOnlyWhileLogging) {
    VXT_ClearLog();
    VX3D_Init();
    VX3D_Quit();
    EXPECT_EQ(log_text(), "") << "logging is off";

    LoggingOn logging;
    VX3D_Init();
    VX3D_Quit();
    const std::string text = log_text();
    EXPECT_NE(text.find("info: Запуск NAVRO 3D v.0.62...\n"), std::string::npos) << text;
    // The pattern stops before the value because TRUE or FALSE depends on the driver.
    EXPECT_NE(text.find("info: GL_ARB_vertex_buffer_object: "), std::string::npos) << text;
    EXPECT_NE(text.find("info: Завершение работы NAVRO 3D v.0.62\n"), std::string::npos) << text;
}

TEST_F(State, ErrorReportFollowsTheBoxFlagAndTheLogSwitch) {
    // Shader_InitGLSL without its extension is a reporter we can trigger at will.
    const std::string text = "Видеокарта не поддерживает GL_ARB_shading_language_100";
    VXT_SetExtensionString("GL_EXT_a");
    VX3D_Init();
    struct Case {
        bool boxes, logging;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        if (c.boxes)
            VX_Enable(VX_ERROR_BOXES);
        else
            VX_Disable(VX_ERROR_BOXES);
        // The log file is open for one round of the loop at most. emplace builds the object in
        // place; assigning from a temporary would run the temporary's destructor and switch
        // logging off again.
        std::optional<LoggingOn> logging;
        if (c.logging) logging.emplace();
        VXT_ClearLog();
        EXPECT_FALSE(Shader_InitGLSL());
        const std::string log = log_text();
        // The headless message box writes "caption: text" to the engine's log.
        EXPECT_EQ(log.find("error: ОШИБКА!: " + text + "\n") != std::string::npos, c.boxes) << log;
        // This pattern cannot match the message box line, where the caption stands between "error:
        // " and the text. The two reports are therefore told apart even when both are in the log.
        EXPECT_EQ(log.find("error: " + text + "\n") != std::string::npos, c.logging) << log;
    }
    VXT_SetExtensionString(nullptr);
}

TEST_F(State, InitAppliesTheGlDefaults) {
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
    EXPECT_EQ(value, GL_NICEST);
    glGetIntegerv(GL_FOG_HINT, &value);
    EXPECT_EQ(value, GL_FASTEST) << "llvmpipe is not NVIDIA";
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    EXPECT_EQ(value, 1);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_AUTO_NORMAL));

    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    // Despite its name the function returns the number of lights, one more than the highest index.
    EXPECT_EQ(Light_GetMaxID(), lights);
    // These values differ from GL's own defaults, in which ambient is black, only light 0 has
    // white diffuse and specular, and the other lights have black. The loop therefore shows that
    // initialisation reached each light.
    for (GLint i = 0; i < lights; ++i) {
        GLfloat ambient[4], diffuse[4], specular[4];
        glGetLightfv(GL_LIGHT0 + i, GL_AMBIENT, ambient);
        glGetLightfv(GL_LIGHT0 + i, GL_DIFFUSE, diffuse);
        glGetLightfv(GL_LIGHT0 + i, GL_SPECULAR, specular);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(ambient[k], 1.0f);
            EXPECT_EQ(diffuse[k], 1.0f);
            EXPECT_EQ(specular[k], k == 3 ? 1.0f : 0.0f);
        }
    }
}

TEST_F(State, ObjectFlagsSwitchTheirCapabilities) {
    struct Case {
        int32_t flags;
        std::vector<GLenum> enabled;
    };
    // Flags combine by bit: 0x15 is 0x01 + 0x04 + 0x10, texture, blending and lighting. Bit 0x40
    // switches none of the capabilities watched here, so 0x44 shows blending alone, and 0x180 is
    // the two sphere map bits together.
    const Case cases[] = {
        {0x01, {GL_TEXTURE_2D}},
        {0x04, {GL_BLEND}},
        {0x05, {GL_TEXTURE_2D, GL_BLEND}},
        {0x08, {GL_ALPHA_TEST}},
        {0x0C, {GL_BLEND}}, // alpha test is left alone when blending comes with it
        {0x11, {GL_TEXTURE_2D, GL_LIGHTING}},
        {0x15, {GL_TEXTURE_2D, GL_BLEND, GL_LIGHTING}},
        {0x19, {GL_TEXTURE_2D, GL_ALPHA_TEST, GL_LIGHTING}},
        {0x25, {GL_TEXTURE_2D, GL_BLEND, GL_CULL_FACE}},
        {0x44, {GL_BLEND}},
        {0x180, {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const GLint depth = matrix_depth();
        Obj_Begin(c.flags);
        EXPECT_EQ(enabled_capabilities(), c.enabled);
        EXPECT_EQ(matrix_depth(), depth + 1);
        Obj_End();
        // An empty list is expected after every row, so each one starts from a clean state and
        // cannot hide behind what the row before it left on.
        EXPECT_EQ(enabled_capabilities(), std::vector<GLenum>{});
        EXPECT_EQ(matrix_depth(), depth);
    }

    // 0x0C neither enables nor disables alpha testing.
    glEnable(GL_ALPHA_TEST);
    Obj_Begin(0x0C);
    Obj_End();
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(State, SphereMapFlagsSetTheGenerationMode) {
    // GL starts with eye-linear generation, so finding the sphere map mode on both axes means the
    // flags set it, besides enabling the capability.
    Obj_Enable(OBJ_SPHEREMAP_S | OBJ_SPHEREMAP_T);
    GLint s = 0, t = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s);
    glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &t);
    EXPECT_EQ(s, GL_SPHERE_MAP);
    EXPECT_EQ(t, GL_SPHERE_MAP);
}

TEST_F(State, WireframeUsesTheChosenFaceAndDisableFillsBoth) {
    // GL answers this query with two values, front before back, so the array needs two elements.
    auto modes = [] {
        GLint m[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, m);
        return std::pair<GLint, GLint>(m[0], m[1]); // front, back
    };
    struct Case {
        uint8_t mode;
        std::pair<GLint, GLint> expected;
    };
    // The order of the rows matters: mode 5 is expected to show the face chosen by mode 0 just
    // before it. Placed after mode 2, it would have to expect lines on both faces.
    const Case cases[] = {
        {0, {GL_LINE, GL_FILL}},
        {5, {GL_LINE, GL_FILL}}, // unknown modes keep the previous face
        {1, {GL_FILL, GL_LINE}},
        {2, {GL_LINE, GL_LINE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Obj_SetWireFrameMode(c.mode);
        Obj_Enable(OBJ_WIREFRAME);
        EXPECT_EQ(modes(), c.expected);
        Obj_Disable(OBJ_WIREFRAME);
        EXPECT_EQ(modes(), (std::pair<GLint, GLint>(GL_FILL, GL_FILL)));
    }
}

TEST_F(State, CullAndShadeModes) {
    // Both setters take a uint8_t and return nothing, so one table can hold them as function
    // pointers, each with the GL query that shows its effect.
    struct Case {
        void (*set)(uint8_t);
        GLenum query;
        uint8_t mode;
        GLint expected;
    };
    const Case cases[] = {
        {Obj_SetCullFaceMode, GL_CULL_FACE_MODE, 0, GL_FRONT},
        {Obj_SetCullFaceMode, GL_CULL_FACE_MODE, 1, GL_BACK},
        {Obj_SetCullFaceMode, GL_CULL_FACE_MODE, 77, GL_BACK},
        {Obj_SetShadeMode, GL_SHADE_MODEL, 0, GL_SMOOTH},
        {Obj_SetShadeMode, GL_SHADE_MODEL, 1, GL_FLAT},
        {Obj_SetShadeMode, GL_SHADE_MODEL, 200, GL_FLAT},
    };
    for (const Case& c : cases) {
        c.set(c.mode);
        GLint value = 0;
        glGetIntegerv(c.query, &value);
        EXPECT_EQ(value, c.expected) << "mode " << int(c.mode);
    }
}

TEST_F(State, TwoDimensionalModeDrawsInPixelsFromTheTopLeft) {
    // Starting from 3D mode turns depth testing on and loads a perspective projection, so the
    // checks below show that Set2DMode undoes both.
    Set3DMode(45);
    Set2DMode();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    expect_identity(GL_MODELVIEW_MATRIX);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (float c : colour) EXPECT_EQ(c, 1.0f);

    glBegin(GL_QUADS); // pixels 10 ... 19 across, 40 ... 49 down
    glVertex2f(10, 40);
    glVertex2f(20, 40);
    glVertex2f(20, 50);
    glVertex2f(10, 50);
    glEnd();
    shot("state_2d");
    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // Two opposite corners inside the quad and a neighbour beyond each of its four sides pin the
    // edges to the pixel. The quad lies off centre on purpose: with the vertical axis flipped it
    // would cover rows 14 to 23 of the 64 instead of 40 to 49.
    EXPECT_EQ(pixel(10, 40), white);
    EXPECT_EQ(pixel(19, 49), white);
    EXPECT_EQ(pixel(9, 40), black);
    EXPECT_EQ(pixel(10, 39), black);
    EXPECT_EQ(pixel(20, 49), black);
    EXPECT_EQ(pixel(19, 50), black);

    // Depth testing stays off until asked for again.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    ZBuffer_SetActive(true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    ZBuffer_SetActive(false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(State, ThreeDimensionalModeUsesTheClipDistancesOfItsTime) {
    // The reference matrix is built on a pushed copy of the projection and popped again, so the
    // matrix under test is untouched. The lambda leaves GL_MODELVIEW as the current matrix mode.
    auto expected_perspective = [&](double fov, double zNear, double zFar) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(fov, double(width_) / height_, zNear, zFar);
        std::vector<GLdouble> m(16);
        glGetDoublev(GL_PROJECTION_MATRIX, m.data());
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return m;
    };
    glMatrixMode(GL_MODELVIEW);
    // The translation gives Set3DMode something to clear; otherwise the identity check could pass
    // without it doing anything.
    glTranslatef(1, 2, 3);
    Set3DMode(45);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    expect_identity(GL_MODELVIEW_MATRIX);
    // The vector returned by the lambda lives until the end of the whole statement, so its data()
    // pointer is valid during the call.
    expect_matrix(GL_PROJECTION_MATRIX, expected_perspective(45, 0.1, 100).data(), "3D");

    ZBuffer_SetDepth(1, 10);
    expect_matrix(GL_PROJECTION_MATRIX, expected_perspective(45, 0.1, 100).data(),
                  "unchanged until the next Set3DMode");
    Set3DMode(60);
    expect_matrix(GL_PROJECTION_MATRIX, expected_perspective(60, 1, 10).data(), "new depth");
    // The library keeps the distances for later Set3DMode calls, so the values seen at the start
    // are put back.
    ZBuffer_SetDepth(0.1f, 100);
}

TEST_F(State, ZBufferClearClearsDepthOnly) {
    // The clear colour is neither black nor white, so a ZBuffer_Clear that also wiped colour would
    // leave dark red instead of the quad's white.
    glClearColor(0.5f, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Set3DMode(45);
    glBegin(GL_QUADS);
    // At distance 5 a 45 degree view reaches about 2.07 up and down, so a half size of 10 covers
    // the whole window, including the sampled pixel.
    glVertex3f(-10, -10, -5);
    glVertex3f(10, -10, -5);
    glVertex3f(10, 10, -5);
    glVertex3f(-10, 10, -5);
    glEnd();
    EXPECT_LT(depth(32, 32), 1.0f);
    ZBuffer_Clear();
    EXPECT_EQ(depth(32, 32), 1.0f);
    EXPECT_EQ(pixel(32, 32), (Rgba{255, 255, 255, 255}));
}

TEST_F(State, Move2DPlacesObjectsOnScreenPixels) {
    struct Case {
        int32_t x, y;
        float z;
        TCamera2D camera;
        float scaleX, scaleY;
        float tx, ty, tz;
    };
    // The screen is 64 x 64, so the aspect factor H / W is 1.
    const Case cases[] = {
        {32, 32, 0, {0, 0, 0}, 1, 1, 0, 0, 0},
        {0, 0, 0, {0, 0, 0}, 1, 1, -0.5f, 0.5f, 0},
        {48, 16, 2, {0, 0, 0}, 1, 1, 2 * 0.25f, 2 * 0.25f, -0.908f * 2},
        {48, 16, 0, {16, 16, 1}, 1, 1, 0, 0.5f, 0},      // camera applied
        {48, 16, 0, {16, 16, 0}, 1, 1, 0.25f, 0.25f, 0}, // camera not applied
        {16, 16, 0, {0, 0, 0}, 2, 3, 0, -0.25f, 0},      // 2D scale factors
    };
    // The reference and the two pointers lead to the engine's own variables, so writing through
    // them changes what Obj_Move2D reads, with no setter in between.
    TCamera2D& camera = engine_camera_2d();
    float* scaleX = static_cast<float*>(P_GetParams(6));
    float* scaleY = static_cast<float*>(P_GetParams(7));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        camera = c.camera;
        *scaleX = c.scaleX;
        *scaleY = c.scaleY;
        // Obj_Move2D multiplies onto the current matrix, so without this reset the rows would add
        // up.
        glLoadIdentity();
        Obj_Move2D(c.x, c.y, c.z);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_FLOAT_EQ(m[12], c.tx);
        EXPECT_FLOAT_EQ(m[13], c.ty);
        EXPECT_FLOAT_EQ(m[14], c.tz);
    }
    // The camera and scale belong to the engine, not to the fixture, so they go back to neutral
    // values.
    camera = {0, 0, 0};
    *scaleX = *scaleY = 1;
}

TEST_F(State, MatrixCallsWorkOnTheCurrentMatrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Obj_PushMatrix();
    // GL applies the last call to a vertex first: the point is scaled, then turned, then moved.
    // That is why the translation below is still 1, 2, 3 and not doubled.
    Obj_Move(1, 2, 3);
    Obj_RotateY(90);
    Obj_Scale(2, 2, 2);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // x maps to -2z and z to 2x after the turn; the translation is kept.
    EXPECT_NEAR(m[2], -2, 1e-6);
    EXPECT_NEAR(m[8], 2, 1e-6);
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_FLOAT_EQ(m[14], 3);
    // Clearing replaces only the top matrix; the identity saved by the push comes back with the
    // pop, and the two rotations below start from it.
    Obj_ClearMatrix();
    expect_identity(GL_MODELVIEW_MATRIX);
    Obj_PopMatrix();
    EXPECT_EQ(matrix_depth(), 1);
    Obj_RotateX(90);
    Obj_RotateZ(90);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The turn about z, issued last, acts first and takes x to y; the turn about x then takes y to
    // z. Index 4 * 0 + 2 is column 0, row 2.
    EXPECT_NEAR(m[4 * 0 + 2], 1, 1e-6) << "x ends up on z";
}

TEST_F(State, SetColorSplitsTheColourWithRedLow) {
    // The three bytes differ, so swapped channels would show: the low byte 0x99 is red (0.6), 0x66
    // green (0.4) and 0x33 blue (0.2). Alpha comes from the second argument.
    Obj_SetColor(0x336699, 128);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(c[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c[3], 128 / 255.0f);
}

TEST_F(State, BindTextureBindsAndSetsTheExtent) {
    const TTexture* tex = solid_texture(0xFFFFFF, 0.5f, 0.25f);
    Obj_BindTexture(tex);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), tex->ID);
    Pr3D_Plane(1, 1); // its last corner carries (0, V)
    GLfloat st[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    EXPECT_FLOAT_EQ(st[1], 0.25f);

    // A null texture unbinds and also resets the extent; a stale 0.25 would otherwise stretch into
    // whatever is drawn next without a texture.
    Obj_BindTexture(nullptr);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    Pr3D_Plane(1, 1);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    EXPECT_FLOAT_EQ(st[1], 1.0f) << "no texture: extent 1";
}

TEST_F(State, MultitextureFeedsEveryMarkedUnit) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // The test binds units 0 and 2 and leaves unit 1 as the gap between them, so it needs at least
    // three.
    ASSERT_GE(units, 3);
    const TTexture* a = solid_texture(0xFF0000, 0.5f, 0.5f);
    const TTexture* b = solid_texture(0x00FF00, 0.25f, 0.75f);
    // Reading a unit's coordinates means selecting it, and the lambda leaves it selected. Code
    // that depends on the active unit has to choose it again afterwards.
    auto coords_of = [](GLenum unit) {
        glActiveTexture(unit);
        GLfloat st[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
        return std::pair<float, float>(st[0], st[1]);
    };
    // The marker -1 lies outside the 0 to 1 range the plane produces, so a unit that still holds
    // it received nothing. glMultiTexCoord2f names its unit and leaves the active one alone.
    auto clear_coords = [&] {
        for (GLint u = 0; u < units; ++u) glMultiTexCoord2f(GL_TEXTURE0 + u, -1, -1);
    };

    clear_coords();
    Obj_BindMTexture(a, 0);
    Obj_BindMTexture(b, 2);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE2) << "the bound unit stays selected";
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), b->ID);

    Obj_Enable(OBJ_MULTITEXTURE);
    Pr3D_Plane(1, 1); // last corner (0, V) with the extent of b, the last bound
    // Unit 0 holds texture a, whose V extent is 0.5, yet it gets 0.75: there is one extent for all
    // units, and the last bind sets it.
    EXPECT_EQ(coords_of(GL_TEXTURE0), (std::pair<float, float>(0, 0.75f)));
    EXPECT_EQ(coords_of(GL_TEXTURE1), (std::pair<float, float>(-1, -1))) << "unit 1 is unmarked";
    EXPECT_EQ(coords_of(GL_TEXTURE2), (std::pair<float, float>(0, 0.75f)));

    Obj_Disable(OBJ_MULTITEXTURE);
    for (GLint u = 0; u < units; ++u) {
        glActiveTexture(GL_TEXTURE0 + u);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "unit " << u;
    }
    // Unit 2 is selected first so that the check for unit 0 below shows the disable call itself
    // switching back.
    glActiveTexture(GL_TEXTURE2);
    Obj_Disable(OBJ_MULTITEXTURE);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);

    // Plain coordinates again: only unit 0 receives them.
    clear_coords();
    glActiveTexture(GL_TEXTURE0);
    Pr3D_Plane(1, 1);
    // V is still 0.75, so disabling multitexture ends the feeding of other units but does not
    // reset the extent.
    EXPECT_EQ(coords_of(GL_TEXTURE0), (std::pair<float, float>(0, 0.75f)));
    EXPECT_EQ(coords_of(GL_TEXTURE2), (std::pair<float, float>(-1, -1)));

    // Marks survive another initialisation, as the light positions do.
    Obj_BindMTexture(b, 2);
    VX3D_Init();
    clear_coords();
    Obj_Enable(OBJ_MULTITEXTURE);
    Pr3D_Plane(1, 1);
    Obj_Disable(OBJ_MULTITEXTURE);
    EXPECT_EQ(coords_of(GL_TEXTURE2), (std::pair<float, float>(0, 0.75f)));

    // A unit at or beyond the driver's count does nothing at all.
    glActiveTexture(GL_TEXTURE0);
    // Units count from 0, so the driver's count is itself the first invalid index; 255 is the
    // largest the parameter can hold.
    Obj_BindMTexture(a, uint8_t(units));
    Obj_BindMTexture(a, 255);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

} // namespace
