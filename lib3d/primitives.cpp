// Ready-made solids and debug axes. Each emits its own glBegin/glEnd and sends
// its texture coordinates through the library's routines, up to the bound
// texture's extent.
#include "internal.h"

#include <navro.h>

#include <cstdlib>

namespace {

// Draws solids in immediate mode, scaling texture coordinates of 0 to 1 by the extent of the
// texture last bound. Plane, cube and pyramid pass Corner values through emit, while the sphere
// computes its vertices from angles. The sizes of those three are half extents around the origin,
// so a cube of width 1 spans -1 to 1. Bind the texture before the call, and make no call inside
// another glBegin pair.
struct Corner {
    float s, t; // in units of the texture extent: 0 or 1
    float x, y, z;
};

void emit(const Corner& c, float u, float v) {
    // The coordinate goes first because glVertex3f takes whatever coordinate is current at that
    // moment.
    n3d::tex_coord_2f(c.s * u, c.t * v);
    glVertex3f(c.x, c.y, c.z);
}

// The smallest power of two at least |detail| (1 for |detail| <= 1).
int64_t sphere_segments(int32_t detail) {
    // Widened first, since the absolute value of the lowest int32_t does not fit in 32 bits. A
    // detail of 5 or -5 gives 8 segments.
    const int64_t wanted = std::llabs(int64_t(detail));
    int64_t s = 1;
    while (s < wanted) s *= 2;
    return s;
}

void sphere_vertex(int32_t lat, int32_t lon, float radius, float s, float t) {
    const float cosLat = M_Cos(lat);
    const float nx = cosLat * M_Cos(lon);
    // Negated so that latitude runs from -90 at the top to 90 at the bottom, in step with t.
    const float ny = -M_Sin(lat);
    const float nz = cosLat * M_Sin(lon);
    glNormal3f(nx, ny, nz);
    n3d::tex_coord_2f(s, t);
    glVertex3f(radius * nx, radius * ny, radius * nz);
}

void axis_line(float size, float r, float g, float b, float x, float y, float z) {
    glColor3f(r, g, b);
    glVertex3f(0, 0, 0);
    glVertex3f(x * size, y * size, z * size);
}

} // namespace

namespace n3d {

void sphere(float radius, int32_t detail, float u, float v) {
    // Normals come from the angles alone, so with a negative radius they would point inwards.
    radius = radius < 0 ? -radius : radius;
    const int64_t segments = sphere_segments(detail);
    const double k = 1.0 / double(segments);
    // Detail 4 gives two rings, -90 to 0 and 0 to 90 degrees, with t going from 0 to v / 2 and on
    // to v. Detail 1, 0 or -1 gives one segment and no ring, so nothing is drawn.
    for (int64_t i = 0; i < segments / 2; ++i) {
        // Ring 0 starts at the top (latitude -90 gives y = +R) with t = 0.
        const int32_t lat0 = M_Round(double(i) * 360.0 * k - 90.0);
        // The next ring computes its lat0 from the same expression, so both round to the same
        // whole degree and no gap opens.
        const int32_t lat1 = M_Round(double(i + 1) * 360.0 * k - 90.0);
        const float t0 = float(2.0 * v * double(i) * k);
        const float t1 = float(2.0 * v * double(i + 1) * k);
        glBegin(GL_TRIANGLE_STRIP);
        // The extra step returns to the first meridian at 360 degrees with s = 0, closing the ring
        // while s runs from u down to 0.
        for (int64_t j = 0; j <= segments; ++j) {
            const int32_t lon = M_Round(double(j) * 360.0 * k);
            const float s = float(u * (1.0 - double(j) * k));
            // Taking lat1 before lat0 winds the triangles counter-clockwise seen from outside;
            // swapping them would turn the front faces inwards.
            sphere_vertex(lat1, lon, radius, s, t1);
            sphere_vertex(lat0, lon, radius, s, t0);
        }
        glEnd();
    }
}

} // namespace n3d

extern "C" {

NAVRO3D_API void Pr3D_Sphere(float R, int32_t Detail) {
    n3d::sphere(R, Detail, n3d::texture_extent_u(), n3d::texture_extent_v());
}

NAVRO3D_API void Pr3D_Point(float X, float Y, float Z) {
    glBegin(GL_POINTS);
    glVertex3f(X, Y, Z);
    glEnd();
}

NAVRO3D_API void Pr3D_Line(float X1, float Y1, float Z1, float X2, float Y2, float Z2) {
    glBegin(GL_LINES);
    glVertex3f(X1, Y1, Z1);
    glVertex3f(X2, Y2, Z2);
    glEnd();
}

NAVRO3D_API void Pr3D_Plane(float W, float H) {
    const float u = n3d::texture_extent_u(), v = n3d::texture_extent_v();
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    emit({0, 0, -W, -H, 0}, u, v);
    emit({1, 0, W, -H, 0}, u, v);
    emit({1, 1, W, H, 0}, u, v);
    emit({0, 1, -W, H, 0}, u, v);
    glEnd();
}

NAVRO3D_API void Pr3D_Cube(float W, float H, float D) {
    struct Face {
        float nx, ny, nz;
        Corner c[4];
    };
    // With positive sizes, each face lists its corners counter-clockwise seen from outside, which
    // back-face culling relies on.
    const Face faces[6] = {
        {0, -1, 0, {{1, 1, -W, -H, -D}, {0, 1, W, -H, -D}, {0, 0, W, -H, D}, {1, 0, -W, -H, D}}},
        {0, 1, 0, {{0, 1, -W, H, -D}, {0, 0, -W, H, D}, {1, 0, W, H, D}, {1, 1, W, H, -D}}},
        {0, 0, -1, {{1, 0, -W, -H, -D}, {1, 1, -W, H, -D}, {0, 1, W, H, -D}, {0, 0, W, -H, -D}}},
        {0, 0, 1, {{0, 0, -W, -H, D}, {1, 0, W, -H, D}, {1, 1, W, H, D}, {0, 1, -W, H, D}}},
        {-1, 0, 0, {{0, 0, -W, -H, -D}, {1, 0, -W, -H, D}, {1, 1, -W, H, D}, {0, 1, -W, H, -D}}},
        {1, 0, 0, {{1, 0, W, -H, -D}, {1, 1, W, H, -D}, {0, 1, W, H, D}, {0, 0, W, -H, D}}},
    };
    const float u = n3d::texture_extent_u(), v = n3d::texture_extent_v();
    glBegin(GL_QUADS);
    for (const Face& f : faces) {
        glNormal3f(f.nx, f.ny, f.nz);
        for (const Corner& c : f.c) emit(c, u, v);
    }
    glEnd();
}

NAVRO3D_API void Pr3D_Pyramid(float W, float H, float D) {
    struct Side {
        float nx, ny, nz;
        Corner c[3];
    };
    // The sides carry axis-aligned normals, not their slanted face normals.
    const Side sides[4] = {
        {-1, 0, 0, {{1, 1, -W, -H, -D}, {0, 1, -W, -H, D}, {1, 0, 0, H, 0}}},
        {1, 0, 0, {{1, 1, W, -H, D}, {1, 0, W, -H, -D}, {0, 1, 0, H, 0}}},
        {0, 0, -1, {{0, 1, W, -H, -D}, {0, 0, -W, -H, -D}, {1, 0, 0, H, 0}}},
        {0, 0, 1, {{0, 1, -W, -H, D}, {0, 0, W, -H, D}, {1, 0, 0, H, 0}}},
    };
    const float u = n3d::texture_extent_u(), v = n3d::texture_extent_v();
    glBegin(GL_TRIANGLES);
    for (const Side& s : sides) {
        glNormal3f(s.nx, s.ny, s.nz);
        for (const Corner& c : s.c) emit(c, u, v);
    }
    glEnd();
    // The base is a quad, and the primitive type cannot change within a glBegin pair.
    glBegin(GL_QUADS);
    glNormal3f(0, -1, 0);
    emit({1, 1, -W, -H, -D}, u, v);
    emit({0, 1, W, -H, -D}, u, v);
    emit({0, 0, W, -H, D}, u, v);
    emit({1, 0, -W, -H, D}, u, v);
    glEnd();
}

NAVRO3D_API void Pr3D_AxesEx(float Size, bool ShowX, bool ShowY, bool ShowZ) {
    GLfloat colour[4];
    // axis_line overwrites the current colour, so it is read here, before glBegin, where queries
    // are still allowed, and put back after glEnd.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const bool lit = glIsEnabled(GL_LIGHTING);
    // Lit lines would take their colour from the lighting instead of the red, green and blue set
    // per axis.
    if (lit) glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    if (ShowX) axis_line(Size, 1, 0, 0, 1, 0, 0);
    if (ShowY) axis_line(Size, 0, 1, 0, 0, 1, 0);
    if (ShowZ) axis_line(Size, 0, 0, 1, 0, 0, 1);
    glEnd();
    if (lit) glEnable(GL_LIGHTING);
    glColor4fv(colour);
}

NAVRO3D_API void Pr3D_Axes(float Size) {
    Pr3D_AxesEx(Size, true, true, true);
}

} // extern "C"
