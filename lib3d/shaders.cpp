// GLSL programs through the ARB shader-object extensions. Inert until
// Shader_InitGLSL finds the extension: calls do nothing, queries answer 0.
#include "internal.h"

#include <string>

namespace {

// Builds GLSL programs from source files and selects them for drawing. Shader_InitGLSL fills the
// function table and sets the flag that the other exported calls test before using it. A program
// comes either from one linked load, or from unlinked loads joined by Shader_BeginLink,
// Shader_Attach and Shader_EndLink. Shader_Begin makes it current, uniforms and attributes are
// set, and Shader_End returns to fixed-function drawing. Returned handles belong to the caller,
// who gives them to Shader_Free.
struct ShaderProcs {
    PFNGLCREATESHADEROBJECTARBPROC CreateShaderObject;
    PFNGLCREATEPROGRAMOBJECTARBPROC CreateProgramObject;
    PFNGLDELETEOBJECTARBPROC DeleteObject;
    PFNGLSHADERSOURCEARBPROC ShaderSource;
    PFNGLCOMPILESHADERARBPROC CompileShader;
    PFNGLATTACHOBJECTARBPROC AttachObject;
    PFNGLGETOBJECTPARAMETERIVARBPROC GetObjectParameteriv;
    PFNGLLINKPROGRAMARBPROC LinkProgram;
    PFNGLUSEPROGRAMOBJECTARBPROC UseProgramObject;
    PFNGLGETUNIFORMLOCATIONARBPROC GetUniformLocation;
    PFNGLUNIFORM1FARBPROC Uniform1f;
    PFNGLUNIFORM1IARBPROC Uniform1i;
    PFNGLUNIFORM2FARBPROC Uniform2f;
    PFNGLUNIFORM3FARBPROC Uniform3f;
    PFNGLUNIFORM4FARBPROC Uniform4f;
    PFNGLGETATTRIBLOCATIONARBPROC GetAttribLocation;
    PFNGLVERTEXATTRIB1FARBPROC VertexAttrib1f;
    PFNGLVERTEXATTRIB2FARBPROC VertexAttrib2f;
    PFNGLVERTEXATTRIB3FARBPROC VertexAttrib3f;
    PFNGLVERTEXATTRIB4FARBPROC VertexAttrib4f;
};

// Entries are null until load_procs runs. status_is_one and delete_objects use them without
// testing g_glsl, so call those only where it has been tested.
ShaderProcs g_gl;
bool g_glsl = false;
GLhandleARB g_pending = 0; // the program Shader_BeginLink ... Shader_EndLink builds

const char kNoGlslText[] = "Видеокарта не поддерживает GL_ARB_shading_language_100";
const char kCreateText[] = "Ошибка создания шейдера";
const char kCompileText[] = "Ошибка компиляции шейдера";
const char kLinkText[] = "Ошибка линковки шейдера";
const char kLoadedText[] = "Успешная загрузка шейдера: ";

void load_procs() {
    using n3d::load_gl_proc;
    load_gl_proc(g_gl.CreateShaderObject, "glCreateShaderObjectARB");
    load_gl_proc(g_gl.CreateProgramObject, "glCreateProgramObjectARB");
    load_gl_proc(g_gl.DeleteObject, "glDeleteObjectARB");
    load_gl_proc(g_gl.ShaderSource, "glShaderSourceARB");
    load_gl_proc(g_gl.CompileShader, "glCompileShaderARB");
    load_gl_proc(g_gl.AttachObject, "glAttachObjectARB");
    load_gl_proc(g_gl.GetObjectParameteriv, "glGetObjectParameterivARB");
    load_gl_proc(g_gl.LinkProgram, "glLinkProgramARB");
    load_gl_proc(g_gl.UseProgramObject, "glUseProgramObjectARB");
    load_gl_proc(g_gl.GetUniformLocation, "glGetUniformLocationARB");
    load_gl_proc(g_gl.Uniform1f, "glUniform1fARB");
    load_gl_proc(g_gl.Uniform1i, "glUniform1iARB");
    load_gl_proc(g_gl.Uniform2f, "glUniform2fARB");
    load_gl_proc(g_gl.Uniform3f, "glUniform3fARB");
    load_gl_proc(g_gl.Uniform4f, "glUniform4fARB");
    load_gl_proc(g_gl.GetAttribLocation, "glGetAttribLocationARB");
    load_gl_proc(g_gl.VertexAttrib1f, "glVertexAttrib1fARB");
    load_gl_proc(g_gl.VertexAttrib2f, "glVertexAttrib2fARB");
    load_gl_proc(g_gl.VertexAttrib3f, "glVertexAttrib3fARB");
    load_gl_proc(g_gl.VertexAttrib4f, "glVertexAttrib4fARB");
}

// Every line end becomes CR LF, so a CR LF file reaches the compiler with an
// empty line after each line (which GLSL accepts).
std::string with_crlf_line_ends(const std::string& text) {
    std::string out;
    // Each line end grows by one byte, so an eighth extra covers lines averaging eight bytes or
    // more; with shorter ones the string simply grows again.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\r' || c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

bool status_is_one(GLhandleARB object, GLenum status) {
    // Starts at 0 so that a query which fails and writes nothing counts as a failed status.
    GLint value = 0;
    g_gl.GetObjectParameteriv(object, status, &value);
    return value == 1;
}

void delete_objects(GLhandleARB a, GLhandleARB b) {
    if (a) g_gl.DeleteObject(a);
    if (b) g_gl.DeleteObject(b);
}

} // namespace

extern "C" {

NAVRO3D_API bool Shader_InitGLSL(void) {
    if (!n3d::extension_present("GL_ARB_shading_language_100")) {
        n3d::report_error(kNoGlslText);
        return false;
    }
    load_procs();
    // Set only after the table is filled, because this flag is what lets the other calls use it.
    g_glsl = true;
    return true;
}

NAVRO3D_API uint32_t Shader_LoadFromFile(const char* FileName, uint32_t ShaderType, bool Link) {
    if (!g_glsl) return 0;
    // An unreadable file is reported by the reader and gives no shader: an empty
    // source would compile and pass for a loaded one.
    std::string file;
    if (!n3d::read_whole_file(FileName, file)) return 0;
    const std::string source = with_crlf_line_ends(file);

    // A linked load builds a program of its own; the one pending between
    // Shader_BeginLink and Shader_EndLink is not touched.
    const GLhandleARB shader = g_gl.CreateShaderObject(ShaderType);
    // No program is requested when shader creation failed, so one check below covers both
    // failures, and delete_objects skips a zero handle.
    const GLhandleARB program = Link && shader ? g_gl.CreateProgramObject() : 0;
    auto fail = [&](const char* text) -> uint32_t {
        delete_objects(program, shader);
        n3d::report_error(text);
        return 0;
    };
    if (!shader || (Link && !program)) return fail(kCreateText);

    const GLcharARB* text = source.c_str();
    // The null length array means the text ends at its first zero byte. GL copies the text during
    // this call, so source need not outlive the function.
    g_gl.ShaderSource(shader, 1, &text, nullptr);
    g_gl.CompileShader(shader);
    if (!status_is_one(shader, GL_OBJECT_COMPILE_STATUS_ARB)) return fail(kCompileText);
    if (Link) {
        g_gl.AttachObject(program, shader);
        g_gl.LinkProgram(program);
        // On failure, deleting the program detaches the shader, and the second delete then frees
        // it.
        if (!status_is_one(program, GL_OBJECT_LINK_STATUS_ARB)) return fail(kLinkText);
        // The caller only ever sees the program: flagged for deletion, the shader
        // goes when Shader_Free deletes the program it is attached to.
        g_gl.DeleteObject(shader);
    }
    n3d::log_info((std::string(kLoadedText) + (FileName ? FileName : "")).c_str());
    // A program is ready for Shader_Begin; a bare shader is compiled only and still has to go
    // through Shader_Attach.
    return Link ? program : shader;
}

NAVRO3D_API void Shader_BeginLink(void) {
    // Stays 0 without GLSL or when creation fails, which turns the following Shader_Attach and
    // Shader_EndLink calls into no-ops.
    g_pending = g_glsl ? g_gl.CreateProgramObject() : 0;
}

NAVRO3D_API void Shader_Attach(uint32_t Shader) {
    if (g_glsl && g_pending) g_gl.AttachObject(g_pending, Shader);
}

NAVRO3D_API uint32_t Shader_EndLink(void) {
    if (!g_glsl || !g_pending) return 0;
    const GLhandleARB program = g_pending;
    // Cleared before linking, so the sequence ends whether the link succeeds or not, and another
    // Shader_EndLink returns 0. The attached shaders are not deleted here; they remain the
    // caller's to free.
    g_pending = 0;
    g_gl.LinkProgram(program);
    if (status_is_one(program, GL_OBJECT_LINK_STATUS_ARB)) return program;
    g_gl.DeleteObject(program);
    n3d::report_error(kLinkText);
    return 0;
}

NAVRO3D_API void Shader_Begin(uint32_t Program) {
    if (g_glsl) g_gl.UseProgramObject(Program);
}

NAVRO3D_API void Shader_End(void) {
    // Selects no program rather than the previous one, so an inner Shader_Begin and Shader_End
    // pair also ends the outer one.
    if (g_glsl) g_gl.UseProgramObject(0);
}

NAVRO3D_API void Shader_Free(uint32_t Object) {
    if (g_glsl && Object) g_gl.DeleteObject(Object);
}

NAVRO3D_API int32_t Shader_GetUniform(uint32_t Program, const char* Name) {
    // GL answers -1 for a name that is not an active uniform of the linked program, and the
    // uniform setters ignore that location.
    return g_glsl && Name ? g_gl.GetUniformLocation(Program, Name) : 0;
}

// Uniform values go to the program in use, so call the setters between Shader_Begin and
// Shader_End. The program keeps them until it is linked again.
NAVRO3D_API void Shader_SetUniform1f(int32_t Location, float V1) {
    if (g_glsl) g_gl.Uniform1f(Location, V1);
}
NAVRO3D_API void Shader_SetUniform2f(int32_t Location, float V1, float V2) {
    if (g_glsl) g_gl.Uniform2f(Location, V1, V2);
}
NAVRO3D_API void Shader_SetUniform3f(int32_t Location, float V1, float V2, float V3) {
    if (g_glsl) g_gl.Uniform3f(Location, V1, V2, V3);
}
NAVRO3D_API void Shader_SetUniform4f(int32_t Location, float V1, float V2, float V3, float V4) {
    if (g_glsl) g_gl.Uniform4f(Location, V1, V2, V3, V4);
}
// Sampler uniforms need this integer form, with the texture unit number as the value.
NAVRO3D_API void Shader_SetUniform1i(int32_t Location, int32_t V1) {
    if (g_glsl) g_gl.Uniform1i(Location, V1);
}

NAVRO3D_API int32_t Shader_GetAttrib(uint32_t Program, const char* Name) {
    return g_glsl && Name ? g_gl.GetAttribLocation(Program, Name) : 0;
}

// The value applies to vertices issued afterwards, so set it before the vertex it is meant for. A
// location of -1 casts to 4294967295, which GL rejects as out of range, so pass only locations
// that were found.
NAVRO3D_API void Shader_SetAttrib1f(int32_t Index, float V1) {
    if (g_glsl) g_gl.VertexAttrib1f(GLuint(Index), V1);
}
NAVRO3D_API void Shader_SetAttrib2f(int32_t Index, float V1, float V2) {
    if (g_glsl) g_gl.VertexAttrib2f(GLuint(Index), V1, V2);
}
NAVRO3D_API void Shader_SetAttrib3f(int32_t Index, float V1, float V2, float V3) {
    if (g_glsl) g_gl.VertexAttrib3f(GLuint(Index), V1, V2, V3);
}
NAVRO3D_API void Shader_SetAttrib4f(int32_t Index, float V1, float V2, float V3, float V4) {
    if (g_glsl) g_gl.VertexAttrib4f(GLuint(Index), V1, V2, V3, V4);
}

} // extern "C"
