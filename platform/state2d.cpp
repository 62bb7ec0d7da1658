// The GL state of 2D drawing: the flat set-up a 2D call switches to and puts back
// for its caller, batches that switch it once for a run of 2D calls, and the
// blend mode that 2D calls and the 3D library share.
//
// Reading GL state is cheap; changing it is not: every real change makes the
// driver end the draw it is collecting, and llvmpipe pays a full state copy per
// draw. A batch keeps the state still between calls, so the driver collects a run
// of sprites of one texture and blend mode into one draw.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>

namespace {

// The enables a 2D call may change. The 3D library's object flags assume that
// whatever it switched on stays on, so every one of them is put back. Flat
// drawing has all of them off but the first two, which each call sets.
constexpr GLenum kManaged[] = {GL_TEXTURE_2D, GL_BLEND,         GL_ALPHA_TEST,
                               GL_DEPTH_TEST, GL_LIGHTING,      GL_FOG,
                               GL_CULL_FACE,  GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
constexpr int kManagedCount = sizeof kManaged / sizeof kManaged[0];
constexpr int kTexture2D = 0, kBlend = 1, kFirstAlwaysOff = 2;
static_assert(kManagedCount == sizeof(nv::gfx::SavedState::enabled));

// Between the outermost FX_BeginBatch and its FX_EndBatch.
struct Batch {
    int32_t depth = 0;               // open FX_BeginBatch calls; 0: no batch
    nv::gfx::SavedState caller = {}; // recorded at the outermost FX_BeginBatch
    bool textured = false;           // GL_TEXTURE_2D and GL_BLEND as GL has them now
    bool blended = false;
    bool modeSet = false; // FX_SetBlendMode ran inside the batch
    int32_t glMode = -1;  // the mode glBlendFunc was given inside it, or -1
};

struct State2D {
    int32_t blendMode = FX_BLEND_NORMAL;
    Batch batch;
};
State2D g_state;

void switch_cap(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void apply_blend_func(int32_t mode) {
    switch (mode) {
    case FX_BLEND_ADD:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case FX_BLEND_SCREEN:
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
        break;
    default:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// Records the caller's enables, texture and colour, and turns off what flat
// drawing never uses. Texturing and blending stay as the caller had them.
void record_and_flatten(nv::gfx::SavedState& saved) {
    for (int i = 0; i < kManagedCount; ++i) saved.enabled[i] = glIsEnabled(kManaged[i]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.texture);
    glGetFloatv(GL_CURRENT_COLOR, saved.colour);
    for (int i = kFirstAlwaysOff; i < kManagedCount; ++i)
        if (saved.enabled[i]) glDisable(kManaged[i]);
}

// From flat drawing with texturing and blending as given back to what was recorded.
void put_back(const nv::gfx::SavedState& saved, bool textured, bool blended) {
    if (textured != (saved.enabled[kTexture2D] == GL_TRUE)) switch_cap(GL_TEXTURE_2D, !textured);
    if (blended != (saved.enabled[kBlend] == GL_TRUE)) switch_cap(GL_BLEND, !blended);
    for (int i = kFirstAlwaysOff; i < kManagedCount; ++i)
        if (saved.enabled[i]) glEnable(kManaged[i]);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture));
    glColor4fv(saved.colour);
}

// Inside a batch the blend function catches up with FX_SetBlendMode only when
// something is drawn or the batch ends, so a run of sprites that each set the
// same mode around themselves changes no state.
void settle_batch_blend_func() {
    Batch& b = g_state.batch;
    if (!b.modeSet || b.glMode == g_state.blendMode) return;
    apply_blend_func(g_state.blendMode);
    b.glMode = g_state.blendMode;
}

void finish_batch() {
    Batch& b = g_state.batch;
    settle_batch_blend_func();
    // A texture deleted inside the batch (Tex_Free) leaves the caller with none
    // bound, as it would have without the batch; binding its old name again would
    // make a new, empty texture of it.
    if (b.caller.texture != 0 && !glIsTexture(static_cast<GLuint>(b.caller.texture)))
        b.caller.texture = 0;
    put_back(b.caller, b.textured, b.blended);
    b = Batch{};
}

} // namespace

namespace nv::gfx {

void begin_2d(SavedState& saved, bool textured, bool blended) {
    saved.textured = textured;
    saved.blended = blended;
    Batch& b = g_state.batch;
    saved.batched = b.depth > 0;
    if (saved.batched) {
        if (b.textured != textured) switch_cap(GL_TEXTURE_2D, textured);
        if (b.blended != blended) switch_cap(GL_BLEND, blended);
        b.textured = textured;
        b.blended = blended;
        settle_batch_blend_func();
        return;
    }
    record_and_flatten(saved);
    if (textured != (saved.enabled[kTexture2D] == GL_TRUE)) switch_cap(GL_TEXTURE_2D, textured);
    if (blended != (saved.enabled[kBlend] == GL_TRUE)) switch_cap(GL_BLEND, blended);
}

void end_2d(const SavedState& saved) {
    if (!saved.batched) put_back(saved, saved.textured, saved.blended);
}

void set_colour(uint32_t colour, int32_t alpha) {
    alpha = std::clamp(alpha, 0, 255);
    uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (g_state.blendMode == FX_BLEND_SCREEN) {
        r = r * alpha / 255;
        g = g * alpha / 255;
        b = b * alpha / 255;
    }
    glColor4ub(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b),
               static_cast<GLubyte>(alpha));
}

} // namespace nv::gfx

namespace nv {

void close_open_batch() {
    if (g_state.batch.depth == 0) return;
    log_error("FX_BeginBatch: the draw callback returned inside a batch; it ends here");
    finish_batch();
}

void state2d_reset() {
    g_state = State2D{};
}

} // namespace nv

extern "C" {

NAVRO_API void FX_SetBlendMode(int32_t mode) {
    if (mode != FX_BLEND_ADD && mode != FX_BLEND_SCREEN) mode = FX_BLEND_NORMAL;
    g_state.blendMode = mode;
    if (g_state.batch.depth > 0)
        g_state.batch.modeSet = true;
    else
        apply_blend_func(mode);
}

NAVRO_API void FX_BeginBatch(void) {
    Batch& b = g_state.batch;
    if (b.depth++ > 0) return;
    record_and_flatten(b.caller);
    b.textured = b.caller.enabled[kTexture2D] == GL_TRUE;
    b.blended = b.caller.enabled[kBlend] == GL_TRUE;
}

NAVRO_API void FX_EndBatch(void) {
    Batch& b = g_state.batch;
    if (b.depth == 0 || --b.depth > 0) return;
    finish_batch();
}

} // extern "C"
