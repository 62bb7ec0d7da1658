// Extruded 3D text: glyph outlines from FreeType, the face found by name through
// fontconfig, filled with the GLU tessellator and extruded 0.2 towards -Z, one
// display list per byte. Each list ends by moving the pen by the glyph's advance,
// so a text is drawn by calling one list per byte.
#include "internal.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kListCount = 256;
constexpr float kDepth = 0.2f;
constexpr int kCurveSteps = 8; // line segments per curve: smooth at text sizes

// The upper half of Windows-1251 in Unicode; 0x98 is unassigned there.
const uint16_t kWindows1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Windows-1252 (the ANSI set) at 0x80 ... 0x9F, where it differs from Latin-1;
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned there.
const uint16_t kWindows1252[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

uint32_t code_point(int byte, bool cyrillic) {
    if (byte < 0x80) return uint32_t(byte);
    if (cyrillic) return kWindows1251[byte - 0x80];
    return byte < 0xA0 ? kWindows1252[byte - 0x80] : uint32_t(byte);
}

struct Point {
    double x, y;
};
using Contour = std::vector<Point>;

// The flattened outline of one glyph, in em units.
struct OutlineBuilder {
    std::vector<Contour> contours;
    double scale; // 1 / units per em
    Point last{0, 0};

    Point at(const FT_Vector* v) const { return {double(v->x) * scale, double(v->y) * scale}; }
    void add(Point p) {
        contours.back().push_back(p);
        last = p;
    }
};

OutlineBuilder& builder(void* user) {
    return *static_cast<OutlineBuilder*>(user);
}

int move_to(const FT_Vector* to, void* user) {
    OutlineBuilder& b = builder(user);
    b.contours.emplace_back();
    b.add(b.at(to));
    return 0;
}

int line_to(const FT_Vector* to, void* user) {
    OutlineBuilder& b = builder(user);
    b.add(b.at(to));
    return 0;
}

int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineBuilder& b = builder(user);
    const Point p0 = b.last, c = b.at(control), p1 = b.at(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, s = 1 - t;
        b.add({s * s * p0.x + 2 * s * t * c.x + t * t * p1.x,
               s * s * p0.y + 2 * s * t * c.y + t * t * p1.y});
    }
    return 0;
}

int cubic_to(const FT_Vector* c1v, const FT_Vector* c2v, const FT_Vector* to, void* user) {
    OutlineBuilder& b = builder(user);
    const Point p0 = b.last, c1 = b.at(c1v), c2 = b.at(c2v), p1 = b.at(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, s = 1 - t;
        const double k0 = s * s * s, k1 = 3 * s * s * t, k2 = 3 * s * t * t, k3 = t * t * t;
        b.add({k0 * p0.x + k1 * c1.x + k2 * c2.x + k3 * p1.x,
               k0 * p0.y + k1 * c1.y + k2 * c2.y + k3 * p1.y});
    }
    return 0;
}

// The outline closes back to its start point; drop that repeat and any zero-length
// steps so every side quad has an area.
void tidy(Contour& c) {
    Contour out;
    for (const Point& p : c)
        if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    while (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y)
        out.pop_back();
    c.swap(out);
}

// A type of this file's own, so the containers made for it stay internal to the
// library instead of being exported as instances of std templates.
struct TessVertex {
    GLdouble xyz[3];
};

// What the tessellator hands back: triangles as corner pointers into vertices.
struct Tessellation {
    std::deque<TessVertex> vertices;      // stable addresses for GLU
    std::vector<const GLdouble*> corners; // three per triangle
};

void GLAPIENTRY tess_vertex(void* vertex, void* user) {
    static_cast<Tessellation*>(user)->corners.push_back(static_cast<const GLdouble*>(vertex));
}
void GLAPIENTRY tess_edge_flag(GLboolean, void*) {} // its presence forces plain triangles
void GLAPIENTRY tess_begin(GLenum, void*) {}
void GLAPIENTRY tess_end(void*) {}
void GLAPIENTRY tess_combine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    auto& t = *static_cast<Tessellation*>(user);
    t.vertices.push_back({{coords[0], coords[1], coords[2]}});
    *out = t.vertices.back().xyz;
}

using TessCallback = void(GLAPIENTRY*)();

Tessellation tessellate(const std::vector<Contour>& contours) {
    Tessellation t;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return t;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(tess_begin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(tess_vertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(tess_end));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(tess_edge_flag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(tess_combine));
    // Outlines fill by the non-zero rule, whatever direction their contours run.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &t);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess);
        for (const Point& p : c) {
            t.vertices.push_back({{p.x, p.y, 0}});
            gluTessVertex(tess, t.vertices.back().xyz, t.vertices.back().xyz);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    t.corners.resize(t.corners.size() / 3 * 3);
    return t;
}

// Front faces at z = 0 facing +Z, back faces at z = -depth facing -Z; each
// triangle is turned counter-clockwise as seen from its own side.
void emit_caps(const Tessellation& t) {
    glBegin(GL_TRIANGLES);
    for (int side = 0; side < 2; ++side) {
        const bool front = side == 0;
        glNormal3f(0, 0, front ? 1.0f : -1.0f);
        const float z = front ? 0.0f : -kDepth;
        for (size_t i = 0; i < t.corners.size(); i += 3) {
            const GLdouble *a = t.corners[i], *b = t.corners[i + 1], *c = t.corners[i + 2];
            const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
            if ((area < 0) == front) std::swap(b, c);
            glVertex3f(float(a[0]), float(a[1]), z);
            glVertex3f(float(b[0]), float(b[1]), z);
            glVertex3f(float(c[0]), float(c[1]), z);
        }
    }
    glEnd();
}

// One quad per outline edge, its normal pointing away from the ink. In TrueType
// outlines the ink lies right of the direction of travel, in PostScript ones left.
void emit_sides(const std::vector<Contour>& contours, bool inkOnRight) {
    glBegin(GL_QUADS);
    for (const Contour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const Point p = c[i], q = c[(i + 1) % c.size()];
            const double dx = q.x - p.x, dy = q.y - p.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length == 0) continue;
            const float sign = inkOnRight ? 1.0f : -1.0f; // left normal is (-dy, dx)
            glNormal3f(sign * float(-dy / length), sign * float(dx / length), 0);
            const Point a = inkOnRight ? p : q, b = inkOnRight ? q : p;
            glVertex3f(float(a.x), float(a.y), 0);
            glVertex3f(float(b.x), float(b.y), 0);
            glVertex3f(float(b.x), float(b.y), -kDepth);
            glVertex3f(float(a.x), float(a.y), -kDepth);
        }
    }
    glEnd();
}

// Records one glyph: the solid, then the pen's advance. A character the face
// lacks records nothing and does not move the pen.
void record_glyph(FT_Face face, uint32_t code) {
    const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
    if (index == 0) return;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
        return;
    const FT_GlyphSlot slot = face->glyph;
    const double scale = 1.0 / face->units_per_EM;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0) {
        OutlineBuilder b{{}, scale};
        const FT_Outline_Funcs funcs = {move_to, line_to, conic_to, cubic_to, 0, 0};
        FT_Outline_Decompose(&slot->outline, &funcs, &b);
        for (Contour& c : b.contours) tidy(c);
        std::erase_if(b.contours, [](const Contour& c) { return c.size() < 3; });
        const bool inkOnRight =
            FT_Outline_Get_Orientation(&slot->outline) == FT_ORIENTATION_TRUETYPE;
        emit_caps(tessellate(b.contours));
        emit_sides(b.contours, inkOnRight);
    }
    glTranslatef(float(double(slot->advance.x) * scale), 0, 0);
}

// The face's file as fontconfig matches the family name; an unknown name gets
// fontconfig's default face. The name is only a family, never a pattern.
bool find_face(const char* name, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (name && *name)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FcPatternDestroy(match);
    return found;
}

} // namespace

extern "C" {

NAVRO3D_API uint32_t Text3D_Create(const char* FontName, bool Cyrillic) {
    const GLuint base = glGenLists(kListCount);
    if (base == 0) return 0;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string file;
    int index = 0;
    if (find_face(FontName, file, index) && FT_Init_FreeType(&library) == 0)
        if (FT_New_Face(library, file.c_str(), index, &face) != 0 || face->units_per_EM == 0)
            face = nullptr;
    if (!face)
        n3d::report_error((std::string("Cannot open font: ") + (FontName ? FontName : "")).c_str());

    // All 256 lists are recorded, 255 included (it is "я" in Windows-1251), so
    // every byte of a text calls a list that exists; without a face they are empty.
    for (int c = 0; c < kListCount; ++c) {
        glNewList(base + GLuint(c), GL_COMPILE);
        if (face) record_glyph(face, code_point(c, Cyrillic));
        glEndList();
    }
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    return base;
}

NAVRO3D_API void Text3D_Free(uint32_t Base) {
    if (Base) glDeleteLists(Base, kListCount);
}

NAVRO3D_API void Text3D_Draw(uint32_t Base, const char* Text) {
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glListBase(Base);
    const GLsizei length = Text ? GLsizei(std::string_view(Text).size()) : 0;
    if (length > 0) glCallLists(length, GL_UNSIGNED_BYTE, Text);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPopAttrib();
    glPopMatrix();
}

} // extern "C"
