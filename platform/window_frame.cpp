// The window's offscreen frame. The game and the 3D library draw in game pixels
// (the screen size of P_GetParams 3 and 4) into a framebuffer of exactly that
// size; the swap shows it scaled into the window with its aspect kept, centred
// between black bars. So a window of any size, full screen included, changes
// nothing for the code that draws, and reading pixels back reads the game's frame.
#include "sdl_internal.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace {

// Keeps one global offscreen frame, g_frame, and moves it to the window. frame_open loads the GL
// entry points and builds the targets, leaving the draw target bound for the game. frame_present
// resolves multisampling if there is any and blits the result into framebuffer 0, which stays
// bound for drawing, so frame_resume has to run before the next frame is drawn. If the frame
// cannot be built, usable stays false, the present and resume calls do nothing, and drawing and
// reading use the window itself.
struct FramebufferProcs {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
};

// One framebuffer with its colour and (optionally) depth-stencil storage.
struct Target {
    GLuint framebuffer = 0, color = 0, depthStencil = 0;
};

// width, height, samples and depthFormat must be set before build, which reads them from here.
// With samples at 0 the resolve target stays empty and draw holds the finished frame.
struct Frame {
    FramebufferProcs gl{};
    bool usable = false;
    Target draw;    // what the game draws into (multisampled when asked)
    Target resolve; // the multisampled frame resolved, when there is multisampling
    int32_t width = 0, height = 0, samples = 0;
    GLenum depthFormat = GL_DEPTH24_STENCIL8;
};

Frame g_frame;

template <class Proc> bool load(Proc& proc, void* (*get_proc)(const char*), const char* name) {
    proc = reinterpret_cast<Proc>(get_proc(name));
    return proc != nullptr;
}

// Stops at the first entry point that is missing. The rest then stay null, which is harmless
// because frame_open leaves usable false and the other functions test it before they call through
// the table.
bool load_procs(void* (*get_proc)(const char*)) {
    auto& gl = g_frame.gl;
    return load(gl.genFramebuffers, get_proc, "glGenFramebuffers") &&
           load(gl.deleteFramebuffers, get_proc, "glDeleteFramebuffers") &&
           load(gl.bindFramebuffer, get_proc, "glBindFramebuffer") &&
           load(gl.framebufferRenderbuffer, get_proc, "glFramebufferRenderbuffer") &&
           load(gl.checkFramebufferStatus, get_proc, "glCheckFramebufferStatus") &&
           load(gl.genRenderbuffers, get_proc, "glGenRenderbuffers") &&
           load(gl.deleteRenderbuffers, get_proc, "glDeleteRenderbuffers") &&
           load(gl.bindRenderbuffer, get_proc, "glBindRenderbuffer") &&
           load(gl.renderbufferStorageMultisample, get_proc, "glRenderbufferStorageMultisample") &&
           load(gl.blitFramebuffer, get_proc, "glBlitFramebuffer");
}

// Allocates at the current g_frame size; a sample count of 0 gives ordinary single-sampled
// storage.
GLuint storage(GLenum format, int32_t samples) {
    auto& gl = g_frame.gl;
    GLuint buffer = 0;
    gl.genRenderbuffers(1, &buffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffer);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, g_frame.width,
                                      g_frame.height);
    return buffer;
}

// Skips names that are 0 and clears the target afterwards, so it also suits a half-built target or
// a second call.
void destroy(Target& target) {
    auto& gl = g_frame.gl;
    if (target.framebuffer) gl.deleteFramebuffers(1, &target.framebuffer);
    if (target.color) gl.deleteRenderbuffers(1, &target.color);
    if (target.depthStencil) gl.deleteRenderbuffers(1, &target.depthStencil);
    target = Target{};
}

// Leaves the new framebuffer bound. On failure the names stay in target, for build to destroy.
bool create(Target& target, int32_t samples, bool withDepth) {
    auto& gl = g_frame.gl;
    gl.genFramebuffers(1, &target.framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    target.color = storage(GL_RGBA8, samples);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    if (withDepth) {
        target.depthStencil = storage(g_frame.depthFormat, samples);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   target.depthStencil);
    }
    return gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool build() {
    // The resolve target needs no depth, as only colour is ever blitted into it.
    const bool ok = create(g_frame.draw, g_frame.samples, true) &&
                    (g_frame.samples == 0 || create(g_frame.resolve, 0, false));
    if (!ok) {
        destroy(g_frame.draw);
        destroy(g_frame.resolve);
        return false;
    }
    // Creating the resolve target left that one bound, so the draw target is bound again.
    g_frame.gl.bindFramebuffer(GL_FRAMEBUFFER, g_frame.draw.framebuffer);
    return true;
}

// The framebuffer that holds the finished frame.
GLuint shown() {
    return g_frame.samples ? g_frame.resolve.framebuffer : g_frame.draw.framebuffer;
}

} // namespace

namespace nv {

// Compares the two scales by cross-multiplying in 64 bits, so large sizes do not overflow. A
// 640x480 frame in 1920x1080 is limited by height: w = (1080 * 640 + 240) / 480 = 1440, and x =
// (1920 - 1440) / 2 = 240. In 800x1000 the width limits it: h = 600 and y = 200. An empty frame or
// area gives the whole area, with negative sizes raised to 0.
Box letterbox(int32_t frameWidth, int32_t frameHeight, int32_t areaWidth, int32_t areaHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {0, 0, std::max(areaWidth, 0), std::max(areaHeight, 0)};
    // The side that limits the scale fills the area; the other is rounded.
    if (int64_t(areaWidth) * frameHeight <= int64_t(areaHeight) * frameWidth) {
        const int32_t h = int32_t((int64_t(areaWidth) * frameHeight + frameWidth / 2) / frameWidth);
        return {0, (areaHeight - h) / 2, areaWidth, h};
    }
    const int32_t w = int32_t((int64_t(areaHeight) * frameWidth + frameHeight / 2) / frameHeight);
    return {(areaWidth - w) / 2, 0, w, areaHeight};
}

bool frame_open(void* (*get_proc)(const char*), int32_t width, int32_t height, int32_t depthBits,
                int32_t samples) {
    // This forgets any earlier GL names without deleting them, so an open frame has to go through
    // frame_close first.
    g_frame = Frame{};
    g_frame.width = width;
    g_frame.height = height;
    // One sample is the same as none, and 0 is what the other functions test for.
    g_frame.samples = samples > 1 ? samples : 0;
    g_frame.depthFormat = depthBits > 24 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
    if (!load_procs(get_proc) || !build()) {
        log_error("window: no offscreen framebuffer; the frame is drawn straight into the "
                  "window and is not scaled");
        return false;
    }
    g_frame.usable = true;
    return true;
}

bool frame_usable() {
    return g_frame.usable;
}

// The old contents are lost, and after a successful rebuild the draw target is bound. An unchanged
// size returns early and keeps the picture.
void frame_resize(int32_t width, int32_t height) {
    if (!g_frame.usable || (width == g_frame.width && height == g_frame.height)) return;
    destroy(g_frame.draw);
    destroy(g_frame.resolve);
    g_frame.width = width;
    g_frame.height = height;
    if (!build()) {
        log_error("window: cannot resize the offscreen frame to %dx%d", width, height);
        // From here on drawing goes straight to the window, until frame_open succeeds again.
        g_frame.usable = false;
        g_frame.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void frame_present(int32_t drawableWidth, int32_t drawableHeight) {
    if (!g_frame.usable) return;
    auto& gl = g_frame.gl;
    const int32_t w = g_frame.width, h = g_frame.height;
    // The game's scissor, mask and clear colour must not touch the presentation.
    GLfloat clearColor[4];
    GLboolean colorMask[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Scissoring would clip the blits as well as the clear, and a colour mask would leave old
    // pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (g_frame.samples) {
        // A multisampled blit cannot scale, so the samples are first resolved at equal size and
        // the scaling is left to the second blit.
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, g_frame.draw.framebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, g_frame.resolve.framebuffer);
        gl.blitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Clears the whole window, which is what paints the bars.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Box box = letterbox(w, h, drawableWidth, drawableHeight);
    // box.y counts from the top. With a drawable height of 1001, y = 200 and h = 600, bottom is
    // 201: the odd row goes below the picture.
    const int32_t bottom = drawableHeight - box.y - box.h; // GL counts rows from the bottom
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, shown());
    gl.blitFramebuffer(0, 0, w, h, box.x, bottom, box.x + box.w, bottom + box.h,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void frame_resume() {
    if (g_frame.usable) g_frame.gl.bindFramebuffer(GL_FRAMEBUFFER, g_frame.draw.framebuffer);
}

// Rows run from the bottom up, as glReadPixels gives them. With multisampling this returns the
// frame last resolved by frame_present, not what has been drawn since.
void frame_read(int32_t x, int32_t y, int32_t w, int32_t h, void* rgba) {
    if (!g_frame.usable) {
        // Straight into the window: the finished frame is the front buffer.
        glReadBuffer(GL_FRONT);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glReadBuffer(GL_BACK);
        return;
    }
    auto& gl = g_frame.gl;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, shown());
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only the read binding was changed, so putting it back is enough for the game's own reads and
    // drawing.
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, g_frame.draw.framebuffer);
}

// Deletes GL objects, so the context must still be current. Resetting g_frame also clears usable,
// which turns later calls into the window-only case.
void frame_close() {
    if (g_frame.usable) {
        g_frame.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        destroy(g_frame.draw);
        destroy(g_frame.resolve);
    }
    g_frame = Frame{};
}

} // namespace nv
