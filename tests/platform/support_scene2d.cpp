// The 2D comparison scene (scene2d.h): its steps, plain GL for each of them, and
// the caller's state.
#include "scene2d.h"

#include <algorithm>
#include <cmath>

namespace scene2d {
namespace {

// Visitor that draws each step in plain GL. The blend mode, tint and line width are kept here
// because they outlive the step that sets them and shape the sprites, rectangles and lines that
// follow, so one object has to serve the whole scene.
struct Reference {
    GLuint fontTexture = 0;
    int32_t mode = FX_BLEND_NORMAL;
    uint32_t mix = 0xFFFFFF;
    float width = 1.0f;

    // Flat drawing: whatever the caller switched on is off; everything comes back after.
    static void begin(bool textured, bool blended) {
        // Saves the enables, the current colour and the texture binding, which are what the
        // drawing steps touch. The blend function and line width are not saved: their own steps
        // set them, outside begin and end, and they must last.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
        for (GLenum cap : {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_CULL_FACE,
                           GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
            glDisable(cap);
        textured ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    static void end() { glPopAttrib(); }
    // The screen mode fades by alpha through the colour.
    void colour(uint32_t c, int32_t alpha) const {
        // Red is in the lowest byte: 0x20C0F0 is red 240, green 192, blue 32.
        uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        // The screen blend function takes no account of source alpha, so the fade has to go into
        // the colour. At alpha 160 the red 240 becomes 240 * 160 / 255 = 150.
        if (mode == FX_BLEND_SCREEN) r = r * alpha / 255, g = g * alpha / 255, b = b * alpha / 255;
        glColor4ub(GLubyte(r), GLubyte(g), GLubyte(b), GLubyte(alpha));
    }
    static void quad(float left, float top, float w, float h) {
        glVertex2f(left, top);
        glVertex2f(left + w, top);
        glVertex2f(left + w, top + h);
        glVertex2f(left, top + h);
    }

    void operator()(const Sprite& s) const {
        // Without FX_BLEND the sprite is opaque, and its alpha is replaced by 255 below.
        const bool blended = s.flags & FX_BLEND;
        begin(true, blended);
        glBindTexture(GL_TEXTURE_2D, s.tex->ID);
        colour(s.flags & FX_COLOR_MIX ? mix : 0xFFFFFF, blended ? s.alpha : 255);
        // Corners clockwise from the top-left about the centre; the image's top row is t = V.
        const float halfW = s.w * 0.5f, halfH = s.h * 0.5f;
        // Rotation is about the centre: a 22 x 18 sprite at (4, 4) turns about (15, 13).
        const float cx = s.x + halfW, cy = s.y + halfH;
        float u0 = 0, u1 = s.tex->U, vTop = s.tex->V, vBottom = 0;
        // A flip swaps texture coordinates and leaves the corners alone, so it does not reverse
        // the direction of the rotation.
        if (s.flags & FX_FLIP_X) std::swap(u0, u1);
        if (s.flags & FX_FLIP_Y) std::swap(vTop, vBottom);
        // The remainder keeps its sign: 450 becomes 90 and -45 stays -45. With y growing downwards
        // a positive angle turns clockwise; at 90 the corner offset (-11, -9) becomes (9, -11), so
        // the top-left corner moves to the top right.
        const double radians = (s.angle % 360) * (M_PI / 180.0);
        const float c = float(std::cos(radians)), sn = float(std::sin(radians));
        const float dx[4] = {-halfW, halfW, halfW, -halfW}, dy[4] = {-halfH, -halfH, halfH, halfH};
        const float u[4] = {u0, u1, u1, u0}, v[4] = {vTop, vTop, vBottom, vBottom};
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(u[i], v[i]);
            glVertex2f(cx + (dx[i] * c - dy[i] * sn), cy + (dx[i] * sn + dy[i] * c));
        }
        glEnd();
        end();
    }
    void operator()(const Rect& r) const {
        if (r.w <= 0 || r.h <= 0) return;
        begin(false, true);
        colour(r.colour, r.alpha);
        const float x = r.x, y = r.y, w = r.w, h = r.h;
        // The border is at most half of either side, so opposite bars can meet but not overlap.
        // That matters with translucent colours, where an overlap would blend twice. For 30 x 20
        // and width 4 the sides are 20 - 8 = 12 high.
        const float t = std::min({width, w * 0.5f, h * 0.5f});
        glBegin(GL_QUADS);
        if (r.filled) {
            quad(x, y, w, h);
        } else { // top, bottom, then the sides between them
            quad(x, y, w, t);
            quad(x, y + h - t, w, t);
            // When the top and bottom bars already fill the height there is nothing left between
            // them: 30 x 6 with width 4 gives t = 3 and two bars of 3.
            if (h > 2 * t) {
                quad(x, y + t, t, h - 2 * t);
                quad(x + w - t, y + t, t, h - 2 * t);
            }
        }
        glEnd();
        end();
    }
    void operator()(const Line& l) const {
        begin(false, true);
        colour(l.colour, l.alpha);
        glBegin(GL_LINES);
        // The half pixel puts the end points on pixel centres.
        glVertex2f(l.x1 + 0.5f, l.y1 + 0.5f);
        glVertex2f(l.x2 + 0.5f, l.y2 + 0.5f);
        glEnd();
        end();
    }
    void operator()(const Text& t) const {
        begin(true, true);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        colour(t.colour, t.alpha);
        glBegin(GL_QUADS);
        float pen = 0;
        for (const char* c = t.text; *c; ++c) {
            // The result is used without a check for the end of the table, so a text may hold only
            // characters listed in kGlyphs.
            const Glyph& g = *std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                                           [&](const Glyph& g) { return g.code == *c; });
            const float left = t.x + pen + g.dx * t.scale, top = t.y + g.dy * t.scale;
            const float right = left + g.w * t.scale, bottom = top + g.h * t.scale;
            const float u0 = float(g.x) / kFontW, u1 = float(g.x + g.w) / kFontW;
            // Glyph rows count down from the top of the image while t counts up, hence the 1 - y.
            // B, 8 high at row 0 of 16, runs from v = 1 to 0.5.
            const float v0 = 1 - float(g.y) / kFontH, v1 = 1 - float(g.y + g.h) / kFontH;
            glTexCoord2f(u0, v0);
            glVertex2f(left, top);
            glTexCoord2f(u1, v0);
            glVertex2f(right, top);
            glTexCoord2f(u1, v1);
            glVertex2f(right, bottom);
            glTexCoord2f(u0, v1);
            glVertex2f(left, bottom);
            // The extra step is scaled along with the advance: A with step 1 at scale 1.5 moves
            // the pen (9 + 1) * 1.5 = 15. The offset dx shifts the glyph but not the pen.
            pen += (g.advance + t.step) * t.scale;
        }
        glEnd();
        end();
    }
    void operator()(const BlendMode& b) {
        mode = b.mode;
        if (mode == FX_BLEND_ADD)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else if (mode == FX_BLEND_SCREEN)
            glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The scene's tints can run past 24 bits, and the top byte is no part of the colour.
    void operator()(const ColorMix& m) { mix = m.colour & 0xFFFFFF; }
    void operator()(const LineWidth& w) {
        width = w.width;
        // Set in GL for the lines, and kept in width for the borders of outlined rectangles.
        glLineWidth(width);
    }
    void operator()(const Caller& c) const { c.gl(); }
};

// The same steps through the engine's calls. No mode, tint or width is kept here, as the engine
// has to remember them between calls.
struct Engine {
    TFont* font = nullptr;
    void operator()(const Sprite& s) const {
        SSprite_Draw(s.tex, s.x, s.y, s.w, s.h, s.alpha, s.angle, s.flags);
    }
    void operator()(const Rect& r) const {
        Pr2D_Rect(r.x, r.y, r.w, r.h, r.colour, r.alpha, r.filled);
    }
    void operator()(const Line& l) const { Pr2D_Line(l.x1, l.y1, l.x2, l.y2, l.colour, l.alpha); }
    void operator()(const Text& t) const {
        Text_Draw(font, t.x, t.y, t.text, t.scale, t.step, t.alpha, t.colour);
    }
    void operator()(const BlendMode& b) const { FX_SetBlendMode(b.mode); }
    void operator()(const ColorMix& m) const { FX_SetColorMix(m.colour); }
    void operator()(const LineWidth& w) const { Pr2D_LineWidth(w.width); }
    void operator()(const Caller& c) const { c.gl(); }
};

// ---- the 3D library's and the game's state changes ------------------------------
// A quad drawn with whatever the caller has on, as a 3D object would be.
void caller_quad(float x, float y) {
    glBegin(GL_QUADS);
    // The normal and texture coordinates are always sent, since lighting or texturing may be on
    // when the quad is drawn.
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + 14, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + 14, y + 10);
    glTexCoord2f(0, 1);
    glVertex2f(x, y + 10);
    glEnd();
}

// A step is a plain function pointer, so its lambda cannot capture the texture's name and reads it
// from here.
GLuint g_callersTexture = 0; // Textures::callers, for the steps that bind it

// Cumulative: each change keeps what the ones before it switched on, until "all off".
std::vector<Caller> caller_changes() {
    // The order matters, as each step builds on the last. The depth function GL_NEVER and the
    // culling of both faces are the harshest: a 2D call that left either in force would draw
    // nothing.
    return {
        {[] { glEnable(GL_LIGHTING), glEnable(GL_LIGHT0); }},
        {[] {
            const GLfloat red[] = {1, 0, 0, 1};
            glFogi(GL_FOG_MODE, GL_LINEAR);
            glFogf(GL_FOG_START, 1); // an end before the start: full fog even at z = 0
            glFogf(GL_FOG_END, 0.5f);
            glFogfv(GL_FOG_COLOR, red);
            glEnable(GL_FOG);
        }},
        {[] {
            glEnable(GL_TEXTURE_2D), glEnable(GL_BLEND);
            glBindTexture(GL_TEXTURE_2D, g_callersTexture);
        }},
        {[] { glColor4f(0.2f, 0.9f, 0.4f, 0.5f), caller_quad(70, 2); }},
        {[] {
            glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
            glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
            glEnable(GL_TEXTURE_GEN_S), glEnable(GL_TEXTURE_GEN_T);
        }},
        {[] { glAlphaFunc(GL_GREATER, 0.95f), glEnable(GL_ALPHA_TEST); }},
        {[] { glDisable(GL_FOG), glDisable(GL_LIGHTING), caller_quad(100, 30); }},
        {[] { glDepthFunc(GL_NEVER), glDepthMask(GL_FALSE), glEnable(GL_DEPTH_TEST); }},
        {[] { glCullFace(GL_FRONT_AND_BACK), glEnable(GL_CULL_FACE), caller_quad(10, 50); }},
        {[] { glBindTexture(GL_TEXTURE_2D, 0), glColor4ub(255, 255, 255, 255); }},
        {[] { // all off, as after the 3D library's Obj_End and Set2DMode
            // Disables every capability in kCaps but leaves the alpha function, cull face and fog
            // settings as they were; those have no effect while disabled.
            for (GLenum cap : kCaps) glDisable(cap);
            glDepthFunc(GL_LEQUAL), glDepthMask(GL_TRUE);
            glColor4ub(255, 40, 40, 255), caller_quad(130, 90);
        }},
    };
}

} // namespace

std::vector<Step> build_scene(const Textures& t) {
    // Must be set before the scene is run, because the step that binds this texture reads it then.
    g_callersTexture = t.callers;
    std::vector<Step> scene;
    scene.push_back(Caller{[] { // a backdrop to blend over
        glBegin(GL_QUADS);
        glColor3ub(30, 60, 200), glVertex2f(0, 0);
        glColor3ub(200, 30, 60), glVertex2f(kWidth, 0);
        glColor3ub(60, 200, 30), glVertex2f(kWidth, kHeight);
        glColor3ub(90, 90, 90), glVertex2f(0, kHeight);
        glEnd();
    }});
    const std::vector<Caller> changes = caller_changes();
    size_t next = 0;
    // Includes a negative angle and one beyond a full turn.
    const int32_t angles[] = {0, 30, 90, -45, 450, 200, 7, 180};
    const int32_t alphas[] = {255, 128, 40, 200, 0, 90};
    // Runs on across the modes, 0 to 47, so position, alpha, angle and texture vary independently
    // of the flags.
    int32_t n = 0;
    for (const int32_t mode : {FX_BLEND_NORMAL, FX_BLEND_ADD, FX_BLEND_SCREEN}) {
        scene.push_back(BlendMode{mode});
        for (int32_t flags = 0; flags < 16; ++flags, ++n) {
            // Four changes among the sprites and one after them make 15 over the three modes. The
            // list has 11, so it runs through once and its first four come round again, which
            // leaves lighting, fog and texturing on at the end of the scene.
            if (flags % 4 == 0) scene.push_back(changes[next++ % changes.size()]);
            scene.push_back(ColorMix{0x3399FFu * uint32_t(n + 1)});
            // Each flag combination with both textures over the three modes.
            TTexture* const tex = (n / 2 + n / 16) % 2 ? t.dot : t.picture;
            // Eight to a row at a pitch of 19, so sprites 22 wide overlap their neighbours and
            // blend with them.
            scene.push_back(Sprite{tex, 4 + n % 8 * 19, 4 + n / 8 * 19, 22, 18, alphas[n / 3 % 6],
                                   angles[n / 2 % 8], flags});
        }
        scene.push_back(changes[next++ % changes.size()]);
        scene.push_back(LineWidth{float(1 + mode)});
        scene.push_back(Rect{10 + mode * 40, 80, 30, 20, 0x20C0F0, 160, 0});
        scene.push_back(Rect{14 + mode * 40, 84, 22, 12, 0xF0C020, 100, 1});
        scene.push_back(Line{5, 70 + mode * 3, 150, 110 - mode * 9, 0x80FF80, 200});
        scene.push_back(Text{8 + mode * 45, 100, "ABCAB", 1.0f + mode * 0.5f, mode, 230, 0xFF80FF});
        // Streaks as the menu draws them: each sets the additive mode around itself.
        for (int32_t i = 0; i < 6; ++i) {
            scene.push_back(BlendMode{FX_BLEND_ADD});
            scene.push_back(ColorMix{0x1020F0u + uint32_t(i) * 0x203010u});
            scene.push_back(Sprite{t.dot, 20 + i * 21 + mode, 30 + mode * 20, 12, 12, 180, 0, 9});
            // Puts the mode of this round back, which the next streaks and steps rely on.
            scene.push_back(BlendMode{mode});
        }
    }
    return scene;
}

void draw_reference(const std::vector<Step>& scene, GLuint fontTexture) {
    Reference reference;
    reference.fontTexture = fontTexture;
    // The visitor is passed as a named object, so what one step sets is still there for the next.
    for (const Step& step : scene) std::visit(reference, step);
}

void draw_with_engine(const Step& step, TFont* font) {
    std::visit(Engine{font}, step);
}

std::ostream& operator<<(std::ostream& out, const GlState& s) {
    out << "caps";
    for (GLboolean on : s.caps) out << ' ' << int(on);
    return out << " texture " << s.texture << " blend " << s.blendSrc << '/' << s.blendDst
               << " depth " << s.depthFunc << '/' << int(s.depthMask) << " matrix " << s.matrixMode
               << " alpha " << s.alphaFunc << " cull " << s.cullFace << " colour " << s.colour[0]
               << ',' << s.colour[1] << ',' << s.colour[2] << ',' << s.colour[3] << " line "
               << s.lineWidth;
}

GlState read_state() {
    GlState s{};
    for (size_t i = 0; i < std::size(kCaps); ++i) s.caps[i] = glIsEnabled(kCaps[i]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alphaFunc);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    return s;
}

// Turns the state read before a step into the one expected after it. Steps other than these two
// leave it unchanged; what a Caller step does to GL is not modelled here.
void expect_changes(GlState& state, const Step& step) {
    if (const auto* b = std::get_if<BlendMode>(&step)) {
        state.blendSrc = b->mode == FX_BLEND_SCREEN ? GL_ONE_MINUS_DST_COLOR : GL_SRC_ALPHA;
        state.blendDst = b->mode == FX_BLEND_NORMAL ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE;
    }
    if (const auto* w = std::get_if<LineWidth>(&step)) state.lineWidth = w->width;
}

// Needed between drawings because the scene ends with caller state still switched on. The blend
// function is set to the pair for FX_BLEND_NORMAL, the mode in which a new Reference starts.
void reset_gl_state() {
    for (GLenum cap : kCaps) glDisable(cap);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4ub(255, 255, 255, 255);
    glDepthFunc(GL_LESS), glDepthMask(GL_TRUE), glCullFace(GL_BACK), glAlphaFunc(GL_ALWAYS, 0);
    glLineWidth(1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace scene2d
