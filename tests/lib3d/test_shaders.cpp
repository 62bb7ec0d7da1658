// GLSL programs through the ARB shader objects, on llvmpipe: inert before
// Shader_InitGLSL, then compiled, linked, drawn with, and failing cleanly.
#include "gl_fixture.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <GL/glext.h>

#include <string>
#include <vector>

namespace {

// NV_FIXTURES has to be a string literal: the compiler joins it to the text after it. The closing
// slash lets fixture() append a bare file name.
const std::string kFixtures = NV_FIXTURES "/lib3d/a/";

std::string fixture(const char* name) {
    return kFixtures + name;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". The tests compare the result with 1, which catches a report that is missing as
// well as one written twice.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Logging on and message boxes off, so every report is exactly one log line.
struct Shaders : GlTest {
    // The log is cleared last, so whatever the base set-up or the opening of the file wrote is not
    // counted in a test.
    void SetUp() override {
        GlTest::SetUp();
        VX_Disable(VX_ERROR_BOXES);
        LOG_SetFile((logDir.path() / "shaders.log").c_str());
        VXT_ClearLog();
    }
    // logDir is a member and is destroyed only after TearDown, so the library has let go of the
    // file while the directory object still exists.
    void TearDown() override {
        LOG_SetFile("");
        GlTest::TearDown();
    }
    std::string log() const { return VXT_LogText(); }

    // Every shader and program name in use: a failed build must leave none.
    std::vector<GLuint> live_objects() const {
        // The entry points are fetched here rather than through the library, so the probe also
        // works in the tests that run before Shader_InitGLSL. It asks about names 1 to 511; 0 is
        // never an object, and a name from 512 up would go unnoticed.
        auto isShader = reinterpret_cast<PFNGLISSHADERPROC>(VX_GetGLProc("glIsShader"));
        auto isProgram = reinterpret_cast<PFNGLISPROGRAMPROC>(VX_GetGLProc("glIsProgram"));
        std::vector<GLuint> names;
        for (GLuint n = 1; n < 512; ++n)
            if (isShader(n) || isProgram(n)) names.push_back(n);
        return names;
    }
    // The corners are those of clip space, so with identity matrices the quad fills the viewport
    // and a test may sample whichever pixel it likes. Clearing first keeps the result of an
    // earlier draw from passing for this one.
    void draw_quad() {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }

    TempDir logDir;
};

// GLSL stays available once found, so the inert cases come first (ctest runs
// each case in a process of its own).
using ShadersBeforeInit = Shaders;

TEST_F(ShadersBeforeInit, EveryCallDoesNothing) {
    EXPECT_EQ(Shader_LoadFromFile("no/such/file.frag", GL_FRAGMENT_SHADER_ARB, true), 0u);
    // Other tests load this same file with success, so the 0 here comes from the missing
    // initialisation and not from the file.
    EXPECT_EQ(Shader_LoadFromFile(fixture("solid.frag").c_str(), GL_FRAGMENT_SHADER_ARB, false),
              0u);
    Shader_BeginLink();
    Shader_Attach(1);
    EXPECT_EQ(Shader_EndLink(), 0u);
    // Before initialisation the answer is 0, whereas an initialised library gives -1 for a name it
    // cannot find.
    EXPECT_EQ(Shader_GetUniform(1, "level"), 0);
    EXPECT_EQ(Shader_GetAttrib(1, "tint"), 0);
    Shader_Begin(1);
    Shader_SetUniform1f(0, 1);
    Shader_SetUniform4f(0, 1, 2, 3, 4);
    Shader_SetUniform1i(0, 1);
    Shader_SetAttrib3f(1, 1, 2, 3);
    Shader_End();
    Shader_Free(1);
    EXPECT_EQ(log(), "") << "not even the missing file is looked at";
    EXPECT_TRUE(live_objects().empty());
}

TEST_F(ShadersBeforeInit, MissingExtensionIsReportedOnce) {
    // The second word only begins with the wanted name and goes on with another 0, so a plain
    // substring search would wrongly accept it. The shader objects extension is present, which
    // leaves the language as the one thing to report.
    VXT_SetExtensionString("GL_ARB_shader_objects GL_ARB_shading_language_1000");
    VX3D_Init();
    VXT_ClearLog();
    EXPECT_FALSE(Shader_InitGLSL());
    EXPECT_EQ(count(log(), "error: Видеокарта не поддерживает GL_ARB_shading_language_100\n"), 1u)
        << log();
    EXPECT_EQ(count(log(), "GL_ARB_shading_language_100: FALSE"), 1u);
    EXPECT_EQ(Shader_LoadFromFile(fixture("solid.frag").c_str(), GL_FRAGMENT_SHADER_ARB, true), 0u);
    VXT_SetExtensionString(nullptr);
}

struct GlslShaders : Shaders {
    void SetUp() override {
        Shaders::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here runs
        // without GLSL. The extension lines that initialisation logs are cleared afterwards.
        ASSERT_TRUE(Shader_InitGLSL());
        VXT_ClearLog();
    }
};

TEST_F(GlslShaders, ProgramFromTwoShadersTakesUniformsAndAttributes) {
    const std::string vert = fixture("colour.vert"), frag = fixture("colour.frag");
    const uint32_t vs = Shader_LoadFromFile(vert.c_str(), GL_VERTEX_SHADER_ARB, false);
    const uint32_t fs = Shader_LoadFromFile(frag.c_str(), GL_FRAGMENT_SHADER_ARB, false);
    ASSERT_NE(vs, 0u);
    ASSERT_NE(fs, 0u);
    EXPECT_EQ(count(log(), "info: Успешная загрузка шейдера: " + vert + "\n"), 1u) << log();
    Shader_BeginLink();
    Shader_Attach(vs);
    Shader_Attach(fs);
    const uint32_t program = Shader_EndLink();
    ASSERT_NE(program, 0u);

    Shader_Begin(program);
    // Scale times tint gives 1 x 0.2, 0.5 x 1 and 1 x 0.6, which in bytes is 51, 127.5 and 153.
    // The tolerance of 1 below admits either rounding of the middle value.
    Shader_SetUniform4f(Shader_GetUniform(program, "scale"), 1, 0.5f, 1, 1);
    const int32_t tint = Shader_GetAttrib(program, "tint");
    // A missing attribute gives -1, and generic attribute 0 doubles as the vertex position in
    // legacy GL, so only a location above 0 can hold a constant tint.
    ASSERT_GT(tint, 0);
    Shader_SetAttrib4f(tint, 0.2f, 1, 0.6f, 1);
    draw_quad();
    Shader_End();
    shot("shaders_program");
    const Rgba c = pixel(32, 32);
    EXPECT_NEAR(c.r, 51, 1);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_NEAR(c.b, 153, 1);

    // Fixed function again after Shader_End.
    glColor3f(1, 1, 1);
    draw_quad();
    EXPECT_EQ(pixel(32, 32), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(live_objects().size(), 3u) << "the probe sees the two shaders and the program";
    Shader_Free(program);
    Shader_Free(vs);
    Shader_Free(fs);
    EXPECT_TRUE(live_objects().empty());
    EXPECT_EQ(count_log_lines("error"), 0) << log();
}

TEST_F(GlslShaders, LinkedSingleShaderWithIntegerAndFloatUniforms) {
    const uint32_t program =
        Shader_LoadFromFile(fixture("solid.frag").c_str(), GL_FRAGMENT_SHADER_ARB, true);
    ASSERT_NE(program, 0u);
    Shader_Begin(program);
    // GL sets uniforms on the program in use, so these calls must stand between Shader_Begin and
    // Shader_End.
    Shader_SetUniform1f(Shader_GetUniform(program, "level"), 1);
    Shader_SetUniform1i(Shader_GetUniform(program, "pick"), 1);
    draw_quad();
    EXPECT_EQ(pixel(10, 10), (Rgba{255, 0, 0, 255}));
    Shader_SetUniform1i(Shader_GetUniform(program, "pick"), 0);
    draw_quad();
    EXPECT_EQ(pixel(10, 10), (Rgba{0, 255, 0, 255}));
    Shader_End();
    EXPECT_EQ(Shader_GetUniform(program, "no_such_uniform"), -1);
    Shader_Free(program);
    EXPECT_TRUE(live_objects().empty()) << "the shader goes with its program";
}

TEST_F(GlslShaders, ALinkedLoadLeavesAPendingLinkAlone) {
    const uint32_t vs =
        Shader_LoadFromFile(fixture("colour.vert").c_str(), GL_VERTEX_SHADER_ARB, false);
    const uint32_t fs =
        Shader_LoadFromFile(fixture("colour.frag").c_str(), GL_FRAGMENT_SHADER_ARB, false);
    Shader_BeginLink();
    Shader_Attach(vs);
    // This load links a program of its own while another is being put together. Were the two to
    // share the pending program, vs would end up in the wrong one or be lost, and the later
    // Shader_EndLink could not give the blue pixel checked below.
    const uint32_t solid =
        Shader_LoadFromFile(fixture("solid.frag").c_str(), GL_FRAGMENT_SHADER_ARB, true);
    ASSERT_NE(solid, 0u);
    Shader_Attach(fs);
    const uint32_t program = Shader_EndLink();
    ASSERT_NE(program, 0u);
    EXPECT_NE(program, solid);

    Shader_Begin(program);
    Shader_SetUniform4f(Shader_GetUniform(program, "scale"), 1, 1, 1, 1);
    Shader_SetAttrib4f(Shader_GetAttrib(program, "tint"), 0, 0, 1, 1);
    draw_quad();
    Shader_End();
    EXPECT_EQ(pixel(32, 32), (Rgba{0, 0, 255, 255}));
    for (uint32_t object : {program, solid, vs, fs}) Shader_Free(object);
    EXPECT_TRUE(live_objects().empty());
    EXPECT_EQ(count_log_lines("error"), 0) << log();
}

TEST_F(GlslShaders, WindowsLineEndsCompile) {
    TempDir dir;
    // The line comment is there on purpose: if the line ends were lost in loading, it would
    // swallow main() and the shader could not link. The second file has bare carriage returns and
    // no line feed at all.
    dir.write("crlf.frag", "#version 110\r\n// two lines\r\nvoid main() {\r\n"
                           "    gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0);\r\n}\r\n");
    dir.write("cr.frag", "void main() {\r    gl_FragColor = vec4(1.0);\r}\r");
    for (const char* name : {"crlf.frag", "cr.frag"}) {
        const uint32_t program =
            Shader_LoadFromFile((dir.path() / name).c_str(), GL_FRAGMENT_SHADER_ARB, true);
        EXPECT_NE(program, 0u) << name;
        Shader_Free(program);
    }
    EXPECT_EQ(count_log_lines("error"), 0) << log();
}

TEST_F(GlslShaders, FailuresReportOnceAndLeaveNoObjects) {
    struct Case {
        const char* file;
        uint32_t type;
        bool link;
        const char* report;
    };
    // The rows fail at successive stages. A syntax error stops at compilation whether or not
    // linking was asked for, a shader without main compiles and fails in the link, a missing file
    // never reaches GL, and a bad type is refused when the object is created.
    const Case cases[] = {
        {"syntax_error.frag", GL_FRAGMENT_SHADER_ARB, false, "Ошибка компиляции шейдера"},
        {"syntax_error.frag", GL_FRAGMENT_SHADER_ARB, true, "Ошибка компиляции шейдера"},
        {"no_main.vert", GL_VERTEX_SHADER_ARB, true, "Ошибка линковки шейдера"},
        {"missing.frag", GL_FRAGMENT_SHADER_ARB, false, "Cannot open file: "},
        {"solid.frag", 0x1234, false, "Ошибка создания шейдера"}, // not a shader type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.link ? " linked" : ""));
        VXT_ClearLog();
        EXPECT_EQ(Shader_LoadFromFile(fixture(c.file).c_str(), c.type, c.link), 0u);
        EXPECT_EQ(count(log(), std::string("error: ") + c.report), 1u) << log();
        // The line above finds the expected report; this total shows that no second error came
        // with it.
        EXPECT_EQ(count_log_lines("error"), 1) << log();
        EXPECT_TRUE(live_objects().empty());
    }
}

TEST_F(GlslShaders, EndLinkOfAProgramThatCannotLink) {
    const uint32_t vs =
        Shader_LoadFromFile(fixture("no_main.vert").c_str(), GL_VERTEX_SHADER_ARB, false);
    ASSERT_NE(vs, 0u) << "compiles without main";
    Shader_BeginLink();
    Shader_Attach(vs);
    EXPECT_EQ(Shader_EndLink(), 0u);
    EXPECT_EQ(count(log(), "error: Ошибка линковки шейдера\n"), 1u) << log();
    EXPECT_EQ(Shader_EndLink(), 0u) << "nothing pending any more";
    // A failed link disposes of the program but not of the attached shaders, which the caller
    // still has to free.
    Shader_Free(vs);
    EXPECT_TRUE(live_objects().empty());
}

} // namespace
